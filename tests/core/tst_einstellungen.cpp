// The settings screen on both engines: pages and captions, every stored
// setting across a restart, the defaults of a new workstation, the PDF
// folder, the period fields, printers with their papers and bins, the VAT
// rates, and the company data with its logo path.
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "app/anwendung.h"
#include "core/u_main.h"
#include "core/u_stammdaten.h"
#include "platform/dataset.h"
#include "platform/richtexteditor.h"
#include "platform/settingsstore.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"
#include "tst_einstellungen_fenster.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// E() returns the one shared settings instance. Every test works on it, which is why neustart
// resets it before reading the store.
TEinstellungen& E() { return TEinstellungen::instanz(); }

// A value for every stored setting that differs from its default, in the
// order the settings are declared (the printer before its paper and bin).
QList<QPair<QString, QVariant>> geaenderteWerte() {
    // The server switch is read first and the list holds its opposite, so that value differs from
    // what is stored on either engine.
    const bool server = E().wert(QStringLiteral("sw_client_server.StateOn")).toBool();
    // The lists include empty lines, a semicolon, double quotes and umlauts, and one rate has a
    // decimal comma. A restart must bring each of them back unchanged.
    return {
        {QStringLiteral("cb_drucker_re.Text"), QStringLiteral("Etiketten")},
        {QStringLiteral("cb_papier_re.Text"), QStringLiteral("A6")},
        {QStringLiteral("cb_zufuhr_re.Text"), QStringLiteral("Rolle")},
        {QStringLiteral("ed_anzahl_re.Value"), 3},
        {QStringLiteral("ed_pdf_ablage_faktura.Text"), QStringLiteral("/daten/pdf ablage")},
        {QStringLiteral("cb_buslistepdfoeffnen.Checked"), true},
        {QStringLiteral("ed_subject_re.Text"), QStringLiteral("Ihre Rechnung, bitte")},
        {QStringLiteral("me_body_re.Lines"), QStringList{"Guten Tag,", "", "anbei; die \"Rechnung\"", ""}},
        {QStringLiteral("ed_waehrung.Text"), QStringLiteral("CHF")},
        {QStringLiteral("ed_periode_re.Text"), QStringLiteral("2029")},
        {QStringLiteral("ed_periode_an.Text"), QStringLiteral("2030")},
        {QStringLiteral("me_laender.Lines"), QStringList{"Schweiz", "Österreich"}},
        {QStringLiteral("ed_mwst_a.Text"), QStringLiteral("20")},
        {QStringLiteral("ed_mwst_b.Text"), QStringLiteral("10")},
        {QStringLiteral("ed_mwst_c.Text"), QStringLiteral("13")},
        {QStringLiteral("ed_mwst_d.Text"), QStringLiteral("2,5")},
        {QStringLiteral("ed_subject_an.Text"), QStringLiteral("Ihr Angebot")},
        {QStringLiteral("me_body_an.Lines"), QStringList{"Anbei das Angebot."}},
        {QStringLiteral("re_kopftextvorschlag_an.Lines"), QStringList{"Willkommen,", "liebe Gäste"}},
        {QStringLiteral("re_fusstextvorschlag_an.Lines"), QStringList{"Bis bald"}},
        {QStringLiteral("ed_subject_kb.Text"), QStringLiteral("Hinweis zur Reise ")},
        {QStringLiteral("me_body_kb.Lines"), QStringList{"Liebe Kunden,", "", "die Reise findet statt."}},
        {QStringLiteral("ed_gutschrifttext_re.Text"), QStringLiteral("Gutschrift")},
        {QStringLiteral("ed_ueberschriftartikel.Text"), QStringLiteral("Art.")},
        {QStringLiteral("ed_ueberschriftartikelbezeichnung.Text"), QStringLiteral("Bezeichnung")},
        {QStringLiteral("sw_client_server.StateOn"), !server},
        {QStringLiteral("ed_servername.Text"), QStringLiteral("dbserver")},
        {QStringLiteral("ed_benutzer.Text"), QStringLiteral("zelvano")},
        {QStringLiteral("ed_passwort.Text"), QStringLiteral("geheim")},
        {QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"), 1},
        {QStringLiteral("ed_connection.Text"), QStringLiteral("host=dbserver port=5433")},
        {QStringLiteral("ed_netzlaufwerkordner.Text"), QStringLiteral("/mnt/zelvano")},
        {QStringLiteral("rg_mehrbenutzer_access.ItemIndex"), 1},
        {QStringLiteral("ed_sicherungsort.Text"), QStringLiteral("/sicherungen")},
        {QStringLiteral("me_befehl.Lines"), QStringList{"select *", "from Kundenstamm"}},
    };
}

// The control name is the part of the key before the first dot: "ed_mwst_a.Text" gives
// "ed_mwst_a".
QString steuerelement(const QString& key) { return key.section(u'.', 0, 0); }

// A value as the settings hold it, for comparing.
QVariant vergleichbar(const QVariant& v) {
    // String lists stay lists, and everything else is compared as text, so a spin box's 3 equals
    // the stored "3".
    if (v.metaType().id() == QMetaType::QStringList)
        return v;
    return v.toString();
}

QVariant gespeichert(const QString& key) {
    const QVariant v = E().wert(key);
    // Keys ending in ".Lines" are read through zeilen as a list, and all others through wert.
    return key.endsWith(QLatin1String(".Lines")) ? QVariant(E().zeilen(key)) : vergleichbar(v);
}

// The program starting again: the settings from the store only.
void neustart() {
    // Resetting first drops the values held for the run, so afterwards only what wiederherstellen
    // reads from the store is left.
    E().zuruecksetzen();
    E().wiederherstellen();
}

QVariant firmenfeld(TestUmgebung& u, const QString& feld) {
    // The column name is put into the SQL text, so only fixed column names are passed here.
    return u.db().scalar(QStringLiteral("select %1 from Firmenstamm where Firma = 1").arg(feld));
}

QStringList seiten(QTabWidget* t) {
    QStringList l;
    for (int i = 0; i < t->count(); ++i)
        l << t->tabText(i);
    return l;
}

} // namespace

