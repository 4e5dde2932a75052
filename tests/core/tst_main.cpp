// The main window on both engines: start-up with its session values,
// connection failures and the protocol purge; the login with its messages;
// the menus with their openers and the rights; closing with the weekday
// backup.
#include "app/anwendung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/u_einstellungen.h"
#include "core/u_funktionen.h"
#include "core/u_main.h"
#include "core/u_stammdaten.h"
#include "masterdata/u_kundenstammdaten.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The expected message texts keep the "\r\r" line breaks exactly as the program shows them.
const QString kPinMeldung = QStringLiteral("Geben sie bitte eine gültige PIN Zahl ein!");
const QString kFehlgeschlagen = QStringLiteral("Login fehlgeschlagen!\r\rÜberprüfen sie Benutzer- und Pineingabe.");
const QString kKeinBenutzer = QStringLiteral("Sie müssen einen Benutzer auswählen!");

// The order of this list is the on-screen order. The layout test uses it: the first three form the
// top row and the last three the bottom row.
const QStringList kHauptmenue = {"btn_stammdaten",  "btn_kalender",   "btn_buchungen",
                                 "btn_anmeldungen", "btn_rechnungen", "btn_auswertungen"};
const QStringList kStammdaten = {"btn_kunden", "btn_artikel", "btn_angestellte", "btn_einstellungen", "btn_kundenbriefe"};

// Start-up restores the settings from the store: what the test installation
// put into them has to be stored first.
void einstellungenSpeichern() { TEinstellungen::instanz().speichern(); }

// Writes straight into the settings store and syncs, so a window created afterwards reads the
// value at its start.
void gespeichertSetzen(const QString& key, const QVariant& value) {
    auto s = openSettings();
    s->setValue(key, value);
    s->sync();
}

QComboBox* feldBenutzer(Tfrm_main& w) { return kind<QComboBox>(&w, QStringLiteral("ed_benutzer")); }
QLineEdit* feldPin(Tfrm_main& w) { return kind<QLineEdit>(&w, QStringLiteral("ed_passwort")); }

// findText returns -1 for a name that is not in the list, and setCurrentIndex(-1) then clears the
// selection. That is how the empty-user rows reach the "no user" message.
void anmelden(Tfrm_main& w, const QString& benutzer, const QString& pin) {
    feldBenutzer(w)->setCurrentIndex(feldBenutzer(w)->findText(benutzer));
    feldPin(w)->setText(pin);
    kind<QPushButton>(&w, QStringLiteral("btn_ok"))->click();
}

// Returns the enabled main-menu buttons in the order of kHauptmenue, so the result can be compared
// with the list itself.
QStringList freigegebeneMenueknoepfe(Tfrm_main& w) {
    QStringList l;
    for (const QString& n : kHauptmenue)
        if (w.findChild<QToolButton*>(n)->isEnabled())
            l << n;
    return l;
}

// isHidden is checked instead of isVisible, so a button counts as shown by its own state even
// while its window is closed.
QStringList sichtbareKnoepfe(QWidget& w, const QStringList& namen) {
    QStringList l;
    for (const QString& n : namen)
        if (!w.findChild<QToolButton*>(n)->isHidden())
            l << n;
    return l;
}

// The text is bound as a parameter, so the comparison is exact and quotes in it are safe.
int protokollZeilen(TestUmgebung& u, const QString& text) {
    return u.anzahl(QStringLiteral("select * from Protokoll where Aufzeichnung = :ptext"), {{QStringLiteral("ptext"), text}});
}

} // namespace

class tst_main : public QObject {
    Q_OBJECT
private slots:
    // The session is first filled with values that start-up must replace. Each check below then
    // proves that start-up itself set that value.
    void startupSetsSessionOpensLoginListAndFocusesPin() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        Sitzung.Rappenrundung = true;
        Sitzung.BenutzerName = QStringLiteral("alt");
        Sitzung.Waehrung = QStringLiteral("CHF");
        Sitzung.AutoSicherung = false;
        Sitzung.AktuelleFirma = 7;

