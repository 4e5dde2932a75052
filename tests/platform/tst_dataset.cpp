// The data-set layer on both engines: open with parameters, filter and sort,
// locate, edit / insert / delete with and without a key, hooks, calculated
// fields, lazy fetching and transactions.
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "support/testumgebung.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

class tst_dataset : public QObject {
    Q_OBJECT
private slots:
    // The parameter name pFirma binds to :pfirma, so parameter names ignore case, just as the
    // field lookups below do.
    void openWithParametersAndFieldsIgnoreCase() {
        TestUmgebung u(Daten::Demo);
        DataSet ds(u.db());
        ds.setSql(QStringLiteral("select * from Kundenstamm where Firma =:pfirma and Kunde =:pkunde"));
        ds.setParam(QStringLiteral("pFirma"), 1);
        ds.setParam(QStringLiteral("pkunde"), 1);
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        QVERIFY(ds.hasField(QStringLiteral("NAME_KU")));
        QCOMPARE(ds.value(QStringLiteral("name_ku")), ds.value(QStringLiteral("Name_KU")));
        QCOMPARE(ds.asInt(QStringLiteral("Kunde")), 1);
        // GastroObjekte and Gastroobjekte name the same table
        DataSet g(u.db());
        g.setSql(QStringLiteral("select * from Gastroobjekte"));
        g.open();
        QVERIFY(g.hasField(QStringLiteral("Tischnummer")));
    }