class tst_einstellungen : public QObject {
    Q_OBJECT
private slots:
    // A scripted environment with the settings window built on it, checked for its structure and
    // texts.
    void pagesCaptionsAndHelp() {
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        // The object name matches the group prefix "frm_einstellungen/" under which the settings
        // are stored.
        QCOMPARE(f.f->objectName(), QStringLiteral("frm_einstellungen"));
        QCOMPARE(f.f->windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(seiten(f.w<QTabWidget>(QStringLiteral("pc_einstellungen"))),
                 QStringList({"Allgemein 1", "Allgemein 2", "Druckbild", "Netzwerk mit SQL-Server", "Netzwerk mit ACCESS",
                              "Datenwartungen"}));
        // The window opens on its first page.
        QCOMPARE(f.w<QTabWidget>(QStringLiteral("pc_einstellungen"))->currentIndex(), 0);
        QCOMPARE(seiten(f.w<QTabWidget>(QStringLiteral("pc_datenwartungen"))),
                 QStringList({"Datenbank sichern", "SQL Monitor", "Datenbank leeren"}));

        // Captions on the pages, trailing blanks included.
        QStringList labels;
        // Labels are collected from the whole window, across every page, and the expected texts
        // keep their trailing blanks.
        for (QLabel* l : f.f->findChildren<QLabel*>())
            labels << l->text();
        for (const char* c : {"Drucker ", "Papier ", "Papierzufuhr ", "Anzahl Drucke ", "Ablageort PDF's", "Betreff - Text",
                              "Body - Text", "Währungskürzel", "Rechnungsjahr (JJJJ)", "Anmeldungsjahr (JJJJ)",
                              "Länder für Auswahl bei Kunden", "MwSt A", "MwSt B", "MwSt C", "MwSt D", "Kopftext Anmeldung",
                              "Fusstext Anmeldung", "Gutschrift Nr. Text", "Überschrift Artikel",
                              "Überschrift Artikelbezeichnung", "Absenderadresse", "Servername", "Benutzername", "Passwort",
                              "Netzlaufwerkordner der Datenbank(en)", "Ablageort der Sicherungen",
                              "Achtung es werden wichtige Daten für das Finanzamt gelöscht!",
                              "Vorher unbedingt die Datenbank sichern!",
                              "Daten können nur in dieser Reihenfolge gelöscht werden!"})
            QVERIFY2(labels.contains(QString::fromUtf8(c)), c);
        QStringList gruppen;
        for (QGroupBox* g : f.f->findChildren<QGroupBox*>())
            gruppen << g->title();
        for (const char* c : {"Standardtext für Emailversand von Rechnungen", "Standardtext für Emailversand von Angeboten",
                              "Standardtext für Emailversand von Kundenbenachrichtigung über die Veranstaltung/Vorgang"})
            QVERIFY2(gruppen.contains(QString::fromUtf8(c)), c);
        QCOMPARE(f.w<QCheckBox>(QStringLiteral("cb_buslistepdfoeffnen"))->text(),
                 QStringLiteral("Bus-/Zimmerliste PDF automatisch öffnen bei Erstellung"));
        QCOMPARE(f.w<QCheckBox>(QStringLiteral("cb_rappenrundung"))->text(), QStringLiteral("Rappenrundung für Schweiz"));
        QCOMPARE(f.w<QCheckBox>(QStringLiteral("cb_bildeinszueins"))->text(), QStringLiteral("Bild ungestreckt anzeigen"));
        // Hidden check boxes still exist and keep their text, as the SMTP box shows.
        QVERIFY(f.w(QStringLiteral("cb_firmenkopf_re"))->isHidden());
        QVERIFY(f.w(QStringLiteral("cb_gsmtpvoranstellen"))->isHidden());
        QCOMPARE(f.w<QCheckBox>(QStringLiteral("cb_gsmtpvoranstellen"))->text(), QStringLiteral("SMTP davor"));

        auto* auth = f.w<RadioGroup>(QStringLiteral("rg_sqlserverauthentifizierung"));
        QCOMPARE(auth->count(), 3);
        QCOMPARE(auth->button(0)->text(), QStringLiteral("Windows Authentifizierung (diese sollte verwendet werden)"));
        QCOMPARE(auth->button(1)->text(),
                 QStringLiteral("SQL-Server Authentifizierung (Benutzer und optional Passwort müssen gesetzt werden)"));
        QCOMPARE(auth->button(2)->text(), QStringLiteral("über Verbindungszeichenfolge"));
        auto* access = f.w<RadioGroup>(QStringLiteral("rg_mehrbenutzer_access"));
        QCOMPARE(access->button(0)->text(), QStringLiteral("lokale Datenbank benutzen"));
        QCOMPARE(access->button(1)->text(), QStringLiteral("Datenbank (Access) auf Server benutzen"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_passwort"))->echoMode(), QLineEdit::Password);

        // The currency box can be edited, offers these 14 entries in order and shows "€" by
        // default.
        auto* waehrung = f.w<QComboBox>(QStringLiteral("ed_waehrung"));
        QVERIFY(waehrung->isEditable());
        QStringList angebot;
        for (int i = 0; i < waehrung->count(); ++i)
            angebot << waehrung->itemText(i);
        QCOMPARE(angebot, QStringList({"EUR", "€", "USD", "$", "GBP", "£", "AED", "CAD", "CHF", "SFr", "ILS", "RUB", "SAR", "AUD"}));
        QCOMPARE(waehrung->currentText(), QStringLiteral("€"));
        // The number of prints ranges from 1 to 10.
        auto* anzahl = f.w<QSpinBox>(QStringLiteral("ed_anzahl_re"));
        QCOMPARE(anzahl->minimum(), 1);
        QCOMPARE(anzahl->maximum(), 10);

        QStringList monitor;
        for (const char* n : {"btn_select_ausfuehren", "btn_update_ausfuehren", "cb_daten_veraenderbar", "btn_export", "btn_sichern"})
            monitor << f.w<QAbstractButton>(QString::fromLatin1(n))->text();
        QCOMPARE(monitor, QStringList({"Select ausführen", "Update/Insert ausführen", "Daten veränderbar", "Export",
                                       "Datenbank sichern"}));

        // Help is shown through the seams with topic 4000, and no message box appears.
        f.klick(QStringLiteral("btn_hilfe"));
        QCOMPARE(s.helpTopics, QList<int>{4000});
        QVERIFY(s.messages.isEmpty());
    }

    void newWorkstationDefaults() {
        TestUmgebung u;
        ScriptedSeams s;
        // The scripted clock decides the current year, which becomes the default of both period
        // fields.
        s.clock = QDateTime(QDate(2031, 1, 2), QTime(8, 0));
        // Nothing stored yet, or the printer fields stored empty: "Default",
        // "A4", "Default" before the screen was ever shown.
        for (bool leerGespeichert : {false, true}) {
            if (leerGespeichert) {
                // openSettings writes under the same "frm_einstellungen/" group the program reads.
                // sync makes the empty printer fields visible to the restart.
                auto st = openSettings();
                for (const char* k : {"cb_drucker_re.Text", "cb_papier_re.Text", "cb_zufuhr_re.Text"})
                    st->setValue(QStringLiteral("frm_einstellungen/") + QString::fromLatin1(k), QString());
                st->sync();
            }
            neustart();
            QCOMPARE(E().druckerRe(), QStringLiteral("Default"));
            QCOMPARE(E().papierRe(), QStringLiteral("A4"));
            QCOMPARE(E().zufuhrRe(), QStringLiteral("Default"));
            QCOMPARE(E().anzahlRe(), 1);
            // the periods of a new workstation: the current year
            QCOMPARE(E().periodeRe(), QStringLiteral("2031"));
            QCOMPARE(E().periodeAn(), QStringLiteral("2031"));
            QCOMPARE(E().laender(), QStringList({"Österreich", "Deutschland", "Schweiz", "Italien"}));
            QCOMPARE(E().betreffKb(), QStringLiteral("Benachrichtigung zu Veranstaltung/Vorgang "));
            // The Swiss rounding is off for a new workstation and the company header is on.
            QVERIFY(!E().rappenrundung());
            QVERIFY(E().firmenkopfRe());
        }
    }

    void pdfFolderIsSetOnlyOnceTheScreenWasShown() {
        TestUmgebung u;
        ScriptedSeams s;
        // The false argument builds the window without showing it. The PDF folder default is set
        // by oeffnen, which is the first time the screen is shown.
        EinstellungsFenster f(false);
        QCOMPARE(E().pdfAblage(), QString());
        f.oeffnen();
        // The default is the program folder plus "Rechnungen_PDF".
        const QString vorgabe = u.ordner() + QStringLiteral("Rechnungen_PDF");
        QCOMPARE(E().pdfAblage(), vorgabe);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_pdf_ablage_faktura"))->text(), vorgabe);
        // A folder of blanks is empty too; a chosen one stays.
        f.schliessen();
        // A folder of blanks set behind the screen is replaced by the default at the next showing.
        E().setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), QStringLiteral("   "));
        f.oeffnen();
        QCOMPARE(E().pdfAblage(), vorgabe);
        f.setzen(QStringLiteral("ed_pdf_ablage_faktura"), QStringLiteral("/eigene/pdf"));
        f.schliessen();
        f.oeffnen();
        QCOMPARE(E().pdfAblage(), QStringLiteral("/eigene/pdf"));
    }

    void everyStoredSettingSurvivesARestart() {
        TestUmgebung u;
        ScriptedSeams s;
        // The scripted printer list contains the "Etiketten" printer named in geaenderteWerte, so
        // the combo box can select it.
        s.printerNames = {QStringLiteral("Büro"), QStringLiteral("Etiketten")};
        s.defaultPrinterName = QStringLiteral("Büro");
        const auto werte = geaenderteWerte();
        // every stored key is covered, each with a value it does not hold yet
        QCOMPARE(werte.size(), TEinstellungen::gespeicherteSchluessel().size());
        for (int i = 0; i < werte.size(); ++i) {
            const QString key = TEinstellungen::gespeicherteSchluessel().at(i).first;
            QCOMPARE(werte.at(i).first, key);
            QVERIFY2(vergleichbar(werte.at(i).second) != gespeichert(key), qPrintable(key));
        }
        {
            EinstellungsFenster f;
            for (const auto& [key, wert] : werte)
                f.setzen(steuerelement(key), wert);
            // typed values reach the settings at once, before closing
            QCOMPARE(E().periodeRe(), QStringLiteral("2029"));
            // The Swiss rounding is changed on the screen but belongs to this run only. After the
            // restart it is off again.
            f.setzen(QStringLiteral("cb_rappenrundung"), true);
            QVERIFY(E().rappenrundung());
            f.schliessen();
        }
        neustart();
        for (const auto& [key, wert] : werte)
            QVERIFY2(gespeichert(key) == vergleichbar(wert),
                     qPrintable(key + QStringLiteral(": ") + gespeichert(key).toStringList().join(u'|') +
                                gespeichert(key).toString()));
        // values of a run only start afresh
        QVERIFY(!E().rappenrundung());
        // The monitor's lines are joined with a line feed into one command.
        QCOMPARE(E().sqlMonitorBefehl(), QStringLiteral("select *\nfrom Kundenstamm"));

        // and the screen shows them again
        EinstellungsFenster f;
        for (const auto& [key, wert] : werte)
            QVERIFY2(vergleichbar(f.gezeigt(steuerelement(key))) == vergleichbar(wert), qPrintable(key));
        QVERIFY(!f.w<QCheckBox>(QStringLiteral("cb_rappenrundung"))->isChecked());
        QVERIFY(s.messages.isEmpty());
    }

    // Typing "20311" keeps only the first four characters, and each field passes its value on to
    // the settings.
    void periodFieldsTakeFourCharacters() {
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        for (const char* name : {"ed_periode_re", "ed_periode_an"}) {
            auto* e = f.w<QLineEdit>(QString::fromLatin1(name));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("20311"));
            QCOMPARE(e->text(), QStringLiteral("2031"));
        }
        QCOMPARE(E().periodeRe(), QStringLiteral("2031"));
        QCOMPARE(E().periodeAn(), QStringLiteral("2031"));
    }