        Tfrm_main w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Reiseveranstalter - Manager"));
        QCOMPARE(w.findChild<QLabel*>("lbl_ueberschrift")->text(), QStringLiteral("Reiseveranstalter Software"));
        QCOMPARE(w.findChild<QLabel*>("lbl_titel")->text(), QStringLiteral("Zelvano"));
        w.show();

        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(" | ")));
        QVERIFY(w.verbunden());
        // Start-up must reset each value set above: the rounding, the user name, the currency, the
        // automatic backup and the firm.
        QCOMPARE(Sitzung.Rappenrundung, false);
        QCOMPARE(Sitzung.BenutzerName, QStringLiteral("kein Benutzer"));
        QCOMPARE(Sitzung.Waehrung, QStringLiteral("€")); // the settings' currency, read at start
        QCOMPARE(Sitzung.AutoSicherung, true);
        QCOMPARE(Sitzung.AktuelleFirma, 1);
        QCOMPARE(Sitzung.Fokusfarbe, QColor(0, 255, 255));
        QCOMPARE(Sitzung.Katalogname, QStringLiteral("ZELVANOBASE"));
        // Start-up also creates a new 15-digit session string.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{15}$")).match(Sitzung.BenutzerSession).hasMatch());

        // the login list, sorted by login name; nothing stored yet, so
        // nobody is preset
        QStringList namen;
        for (int i = 0; i < feldBenutzer(w)->count(); ++i)
            namen << feldBenutzer(w)->itemText(i);
        QCOMPARE(namen, QStringList({"admin", "sabine"}));
        QCOMPARE(feldBenutzer(w)->currentText(), QString());
        QCOMPARE(w.focusWidget(), feldPin(w));
        // No menu button is usable before a login.
        QVERIFY(freigegebeneMenueknoepfe(w).isEmpty());
        QVERIFY(dm_datenbank->Datenbank_Verbindung.isOpen());
        QVERIFY(dm_datenbank->Datenbank_Verbindung_Lokal.isOpen());
    }

    void pinIsTypedHiddenAsStars() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        Tfrm_main w;
        w.show();
        QTest::keyClicks(feldPin(w), QStringLiteral("1234"));
        QCOMPARE(feldPin(w)->echoMode(), QLineEdit::Password);
        QCOMPARE(feldPin(w)->text(), QStringLiteral("1234"));
        QCOMPARE(feldPin(w)->displayText(), QStringLiteral("****"));
    }

    // The first window logs in as sabine and is destroyed when its scope ends. The session is then
    // reset, so the second window starts as after a new program start.
    void lastLoginNameIsPresetAtNextStart() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        {
            Tfrm_main w;
            w.show();
            anmelden(w, QStringLiteral("sabine"), QStringLiteral("2222"));
            QVERIFY(w.angemeldet());
            w.close();
        }
        Sitzung = TSitzung();
        Tfrm_main w;
        w.show();
        QCOMPARE(feldBenutzer(w)->currentText(), QStringLiteral("sabine"));
        QCOMPARE(w.focusWidget(), feldPin(w));
        // Only the name is preset: the new window must not be logged in.
        QVERIFY(!w.angemeldet());
        QVERIFY(freigegebeneMenueknoepfe(w).isEmpty());
    }

    // The stored login name is sabine, and the stored settings point the network database at a
    // folder that does not exist, so the connection at start fails. Closing a window whose user
    // list stayed empty must not overwrite the stored name.
    void failedStartKeepsTheStoredLoginName() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        gespeichertSetzen(Tfrm_main::einstellungsgruppe() + u'/' + Tfrm_main::benutzerSchluessel(), QStringLiteral("sabine"));
        gespeichertSetzen(QStringLiteral("frm_einstellungen/rg_mehrbenutzer_access.ItemIndex"), 1);
        gespeichertSetzen(QStringLiteral("frm_einstellungen/ed_netzlaufwerkordner.Text"), u.ordner() + QStringLiteral("fehlt"));
        gespeichertSetzen(QStringLiteral("frm_einstellungen/sw_client_server.StateOn"), false);
        ScriptedSeams s;
        {
            Tfrm_main w;
            w.show();
            w.close();
        }
        QCOMPARE(openSettings()->value(QStringLiteral("frm_main/ed_benutzer.Text")).toString(), QStringLiteral("sabine"));
    }

    // The settings name a network folder that is missing. The window shows the connection message,
    // leaves both connections closed and has an empty user list.
    void connectionFailureStopsStartUp() {
        TestUmgebung u(Daten::Demo);
        TEinstellungen& e = TEinstellungen::instanz();
        e.setWert(QStringLiteral("sw_client_server.StateOn"), false);
        e.setWert(QStringLiteral("rg_mehrbenutzer_access.ItemIndex"), 1);
        e.setWert(QStringLiteral("ed_netzlaufwerkordner.Text"), u.ordner() + QStringLiteral("netz/fehlt"));
        einstellungenSpeichern();
        ScriptedSeams s;

        Tfrm_main w;
        w.show();
        QCOMPARE(s.messageTexts(),
                 QStringList({"Ort für Accessdatenbank existiert nicht!\r\rÜberprüfen sie die Angaben in den Einstellungen"}));
        QVERIFY(!w.verbunden());
        QCOMPARE(feldBenutzer(w)->count(), 0);
        QVERIFY(!dm_datenbank->Datenbank_Verbindung.isOpen());
        QVERIFY(!dm_datenbank->Datenbank_Verbindung_Lokal.isOpen());

        // no login is possible
        s.clear();
        feldPin(w)->setText(QStringLiteral("1234"));
        kind<QPushButton>(&w, QStringLiteral("btn_ok"))->click();
        QCOMPARE(s.messageTexts(), QStringList({kKeinBenutzer}));
        QVERIFY(freigegebeneMenueknoepfe(w).isEmpty());
    }

    // "vielleicht" is not a boolean, so reading the settings fails. The program shows its message
    // and falls back to the file database.
    void unreadableServerSettingsFallBackToTheFile() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        gespeichertSetzen(QStringLiteral("frm_einstellungen/sw_client_server.StateOn"), QStringLiteral("vielleicht"));
        ScriptedSeams s;
        Tfrm_main w;
        w.show();
        QVERIFY(!s.messages.isEmpty());
        QCOMPARE(s.messages.first().text, QStringLiteral("Einstellungen konnten\r\rnicht gelesen werden!"));
        QCOMPARE(Sitzung.SqlServerModus, false);
        if (TestUmgebung::postgres()) {
            // the server installation has no database file beside the program
            QCOMPARE(s.messages.at(1).text, QStringLiteral("Die Verbindung konnte nicht hergestellt werden!"));
            QVERIFY(!w.verbunden());
        } else {
            QCOMPARE(s.messages.size(), 1);
            QVERIFY(w.verbunden());
        }
    }

    // ProtokollGrenze lies 730 days before the given date. From 10 March 2022 to 10 March 2024 is
    // 731 days, because 29 Feb 2024 lies between, so the boundary is 11 March 2022 at 00:00. Rows
    // from that instant on are kept, and one second earlier is purged.
    void protocolPurgeKeepsRowsFromTheBoundaryOn() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2024, 3, 10), QTime(14, 30));
        const QDateTime grenze(QDate(2022, 3, 11), QTime(0, 0)); // 730 days before 10 March 2024
        QCOMPARE(ProtokollGrenze(s.clock.date()), grenze);
        const QList<QPair<QString, QDateTime>> zeilen = {
            {QStringLiteral("zu alt"), grenze.addSecs(-1)},
            {QStringLiteral("viel zu alt"), grenze.addDays(-400)},
            {QStringLiteral("genau an der Grenze"), grenze},
            {QStringLiteral("danach"), grenze.addSecs(1)},
            {QStringLiteral("heute"), s.clock},
        };
        // The table is emptied first, so the count of five and the list of survivors depend only
        // on the rows written here.
        u.db().execute(QStringLiteral("delete from Protokoll"));
        for (const auto& [text, zeit] : zeilen)
            ProtokollSchreiben(QStringLiteral("test"), text, zeit);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll")), 5);

        Tfrm_main w;
        w.show();
        QVERIFY(w.verbunden());
        QSqlQuery q = u.db().query(QStringLiteral("select Aufzeichnung from Protokoll order by DatumZeit"));
        QStringList uebrig;
        while (q.next())
            uebrig << q.value(0).toString();
        QCOMPARE(uebrig, QStringList({"genau an der Grenze", "danach", "heute"}));
    }

    // The PIN is trimmed before it is checked, but the name is not: " admin" fails. 99999999999 is
    // above 2147483647, the largest int, so it is refused as an invalid PIN instead of wrapping.
    void loginCheck_data() {
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<int>("ergebnis");
        using E = Anmeldeergebnis;
        QTest::newRow("empty user") << "" << "1234" << int(E::KeinBenutzer);
        QTest::newRow("blank user") << "   " << "1234" << int(E::KeinBenutzer);
        QTest::newRow("letters in pin") << "admin" << "12a" << int(E::UngueltigePin);
        QTest::newRow("empty pin") << "admin" << "" << int(E::UngueltigePin);
        QTest::newRow("decimal pin") << "admin" << "12.5" << int(E::UngueltigePin);
        QTest::newRow("pin beyond int") << "admin" << "99999999999" << int(E::UngueltigePin);
        QTest::newRow("wrong pin") << "admin" << "2222" << int(E::Fehlgeschlagen);
        QTest::newRow("name as typed, not trimmed") << " admin" << "1234" << int(E::Fehlgeschlagen);
        QTest::newRow("unknown user") << "niemand" << "1234" << int(E::Fehlgeschlagen);
        QTest::newRow("admin") << "admin" << "1234" << int(E::Angemeldet);
        QTest::newRow("pin with blanks") << "sabine" << " 2222 " << int(E::Angemeldet);
    }
    void loginCheck() {
        QFETCH(QString, benutzer);
        QFETCH(QString, pin);
        QFETCH(int, ergebnis);
        TestUmgebung u(Daten::Demo);
        const TAnmeldung a = AnmeldungPruefen(u.db(), benutzer, pin);
        QCOMPARE(int(a.ergebnis), ergebnis);
        if (a.ergebnis == Anmeldeergebnis::Angemeldet)
            QCOMPARE(a.benutzer.BenutzerLogin, benutzer);
        // refusals of the input come before any database access
        if (ergebnis == int(Anmeldeergebnis::KeinBenutzer) || ergebnis == int(Anmeldeergebnis::UngueltigePin)) {
            Connection geschlossen(QStringLiteral("tst_main_geschlossen"));
            QCOMPARE(int(AnmeldungPruefen(geschlossen, benutzer, pin).ergebnis), ergebnis);
        }
    }

    // The login copies the employee row into the record. Sabine's rights are set to 256 first.
    void loginFillsTheEmployeeRecord() {
        TestUmgebung u(Daten::Demo);
        u.db().execute(QStringLiteral("update Angestellte set RechteStatus = 256 where BenutzerLogin = 'sabine'"));
        const TAnmeldung a = AnmeldungPruefen(u.db(), QStringLiteral("admin"), QStringLiteral("1234"));
        QCOMPARE(a.benutzer.ID_Ang, 1);
        QCOMPARE(a.benutzer.Name, QStringLiteral("admin"));
        QCOMPARE(a.benutzer.PIN, QStringLiteral("1234"));
        QCOMPARE(int(a.benutzer.RechteStatus), 0);
        const TAnmeldung b = AnmeldungPruefen(u.db(), QStringLiteral("sabine"), QStringLiteral("2222"));
        QCOMPARE(b.benutzer.ID_Ang, 2);
        QCOMPARE(b.benutzer.Anrede, QStringLiteral("Frau"));
        QCOMPARE(b.benutzer.Berufsbezeichnung, QStringLiteral("Reiseberaterin"));
        QCOMPARE(b.benutzer.Email, QStringLiteral("sabine.hofbauer@alpenblick-reisen.example"));
        // a rights value beyond the small range stays restricted instead of
        // wrapping around to full rights
        QVERIFY(b.benutzer.RechteStatus != 0);
    }

    // Each row gives the message, whether the PIN field is emptied and which field takes the
    // focus. A missing user keeps the PIN and moves to the list, and the other refusals clear the
    // PIN and stay on it.
    void loginMessagesOnScreen_data() {
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("pinGeleert");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("no user") << "" << "1234" << kKeinBenutzer << false << "ed_benutzer";
        QTest::newRow("pin not a number") << "admin" << "12a" << kPinMeldung << true << "ed_passwort";
        QTest::newRow("wrong pin") << "admin" << "9999" << kFehlgeschlagen << true << "ed_passwort";
    }
    void loginMessagesOnScreen() {
        QFETCH(QString, benutzer);
        QFETCH(QString, pin);
        QFETCH(QString, meldung);
        QFETCH(bool, pinGeleert);
        QFETCH(QString, fokus);
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        Tfrm_main w;
        w.show();
        anmelden(w, benutzer, pin);
        QCOMPARE(s.messageTexts(), QStringList({meldung}));
        QCOMPARE(feldPin(w)->text().isEmpty(), pinGeleert);
        QCOMPARE(w.focusWidget()->objectName(), fokus);
        QVERIFY(freigegebeneMenueknoepfe(w).isEmpty());
        QCOMPARE(Sitzung.BenutzerName, QStringLiteral("kein Benutzer"));
        QVERIFY(!w.angemeldet());
    }

    // After admin logs in, a failed attempt as sabine keeps admin and the open menu. A correct PIN
    // then switches to sabine with rights 1, and no further message appears.
    void loginEnablesTheMenuAndAnotherUserMayFollow() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        Tfrm_main w;
        w.show();
        anmelden(w, QStringLiteral("admin"), QStringLiteral("1234"));
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(freigegebeneMenueknoepfe(w), kHauptmenue);
        QCOMPARE(feldPin(w)->text(), QString());
        QCOMPARE(Sitzung.BenutzerName, QStringLiteral("admin"));
        QCOMPARE(Sitzung.AktuellerBenutzer.BenutzerLogin, QStringLiteral("admin"));
        QCOMPARE(int(Sitzung.AktuellerBenutzer.RechteStatus), 0);

        // a failed attempt changes nothing
        anmelden(w, QStringLiteral("sabine"), QStringLiteral("1234"));
        QCOMPARE(s.messageTexts(), QStringList({kFehlgeschlagen}));
        QCOMPARE(Sitzung.BenutzerName, QStringLiteral("admin"));
        QCOMPARE(freigegebeneMenueknoepfe(w), kHauptmenue);

        anmelden(w, QStringLiteral("sabine"), QStringLiteral("2222"));
        // Still only the one message from the failed attempt.
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(Sitzung.BenutzerName, QStringLiteral("sabine"));
        QCOMPARE(Sitzung.AktuellerBenutzer.ID_Ang, 2);
        QCOMPARE(int(Sitzung.AktuellerBenutzer.RechteStatus), 1);
        QCOMPARE(freigegebeneMenueknoepfe(w), kHauptmenue);
        QVERIFY(w.findChild<QLabel*>("lbl_benutzername")->text().contains(QStringLiteral("sabine")));
    }

    // Only a login with the PIN changes the user: a name picked in the list
    // alone changes neither the session nor the user the protocol names.
    void pickingANameAloneChangesNoUser() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        Tfrm_main w;
        w.show();
        // The window has to be active for the key events below to reach the focused widgets.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        anmelden(w, QStringLiteral("admin"), QStringLiteral("1234"));
        QVERIFY(w.angemeldet());

        QComboBox* benutzer = feldBenutzer(w);
        benutzer->setFocus();
        // The arrow key moves the list from admin to sabine. That alone must not touch the session
        // user or the rights.
        QTest::keyClick(benutzer, Qt::Key_Down);
        QCOMPARE(benutzer->currentText(), QStringLiteral("sabine"));
        QCOMPARE(Sitzung.AktuellerBenutzer.BenutzerLogin, QStringLiteral("admin"));
        QCOMPARE(int(Sitzung.AktuellerBenutzer.RechteStatus), 0);
        QCOMPARE(Sitzung.BenutzerName, QStringLiteral("admin"));
        // A protocol row written now still names admin.
        Protokoll(QStringLiteral("nach der Auswahl"));
        QCOMPARE(u.db().scalar(QStringLiteral("select Benutzer from Protokoll where Aufzeichnung = 'nach der Auswahl'")).toString(),
                 QStringLiteral("admin"));

        // Enter in the list moves on to the PIN; Enter in the PIN logs in.
        QTest::keyClick(benutzer, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), feldPin(w));
        QTest::keyClicks(feldPin(w), QStringLiteral("2222"));
        QTest::keyClick(feldPin(w), Qt::Key_Return);
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(Sitzung.AktuellerBenutzer.BenutzerLogin, QStringLiteral("sabine"));
        QCOMPARE(int(Sitzung.AktuellerBenutzer.RechteStatus), 1);
        QCOMPARE(feldPin(w)->text(), QString());
    }

    // A stored employee without a rights value is restricted: full rights
    // are only ever granted explicitly.
    void emptyRightsAreRestricted() {
        // A null rights value in the database comes back as 1, a restricted user, and not as 0.
        TestUmgebung u(Daten::Demo);
        u.db().execute(QStringLiteral("update Angestellte set RechteStatus = null where BenutzerLogin = 'admin'"));
        const TAnmeldung a = AnmeldungPruefen(u.db(), QStringLiteral("admin"), QStringLiteral("1234"));
        QCOMPARE(int(a.ergebnis), int(Anmeldeergebnis::Angemeldet));
        QCOMPARE(int(a.benutzer.RechteStatus), 1);
    }

    // The login fields take the focus colour like the fields of every screen.
    void loginFieldsShowTheFocusColour() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        Tfrm_main w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The same colour that start-up puts into Sitzung.Fokusfarbe. The focused field shows it,
        // and the field that loses the focus returns to the application's palette.
        const QColor aqua(0, 255, 255);
        QCOMPARE(QApplication::focusWidget(), feldPin(w));
        QCOMPARE(feldPin(w)->palette().color(QPalette::Base), aqua);
        QTest::keyClick(feldPin(w), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), feldBenutzer(w));
        // A combo box shows the colour through its Button role, and a line edit through Base.
        QCOMPARE(feldBenutzer(w)->palette().color(QPalette::Button), aqua);
        QCOMPARE(feldPin(w)->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }

    // Only a button that has an opener is shown. A name that is not a menu button throws
    // std::logic_error instead of being ignored.
    void menuButtonsExistOnlyWithAnOpenerAndStandInTwoRows() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        Tfrm_main w;
        QList<QWidget*> geoeffnetVon;
        w.setOeffner(QStringLiteral("btn_kalender"), [&](QWidget* p) { geoeffnetVon << p; });
        w.show();
        QCOMPARE(sichtbareKnoepfe(w, kHauptmenue), QStringList({"btn_kalender"}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, w.setOeffner(QStringLiteral("btn_gibtsnicht"), [](QWidget*) {}));

        // Before the login the button is disabled, so the click does not call the opener.
        kind<QToolButton>(&w, QStringLiteral("btn_kalender"))->click(); // disabled before the login
        QVERIFY(geoeffnetVon.isEmpty());
        anmelden(w, QStringLiteral("admin"), QStringLiteral("1234"));
        kind<QToolButton>(&w, QStringLiteral("btn_kalender"))->click();
        // After the login the opener receives the main window as parent.
        QCOMPARE(geoeffnetVon, QList<QWidget*>({&w}));

        for (const QString& n : kHauptmenue)
            w.setOeffner(n, [](QWidget*) {});
        // Queued events are processed before the visibility and positions of the buttons are read.
        QCoreApplication::processEvents();
        QCOMPARE(sichtbareKnoepfe(w, kHauptmenue), kHauptmenue);
        const QStringList texte = {"Stammdaten", "Termine", "Vorgänge", "Anmeldungen", "Rechnungen", "Kassenbuch"};
        QList<QToolButton*> k;
        for (int i = 0; i < kHauptmenue.size(); ++i) {
            k << w.findChild<QToolButton*>(kHauptmenue.at(i));
            QCOMPARE(k.last()->text(), texte.at(i));
        }
        // Two rows of three: every button in a row has the same y, each bottom button sits under
        // its top button, and x grows from left to right.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(k.at(i)->y(), k.at(0)->y());
            QCOMPARE(k.at(i + 3)->y(), k.at(3)->y());
            QCOMPARE(k.at(i + 3)->x(), k.at(i)->x());
            if (i > 0)
                QVERIFY(k.at(i)->x() > k.at(i - 1)->x());
        }
        QVERIFY(k.at(3)->y() > k.at(0)->y());
        QCOMPARE(kind<QPushButton>(&w, QStringLiteral("btn_ok"))->text(), QStringLiteral("LOGIN"));
        QCOMPARE(kind<QPushButton>(&w, QStringLiteral("btn_hilfe"))->text(), QStringLiteral("PROGRAMMHILFE"));
    }

    // TAnwendung builds the main window and the global master-data menu, and a test opener is
    // given to every button in the menu. Sabine sees only Kunden and Artikel, admin sees all five,
    // and switching back to sabine restricts the menu again.
    void masterDataMenuFollowsTheRights() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        TAnwendung anwendung;
        Tfrm_main& w = *anwendung.hauptfenster();
        QVERIFY(frm_stammdaten);
        for (const QString& n : kStammdaten)
            frm_stammdaten->setOeffner(n, [](QWidget*) {});
        w.show();
        // the screens that are part of the program so far
        QCOMPARE(sichtbareKnoepfe(w, kHauptmenue),
                 QStringList({"btn_stammdaten", "btn_kalender", "btn_buchungen", "btn_anmeldungen", "btn_rechnungen", "btn_auswertungen"}));

        // The menu is modal: look at it once it is up, then close it.
        auto menueAnsehen = [&] {
            QStringList gesehen;
            QTimer::singleShot(0, frm_stammdaten, [&] {
                if (frm_stammdaten->isVisible()) {
                    gesehen = sichtbareKnoepfe(*frm_stammdaten, kStammdaten);
                    frm_stammdaten->reject();
                }
            });
            kind<QToolButton>(&w, QStringLiteral("btn_stammdaten"))->click();
            return gesehen;
        };
        anmelden(w, QStringLiteral("sabine"), QStringLiteral("2222"));
        QCOMPARE(menueAnsehen(), QStringList({"btn_kunden", "btn_artikel"}));
        QVERIFY(!frm_stammdaten->isVisible());
        anmelden(w, QStringLiteral("admin"), QStringLiteral("1234"));
        QCOMPARE(menueAnsehen(), kStammdaten);
        anmelden(w, QStringLiteral("sabine"), QStringLiteral("2222"));
        QCOMPARE(menueAnsehen(), QStringList({"btn_kunden", "btn_artikel"}));
        QVERIFY(s.messages.isEmpty());
    }

    // With BeiBedarf, the screens behind the menu do not exist until the first menu button is
    // pressed. Before that, the global pointers to them are null.
    void screensBehindTheMenuMayWaitForItsFirstUse() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        {
            TAnwendung anwendung(TAnwendung::Aufbau::BeiBedarf);
            Tfrm_main& w = *anwendung.hauptfenster();
            QVERIFY(!anwendung.bildschirmeErstellt());
            QVERIFY(!frm_stammdaten && !frm_einstellungen && !frm_kundenstammdaten);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.verbunden());
            QCOMPARE(sichtbareKnoepfe(w, kHauptmenue),
                     QStringList({"btn_stammdaten", "btn_kalender", "btn_buchungen", "btn_anmeldungen", "btn_rechnungen", "btn_auswertungen"}));
            anmelden(w, QStringLiteral("admin"), QStringLiteral("1234"));
            QVERIFY(!anwendung.bildschirmeErstellt());
            // The first menu button pressed makes them, in their order, before
            // its screen opens.
            QStringList gesehen;
            // The timer is parented to the main window because frm_stammdaten is still null at
            // this point. It checks for the menu only once the menu is up.
            QTimer::singleShot(0, &w, [&] {
                if (!frm_stammdaten || !frm_stammdaten->isVisible())
                    return;
                gesehen = sichtbareKnoepfe(*frm_stammdaten, kStammdaten);
                frm_stammdaten->reject();
            });
            kind<QToolButton>(&w, QStringLiteral("btn_stammdaten"))->click();
            QCOMPARE(gesehen, QStringList({"btn_kunden", "btn_artikel", "btn_angestellte", "btn_einstellungen", "btn_kundenbriefe"}));
            QVERIFY(anwendung.bildschirmeErstellt());
            QVERIFY(frm_einstellungen && frm_kundenstammdaten);
            // The customer screen is created as a child of the main window.
            QCOMPARE(frm_kundenstammdaten->parent(), &w);
        }
        // Destroying the application clears the global screen pointers again.
        QVERIFY(!frm_stammdaten && !frm_einstellungen && !frm_kundenstammdaten);
        QVERIFY(s.messages.isEmpty());
    }

    void masterDataButtonOpensItsScreenAndClosesTheMenu() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Tfrm_stammdaten menue;
        QCOMPARE(menue.windowTitle(), QStringLiteral("Stammdaten"));
        const QStringList texte = {"Kunden", "Artikel", "Angestellte", "Einstellungen", "Kundenbriefe"};
        for (int i = 0; i < kStammdaten.size(); ++i)
            QCOMPARE(menue.findChild<QToolButton*>(kStammdaten.at(i))->text(), texte.at(i));

        // The opener records its parent and whether the menu was still visible when it ran.
        QWidget* parent = nullptr;
        bool menueOffen = false;
        menue.setOeffner(QStringLiteral("btn_kunden"), [&](QWidget* p) {
            parent = p;
            menueOffen = menue.isVisible();
        });
        // Rights 0 is full rights, so only the missing openers can hide the other buttons.
        Sitzung.AktuellerBenutzer.RechteStatus = 0;
        menue.show();
        // full rights, but only the screen that exists has a button
        QCOMPARE(sichtbareKnoepfe(menue, kStammdaten), QStringList({"btn_kunden"}));
        kind<QToolButton>(&menue, QStringLiteral("btn_kunden"))->click();
        QCOMPARE(parent, &menue);
        QVERIFY(menueOffen);
        // After the opener the menu closes with Accepted. The opener itself ran while the menu was
        // still open.
        QVERIFY(!menue.isVisible());
        QCOMPARE(menue.result(), int(QDialog::Accepted));
    }

    // For every master-data button: full rights (0) with an opener shows it, and rights 1 or 2
    // show only Kunden and Artikel. Without an opener the button stays hidden even with full
    // rights.
    void masterDataRule_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("rechte");
        QTest::addColumn<bool>("oeffner");
        QTest::addColumn<bool>("sichtbar");
        for (const QString& k : kStammdaten) {
            const bool fuerAlle = k == QLatin1String("btn_kunden") || k == QLatin1String("btn_artikel");
            QTest::newRow(qPrintable(k + " full")) << k << 0 << true << true;
            QTest::newRow(qPrintable(k + " restricted")) << k << 1 << true << fuerAlle;
            QTest::newRow(qPrintable(k + " restricted 2")) << k << 2 << true << fuerAlle;
            QTest::newRow(qPrintable(k + " no screen")) << k << 0 << false << false;
        }
    }
    void masterDataRule() {
        QFETCH(QString, knopf);
        QFETCH(int, rechte);
        QFETCH(bool, oeffner);
        QFETCH(bool, sichtbar);
        Tfrm_stammdaten menue;
        if (oeffner)
            menue.setOeffner(knopf, [](QWidget*) {});
        QCOMPARE(menue.knopfSichtbar(knopf, rechte), sichtbar);
    }

    // 13 Mar 2024 is the Wednesday. The backup from the previous Wednesday, 06.03.2024 18:00, has
    // to be replaced by ZELVANOBASE130320241845.db when the window closes after a login.
    void closeWritesTheWeekdayBackup() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2024, 3, 13), QTime(18, 45)); // a Wednesday
        const QString ordner = u.ordner() + QStringLiteral("Sicherungen/Mittwoch/");
        QFile alt(ordner + QStringLiteral("ZELVANOBASE060320241800.db"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.close();
        {
            Tfrm_main w;
            w.show();
            anmelden(w, QStringLiteral("admin"), QStringLiteral("1234"));
            w.close();
        }
        QVERIFY(s.messages.isEmpty());
        const QStringList dateien = QDir(ordner).entryList(QDir::Files);
        if (TestUmgebung::postgres()) {
            // The backup copies the database file beside the program, which a
            // server installation does not have: a protocol row, no message.
            QCOMPARE(protokollZeilen(u, QStringLiteral("Sicherungskopie konnte nicht erstellt werden!")), 1);
        } else {
            QCOMPARE(dateien, QStringList({"ZELVANOBASE130320241845.db"}));
            QCOMPARE(protokollZeilen(u, QStringLiteral("Sicherungskopie konnte nicht erstellt werden!")), 0);
        }
        // Only the Wednesday folder may change: every other weekday folder has to stay empty.
        for (const QString& d : QDir(u.ordner() + QStringLiteral("Sicherungen")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (d != QLatin1String("Mittwoch"))
                QVERIFY2(QDir(u.ordner() + QStringLiteral("Sicherungen/") + d).isEmpty(), qPrintable(d));
    }

    // With the Sunday folder removed, closing after sabine's login must not recreate it. The one
    // failure row names sabine and carries the scripted time, 17 Mar 2024 09:05.
    void missingWeekdayFolderEndsAsProtocolRow() {
        TestUmgebung u(Daten::Demo);
        einstellungenSpeichern();
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2024, 3, 17), QTime(9, 5)); // a Sunday
        QVERIFY(QDir(u.ordner() + QStringLiteral("Sicherungen/Sonntag")).removeRecursively());
        {
            Tfrm_main w;
            w.show();
            anmelden(w, QStringLiteral("sabine"), QStringLiteral("2222"));
            w.close();
        }
        QVERIFY(s.messages.isEmpty());
        QVERIFY(!QDir(u.ordner() + QStringLiteral("Sicherungen/Sonntag")).exists());
        QSqlQuery q = u.db().query(QStringLiteral("select Benutzer, DatumZeit from Protokoll where Aufzeichnung = :ptext"),
                                   {{QStringLiteral("ptext"), QStringLiteral("Sicherungskopie konnte nicht erstellt werden!")}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("sabine"));
        QCOMPARE(toDateTime(q.value(1)), s.clock);
        QVERIFY(!q.next());
    }
};

QTEST_MAIN(tst_main)
#include "tst_main.moc"