    // A like pattern matches regardless of case for every letter, umlauts and ß included: a
    // lowercase ö finds Ö, and an uppercase WEIß finds Weiß.
    void filterLikeFoldsEveryLetter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("ascii lower") << "Suchbegriff like 'öhl%'" << "Öhlinger";
        QTest::newRow("umlaut lower") << "Name_KU like 'ö%'" << "Öhlinger";
        QTest::newRow("umlaut upper") << "Name_KU like '%WEIß%'" << "Weiß";
    }
    void filterLikeFoldsEveryLetter() {
        QFETCH(QString, filter);
        QFETCH(QString, expectedName);
        TestUmgebung u(Daten::Demo);
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Kundenstamm"));
        ds.open();
        const int all = ds.recordCount();
        ds.setFilter(filter);
        QVERIFY(ds.recordCount() >= 1);
        QVERIFY(ds.recordCount() < all);
        QVERIFY2(ds.asString(QStringLiteral("Name_KU")).contains(expectedName), qPrintable(ds.asString(QStringLiteral("Name_KU"))));
        // Clearing the filter brings back the full count.
        ds.setFilter(QString());
        QCOMPARE(ds.recordCount(), all);
    }

    void meiFindsMeier() {
        TestUmgebung u;
        u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff) values (1, 1, 'Meier', 'Meier')"));
        u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff) values (1, 2, 'Huber', 'Huber')"));
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Kundenstamm"));
        // SQL binds "and" tighter than "or", so this means Kundengruppe = 2 or (Suchbegriff like
        // 'mei%' and Firma = 1). Neither inserted row sets Kundengruppe, so only Meier matches,
        // through the case-insensitive 'mei%'.
        ds.setFilter(QStringLiteral("(Kundengruppe = 2) or (Suchbegriff like 'mei%') and (Firma=1)"));
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.asString(QStringLiteral("Name_KU")), QStringLiteral("Meier"));
    }

    void sortAscendingAndDescending() {
        TestUmgebung u(Daten::Demo);
        DataSet ds(u.db());
        ds.setSql(QStringLiteral("select * from Artikelstamm"));
        ds.setSort(QStringLiteral("Preis1"));
        ds.open();
        const double lowest = ds.asDouble(QStringLiteral("Preis1"));
        // Changing the sort of an open data set re-reads it and moves to the first row, which now
        // has the highest price.
        ds.setSort(QStringLiteral("Preis1 DESC"));
        const double highest = ds.asDouble(QStringLiteral("Preis1"));
        QVERIFY(highest > lowest);
        ds.last();
        QCOMPARE(ds.asDouble(QStringLiteral("Preis1")), lowest);
        // A sort text carrying extra SQL throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.setSort(QStringLiteral("Preis1; drop table x")));
    }

    void locateByThreeFields() {
        TestUmgebung u(Daten::Demo);
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("GastroObjekte"));
        ds.open();
        ds.last();
        const QVariantList key{ds.value(QStringLiteral("ID_VG")), ds.value(QStringLiteral("Ort")),
                               ds.value(QStringLiteral("Tischnummer"))};
        ds.first();
        // The fields are separated by semicolons, and the values are given in the same order.
        QVERIFY(ds.locate(QStringLiteral("ID_VG;Ort;Tischnummer"), key));
        QCOMPARE(ds.value(QStringLiteral("Tischnummer")).toInt(), key.at(2).toInt());
        QVERIFY(!ds.locate(QStringLiteral("ID_VG;Ort;Tischnummer"), {999, 1, 1}));
        // text as typed matches the stored number
        QVERIFY(ds.locate(QStringLiteral("ID_VG;Ort;Tischnummer"),
                          {key.at(0).toString(), key.at(1).toString(), key.at(2).toString()}));
    }

    void insertEditCancelDelete() {
        TestUmgebung u;
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Vorgangstypen"));
        // onNewRecord runs on append, so the new row starts with its defaults already set.
        ds.onNewRecord = [](DataSet& d) { d.setValue(QStringLiteral("Text_kurz"), QStringLiteral("neu")); };
        ds.open();
        const int before = ds.recordCount();
        ds.append();
        QCOMPARE(ds.state(), DataSet::State::Insert);
        QCOMPARE(ds.asString(QStringLiteral("Text_kurz")), QStringLiteral("neu"));
        ds.setValue(QStringLiteral("Vorgangstyp"), 7);
        ds.post();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen where Vorgangstyp = 7 and Text_kurz = 'neu'")), 1);

        // Setting a value on a browsed row enters Edit, and cancel restores the stored value.
        ds.setValue(QStringLiteral("Text_kurz"), QStringLiteral("Flug"));
        QCOMPARE(ds.state(), DataSet::State::Edit);
        ds.cancel();
        QCOMPARE(ds.asString(QStringLiteral("Text_kurz")), QStringLiteral("neu"));
        ds.setValue(QStringLiteral("Text_kurz"), QStringLiteral("Flug"));
        ds.post();
        QCOMPARE(u.db().scalar(QStringLiteral("select Text_kurz from Vorgangstypen where Vorgangstyp = 7")).toString(),
                 QStringLiteral("Flug"));

        ds.append();
        ds.cancel();
        // Cancelling an append drops the unsaved row, so only the one row posted earlier was
        // added.
        QCOMPARE(ds.fetchedCount(), before + 1);

        QVERIFY(ds.locate(QStringLiteral("Vorgangstyp"), {7}));
        ds.remove();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen where Vorgangstyp = 7")), 0);
        // A remove deletes the row in the database and from the fetched rows.
        QCOMPARE(ds.fetchedCount(), before);
    }

    void duplicateKeyFailsAndKeepsInsertState() {
        TestUmgebung u;
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Vorgangstypen"));
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("Vorgangstyp"), 1); // exists after first start
        // The failed post throws and keeps the Insert state, so the values can still be corrected.
        // Cancelling leaves only the row that was already there.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.post());
        QCOMPARE(ds.state(), DataSet::State::Insert);
        ds.cancel();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), 1);
    }

    void keylessTableFindsRowsByValues() {
        TestUmgebung u;
        const QDateTime t(QDate(2026, 5, 4), QTime(10, 0));
        // The two rows share DatumZeit and Benutzer and differ only in Aufzeichnung. With no key,
        // the update and the delete must match each row by its values.
        for (const char* text : {"eins", "zwei"})
            u.db().execute(QStringLiteral("insert into Protokoll (DatumZeit, Benutzer, Aufzeichnung) values (:t, 'x', :a)"),
                           {{QStringLiteral("t"), t}, {QStringLiteral("a"), QString::fromUtf8(text)}});
        DataSet ds(u.db());
        ds.setSql(QStringLiteral("select * from Protokoll order by Aufzeichnung"));
        ds.open();
        QCOMPARE(ds.asDateTime(QStringLiteral("DatumZeit")), t);
        ds.setValue(QStringLiteral("Aufzeichnung"), QStringLiteral("eins geändert"));
        ds.post();
        // The delete removes only "zwei", and the edited first row survives with its new text.
        ds.next();
        ds.remove();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll")), 1);
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(),
                 QStringLiteral("eins geändert"));
    }

    void identityKeyIsReadBack() {
        TestUmgebung u;
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Textbausteine"));
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("Baustein"), QStringLiteral("neuer Baustein"));
        ds.post();
        // The identity value given by the database is read back after the insert, so the next post
        // updates this same row.
        QVERIFY(!ds.isNull(QStringLiteral("ID_Baustein")));
        ds.setValue(QStringLiteral("B_Text"), QStringLiteral("<p>Hallo</p>"));
        ds.post();
        QCOMPARE(u.db().scalar(QStringLiteral("select B_Text from Textbausteine where Baustein = 'neuer Baustein'")).toString(),
                 QStringLiteral("<p>Hallo</p>"));
    }

    void hooksCanStopAnOperation() {
        TestUmgebung u;
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Kundengruppen"));
        // A hook that throws stops the operation, so the row is not deleted.
        ds.beforeDelete = [](DataSet&) { throw DbError(QStringLiteral("mindestens eine Kundengruppe muß verbleiben!")); };
        int scrolled = 0;
        ds.afterScroll = [&](DataSet&) { ++scrolled; };
        ds.open();
        // afterScroll already fires when the data set is opened.
        QVERIFY(scrolled >= 1);
        QVERIFY_THROWS_EXCEPTION(DbError, ds.remove());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen")), 1);
    }

    void calculatedFields() {
        TestUmgebung u(Daten::Demo);
        DataSet ds(u.db());
        ds.setSql(QStringLiteral("select Artikel, Preis1 from Artikelstamm"));
        ds.addCalculatedField(QStringLiteral("Brutto"));
        // onCalcFields fills the calculated field for every row. For example, a Preis1 of 100
        // gives a Brutto of 119.
        ds.onCalcFields = [](Row& r) { r.setValue(QStringLiteral("Brutto"), r.value(QStringLiteral("Preis1")).toDouble() * 1.19); };
        ds.open();
        QVERIFY(qAbs(ds.asDouble(QStringLiteral("Brutto")) - ds.asDouble(QStringLiteral("Preis1")) * 1.19) < 1e-9);
    }

    void largeResultOpensLazily() {
        TestUmgebung u;
        {
            // The rows are inserted inside one transaction and committed together.
            Transaction t(u.db());
            for (int i = 1; i <= 3000; ++i)
                u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU) values (1, :k, :n)"),
                               {{QStringLiteral("k"), i}, {QStringLiteral("n"), QStringLiteral("Kunde %1").arg(i)}});
            t.commit();
        }
        DataSet ds(u.db());
        ds.setSql(QStringLiteral("select * from Kundenstamm order by Kunde"));
        ds.open();
        // Opening reads only part of the result, and canFetchMore shows that more rows remain.
        QVERIFY(ds.fetchedCount() < 3000);
        QVERIFY(ds.canFetchMore());
        DataSetModel model(&ds);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int shown = model.rowCount();
        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        QVERIFY(model.rowCount() > shown);
        QVERIFY(ds.moveTo(2500));
        // Index 2500 counts from 0, and the keys run from 1 to 3000 in order, so this row holds
        // Kunde 2501.
        QCOMPARE(ds.asInt(QStringLiteral("Kunde")), 2501);
        QCOMPARE(ds.recordCount(), 3000);
        QCOMPARE(model.rowCount(), 3000);
        // Sorting through the model re-sorts the data set, and the first row then holds the
        // largest key.
        model.sort(model.columnOfField(QStringLiteral("Kunde")), Qt::DescendingOrder);
        QCOMPARE(ds.asInt(QStringLiteral("Kunde")), 3000);
    }

    // A jump far down the list places the rows there without reading the
    // rows before; reading those afterwards, forwards or backwards, gives
    // the list in the same order as reading it from the top. Ties and NULLs
    // in the sort fields are what can go wrong.
    void jumpFarDownKeepsTheListInOrder_data() {
        QTest::addColumn<QString>("sort");
        // An empty sql value means the test uses setTable instead of setSql.
        QTest::addColumn<QString>("sql"); // empty: the table itself
        QTest::newRow("unique key, descending") << "Kunde DESC" << QString();
        QTest::newRow("ties and nulls") << "Ort" << QString();
        QTest::newRow("two fields, nulls descending") << "Ort DESC;Name_KU" << QString();
        QTest::newRow("ties and nulls in a statement") << "Ort" << "select * from Kundenstamm where Kunde > 0";
    }
    void jumpFarDownKeepsTheListInOrder() {
        QFETCH(QString, sort);
        QFETCH(QString, sql);
        TestUmgebung u;
        {
            Transaction t(u.db());
            // Name_KU repeats every 40 keys and Ort takes one of five values, with NULL for every
            // seventh key, so both sort fields have many ties and NULLs.
            for (int i = 1; i <= 3000; ++i)
                u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Ort) values (1, :k, :n, :o)"),
                               {{QStringLiteral("k"), i},
                                {QStringLiteral("n"), QStringLiteral("Kunde %1").arg(i % 40)},
                                {QStringLiteral("o"), i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Ort %1").arg(i % 5))}});
            // A row from another company reuses Kunde 17. The filter Firma=1 hides it, so locate
            // must land on the company 1 row.
            u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU) values (2, 17, 'andere Firma')"));
            t.commit();
        }
        auto liste = [&](DataSet& ds) {
            if (sql.isEmpty())
                ds.setTable(QStringLiteral("Kundenstamm"));
            else
                ds.setSql(sql);
            ds.setFilter(QStringLiteral("Firma=1"));
            ds.setSort(sort);
            ds.open();
        };
        // ref is read from the top and serves as the expected order.
        DataSet ref(u.db());
        liste(ref);
        QCOMPARE(ref.recordCount(), 3000);
        // The sort fields without their DESC: "Ort DESC;Name_KU" becomes Ort and Name_KU.
        const QStringList keys = QString(sort).replace(QStringLiteral(" DESC"), QString()).split(u';');
        auto key = [&](DataSet& ds, int row) {
            QStringList k;
            for (const QString& f : keys)
                k << ds.rowValue(row, ds.fieldIndex(f)).toString();
            return k;
        };

        DataSet ds(u.db());
        liste(ds);
        DataSetModel model(&ds);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy current(&ds, &DataSet::currentChanged);
        const int zuvor = ds.currentIndex();
        // A failed locate leaves the current row unchanged.
        QVERIFY(!ds.locate(QStringLiteral("Kunde"), {99999}));
        QCOMPARE(ds.currentIndex(), zuvor);
        QVERIFY(ds.locate(QStringLiteral("Kunde"), {17}));
        QCOMPARE(ds.asInt(QStringLiteral("Kunde")), 17);
        QCOMPARE(ds.asInt(QStringLiteral("Firma")), 1);
        // currentChanged carries the new current index.
        QCOMPARE(current.last().at(0).toInt(), ds.currentIndex());
        const int place = ds.currentIndex();
        // The row found by the jump sits at the same index as in the list read from the top.
        QCOMPARE(key(ds, place), key(ref, place));
        QCOMPARE(model.rowCount(), ds.fetchedCount());
        QCOMPARE(model.index(place, model.columnOfField(QStringLiteral("Kunde"))).data().toInt(), 17);
        ds.prior();
        QCOMPARE(ds.currentIndex(), place - 1);
        QCOMPARE(key(ds, place - 1), key(ref, place - 1));

        // The whole list, read backwards from the jump and then forwards.
        QCOMPARE(ds.recordCount(), 3000);
        QSet<int> seen;
        // Every row is compared while reading backwards. 3000 distinct keys show that no row came
        // twice and none was skipped.
        for (int r = 2999; r >= 0; --r) {
            QCOMPARE(key(ds, r), key(ref, r));
            seen.insert(ds.rowValue(r, ds.fieldIndex(QStringLiteral("Kunde"))).toInt());
        }
        QCOMPARE(seen.size(), 3000);
        ds.first();
        QCOMPARE(ds.currentIndex(), 0);
        QCOMPARE(key(ds, 0), key(ref, 0));
        QVERIFY(ds.locate(QStringLiteral("Kunde"), {17}));
        QCOMPARE(ds.asInt(QStringLiteral("Kunde")), 17);
    }

    // A long list is read a piece at a time; a row stored or deleted through
    // the list meanwhile neither comes twice nor hides another row when the
    // rest is read.
    void rowsStoredWhileReadingComeOnce() {
        TestUmgebung u;
        {
            Transaction t(u.db());
            // The keys are the even numbers 2 to 1400, more than one read fetches.
            for (int i = 1; i <= 700; ++i)
                u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU) values (1, :k, 'x')"),
                               {{QStringLiteral("k"), i * 2}});
            t.commit();
        }
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Kundenstamm"));
        ds.setFilter(QStringLiteral("Firma=1"));
        ds.setSort(QStringLiteral("Kunde"));
        ds.open();
        QVERIFY(ds.fetchedCount() < 700);
        ds.append();
        ds.setValue(QStringLiteral("Firma"), 1);
        // Key 1 sorts before every row already read, and 1399 falls among the rows not yet read.
        ds.setValue(QStringLiteral("Kunde"), 1); // before every row read
        ds.post();
        ds.append();
        ds.setValue(QStringLiteral("Firma"), 1);
        ds.setValue(QStringLiteral("Kunde"), 1399); // among the rows still to be read
        ds.post();
        QVERIFY(ds.moveTo(5));
        const int geloescht = ds.asInt(QStringLiteral("Kunde"));
        ds.remove();
        // 700 rows, plus two inserted, minus one deleted, makes 701.
        QCOMPARE(ds.recordCount(), 701);
        QSet<int> kunden;
        for (int r = 0; r < 701; ++r)
            kunden.insert(ds.rowValue(r, ds.fieldIndex(QStringLiteral("Kunde"))).toInt());
        QCOMPARE(kunden.size(), 701);
        // The inserted keys appear once each, the deleted key is gone, and the last key, 1400, is
        // still read.
        QVERIFY(kunden.contains(1) && kunden.contains(1399) && !kunden.contains(geloescht) && kunden.contains(1400));
    }

    // A prefix search on a field with a case-folding index finds exactly
    // what the plain search finds, and reads the index.
    void prefixSearchOnFoldedIndex_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("umlaut lower") << "(Suchbegriff like 'ö%') and (Firma=1)" << QList<int>{1, 2};
        QTest::newRow("umlaut upper") << "(Suchbegriff like 'ÖHL%') and (Firma=1)" << QList<int>{1, 2};
        QTest::newRow("ascii any case") << "(Suchbegriff like 'mEi%') and (Firma=1)" << QList<int>{4, 5, 6};
        QTest::newRow("umlaut inside") << "(Suchbegriff like 'weiß%') and (Firma=1)" << QList<int>{7};
        QTest::newRow("nothing") << "(Suchbegriff like 'Xyq%') and (Firma=1)" << QList<int>{};
        // A doubled quote in an SQL literal stands for one quote, so 'O''%' matches O'Brien.
        QTest::newRow("quote") << "(Suchbegriff like 'O''%') and (Firma=1)" << QList<int>{8};
        // not applies to the like alone, so every name except those starting with m or M is found.
        QTest::newRow("not") << "not Suchbegriff like 'm%' and (Firma=1)" << QList<int>{1, 2, 3, 7, 8};
        // This reads as Kunde = 8 or (Suchbegriff like 'ohm%' and Firma = 1), which finds Ohm and
        // O'Brien.
        QTest::newRow("or before") << "(Kunde = 8) or Suchbegriff like 'ohm%' and (Firma=1)" << QList<int>{3, 8};
        // The underscore matches any single character, so Meier, MEIER and mei_er are all found.
        QTest::newRow("wildcard inside") << "(Suchbegriff like 'm_i%') and (Firma=1)" << QList<int>{4, 5, 6};
    }
    void prefixSearchOnFoldedIndex() {
        QFETCH(QString, filter);
        QFETCH(QList<int>, expected);
        TestUmgebung u;
        const char* namen[] = {"Öhlinger", "öhlinger", "Ohm", "Meier", "MEIER", "mei_er", "Weiß", "O'Brien"};
        for (int i = 0; i < 8; ++i)
            u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff) values (1, :k, :n, :n)"),
                           {{QStringLiteral("k"), i + 1}, {QStringLiteral("n"), QString::fromUtf8(namen[i])}});
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Kundenstamm"));
        ds.setCaseFoldedSearchFields({QStringLiteral("Suchbegriff")});
        ds.setSort(QStringLiteral("Kunde"));
        ds.setFilter(filter);
        ds.open();
        QList<int> found;
        for (int r = 0; r < ds.recordCount(); ++r)
            found << ds.rowValue(r, ds.fieldIndex(QStringLiteral("Kunde"))).toInt();
        QCOMPARE(found, expected);

        // The engine reads the search index (told to avoid a full scan on
        // PostgreSQL, which prefers one for a handful of rows).
        const QString where = DataSet::indexedPrefixSearch(QStringLiteral("(Suchbegriff like 'öh%') and (Firma=1)"),
                                                           u.db().engine(), {QStringLiteral("Suchbegriff")});
        QString plan;
        if (TestUmgebung::postgres()) {
            // Sequential scans are switched off only around the explain and switched back on
            // afterwards, because this connection is used again.
            u.db().execute(QStringLiteral("set enable_seqscan = off"));
            QSqlQuery q = u.db().query(QStringLiteral("explain select * from Kundenstamm where ") + where);
            while (q.next())
                plan += q.value(0).toString();
            u.db().execute(QStringLiteral("set enable_seqscan = on"));
        } else {
            QSqlQuery q = u.db().query(QStringLiteral("explain query plan select * from Kundenstamm where ") + where);
            // In SQLite's explain query plan, column 3 is the detail text that names the index
            // used.
            while (q.next())
                plan += q.value(3).toString();
        }
        QVERIFY2(plan.contains(QStringLiteral("ix_kundenstamm_suche")), qPrintable(plan));
    }

    void errorsNameTheStatementAsWritten() {
        TestUmgebung u;
        DataSet ds(u.db());
        ds.setSql(QStringLiteral("select GibtsNicht from Kundenstamm"));
        try {
            ds.open();
            QFAIL("no error");
        } catch (const DbError& e) {
            // The message must contain neither the word DECLARE nor anything other than the
            // statement as given, which names the missing column.
            QVERIFY2(!e.message().contains(QStringLiteral("DECLARE"), Qt::CaseInsensitive), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("gibtsnicht"), Qt::CaseInsensitive), qPrintable(e.message()));
        }
        // A failed open leaves the data set closed.
        QVERIFY(!ds.isOpen());
    }

    void transactionsRollBackAndRefuseNesting() {
        TestUmgebung u;
        {
            Transaction t(u.db());
            u.db().execute(QStringLiteral("insert into Vorgangstypen (Vorgangstyp, Text_kurz) values (2, 'x')"));
            // Starting a transaction while one is open throws.
            QVERIFY_THROWS_EXCEPTION(DbError, u.db().begin());
            // leaving the scope without commit rolls back
        }
        QVERIFY(!u.db().inTransaction());
        // Only the row from the first start is left, because the insert was rolled back.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), 1);
        // a data set opened inside a transaction sees its rows
        Transaction t(u.db());
        u.db().execute(QStringLiteral("insert into Vorgangstypen (Vorgangstyp, Text_kurz) values (3, 'y')"));
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Vorgangstypen"));
        ds.open();
        // The data set uses the same connection, so it sees the row inserted but not yet
        // committed.
        QCOMPARE(ds.recordCount(), 2);
        t.commit();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), 2);
    }
};

QTEST_MAIN(tst_dataset)
#include "tst_dataset.moc"
