// The trip screen on both engines: opening with its pages, list and
// defaults, the marker column, new trips and types with their numbers,
// saving and its failures, deletes with protocol rows and the last-type
// rule, copies and their failure paths, the hand-over to document entry
// with a stand-in caller, the plan opener, keys, stored labels, sorting and
// filtering, and the main menu's button.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "app/anwendung.h"
#include "core/u_main.h"
#include "platform/datagrid.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"
#include "trips/u_vorgaenge.h"
#include "trips/vorgang_logik.h"
#include "trips/vorgangsauswahl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// A fixed time that tests put on the seam clock, so "today" defaults can be checked exactly.
const QDateTime kJetzt(QDate(2026, 3, 14), QTime(9, 26, 53));

// A caller standing in for document entry: it records what it was handed.
class StellvertretendeBelegerfassung : public VorgangEmpfaenger {
public:
    // Each hand-over is recorded as (trip number, short text); neuLaden counts the requests to
    // reload the trip list.
    QList<QPair<int, QString>> uebergaben;
    int neuLaden = 0;
    void vorgangUebernehmen(int ID_VG, const QString& Text_kurz) override { uebergaben.push_back({ID_VG, Text_kurz}); }
    void vorgangslisteNeuLaden() override { ++neuLaden; }
};

// The trip screen as a test sees it. Data sets, grids and the navigator are found by objectName
// through kind, which stops the test when a name is missing.
class Fenster : public Bildschirm<Tfrm_vorgaenge> {
public:
    using Bildschirm::Bildschirm;
    DataSet& vorgaenge() const { return *w<DataSet>(QStringLiteral("tbl_vorgaenge")); }
    DataSet& typen() const { return *w<DataSet>(QStringLiteral("tbl_vorgangstypen")); }
    DataGrid* liste() const { return w<DataGrid>(QStringLiteral("gr_vorgaenge")); }
    DataGrid* typenliste() const { return w<DataGrid>(QStringLiteral("gr_vorgangstypen")); }
    Navigator* navigator() const { return w<Navigator>(QStringLiteral("nav_vorgaenge")); }
    // Makes the trip with this number the current row; the check fails when the trip is not in the
    // list.
    void gehe(int vorgang) const { QVERIFY(vorgaenge().locate(QStringLiteral("ID_VG"), {vorgang})); }
    QString zelle(int row, int col) const { return liste()->model()->index(row, col).data().toString(); }
    QStringList titel(DataGrid* grid) const { return rasterTitel(grid); }
    // The trip numbers in the list's current order, read from the data set's rows.
    QList<int> nummern() const {
        QList<int> l;
        for (int r = 0; r < vorgaenge().recordCount(); ++r)
            l << vorgaenge().rowValue(r, vorgaenge().fieldIndex(QStringLiteral("ID_VG"))).toInt();
        return l;
    }
    // The captions of the four buttons whose texts change with the page, in a fixed order.
    QStringList knoepfe() const {
        return {w<QPushButton>(QStringLiteral("btn_neu"))->text(), w<QPushButton>(QStringLiteral("btn_uebernehmen"))->text(),
                w<QPushButton>(QStringLiteral("btn_loeschen"))->text(), w<QPushButton>(QStringLiteral("btn_abbrechen"))->text()};
    }
    // Clicks 5 px inside the section's left edge at half the header's height, so the click lands
    // on that column's title and sorts by it.
    void titelKlick(int spalte) const {
        QHeaderView* kopf = liste()->view()->horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
    }
};

// User and company of the session: the protocol rows expect "admin", and the customer counts use
// company 1.
void anmelden() {
    Sitzung.BenutzerName = QStringLiteral("admin");
    Sitzung.AktuelleFirma = 1;
}

// The column name is put into the text while the trip number is bound, so one helper reads any
// column.
QVariant feld(TestUmgebung& u, int vorgang, const QString& spalte) {
    return u.db().scalar(QStringLiteral("select %1 from Vorgaenge where ID_VG = :v").arg(spalte), {{QStringLiteral("v"), vorgang}});
}