    void printerChangeResetsPaperAndBin() {
        TestUmgebung u;
        ScriptedSeams s;
        s.printerNames = {QStringLiteral("Büro"), QStringLiteral("Etiketten")};
        s.defaultPrinterName = QStringLiteral("Büro");
        E().setWert(QStringLiteral("cb_drucker_re.Text"), QStringLiteral("Büro"));
        E().setWert(QStringLiteral("cb_papier_re.Text"), QStringLiteral("A5"));
        E().setWert(QStringLiteral("cb_zufuhr_re.Text"), QStringLiteral("Fach 1"));
        EinstellungsFenster f;
        auto* drucker = f.w<QComboBox>(QStringLiteral("cb_drucker_re"));
        auto* papier = f.w<QComboBox>(QStringLiteral("cb_papier_re"));
        auto* zufuhr = f.w<QComboBox>(QStringLiteral("cb_zufuhr_re"));
        // eintraege lists a combo box's entries in order.
        auto eintraege = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // The printers of the system after "Default"; the stored choice shown.
        QCOMPARE(eintraege(drucker), QStringList({"Default", "Büro", "Etiketten"}));
        QCOMPARE(drucker->currentText(), QStringLiteral("Büro"));
        QCOMPARE(eintraege(papier), QStringList({"A4", "A5"}));
        QCOMPARE(papier->currentText(), QStringLiteral("A5"));
        QCOMPARE(eintraege(zufuhr), QStringList({"Default", "Auto", "Fach 1"}));
        QCOMPARE(zufuhr->currentText(), QStringLiteral("Fach 1"));

        // Choosing another printer refills both lists and selects the first paper and the
        // "Default" bin. All three values are stored at once.
        drucker->setCurrentText(QStringLiteral("Etiketten"));
        QCOMPARE(eintraege(papier), QStringList({"Etikett 62mm", "A6"}));
        QCOMPARE(papier->currentText(), QStringLiteral("Etikett 62mm"));
        QCOMPARE(eintraege(zufuhr), QStringList({"Default", "Rolle"}));
        QCOMPARE(zufuhr->currentText(), QStringLiteral("Default"));
        QCOMPARE(E().druckerRe(), QStringLiteral("Etiketten"));
        QCOMPARE(E().papierRe(), QStringLiteral("Etikett 62mm"));
        QCOMPARE(E().zufuhrRe(), QStringLiteral("Default"));
        zufuhr->setCurrentText(QStringLiteral("Rolle"));
        QCOMPARE(E().zufuhrRe(), QStringLiteral("Rolle"));
        f.schliessen();

        // A printer that is gone stays shown rather than silently replaced;
        // a printer naming no papers offers the common sizes.
        s.printerNames = {QStringLiteral("Büro")};
        f.oeffnen();
        QCOMPARE(drucker->currentText(), QStringLiteral("Etiketten"));
        E().setWert(QStringLiteral("cb_drucker_re.Text"), QStringLiteral("Unbekannt"));
        E().setWert(QStringLiteral("cb_papier_re.Text"), QStringLiteral("A4"));
        E().setWert(QStringLiteral("cb_zufuhr_re.Text"), QStringLiteral("Default"));
        f.schliessen();
        f.oeffnen();
        // An unknown printer offers A4, A5, A3, Letter and Legal, and the only bin is "Default".
        QCOMPARE(eintraege(papier), QStringList({"A4", "A5", "A3", "Letter", "Legal"}));
        QCOMPARE(eintraege(zufuhr), QStringList({"Default"}));
    }

