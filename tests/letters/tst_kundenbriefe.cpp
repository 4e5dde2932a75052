// The letter screen as a person uses it: controls clicked and typed into,
// boxes answered through the seams, the customer picker taking clicks
// while the screen runs modally, rows of the database checked.
#include "core/sitzung.h"
#include "letters/u_kundenbriefe.h"
#include "letters/udm_briefe.h"
#include "masterdata/u_kundenstammdaten.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/druckerausstattung.h"
#include "platform/radiogroup.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QSpinBox>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {


// scrollTo comes first because visualRect is in viewport coordinates and is only clickable once
// the cell is scrolled into view; the click then goes through the view like a real mouse.
void zelleKlicken(QTableView* v, int zeile, int spalte) {
    const QModelIndex i = v->model()->index(zeile, spalte);
    v->scrollTo(i);
    mausklick(v->viewport(), v->visualRect(i).center());
}

// Switching goes through a click on the tab's rectangle instead of setCurrentIndex, so the screen
// sees the same input a user makes.
void reiterKlicken(QTabWidget* t, int index) {
    QTabBar* bar = t->tabBar();
    mausklick(bar, bar->tabRect(index).center());
}

// Records every report dm_briefe hands to its printer callback while the object lives: anzahl
// counts reports, texte keeps the first page's text with lines joined by newlines.
struct Druckfang {
    int anzahl = 0;
    QStringList texte;
    Druckfang() {
        dm_briefe.setDrucker([this](const report::RenderedReport& r, const report::PrintSettings&) {
            ++anzahl;
            texte << r.pageTexts(0).join(u'\n');
        });
    }
    // The callback captures this, so it is cleared on destruction; a print after the object is
    // gone would otherwise write into freed memory.
    ~Druckfang() { dm_briefe.setDrucker({}); }
};

using Fenster = Bildschirm<Tfrm_kundenbriefe>;

QString eingabe(const Fenster& f, const char* name) { return f.w<QLineEdit>(QString::fromLatin1(name))->text(); }

// The click gives the widget focus first, so the typed keys land in it and its focus handling runs
// as for a user.
void tippen(const Fenster& f, const char* name, const QString& text) {
    QWidget* w = f.w(QString::fromLatin1(name));
    mausklick(w);
    schreiben(w, text);
}

// An installation with "admin" logged in.
struct Umgebung : TestUmgebung {
    explicit Umgebung(Daten daten = Daten::Erststart) : TestUmgebung(daten) {
        // The login is what the screen shows in ed_bearbeiter and what the overview lists under
        // "Benutzer".
        Sitzung.AktuellerBenutzer.BenutzerLogin = QStringLiteral("admin");
    }
};

// Counts every stored letter, whatever its variant.
int briefe(TestUmgebung& u) { return u.anzahl(QStringLiteral("select * from Kundenbriefe")); }

} // namespace

class tst_kundenbriefe : public QObject {
    Q_OBJECT
private slots:
    // Clears the fixed equipment source that init installs, so it does not outlast the test.
    void cleanup() { setDruckerausstattungQuelle({}); }
    void init() {
        // the printers' papers and bins without asking CUPS
        setDruckerausstattungQuelle([](const QString&) {
            // Two papers and two bins; the settings test expects "A4" and bin index 0, the first
            // entry here, after a printer change.
            return Druckerausstattung{{QStringLiteral("A4"), QStringLiteral("Letter")},
                                      {QStringLiteral("Default"), QStringLiteral("Fach 1")}};
        });
    }

