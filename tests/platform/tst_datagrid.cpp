// The maintenance grid on both engines: title clicks sort ascending and then
// descending, the filter row and the screen's condition, the footer sums,
// the context menu, the current row in both directions and the amount format.
#include "platform/datagrid.h"
#include "platform/seams.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The test fixture shows Artikelstamm sorted by Artikel in a grid with four columns, where column
// 2 (Preis1) is an amount column. The grid is shown and exposed so that mouse clicks meet real
// header geometry.
struct Gitter {
    explicit Gitter(Connection& db) : ds(db) {
        ds.setTable(QStringLiteral("Artikelstamm"));
        ds.setSort(QStringLiteral("Artikel"));
        grid.setDataSet(&ds);
        grid.setColumns({{QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                         {QStringLiteral("Name_AR"), QStringLiteral("Name"), {}, {}},
                         amountColumn(QStringLiteral("Preis1"), QStringLiteral("Preis 1")),
                         {QStringLiteral("Artikelgruppe"), QStringLiteral("AGR"), {}, {}}});
        grid.resize(700, 400);
        ds.open();
        grid.show();
        // Header positions are only valid once the window is exposed. If this fails, QVERIFY
        // records the failure and returns from the constructor early.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    void titelKlick(int spalte) {
        QHeaderView* h = grid.view()->horizontalHeader();
        // sectionViewportPosition is relative to the header's viewport, so the click lands 4
        // pixels inside the section's left edge even after scrolling, halfway down the header.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(spalte) + 4, h->height() / 2));
    }
    QString erste(const QString& feld) { return ds.asString(feld); }
    DataSet ds;
    DataGrid grid;
};

// The where text is appended directly, so it must begin with a space, as in " where Artikelgruppe
// = 3".
double summe(TestUmgebung& u, const QString& where = QString()) {
    return u.db().scalar(QStringLiteral("select sum(Preis1) from Artikelstamm") + where).toDouble();
}

} // namespace

class tst_datagrid : public QObject {
    Q_OBJECT
private slots:
    // Expected results: a dot between thousands, a comma before exactly two rounded decimals, and
    // no minus sign when the value rounds to zero. For example, 999.999 rounds up and carries into
    // a new thousands group.
    void betragsformat_data() {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << 0.0 << "0,00";
        QTest::newRow("tausender") << 1234.5 << "1.234,50";
        QTest::newRow("negativ") << -1234.5 << "-1.234,50";
        QTest::newRow("millionen") << 1234567.891 << "1.234.567,89";
        QTest::newRow("klein") << 0.07 << "0,07";
        QTest::newRow("fast null negativ") << -0.001 << "0,00";
        QTest::newRow("aufrunden") << 999.999 << "1.000,00";
    }
    void betragsformat() {
        QFETCH(double, betrag);
        QFETCH(QString, text);
        QCOMPARE(formatBetrag(betrag), text);
        // The two formatting functions must give the same text for every row.
        QCOMPARE(formatBetragWert(betrag), text);
    }