    // zufuhrenAusLpoptions reads the InputSlot line of output in the form printed by "lpoptions
    // -l" and strips the star that marks the default. Without an InputSlot line the result is
    // empty.
    void binsFromThePrinterOptions() {
        const QString ausgabe = QStringLiteral("PageSize/Media Size: *A4 Letter\n"
                                               "InputSlot/Media Source: Default *Auto Tray1 Manual\n"
                                               "Duplex/2-Sided Printing: *None DuplexNoTumble\n");
        QCOMPARE(zufuhrenAusLpoptions(ausgabe), QStringList({"Default", "Auto", "Tray1", "Manual"}));
        QCOMPARE(zufuhrenAusLpoptions(QStringLiteral("PageSize/Media Size: *A4\n")), QStringList());
    }

    void vatRatesReadThroughMwStSaetzeLesen() {
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        f.setzen(QStringLiteral("ed_mwst_a"), QStringLiteral("20"));
        f.setzen(QStringLiteral("ed_mwst_b"), QStringLiteral("7,5"));
        // A reads 20 and B reads 7.5 from "7,5", because a decimal comma is accepted. C and D keep
        // their defaults of 5 and 0.
        TMwStSaetze m = MwStSaetzeLesen();
        QCOMPARE(m.MwStA, 20.0);
        QCOMPARE(m.MwStB, 7.5);
        QCOMPARE(m.MwStC, 5.0);
        QCOMPARE(m.MwStD, 0.0);
        // The screen keeps a word out of the settings; a stored one (an
        // older workstation, an edited file) fails the reading, naming it.
        f.setzen(QStringLiteral("ed_mwst_c"), QStringLiteral("fünf"));
        // The screen refused the word, so rate C, read as index 3 (A being 1), still holds "5".
        QCOMPARE(E().mwstText(3), QStringLiteral("5"));
        // Writing the word directly bypasses the screen's check. MwStSaetzeLesen then throws and
        // names the caption "MwSt C".
        E().setWert(QStringLiteral("ed_mwst_c.Text"), QStringLiteral("fünf"));
        try {
            MwStSaetzeLesen();
            QFAIL("a rate that is no number must not be read");
        } catch (const KonvertierungsFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("\"fünf\" ist kein gültiger Wert für die Einstellung \"MwSt C\": erlaubt "
                                                 "ist ein Steuersatz von 0 bis 100 mit höchstens zwei Nachkommastellen."));
        }
    }

    // pruefen returns an empty text for an acceptable value. A rate must lie from 0 to 100 with at
    // most two decimals after a comma or dot, and surrounding blanks are trimmed. An exponent, a
    // bare comma and an empty rate are refused, a period must be exactly four digits, and a key
    // without a rule accepts anything.
    void checkedValues_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gut");
        const QString a = QStringLiteral("ed_mwst_a.Text");
        const QString re = QStringLiteral("ed_periode_re.Text");
        QTest::newRow("rate 0") << a << "0" << true;
        QTest::newRow("rate 100") << a << "100" << true;
        QTest::newRow("rate 100,00") << a << "100,00" << true;
        QTest::newRow("rate 7.25") << a << "7.25" << true;
        QTest::newRow("rate with blanks") << a << " 19 " << true;
        QTest::newRow("rate 100,01") << a << "100,01" << false;
        QTest::newRow("rate 101") << a << "101" << false;
        QTest::newRow("rate -1") << a << "-1" << false;
        QTest::newRow("rate three decimals") << a << "7,125" << false;
        QTest::newRow("rate 1e1") << a << "1e1" << false;
        QTest::newRow("rate comma only") << a << "7," << false;
        QTest::newRow("rate empty") << a << "" << false;
        QTest::newRow("period 2026") << re << "2026" << true;
        QTest::newRow("period 20x6") << re << "20x6" << false;
        QTest::newRow("period 206") << re << "206" << false;
        QTest::newRow("period empty") << QStringLiteral("ed_periode_an.Text") << "" << false;
        QTest::newRow("unchecked setting") << QStringLiteral("ed_subject_re.Text") << "" << true;
    }
    void checkedValues() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, gut);
        QCOMPARE(TEinstellungen::pruefen(key, text).isEmpty(), gut);
    }

    // A bad rate or period typed into its field: leaving the field shows
    // what is allowed and puts the last good value back, and the settings
    // never held the bad one.
    void badValuesAreRefusedAtTheField_data() {
        // Each row gives the field, a good value typed first, a bad value typed after it, and the
        // warning expected for the bad one.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("gut");
        QTest::addColumn<QString>("schlecht");
        QTest::addColumn<QString>("meldung");
        const QString satz = QStringLiteral("erlaubt ist ein Steuersatz von 0 bis 100 mit höchstens zwei Nachkommastellen.");
        const QString jahr = QStringLiteral("erlaubt ist eine Jahreszahl mit vier Ziffern.");
        QTest::newRow("rate of letters") << "ed_mwst_a" << "7,5" << "abc"
                                         << "\"abc\" ist kein gültiger Wert für die Einstellung \"MwSt A\": " + satz;
        QTest::newRow("rate cleared") << "ed_mwst_b" << "10" << ""
                                      << "Die Einstellung \"MwSt B\" ist leer: " + satz;
        QTest::newRow("rate over 100") << "ed_mwst_c" << "20" << "100,5"
                                       << "\"100,5\" ist kein gültiger Wert für die Einstellung \"MwSt C\": " + satz;
        QTest::newRow("invoice period with a letter")
            << "ed_periode_re" << "2031" << "20x6"
            << "\"20x6\" ist kein gültiger Wert für die Einstellung \"Rechnungsjahr (JJJJ)\": " + jahr;
        QTest::newRow("registration period too short")
            << "ed_periode_an" << "2031" << "203"
            << "\"203\" ist kein gültiger Wert für die Einstellung \"Anmeldungsjahr (JJJJ)\": " + jahr;
    }
    void badValuesAreRefusedAtTheField() {
        QFETCH(QString, feld);
        QFETCH(QString, gut);
        QFETCH(QString, schlecht);
        QFETCH(QString, meldung);
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        // The window must be active so that focus and the Tab key behave as they would for a user.
        // Leaving the field is what triggers its check.
        f.f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.f.get()));
        auto* e = f.w<QLineEdit>(feld);
        const QString key = feld + QStringLiteral(".Text");
        // eintippen clears the field, types the text and tabs away. It also verifies that focus
        // actually left the field.
        auto eintippen = [&](const QString& text) {
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, text);
            QTest::keyClick(e, Qt::Key_Tab); // on to the next field
            QVERIFY(!e->hasFocus());
        };
        eintippen(gut);
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'|')));
        QCOMPARE(E().text(key), gut);

        // The bad value gives exactly one warning, and the field shows the good value again.
        eintippen(schlecht);
        QCOMPARE(s.messageTexts(), QStringList{meldung});
        QCOMPARE(s.messages.at(0).kind, MessageKind::Warning);
        QCOMPARE(e->text(), gut);
        QCOMPARE(E().text(key), gut);
        // and so it is stored
        f.schliessen();
        // After a restart the good value is still stored.
        neustart();
        QCOMPARE(E().text(key), gut);
        // MwStSaetzeLesen must not throw, which confirms that no bad rate reached the store.
        MwStSaetzeLesen();
    }

    void companyDataSavedOnClose() {
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        // Page 2 holds the company fields.
        f.w<QTabWidget>(QStringLiteral("pc_einstellungen"))->setCurrentIndex(2);
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_name_fi"));
        QCOMPARE(name->text(), firmenfeld(u, QStringLiteral("Name_FI")).toString());
        QCOMPARE(name->maxLength(), 50);
        name->setFocus();
        name->selectAll();
        // The typed name stays on the screen only until closing.
        QTest::keyClicks(name, QStringLiteral("Reisen Öhlinger"));

        // The address block with the shared editor: bold text.
        auto* anschrift = f.w<RichTextEditor>(QStringLiteral("re_anschrift_fi"));
        // The address uses the shared rich-text editor. Its text is made bold and dark red.
        anschrift->editor()->setPlainText(QStringLiteral("Hauptstraße 1\n1010 Wien"));
        anschrift->editor()->selectAll();
        anschrift->boldButton()->click();
        anschrift->setTextColor(QColor(0x80, 0x00, 0x00));
        // There are four footer editors, re_fusstext1 to re_fusstext4.
        for (int i = 0; i < 4; ++i)
            f.w<RichTextEditor>(QStringLiteral("re_fusstext%1").arg(i + 1))->editor()->setPlainText(QStringLiteral("Fuss %1").arg(i + 1));

        // The logo through the file dialog.
        s.fileAnswers.enqueue(QStringLiteral("/bilder/logo firma.jpg"));
        f.klick(QStringLiteral("btn_logopfad"));
        QCOMPARE(s.fileDialogs.size(), 1);
        QCOMPARE(s.fileDialogs.at(0).kind, QStringLiteral("open"));
        QCOMPARE(s.fileDialogs.at(0).title, QStringLiteral("Bilddatei auswählen"));
        // The filter is written as description|patterns pairs separated by '|'.
        QCOMPARE(s.fileDialogs.at(0).filter, QStringLiteral("Bilddateien|*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien|*.*"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_logopfad"))->text(), QStringLiteral("/bilder/logo firma.jpg"));
        // a cancelled dialog changes nothing
        f.klick(QStringLiteral("btn_logopfad"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_logopfad"))->text(), QStringLiteral("/bilder/logo firma.jpg"));

        // Nothing is written before the screen closes.
        QVERIFY(firmenfeld(u, QStringLiteral("Name_FI")).toString() != QStringLiteral("Reisen Öhlinger"));
        f.schliessen();
        QCOMPARE(firmenfeld(u, QStringLiteral("Name_FI")).toString(), QStringLiteral("Reisen Öhlinger"));
        QCOMPARE(firmenfeld(u, QStringLiteral("LogoPfad")).toString(), QStringLiteral("/bilder/logo firma.jpg"));
        QCOMPARE(firmenfeld(u, QStringLiteral("Fusstext3")).toString().contains(QStringLiteral("Fuss 3")), true);
        // The address is stored as HTML. Position 3 lies inside "Hauptstraße" and confirms that
        // the bold weight and the colour survived.
        QTextDocument doc;
        doc.setHtml(firmenfeld(u, QStringLiteral("Anschrift_FI")).toString());
        QCOMPARE(doc.toPlainText(), QStringLiteral("Hauptstraße 1\n1010 Wien"));
        QTextCursor c(&doc);
        c.setPosition(3);
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0x80, 0x00, 0x00));
        // FirmenDatenLesen sees the saved name, and the company data set is closed once the screen
        // is.
        QCOMPARE(FirmenDatenLesen(1).Name_FI, QStringLiteral("Reisen Öhlinger"));
        QVERIFY(!f.w<DataSet>(QStringLiteral("tbl_firmenstamm"))->isOpen());

        // Shown again, the fields read the stored row.
        f.oeffnen();
        QCOMPARE(name->text(), QStringLiteral("Reisen Öhlinger"));
        // Showing the window again returns it to the first page.
        QCOMPARE(f.w<QTabWidget>(QStringLiteral("pc_einstellungen"))->currentIndex(), 0);
        QVERIFY(s.messages.isEmpty());
    }

    // The company's VAT number for the e-invoices, typed on the same page.
    void companyVatNumberSavedOnClose() {
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        // The VAT number is on the company page and must be visible and editable there.
        f.w<QTabWidget>(QStringLiteral("pc_einstellungen"))->setCurrentIndex(2);
        auto* uid = f.w<QLineEdit>(QStringLiteral("ed_uidnummer_fi"));
        QVERIFY(uid->isVisible());
        QVERIFY(uid->isEnabled());
        uid->setFocus();
        QTest::keyClicks(uid, QStringLiteral("ATU71234567"));
        f.schliessen();
        // The number is written to Firmenstamm only when the window closes, and reopening reads it
        // back.
        QCOMPARE(firmenfeld(u, QStringLiteral("UIDNummer_FI")).toString(), QStringLiteral("ATU71234567"));
        f.oeffnen();
        QCOMPARE(uid->text(), QStringLiteral("ATU71234567"));
        QVERIFY(s.messages.isEmpty());
    }

    void failedCompanySaveIsDiscardedSilently() {
        TestUmgebung u;
        ScriptedSeams s;
        const QString vorher = firmenfeld(u, QStringLiteral("Name_FI")).toString();
        EinstellungsFenster f;
        auto* firma = f.w<DataSet>(QStringLiteral("tbl_firmenstamm"));
        // A beforePost hook that throws makes saving fail. Closing must then discard the edit
        // without a message and leave the row unchanged.
        firma->beforePost = [](DataSet&) { throw DbError(QStringLiteral("abgelehnt")); };
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_name_fi")), QStringLiteral("wird nicht gespeichert"));
        QVERIFY(firma->isEditing());
        f.schliessen();
        QVERIFY(!f.f->isVisible());
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(firmenfeld(u, QStringLiteral("Name_FI")).toString(), vorher);
        // The hook is removed before reopening, so the next showing reads the row normally.
        firma->beforePost = nullptr;
        f.oeffnen();
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_name_fi"))->text(), vorher);
    }

    void logoNeedsTheCompanyRow() {
        TestUmgebung u;
        ScriptedSeams s;
        // Without a company row, the company fields are disabled, the logo button opens no dialog,
        // and closing writes no row.
        u.db().execute(QStringLiteral("delete from Firmenstamm"));
        EinstellungsFenster f;
        QVERIFY(!f.w(QStringLiteral("ed_name_fi"))->isEnabled());
        f.klick(QStringLiteral("btn_logopfad"));
        QVERIFY(s.fileDialogs.isEmpty());
        f.schliessen();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Firmenstamm")), 0);
        QVERIFY(s.messages.isEmpty());
    }

    // On a 1366 x 768 display every page fits and the buttons at the foot
    // stay on the screen (a page wider or taller than that would push them
    // off).
    void fitsA1366x768Display() {
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        const QRect anzeige(0, 0, 1366, 768);
        // The window's default size fits on the display.
        QVERIFY(anzeige.contains(QRect(QPoint(0, 0), f.f->size())));
        f.f->setGeometry(anzeige);
        auto* seiten = f.w<QTabWidget>(QStringLiteral("pc_einstellungen"));
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // Each page is shown in turn. The window keeps the display size, which a larger page
            // would have grown, and both foot buttons remain visible inside it.
            QCOMPARE(f.f->size(), anzeige.size());
            for (const char* name : {"btn_hilfe", "btn_schliessen"}) {
                auto* knopf = f.w(QString::fromLatin1(name));
                QVERIFY2(knopf->isVisible(), name);
                QVERIFY2(anzeige.contains(QRect(knopf->mapTo(f.f.get(), QPoint(0, 0)), knopf->size())), name);
            }
        }
    }

    void theMasterDataMenuOpensIt() {
        TestUmgebung u;
        ScriptedSeams s;
        // Creating the application creates the global settings window as a child of the main
        // window. The master-data screen has "btn_einstellungen" as its opener.
        TAnwendung anwendung;
        QVERIFY(frm_einstellungen);
        QCOMPARE(frm_einstellungen->parent(), anwendung.hauptfenster());
        QVERIFY(frm_stammdaten->hatOeffner(QStringLiteral("btn_einstellungen")));
    }
};

QTEST_MAIN(tst_einstellungen)
#include "tst_einstellungen.moc"