    // Run modally as the menu does: the customer picker ("KB") takes clicks
    // above it and hands the customer back; "nur Speichern" twice keeps one
    // letter under one number.
    void einzelbriefMitKundenauswahl() {
        Umgebung u(Daten::Demo);
        ScriptedSeams s;
        // The picker is put into the global pointer before the screen opens, so the btn_kunde
        // click below shows this very instance, which the steps then drive.
        auto* kunden = new Tfrm_kundenstammdaten;
        frm_kundenstammdaten = kunden;
        // WA_DeleteOnClose makes closing schedule the screen's deletion, and the QPointer turns
        // null once that happens, which is checked after exec.
        QPointer<Tfrm_kundenbriefe> f = new Tfrm_kundenbriefe;
        f->setAttribute(Qt::WA_DeleteOnClose);
        bool durchlaufen = false;
        // QVERIFY and QCOMPARE inside the lambda only return from it, so durchlaufen is set at the
        // end to prove every step ran.
        const auto schritte = [&] {
            QVERIFY(QTest::qWaitForWindowExposed(f.data()));
            QCOMPARE(f->windowTitle(), QStringLiteral("Kundenbriefe schreiben"));
            QCOMPARE(kind<QLabel>(f.data(), "lbl_modus")->text(), QStringLiteral("Erfassung"));
            QCOMPARE(kind<QLabel>(f.data(), "lbl_kundenname")->text(), QStringLiteral("kein Kunde angeführt"));
            // The date preset comes from the scripted clock, not from the system date.
            QCOMPARE(kind<QCalendarWidget>(f.data(), "cal_datum")->selectedDate(), s.clock.date());
            QCOMPARE(kind<QLineEdit>(f.data(), "ed_bearbeiter")->text(), QStringLiteral("admin"));

            mausklick(kind<QToolButton>(f.data(), "btn_kunde"));
            QVERIFY(kunden->isVisible() && QTest::qWaitForWindowExposed(kunden));
            auto* tabelle = kind<DataSet>(kunden, "tbl_kunden");
            auto* raster = kind<DataGrid>(kunden, "gr_kunden");
            // Clicking row 2 makes the data set's current record 2; its number and name are read
            // there and must reappear on the letter screen after the handover.
            zelleKlicken(raster->view(), 2, 0);
            QCOMPARE(tabelle->currentIndex(), 2);
            const QString nummer = tabelle->asString(QStringLiteral("Kunde"));
            const QString name = tabelle->asString(QStringLiteral("Name_KU"));
            mausklick(kind<QPushButton>(kunden, "btn_uebergeben"));
            // Handing the customer over hides the picker rather than destroying it; it is deleted
            // by hand at the end.
            QVERIFY(!kunden->isVisible());
            QCOMPARE(kind<QLineEdit>(f.data(), "ed_kunde")->text(), nummer);
            QCOMPARE(kind<QLabel>(f.data(), "lbl_kundenname")->text(), name);

            mausklick(kind<QLineEdit>(f.data(), "ed_brieftitel"));
            schreiben(kind<QLineEdit>(f.data(), "ed_brieftitel"), QStringLiteral("Anzahlung"));
            auto* editor = kind<QTextEdit>(f.data(), "me_brief");
            mausklick(editor);
            schreiben(editor, QStringLiteral("Bitte überweisen Sie die Anzahlung."));
            mausklick(kind<QPushButton>(f.data(), "btn_speichern"));
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Brief wurde gespeichert!")});
            // The second save follows the first on the same letter, so the row is updated, not
            // added: the count stays 1 and the text holds both parts.
            schreiben(editor, QStringLiteral(" Danke."));
            mausklick(kind<QPushButton>(f.data(), "btn_speichern"));
            QCOMPARE(briefe(u), 1);
            // For a single letter KundenListe holds just that one customer number.
            QCOMPARE(u.db().scalar(QStringLiteral("select KundenListe from Kundenbriefe where ID_KB = 1")).toString(), nummer);
            QVERIFY(u.db().scalar(QStringLiteral("select BriefText from Kundenbriefe")).toString().contains(QStringLiteral("Anzahlung. Danke.")));
            QCOMPARE(u.db().scalar(QStringLiteral("select Brieftitel from Kundenbriefe")).toString(), QStringLiteral("Anzahlung"));
            QCOMPARE(f->zustand().briefnummer, std::optional<int>(1));
            // "Neu" starts the next letter, which gets the next number
            mausklick(kind<QPushButton>(f.data(), "btn_neu"));
            QCOMPARE(kind<QLineEdit>(f.data(), "ed_brieftitel")->text(), QString());
            QCOMPARE(editor->toPlainText(), QString());
            // After "Neu" the letter has no number until it is saved, and then gets the next one.
            QVERIFY(!f->zustand().briefnummer);
            // The queued No answers the missing-title question; the save still goes ahead, giving
            // a second row.
            s.answers.enqueue(false); // no title: go on without
            mausklick(kind<QPushButton>(f.data(), "btn_speichern"));
            QCOMPARE(s.questions.last().text, brieftexte::TitelVergeben);
            QCOMPARE(s.questions.last().title, QString());
            QCOMPARE(briefe(u), 2);
            durchlaufen = true;
        };
        // The timer is started before exec and fires once the modal loop runs; the closes follow
        // the steps even if a check returned early, so exec always returns instead of hanging.
        QTimer::singleShot(0, f.data(), [&] {
            schritte();
            kunden->close();
            f->close();
        });
        f->exec();
        QVERIFY(durchlaufen);
        // deleteLater posts a DeferredDelete event; sending it here carries out the deletion from
        // WA_DeleteOnClose so the pointer can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f);
        // The global pointer is reset along with the delete, so no later test sees a dangling
        // picker.
        delete kunden;
        frm_kundenstammdaten = nullptr;
    }