    void titelklickSortiertAufUndAb() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Gitter g(u.db());
        QVERIFY(g.grid.view()->alternatingRowColors());
        // The sort column starts at 0 because the data set was sorted by Artikel, which is the
        // first grid column.
        QCOMPARE(g.grid.sortColumn(), 0); // taken from the data set's order
        const double min = u.db().scalar(QStringLiteral("select min(Preis1) from Artikelstamm")).toDouble();
        const double max = u.db().scalar(QStringLiteral("select max(Preis1) from Artikelstamm")).toDouble();
        // The first click on a column sorts it ascending. The data set moves to its first row,
        // which therefore carries the minimum price.
        g.titelKlick(2);
        QCOMPARE(g.ds.asDouble(QStringLiteral("Preis1")), min);
        QCOMPARE(g.grid.sortOrder(), Qt::AscendingOrder);
        g.titelKlick(2);
        QCOMPARE(g.ds.asDouble(QStringLiteral("Preis1")), max);
        QCOMPARE(g.grid.sortOrder(), Qt::DescendingOrder);
        QCOMPARE(g.grid.view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // A third click on the same column goes back to ascending, so the sort cycles and never
        // becomes unsorted.
        g.titelKlick(2);
        QCOMPARE(g.ds.asDouble(QStringLiteral("Preis1")), min);
        // Another column starts ascending again, even after a descending one.
        g.titelKlick(2);
        // Column 2 is now descending after the fourth click, yet column 0 still starts ascending.
        g.titelKlick(0);
        QCOMPARE(g.ds.sort().toLower(), QStringLiteral("artikel"));
        QCOMPARE(g.grid.view()->horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(g.grid.view()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // No message went through the seams during any of the sorting.
        QVERIFY(s.messages.isEmpty());
    }

    void ausstehendeAenderungVorDemSortieren() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Gitter g(u.db());
        bool erlaubt = false;
        int gefragt = 0;
        // The hook is asked before any sort or row change while an edit is pending. When it is
        // allowed, it posts the edit itself. When it returns false, the action is vetoed.
        g.grid.setSaveHook([&] {
            ++gefragt;
            if (erlaubt)
                g.ds.post();
            return erlaubt;
        });
        // setValue on a browsed row puts the data set into Edit state.
        g.ds.setValue(QStringLiteral("Name_AR"), QStringLiteral("geändert"));
        g.titelKlick(1);
        // The hook refused, so the edit stays pending and the sort order is unchanged.
        QCOMPARE(gefragt, 1);
        QCOMPARE(g.ds.state(), DataSet::State::Edit);
        QCOMPARE(g.ds.sort().toLower(), QStringLiteral("artikel"));
        // A click on another row is refused as well; the selection stays.
        const int zeile = g.ds.currentIndex();
        // Changing the view's current index counts as a row change, so the hook is asked again.
        g.grid.view()->setCurrentIndex(g.grid.model()->index(zeile + 2, 0));
        QCOMPARE(gefragt, 2);
        QCOMPARE(g.ds.currentIndex(), zeile);
        QCOMPARE(g.grid.view()->currentIndex().row(), zeile);
        erlaubt = true;
        // This time the hook posts the edit and allows the move, so both the data set and the
        // database show the change.
        g.grid.view()->setCurrentIndex(g.grid.model()->index(zeile + 2, 0));
        QCOMPARE(g.ds.currentIndex(), zeile + 2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Name_AR = 'geändert'")), 1);

        // Without a hook the grid posts itself and shows a failure.
        g.grid.setSaveHook({});
        // Artikel "HP" is already a key. Without a hook the grid posts the edit itself, the post
        // fails, and exactly one message is shown while the current row stays where it was.
        g.ds.setValue(QStringLiteral("Artikel"), QStringLiteral("HP")); // exists
        g.grid.view()->setCurrentIndex(g.grid.model()->index(0, 0));
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(g.ds.currentIndex(), zeile + 2);
    }

    // Checks that the current row stays in sync both ways: view to data set, data set to view
    // (including the selection), after an append, and after a cancel.
    void aktuelleZeileInBeideRichtungen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Gitter g(u.db());
        g.grid.view()->setCurrentIndex(g.grid.model()->index(3, 1));
        QCOMPARE(g.ds.currentIndex(), 3);
        g.ds.moveTo(5);
        QCOMPARE(g.grid.view()->currentIndex().row(), 5);
        QVERIFY(g.grid.view()->selectionModel()->isRowSelected(5, {}));
        g.ds.append();
        // After moveTo(5), the appended record becomes the view's current row at index 6.
        QCOMPARE(g.grid.view()->currentIndex().row(), 6);
        g.ds.cancel();
        QCOMPARE(g.grid.view()->currentIndex().row(), g.ds.currentIndex());
    }

    void filterzeileUndBedingung() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Gitter g(u.db());
        const int alle = g.ds.recordCount();
        QVERIFY(!g.grid.isFilterRowVisible());
        // The caller owns the menu that createContextMenu returns, so the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(g.grid.createContextMenu(QPoint(5, 5)));
        QAction* zeile = menu->findChild<QAction*>(QStringLiteral("act_filterzeile"));
        QVERIFY(zeile && zeile->isCheckable() && !zeile->isChecked());
        zeile->trigger();
        QVERIFY(g.grid.isFilterRowVisible());
        // "Clear column filters" stays disabled while all filter cells are empty.
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("act_filterLoeschen"))->isEnabled());

        // A filter cell: the beginning of the column's text, any letter case.
        QLineEdit* name = g.grid.filterEdit(1);
        QVERIFY(name && name->isVisible());
        // Each filter edit is as wide as its header section.
        QCOMPARE(name->geometry().width(), g.grid.view()->horizontalHeader()->sectionSize(1));
        // Typing lowercase "bus" finds names that start with "Bus", so the cell filter is a prefix
        // match that ignores letter case.
        QTest::keyClicks(name, QStringLiteral("bus"));
        QCOMPARE(g.ds.recordCount(), u.anzahl(QStringLiteral("select * from Artikelstamm where Name_AR like 'Bus%'")));
        QVERIFY(g.ds.recordCount() > 1);
        // Artikelgruppe is compared as text as well, so "2" becomes a prefix match on the cast
        // value.
        QTest::keyClicks(g.grid.filterEdit(3), QStringLiteral("2"));
        // The screen's own condition joins with "and".
        QVERIFY(g.grid.applyFilter(QStringLiteral("Preis1 > 50")));
        // The screen's condition comes first in parentheses. Each non-empty cell adds "cast(field
        // as varchar(255)) like 'text%'" with the text as typed, all joined with "and".
        QCOMPARE(g.ds.filter(), QStringLiteral("(Preis1 > 50) and (cast(Name_AR as varchar(255)) like 'bus%') and "
                                               "(cast(Artikelgruppe as varchar(255)) like '2%')"));
        QCOMPARE(g.ds.recordCount(),
                 u.anzahl(QStringLiteral("select * from Artikelstamm where Name_AR like 'Bus%' and Preis1 > 50 and Artikelgruppe = 2")));
        // A new menu is built because the first one was created while its clear action was
        // disabled.
        menu.reset(g.grid.createContextMenu(QPoint(5, 5)));
        menu->findChild<QAction*>(QStringLiteral("act_filterLoeschen"))->trigger();
        QCOMPARE(g.grid.filterEdit(1)->text(), QString());
        // Clearing the cells empties their text and keeps only the screen's own condition.
        QCOMPARE(g.ds.filter(), QStringLiteral("Preis1 > 50"));

        // A condition that cannot be applied leaves the list unfiltered.
        QVERIFY(!g.grid.applyFilter(QStringLiteral("Preis1 >> 'x")));
        QVERIFY(g.ds.isOpen());
        QCOMPARE(g.ds.filter(), QString());
        QCOMPARE(g.ds.recordCount(), alle);
        QVERIFY(s.messages.isEmpty());
    }

    void fusszeileMitSummen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Gitter g(u.db());
        // Without sum fields the footer is empty.
        QCOMPARE(g.grid.footerText(2), QString());
        g.grid.setSumFields({QStringLiteral("Preis1")});
        // The footer of a sum column shows the total in the amount format, and other columns stay
        // empty.
        QCOMPARE(g.grid.footerText(2), formatBetrag(summe(u)));
        QCOMPARE(g.grid.footerText(1), QString());
        // The footer is recomputed after a filter, a post and a remove, each time matching a fresh
        // sum from the database.
        g.grid.applyFilter(QStringLiteral("Artikelgruppe = 3"));
        QCOMPARE(g.grid.footerText(2), formatBetrag(summe(u, QStringLiteral(" where Artikelgruppe = 3"))));
        g.ds.setValue(QStringLiteral("Preis1"), g.ds.asDouble(QStringLiteral("Preis1")) + 1000.25);
        g.ds.post();
        QCOMPARE(g.grid.footerText(2), formatBetrag(summe(u, QStringLiteral(" where Artikelgruppe = 3"))));
        // The formatted total carries a thousands dot.
        QVERIFY(g.grid.footerText(2).contains(u'.'));
        g.ds.remove();
        QCOMPARE(g.grid.footerText(2), formatBetrag(summe(u, QStringLiteral(" where Artikelgruppe = 3"))));
        // Amount columns show the same format in their cells.
        QCOMPARE(g.grid.model()->index(0, 2).data().toString(), formatBetrag(g.ds.rowValue(0, g.ds.fieldIndex(QStringLiteral("Preis1"))).toDouble()));
    }

    void kontextmenueKopiert() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Gitter g(u.db());
        QVERIFY(g.ds.locate(QStringLiteral("Artikel"), {QStringLiteral("GALA")}));
        // The menu is opened over the Name cell of the GALA row, so "Zelle kopieren" copies that
        // cell.
        const QRect zelle = g.grid.view()->visualRect(g.grid.model()->index(g.ds.currentIndex(), 1));
        std::unique_ptr<QMenu> menu(g.grid.createContextMenu(zelle.center()));
        QStringList texte;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texte << a->text();
        // The visible labels must appear in this order, with separators skipped.
        QCOMPARE(texte, QStringList({"Zelle kopieren", "Zeile kopieren", "Filterzeile anzeigen", "Spaltenfilter löschen"}));
        menu->findChild<QAction*>(QStringLiteral("act_zelleKopieren"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Galaabend mit Menü"));
        menu->findChild<QAction*>(QStringLiteral("act_zeileKopieren"))->trigger();
        // "Zeile kopieren" joins the displayed texts of all grid columns with tabs, in column
        // order. Amounts appear formatted, as in "59,00".
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("GALA\tGalaabend mit Menü\t59,00\t4"));
    }

    void bearbeitbarSpeichertJedeZelle() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Gitter g(u.db());
        // The data set is reopened after adding the calculated field, so the field becomes part of
        // the record.
        g.ds.addCalculatedField(QStringLiteral("Doppelt"));
        g.ds.open();
        DataSetModel* m = g.grid.model();
        // The tester checks the model's contract after every change the test makes.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QModelIndex name = m->index(1, 1);
        // read-only unless asked for
        QVERIFY(!(m->flags(name) & Qt::ItemIsEditable));
        QVERIFY(!m->setData(name, QStringLiteral("x")));
        g.grid.setEditable(true);
        QVERIFY(m->flags(name) & Qt::ItemIsEditable);
        // calculated fields are never written
        g.grid.setColumns({{QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                           {QStringLiteral("Name_AR"), QStringLiteral("Name"), {}, {}},
                           amountColumn(QStringLiteral("Preis1"), QStringLiteral("Preis 1")),
                           {QStringLiteral("Doppelt"), QStringLiteral("D"), {}, {}}});
        QVERIFY(!(m->flags(m->index(0, 3)) & Qt::ItemIsEditable));
        QSignalSpy fehler(&g.grid, &DataGrid::editFailed);

        const QString artikel = m->index(1, 0).data().toString();
        // setData moves to row 1, writes the value and posts it at once, leaving no edit pending.
        QVERIFY(m->setData(name, QStringLiteral("Geändert")));
        QCOMPARE(g.ds.currentIndex(), 1);
        QVERIFY(!g.ds.isEditing());
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_AR from Artikelstamm where Artikel = :a"), {{QStringLiteral("a"), artikel}}).toString(),
                 QStringLiteral("Geändert"));
        // an emptied number becomes NULL, not an empty text
        QVERIFY(m->setData(m->index(1, 2), QString()));
        QVERIFY(u.db().scalar(QStringLiteral("select Preis1 from Artikelstamm where Artikel = :a"), {{QStringLiteral("a"), artikel}}).isNull());
        // a refused change is reported and undone
        const QString erster = m->index(0, 0).data().toString();
        // Giving row 1 the key of row 0 fails. editFailed is emitted once, the edit is cancelled,
        // and the cell shows the old key again.
        QVERIFY(!m->setData(m->index(1, 0), erster));
        QCOMPARE(fehler.size(), 1);
        QCOMPARE(m->index(1, 0).data().toString(), artikel);
        QVERIFY(!g.ds.isEditing());
        QVERIFY(s.messages.isEmpty()); // the screen decides what to show
        g.grid.setEditable(false);
        QVERIFY(!(m->flags(name) & Qt::ItemIsEditable));
    }
};

QTEST_MAIN(tst_datagrid)
#include "tst_datagrid.moc"
