// The employee screen on both engines: opening, a new employee with its
// initial values and country default, Name following the login name, the
// PIN field, the rights check on every way of saving, search, deleting with
// its protocol row, copying, the mail button and the stored labels.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/u_main.h"
#include "masterdata/angestellte_logik.h"
#include "masterdata/u_angestellte.h"
#include "platform/datagrid.h"
#include "platform/navigator.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Every refused save in ohneRechteWirdNieGespeichert is compared against this exact text, so the
// screen's wording has to match it character for character.
const QString kKeineRechte = QStringLiteral("Sie haben nicht die Berechtigung um Angestelltedaten zu ändern!");

// Wraps the screen under test in Bildschirm, which supplies f, w<T>() for children looked up by
// object name, klick, taste and oeffnen as used below; this subclass adds typing over a field, row
// lookup and direct access to the dataset "tbl_angestellte" and the grid "gr_angestellte".
class Fenster : public Bildschirm<Tfrm_angestellte> {
public:
    using Bildschirm::Bildschirm;
    // Replaces the text of a field as a user typing over it.
    void ueberschreiben(QLineEdit* e, const QString& text) const {
        // Focus and select-all come first so the typed keys replace the whole content instead of
        // being appended; the keys go through the widget's normal input handling, so per-key
        // checks and the switch of the dataset into edit run as they would for a user.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Moves the dataset's current row to the employee whose BenutzerLogin equals login and returns
    // whether one was found; the bound fields then show that row, which later assertions on the
    // fields rely on.
    bool finden(const QString& login) const {
        return w<DataSet>(QStringLiteral("tbl_angestellte"))->locate(QStringLiteral("BenutzerLogin"), {login});
    }
    DataSet& ds() const { return *w<DataSet>(QStringLiteral("tbl_angestellte")); }
    // Compares the grid's displayed strings through rasterZeile, so dates and numbers are checked
    // as formatted text, for example the birthday as "23.05.1988".
    QStringList zeile(int row) const { return rasterZeile(w<DataGrid>(QStringLiteral("gr_angestellte")), row); }
};

// Reads one column of one employee straight from the database instead of the screen's dataset, so
// results show what was actually stored; the column name is put into the SQL text while the id is
// bound as a parameter.
QVariant spalte(TestUmgebung& u, int id, const QString& name) {
    return u.db().scalar(QStringLiteral("select %1 from Angestellte where ID_Ang = :id").arg(name),
                         {{QStringLiteral("id"), id}});
}

// The screen reads the session when it opens, as the end of volleRechteGewaehrenUndEntziehen
// shows, so this must run before a Fenster is built or reopened; 0 acts as full rights and 1 as
// restricted in the checks below, and BenutzerName is what protocol rows record.
void anmelden(int rechteStatus = 0) {
    Sitzung.BenutzerName = QStringLiteral("admin");
    Sitzung.AktuellerBenutzer.RechteStatus = static_cast<quint8>(rechteStatus);
}

// Adds a restricted employee (RechteStatus 1, PIN 1) whose Name and BenutzerLogin are the same,
// because :n is bound once and used for both columns.
void angestellter(TestUmgebung& u, int id, const QString& name) {
    u.db().execute(QStringLiteral("insert into Angestellte (ID_Ang, Name, BenutzerLogin, PIN, RechteStatus) "
                                  "values (:id, :n, :n, 1, 1)"),
                   {{QStringLiteral("id"), id}, {QStringLiteral("n"), name}});
}

} // namespace

