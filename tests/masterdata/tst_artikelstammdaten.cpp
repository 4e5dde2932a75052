// The article screen on both engines: opening, the article and group tabs
// with their buttons and keys, search and filters, the rights check on every
// way of saving, deleting with protocol rows, pictures, the picker with a
// stand-in caller, and the stored settings.
#include "core/pfade.h"
#include "core/sitzung.h"
#include "masterdata/artikel_logik.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/u_artikelstammdaten.h"
#include "platform/datagrid.h"
#include "platform/fieldstyle.h"
#include "platform/letterbar.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"
#include "platform/picturebox.h"
#include "platform/richtexteditor.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Exact text the screen shows when a user without rights tries to save. The rights tests compare
// every recorded message against it, so a change of wording in the screen must be made here too.
const QString kKeineRechte = QStringLiteral("Sie haben nicht die Berechtigung um Artikeldaten zu ändern!");
// Fixed time given to the scripted clock, so the Anlagedatum of a new or copied article can be
// compared exactly instead of against the running clock.
const QDateTime kJetzt(QDate(2026, 3, 14), QTime(9, 26, 53));

// A caller standing in for document entry, the contingent list and the
// object types: it records what it was handed.
class StellvertretenderAufrufer : public ArtikelEmpfaenger {
public:
    // One recorded hand-over: the picker code the screen passed and the article data it sent with
    // it.
    struct Uebergabe {
        QString code;
        TArtikelDaten artikel;
    };
    // Every artikelUebernehmen call in order. Tests check its size to prove whether a hand-over
    // happened at all, and read entry 0 for its content.
    QList<Uebergabe> uebergaben;
    // Counts artikellisteNeuLaden calls. The picker tests expect it to rise by one each time the
    // screen is closed or hidden after a hand-over.
    int neuLaden = 0;
    // The data is stored with the call, so the assertions can still read it after the screen has
    // gone.
    void artikelUebernehmen(const QString& code, const TArtikelDaten& artikel) override {
        uebergaben.push_back({code, artikel});
    }
    void artikellisteNeuLaden() override { ++neuLaden; }
};

// Test wrapper around the article screen. It adds shortcuts to the article and group data sets and
// to the article grid, each looked up by object name through w<>.
class Fenster : public Bildschirm<Tfrm_artikelstammdaten> {
public:
    using Bildschirm::Bildschirm;
    // Focus into a field and out of it again, as a user leaving it.
    void verlassen(QWidget* feld, QWidget* naechstes) const {
        feld->setFocus();
        // Guards that the field really took focus; otherwise the focus-out handling under test
        // would never run. On failure QCOMPARE returns only from this helper, but QTest still
        // marks the test as failed.
        QCOMPARE(QApplication::focusWidget(), feld);
        naechstes->setFocus();
    }
    // Dereferences the lookup, so it relies on a child named tbl_artikel existing on the screen.
    DataSet& artikel() const { return *w<DataSet>(QStringLiteral("tbl_artikel")); }
    DataSet& gruppen() const { return *w<DataSet>(QStringLiteral("tbl_artikelgruppen")); }
    // Renders one grid row as its cell texts. In the article list, column 2 holds the article
    // number.
    QStringList listenZeile(int row) const { return rasterZeile(w<DataGrid>(QStringLiteral("gr_artikel")), row); }
};

// Reads one column of one stored article straight from the database, bypassing the screen. The
// tests use it to prove what was really saved. The column name is spliced into the SQL, while the
// article number is bound as a parameter.
QVariant feld(TestUmgebung& u, const QString& artikel, const QString& spalte) {
    return u.db().scalar(QStringLiteral("select %1 from Artikelstamm where Artikel = :a").arg(spalte),
                         {{QStringLiteral("a"), artikel}});
}

// The logged-in user (a test installation starts with a fresh session).
void anmelden(int rechteStatus = 0) {
    // This name shows up in the protocol rows ("admin|...") that the deletion tests expect.
    Sitzung.BenutzerName = QStringLiteral("admin");
    // RechteStatus 0 lets every save path succeed in these tests. 1 makes each of them show
    // kKeineRechte instead.
    Sitzung.AktuellerBenutzer.RechteStatus = static_cast<quint8>(rechteStatus);
}

void bildSchreiben(const QString& datei, int breite, int hoehe) {
    // A solid image of the given size. Only its dimensions matter, because the picture tests check
    // the scaled size the box shows.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    // QVERIFY aborts only this helper on failure, but the failure still counts for the calling
    // test.
    QVERIFY(bild.save(datei));
}

} // namespace

// Each slot builds its own TestUmgebung, ScriptedSeams and login, so no test depends on database
// or dialog state left by another. ScriptedSeams records messages, questions, help topics and file
// dialogs, and answers them from its queues.
class tst_artikelstammdaten : public QObject {
    Q_OBJECT
private slots:
    void oeffnenZeigtListeFelderUndVorgaben() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QCOMPARE(f.f->windowTitle(), QStringLiteral("ARTIKELSTAMMDATEN"));
        QCOMPARE(f.f->objectName(), QStringLiteral("frm_artikelstammdaten"));
        auto* pc = f.w<QTabWidget>(QStringLiteral("pc_artikel"));
        QCOMPARE(pc->tabText(0), QStringLiteral("Artikeldaten"));
        QCOMPARE(pc->tabText(1), QStringLiteral("Artikelgruppen"));
        // The screen must open on the article tab, which selects the article data set, the article
        // grid and the article button texts.
        QCOMPARE(pc->currentIndex(), 0);
        auto* details = f.w<QTabWidget>(QStringLiteral("pc_details"));
        QCOMPARE(details->currentIndex(), 0);
        QCOMPARE(details->tabText(0), QStringLiteral("Artikelbild"));
        QCOMPARE(details->tabText(1), QStringLiteral("Sonstiges"));
        QCOMPARE(details->tabText(2), QStringLiteral("Vortrag"));
        const QStringList knoepfe = {f.w<QPushButton>(QStringLiteral("btn_neu"))->text(),
                                     f.w<QPushButton>(QStringLiteral("btn_uebernehmen"))->text(),
                                     f.w<QPushButton>(QStringLiteral("btn_loeschen"))->text(),
                                     f.w<QPushButton>(QStringLiteral("btn_abbrechen"))->text(),
                                     f.w<QPushButton>(QStringLiteral("btn_hilfe"))->text(),
                                     f.w<QPushButton>(QStringLiteral("btn_schliessen"))->text()};
        QCOMPARE(knoepfe, QStringList({"neuer Artikel", "Übernehmen", "Artikel löschen", "Abbrechen", "HILFE", "Schliessen"}));
        // The hand-over button is hidden in plain maintenance. It only appears when the screen is
        // opened as a picker (see auswahl).
        QVERIFY(f.w(QStringLiteral("btn_uebergeben"))->isHidden());
        QVERIFY(f.w(QStringLiteral("gr_artikel"))->isVisible());
        QVERIFY(!f.w(QStringLiteral("gr_artikelgruppen"))->isVisible());