// The coloured points the list's marker column paints for a row.
int markerPunkte(QTableView* view, int row) {
    // The delegate paints into a white 24 x 20 picture with the selected state removed, so a
    // selection highlight is not counted as marker colour.
    QImage img(24, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.rect = QRect(0, 0, 24, 20);
    opt.widget = view;
    opt.state &= ~QStyle::State_Selected;
    view->itemDelegateForColumn(0)->paint(&p, opt, view->model()->index(row, 0));
    p.end();
    return gefaerbtePunkte(img);
}

// The colour in the middle of a picture, by name.
QString farbname(const QImage& img) {
    // The centre point decides the colour. Transparent or nearly grey means "keine". Otherwise the
    // hue maps to red (below 15 or from 340), yellow (40 to 69), green (90 to 159) or blue (190 to
    // 249), and any other hue to "andere". Pure green, with hue 120, gives "gruen".
    const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
    if (c.alpha() < 128 || c.hsvSaturation() < 60)
        return QStringLiteral("keine");
    const int h = c.hsvHue();
    if (h < 15 || h >= 340)
        return QStringLiteral("rot");
    if (h >= 40 && h < 70)
        return QStringLiteral("gelb");
    if (h >= 90 && h < 160)
        return QStringLiteral("gruen");
    if (h >= 190 && h < 250)
        return QStringLiteral("blau");
    return QStringLiteral("andere");
}

// What the list's marker column paints for a row.
QImage markerZelle(QTableView* view, int row) {
    // Paints the cell as markerPunkte does, but returns the picture so its colour can be named.
    QImage img(24, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.rect = QRect(0, 0, 24, 20);
    opt.widget = view;
    opt.state &= ~QStyle::State_Selected;
    view->itemDelegateForColumn(0)->paint(&p, opt, view->model()->index(row, 0));
    p.end();
    return img;
}

} // namespace

class tst_vorgaenge : public QObject {
    Q_OBJECT
private slots:
    void oeffnenZeigtSeitenListeUndVorgaben() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QCOMPARE(f.f->windowTitle(), QStringLiteral("VORGÄNGE"));
        QCOMPARE(f.f->objectName(), QStringLiteral("frm_vorgaenge"));
        auto* pc = f.w<QTabWidget>(QStringLiteral("pc_vorgaenge"));
        QCOMPARE(pc->tabText(0), QStringLiteral("Vorgänge"));
        QCOMPARE(pc->tabText(1), QStringLiteral("Vorgangstypen"));
        QCOMPARE(pc->currentIndex(), 0);
        auto* details = f.w<QTabWidget>(QStringLiteral("pc_details"));
        QCOMPARE(details->tabText(0), QStringLiteral("Anmerkungen"));
        QCOMPARE(details->tabText(1), QStringLiteral("Sonstiges"));
        QCOMPARE(details->currentIndex(), 0);
        QCOMPARE(f.knoepfe(), QStringList({"neuer Vorgang", "Übernehmen", "Vorgang löschen", "Abbrechen"}));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_kopieren"))->text(), QStringLiteral("Kopie erstellen"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_schliessen"))->text(), QStringLiteral("Schliessen"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_hilfe"))->text(), QStringLiteral("HILFE"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_alle_vorgaenge"))->text(), QStringLiteral("Alle Vorgänge"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_uebergeben"))->text(), QStringLiteral("Vorgang übergeben"));
        // The hand-over button stays hidden unless the screen is opened as a selection for a
        // caller, as uebergabeAnBelegerfassung does.
        QVERIFY(f.w(QStringLiteral("btn_uebergeben"))->isHidden());
        // No plan window yet: nothing offers to open one.
        QVERIFY(f.w(QStringLiteral("btn_oeffnen"))->isHidden());
        QVERIFY(f.liste()->isVisible());
        QVERIFY(!f.typenliste()->isVisible());

        // The trip list: every trip, newest first, with the filter bar.
        QCOMPARE(f.titel(f.liste()),
                 QStringList({"M", "Reise von", "Reise bis", "VG Nr.", "Buchung", "Name", "Lasche 1", "#", "Lasche 2", "#",
                              "Lasche 3", "#", "Vorgangstyp", "Anmerkung"}));
        QVERIFY(f.liste()->isFilterRowVisible());
        // The demo trips sort by "Reise von", newest first, which puts trip 2 (3 Dec 2027) at the
        // top.
        QCOMPARE(f.nummern(), QList<int>({2, 3, 1}));
        QCOMPARE(f.liste()->sortColumn(), 1);
        QCOMPARE(f.liste()->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(f.zelle(0, 1), QStringLiteral("03.12.2027"));
        QCOMPARE(f.zelle(0, 2), QStringLiteral("05.12.2027"));
        QCOMPARE(f.zelle(0, 3), QStringLiteral("2"));
        QCOMPARE(f.zelle(0, 4), QStringLiteral("WA-2027-02"));
        QCOMPARE(f.zelle(0, 5), QStringLiteral("Wien Adventzauber"));
        QCOMPARE(f.zelle(0, 6), QStringLiteral("Bus"));
        QCOMPARE(f.zelle(0, 8), QStringLiteral("Hotel"));
        QCOMPARE(f.zelle(0, 10), QStringLiteral("Konzert"));
        QCOMPARE(f.zelle(0, 12), QStringLiteral("Busreise"));
        QCOMPARE(f.zelle(1, 12), QStringLiteral("Schiffsreise"));
        QCOMPARE(f.zelle(0, 13), QStringLiteral("3 Tage Wien mit Christkindlmarkt, Schloss Schönbrunn und Opernabend."));
        // Each "#" column follows its tab name at 5 + 2 * ort: tab 1 in column 7, tab 2 in 9, tab
        // 3 in 11. Each shows AnzahlKundenAufLasche for company 1. The sum must be above zero, so
        // the comparison is not made on zeros alone.
        int kunden = 0;
        for (int r = 0; r < 3; ++r)
            for (int ort = 1; ort <= 3; ++ort) {
                const int erwartet = AnzahlKundenAufLasche(1, f.nummern().at(r), ort);
                QCOMPARE(f.zelle(r, 5 + 2 * ort), QString::number(erwartet));
                kunden += erwartet;
            }
        QVERIFY(kunden > 0);

        // The current trip in the fields.
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_id_vg"))->value(), 2);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_text_kurz"))->text(), QStringLiteral("Wien Adventzauber"));
        auto* typ = f.w<QComboBox>(QStringLiteral("cb_vorgangstyp"));
        // The five demo trip types.
        QCOMPARE(typ->count(), 5);
        QCOMPARE(typ->currentText(), QStringLiteral("Busreise"));
        // The marker drop-down's index is the stored Markierung value: 9 entries for 0 (none) to
        // 8, and trip 2 has marker 1.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_markierung"))->currentIndex(), 1);
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_markierung"))->count(), 9);
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_datumzeit"))->date(), QDate(2027, 12, 3));
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_datumzeitbis"))->date(), QDate(2027, 12, 5));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_buchungsnummer"))->text(), QStringLiteral("WA-2027-02"));
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_sichtbar"))->isChecked());
        QVERIFY(f.w<QTextEdit>(QStringLiteral("me_text_lang"))->toPlainText().startsWith(QStringLiteral("3 Tage Wien")));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_vg_sonstiges1"))->text(), QStringLiteral("Hotel Kaiserhof, Wien 4"));

        // Stored labels and legends start with their defaults.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_sonstiges%1").arg(i))->text(), QStringLiteral("Sonstiges  %1").arg(i));
        // The four marker legends start as "Markierung 1" to "Markierung 4", in the order green,
        // red, yellow, blue.
        const QStringList legenden = {"ed_markergruen", "ed_markerrot", "ed_markergelb", "ed_markerblau"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.w<QLineEdit>(legenden.at(i))->text(), QStringLiteral("Markierung %1").arg(i + 1));

        // The type page: its captions, its list, the navigator follows.
        pc->setCurrentIndex(1);
        QCOMPARE(f.knoepfe(), QStringList({"neuer Typ", "Übernehmen", "Typ löschen", "Abbrechen"}));
        QVERIFY(f.typenliste()->isVisible());
        QVERIFY(!f.liste()->isVisible());
        QVERIFY(!f.w(QStringLiteral("btn_alle_vorgaenge"))->isVisible());
        QCOMPARE(f.titel(f.typenliste()), QStringList({"Vorgangstyp", "Name"}));
        // The navigator follows the page: on the type page it moves over the types, and back on
        // the trip page over the trips.
        QCOMPARE(f.navigator()->dataSet(), &f.typen());
        QCOMPARE(f.typen().recordCount(), 5);
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_vorgangstyp"))->value(), 1);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_typ_text_kurz"))->text(), QStringLiteral("Busreise"));
        pc->setCurrentIndex(0);
        QCOMPARE(f.knoepfe(), QStringList({"neuer Vorgang", "Übernehmen", "Vorgang löschen", "Abbrechen"}));
        QCOMPARE(f.navigator()->dataSet(), &f.vorgaenge());

        f.klick(QStringLiteral("btn_hilfe"));
        // The help button asks for topic 3000 and shows no box.
        QCOMPARE(s.helpTopics, QList<int>{3000});
        QVERIFY(s.messages.isEmpty());
    }

    void markerSpalteZeigtNurEinsBisVier() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Trip 3 gets marker 5 and trip 1 marker 4, while trip 2 keeps the demo's marker 1.
        u.db().execute(QStringLiteral("update Vorgaenge set Markierung = 5 where ID_VG = 3"));
        u.db().execute(QStringLiteral("update Vorgaenge set Markierung = 4 where ID_VG = 1"));
        Fenster f;
        QTableView* view = f.liste()->view();
        QCOMPARE(f.nummern(), QList<int>({2, 3, 1}));
        QVERIFY(markerPunkte(view, 0) > 10); // 1
        // The list column paints only markers 1 to 4, so trip 3 with marker 5 shows nothing there.
        QCOMPARE(markerPunkte(view, 1), 0);  // 5: not in the list
        QVERIFY(markerPunkte(view, 2) > 10); // 4
        // ... but in the drop-down.
        f.gehe(3);
        auto* mark = f.w<QComboBox>(QStringLiteral("cb_markierung"));
        // The drop-down does offer marker 5, with an icon, at index 5.
        QCOMPARE(mark->currentIndex(), 5);
        QVERIFY(!mark->itemIcon(5).isNull());
        // A marker chosen in the drop-down is stored.
        mark->setCurrentIndex(2);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, 3, QStringLiteral("Markierung")).toInt(), 2);
        // After saving marker 2 for trip 3, its row (row 1) paints a marker again.
        QVERIFY(markerPunkte(view, 1) > 10);
    }

    // The markers are drawn in the colours their legends name: 1 green,
    // 2 red, 3 yellow, 4 blue, in the list, the drop-down and the legend.
    void markerFarbenWieIhreLegenden() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Trip n gets marker n, so row r must show the colour of the marker equal to its trip
        // number.
        for (int vg = 1; vg <= 3; ++vg)
            u.db().execute(QStringLiteral("update Vorgaenge set Markierung = %1 where ID_VG = %1").arg(vg));
        Fenster f;
        QTableView* view = f.liste()->view();
        const QStringList farben = {"gruen", "rot", "gelb", "blau"};
        for (int r = 0; r < 3; ++r) {
            const int vg = f.nummern().at(r);
            QCOMPARE(farbname(markerZelle(view, r)), farben.at(vg - 1));
        }
        auto* mark = f.w<QComboBox>(QStringLiteral("cb_markierung"));
        const QStringList legenden = {"ed_markergruen", "ed_markerrot", "ed_markergelb", "ed_markerblau"};
        for (int m = 1; m <= 4; ++m) {
            // Drop-down entry m and the legend picture lbl_marker<m> must both show the m-th
            // colour.
            QCOMPARE(farbname(mark->itemIcon(m).pixmap(16, 16).toImage()), farben.at(m - 1));
            QCOMPARE(farbname(f.w<QLabel>(QStringLiteral("lbl_marker%1").arg(m))->pixmap().toImage()), farben.at(m - 1));
            QVERIFY(f.w<QLineEdit>(legenden.at(m - 1)));
        }
    }

    // The numbers of a stored trip and a stored type are read-only: they
    // tie the trip to its objects, contingent, bookings and documents.
    void nummernNurBeimNeuen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        auto* nr = f.w<QSpinBox>(QStringLiteral("ed_id_vg"));
        // A stored trip's number is read-only: the Up key and typed digits leave it at 2, and the
        // data set stays in Browse.
        f.gehe(2);
        QVERIFY(nr->isReadOnly());
        nr->setFocus();
        QTest::keyClick(nr, Qt::Key_Up);
        QTest::keyClicks(nr, QStringLiteral("9"));
        QCOMPARE(nr->value(), 2);
        QCOMPARE(f.vorgaenge().state(), DataSet::State::Browse);
        // F6 starts a new trip, which makes the number editable; cancelling makes it read-only
        // again.
        f.taste(Qt::Key_F6);
        QVERIFY(!nr->isReadOnly());
        f.klick(QStringLiteral("btn_abbrechen"));
        QVERIFY(nr->isReadOnly());

        f.w<QTabWidget>(QStringLiteral("pc_vorgaenge"))->setCurrentIndex(1);
        // On the type page the stored type's number behaves the same way.
        auto* typ = f.w<QSpinBox>(QStringLiteral("ed_vorgangstyp"));
        QVERIFY(typ->isReadOnly());
        typ->setFocus();
        QTest::keyClick(typ, Qt::Key_Up);
        QCOMPARE(typ->value(), 1);
        QCOMPARE(f.typen().state(), DataSet::State::Browse);
        f.taste(Qt::Key_F6);
        QVERIFY(!typ->isReadOnly());
        f.klick(QStringLiteral("btn_abbrechen"));
        QVERIFY(typ->isReadOnly());
    }

    // After the highest trip was deleted, a new trip does not take its
    // number: it would show that trip's objects and contingent.
    void neuerVorgangNachGeloeschtemHoechsten() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        // Trip 3 is the highest in the demo data; once it is deleted, F6 proposes 4, not 3.
        f.gehe(3);
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 3")), 0);
        f.taste(Qt::Key_F6);
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_id_vg"))->value(), 4);
        f.klick(QStringLiteral("btn_abbrechen"));
        // The copy draws past them too, and is made.
        f.gehe(1);
        // The copy of trip 1 also draws number 4 and takes along as many plan objects as trip 1
        // has.
        f.klick(QStringLiteral("btn_kopieren"));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(" | ")));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 4")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4")),
                 u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 1")));
    }

    void neuerVorgangMitNummerTypUndHeute() {
        // An installation without demo data: no trips, so numbering starts from an empty table.
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = kJetzt;
        anmelden();
        // Types 7 and 3 replace the demo types, inserted in that order. The proposal "Rundreise"
        // (3) shows the lowest type is chosen, not the first inserted.
        u.db().execute(QStringLiteral("delete from Vorgangstypen"));
        u.db().execute(QStringLiteral("insert into Vorgangstypen (Vorgangstyp, Text_kurz) values (7, 'Messe')"));
        u.db().execute(QStringLiteral("insert into Vorgangstypen (Vorgangstyp, Text_kurz) values (3, 'Rundreise')"));
        Fenster f;
        QCOMPARE(f.vorgaenge().recordCount(), 0);
        f.taste(Qt::Key_F6);
        QCOMPARE(f.vorgaenge().state(), DataSet::State::Insert);
        // The first number of an empty table, the lowest type, visible, today.
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_id_vg"))->value(), 1);
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_vorgangstyp"))->currentText(), QStringLiteral("Rundreise"));
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_sichtbar"))->isChecked());
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_datumzeit"))->date(), kJetzt.date());
        // A new trip has no end date; the start date is the seam clock's day.
        QVERIFY(f.vorgaenge().isNull(QStringLiteral("DatumZeitBis")));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_markierung"))->currentIndex(), 0);
        // Focus starts in the short text, so the user can type the name at once.
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_text_kurz")));
        QTest::keyClicks(f.w(QStringLiteral("ed_text_kurz")), QStringLiteral("Rundreise Toskana"));
        f.w<QDateEdit>(QStringLiteral("ed_datumzeitbis"))->setDate(QDate(2026, 3, 20));
        // F8 saves, returns to Browse, and moves the focus to the "new" button.
        f.taste(Qt::Key_F8);
        QCOMPARE(f.vorgaenge().state(), DataSet::State::Browse);
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("btn_neu")));
        QSqlQuery q = u.db().query(QStringLiteral("select Text_kurz, Vorgangstyp, Sichtbar, DatumZeit, DatumZeitBis, Markierung, "
                                                  "IstKontingentVorlage, Buchungsnummer from Vorgaenge where ID_VG = 1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Rundreise Toskana"));
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toInt(), 1);
        // Only the date is kept; the time of day from the clock (09:26:53) is stored as midnight.
        QCOMPARE(toDateTime(q.value(3)), QDateTime(kJetzt.date(), QTime(0, 0)));
        QCOMPARE(toDateTime(q.value(4)), QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
        QCOMPARE(q.value(5).toInt(), 0);
        QCOMPARE(q.value(6).toInt(), 0);
        QCOMPARE(q.value(7).toString(), QString());
        q.finish();
        // The list row shows the type's name and no customers.
        QCOMPARE(f.zelle(0, 12), QStringLiteral("Rundreise"));
        QCOMPARE(f.zelle(0, 7), QStringLiteral("0"));

        // Delete empties the end date again.
        auto* bis = f.w<QDateEdit>(QStringLiteral("ed_datumzeitbis"));
        bis->setFocus();
        // The Delete key in the date field sets the field to NULL, and saving stores NULL, so the
        // list cell is empty.
        QTest::keyClick(bis, Qt::Key_Delete);
        QVERIFY(f.vorgaenge().isNull(QStringLiteral("DatumZeitBis")));
        f.taste(Qt::Key_F8);
        QVERIFY(feld(u, 1, QStringLiteral("DatumZeitBis")).isNull());
        QCOMPARE(f.zelle(0, 2), QString());

        // "new" clears the list filter; the next number follows.
        QLineEdit* filter = f.liste()->filterEdit(5);
        QTest::keyClicks(filter, QStringLiteral("X"));
        QCOMPARE(f.vorgaenge().recordCount(), 0);
        // F6 clears both the filter cell and the data set's filter before proposing the next
        // number, 2.
        f.taste(Qt::Key_F6);
        QCOMPARE(filter->text(), QString());
        QCOMPARE(f.vorgaenge().filter(), QString());
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_id_vg"))->value(), 2);

        // A number that exists: the engine's error, the row stays in insert.
        f.w<QSpinBox>(QStringLiteral("ed_id_vg"))->setValue(1);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(f.vorgaenge().state(), DataSet::State::Insert);
        f.klick(QStringLiteral("btn_abbrechen"));
        QCOMPARE(f.vorgaenge().state(), DataSet::State::Browse);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge")), 1);
    }

    void vorgangLoeschenMitProtokoll() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Counts of trip 2's plan objects and contingent, taken before the delete and checked
        // again after it.
        const int objekte = u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 2"));
        const int kontingent = u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 2"));
        QVERIFY(objekte > 0 && kontingent > 0);
        Fenster f;
        f.gehe(2);
        // Answered No, the question is asked once with its text and an empty title; nothing is
        // deleted and nothing is protocolled.
        s.answers.enqueue(false);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Vorgang wirklich löschen?"));
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 2")), 1);
        QVERIFY(protokoll(u).isEmpty());

        // Answered Yes, the trip is deleted, the list becomes 3, 1, and one protocol row names the
        // user and the trip.
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 2")), 0);
        QCOMPARE(f.nummern(), QList<int>({3, 1}));
        QCOMPARE(protokoll(u), QStringList{QStringLiteral("admin|Vorgang gelöscht: 2")});
        // Its plan objects and contingent stay where they are.
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 2")), objekte);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 2")), kontingent);

        // A number typed but not saved: the stored trip goes and is named.
        f.gehe(3);
        // The number is changed in the field but not saved; the delete removes the stored trip 3,
        // and the protocol names 3, not 33.
        f.w<QSpinBox>(QStringLiteral("ed_id_vg"))->setValue(33);
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG in (3, 33)")), 0);
        QCOMPARE(protokoll(u).last(), QStringLiteral("admin|Vorgang gelöscht: 3"));

        // An empty list: nothing is asked.
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(f.vorgaenge().recordCount(), 0);
        const int gefragt = s.questions.size();
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.questions.size(), gefragt);
        QVERIFY(s.messages.isEmpty());
    }

    void vorgangstypen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        f.w<QTabWidget>(QStringLiteral("pc_vorgaenge"))->setCurrentIndex(1);
        f.taste(Qt::Key_F6);
        QCOMPARE(f.typen().state(), DataSet::State::Insert);
        // The next type number follows the demo's 1 to 5.
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_vorgangstyp"))->value(), 6);
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_typ_text_kurz")));
        QTest::keyClicks(f.w(QStringLiteral("ed_typ_text_kurz")), QStringLiteral("Stadtreise"));
        f.taste(Qt::Key_F8);
        QCOMPARE(u.db().scalar(QStringLiteral("select Text_kurz from Vorgangstypen where Vorgangstyp = 6")).toString(),
                 QStringLiteral("Stadtreise"));
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("btn_neu")));
        auto* typ = f.w<QComboBox>(QStringLiteral("cb_vorgangstyp"));
        // The trip page's type drop-down gains the new type at once, as its sixth entry.
        QCOMPARE(typ->count(), 6);
        QCOMPARE(typ->itemText(5), QStringLiteral("Stadtreise"));

        // A renamed type shows in the trip list.
        QVERIFY(f.typen().locate(QStringLiteral("Vorgangstyp"), {1}));
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_typ_text_kurz"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Bustour"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(f.nummern(), QList<int>({2, 3, 1}));
        QCOMPARE(f.zelle(0, 12), QStringLiteral("Bustour"));
        QCOMPARE(f.zelle(2, 12), QStringLiteral("Bustour"));

        // Deleting a type: asked, protocolled; its trips keep the number.
        QVERIFY(f.typen().locate(QStringLiteral("Vorgangstyp"), {3}));
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Vorgangstyp wirklich löschen?"));
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen where Vorgangstyp = 3")), 0);
        QCOMPARE(feld(u, 3, QStringLiteral("Vorgangstyp")).toInt(), 3);
        QCOMPARE(protokoll(u), QStringList{QStringLiteral("admin|Vorgangstyp gelöscht: 3")});
        QCOMPARE(typ->findData(3), -1);
        QCOMPARE(f.zelle(1, 3), QStringLiteral("3"));
        QCOMPARE(f.zelle(1, 12), QString());
        QVERIFY(s.messages.isEmpty());
    }

    void letzterVorgangstypBleibt() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // The text breaks lines with "\r\r".
        const QString meldung =
            QStringLiteral("mindestens ein Vorgangstyp muß vorhanden sein\r\rdamit Vorgänge angelegt werden können!");
        // Only type 1 is left: deleting it is refused with the message and asks no question.
        u.db().execute(QStringLiteral("delete from Vorgangstypen where Vorgangstyp > 1"));
        Fenster f;
        f.w<QTabWidget>(QStringLiteral("pc_vorgaenge"))->setCurrentIndex(1);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.messageTexts(), QStringList{meldung});
        QVERIFY(s.questions.isEmpty());
        // A new type not saved yet does not count.
        f.taste(Qt::Key_F6);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.messageTexts(), QStringList({meldung, meldung}));
        QVERIFY(s.questions.isEmpty());
        f.klick(QStringLiteral("btn_abbrechen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), 1);

        // Without any type no trip can be made.
        u.db().execute(QStringLiteral("delete from Vorgangstypen"));
        f.w<QTabWidget>(QStringLiteral("pc_vorgaenge"))->setCurrentIndex(0);
        f.klick(QStringLiteral("btn_neu"));
        QCOMPARE(s.messageTexts().size(), 3);
        QCOMPARE(s.messageTexts().last(), meldung);
        QCOMPARE(f.vorgaenge().state(), DataSet::State::Browse);
        QCOMPARE(f.vorgaenge().recordCount(), 3);
    }

    void kopieErstellen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The copy's start date comes from this clock, 12 Dec 2026.
        s.clock = QDateTime(QDate(2026, 12, 12), QTime(15, 0));
        anmelden();
        // Trip 1's plan objects are set to status 3, and the copy's objects must all have status
        // 0.
        u.db().execute(QStringLiteral("update GastroObjekte set Status = 3 where ID_VG = 1"));
        const int objekte = u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 1"));
        const int zeilen = u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 1"));
        Fenster f;
        f.gehe(1);
        f.klick(QStringLiteral("btn_kopieren"));
        QVERIFY(s.messages.isEmpty());
        // The copy is the current row of the list read anew, newest first.
        QCOMPARE(f.nummern(), QList<int>({2, 3, 1, 4}));
        QCOMPARE(f.vorgaenge().asInt(QStringLiteral("ID_VG")), 4);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_text_kurz"))->text(), QStringLiteral("Gardasee Frühlingsreise"));
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_datumzeit"))->date(), QDate(2026, 12, 12));
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_datumzeitbis"))->date(), QDate(2027, 4, 24));
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4 and Status = 0")), objekte);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 4")), zeilen);
        // No customer bookings are copied, so the copy's customer count is 0.
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where ID_VG = 4")), 0);
        // No customers came along.
        QCOMPARE(f.zelle(3, 7), QStringLiteral("0"));

        // A pending edit is saved first and copied with the trip.
        f.gehe(2);
        // Typing puts trip 2 into edit. The copy saves that edit first, so both trip 2 and its
        // copy, 5, carry "WA-2027-02X".
        QTest::keyClicks(f.w(QStringLiteral("ed_buchungsnummer")), QStringLiteral("X"));
        f.klick(QStringLiteral("btn_kopieren"));
        QCOMPARE(feld(u, 2, QStringLiteral("Buchungsnummer")).toString(), QStringLiteral("WA-2027-02X"));
        QCOMPARE(feld(u, 5, QStringLiteral("Buchungsnummer")).toString(), QStringLiteral("WA-2027-02X"));
        QCOMPARE(f.vorgaenge().asInt(QStringLiteral("ID_VG")), 5);
        QVERIFY(s.messages.isEmpty());
    }

    void kopieFehlschlagHinterlaesstNichts() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // An index the copy's contingent rows break stops the copy after its
        // trip row and plan objects were written.
        u.db().execute(QStringLiteral("create unique index ix_kopie_scheitert on KontingentZuVorgang (Artikel) "
                                      "where ID_VG <> 2 and ID_VG <> 3"));
        Fenster f;
        f.gehe(1);
        f.klick(QStringLiteral("btn_kopieren"));
        // One box with the fixed prefix followed by the engine's reason.
        QCOMPARE(s.messages.size(), 1);
        const QString text = s.messages.at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral("Die Kopie wurde nicht erstellt: ")) &&
                     text.size() > QStringLiteral("Die Kopie wurde nicht erstellt: ").size(),
                 qPrintable(text));
        // Nothing of trip 4 remains and no transaction is left open; the list and its current row
        // are as before.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 4")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4")), 0);
        QVERIFY(!u.db().inTransaction());
        QCOMPARE(f.nummern(), QList<int>({2, 3, 1}));
        QCOMPARE(f.vorgaenge().asInt(QStringLiteral("ID_VG")), 1);

        // No number can be drawn.
        u.db().execute(QStringLiteral("delete from KontingentZuVorgang where ID_VG = 4"));
        // With the trip table renamed no number can be drawn: the copy stops with its own message
        // and writes no plan objects.
        u.db().execute(QStringLiteral("alter table Vorgaenge rename to VorgaengeWeg"));
        f.klick(QStringLiteral("btn_kopieren"));
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Neue Vorgangsnummer konnte nicht ermittelt werden!"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4")), 0);
        QVERIFY(!u.db().inTransaction());
    }

    void uebergabeAnBelegerfassung() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        StellvertretendeBelegerfassung beleg;
        VorgangEmpfaengerListe::add(vorgangsauswahl::Rechnung, &beleg);
        // The screen is not shown at construction; alsAuswahlZeigen shows it non-modally, on trip
        // 3, with the hand-over button.
        Fenster f(false);
        f.f->alsAuswahlZeigen(vorgangsauswahl::Rechnung, 3);
        QVERIFY(f.f->isVisible());
        QVERIFY(!f.f->isModal());
        QVERIFY(f.w(QStringLiteral("btn_uebergeben"))->isVisible());
        QCOMPARE(f.f->aufruferCode(), vorgangsauswahl::Rechnung);
        QCOMPARE(f.vorgaenge().asInt(QStringLiteral("ID_VG")), 3);
        // A pending edit is saved and handed over.
        QTest::keyClicks(f.w(QStringLiteral("ed_text_kurz")), QStringLiteral(" 2027"));
        f.klick(QStringLiteral("btn_uebergeben"));
        const QString name = QStringLiteral("Donaukreuzfahrt Passau–Budapest 2027");
        QCOMPARE(beleg.uebergaben, (QList<QPair<int, QString>>{{3, name}}));
        QCOMPARE(feld(u, 3, QStringLiteral("Text_kurz")).toString(), name);
        // After the hand-over the screen hides, forgets the caller code, and asks registered
        // callers to reload their trip list once.
        QVERIFY(!f.f->isVisible());
        QCOMPARE(f.f->aufruferCode(), QString());
        QCOMPARE(beleg.neuLaden, 1);

        // Opened from the menu the hand-over is not offered.
        f.oeffnen();
        QVERIFY(f.w(QStringLiteral("btn_uebergeben"))->isHidden());
        f.f->close();
        QCOMPARE(beleg.neuLaden, 2);

        // Nothing to hand over.
        u.db().execute(QStringLiteral("delete from Vorgaenge"));
        f.f->alsAuswahlZeigen(vorgangsauswahl::Rechnung);
        f.klick(QStringLiteral("btn_uebergeben"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("kein Vorgang gewählt!")});
        QVERIFY(f.f->isVisible());
        QCOMPARE(beleg.uebergaben.size(), 1);
    }

    void schliessenSpeichertOderVerwirft() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        StellvertretendeBelegerfassung beleg;
        VorgangEmpfaengerListe::add(vorgangsauswahl::Rechnung, &beleg);
        Fenster f;
        f.gehe(1);
        QTest::keyClicks(f.w(QStringLiteral("ed_buchungsnummer")), QStringLiteral("-A"));
        // Escape closes the screen and saves the pending edit "-A". The callers reload, and both
        // data sets are closed.
        f.taste(Qt::Key_Escape);
        QVERIFY(!f.f->isVisible());
        QCOMPARE(feld(u, 1, QStringLiteral("Buchungsnummer")).toString(), QStringLiteral("GS-2027-01-A"));
        QCOMPARE(beleg.neuLaden, 1);
        QVERIFY(!f.vorgaenge().isOpen() && !f.typen().isOpen());

        // A trip that cannot be saved is dropped without a word.
        f.oeffnen();
        f.taste(Qt::Key_F6);
        // A new trip with the existing number 1 cannot be saved; closing drops it without a box
        // and leaves 3 trips.
        f.w<QSpinBox>(QStringLiteral("ed_id_vg"))->setValue(1);
        QTest::keyClicks(f.w(QStringLiteral("ed_text_kurz")), QStringLiteral("Doppelt"));
        f.klick(QStringLiteral("btn_schliessen"));
        QVERIFY(!f.f->isVisible());
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge")), 3);
        QCOMPARE(beleg.neuLaden, 2);
    }

    void planFensterOeffner() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QTableView* view = f.liste()->view();
        // Double-clicks the name column of a row, with the event order a real double click
        // produces.
        auto doppelklick = [&](int row) {
            // press and release, then the second press arrives as a double click
            const QPoint p = view->visualRect(view->model()->index(row, 5)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
        };
        // Without a plan opener a double click does nothing.
        doppelklick(1); // without a plan window nothing opens

        QList<int> geoeffnet;
        // The opener gets the screen as parent and the trip number. It books customer 9999 on the
        // lowest table number of tab 2 of that trip, so the count in column 9 must rise by one.
        f.f->setPlanOeffner([&](QWidget* parent, int vorgang) {
            QCOMPARE(parent, f.f.get());
            geoeffnet << vorgang;
            // The plan window books a customer on an object of tab 2.
            u.db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, "
                                          "Rechnungsempfaenger, Vermittler) select 1, ID_VG, Ort, min(Tischnummer), 9999, -1, -1 "
                                          "from GastroObjekte where ID_VG = :v and Ort = 2 group by ID_VG, Ort"),
                           {{QStringLiteral("v"), vorgang}});
        });
        // Once an opener is set, the "Vorgang öffnen" button is shown.
        QVERIFY(f.w(QStringLiteral("btn_oeffnen"))->isVisible());
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_oeffnen"))->text(), QStringLiteral("Vorgang öffnen"));
        f.gehe(3);
        const QString vorher = f.zelle(1, 9);
        // The pending "!" is saved before the plan opens.
        QTest::keyClicks(f.w(QStringLiteral("ed_text_kurz")), QStringLiteral("!"));
        f.klick(QStringLiteral("btn_oeffnen"));
        QCOMPARE(geoeffnet, QList<int>{3});
        QVERIFY(feld(u, 3, QStringLiteral("Text_kurz")).toString().endsWith(u'!'));
        // The counts are read again when the plan closes.
        QCOMPARE(f.zelle(1, 9), QString::number(vorher.toInt() + 1));
        QCOMPARE(f.zelle(1, 9), QString::number(AnzahlKundenAufLasche(1, 3, 2)));
        QCOMPARE(f.vorgaenge().asInt(QStringLiteral("ID_VG")), 3);

        // A double click on row 2 (trip 1) opens the plan for trip 1.
        doppelklick(2);
        QCOMPARE(geoeffnet, QList<int>({3, 1}));

        // Removing the opener hides the button again.
        f.f->setPlanOeffner(nullptr);
        QVERIFY(f.w(QStringLiteral("btn_oeffnen"))->isHidden());
        QVERIFY(s.messages.isEmpty());
    }

    void navigatorUndTasten() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        // The navigator's copy button is hidden until F2 shows it.
        QToolButton* kopie = f.navigator()->button(Navigator::Button::Copy);
        QVERIFY(kopie->isHidden());
        QVERIFY(!f.navigator()->button(Navigator::Button::First)->isHidden());
        f.taste(Qt::Key_F2);
        QVERIFY(!kopie->isHidden());

        // The copy puts the cursor into the number for a new one.
        f.gehe(3);
        // The navigator copy starts an Insert holding trip 3's values, with the focus in the
        // number and the customer count at 0. Saving under 77 stores trip 3's name and type and
        // leaves trip 3 as it is.
        kopie->click();
        QCOMPARE(f.vorgaenge().state(), DataSet::State::Insert);
        auto* nr = f.w<QSpinBox>(QStringLiteral("ed_id_vg"));
        QCOMPARE(QApplication::focusWidget(), nr);
        QCOMPARE(f.vorgaenge().asInt(QStringLiteral("KundenLasche1")), 0);
        nr->selectAll();
        QTest::keyClicks(nr, QStringLiteral("77"));
        f.taste(Qt::Key_F8);
        QCOMPARE(feld(u, 77, QStringLiteral("Text_kurz")).toString(), QStringLiteral("Donaukreuzfahrt Passau–Budapest"));
        QCOMPARE(feld(u, 77, QStringLiteral("Vorgangstyp")).toInt(), 3);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 3")), 1);

        // Key field colour, focus colour, Enter moves on.
        QCOMPARE(nr->palette().color(QPalette::Base), QColor(0xC0, 0xDC, 0xC0));
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_text_kurz"));
        name->setFocus();
        QCOMPARE(name->palette().color(QPalette::Base), QColor(0, 255, 255));
        // Return moves the focus on to the type drop-down.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("cb_vorgangstyp")));

        // On the type page the navigator moves over the types.
        f.w<QTabWidget>(QStringLiteral("pc_vorgaenge"))->setCurrentIndex(1);
        // On the type page the navigator's Last goes to type 5 and leaves the current trip at 77.
        f.navigator()->button(Navigator::Button::Last)->click();
        QCOMPARE(f.typen().asInt(QStringLiteral("Vorgangstyp")), 5);
        QCOMPARE(f.vorgaenge().asInt(QStringLiteral("ID_VG")), 77);
        QVERIFY(s.messages.isEmpty());
    }

    void einstellungenBleibenGespeichert() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        {
            // The first screen is closed inside the block, so its labels are stored before the
            // settings are read.
            Fenster f;
            f.w<QLineEdit>(QStringLiteral("ed_sonstiges2"))->setText(QStringLiteral("Reiseleitung"));
            f.w<QLineEdit>(QStringLiteral("ed_markerrot"))->setText(QStringLiteral("Anzahlung offen"));
            f.f->close();
        }
        // The labels are stored under the group frm_vorgaenge as "<name>.Text". Unchanged fields
        // are stored with their defaults, and a new screen reads them back.
        auto st = openSettings();
        st->beginGroup(QStringLiteral("frm_vorgaenge"));
        QCOMPARE(st->value(QStringLiteral("ed_sonstiges2.Text")).toString(), QStringLiteral("Reiseleitung"));
        QCOMPARE(st->value(QStringLiteral("ed_sonstiges1.Text")).toString(), QStringLiteral("Sonstiges  1"));
        QCOMPARE(st->value(QStringLiteral("ed_markerrot.Text")).toString(), QStringLiteral("Anzahlung offen"));
        QCOMPARE(st->value(QStringLiteral("ed_markerblau.Text")).toString(), QStringLiteral("Markierung 4"));
        st->endGroup();
        Fenster f;
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_sonstiges2"))->text(), QStringLiteral("Reiseleitung"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_markerrot"))->text(), QStringLiteral("Anzahlung offen"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_markergruen"))->text(), QStringLiteral("Markierung 1"));
        QVERIFY(s.messages.isEmpty());
    }

    void listeSortierenUndFiltern() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        // The first click on "VG Nr." sorts ascending, and a second click reverses the order.
        f.titelKlick(3);
        QCOMPARE(f.nummern(), QList<int>({1, 2, 3}));
        f.titelKlick(3);
        QCOMPARE(f.nummern(), QList<int>({3, 2, 1}));
        // The counted columns sort as well.
        f.titelKlick(7);
        QList<int> kunden;
        for (int r = 0; r < 3; ++r)
            kunden << f.zelle(r, 7).toInt();
        QVERIFY(std::is_sorted(kunden.begin(), kunden.end()));
        QCOMPARE(f.liste()->sortColumn(), 7);

        // The filter bar, and "Alle Vorgänge" clears it.
        QTest::keyClicks(f.liste()->filterEdit(5), QStringLiteral("Wien"));
        QCOMPARE(f.nummern(), QList<int>{2});
        QTest::keyClicks(f.liste()->filterEdit(12), QStringLiteral("Schiff"));
        QCOMPARE(f.vorgaenge().recordCount(), 0);
        f.klick(QStringLiteral("btn_alle_vorgaenge"));
        QCOMPARE(f.vorgaenge().recordCount(), 3);
        QCOMPARE(f.liste()->filterEdit(5)->text(), QString());
        QCOMPARE(f.vorgaenge().filter(), QString());
        QVERIFY(s.messages.isEmpty());
    }

    // On a 1366 x 768 display both pages fit and every button of the two
    // rows at the foot stays on the screen, the optional ones shown.
    void passtAufEineAnzeigeVon1366x768() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        const QRect anzeige(0, 0, 1366, 768);
        QVERIFY(anzeige.contains(QRect(QPoint(0, 0), f.f->size())));
        // A plan opener and the selection mode make the optional buttons visible, so every button
        // is checked while shown.
        f.f->setPlanOeffner([](QWidget*, int) {});
        f.f->alsAuswahlZeigen(vorgangsauswahl::Rechnung);
        // The window is set to the full display; on each page every button must be visible and lie
        // inside it.
        f.f->setGeometry(anzeige);
        auto* seiten = f.w<QTabWidget>(QStringLiteral("pc_vorgaenge"));
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QCOMPARE(f.f->size(), anzeige.size());
            for (const char* name : {"btn_neu", "btn_uebernehmen", "btn_loeschen", "btn_abbrechen", "btn_kopieren",
                                     "nav_vorgaenge", "btn_oeffnen", "btn_schliessen", "btn_hilfe", "btn_uebergeben"}) {
                auto* knopf = f.w(QString::fromLatin1(name));
                QVERIFY2(knopf->isVisible(), name);
                QVERIFY2(anzeige.contains(QRect(knopf->mapTo(f.f.get(), QPoint(0, 0)), knopf->size())), name);
            }
        }
    }

    void hauptmenueOeffnetVorgaenge() {
        TestUmgebung u(Daten::Demo);
        // The test installation's settings are written out before the application is built.
        TEinstellungen::instanz().speichern();
        ScriptedSeams s;
        TAnwendung anwendung;
        Tfrm_main& w = *anwendung.hauptfenster();
        QVERIFY(frm_vorgaenge);
        w.show();
        auto* benutzer = kind<QComboBox>(&w, QStringLiteral("ed_benutzer"));
        // The test logs in as sabine with password 2222; afterwards the bookings button is
        // enabled.
        benutzer->setCurrentIndex(benutzer->findText(QStringLiteral("sabine")));
        kind<QLineEdit>(&w, QStringLiteral("ed_passwort"))->setText(QStringLiteral("2222"));
        kind<QPushButton>(&w, QStringLiteral("btn_ok"))->click();
        QVERIFY(kind<QToolButton>(&w, QStringLiteral("btn_buchungen"))->isEnabled());
        QString titel;
        int zeilen = -1;
        // The trip screen opens modally, so the click does not return while it is open. A zero
        // timer queued on frm_vorgaenge runs inside its event loop, records the title and row
        // count, checks that the screen is modal, and rejects it so the click can return.
        QTimer::singleShot(0, frm_vorgaenge, [&] {
            titel = frm_vorgaenge->windowTitle();
            zeilen = kind<DataSet>(frm_vorgaenge, QStringLiteral("tbl_vorgaenge"))->recordCount();
            QVERIFY(frm_vorgaenge->isModal());
            frm_vorgaenge->reject();
        });
        kind<QToolButton>(&w, QStringLiteral("btn_buchungen"))->click();
        QCOMPARE(titel, QStringLiteral("VORGÄNGE"));
        QCOMPARE(zeilen, 3);
        QVERIFY(!frm_vorgaenge->isVisible());
    }
};

QTEST_MAIN(tst_vorgaenge)
#include "tst_vorgaenge.moc"
