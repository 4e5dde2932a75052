// Finding rows in the master-data lists: the letter bar fills the search
// field, the filter text of search text and group, the search-key rule and
// the group filter list with its pseudo entry -17 (on both engines).
#include "platform/letterbar.h"
#include "platform/searchfilter.h"
#include "support/testumgebung.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

class tst_letterbar : public QObject {
    Q_OBJECT
private slots:
    // The bar has buttons btn_buchstabe_A to Z, and letterButton(u'm') finds M from a lower-case
    // letter. A click sets the search text once, giving exactly one textChanged, and letterClicked
    // carries the letter. "Alle" clears the field.
    void buchstabenFuellenDasSuchfeld() {
        LetterBar bar;
        QLineEdit such;
        bar.setSearchField(&such);
        QSignalSpy geaendert(&such, &QLineEdit::textChanged);
        QSignalSpy buchstabe(&bar, &LetterBar::letterClicked);
        for (char c = 'A'; c <= 'Z'; ++c) {
            auto* b = bar.findChild<QAbstractButton*>(QStringLiteral("btn_buchstabe_") + QChar::fromLatin1(c));
            QVERIFY(b && b->text() == QString(QChar::fromLatin1(c)));
        }
        bar.letterButton(u'm')->click();
        QCOMPARE(such.text(), QStringLiteral("M"));
        QCOMPARE(geaendert.count(), 1);
        QCOMPARE(buchstabe.takeFirst().at(0).toString(), QStringLiteral("M"));
        // With kAllGroups only the like clause remains, so a letter click filters by "M%".
        QCOMPARE(searchFilter(QStringLiteral("Artikelgruppe"), kAllGroups, QStringLiteral("Suchbegriff"), such.text()),
                 QStringLiteral("Suchbegriff like 'M%'"));
        QCOMPARE(bar.allButton()->text(), QStringLiteral("Alle"));
        QCOMPARE(bar.allButton()->objectName(), QStringLiteral("btn_buchstabe_alle"));
        bar.allButton()->click();
        QCOMPARE(such.text(), QString());
        QCOMPARE(geaendert.count(), 2);
    }

    // Group -17 is the all-groups entry and adds no group clause. Apostrophes are doubled; the
    // text is trimmed, and whitespace only counts as empty. Group 0 is a real group, and both
    // parts are joined with "and" in parentheses.
    void suchfilter_data() {
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filter");
        QTest::newRow("Gruppe und Text") << 3 << "ski" << "(Artikelgruppe = 3) and (Suchbegriff like 'ski%')";
        QTest::newRow("alle Gruppen") << -17 << "ski" << "Suchbegriff like 'ski%'";
        QTest::newRow("Apostroph") << -17 << "O'Neil" << "Suchbegriff like 'O''Neil%'";
        QTest::newRow("nur Gruppe") << 3 << "" << "(Artikelgruppe = 3)";
        QTest::newRow("nichts") << -17 << "" << "";
        QTest::newRow("Leerzeichen") << -17 << "  ski " << "Suchbegriff like 'ski%'";
        QTest::newRow("nur Leerzeichen") << 2 << "   " << "(Artikelgruppe = 2)";
        QTest::newRow("Gruppe 0") << 0 << "a" << "(Artikelgruppe = 0) and (Suchbegriff like 'a%')";
    }
    void suchfilter() {
        QFETCH(int, gruppe);
        QFETCH(QString, text);
        QFETCH(QString, filter);
        QCOMPARE(searchFilter(QStringLiteral("Artikelgruppe"), gruppe, QStringLiteral("Suchbegriff"), text), filter);
    }

    // searchKeyAfterLeaving gives the new search key after the user leaves the field, or nothing
    // to keep it. In Insert it always takes the first 20 characters, even of an empty text. In
    // Edit it fills only a blank or whitespace key, and in Browse it never changes it.
    void suchbegriffRegel_data() {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QString>("suchbegriff");
        QTest::addColumn<QString>("verlassen");
        QTest::addColumn<QString>("ergebnis"); // "-" = unchanged
        const int ins = int(DataSet::State::Insert), ed = int(DataSet::State::Edit), br = int(DataSet::State::Browse);
        // "Gondelfahrt Nachmittag Sonderpreis" is cut after 20 characters: 11 for Gondelfahrt, 1
        // space, 8 for Nachmitt.
        QTest::newRow("neu: ersten 20 Zeichen") << ins << "ABC" << "Gondelfahrt Nachmittag Sonderpreis" << "Gondelfahrt Nachmitt";
        QTest::newRow("neu: kurz") << ins << "" << "ABC" << "ABC";
        QTest::newRow("neu: leer") << ins << "ABC" << "" << "";
        QTest::newRow("ändern: gesetzt") << ed << "Halbpension" << "Halbpension klein" << "-";
        QTest::newRow("ändern: leer") << ed << "" << "EZZ" << "EZZ";
        QTest::newRow("ändern: nur Leerzeichen") << ed << "   " << "EZZ" << "EZZ";
        QTest::newRow("blättern") << br << "" << "EZZ" << "-";
    }
    void suchbegriffRegel() {
        QFETCH(int, zustand);
        QFETCH(QString, suchbegriff);
        QFETCH(QString, verlassen);
        QFETCH(QString, ergebnis);
        // The state is passed as int in the data table and cast back here.
        const auto neu = searchKeyAfterLeaving(static_cast<DataSet::State>(zustand), suchbegriff, verlassen);
        if (ergebnis == QLatin1String("-"))
            QVERIFY(!neu.has_value());
        else
            QCOMPARE(neu.value_or(QStringLiteral("?")), ergebnis);
    }

    void gruppenlisteMitPseudoeintrag() {
        TestUmgebung u(Daten::Demo);
        // The pseudo row is selected from the group table itself. Ordering by key puts -17 first.
        const QString sql = groupListSql(QStringLiteral("Artikelgruppen"), QStringLiteral("Artikelgruppe"),
                                         QStringLiteral("Name_AG"), QStringLiteral("Alle Gruppen"));
        QCOMPARE(sql, QStringLiteral("select Artikelgruppe,Name_AG from Artikelgruppen UNION select -17,'Alle Gruppen' "
                                     "from Artikelgruppen order by Artikelgruppe"));
        QComboBox box;
        fillGroupList(&box, u.db(), sql);
        // The demo data gives 7 entries: the pseudo entry plus six groups. Index 6 then selects
        // group 6.
        QCOMPARE(box.count(), 7);
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.itemText(0), QStringLiteral("Alle Gruppen"));
        QCOMPARE(selectedGroup(&box), kAllGroups);
        QCOMPARE(box.itemText(1), QStringLiteral("Allgemein"));
        box.setCurrentIndex(6);
        QCOMPARE(selectedGroup(&box), 6);
        // The pseudo entry comes from the group table: none without groups.
        u.db().execute(QStringLiteral("delete from Artikelgruppen"));
        fillGroupList(&box, u.db(), sql);
        // Without groups, the UNION yields no rows at all, and selectedGroup on the empty box
        // falls back to kAllGroups.
        QCOMPARE(box.count(), 0);
        QCOMPARE(selectedGroup(&box), kAllGroups);
    }
};

QTEST_MAIN(tst_letterbar)
#include "tst_letterbar.moc"