        // MWST shows the four rates, the rows store 1 to 4.
        auto* mwst = f.w<QComboBox>(QStringLiteral("cb_mwst"));
        QCOMPARE(mwst->count(), 4);
        const QStringList saetze = {"19,00%", "7,00%", "5,00%", "0,00%"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(mwst->itemText(i), saetze.at(i));
            // List position and stored value differ by one. For example, selecting index 3
            // ("0,00%") stores MWST 4, which neuerArtikelMitAnfangswertenUndSuchbegriff checks in
            // the database.
            QCOMPARE(mwst->itemData(i).toInt(), i + 1);
        }
        // The group filter list: "Alle Gruppen" (-17) first, then every group.
        auto* gf = f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"));
        // Seven entries: "Alle Gruppen" plus the six groups of the demo data.
        QCOMPARE(gf->count(), 7);
        QCOMPARE(gf->currentIndex(), 0);
        QCOMPARE(gf->itemText(0), QStringLiteral("Alle Gruppen"));
        // The filter code compares against this item data, so the "all" entry must carry a value
        // no real group number uses.
        QCOMPARE(gf->itemData(0).toInt(), -17);
        // Index 3 is the entry the new-article test picks as its group filter.
        QCOMPARE(gf->itemText(3), QStringLiteral("Unterkunft"));

