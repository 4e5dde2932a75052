// What users type into search fields and filter cells is found as typed on
// both engines: a backslash, "%" and "_" are plain characters, letters fold
// case as before, and a date column filters by its text as the grid shows it.
#include "masterdata/kunden_logik.h"
#include "platform/datagrid.h"
#include "platform/searchfilter.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Customers of company 1 whose names and birthdays tell the cases apart.
void kundenAnlegen(Connection& db) {
    // The rows come in pairs that differ in one point. Customers 1 and 2 differ only by the
    // backslash, 3 and 4 by "%", and 5 and 6 by "_". Customer 7 begins with an umlaut. The dates
    // set 3 Dec 2026 apart from 12 Mar 2026 (day and month swapped), and customer 3 has a time of
    // 14:30 on the same day as customer 1.
    const struct {
        int kunde;
        const char* name;
        QDateTime anlagedatum;
    } kunden[] = {
        {1, "x\\y Reisen", QDateTime(QDate(2026, 12, 3), QTime(0, 0))},
        {2, "xy Reisen", QDateTime(QDate(2026, 3, 12), QTime(0, 0))},
        {3, "50% Rabatt", QDateTime(QDate(2026, 12, 3), QTime(14, 30))},
        {4, "500 Reisen", QDateTime(QDate(2025, 12, 30), QTime(0, 0))},
        {5, "A_B Tours", {}},
        {6, "AxB Tours", {}},
        {7, "Öhlinger", {}},
    };
    for (const auto& k : kunden) {
        const QString name = QString::fromUtf8(k.name);
        // The name goes into both Name_KU and Suchbegriff, so the search-field filters (on
        // Suchbegriff) and the grid's Name filter cell must find the same rows.
        db.execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff, Kundengruppe, Anlagedatum) "
                                  "values (1, :pkunde, :pname, :pname, 1, :panlagedatum)"),
                   {{QStringLiteral("pkunde"), k.kunde},
                    {QStringLiteral("pname"), name},
                    {QStringLiteral("panlagedatum"), k.anlagedatum.isValid() ? QVariant(k.anlagedatum) : QVariant()}});
    }
}

// The Name_KU values of the data set's rows, in its current order, so a filter's result can be
// compared as a list.
QStringList namen(DataSet& ds) {
    QStringList l;
    const int n = ds.recordCount();
    for (int r = 0; r < n; ++r)
        l << ds.rowValue(r, ds.fieldIndex(QStringLiteral("Name_KU"))).toString();
    return l;
}

struct Kunden {
    // Sorting by Kunde makes the unfiltered order match kAlle. The grid has Name_KU as column 0
    // and Anlagedatum as column 1, which filterTippen addresses by index. The window must be
    // exposed before keys are sent to its filter cells.
    explicit Kunden(Connection& db) : ds(db) {
        ds.setTable(QStringLiteral("Kundenstamm"));
        ds.setSort(QStringLiteral("Kunde"));
        grid.setDataSet(&ds);
        grid.setColumns({{QStringLiteral("Name_KU"), QStringLiteral("Name"), {}, {}},
                         {QStringLiteral("Anlagedatum"), QStringLiteral("Anlagedatum"), {}, {}}});
        grid.setFilterRowVisible(true);
        grid.resize(600, 300);
        ds.open();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    // Types into a filter cell key by key, umlauts included, as a user does.
    void filterTippen(int spalte, const QString& text) {
        // Clearing first makes each call filter for `text` alone. Every key is sent as Key_unknown
        // carrying the character as its text, so "ö" arrives as typed even without a key code.
        QLineEdit* zelle = grid.filterEdit(spalte);
        zelle->clear();
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(zelle, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(zelle, &los);
        }
    }
    DataSet ds;
    DataGrid grid;
};

// The seven names in Kunde order, which is what an unfiltered Kunden shows.
const QStringList kAlle{"x\\y Reisen", "xy Reisen",  "50% Rabatt", "500 Reisen",
                        "A_B Tours",   "AxB Tours", "Öhlinger"};

} // namespace