    // Ticks clicked in the list switch to "an ausgewählte Kunden"; printing
    // asks first and prints one letter per ticked customer, then starts a
    // new letter. The title question's Yes puts the cursor there instead.
    void angehakteKundenDrucken() {
        Umgebung u(Daten::Demo);
        ScriptedSeams s;
        Druckfang druck;
        Fenster f;
        auto* liste = f.w<QTableView>(QStringLiteral("gr_kunden"));
        auto* empfaenger = f.w<QTabWidget>(QStringLiteral("pc_empfaenger"));
        QCOMPARE(empfaenger->currentIndex(), 0);
        QCOMPARE(liste->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Wahl"));
        // Rows 0..3 are ticked, then row 3 is unticked, leaving 0, 1 and 2; the first tick
        // switches the recipients page to index 1.
        for (int zeile : {0, 1, 2, 3})
            zelleKlicken(liste, zeile, 0);
        zelleKlicken(liste, 3, 0); // ticked and unticked again
        QCOMPARE(empfaenger->currentIndex(), 1);
        QStringList namen;
        // Column 2 holds the names; the printouts must contain them in the same row order.
        for (int zeile : {0, 1, 2})
            namen << liste->model()->index(zeile, 2).data().toString();
        QCOMPARE(liste->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        s.answers.clear();
        // Yes to printing for all, then Yes to giving a title: the cursor goes to the title field
        // and nothing is printed.
        s.answers << true << true; // print for all; yes, give a title
        mausklick(f.w(QStringLiteral("btn_drucken")));
        QCOMPARE(druck.anzahl, 0);
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_brieftitel")));

        s.answers.clear();
        // Yes to printing, No to the title question, so the F8 shortcut prints without a title.
        s.answers << true << false;
        f.taste(Qt::Key_F8);
        // Two questions from the first attempt plus two from this one; index 2 is this attempt's
        // print question.
        QCOMPARE(s.questions.size(), 4);
        QCOMPARE(s.questions[2].text, QStringLiteral("Briefe für alle links ausgewählten Kunden drucken?"));
        // One printout per ticked customer: three.
        QCOMPARE(druck.anzahl, 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(druck.texte[i].contains(namen[i]), qPrintable(druck.texte[i]));
        // The printed letter is stored as one row with variant 1; it is still the only row at the
        // count check below.
        QCOMPARE(u.db().scalar(QStringLiteral("select Variante from Kundenbriefe")).toInt(), 1);
        // a new letter: nothing ticked
        QCOMPARE(liste->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        // "keinen auswählen", then printing: nobody to print for
        mausklick(f.w(QStringLiteral("btn_allesauswaehlen")));
        // All, then none, leaves no customer ticked.
        mausklick(f.w(QStringLiteral("btn_keinenauswaehlen")));
        s.answers.clear();
        s.answers << true << false;
        mausklick(f.w(QStringLiteral("btn_drucken")));
        // With nobody ticked the print stops at a message and stores no letter: the count stays 1.
        QCOMPARE(s.messageTexts().last(), brieftexte::KeineKundenGewaehlt);
        QCOMPARE(briefe(u), 1);

        // a group reloads the list for that group only
        auto* kgr = f.w<QComboBox>(QStringLiteral("cb_kgr"));
        QCOMPARE(kgr->itemText(0), QStringLiteral("Alle Gruppen"));
        const int alle = liste->model()->rowCount();
        kgr->setCurrentIndex(kgr->findText(QStringLiteral("Firmenkunden")));
        // QComboBox emits activated only on user interaction, never from setCurrentIndex, so the
        // signal is emitted by hand to make the screen reload.
        emit kgr->activated(kgr->currentIndex());
        QVERIFY(liste->model()->rowCount() < alle);
    }

    // The customer field: a search text moves the list, leaving the field
    // checks what was typed.
    void kundenfeld() {
        Umgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        auto* feld = f.w<QLineEdit>(QStringLiteral("ed_kunde"));
        auto* name = f.w<QLabel>(QStringLiteral("lbl_kundenname"));
        // Non-numeric text is mirrored into the search field ed_goto and moves the list's current
        // row to the first name starting with "Huber".
        tippen(f, "ed_kunde", QStringLiteral("hub"));
        QCOMPARE(eingabe(f, "ed_goto"), QStringLiteral("hub"));
        auto* liste = f.w<QTableView>(QStringLiteral("gr_kunden"));
        QVERIFY(liste->model()->index(liste->currentIndex().row(), 2).data().toString().startsWith(QStringLiteral("Huber")));
        // Leaving the field with "hub" is no valid entry: a message, the field is emptied and the
        // name label reset.
        QTest::keyClick(feld, Qt::Key_Tab);
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Keine gültige Kundeneingabe oder\rkein Kunde unter diesem Suchbegriff"));
        QCOMPARE(feld->text(), QString());
        QCOMPARE(name->text(), QStringLiteral("kein Kunde angeführt"));

        // An unknown number gets its own message, and Return moves focus away like Tab.
        tippen(f, "ed_kunde", QStringLiteral("9999"));
        QTest::keyClick(feld, Qt::Key_Return); // Enter moves on
        QCOMPARE(s.messageTexts().last(), QStringLiteral("eingegebener Kunde wurde nicht gefunden"));
        QVERIFY(!feld->hasFocus());

        // Cleared first so the typed 5 does not follow any text left from the previous attempt.
        feld->clear();
        tippen(f, "ed_kunde", QStringLiteral("5"));
        QTest::keyClick(feld, Qt::Key_Tab);
        QCOMPARE(name->text(), QStringLiteral("Weiß Gertrud"));
        QCOMPARE(f.w<QLabel>(QStringLiteral("lbl_plzort"))->text(), QStringLiteral("5020 Salzburg"));
        // A found customer's name also fills the letter title.
        QCOMPARE(eingabe(f, "ed_brieftitel"), QStringLiteral("Weiß Gertrud"));
        // Only the two failed entries gave messages; the valid one added none.
        QCOMPARE(s.messages.size(), 2);
    }

    // The letter has its own scratch store: a document being entered on
    // this workstation keeps its positions.
    void belegInErfassungBleibt() {
        Umgebung u(Daten::Demo);
        ScriptedSeams s;
        // The position is stored in the workstation's local store before the screen opens.
        u.lokal().execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelposition, Artikel, Menge) values (1, 'DZ-FR', 2)"));
        Fenster f;
        tippen(f, "ed_kunde", QStringLiteral("3"));
        mausklick(f.w(QStringLiteral("btn_neu")));
        tippen(f, "me_brief", QStringLiteral("Text"));
        tippen(f, "ed_brieftitel", QStringLiteral("Titel"));
        mausklick(f.w(QStringLiteral("btn_speichern")));
        QCOMPARE(briefe(u), 1);
        // Saving a letter leaves the local position untouched.
        QCOMPARE(u.lokal().scalar(QStringLiteral("select Artikel from Artikelpositionen")).toString(), QStringLiteral("DZ-FR"));
    }

    // Templates: stored with the title trimmed, fetched back through the
    // chooser (modal above the screen), deleted on the overview.
    void vorlagen() {
        // Default data, with no demo customers.
        Umgebung u;
        ScriptedSeams s;
        Fenster f;
        mausklick(f.w(QStringLiteral("btn_alsvorlage")));
        // Saving a template without a title gives a message and moves focus to the title field.
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Geben Sie zuerst bitte einen Vorlagentitel ein!"));
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_vorlagentitel")));
        // Typed without a click because the focus is already there; the spaces around the title
        // are trimmed when stored.
        schreiben(f.w(QStringLiteral("ed_vorlagentitel")), QStringLiteral("  Gruß  "));
        tippen(f, "me_brief", QStringLiteral("Herzliche Grüße"));
        mausklick(f.w(QStringLiteral("btn_alsvorlage")));
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Vorlage wurde gespeichert."));
        QCOMPARE(u.db().scalar(QStringLiteral("select VorlagenTitel from KundenbriefeVorlagen")).toString(), QStringLiteral("Gruß"));

        mausklick(f.w(QStringLiteral("btn_neu")));
        QCOMPARE(f.w<QTextEdit>(QStringLiteral("me_brief"))->toPlainText(), QString());
        bool gewaehlt = false;
        // No context object: the lambda runs once the chooser's own modal loop processes events,
        // while the click below is still blocked in it, so gewaehlt is set before that click
        // returns.
        QTimer::singleShot(0, [&] {
            QWidget* auswahl = QApplication::activeModalWidget();
            QVERIFY(auswahl && QTest::qWaitForWindowExposed(auswahl));
            QCOMPARE(auswahl->windowTitle(), QStringLiteral("Briefvorlage auswählen"));
            auto* raster = kind<DataGrid>(auswahl, "gr_vorlagen");
            QCOMPARE(rasterZeile(raster, 0), QStringList{QStringLiteral("Gruß")});
            mausklick(raster->view()->viewport(), raster->view()->visualRect(raster->model()->index(0, 0)).center());
            mausklick(kind<QPushButton>(auswahl, "btn_uebergeben"));
            gewaehlt = true;
        });
        mausklick(f.w(QStringLiteral("btn_vorlageholen")));
        QVERIFY(gewaehlt);
        QCOMPARE(f.w<QTextEdit>(QStringLiteral("me_brief"))->toPlainText(), QStringLiteral("Herzliche Grüße"));

        // Tab 1 holds the overview, including the template list.
        reiterKlicken(f.w<QTabWidget>(QStringLiteral("pc_kundenbriefe")), 1);
        auto* vorlagen = f.w<QListWidget>(QStringLiteral("lb_vorlagen"));
        QCOMPARE(vorlagen->count(), 1);
        vorlagen->setCurrentRow(0);
        // The queued Yes confirms the delete question; the list empties and the log gains an
        // entry.
        s.answers.enqueue(true);
        mausklick(f.w(QStringLiteral("btn_vorlageloeschen")));
        QCOMPARE(s.questions.last().text, QStringLiteral("Briefvorlage wirklich löschen ?"));
        QCOMPARE(vorlagen->count(), 0);
        QVERIFY(protokoll(u).last().endsWith(QStringLiteral("|Briefvorlage: Gruß wurde gelöscht")));
    }

    // The overview: the stored letters, text handed back to the editor,
    // deleting one letter and the letters before a date (twice asked
    // within the last 360 days).
    void uebersicht() {
        Umgebung u(Daten::Demo);
        ScriptedSeams s;
        // The clock is fixed at 1.6.2027 9:00, so the two letter dates fall on either side of the
        // one-year window used below.
        s.clock = QDateTime(QDate(2027, 6, 1), QTime(9, 0));
        Fenster f;
        tippen(f, "ed_brieftitel", QStringLiteral("Alter Brief"));
        tippen(f, "me_brief", QStringLiteral("alter Text"));
        auto* kalender = f.w<QCalendarWidget>(QStringLiteral("cal_datum"));
        // The first letter is dated 10.1.2026 and goes to customer 1 alone, making it a single
        // letter.
        kalender->setSelectedDate(QDate(2026, 1, 10));
        tippen(f, "ed_kunde", QStringLiteral("1"));
        mausklick(f.w(QStringLiteral("btn_speichern")));
        mausklick(f.w(QStringLiteral("btn_neu")));
        tippen(f, "ed_brieftitel", QStringLiteral("Neuer Brief"));
        tippen(f, "me_brief", QStringLiteral("neuer Text"));
        kalender->setSelectedDate(QDate(2027, 5, 20));
        // Ticking all customers makes the second letter, dated 20.5.2027, a mass letter.
        mausklick(f.w(QStringLiteral("btn_allesauswaehlen")));
        mausklick(f.w(QStringLiteral("btn_speichern")));
        QCOMPARE(briefe(u), 2);
        mausklick(f.w(QStringLiteral("btn_neu")));

        auto* reiter = f.w<QTabWidget>(QStringLiteral("pc_kundenbriefe"));
        reiterKlicken(reiter, 1);
        auto* raster = f.w<DataGrid>(QStringLiteral("gr_briefe"));
        QCOMPARE(rasterTitel(raster), QStringList({QStringLiteral("Datum"), QStringLiteral("Brieftitel"),
                                                    QStringLiteral("Variante"), QStringLiteral("Benutzer")}));
        // The newer letter comes first in the list.
        QCOMPARE(rasterZeile(raster, 0), QStringList({QStringLiteral("20.05.2027"), QStringLiteral("Neuer Brief"),
                                                      QStringLiteral("Massen-Kundenbrief"), QStringLiteral("admin")}));
        QCOMPARE(rasterZeile(raster, 1)[2], QStringLiteral("Einzel-Kundenbrief"));
        // Choosing the second display option shows only one of the two letters.
        mausklick(f.w<RadioGroup>(QStringLiteral("rg_anzeigen"))->button(1));
        QCOMPARE(raster->model()->rowCount(), 1);

        s.answers.enqueue(true);
        // After Yes the screen returns to tab 0 with the current row's text, the newer letter's,
        // in the editor.
        mausklick(f.w(QStringLiteral("btn_textuebergeben")));
        QCOMPARE(s.questions.last().text, QStringLiteral("Brieftext wirklich an Erfassung übergeben?"));
        QCOMPARE(reiter->currentIndex(), 0);
        QCOMPARE(f.w<QTextEdit>(QStringLiteral("me_brief"))->toPlainText(), QStringLiteral("neuer Text"));
        reiterKlicken(reiter, 1);

        auto* datum = f.w<QLineEdit>(QStringLiteral("ed_loeschdatum"));
        QCOMPARE(datum->text(), QStringLiteral("01.01.2000"));
        // There is no 31 February, so the date is rejected with a message before any question.
        datum->setText(QStringLiteral("31.02.2027"));
        mausklick(f.w(QStringLiteral("btn_aelterloeschen")));
        QCOMPARE(s.messageTexts().last(), QStringLiteral("kein gültiges Datum!"));
        datum->setText(QStringLiteral("01.05.2027"));
        const int vorher = s.questions.size();
        s.answers.clear();
        // 1.5.2027 is only 31 days before the clock date, so a second question about letters under
        // a year old follows; No there deletes nothing.
        s.answers << true << false;
        mausklick(f.w(QStringLiteral("btn_aelterloeschen")));
        QCOMPARE(s.questions.size(), vorher + 2);
        QCOMPARE(s.questions.last().text, QStringLiteral("Briefe die nicht älter als ein Jahr sind\rwirklich löschen?"));
        QCOMPARE(briefe(u), 2);
        s.answers.clear();
        // Yes to both deletes only the letter of 10.1.2026, the one dated before 1.5.2027.
        s.answers << true << true;
        mausklick(f.w(QStringLiteral("btn_aelterloeschen")));
        QCOMPARE(briefe(u), 1);
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Daten wurden gelöscht."));
        QVERIFY(protokoll(u).last().endsWith(QStringLiteral("|Briefe älter als 01.05.2027 wurden gelöscht")));

        s.answers.enqueue(true);
        // The remaining letter is deleted after one confirmation, and the grid empties with it.
        mausklick(f.w(QStringLiteral("btn_briefloeschen")));
        QCOMPARE(s.questions.last().text, QStringLiteral("Brief wirklich löschen ?"));
        QCOMPARE(briefe(u), 0);
        QCOMPARE(raster->model()->rowCount(), 0);
    }

    // The settings page: another printer means A4, its first bin and one
    // copy; the values are stored when the screen closes. HILFE is 1000.
    void einstellungenUndHilfe() {
        Umgebung u;
        ScriptedSeams s;
        // The seams offer only this one printer name.
        s.printerNames = {QStringLiteral("Buero")};
        Fenster f;
        reiterKlicken(f.w<QTabWidget>(QStringLiteral("pc_kundenbriefe")), 2);
        auto* drucker = f.w<QComboBox>(QStringLiteral("cb_drucker"));
        // With default data the settings page starts on "Default" and A4.
        QCOMPARE(drucker->currentText(), QStringLiteral("Default"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_papier"))->currentText(), QStringLiteral("A4"));
        f.w<QSpinBox>(QStringLiteral("ed_anzahl"))->setValue(3);
        // Again activated is emitted by hand; the change resets copies to 1, the paper to A4 and
        // the bin to the first entry.
        drucker->setCurrentIndex(drucker->findText(QStringLiteral("Buero")));
        emit drucker->activated(drucker->currentIndex());
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_anzahl"))->value(), 1);
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_papier"))->currentText(), QStringLiteral("A4"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_zufuhr"))->currentIndex(), 0);
        f.w<QLineEdit>(QStringLiteral("ed_subject"))->setText(QStringLiteral("Ihre Reise"));
        mausklick(f.w(QStringLiteral("btn_hilfe")));
        // The help button asks for topic 1000.
        QCOMPARE(s.helpTopics, QList<int>{1000});
        // Closing the screen stores the settings, and loading them back shows the chosen printer
        // and subject.
        mausklick(f.w(QStringLiteral("btn_schliessen")));
        const TBriefEinstellungen e = TBriefEinstellungen::laden();
        QCOMPARE(e.drucker, QStringLiteral("Buero"));
        QCOMPARE(e.betreff, QStringLiteral("Ihre Reise"));
    }
};

QTEST_MAIN(tst_kundenbriefe)
#include "tst_kundenbriefe.moc"
