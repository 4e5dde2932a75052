// The cash book's work without its screen: entry numbers per company and
// business year, amounts typed in German notation, the paid sum of an
// invoice, the monthly sums of the chart, and two workstations saving new
// entries at once.
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "finance/kassenbuch_logik.h"
#include "platform/dataset.h"
#include "platform/settingsstore.h"
#include "support/testumgebung.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

struct Eintrag {
    int firma = 1;
    int jahr = 2024;
    int id = 1;
    QDate datum{2024, 3, 1};
    int typ = 1;
    QVariant einnahme = 0;
    QVariant ausgabe = 0;
    QVariant periode = QVariant();
    QVariant rechnung = QVariant();
};

void eintragen(Connection& db, const Eintrag& e) {
    db.execute(QStringLiteral("insert into Kassenbuch (Firma, WirtschaftsJahr, ID, Datum, Typ, Einnahme, Ausgabe, "
                              "MwSt, Periode, Rechnungsnummer) values (:f, :j, :i, :d, :t, :e, :a, 0, :p, :r)"),
               {{QStringLiteral("f"), e.firma},
                {QStringLiteral("j"), e.jahr},
                {QStringLiteral("i"), e.id},
                {QStringLiteral("d"), e.datum.startOfDay()},
                {QStringLiteral("t"), e.typ},
                {QStringLiteral("e"), e.einnahme},
                {QStringLiteral("a"), e.ausgabe},
                {QStringLiteral("p"), e.periode},
                {QStringLiteral("r"), e.rechnung}});
}

// The entry list of company 1 for a whole year, as the screen opens it.
void listeOeffnen(DataSet& kb, int jahr) {
    kb.setSql(kassenbuchsql::liste);
    kb.setUpdateTable(QStringLiteral("Kassenbuch"));
    kb.setParam(QStringLiteral("pfirma"), 1);
    kb.setParam(QStringLiteral("pvondatum"), QDate(jahr, 1, 1).startOfDay());
    kb.setParam(QStringLiteral("pbisdatum"), QDate(jahr + 1, 1, 2).startOfDay());
    kb.open();
}

TNeueBuchung neueEinnahme(const QString& jahr = QStringLiteral("2024")) {
    TNeueBuchung n;
    n.art = Buchungsart::Einnahme;
    n.wirtschaftsjahr = jahr;
    n.periode = QStringLiteral("2024");
    n.heute = QDate(2024, 5, 6);
    return n;
}

} // namespace

class tst_kassenbuchlogik : public QObject {
    Q_OBJECT

private slots:
    void init() { Sitzung = TSitzung(); }