class tst_suchmuster : public QObject {
    Q_OBJECT
private slots:
    void bedingungstext_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bedingung");
        // likePrefix doubles apostrophes and appends "%". An escape clause is added only when the
        // text holds a backslash, "%" or "_", each of which is then escaped: for example "50%"
        // becomes '50\%%' with escape '\'.
        QTest::newRow("schlicht") << "mei" << "Name like 'mei%'";
        QTest::newRow("Apostroph") << "O'N" << "Name like 'O''N%'";
        QTest::newRow("Backslash") << "x\\" << "Name like 'x\\\\%' escape '\\'";
        QTest::newRow("Prozent") << "50%" << "Name like '50\\%%' escape '\\'";
        QTest::newRow("Unterstrich") << "a_b" << "Name like 'a\\_b%' escape '\\'";
    }
    void bedingungstext() {
        QFETCH(QString, text);
        QFETCH(QString, bedingung);
        QCOMPARE(likePrefix(QStringLiteral("Name"), text), bedingung);
    }

    void sucheFindetWieGetippt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("gefunden");
        QTest::newRow("Backslash am Ende") << "x\\" << QStringList{"x\\y Reisen"};
        // "X\Y r" finds "x\y Reisen": letters fold case while the backslash only matches itself.
        QTest::newRow("Backslash innen") << "X\\Y r" << QStringList{"x\\y Reisen"};
        QTest::newRow("Prozent wörtlich") << "50%" << QStringList{"50% Rabatt"};
        QTest::newRow("Unterstrich wörtlich") << "a_b" << QStringList{"A_B Tours"};
        // A plain prefix matches both 1 and 2, listed in Kunde order.
        QTest::newRow("Präfix") << "x" << QStringList{"x\\y Reisen", "xy Reisen"};
        QTest::newRow("Umlaut") << "ö" << QStringList{"Öhlinger"};
    }
    // The master-data search fields (letter bar included), the customer
    // search and the grid's filter cells all find the same rows.
    void sucheFindetWieGetippt() {
        QFETCH(QString, text);
        QFETCH(QStringList, gefunden);
        // The environment comes first, then the seams, then the data, and the screen is built last
        // so it opens on the rows just inserted.
        TestUmgebung u;
        ScriptedSeams s;
        kundenAnlegen(u.db());
        Kunden k(u.db());
        QCOMPARE(namen(k.ds), kAlle);

        // The same text goes through three paths in turn: the master-data search filter on
        // Suchbegriff over all groups, the customer filter, and the grid's Name filter cell. Each
        // path must leave exactly `gefunden`.
        QVERIFY(k.grid.applyFilter(searchFilter(QStringLiteral("Kundengruppe"), kAllGroups, QStringLiteral("Suchbegriff"), text)));
        QCOMPARE(namen(k.ds), gefunden);
        QVERIFY(k.grid.applyFilter(KundenFilter(1, 1, text)));
        QCOMPARE(namen(k.ds), gefunden);

        // The earlier filter is cleared before typing, so the typed cell filter is the only one in
        // force.
        QVERIFY(k.grid.applyFilter(QString()));
        k.filterTippen(0, text);
        QCOMPARE(namen(k.ds), gefunden);
        // None of the three paths may show a message box.
        QVERIFY(s.messages.isEmpty());
    }

    void datumsfilterWieAngezeigt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("gefunden");
        // "03.12" finds customers 1 and 3 (3 Dec) but not 2 (12 Mar), so dates match in the dd.MM
        // order the grid shows.
        QTest::newRow("Tag und Monat") << "03.12" << QStringList{"x\\y Reisen", "50% Rabatt"};
        QTest::newRow("nicht verdreht") << "12.03" << QStringList{"xy Reisen"};
        QTest::newRow("ganzes Datum") << "30.12.2025" << QStringList{"500 Reisen"};
        // "03.12.2026 14" finds only customer 3, whose 14:30 is part of the shown text.
        QTest::newRow("mit Uhrzeit") << "03.12.2026 14" << QStringList{"50% Rabatt"};
        // Customer 1 has midnight as its time, and "03.12.2026 00" does not find it, so a midnight
        // value is shown without a time.
        QTest::newRow("Mitternacht ohne Uhrzeit") << "03.12.2026 00" << QStringList{};
        // The stored yyyy-MM form matches nothing, because the filter works on the shown text.
        QTest::newRow("gespeicherte Form") << "2026-12" << QStringList{};
    }
    void datumsfilterWieAngezeigt() {
        QFETCH(QString, text);
        QFETCH(QStringList, gefunden);
        TestUmgebung u;
        ScriptedSeams s;
        kundenAnlegen(u.db());
        Kunden k(u.db());
        k.filterTippen(1, text);
        QCOMPARE(namen(k.ds), gefunden);
        // what is found is what the cell shows
        for (int r = 0; r < k.ds.recordCount(); ++r)
            QVERIFY(k.grid.view()->model()->index(r, 1).data().toString().startsWith(text));
        QVERIFY(s.messages.isEmpty());
    }
};

QTEST_MAIN(tst_suchmuster)
#include "tst_suchmuster.moc"