class tst_angestellte : public QObject {
    Q_OBJECT
private slots:
    // The demo data holds two employees, IDs 1 and 2, which the row count and grid rows below
    // depend on.
    void oeffnenZeigtListeUndFelder() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QCOMPARE(f.f->windowTitle(), QStringLiteral("ANGESTELLTE"));
        QCOMPARE(f.f->objectName(), QStringLiteral("frm_angestellte"));
        // Collects the captions from the grid's model in column order, so the order is checked as
        // well as the names.
        auto* m = f.w<DataGrid>(QStringLiteral("gr_angestellte"))->model();
        QStringList titel;
        for (int c = 0; c < m->columnCount(); ++c)
            titel << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titel, QStringList({"Nummer", "Name", "Telefon", "Geburtstag"}));
        QCOMPARE(f.ds().recordCount(), 2);
        QCOMPARE(f.zeile(0).at(1), QStringLiteral("admin"));
        QCOMPARE(f.zeile(1), QStringList({"2", "sabine", "+43 7612 61 200-12", "23.05.1988"}));
        QCOMPARE(f.w<QTabWidget>(QStringLiteral("pc_angestellte"))->tabText(0), QStringLiteral("Angestelltendaten"));
        QCOMPARE(f.w<QTabWidget>(QStringLiteral("pc_details"))->currentIndex(), 0);
        QCOMPARE(f.w<QTabWidget>(QStringLiteral("pc_details"))->tabText(0), QStringLiteral("Sonstiges"));
        QCOMPARE(f.w<QTabWidget>(QStringLiteral("pc_details"))->tabText(1), QStringLiteral("Kontodaten"));
        QCOMPARE(QStringList({f.w<QPushButton>(QStringLiteral("btn_neu"))->text(),
                              f.w<QPushButton>(QStringLiteral("btn_uebernehmen"))->text(),
                              f.w<QPushButton>(QStringLiteral("btn_loeschen"))->text(),
                              f.w<QPushButton>(QStringLiteral("btn_abbrechen"))->text(),
                              f.w<QPushButton>(QStringLiteral("btn_hilfe"))->text(),
                              f.w<QPushButton>(QStringLiteral("btn_schliessen"))->text(),
                              f.w<QPushButton>(QStringLiteral("btn_alle"))->text()}),
                 QStringList({"neuer Angestellter", "Übernehmen", "Angest. löschen", "Abbrechen", "HILFE", "Schliessen",
                              "alle Angest."}));
        QCOMPARE(f.f->findChild<QLabel*>(QStringLiteral("lbl_hinweis"))->text(),
                 QStringLiteral("Die Texte Sonstiges1,Sonstiges2 usw.\nkönnen sie direkt überschreiben."));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges3"))->text(), QStringLiteral("Sonstiges  3"));
        // With the demo settings the country list has four entries; landVorgabe shows how the list
        // follows the setting me_laender.Lines.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_land"))->count(), 4);
        QVERIFY(!f.w<Navigator>(QStringLiteral("nav_angestellte"))->button(Navigator::Button::Copy)->isHidden());

        // The current employee; the PIN shows as stars.
        QVERIFY(f.finden(QStringLiteral("sabine")));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_id_ang"))->text(), QStringLiteral("2"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_benutzerlogin"))->text(), QStringLiteral("sabine"));
        // text holds the stored digits while displayText masks each character, so four digits show
        // four stars.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_pin"))->text(), QStringLiteral("2222"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_pin"))->displayText(), QStringLiteral("****"));
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_geburtstag"))->date(), QDate(1988, 5, 23));
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_kassaeingeschraenkt"))->isChecked());
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_iban"))->text(), QStringLiteral("AT02 3477 7000 9876 5432"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_land"))->currentText(), QStringLiteral("Österreich"));

        // The scripted seams record the help topic instead of opening help, and no message box may
        // appear.
        f.klick(QStringLiteral("btn_hilfe"));
        QCOMPARE(s.helpTopics, QList<int>{5000});
        QVERIFY(s.messages.isEmpty());
    }

    void neuerAngestellterMitAnfangswerten() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        // A search text is set first so that F6 can be seen clearing both the search field and the
        // dataset filter before it starts the insert.
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("sa"));
        f.taste(Qt::Key_F6);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QString());
        QCOMPARE(f.ds().filter(), QString());
        QCOMPARE(f.ds().state(), DataSet::State::Insert);
        // Focus goes to the number field because a new employee cannot be saved without a number,
        // as checked further down.
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>(QStringLiteral("ed_id_ang")));
        // Each of these fields must already be non-null in a new row; the values are compared as
        // strings, so the integer 0 and "0" match while null is still told apart from an empty
        // string.
        const QList<QPair<const char*, QVariant>> erwartet = {
            {"BenutzerLogin", QString()}, {"Land", QStringLiteral("Österreich")}, {"Email", QString()}, {"PIN", 0},
            {"KassaEingeschraenkt", 0}, {"KassaVollzugriff", 0}, {"KassaEingeschraenktPlus", 0}, {"Sonstiges4", QString()},
            {"BLZ", QString()}, {"Bankname", QString()}, {"Kontonummer", QString()}, {"Kontoinhaber", QString()},
            {"IBAN", QString()}, {"SWIFT", QString()}};
        for (const auto& [name, wert] : erwartet) {
            const QVariant ist = f.ds().value(QString::fromLatin1(name));
            QVERIFY2(!ist.isNull() && ist.toString() == wert.toString(), name);
        }
        // These stay null, so Name is empty until saving fills it and an untouched birthday is
        // stored as null.
        for (const char* leer : {"ID_Ang", "Strasse", "PLZ", "Ort", "Telefon", "Geburtstag", "Name"})
            QVERIFY2(f.ds().isNull(QString::fromLatin1(leer)), leer);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_id_ang"))->text(), QString());
        // The default PIN 0 has one character and therefore shows as a single star.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_pin"))->displayText(), QStringLiteral("*"));
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_geburtstag"))->text(), QStringLiteral(" "));

        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_id_ang")), QStringLiteral("3"));
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_benutzerlogin")), QStringLiteral("Anna"));
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_pin")), QStringLiteral("4711"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_pin"))->displayText(), QStringLiteral("****"));
        f.w<QDateEdit>(QStringLiteral("ed_geburtstag"))->setDate(QDate(1990, 7, 14));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(f.ds().state(), DataSet::State::Browse);
        QCOMPARE(QApplication::focusWidget(), f.w<QPushButton>(QStringLiteral("btn_neu")));
        QCOMPARE(spalte(u, 3, QStringLiteral("Name")).toString(), QStringLiteral("Anna"));
        QCOMPARE(spalte(u, 3, QStringLiteral("BenutzerLogin")).toString(), QStringLiteral("Anna"));
        QCOMPARE(spalte(u, 3, QStringLiteral("PIN")).toInt(), 4711);
        QCOMPARE(spalte(u, 3, QStringLiteral("Land")).toString(), QStringLiteral("Österreich"));
        // toDateTime turns whatever value type the database returns into a date, so the comparison
        // does not depend on how it stores the column.
        QCOMPARE(toDateTime(spalte(u, 3, QStringLiteral("Geburtstag"))).date(), QDate(1990, 7, 14));
        // The new user can log in.
        QCOMPARE(AnmeldungPruefen(u.db(), QStringLiteral("Anna"), QStringLiteral("4711")).ergebnis,
                 Anmeldeergebnis::Angemeldet);

        // Without a number, or with one that exists, nothing is saved.
        f.klick(QStringLiteral("btn_neu"));
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_benutzerlogin")), QStringLiteral("Ohne"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // A missing number gives this one message and the row stays in insert, so nothing is lost.
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Bitte eine Angest. Nr. eingeben!")});
        QCOMPARE(f.ds().state(), DataSet::State::Insert);
        // ID 2 already belongs to a demo employee; the second message (its text is not compared)
        // refuses it, and the row again stays in insert.
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_id_ang")), QStringLiteral("2"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(f.ds().state(), DataSet::State::Insert);
        f.klick(QStringLiteral("btn_abbrechen"));
        // Cancel discards the refused row: two demo employees plus ID 3 makes three.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte")), 3);
        QVERIFY(spalte(u, 3, QStringLiteral("Geburtstag")).isValid());

        // A birthday left blank stays empty.
        f.klick(QStringLiteral("btn_neu"));
        // The login is left untouched too, so the Name copied from it ends up empty.
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_id_ang")), QStringLiteral("4"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QVERIFY(spalte(u, 4, QStringLiteral("Geburtstag")).isNull());
        QCOMPARE(spalte(u, 4, QStringLiteral("Name")).toString(), QString());
    }

    // In the first row the empty entry is dropped, leaving two countries, and the first remaining
    // one becomes the default; an empty list falls back to a single entry, which is then the
    // default.
    void landVorgabe_data() {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("land");
        QTest::addColumn<int>("eintraege");
        QTest::newRow("erste") << QStringList({"", "Deutschland", "Schweiz"}) << QStringLiteral("Deutschland") << 2;
        QTest::newRow("leer") << QStringList() << QStringLiteral("Österreich") << 1;
    }
    void landVorgabe() {
        QFETCH(QStringList, liste);
        QFETCH(QString, land);
        QFETCH(int, eintraege);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Written before the window is built because the combo box is filled when the screen
        // opens.
        TEinstellungen::instanz().setWert(QStringLiteral("me_laender.Lines"), liste);
        Fenster f;
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_land"))->count(), eintraege);
        f.klick(QStringLiteral("btn_neu"));
        // The default has to be in the dataset field as well as in the combo box, or the stored
        // Land would differ from what is shown.
        QCOMPARE(f.ds().asString(QStringLiteral("Land")), land);
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_land"))->currentText(), land);
    }

    void nameFolgtDemLogin() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Name is made to differ from the login in the database so that copying the login into
        // Name on save becomes visible.
        u.db().execute(QStringLiteral("update Angestellte set Name = 'Hofbauer' where ID_Ang = 2"));
        Fenster f;
        QVERIFY(f.finden(QStringLiteral("sabine")));
        // The change is in another field; saving with F8 still overwrites the updated Name with
        // the unchanged login.
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_telefon")), QStringLiteral("12"));
        f.taste(Qt::Key_F8);
        QCOMPARE(spalte(u, 2, QStringLiteral("Name")).toString(), QStringLiteral("sabine"));
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_benutzerlogin")), QStringLiteral("s.hofbauer"));
        // Moving with the navigator saves the pending edit without a message, and Name follows the
        // new login.
        f.w<Navigator>(QStringLiteral("nav_angestellte"))->button(Navigator::Button::First)->click();
        QCOMPARE(spalte(u, 2, QStringLiteral("Name")).toString(), QStringLiteral("s.hofbauer"));
        QCOMPARE(spalte(u, 2, QStringLiteral("Telefon")).toString(), QStringLiteral("12"));
        QVERIFY(s.messages.isEmpty());
    }

    void ohneRechteWirdNieGespeichert() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden(1);
        Fenster f;
        QVERIFY(f.finden(QStringLiteral("sabine")));
        // The row index is remembered to prove afterwards that no attempt moved to another row.
        const int zeile = f.ds().currentIndex();
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_telefon")), QStringLiteral("0"));
        // Typing alone puts the dataset into edit, which every later attempt has to leave
        // untouched.
        QCOMPARE(f.ds().state(), DataSet::State::Edit);
        // Button, F8, navigator, copy, the grid, "new" and the search: each
        // shows the message and leaves the row in edit.
        f.klick(QStringLiteral("btn_uebernehmen"));
        f.taste(Qt::Key_F8);
        f.w<Navigator>(QStringLiteral("nav_angestellte"))->button(Navigator::Button::First)->click();
        f.w<Navigator>(QStringLiteral("nav_angestellte"))->button(Navigator::Button::Copy)->click();
        // Picks the other of the two grid rows, 1 if the current one is 0 and 0 otherwise, so that
        // the click really asks to leave the edited row.
        f.w<DataGrid>(QStringLiteral("gr_angestellte"))
            ->view()
            ->setCurrentIndex(f.w<DataGrid>(QStringLiteral("gr_angestellte"))->model()->index(zeile == 0 ? 1 : 0, 1));
        f.klick(QStringLiteral("btn_neu"));
        f.klick(QStringLiteral("btn_buchstabe_A"));
        // Seven ways to leave or save, seven identical messages: none of them gets past the check.
        QCOMPARE(s.messageTexts(), QStringList(7, kKeineRechte));
        QCOMPARE(f.ds().state(), DataSet::State::Edit);
        // The row did not move and the letter button set no filter, since it needs the pending
        // edit saved first.
        QCOMPARE(f.ds().currentIndex(), zeile);
        QCOMPARE(f.ds().filter(), QString());
        QCOMPARE(spalte(u, 2, QStringLiteral("Telefon")).toString(), QStringLiteral("+43 7612 61 200-12"));
        // Closing: once more, and the edit is discarded.
        f.klick(QStringLiteral("btn_schliessen"));
        // Closing shows the message an eighth time but closes anyway, and the edit never reaches
        // the database.
        QCOMPARE(s.messageTexts().size(), 8);
        QVERIFY(!f.f->isVisible());
        QCOMPARE(spalte(u, 2, QStringLiteral("Telefon")).toString(), QStringLiteral("+43 7612 61 200-12"));

        // Deleting is not subject to the check.
        s.clear();
        f.oeffnen();
        QVERIFY(f.finden(QStringLiteral("sabine")));
        // The answer is queued before the click because the confirmation question reads it during
        // the click.
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte where ID_Ang = 2")), 0);
        QVERIFY(s.messages.isEmpty());
    }

    void pinNurZiffern() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QVERIFY(f.finden(QStringLiteral("admin")));
        // Of "98a7" only the letter is refused with one message; the three digits stay, giving PIN
        // 987 and three stars.
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_pin")), QStringLiteral("98a7"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Ungültige Zahl: die PIN besteht nur aus Ziffern!")});
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_pin"))->displayText(), QStringLiteral("***"));
        QCOMPARE(f.ds().value(QStringLiteral("PIN")).toInt(), 987);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(spalte(u, 1, QStringLiteral("PIN")).toInt(), 987);
        // Leading zeros are accepted, while any non-digit such as a space makes the PIN invalid.
        QVERIFY(PinGueltig(QStringLiteral("0012")));
        QVERIFY(!PinGueltig(QStringLiteral("12 3")));
    }

    void sucheNachNamensanfang() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Two of the new names start with "An" and one with "J", so each filter below has a known
        // result.
        angestellter(u, 10, QStringLiteral("Anna"));
        angestellter(u, 11, QStringLiteral("Andreas"));
        angestellter(u, 12, QStringLiteral("Johann"));
        Fenster f;
        // Typing filters at once; the lowercase "an" matches both names, and they appear sorted by
        // name rather than by ID (11 before 10).
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_suchen")), QStringLiteral("an"));
        QCOMPARE(f.ds().filter(), QStringLiteral("(Name like 'an%')"));
        QCOMPARE(f.ds().recordCount(), 2);
        QCOMPARE(f.zeile(0).at(1), QStringLiteral("Andreas"));
        QCOMPARE(f.zeile(1).at(1), QStringLiteral("Anna"));
        // The search text is trimmed, a single quote is doubled for SQL, and % is added for a
        // prefix match: " O'N " becomes 'O''N%'.
        QCOMPARE(AngestelltenFilter(QStringLiteral(" O'N ")), QStringLiteral("(Name like 'O''N%')"));
        // A letter button replaces the search text with its letter and filters to the one matching
        // name.
        f.klick(QStringLiteral("btn_buchstabe_J"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QStringLiteral("J"));
        QCOMPARE(f.ds().recordCount(), 1);
        f.klick(QStringLiteral("btn_buchstabe_alle"));
        // Two demo employees plus three added ones make five.
        QCOMPARE(f.ds().recordCount(), 5);
        // Setting the text from code filters too, and no name starts with "x".
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("x"));
        QVERIFY(f.ds().isEmpty());
        // btn_alle clears both the search text and the filter.
        f.klick(QStringLiteral("btn_alle"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QString());
        QCOMPARE(f.ds().filter(), QString());
        QCOMPARE(f.ds().recordCount(), 5);
    }

    void loeschenMitProtokoll() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QVERIFY(f.finden(QStringLiteral("sabine")));
        // With no answer queued the question is answered no, so nothing is deleted and the
        // question is asked only once.
        f.klick(QStringLiteral("btn_loeschen")); // No
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Angestellte(n) wirklich löschen ?"));
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte")), 2);
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        // Even the user who is logged in may be deleted, while another
        // employee keeps full rights.
        u.db().execute(QStringLiteral("insert into Angestellte (ID_Ang, Name, BenutzerLogin, PIN, RechteStatus) "
                                      "values (3, 'chef', 'chef', 1, 0)"));
        f.ds().refresh();
        QVERIFY(f.finden(QStringLiteral("admin")));
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte where ID_Ang = 1")), 0);
        // The last one with full rights stays.
        QVERIFY(f.finden(QStringLiteral("chef")));
        s.answers.enqueue(true);
        // chef is now the only one with RechteStatus 0, so the deletion is refused with this
        // message even though it was confirmed.
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Der letzte Angestellte mit vollen Rechten kann nicht gelöscht werden!")});
        QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte where ID_Ang = 3")), 1);
        u.db().execute(QStringLiteral("delete from Angestellte"));
        f.ds().refresh();
        QVERIFY(f.ds().isEmpty());
        QStringList zeilen;
        // The two confirmed deletions each left one protocol row naming the session user; the
        // refused one left none. Sorting makes the comparison independent of the order the rows
        // come back.
        QSqlQuery q = u.db().query(QStringLiteral("select Benutzer, Aufzeichnung from Protokoll"));
        while (q.next())
            zeilen << q.value(0).toString() + u'|' + q.value(1).toString();
        zeilen.sort();
        QCOMPARE(zeilen, QStringList({"admin|Angestellte: admin wurde gelöscht", "admin|Angestellte: sabine wurde gelöscht"}));
        // Nothing left: nothing is asked.
        s.clear();
        // With an empty dataset the button does not even ask.
        f.klick(QStringLiteral("btn_loeschen"));
        QVERIFY(s.questions.isEmpty());
    }

    // New employees are restricted; a user with full rights grants and
    // withdraws them on the screen, but never from the last one who has them.
    void volleRechteGewaehrenUndEntziehen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        // The box is enabled for a session with full rights and shows the current row's
        // RechteStatus: checked for 0, unchecked for 1.
        auto* voll = f.w<QCheckBox>(QStringLiteral("cb_vollerechte"));
        QCOMPARE(voll->text(), QStringLiteral("volle Rechte"));
        QVERIFY(voll->isEnabled());
        QVERIFY(f.finden(QStringLiteral("admin")));
        QVERIFY(voll->isChecked());
        QVERIFY(f.finden(QStringLiteral("sabine")));
        QVERIFY(!voll->isChecked());

        // F6 starts a new employee with RechteStatus 1, which is saved and returned at login
        // unchanged.
        f.taste(Qt::Key_F6);
        QCOMPARE(f.ds().value(QStringLiteral("RechteStatus")).toInt(), 1);
        QVERIFY(!voll->isChecked());
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_id_ang")), QStringLiteral("3"));
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_benutzerlogin")), QStringLiteral("Anna"));
        f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_pin")), QStringLiteral("4711"));
        f.taste(Qt::Key_F8);
        QCOMPARE(spalte(u, 3, QStringLiteral("RechteStatus")).toInt(), 1);
        QCOMPARE(int(AnmeldungPruefen(u.db(), QStringLiteral("Anna"), QStringLiteral("4711")).benutzer.RechteStatus), 1);

        // Granted by the check box.
        voll->setFocus();
        // The box is bound to the field, so toggling it puts the row into edit, and saving stores
        // 0 for full rights.
        QTest::keyClick(voll, Qt::Key_Space);
        QVERIFY(voll->isChecked());
        QCOMPARE(f.ds().state(), DataSet::State::Edit);
        f.taste(Qt::Key_F8);
        QCOMPARE(spalte(u, 3, QStringLiteral("RechteStatus")).toInt(), 0);
        QCOMPARE(int(AnmeldungPruefen(u.db(), QStringLiteral("Anna"), QStringLiteral("4711")).benutzer.RechteStatus), 0);

        // Withdrawn from admin while Anna keeps them; then Anna is the last.
        QVERIFY(f.finden(QStringLiteral("admin")));
        // Withdrawing is allowed here because another employee still has full rights; no message
        // appears.
        QTest::keyClick(voll, Qt::Key_Space);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(spalte(u, 1, QStringLiteral("RechteStatus")).toInt(), 1);
        QVERIFY(s.messages.isEmpty());
        QVERIFY(f.finden(QStringLiteral("Anna")));
        // Now only this employee has RechteStatus 0, so the save is refused, the row stays in edit
        // and the database keeps 0; cancel then restores the checked box.
        QTest::keyClick(voll, Qt::Key_Space);
        QVERIFY(!voll->isChecked());
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(s.messageTexts(),
                 QStringList{QStringLiteral("Der letzte Angestellte mit vollen Rechten kann diese nicht verlieren!")});
        QCOMPARE(f.ds().state(), DataSet::State::Edit);
        QCOMPARE(spalte(u, 3, QStringLiteral("RechteStatus")).toInt(), 0);
        f.klick(QStringLiteral("btn_abbrechen"));
        QVERIFY(voll->isChecked());

        // A copy is a new employee: restricted, whoever it was copied from.
        f.w<Navigator>(QStringLiteral("nav_angestellte"))->button(Navigator::Button::Copy)->click();
        // The copied row gets RechteStatus 1 although its source had full rights.
        QCOMPARE(f.ds().value(QStringLiteral("RechteStatus")).toInt(), 1);
        f.klick(QStringLiteral("btn_abbrechen"));

        // A restricted user sees the rights but cannot change them.
        f.f->close();
        anmelden(1);
        f.oeffnen();
        QVERIFY(!f.w<QCheckBox>(QStringLiteral("cb_vollerechte"))->isEnabled());
    }

    // The number of a stored employee cannot be changed; a new one's can.
    void nummerNurBeimNeuen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        auto* nr = f.w<QLineEdit>(QStringLiteral("ed_id_ang"));
        QVERIFY(f.finden(QStringLiteral("sabine")));
        // For a stored row the field is read-only: typed keys change neither its text nor the
        // dataset state.
        QVERIFY(nr->isReadOnly());
        nr->setFocus();
        QTest::keyClick(nr, Qt::Key_End);
        QTest::keyClicks(nr, QStringLiteral("7"));
        QCOMPARE(nr->text(), QStringLiteral("2"));
        QCOMPARE(f.ds().state(), DataSet::State::Browse);
        // The field becomes editable only for an insert, and cancelling locks it again.
        f.taste(Qt::Key_F6);
        QVERIFY(!nr->isReadOnly());
        f.klick(QStringLiteral("btn_abbrechen"));
        QVERIFY(nr->isReadOnly());
    }

    void kopierenMailUndEinstellungen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        {
            Fenster f;
            QVERIFY(f.finden(QStringLiteral("sabine")));
            // The mail button hands a mailto URL for the row's address to the seams, which record
            // it instead of opening a mail program; a row without an address adds none.
            f.klick(QStringLiteral("btn_email"));
            QCOMPARE(s.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:sabine.hofbauer@alpenblick-reisen.example"))});
            QVERIFY(f.finden(QStringLiteral("admin")));
            f.klick(QStringLiteral("btn_email")); // no address: nothing
            QCOMPARE(s.urls.size(), 1);

            QVERIFY(f.finden(QStringLiteral("sabine")));
            // A copy starts an insert with focus on the number; PIN and IBAN come from the source
            // row, which still exists afterwards.
            f.w<Navigator>(QStringLiteral("nav_angestellte"))->button(Navigator::Button::Copy)->click();
            QCOMPARE(f.ds().state(), DataSet::State::Insert);
            QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>(QStringLiteral("ed_id_ang")));
            QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_id_ang")), QStringLiteral("5"));
            f.ueberschreiben(f.w<QLineEdit>(QStringLiteral("ed_benutzerlogin")), QStringLiteral("sabine2"));
            f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges3"))->setText(QStringLiteral("Führerschein"));
            // Closing saves the pending copy.
            f.taste(Qt::Key_Escape);
            QVERIFY(!f.f->isVisible());
            QCOMPARE(spalte(u, 5, QStringLiteral("Name")).toString(), QStringLiteral("sabine2"));
            QCOMPARE(spalte(u, 5, QStringLiteral("PIN")).toInt(), 2222);
            QCOMPARE(spalte(u, 5, QStringLiteral("IBAN")).toString(), QStringLiteral("AT02 3477 7000 9876 5432"));
            QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte where ID_Ang = 2")), 1);

            // An untouched new employee is dropped without a word.
            f.oeffnen();
            // A new row with no typed input is discarded on closing without a question: two demo
            // employees plus the copy still make three.
            f.taste(Qt::Key_F6);
            f.klick(QStringLiteral("btn_schliessen"));
            QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte")), 3);
            QVERIFY(s.messages.isEmpty());
        }
        // Label texts are stored under the form's name, with the key built from the field name
        // plus ".Text".
        auto st = openSettings();
        st->beginGroup(QStringLiteral("frm_angestellte"));
        QCOMPARE(st->value(QStringLiteral("ed_bezeichnung_sonstiges3.Text")).toString(), QStringLiteral("Führerschein"));
        st->endGroup();
        // A freshly built window loads the stored label instead of its default.
        Fenster f;
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges3"))->text(), QStringLiteral("Führerschein"));
    }
};

// QTEST_MAIN supplies main and runs every private slot in order; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_angestellte)
#include "tst_angestellte.moc"