        // The list: every article, sorted by name, columns M, AGR, Artikel, Name.
        auto* m = f.w<DataGrid>(QStringLiteral("gr_artikel"))->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("M"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("AGR"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Artikel"));
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Name"));
        // Column M is painted by MarkerDelegate from the stored Markierung;
        // markierungImGridUndAuswahl checks the value it reads.
        QVERIFY(qobject_cast<MarkerDelegate*>(
            f.w<DataGrid>(QStringLiteral("gr_artikel"))->view()->itemDelegateForColumn(0)));
        QCOMPARE(f.artikel().filter(), QString());
        // With the filter empty, the grid holds exactly as many rows as the table.
        QCOMPARE(f.artikel().recordCount(), u.anzahl(QStringLiteral("select * from Artikelstamm")));
        QSqlQuery q = u.db().query(QStringLiteral("select Artikel from Artikelstamm order by Name_AR"));
        // The first five list rows must follow the database order by Name_AR. This matches sort
        // column 3 (Name) checked below.
        for (int r = 0; r < 5 && q.next(); ++r)
            QCOMPARE(f.listenZeile(r).at(2), q.value(0).toString());
        QCOMPARE(f.w<DataGrid>(QStringLiteral("gr_artikel"))->sortColumn(), 3);

        // The current article in the fields.
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("DZ-HP")}));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_name_ar"))->text(), QStringLiteral("Doppelzimmer Halbpension"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_artikelgruppe"))->currentText(), QStringLiteral("Unterkunft"));
        QCOMPARE(mwst->currentText(), QStringLiteral("7,00%"));
        QCOMPARE(f.w<QDoubleSpinBox>(QStringLiteral("ed_preis1"))->value(), 78.0);
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_einheit"))->currentText(), QStringLiteral("Nacht"));
        QVERIFY(f.w<RichTextEditor>(QStringLiteral("re_beschreibung_ar"))
                    ->editor()
                    ->toPlainText()
                    .startsWith(QStringLiteral("Preis pro Person")));
        // The creation time is shown as day.month.year hours:minutes.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_anlagedatum"))->text(), QStringLiteral("15.01.2026 09:00"));

        // Stored settings start with their defaults.
        auto* einheit = f.w<QComboBox>(QStringLiteral("cb_einheit"));
        QStringList einheiten;
        for (int i = 0; i < einheit->count(); ++i)
            einheiten << einheit->itemText(i);
        // The default unit list, used while no stored me_einheiten lines exist;
        // einstellungenBleibenGespeichert replaces it with three entries.
        QCOMPARE(einheiten, QStringList({"stk", "kg", "dag", "g", "m", "m²", "m³", "to", "lfm"}));
        // The default captions contain two spaces between the word and the number, and the
        // comparison is exact.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges1"))->text(), QStringLiteral("Sonstiges  1"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges5"))->text(), QStringLiteral("Sonstiges  5"));
        // Automatic group numbering is on by default, which the group test relies on when it
        // presses "new".
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->isChecked());

        // The marker drop-down shows the eight symbols, 0 none.
        auto* mark = f.w<QComboBox>(QStringLiteral("cb_markierung"));
        // Nine items: index 0 means no marker and has no icon, indexes 1 to 8 carry the symbols.
        QCOMPARE(mark->count(), 9);
        QVERIFY(mark->itemIcon(0).isNull());
        for (int i = 1; i <= 8; ++i)
            QVERIFY(!mark->itemIcon(i).isNull());

        f.klick(QStringLiteral("btn_hilfe"));
        // The help button only reports topic 5000 to the seams and shows no message.
        QCOMPARE(s.helpTopics, QList<int>{5000});
        QVERIFY(s.messages.isEmpty());
    }

    void neuerArtikelMitAnfangswertenUndSuchbegriff() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        s.clock = kJetzt;
        Fenster f;
        // Filtered on a group and a search text: the new article still takes
        // the first group of the group list, and the filter is reset.
        f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"))->setCurrentIndex(3);
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("Dop"));
        // Proves the filters were active before the click, so the reset checked below is real.
        QVERIFY(f.artikel().recordCount() < 5);
        f.klick(QStringLiteral("btn_neu"));
        // Starting a new article clears both the search text and the group filter. Otherwise the
        // new row could fall outside the filtered list.
        QCOMPARE(f.artikel().state(), DataSet::State::Insert);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QString());
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"))->currentIndex(), 0);
        QCOMPARE(f.artikel().filter(), QString());
        // Focus goes to the number field, because the number is the first thing a new article
        // needs.
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_artikel")));

        // Every initial value, the fields the screen does not edit included.
        const QList<QPair<const char*, QVariant>> erwartet = {
            {"Artikel", QString()}, {"Artikelgruppe", 1}, {"Preis1", 0.0}, {"Preis2", 0.0}, {"Preis3", 0.0},
            {"Einkaufspreis", 0.0}, {"MWST", 1}, {"Einheit", QString()}, {"Suchbegriff", QString()}, {"Sichtbar", 1},
            {"Bildpfad", QString()}, {"BildAufRechnung", 0}, {"Skontofaehig", 1}, {"Sonstiges3", QString()},
            {"Markierung", 0}, {"Preis6", 0.0}, {"Rabattfaehig", 1}, {"Betrag_Verminderung_2", 0.0},
            {"Menge_Verminderung_3", 0.0}, {"Lagerbestand", 0.0}, {"Mindestbestand", 1.0}, {"Lagerfuehrung", 1},
            {"Lagerort", QString()}, {"Lager1", 0.0}, {"Lager30", 0.0}, {"BenutzerSession", QString()},
            {"ErloesKontoEU", QString()}, {"Seriennummer", QStringLiteral("0")}, {"HatSeriennummern", 0},
            {"EANCode", QString()}, {"BildAufKasse", 0}, {"Lieferant1", 0}, {"Lieferant2Name", QString()},
            {"FremdartikelnummerLieferant1", QString()}, {"Lieferant2Einkaufspreis", 0.0}, {"Name_AR_n", QString()},
            {"Beschreibung_AR_f", QString()}, {"Hauptnummer", QString()}, {"Subnummer", QString()}, {"ID_GS", -1},
            {"IstKuechenArtikel", 0}, {"IstFavorit", 0}, {"Favoritenreihenfolge", -1}, {"ReihenfolgeInGruppe", -1},
            {"ButtonFarbe", 12632256}, {"Buttontext2", QString()}, {"OrderManFarbe", 0}, {"Aktiv", 1},
            {"SammelArtikelUmrechnung", 0.0}, {"SammelArtikelUmrechnung5", 0.0}, {"BestandSammelArtikel3", QString()},
            {"UmrechnungAEHinWEH", 1.0}, {"NichtSteuerpflichtig", 0}, {"PLU", 0}, {"PreisAenderbar", 1},
            {"AnzahlTickets", 0}, {"Preiskalkulation", 0}};
        // Compares by string form and rejects NULL, so a field left NULL fails even where an empty
        // string is expected. The failure message names the field and its actual value.
        for (const auto& [name, wert] : erwartet) {
            const QVariant ist = f.artikel().value(QString::fromLatin1(name));
            QVERIFY2(!ist.isNull() && ist.toString() == wert.toString(),
                     qPrintable(QStringLiteral("%1 = %2").arg(QString::fromLatin1(name), ist.toString())));
        }
        // These two stay NULL on insert, unlike the listed fields, which all get an explicit start
        // value.
        QVERIFY(f.artikel().isNull(QStringLiteral("Name_AR")));
        QVERIFY(f.artikel().isNull(QStringLiteral("Benutzerdatum")));
        // Taken from the scripted clock at the moment of insert.
        QCOMPARE(f.artikel().asDateTime(QStringLiteral("Anlagedatum")), kJetzt);
        // The fields show the defaults.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_mwst"))->currentText(), QStringLiteral("19,00%"));
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_sichtbar"))->isChecked());
        // The first group of the group list (number 1) is shown by its name.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_artikelgruppe"))->currentText(), QStringLiteral("Allgemein"));

        // Number, then name: the name's first 20 characters become the search key.
        auto* nr = f.w<QLineEdit>(QStringLiteral("ed_artikel"));
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_name_ar"));
        QTest::keyClicks(nr, QStringLiteral("ABC"));
        f.verlassen(nr, name);
        // Leaving the number field while the search key is still empty copies the number into the
        // key.
        QCOMPARE(f.artikel().asString(QStringLiteral("Suchbegriff")), QStringLiteral("ABC"));
        QTest::keyClicks(name, QStringLiteral("Gondelfahrt Nachmittag Sonderpreis"));
        f.verlassen(name, f.w(QStringLiteral("ed_suchbegriff")));
        // On a new article, leaving the name overwrites the key with the name's first 20
        // characters. "Gondelfahrt" (11) plus a space (12) plus "Nachmitt" (8) gives exactly 20.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchbegriff"))->text(), QStringLiteral("Gondelfahrt Nachmitt"));
        // Index 3 stores MWST 4, and unit index 3 is "g" in the default list; both are checked in
        // the database below.
        f.w<QComboBox>(QStringLiteral("cb_mwst"))->setCurrentIndex(3);
        f.w<QDoubleSpinBox>(QStringLiteral("ed_preis1"))->setValue(1234.5);
        f.w<QComboBox>(QStringLiteral("cb_einheit"))->setCurrentIndex(3);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(f.artikel().state(), DataSet::State::Browse);
        // After a successful save, focus returns to the "new" button, ready for the next article.
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("btn_neu")));
        QCOMPARE(feld(u, QStringLiteral("ABC"), QStringLiteral("Suchbegriff")).toString(), QStringLiteral("Gondelfahrt Nachmitt"));
        QCOMPARE(feld(u, QStringLiteral("ABC"), QStringLiteral("Name_AR")).toString(),
                 QStringLiteral("Gondelfahrt Nachmittag Sonderpreis"));
        QCOMPARE(feld(u, QStringLiteral("ABC"), QStringLiteral("MWST")).toInt(), 4);
        QCOMPARE(feld(u, QStringLiteral("ABC"), QStringLiteral("Preis1")).toDouble(), 1234.5);
        QCOMPARE(feld(u, QStringLiteral("ABC"), QStringLiteral("Einheit")).toString(), QStringLiteral("g"));
        QCOMPARE(feld(u, QStringLiteral("ABC"), QStringLiteral("Artikelgruppe")).toInt(), 1);
        QCOMPARE(toDateTime(feld(u, QStringLiteral("ABC"), QStringLiteral("Anlagedatum"))), kJetzt);
        // The start value of the button colour is written to the database, not just held in the
        // row.
        QCOMPARE(feld(u, QStringLiteral("ABC"), QStringLiteral("ButtonFarbe")).toInt(), 12632256);
        QVERIFY(s.messages.isEmpty());

        // A second article with the same number: the database's error, the row stays.
        f.klick(QStringLiteral("btn_neu"));
        QTest::keyClicks(nr, QStringLiteral("ABC"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // A second "ABC" is refused by the database and reported as exactly one message. The row
        // stays in Insert so the user can correct the number.
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(f.artikel().state(), DataSet::State::Insert);
        // Cancelling discards the refused row; only the first ABC remains.
        f.klick(QStringLiteral("btn_abbrechen"));
        QCOMPARE(f.artikel().state(), DataSet::State::Browse);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Artikel = 'ABC'")), 1);
    }

    void unberuehrterNeuerArtikelWirdNichtGespeichert() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        const int vorher = u.anzahl(QStringLiteral("select * from Artikelstamm"));
        Fenster f;
        // F6 acts like the "new" button.
        f.taste(Qt::Key_F6);
        // Merely passing through the empty number field must not count as a change.
        f.verlassen(f.w(QStringLiteral("ed_artikel")), f.w(QStringLiteral("ed_name_ar")));
        // A second F6 while an untouched insert is pending keeps the dataset in Insert and stores
        // no empty row.
        f.taste(Qt::Key_F6);
        QCOMPARE(f.artikel().state(), DataSet::State::Insert);
        // Closing discards the untouched insert without asking, so the row count is unchanged and
        // no message appears.
        f.klick(QStringLiteral("btn_schliessen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm")), vorher);
        QVERIFY(s.messages.isEmpty());
    }

    void suchbegriffBeimBearbeiten() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // A key of three blanks must be treated as blank, so that the copy below fills it.
        u.db().execute(QStringLiteral("update Artikelstamm set Suchbegriff = '   ' where Artikel = 'EZZ'"));
        Fenster f;
        auto* nr = f.w<QLineEdit>(QStringLiteral("ed_artikel"));
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_name_ar"));
        auto* such = f.w<QLineEdit>(QStringLiteral("ed_suchbegriff"));
        // Browsing: leaving the fields changes nothing.
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("HP")}));
        // Browse state: leaving the name does not start an edit or touch the key.
        f.verlassen(name, such);
        QCOMPARE(f.artikel().state(), DataSet::State::Browse);
        // Editing an article whose search key is set keeps it.
        name->setFocus();
        // Typing into the name puts HP into Edit.
        QTest::keyClicks(name, QStringLiteral(" klein"));
        f.verlassen(name, such);
        // HP's existing key stays, even though the name changed.
        QCOMPARE(f.artikel().asString(QStringLiteral("Suchbegriff")), QStringLiteral("Halbpension"));
        f.klick(QStringLiteral("btn_abbrechen"));
        // A blank search key is filled from the field left (on a copy: the
        // number of a stored article is fixed).
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("EZZ")}));
        // Copy starts an insert holding the copied values, so the number becomes editable.
        f.w<Navigator>(QStringLiteral("nav_artikel"))->button(Navigator::Button::Copy)->click();
        nr->setFocus();
        // Places the cursor right after "EZZ", so the typed text is appended.
        nr->setCursorPosition(3);
        QTest::keyClicks(nr, QStringLiteral("-2"));
        f.verlassen(nr, such);
        // The three-blank key counted as empty, so leaving the number field filled it with
        // "EZZ-2".
        QCOMPARE(such->text(), QStringLiteral("EZZ-2"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, QStringLiteral("EZZ-2"), QStringLiteral("Suchbegriff")).toString(), QStringLiteral("EZZ-2"));
    }

    void sucheUndFilter() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // The doubled quote stores the name O'Neil; it checks that the search text is quoted
        // correctly in the filter below.
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Suchbegriff, Artikelgruppe) "
                                      "values ('ON1', 'O''Neil Reisen', 'O''Neil Reisen', 3)"));
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Suchbegriff, Artikelgruppe) "
                                      "values ('SKI1', 'Skipass', 'Skipass Dachstein', 3)"));
        // Group 5 and a lower-case key: SKI2 is excluded by the group filter but matched once the
        // group is cleared.
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Suchbegriff, Artikelgruppe) "
                                      "values ('SKI2', 'Skiverleih', 'skiverleih', 5)"));
        Fenster f;
        auto* such = f.w<QLineEdit>(QStringLiteral("ed_suchen"));
        auto* gruppe = f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"));
        const int alle = f.artikel().recordCount();

        // findData picks by group number rather than list position.
        gruppe->setCurrentIndex(gruppe->findData(3));
        QCOMPARE(f.artikel().filter(), QStringLiteral("(Artikelgruppe = 3)"));
        QCOMPARE(f.artikel().recordCount(), u.anzahl(QStringLiteral("select * from Artikelstamm where Artikelgruppe = 3")));
        QTest::keyClicks(such, QStringLiteral("ski "));
        // The trailing blank of "ski " is dropped. A group and a search text are each put in
        // parentheses and joined with "and".
        QCOMPARE(f.artikel().filter(), QStringLiteral("(Artikelgruppe = 3) and (Suchbegriff like 'ski%')"));
        // Only SKI1 is in group 3. Its key "Skipass Dachstein" matches 'ski%', so the database's
        // like ignores case here.
        QCOMPARE(f.artikel().recordCount(), 1);
        QCOMPARE(f.artikel().asString(QStringLiteral("Artikel")), QStringLiteral("SKI1"));
        gruppe->setCurrentIndex(0);
        // Without a group only the text part remains, without parentheses. It matches SKI1 and
        // SKI2.
        QCOMPARE(f.artikel().filter(), QStringLiteral("Suchbegriff like 'ski%'"));
        QCOMPARE(f.artikel().recordCount(), 2);
        such->setText(QStringLiteral("O'Neil"));
        // The apostrophe is doubled inside the SQL literal, so the filter stays valid and finds
        // only ON1.
        QCOMPARE(f.artikel().filter(), QStringLiteral("Suchbegriff like 'O''Neil%'"));
        QCOMPARE(f.artikel().recordCount(), 1);
        QCOMPARE(f.artikel().asString(QStringLiteral("Artikel")), QStringLiteral("ON1"));

        // Letters set the search text, the bar's "Alle" clears it.
        f.klick(QStringLiteral("btn_buchstabe_D"));
        // A letter button replaces the search text with that letter, and the filter follows the
        // text.
        QCOMPARE(such->text(), QStringLiteral("D"));
        QCOMPARE(f.artikel().filter(), QStringLiteral("Suchbegriff like 'D%'"));
        QCOMPARE(f.artikel().recordCount(), u.anzahl(QStringLiteral("select * from Artikelstamm where Suchbegriff like 'D%'")));
        f.klick(QStringLiteral("btn_buchstabe_alle"));
        QCOMPARE(such->text(), QString());
        // The group was already "all", so clearing the text restores the full count.
        QCOMPARE(f.artikel().recordCount(), alle);

        // "Alle" and "Alle Artikel" clear text and group.
        for (const char* knopf : {"btn_alle", "btn_alle_artikel"}) {
            gruppe->setCurrentIndex(2);
            such->setText(QStringLiteral("x"));
            f.klick(QString::fromLatin1(knopf));
            QCOMPARE(such->text(), QString());
            QCOMPARE(gruppe->currentIndex(), 0);
            QCOMPARE(f.artikel().filter(), QString());
            QCOMPARE(f.artikel().recordCount(), alle);
        }
        QVERIFY(s.messages.isEmpty());
    }

    void rechteVerhindernJedesSpeichern() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden(1);
        Fenster f;
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_name_ar"));
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("HP")}));
        // Remembered to prove that none of the blocked paths moved the current row.
        const int zeile = f.artikel().currentIndex();
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral(" neu"));
        QCOMPARE(f.artikel().state(), DataSet::State::Edit);

        // Button, F8, navigator, the grid and "new": each shows the message
        // and leaves the row in edit.
        f.klick(QStringLiteral("btn_uebernehmen"));
        f.taste(Qt::Key_F8);
        f.w<Navigator>(QStringLiteral("nav_artikel"))->button(Navigator::Button::Next)->click();
        f.w<Navigator>(QStringLiteral("nav_artikel"))->button(Navigator::Button::Copy)->click();
        // Targets a row other than HP's (row 1 if HP is first, else row 0), so it really tries to
        // move away and save.
        f.w<DataGrid>(QStringLiteral("gr_artikel"))
            ->view()
            ->setCurrentIndex(f.w<DataGrid>(QStringLiteral("gr_artikel"))->model()->index(zeile == 0 ? 1 : 0, 2));
        f.klick(QStringLiteral("btn_neu"));
        // Six paths give six identical messages, one each.
        QCOMPARE(s.messageTexts(), QStringList(6, kKeineRechte));
        QCOMPARE(f.artikel().state(), DataSet::State::Edit);
        QCOMPARE(f.artikel().currentIndex(), zeile);
        // The grid's selection also snaps back to the edited row.
        QCOMPARE(f.w<DataGrid>(QStringLiteral("gr_artikel"))->view()->currentIndex().row(), zeile);
        QCOMPARE(feld(u, QStringLiteral("HP"), QStringLiteral("Name_AR")).toString(), QStringLiteral("Halbpension"));

        // Closing: the message once more, and the edit is discarded.
        f.klick(QStringLiteral("btn_schliessen"));
        QCOMPARE(s.messageTexts().size(), 7);
        QCOMPARE(s.messageTexts().last(), kKeineRechte);
        QVERIFY(!f.f->isVisible());
        QCOMPARE(feld(u, QStringLiteral("HP"), QStringLiteral("Name_AR")).toString(), QStringLiteral("Halbpension"));

        // Groups and deleting are not subject to the check.
        s.clear();
        f.oeffnen();
        f.w<QTabWidget>(QStringLiteral("pc_artikel"))->setCurrentIndex(1);
        f.klick(QStringLiteral("btn_neu"));
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_name_ag")), QStringLiteral("Zusatzleistungen"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // Demo groups end at 6 and automatic numbering takes the next one, so the new group is 7.
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_AG from Artikelgruppen where Artikelgruppe = 7")).toString(),
                 QStringLiteral("Zusatzleistungen"));
        f.w<QTabWidget>(QStringLiteral("pc_artikel"))->setCurrentIndex(0);
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("HP")}));
        // The queued true answers Yes to the delete question.
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Artikel = 'HP'")), 0);
        QVERIFY(s.messages.isEmpty());
    }

    void artikelLoeschenMitProtokoll() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("BUS01")}));
        // The question is recorded and answered No, so nothing is deleted and no protocol row is
        // written.
        f.klick(QStringLiteral("btn_loeschen")); // unscripted: No
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Artikel wirklich löschen?"));
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Artikel = 'BUS01'")), 1);
        QVERIFY(protokoll(u).isEmpty());

        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Artikel = 'BUS01'")), 0);
        // Protocol rows read "user|text article number".
        QCOMPARE(protokoll(u), QStringList{QStringLiteral("admin|Artikel wurde gelöscht BUS01")});

        // A new article that was never saved goes without a protocol row.
        f.klick(QStringLiteral("btn_neu"));
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(f.artikel().state(), DataSet::State::Browse);
        QCOMPARE(protokoll(u).size(), 1);

        // An empty list asks nothing.
        f.klick(QStringLiteral("btn_buchstabe_Q"));
        QVERIFY(f.artikel().isEmpty());
        s.clear();
        // With nothing to delete, no question is asked at all.
        f.klick(QStringLiteral("btn_loeschen"));
        QVERIFY(s.questions.isEmpty());
    }

    void artikelgruppen() {
        // An installation without demo data, which already holds group 1.
        TestUmgebung u;
        ScriptedSeams s;
        anmelden();
        // Adds groups 2 and 7 next to group 1, leaving a gap so that "next number" means highest
        // plus one.
        for (int g : {2, 7})
            u.db().execute(QStringLiteral("insert into Artikelgruppen (Artikelgruppe, Name_AG) values (:g, 'G')"),
                           {{QStringLiteral("g"), g}});
        // Article A7 in group 7 shows that deleting the group does not touch its articles.
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Artikelgruppe) values ('A7', 'Sieben', 7)"));
        Fenster f;
        auto* pc = f.w<QTabWidget>(QStringLiteral("pc_artikel"));
        pc->setCurrentIndex(1);
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_neu"))->text(), QStringLiteral("neue Gruppe"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_uebernehmen"))->text(), QStringLiteral("Übernehmen"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_loeschen"))->text(), QStringLiteral("Gruppe löschen"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_abbrechen"))->text(), QStringLiteral("Abbrechen"));
        // Search, group filter, letter bar and "Alle" only apply to articles and are disabled on
        // the group tab.
        for (const char* n : {"ed_suchen", "cb_gruppenfilter", "pn_buchstaben", "btn_alle"})
            QVERIFY2(!f.w(QString::fromLatin1(n))->isEnabled(), n);
        QVERIFY(!f.w(QStringLiteral("gr_artikel"))->isVisible());
        QVERIFY(f.w(QStringLiteral("gr_artikelgruppen"))->isVisible());
        // The shared navigator is switched to the group data set together with the tab.
        QCOMPARE(f.w<Navigator>(QStringLiteral("nav_artikel"))->dataSet(), &f.gruppen());
        QCOMPARE(f.w<DataGrid>(QStringLiteral("gr_artikelgruppen"))->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Artikelgruppe"));
        QCOMPARE(f.w<DataGrid>(QStringLiteral("gr_artikelgruppen"))->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Name"));

        // Groups 1, 2 and 7: the next is 8; the cursor goes to the name.
        f.klick(QStringLiteral("btn_neu"));
        // Automatic numbering: highest existing number 7, plus one, gives 8. Focus skips the
        // number field.
        QCOMPARE(f.gruppen().asInt(QStringLiteral("Artikelgruppe")), 8);
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_artikelgruppe"))->value(), 8);
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_name_ag")));
        QTest::keyClicks(f.w(QStringLiteral("ed_name_ag")), QStringLiteral("Ausflug"));
        // F8 saves like the Übernehmen button.
        f.taste(Qt::Key_F8);
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_AG from Artikelgruppen where Artikelgruppe = 8")).toString(),
                 QStringLiteral("Ausflug"));

        // Without automatic numbering the number is typed.
        f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->setChecked(false);
        f.taste(Qt::Key_F6);
        QCOMPARE(f.gruppen().state(), DataSet::State::Insert);
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_artikelgruppe")));
        QTest::keyClicks(f.w(QStringLiteral("ed_artikelgruppe")), QStringLiteral("7"));
        QTest::keyClicks(f.w(QStringLiteral("ed_name_ag")), QStringLiteral("doppelt"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // Group 7 already exists, so the save fails with one message and the row stays in Insert.
        QCOMPARE(s.messages.size(), 1); // the database refuses the second group 7
        QCOMPARE(f.gruppen().state(), DataSet::State::Insert);
        // Changing to a free number lets the same row be saved.
        f.w<QSpinBox>(QStringLiteral("ed_artikelgruppe"))->setValue(12);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelgruppen where Artikelgruppe = 12")), 1);

        // The group filter list shows new groups once the article tab is back.
        pc->setCurrentIndex(0);
        auto* gf = f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"));
        // Six entries: "Alle Gruppen" plus groups 1, 2, 7, 8 and 12.
        QCOMPARE(gf->count(), 6);
        // The group filter list, rebuilt on return to the article tab, carries the new name.
        QCOMPARE(gf->itemText(gf->findData(8)), QStringLiteral("Ausflug"));
        QVERIFY(f.w(QStringLiteral("ed_suchen"))->isEnabled());
        QCOMPARE(f.w<Navigator>(QStringLiteral("nav_artikel"))->dataSet(), &f.artikel());
        // Button texts, navigator and search controls switch back with the tab.
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_neu"))->text(), QStringLiteral("neuer Artikel"));

        // Deleting group 7: question, protocol row; its articles keep the number.
        pc->setCurrentIndex(1);
        QVERIFY(f.gruppen().locate(QStringLiteral("Artikelgruppe"), {7}));
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.questions.last().text, QStringLiteral("Artikelgruppe wirklich löschen?"));
        QCOMPARE(s.questions.last().title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelgruppen where Artikelgruppe = 7")), 0);
        QCOMPARE(protokoll(u), QStringList{QStringLiteral("admin|Artikelgruppe wurde gelöscht 7")});
        // No cascade: A7 keeps the number of the deleted group.
        QCOMPARE(feld(u, QStringLiteral("A7"), QStringLiteral("Artikelgruppe")).toInt(), 7);
    }

    // Saving a changed group refreshes what shows groups; an article being
    // edited keeps its pending change and is saved afterwards.
    void gruppeSpeichernVerliertKeineArtikelAenderung() {
        TestUmgebung u;
        ScriptedSeams s;
        anmelden();
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Artikelgruppe) values ('A7', 'Sieben', 1)"));
        Fenster f;
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("A7")}));
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_name_ar"));
        name->setFocus();
        // Selecting all makes the typed text replace the name.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Acht"));
        auto* pc = f.w<QTabWidget>(QStringLiteral("pc_artikel"));
        // Switching tabs with the article in Edit neither saves nor discards it.
        pc->setCurrentIndex(1);
        QVERIFY(f.gruppen().locate(QStringLiteral("Artikelgruppe"), {1}));
        auto* gruppenname = f.w<QLineEdit>(QStringLiteral("ed_name_ag"));
        gruppenname->setFocus();
        gruppenname->selectAll();
        QTest::keyClicks(gruppenname, QStringLiteral("Ausflug"));
        // Saving the group refreshes what shows groups but must not reload the article data set
        // under the pending edit.
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelgruppen where Name_AG = 'Ausflug'")), 1);
        pc->setCurrentIndex(0);
        // Still on A7, and the unsaved name is still in the field.
        QCOMPARE(f.artikel().asString(QStringLiteral("Artikel")), QStringLiteral("A7"));
        QCOMPARE(name->text(), QStringLiteral("Acht"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // The kept edit is then saved normally.
        QCOMPARE(feld(u, QStringLiteral("A7"), QStringLiteral("Name_AR")).toString(), QStringLiteral("Acht"));
        QVERIFY(s.messages.isEmpty());
    }

    void letzteGruppeBleibtUndLeereGruppentabelle() {
        TestUmgebung u;
        ScriptedSeams s;
        anmelden();
        {
            Fenster f;
            f.w<QTabWidget>(QStringLiteral("pc_artikel"))->setCurrentIndex(1);
            // The empty installation has exactly one group. Deleting it is refused with a message,
            // before any question is asked.
            f.klick(QStringLiteral("btn_loeschen"));
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("mindestens eine Artikelgruppe muß verbleiben!")});
            QVERIFY(s.questions.isEmpty());
            QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelgruppen")), 1);
            f.f->close();
        }
        // Without any group the filter list is empty, the first group gets 1.
        u.db().execute(QStringLiteral("delete from Artikelgruppen"));
        Fenster f;
        // Without groups the filter list is empty, without even the "Alle Gruppen" entry.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"))->count(), 0);
        f.w<QTabWidget>(QStringLiteral("pc_artikel"))->setCurrentIndex(1);
        f.klick(QStringLiteral("btn_neu"));
        // With no rows, highest plus one yields 1.
        QCOMPARE(f.gruppen().asInt(QStringLiteral("Artikelgruppe")), 1);
        // A new article without any group has none.
        f.klick(QStringLiteral("btn_abbrechen"));
        f.w<QTabWidget>(QStringLiteral("pc_artikel"))->setCurrentIndex(0);
        f.klick(QStringLiteral("btn_neu"));
        // With no group to default to, Artikelgruppe stays NULL instead of taking a number.
        QVERIFY(f.artikel().isNull(QStringLiteral("Artikelgruppe")));
    }

    void gruppenlisteSortiertPerTitelklick() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        f.w<QTabWidget>(QStringLiteral("pc_artikel"))->setCurrentIndex(1);
        QHeaderView* kopf = f.w<DataGrid>(QStringLiteral("gr_artikelgruppen"))->view()->horizontalHeader();
        auto titelKlick = [&](int spalte) {
            // Clicks five pixels into the header section at half height, so the hit lands inside
            // that column.
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                              QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
        };
        auto erste = [&] { return f.gruppen().asString(QStringLiteral("Name_AG")); };
        // The group list starts sorted ascending by number.
        QCOMPARE(erste(), QStringLiteral("Allgemein")); // by number
        titelKlick(0);
        // Clicking the column already sorted reverses it, so 6 comes first.
        QCOMPARE(f.gruppen().asInt(QStringLiteral("Artikelgruppe")), 6);
        titelKlick(1);
        // A click on a different column sorts it ascending; each further click on it flips the
        // order.
        QCOMPARE(erste(), QStringLiteral("Allgemein"));
        titelKlick(1);
        QCOMPARE(erste(), QStringLiteral("Verpflegung"));
        titelKlick(1);
        QCOMPARE(erste(), QStringLiteral("Allgemein"));
        // The header indicator follows the last click: column 1, ascending.
        QCOMPARE(kopf->sortIndicatorSection(), 1);
        QCOMPARE(kopf->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void navigatorKopiert() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        s.clock = kJetzt;
        Fenster f;
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("GALA")}));
        f.w<Navigator>(QStringLiteral("nav_artikel"))->button(Navigator::Button::Copy)->click();
        QCOMPARE(f.artikel().state(), DataSet::State::Insert);
        // Copy takes the source's values into the new row.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_name_ar"))->text(), QStringLiteral("Galaabend mit Menü"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_artikel"))->text(), QStringLiteral("GALA"));
        // Focus goes to the number field, since a copy needs a new number.
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_artikel")));
        QTest::keyClicks(f.w(QStringLiteral("ed_artikel")), QStringLiteral("GALA2"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // Price and group come from GALA, but Anlagedatum is the scripted time of the copy, not
        // the source's.
        QCOMPARE(feld(u, QStringLiteral("GALA2"), QStringLiteral("Preis1")).toDouble(), 59.0);
        QCOMPARE(feld(u, QStringLiteral("GALA2"), QStringLiteral("Artikelgruppe")).toInt(), 4);
        QCOMPARE(toDateTime(feld(u, QStringLiteral("GALA2"), QStringLiteral("Anlagedatum"))), kJetzt);
        // The source article remains stored once.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Artikel = 'GALA'")), 1);

        // The navigator moves over the list.
        f.w<Navigator>(QStringLiteral("nav_artikel"))->button(Navigator::Button::First)->click();
        QCOMPARE(f.artikel().currentIndex(), 0);
        f.w<Navigator>(QStringLiteral("nav_artikel"))->button(Navigator::Button::NextPage)->click();
        // NextPage moves ten rows (0 to 10), and the grid's current row follows.
        QCOMPARE(f.artikel().currentIndex(), 10);
        QCOMPARE(f.w<DataGrid>(QStringLiteral("gr_artikel"))->view()->currentIndex().row(), 10);
    }

    void tastaturUndFokusfarbe() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        auto* nr = f.w<QLineEdit>(QStringLiteral("ed_artikel"));
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_name_ar"));
        const QColor fenster = QApplication::palette().color(QPalette::Base);
        // The number field has its own background colour when unfocused, while the name uses the
        // palette's Base.
        QCOMPARE(nr->palette().color(QPalette::Base), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(name->palette().color(QPalette::Base), fenster);
        nr->setFocus();
        // A focused field turns cyan (0, 255, 255).
        QCOMPARE(nr->palette().color(QPalette::Base), QColor(0, 255, 255));
        // Return moves focus to the next field, like Tab.
        QTest::keyClick(nr, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), name);
        // On leaving, each field gets its own colour back.
        QCOMPARE(nr->palette().color(QPalette::Base), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(name->palette().color(QPalette::Base), QColor(0, 255, 255));
        // Inside the description Enter starts a new line.
        QTextEdit* text = f.w<RichTextEditor>(QStringLiteral("re_beschreibung_ar"))->editor();
        text->setFocus();
        // Ctrl+End puts the cursor at the end of the existing text, so the typed lines are
        // appended.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("x"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("y"));
        // Inside the description, Return does not move focus.
        QCOMPARE(QApplication::focusWidget(), text);
        QVERIFY(text->toPlainText().endsWith(QStringLiteral("x\ny")));
        QCOMPARE(f.artikel().state(), DataSet::State::Edit);
        f.taste(Qt::Key_F8);
        QCOMPARE(f.artikel().state(), DataSet::State::Browse);
        // The description is stored as HTML, so the check looks for the html tag and the new
        // line's text as element content.
        const QString html = feld(u, f.artikel().asString(QStringLiteral("Artikel")), QStringLiteral("Beschreibung_AR")).toString();
        QVERIFY(html.contains(QStringLiteral("<html>")));
        QVERIFY(html.contains(QStringLiteral(">y<")));
        // F6 after the save starts a new article.
        f.taste(Qt::Key_F6);
        QCOMPARE(f.artikel().state(), DataSet::State::Insert);
    }

    void bildpfadUndBild() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // The picture archive in the program folder, where bare file names are looked up.
        const QString archiv = Programmordner() + QStringLiteral("BilderArchiv");
        QDir().mkpath(archiv);
        bildSchreiben(archiv + QStringLiteral("/bus.png"), 520, 160);
        QTemporaryDir anderswo;
        const QString fremd = anderswo.filePath(QStringLiteral("turm.png"));
        bildSchreiben(fremd, 100, 400);
        Fenster f;
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("BUS01")}));
        QVERIFY(!f.w<PictureBox>(QStringLiteral("img_artikelbild"))->hasPicture());

        // Queued answer for the next file dialog.
        s.fileAnswers.enqueue(archiv + QStringLiteral("/bus.png"));
        f.klick(QStringLiteral("btn_bildpfad"));
        QCOMPARE(s.fileDialogs.size(), 1);
        QCOMPARE(s.fileDialogs.at(0).title, QStringLiteral("Bilddatei auswählen"));
        QCOMPARE(s.fileDialogs.at(0).filter, QStringLiteral("Bilddateien|*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien|*.*"));
        // The dialog opens in the archive folder.
        QCOMPARE(s.fileDialogs.at(0).dir, archiv);
        QCOMPARE(f.artikel().state(), DataSet::State::Edit);
        // A file inside the archive is stored as its bare name, and choosing it puts the article
        // into Edit.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bildpfad"))->text(), QStringLiteral("bus.png"));
        // The 520×160 picture is halved to 260×80. The tall 100×400 one below shrinks by 0.4 to
        // 40×160, so the width limit and the height limit are each hit once.
        QCOMPARE(f.w<PictureBox>(QStringLiteral("img_artikelbild"))->shownSize(), QSize(260, 80));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, QStringLiteral("BUS01"), QStringLiteral("Bildpfad")).toString(), QStringLiteral("bus.png"));

        s.fileAnswers.enqueue(fremd);
        f.klick(QStringLiteral("btn_bildpfad"));
        // A file outside the archive keeps its full path.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bildpfad"))->text(), fremd);
        QCOMPARE(f.w<PictureBox>(QStringLiteral("img_artikelbild"))->shownSize(), QSize(40, 160));
        f.klick(QStringLiteral("btn_abbrechen"));
        // Cancelled: the stored bare name is found in the archive again.
        QCOMPARE(f.w<PictureBox>(QStringLiteral("img_artikelbild"))->shownSize(), QSize(260, 80));

        // Moving to an article without a picture empties the box; a path
        // that does not exist as well, without a message.
        f.w<Navigator>(QStringLiteral("nav_artikel"))->button(Navigator::Button::Next)->click();
        // An article without a picture path shows no picture.
        QVERIFY(!f.w<PictureBox>(QStringLiteral("img_artikelbild"))->hasPicture());
        // A missing file shows nothing and raises no message.
        QTest::keyClicks(f.w(QStringLiteral("ed_bildpfad")), QStringLiteral("fehlt.jpg"));
        QVERIFY(!f.w<PictureBox>(QStringLiteral("img_artikelbild"))->hasPicture());
        // An empty answer stands for a cancelled dialog.
        s.fileAnswers.enqueue(QString()); // the dialog is cancelled
        f.klick(QStringLiteral("btn_bildpfad"));
        // Cancelling keeps the path typed before.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bildpfad"))->text(), QStringLiteral("fehlt.jpg"));
        QVERIFY(s.messages.isEmpty());
    }

    void auswahl_data() {
        QTest::addColumn<QString>("code");
        // One data row per picker code, so every caller of the picker is tested the same way.
        for (const QString& c : artikelauswahl::alle())
            QTest::newRow(qPrintable(c)) << c;
    }
    void auswahl() {
        QFETCH(QString, code);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        StellvertretenderAufrufer aufrufer;
        // The screen finds its receiver by this code.
        ArtikelEmpfaengerListe::add(code, &aufrufer);
        Fenster f(false);
        // Opens as a picker positioned on SCHIFF-AK.
        f.f->alsAuswahlZeigen(code, QStringLiteral("SCHIFF-AK"));
        QVERIFY(f.f->isVisible());
        // The picker is not modal.
        QVERIFY(!f.f->isModal());
        QVERIFY(f.w(QStringLiteral("btn_uebergeben"))->isVisible());
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_uebergeben"))->text(), QStringLiteral("Artikel übergeben"));
        // The code is kept until the hand-over, then cleared.
        QCOMPARE(f.f->aufruferCode(), code);
        QCOMPARE(f.artikel().asString(QStringLiteral("Artikel")), QStringLiteral("SCHIFF-AK"));
        // Hands the current article to the receiver registered under the current code.
        f.klick(QStringLiteral("btn_uebergeben"));
        QCOMPARE(aufrufer.uebergaben.size(), 1);
        QCOMPARE(aufrufer.uebergaben.at(0).code, code);
        const TArtikelDaten& a = aufrufer.uebergaben.at(0).artikel;
        QVERIFY(a.Gefunden);
        QCOMPARE(a.Artikel, QStringLiteral("SCHIFF-AK"));
        QCOMPARE(a.Name_AR, QStringLiteral("Außenkabine Donaukreuzfahrt"));
        // Preis[0] and Preis[1] carry the first two prices of the article.
        QCOMPARE(a.Preis[0], 1290.0);
        QCOMPARE(a.Preis[1], 1190.0);
        QCOMPARE(a.Einkaufspreis, 950.0);
        QCOMPARE(a.MWST, 3);
        // After the hand-over the screen hides, drops the code and tells the receivers to reload
        // once.
        QVERIFY(!f.f->isVisible());
        QCOMPARE(f.f->aufruferCode(), QString());
        QCOMPARE(aufrufer.neuLaden, 1);
    }

    void auswahlOhneAufruferSpeichertNur() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        StellvertretenderAufrufer aufrufer;
        ArtikelEmpfaengerListe::add(artikelauswahl::Rechnung, &aufrufer);
        Fenster f(false);
        // "XY" has no registered receiver; only the invoice code is registered.
        f.f->alsAuswahlZeigen(QStringLiteral("XY"));
        f.klick(QStringLiteral("btn_uebergeben"));
        QVERIFY(f.f->isVisible()); // an unknown code hands nothing over
        f.f->close();
        // Shown again for maintenance: the button stays, the code is empty,
        // and the button only saves a pending edit.
        f.f->setAufruferCode(artikelauswahl::Rechnung);
        f.oeffnen();
        QCOMPARE(f.f->aufruferCode(), QString());
        QVERIFY(f.w(QStringLiteral("btn_uebergeben"))->isVisible());
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("HP")}));
        QTest::keyClicks(f.w(QStringLiteral("ed_name_ar")), QStringLiteral("X"));
        // With an empty code the button only saves the pending edit and leaves the screen open.
        f.klick(QStringLiteral("btn_uebergeben"));
        QCOMPARE(f.artikel().state(), DataSet::State::Browse);
        QCOMPARE(feld(u, QStringLiteral("HP"), QStringLiteral("Name_AR")).toString(), QStringLiteral("HalbpensionX"));
        QVERIFY(f.f->isVisible());
        QVERIFY(aufrufer.uebergaben.isEmpty());
        // Without rights the pending edit is not handed over.
        Sitzung.AktuellerBenutzer.RechteStatus = 1;
        // The code is set again without reopening, so the hand-over path is taken.
        f.f->setAufruferCode(artikelauswahl::Rechnung);
        QTest::keyClicks(f.w(QStringLiteral("ed_name_ar")), QStringLiteral("Y"));
        f.klick(QStringLiteral("btn_uebergeben"));
        // One message: the edit is neither saved nor handed over, and the screen stays open.
        QCOMPARE(s.messageTexts(), QStringList{kKeineRechte});
        QVERIFY(aufrufer.uebergaben.isEmpty());
        QVERIFY(f.f->isVisible());
        // The closing discards it and tells the receivers.
        f.klick(QStringLiteral("btn_schliessen"));
        // Second reload notice: one from the first close, one from this one.
        QCOMPARE(aufrufer.neuLaden, 2);
        // The saved "X" remains; the refused "Y" is gone.
        QCOMPARE(feld(u, QStringLiteral("HP"), QStringLiteral("Name_AR")).toString(), QStringLiteral("HalbpensionX"));
    }

    void einstellungenBleibenGespeichert() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        {
            Fenster f;
            // Unit lines, one per entry; they are stored under the screen's name.
            f.w<QPlainTextEdit>(QStringLiteral("me_einheiten"))->setPlainText(QStringLiteral("Pers.\nNacht\nStück"));
            f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges2"))->setText(QStringLiteral("Veranstalter"));
            f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->setChecked(false);
            // The unit list takes effect the next time the screen opens.
            QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_einheit"))->count(), 9);
            // Closing saves a pending edit (with rights).
            QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("KURTAXE")}));
            // Clearing first makes the typed text the whole value.
            f.w<QLineEdit>(QStringLiteral("ed_sonstiges1"))->setText(QString());
            QTest::keyClicks(f.w(QStringLiteral("ed_sonstiges1")), QStringLiteral("Gemeinde"));
            // Escape closes the screen, which saves the pending edit because the user has rights.
            f.taste(Qt::Key_Escape);
            QVERIFY(!f.f->isVisible());
            QCOMPARE(feld(u, QStringLiteral("KURTAXE"), QStringLiteral("Sonstiges1")).toString(), QStringLiteral("Gemeinde"));
        }
        // Settings are grouped by form name, and each key is "objectName.Property".
        auto st = openSettings();
        st->beginGroup(QStringLiteral("frm_artikelstammdaten"));
        QCOMPARE(st->value(QStringLiteral("me_einheiten.Lines")).toStringList(), QStringList({"Pers.", "Nacht", "Stück"}));
        QCOMPARE(st->value(QStringLiteral("ed_bezeichnung_sonstiges2.Text")).toString(), QStringLiteral("Veranstalter"));
        QCOMPARE(st->value(QStringLiteral("cb_gruppennr_automatisch.Checked")).toBool(), false);
        st->endGroup();
        Fenster f;
        auto* einheit = f.w<QComboBox>(QStringLiteral("cb_einheit"));
        // On reopening, the three stored lines replace the nine defaults.
        QCOMPARE(einheit->count(), 3);
        QCOMPARE(einheit->itemText(2), QStringLiteral("Stück"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges2"))->text(), QStringLiteral("Veranstalter"));
        // An unchanged caption keeps its default.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges1"))->text(), QStringLiteral("Sonstiges  1"));
        QVERIFY(!f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->isChecked());
        QVERIFY(s.messages.isEmpty());
    }

    void markierungImGridUndAuswahl() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QVERIFY(f.artikel().locate(QStringLiteral("Artikel"), {QStringLiteral("RRV")}));
        // The marker drop-down sits on the Sonstiges tab.
        f.w<QTabWidget>(QStringLiteral("pc_details"))->setCurrentIndex(1);
        // List index 5 is stored as Markierung 5.
        f.w<QComboBox>(QStringLiteral("cb_markierung"))->setCurrentIndex(5);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, QStringLiteral("RRV"), QStringLiteral("Markierung")).toInt(), 5);
        const QModelIndex m =
            f.w<DataGrid>(QStringLiteral("gr_artikel"))->model()->index(f.artikel().currentIndex(), 0);
        // The delegate reads the stored marker value from the grid cell in column 0 of the current
        // row.
        QCOMPARE(MarkerDelegate::markerValue(m), 5);
    }
};

// Creates the application object the widgets need and runs every slot.
QTEST_MAIN(tst_artikelstammdaten)
#include "tst_artikelstammdaten.moc"