    // Numbers restart in each business year of each company; an entry
    // outside the dates the list shows still counts for its year.
    void buchungsnummernJeFirmaUndJahr() {
        TestUmgebung u;
        QCOMPARE(NaechsteBuchungsnummer(u.db(), 1, 2024), 1);
        eintragen(u.db(), {.firma = 1, .jahr = 2023, .id = 7, .datum = QDate(2023, 6, 1)});
        eintragen(u.db(), {.firma = 2, .jahr = 2024, .id = 9});
        QCOMPARE(NaechsteBuchungsnummer(u.db(), 1, 2024), 1);
        eintragen(u.db(), {.firma = 1, .jahr = 2024, .id = 4, .datum = QDate(2019, 6, 1)});
        QCOMPARE(NaechsteBuchungsnummer(u.db(), 1, 2024), 5);
        QCOMPARE(NaechsteBuchungsnummer(u.db(), 1, 2023), 8);

        DataSet kb(u.db());
        listeOeffnen(kb, 2024);
        QVERIFY(kb.isEmpty()); // the 2019 entry is not listed
        TNeueBuchung n = neueEinnahme();
        n.mwst = 19.0;
        n.konto = QStringLiteral("Hausbank");
        n.zahlungsart = QStringLiteral("Bar");
        QCOMPARE(NeueBuchungBeginnen(kb, n), 5);
        QCOMPARE(kb.state(), DataSet::State::Insert);
        QCOMPARE(kb.asInt(QStringLiteral("WirtschaftsJahr")), 2024);
        QCOMPARE(kb.asInt(QStringLiteral("Typ")), 1);
        QCOMPARE(kb.asInt(QStringLiteral("Periode")), 2024);
        QCOMPARE(kb.asDateTime(QStringLiteral("Datum")), QDate(2024, 5, 6).startOfDay());
        QCOMPARE(kb.asDouble(QStringLiteral("MwSt")), 19.0);
        kb.setValue(QStringLiteral("Einnahme"), 119.5);
        BuchungSpeichern(kb, 5);
        // The unused amount reads 0, so the entry counts in invoice sums.
        QSqlQuery q = u.db().query(QStringLiteral("select Einnahme, Ausgabe, Konto, Zahlungsart from Kassenbuch "
                                                  "where Firma = 1 and WirtschaftsJahr = 2024 and ID = 5"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 119.5);
        QVERIFY(!q.value(1).isNull());
        QCOMPARE(q.value(1).toDouble(), 0.0);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Hausbank"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Bar"));
        // The list shows what it computes for the saved row.
        QCOMPARE(kb.value(QStringLiteral("Umsatzsteuer")).toDouble(), 119.5 * 19 / 119);
    }

    // Without presets (empty lists) nothing is set; a business year or
    // invoice period that is no whole number starts nothing.
    void neueBuchungOhneVorgabenUndMitFalschemJahr() {
        TestUmgebung u;
        DataSet kb(u.db());
        listeOeffnen(kb, 2024);
        NeueBuchungBeginnen(kb, neueEinnahme());
        QVERIFY(kb.isNull(QStringLiteral("MwSt")));
        QVERIFY(kb.isNull(QStringLiteral("Konto")));
        QVERIFY(kb.isNull(QStringLiteral("Zahlungsart")));
        kb.cancel();
        for (const QString& jahr : {QStringLiteral("20x4"), QString()}) {
            try {
                NeueBuchungBeginnen(kb, neueEinnahme(jahr));
                QFAIL("started with a bad business year");
            } catch (const KonvertierungsFehler& f) {
                QCOMPARE(f.message(), QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(jahr));
            }
            QCOMPARE(kb.state(), DataSet::State::Browse);
        }
        TNeueBuchung n = neueEinnahme();
        n.periode = QStringLiteral("2024.5");
        QVERIFY_THROWS_EXCEPTION(KonvertierungsFehler, NeueBuchungBeginnen(kb, n));
        QVERIFY(kb.isEmpty());
    }

    void betragLesen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert"); // NaN: refused
        const double nein = qQNaN();
        QTest::newRow("cents") << "119,50" << 119.5;
        QTest::newRow("thousands, one decimal") << "1.234,5" << 1234.5;
        QTest::newRow("thousands only") << "1.234" << 1234.0;
        QTest::newRow("whole") << " 30 " << 30.0;
        QTest::newRow("negative") << "-30,05" << -30.05;
        QTest::newRow("blank") << "" << 0.0;
        QTest::newRow("largest") << "9.999.999.999,99" << 9999999999.99;
        QTest::newRow("letters") << "12a" << nein;
        QTest::newRow("three decimals") << "1,234" << nein;
        QTest::newRow("sign alone") << "-" << nein;
        QTest::newRow("decimal point") << "119.50" << nein;
        QTest::newRow("misplaced separator") << "12.34,5" << nein;
        QTest::newRow("exponent") << "1e5" << nein;
        QTest::newRow("ten billion") << "10000000000" << nein;
        QTest::newRow("10^12") << "1000000000000" << nein;
    }
    void betragLesen() {
        QFETCH(QString, text);
        QFETCH(double, wert);
        if (qIsNaN(wert)) {
            QVERIFY_THROWS_EXCEPTION(KonvertierungsFehler, BetragLesen(text, QStringLiteral("Einnahme")));
            return;
        }
        QCOMPARE(BetragLesen(text, QStringLiteral("Einnahme")), wert);
    }

    void betragMeldungen() {
        try {
            BetragLesen(QStringLiteral("12a"), QStringLiteral("Ausgabe"));
            QFAIL("accepted");
        } catch (const KonvertierungsFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("\"12a\" ist kein gültiger Betrag für \"Ausgabe\".\r\rErlaubt ist ein "
                                                 "Betrag mit höchstens zwei Nachkommastellen, zum Beispiel 1.234,50."));
        }
        try {
            BetragLesen(QStringLiteral("1000000000000"), QStringLiteral("Einnahme"));
            QFAIL("accepted");
        } catch (const KonvertierungsFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("\"1000000000000\" ist zu groß für \"Einnahme\": höchstens "
                                                 "9.999.999.999,99 sind möglich."));
        }
    }

    // Income minus expense over the invoice's entries; other companies,
    // periods and numbers do not count; cents add up to exactly paid.
    void summeZahlungen() {
        TestUmgebung u;
        QCOMPARE(SummeZahlungenErmitteln(u.db(), 1, 2024, 17), 0.0);
        eintragen(u.db(), {.id = 1, .einnahme = 200, .periode = 2024, .rechnung = 17});
        eintragen(u.db(), {.id = 2, .typ = 0, .ausgabe = 30, .periode = 2024, .rechnung = 17});
        eintragen(u.db(), {.firma = 2, .id = 1, .einnahme = 500, .periode = 2024, .rechnung = 17});
        eintragen(u.db(), {.id = 3, .einnahme = 500, .periode = 2023, .rechnung = 17});
        eintragen(u.db(), {.id = 4, .einnahme = 500, .periode = 2024, .rechnung = 18});
        QCOMPARE(SummeZahlungenErmitteln(u.db(), 1, 2024, 17), 170.0);

        eintragen(u.db(), {.id = 5, .einnahme = 100, .periode = 2024, .rechnung = 20});
        eintragen(u.db(), {.id = 6, .einnahme = 19.95, .periode = 2024, .rechnung = 20});
        QCOMPARE(QString::number(119.95 - SummeZahlungenErmitteln(u.db(), 1, 2024, 20), 'f', 2), QStringLiteral("0.00"));
        // amounts keep their cents in the database
        QCOMPARE(u.db().scalar(QStringLiteral("select Einnahme from Kassenbuch where ID = 6 and Firma = 1")).toDouble(),
                 19.95);
    }

    // Twelve months in one statement per line give what twelve statements
    // of one month each give; February ends with the 29th in a leap year,
    // an empty month is 0, and the previous year's line reads its own year.
    void monatssummen() {
        TestUmgebung u;
        int id = 0;
        auto ein = [&](QDate d, double betrag, int firma = 1) {
            eintragen(u.db(), {.firma = firma, .jahr = d.year(), .id = ++id, .datum = d, .einnahme = betrag});
        };
        ein(QDate(2024, 1, 1), 10);
        ein(QDate(2024, 1, 31), 5.5);
        ein(QDate(2024, 2, 29), 7);
        ein(QDate(2024, 3, 1), 3);
        ein(QDate(2024, 12, 31), 2);
        ein(QDate(2025, 1, 1), 1000);
        ein(QDate(2023, 1, 15), 40);
        ein(QDate(2023, 2, 28), 8);
        ein(QDate(2024, 4, 1), 900, 2);
        eintragen(u.db(), {.jahr = 2024, .id = ++id, .datum = QDate(2024, 2, 10), .typ = 0, .ausgabe = 30.25});

        const TKassenbuchStatistik s = KassenbuchStatistik(u.db(), 1, 2024);
        QCOMPARE(s.jahr, 2024);
        const std::array<double, 12> einnahmen{15.5, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0, 2};
        const std::array<double, 12> ausgaben{0, 30.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const std::array<double, 12> vorjahr{40, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QCOMPARE(s.einnahmen, einnahmen);
        QCOMPARE(s.ausgaben, ausgaben);
        QCOMPARE(s.einnahmenVorjahr, vorjahr);

        // the same as one statement per month from its first to its last day
        for (int jahr : {2023, 2024})
            for (int m = 1; m <= 12; ++m) {
                const QDate von(jahr, m, 1);
                const QVariant v = u.db().scalar(
                    QStringLiteral("select SUM(Einnahme) as MonatswertEinnahmen from Kassenbuch where Firma =:pfirma "
                                   "and Datum between :pvondatum and :pbisdatum"),
                    {{QStringLiteral("pfirma"), 1},
                     {QStringLiteral("pvondatum"), von.startOfDay()},
                     {QStringLiteral("pbisdatum"), von.addMonths(1).addDays(-1).startOfDay()}});
                const auto& reihe = jahr == 2024 ? s.einnahmen : s.einnahmenVorjahr;
                QCOMPARE(v.isNull() ? 0.0 : v.toDouble(), reihe[m - 1]);
            }
    }

    // Two workstations start a new entry of the same year at once and both
    // draw number 1; the one saving second gets the next number, nobody
    // loses an entry.
    void zweiArbeitsplaetzeSpeichernGleichzeitig() {
        TestUmgebung u;
        Connection nachbar(QStringLiteral("tst_nachbar"));
        if (TestUmgebung::postgres())
            nachbar.openPostgres(Tdm_datenbank::Verbindungsbeschreibung());
        else
            nachbar.openSqlite(Tdm_datenbank::HauptdateiPfad());
        DataSet hier(u.db());
        DataSet dort(nachbar);
        listeOeffnen(hier, 2024);
        listeOeffnen(dort, 2024);
        const int nummerHier = NeueBuchungBeginnen(hier, neueEinnahme());
        const int nummerDort = NeueBuchungBeginnen(dort, neueEinnahme());
        QCOMPARE(nummerHier, 1);
        QCOMPARE(nummerDort, 1);
        hier.setValue(QStringLiteral("Buchungstext"), QStringLiteral("hier"));
        dort.setValue(QStringLiteral("Buchungstext"), QStringLiteral("dort"));
        BuchungSpeichern(dort, nummerDort);
        BuchungSpeichern(hier, nummerHier);
        QCOMPARE(hier.asInt(QStringLiteral("ID")), 2);
        QCOMPARE(u.db().scalar(QStringLiteral("select Buchungstext from Kassenbuch where ID = 1")).toString(),
                 QStringLiteral("dort"));
        QCOMPARE(u.db().scalar(QStringLiteral("select Buchungstext from Kassenbuch where ID = 2")).toString(),
                 QStringLiteral("hier"));
        QVERIFY(!u.db().inTransaction());

        // A number typed over by hand that is taken fails with the engine's
        // message; the entry stays in edit with its values.
        NeueBuchungBeginnen(hier, neueEinnahme());
        hier.setValue(QStringLiteral("ID"), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, BuchungSpeichern(hier, 3));
        QCOMPARE(hier.state(), DataSet::State::Insert);
        QVERIFY(!u.db().inTransaction());
        nachbar.close();
    }

    // Dates the cash book never takes are refused before anything is written.
    void datumAusserhalbWirdAbgelehnt() {
        TestUmgebung u;
        DataSet kb(u.db());
        listeOeffnen(kb, 2024);
        const int id = NeueBuchungBeginnen(kb, neueEinnahme());
        kb.setValue(QStringLiteral("Datum"), QDate(1899, 12, 30).startOfDay());
        QVERIFY_THROWS_EXCEPTION(KonvertierungsFehler, BuchungSpeichern(kb, id));
        kb.setValue(QStringLiteral("Datum"), QDate(2100, 1, 1).startOfDay());
        QVERIFY_THROWS_EXCEPTION(KonvertierungsFehler, BuchungSpeichern(kb, id));
        QCOMPARE(kb.state(), DataSet::State::Insert);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch")), 0);
    }

    // The settings start with the current year, the example accounts and the
    // payment types; stored ones come back, empty lines are no entries.
    void einstellungen() {
        TestUmgebung u;
        const TKassenbuchEinstellungen v = TKassenbuchEinstellungen::lesen(QDate(2027, 3, 4));
        QCOMPARE(v.Wirtschaftsjahr, QStringLiteral("2027"));
        QVERIFY(v.KontenAusgaben.isEmpty());
        QCOMPARE(v.KontenEinnahmen.size(), 2);
        QCOMPARE(v.Zahlungsarten, QStringList({"Bar", "Banküberweisung", "Bankomatkarte", "Kreditkarte", "Rechnung",
                                               "Bankeinzug", "Guthaben"}));
        QCOMPARE(v.AuszugsnummerBezeichnung, QStringLiteral("Auszugsnummer"));
        TKassenbuchEinstellungen e = v;
        e.Wirtschaftsjahr = QStringLiteral("2025");
        e.KontenAusgaben = {QStringLiteral(""), QStringLiteral(" Kassa "), QStringLiteral("  ")};
        e.schreiben();
        const TKassenbuchEinstellungen g = TKassenbuchEinstellungen::lesen(QDate(2027, 3, 4));
        QCOMPARE(g.Wirtschaftsjahr, QStringLiteral("2025"));
        QCOMPARE(Listeneintraege(g.KontenAusgaben), QStringList({"Kassa"}));
    }
};

QTEST_MAIN(tst_kassenbuchlogik)
#include "tst_kassenbuchlogik.moc"
