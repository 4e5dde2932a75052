// Document entry without the form: the rules of the header fields and of
// accepting the header, the position rules on the local table, saving
// invoices and registrations in one transaction (every column, numbers,
// contingent), the checks and every failure rolled back with its protocol
// row, the outputs of the save buttons, and changing an invoice.
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/erfassung_logik.h"
#include "documents/udm_rechnungen.h"
#include "platform/dataset.h"
#include "support/belege.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Fixed clock handed to ScriptedSeams in the save tests: stored rows take its day at midnight as
// their document dates and its full date and time as their entry and user time.
const QDateTime kJetzt(QDate(2027, 3, 15), QTime(10, 30, 15));

// Defaults to no discount and VAT code 2; only the rows that test other VAT codes (KURTAXE with 4,
// GALA with 1) pass their own.
TLokalePosition pos(const QString& artikel, double menge, double preis, double rabatt = 0, int mwst = 2) {
    return belegPosition(artikel, menge, preis, rabatt, mwst);
}

// The two-line header text and the footer text are checked again in the stored columns and come
// back unchanged when an invoice is loaded for a change.
TBelegKopf kopf(Belegart art = Belegart::Rechnung) {
    return belegKopf(art, QStringLiteral("Herzlichen Dank.\nIhre Reise"), QStringLiteral("Bitte überweisen"));
}

// Rows come back sorted by DatumZeit, so last() is the newest entry and the failure tests can
// check just the row their save wrote.
QStringList protokoll(TestUmgebung& u) {
    QStringList l;
    QSqlQuery q = u.db().query(QStringLiteral("select Aufzeichnung from Protokoll order by DatumZeit"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Every column of one stored row, by lower-case name.
QVariantMap zeile(TestUmgebung& u, const QString& bedingung) {
    // The condition is pasted into the SQL as it stands; callers pass fixed literals such as
    // "Position_X = 1".
    QSqlQuery q = u.db().query(QStringLiteral("select * from Artikelpositionen where ") + bedingung);
    QVariantMap m;
    // With no matching row the map stays empty, so every later value() is an invalid QVariant and
    // the comparisons fail instead of crashing.
    if (!q.next())
        return m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toLower(), q.value(i));
    return m;
}

// Both periods default to 2027; the check tests pass a non-numeric or empty text to trigger the
// period messages.
void periodenSetzen(const QString& re = QStringLiteral("2027"), const QString& an = QStringLiteral("2027")) {
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), re);
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), an);
}

} // namespace

// Lets QFETCH carry a list of local positions as a data column in checksBeforeSaving.
Q_DECLARE_METATYPE(QList<zelvano::TLokalePosition>)

class tst_erfassung : public QObject {
    Q_OBJECT
private slots:
    // The rows cover both fields: blank text sets nothing, surrounding spaces are ignored (" 3"
    // finds customer 3), a non-number clears the field and uses one text for message and name, and
    // an unknown number reports but keeps the typed text.
    void headerFields_data() {
        QTest::addColumn<bool>("kunde");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gesetzt");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leeren");
        const QString keinKunde = QStringLiteral("Keine gültige Kundeneingabe!");
        QTest::newRow("customer blank") << true << "  " << false << "" << "" << false;
        QTest::newRow("customer found") << true << " 3" << true << "" << "Müller Hans-Peter" << false;
        QTest::newRow("customer not a number") << true << "Müller" << true << keinKunde << keinKunde << true;
        QTest::newRow("customer unknown")
            << true << "999" << true << "eingegebener Kunde wurde nicht gefunden" << keinKunde << false;
        const QString keineZahl = QStringLiteral("Vorgang ist keine gültige Nummer/Zahl!");
        const QString keinVorgang = QStringLiteral("keine Vorgangsdaten gefunden!");
        QTest::newRow("trip blank") << false << "" << false << "" << "" << false;
        QTest::newRow("trip found") << false << "2" << true << "" << "Wien Adventzauber" << false;
        QTest::newRow("trip not a number") << false << "Wien" << true << keineZahl << keineZahl << true;
        QTest::newRow("trip unknown") << false << "77" << true << keinVorgang << keinVorgang << false;
    }
    void headerFields() {
        QFETCH(bool, kunde);
        QFETCH(QString, text);
        // Each data row gets a fresh demo database, so the rows cannot affect one another.
        TestUmgebung u(Daten::Demo);
        const TFeldPruefung p = kunde ? KundeFeldVerlassen(text) : VorgangFeldVerlassen(text);
        QTEST(p.gesetzt, "gesetzt");
        QTEST(p.meldung, "meldung");
        QTEST(p.name, "name");
        QTEST(p.feldLeeren, "leeren");
    }

    void acceptingTheHeader() {
        TestUmgebung u(Daten::Demo);
        Sitzung.Waehrung = QStringLiteral("EUR");
        // Customer 3 and trip 1 are accepted, and accepting replaces the session currency "EUR"
        // with the settings' symbol "€".
        TKopfPruefung p = KopfPruefen(QStringLiteral("3"), QStringLiteral("1"));
        QVERIFY(p.ok());
        QCOMPARE(Sitzung.Waehrung, QStringLiteral("€")); // the currency of the settings
        p = KopfPruefen(QString(), QStringLiteral("1"));
        QCOMPARE(p.meldung, QStringLiteral("gültigen Kunden eingeben!"));
        QCOMPARE(p.fokus, KopfFokus::Kunde);
        p = KopfPruefen(QStringLiteral("3"), QStringLiteral("x"));
        QCOMPARE(p.meldung, QStringLiteral("kein gültiger Vorgang angeführt!"));
        QCOMPARE(p.fokus, KopfFokus::Vorgang);
        // Text made only of spaces counts as a missing booking number.
        QVERIFY(BuchungsnummerFehlt(QStringLiteral("   ")));
        QVERIFY(!BuchungsnummerFehlt(QStringLiteral("GS-1")));

        // the periods of the settings
        periodenSetzen(QStringLiteral("2027"), QStringLiteral("20x7"));
        QCOMPARE(PeriodeEinstellung(Belegart::Rechnung), 2027);
        QCOMPARE(PeriodeEinstellung(Belegart::Anmeldung), -1);
        QCOMPARE(PeriodeFehltText(Belegart::Rechnung), QStringLiteral("Es wurde keine Rechnungsnummernperiode gefunden!"));
        QCOMPARE(PeriodeFehltText(Belegart::Anmeldung),
                 QStringLiteral("Periode für Anmeldebestätigung konnte nicht ermittelt werden!"));
        // The suggestions depend on the document kind: invoices and registrations get different
        // footer suggestions.
        QCOMPARE(KopftextVorschlag(Belegart::Rechnung),
                 QStringList{QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen.")});
        QCOMPARE(FusstextVorschlag(Belegart::Rechnung),
                 QStringList{QStringLiteral("Bitte den Betrag innerhalb von 14 Tagen überweisen")});
        QCOMPARE(FusstextVorschlag(Belegart::Anmeldung),
                 QStringList{QStringLiteral("Herzlichen Dank für ihr Interesse an unseren Produkten.")});

        // With the company rows gone the header is refused even with a valid customer and trip,
        // and no field gets the focus.
        u.db().execute(QStringLiteral("delete from Firmenstamm"));
        p = KopfPruefen(QStringLiteral("3"), QStringLiteral("1"));
        QCOMPARE(p.meldung, QStringLiteral("Firma existiert nicht!"));
        QCOMPARE(p.fokus, KopfFokus::Keiner);
    }

    void positionRules() {
        TestUmgebung u(Daten::Demo);
        // Positions are edited on the local database through a DataSet built on the SQL from
        // LokalePositionenSql.
        DataSet ds(u.lokal());
        ds.setSql(LokalePositionenSql());
        ds.open();
        ds.append();
        // On an empty local table the new row gets id 1, quantity 1 and VAT code 1 before any
        // article is typed.
        LokaleZeileVorbelegen(ds, NeueIdArtikelpositionenLokal());
        ds.post();
        QCOMPARE(ds.asInt(QStringLiteral("ID_Artikelposition")), 1);
        QCOMPARE(ds.asDouble(QStringLiteral("Menge")), 1.0);
        QCOMPARE(ds.asInt(QStringLiteral("MWST")), 1);

        // a typed row is in edit: the article completes it and its quantity sets the trip's price
        ds.setValue(QStringLiteral("Artikel"), QStringLiteral("BUS01"));
        ds.setValue(QStringLiteral("Menge"), 2.0);
        // Leaving the article fills name, unit, VAT code and the trip-1 price, computes Gesamt as
        // 2 × 149 = 298 and posts the row, so the local table already holds 298.
        QVERIFY(ArtikelFeldVerlassen(ds, 1));
        QCOMPARE(ds.state(), DataSet::State::Browse);
        QCOMPARE(ds.asString(QStringLiteral("ArtikelName")), QStringLiteral("Busplatz Standard"));
        QCOMPARE(ds.asString(QStringLiteral("Einheit")), QStringLiteral("Pers."));
        QCOMPARE(ds.asInt(QStringLiteral("MWST")), 2);
        QCOMPARE(ds.asDouble(QStringLiteral("Preis")), 149.0);
        QCOMPARE(ds.asDouble(QStringLiteral("Gesamt")), 298.0);
        QCOMPARE(u.lokal().scalar(QStringLiteral("select Gesamt from Artikelpositionen")).toDouble(), 298.0);

        // price and discount compute the amount; leaving the quantity resets the typed price
        ds.setValue(QStringLiteral("Preis"), 100.0);
        // Without a discount the amount is 2 × 100 = 200; a discount of 10 gives 200 × 0.9 = 180,
        // so Rabatt acts as a percentage.
        PreisOderRabattVerlassen(ds);
        QCOMPARE(ds.asDouble(QStringLiteral("Gesamt")), 200.0);
        ds.setValue(QStringLiteral("Rabatt"), 10.0);
        PreisOderRabattVerlassen(ds);
        QCOMPARE(ds.asDouble(QStringLiteral("Gesamt")), 180.0);
        // Leaving the quantity fetches the trip-1 price again and drops the typed 100: 2 × 149 ×
        // 0.9 = 268.2.
        MengeVerlassen(ds, 1);
        QCOMPARE(ds.asDouble(QStringLiteral("Preis")), 149.0);
        QCOMPARE(ds.asDouble(QStringLiteral("Gesamt")), 268.2);
        // a trip without the article takes the article's own price
        MengeVerlassen(ds, 3);
        QCOMPARE(ds.asDouble(QStringLiteral("Preis")), 89.0);

        // leaving the article of an untouched row keeps a typed price
        ds.setValue(QStringLiteral("Preis"), 120.0);
        PreisOderRabattVerlassen(ds);
        // The row was posted before, so leaving the article again does not overwrite the typed
        // 120.
        QVERIFY(ArtikelFeldVerlassen(ds, 1));
        QCOMPARE(ds.state(), DataSet::State::Browse);
        QCOMPARE(ds.asDouble(QStringLiteral("Preis")), 120.0);
        // a quantity of 0 gets no price
        ds.setValue(QStringLiteral("Menge"), 0.0);
        ds.setValue(QStringLiteral("Artikel"), QStringLiteral("KURTAXE"));
        QVERIFY(ArtikelFeldVerlassen(ds, 1));
        QCOMPARE(ds.asDouble(QStringLiteral("Preis")), 120.0);
        QCOMPARE(ds.asInt(QStringLiteral("MWST")), 4);
        // an unknown article changes nothing
        ds.setValue(QStringLiteral("Artikel"), QStringLiteral("GIBTSNICHT"));
        // An unknown article returns false and the row keeps the name of the last valid article;
        // cancel then drops the pending edits.
        QVERIFY(!ArtikelFeldVerlassen(ds, 1));
        QCOMPARE(ds.asString(QStringLiteral("ArtikelName")), QStringLiteral("Kurtaxe"));
        ds.cancel();

        // Prices come back as comma-decimal texts: trip 1 has its own BUS01 prices, the unknown
        // trip 99 falls back to the article's prices, and an unknown article gives an empty list.
        QCOMPARE(Preisliste(QStringLiteral("BUS01"), 1), QStringList({"149,00", "139,00"}));
        QCOMPARE(Preisliste(QStringLiteral("KURTAXE"), 1), QStringList({"2,50"}));
        QCOMPARE(Preisliste(QStringLiteral("BUS01"), 99), QStringList({"89,00", "79,00"}));
        QCOMPARE(Preisliste(QStringLiteral("GIBTSNICHT"), 1), QStringList());
        // Availability is read from KontingentZuVorgang and formatted with dot thousands
        // separators and two decimals; an article missing from the trip's contingent gives an
        // empty string, while PreisText uses no thousands separator.
        QCOMPARE(Verfuegbarkeit(1, QStringLiteral("BUS01")), QStringLiteral("20,00"));
        u.db().execute(QStringLiteral("update KontingentZuVorgang set Verfuegbar = -1234.5 where ID_VG = 1 and Artikel = 'EZ-HP'"));
        QCOMPARE(Verfuegbarkeit(1, QStringLiteral("EZ-HP")), QStringLiteral("-1.234,50"));
        QCOMPARE(Verfuegbarkeit(2, QStringLiteral("DZ-HP")), QString());
        QCOMPARE(PreisText(1234.5), QStringLiteral("1234,50"));
    }

    void invoiceSavedWithEveryColumn() {
        TestUmgebung u(Daten::Demo);
        // The scripted seams supply the clock, printer names and captured mails that the save and
        // output code uses in these tests.
        ScriptedSeams s;
        s.clock = kJetzt;
        periodenSetzen();
        TLokalePosition erste = pos(QStringLiteral("BUS01"), 2, 149);
        erste.artikelName = QStringLiteral("Busplatz Fenster");
        erste.einkaufspreis = 52;
        erste.text = QStringLiteral("Reihe 3");
        erste.info = QStringLiteral("Info 1");
        erste.zusatztext = QStringLiteral("<p>Zusatz</p>");
        // Three local rows, the middle one without an article.
        LokalePositionenSchreiben({erste, pos(QString(), 1, 0), pos(QStringLiteral("DZ-HP"), 5, 84, 10)});
        TBelegKopf k = kopf();
        k.objektnummer = QStringLiteral("12");
        k.ort = QStringLiteral("2");
        QList<QPair<int, int>> schritte;
        QList<int> ausgegeben;
        int zeilenBeiAusgabe = 0;
        // The first callback is the output, called with period and number inside the transaction
        // after the rows are stored; the second reports progress.
        const TBelegNummer nr = BelegSpeichern(
            k,
            [&](int periode, int nummer) {
                ausgegeben << periode << nummer;
                // the output sees the stored document inside the transaction
                QVERIFY(u.db().inTransaction());
                // Only two rows are stored although three local positions exist.
                zeilenBeiAusgabe = u.anzahl(QStringLiteral("select * from Artikelpositionen"));
            },
            [&](int p, int n) { schritte << qMakePair(p, n); });
        QCOMPARE(nr.periode, 2027);
        QCOMPARE(nr.nummer, 1);
        QCOMPARE(ausgegeben, QList<int>({2027, 1}));
        QCOMPARE(zeilenBeiAusgabe, 2);
        // The transaction is closed again once the save returns.
        QVERIFY(!u.db().inTransaction());
        // Progress is reported as (done, total) from 0 to 3, and the total counts all three local
        // rows, the blank one included.
        QCOMPARE(schritte, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
        // the row without an article is skipped but counts
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 1")), 2);
        // Position_X keeps the local order, so the first local row is position 1 and the third is
        // position 3.
        const QVariantMap z = zeile(u, QStringLiteral("Position_X = 1"));
        const QDateTime datum(QDate(2027, 3, 15), QTime(0, 0));
        // An invoice fills only its own period and number and stores 0 for the other document
        // kinds; customer 3, trip 1 and the booking number come from the belegKopf helper.
        const QList<QPair<QString, QVariant>> erwartet = {
            {"id_artikelpositionen", 1}, {"firma", 1}, {"periode_re", 2027}, {"rechnung_nr", 1}, {"periode_an", 0},
            {"angebot_nr", 0}, {"periode_ls", 0}, {"lieferschein_nr", 0}, {"periode_bv", 0}, {"barverkauf_nr", 0},
            {"periode_au_merken", 0}, {"auftrag_nr_merken", 0}, {"kunde", 3}, {"id_vg", 1},
            {"buchungsnummer", "GS-2027-01"}, {"objektnummer", 12}, {"ortobjekt", 2}, {"artikel", "BUS01"},
            {"artikelname", "Busplatz Fenster"}, {"menge", 2.0}, {"preis", 149.0}, {"rabatt", 0.0},
            {"einkaufspreis", 52.0}, {"mwst", 2}, {"text", "Reihe 3"}, {"info", "Info 1"},
            {"zusatztext1", "<p>Zusatz</p>"}, {"kopftext", "Herzlichen Dank.\nIhre Reise"},
            {"fusstext", "Bitte überweisen"}, {"status", 50}, {"identifikation", "RECHNUNG"},
            {"zahlungsstatus", "Keine Zahlung"}, {"rechnungsbetrag", 0.0}, {"rechnungsbetrag_bezahlt", 0.0},
            {"menge1", 0.0}, {"menge30", 0.0}, {"hinweis", ""}, {"leistungszeitraum", ""}, {"aktionen", ""},
            {"benutzer", ""}, {"benutzersession", ""}, {"name_eku", ""}, {"strasse_hnr_eku", ""}, {"plz_eku", ""},
            {"ort_eku", ""}, {"lieferadresse_eku", ""}, {"bereitsgeliefert", 0.0}, {"bereitsverrechnet", 0.0},
            {"ls_re_teilmenge", 0.0}};
        for (const auto& [spalte, wert] : erwartet) {
            const QVariant ist = z.value(spalte);
            // Doubles compare as numbers, since their text form can differ from what the database
            // returns; all other columns compare as text, which puts integers and strings into one
            // form.
            if (wert.metaType().id() == QMetaType::Double)
                QVERIFY2(ist.toDouble() == wert.toDouble(), qPrintable(spalte));
            else
                QVERIFY2(ist.toString() == wert.toString(), qPrintable(spalte + QStringLiteral(": ") + ist.toString()));
        }
        // All three document dates take the clock's day at midnight, 2027-03-15 00:00, while the
        // entry and user times keep the full clock time.
        for (const char* d : {"rechnungsdatum", "valutadatum", "lieferdatum"})
            QCOMPARE(toDateTime(z.value(QLatin1String(d))), datum);
        // A new invoice stores this fixed date as its offer date.
        QCOMPARE(toDateTime(z.value(QStringLiteral("angebotsdatum"))), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        QCOMPARE(toDateTime(z.value(QStringLiteral("erfassungzeit"))), kJetzt);
        QCOMPARE(toDateTime(z.value(QStringLiteral("benutzerdatum"))), kJetzt);
        // None of these columns is filled when an invoice is first saved; they stay NULL.
        for (const char* leer : {"zahlungbis", "bezahltam", "mwstabetrag_o", "mwstdbetrag_o", "mwstabetrag",
                                 "farbmarkierung", "rechnungsempfaenger"})
            QVERIFY2(z.value(QLatin1String(leer)).isNull(), leer);
        const QVariantMap z3 = zeile(u, QStringLiteral("Position_X = 3"));
        // The skipped blank row takes no id, so the third local row gets id 2.
        QCOMPARE(z3.value(QStringLiteral("id_artikelpositionen")).toInt(), 2);
        QCOMPARE(z3.value(QStringLiteral("rabatt")).toDouble(), 10.0);
        // The name is stored as given, here empty, and is not filled in from the article master.
        QCOMPARE(z3.value(QStringLiteral("artikelname")).toString(), QString());

        // the invoice takes its quantities from the trip's contingent
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 18.0);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("DZ-HP")), 1.0);

        // the next invoice gets the next number; registrations count apart and leave the contingent alone
        QCOMPARE(BelegSpeichern(kopf()).nummer, 2);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 16.0);
        TBelegKopf an = kopf(Belegart::Anmeldung);
        an.objektnummer = QStringLiteral("0");
        an.ort = QString();
        // Registrations are numbered on their own, starting at 1, and do not touch the contingent.
        const TBelegNummer anr = BelegSpeichern(an);
        QCOMPARE(anr.nummer, 1);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 16.0);
        const QVariantMap a = zeile(u, QStringLiteral("Angebot_nr = 1"));
        QCOMPARE(a.value(QStringLiteral("periode_an")).toInt(), 2027);
        QCOMPARE(a.value(QStringLiteral("periode_re")).toInt(), 0);
        QCOMPARE(a.value(QStringLiteral("rechnung_nr")).toInt(), 0);
        QCOMPARE(a.value(QStringLiteral("identifikation")).toString(), QStringLiteral("ANMELDUNG"));
        // With object number "0" and an empty place, both columns are stored as NULL.
        QVERIFY(a.value(QStringLiteral("objektnummer")).isNull());
        QVERIFY(a.value(QStringLiteral("ortobjekt")).isNull());
        // a new period starts at 1
        periodenSetzen(QStringLiteral("2028"));
        QCOMPARE(BelegSpeichern(kopf()), (TBelegNummer{2028, 1}));
        // Successful saves write no protocol row.
        QVERIFY(protokoll(u).isEmpty());
    }

    // fall selects the broken input: 0 checks only the positions, 1 deletes the company, 2 uses a
    // non-numeric invoice period, 3 saves a registration with an empty period, and 4 uses a
    // non-numeric VAT setting.
    void checksBeforeSaving_data() {
        QTest::addColumn<QList<TLokalePosition>>("positionen");
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("meldung");
        const QList<TLokalePosition> gut{pos(QStringLiteral("BUS01"), 1, 149)};
        QTest::newRow("no positions") << QList<TLokalePosition>() << 0 << "keine Artikelpositionen zu speichern!";
        QTest::newRow("only blank articles") << QList<TLokalePosition>{pos(QStringLiteral("  "), 1, 5), pos(QString(), 1, 0)}
                                             << 0 << "keine gültigen Artikelpositionen zu speichern!";
        QTest::newRow("no company") << gut << 1 << "Firma nicht gefunden!\r\rüberprüfen sie die Firmeneingabe.";
        QTest::newRow("invoice period") << gut << 2 << "Periode muß Zahl sein!";
        QTest::newRow("registration period") << gut << 3 << "keine gültige Anmeldebestätigungsperiode!";
        QTest::newRow("VAT rate") << gut << 4 << "";
    }
    void checksBeforeSaving() {
        QFETCH(QList<TLokalePosition>, positionen);
        QFETCH(int, fall);
        QFETCH(QString, meldung);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        periodenSetzen(fall == 2 ? QStringLiteral("2027a") : QStringLiteral("2027"),
                       fall == 3 ? QString() : QStringLiteral("2027"));
        LokalePositionenSchreiben(positionen);
        if (fall == 1)
            u.db().execute(QStringLiteral("delete from Firmenstamm"));
        if (fall == 4)
            TEinstellungen::instanz().setWert(QStringLiteral("ed_mwst_b.Text"), QStringLiteral("sieben"));
        bool ausgegeben = false;
        try {
            BelegSpeichern(kopf(fall == 3 ? Belegart::Anmeldung : Belegart::Rechnung),
                           [&](int, int) { ausgegeben = true; });
            QFAIL("the save must stop");
        } catch (const TransaktionsFehler&) {
            QFAIL("a check is no failure inside the transaction");
        } catch (const BelegFehler& e) {
            if (!meldung.isEmpty())
                QCOMPARE(e.message(), meldung);
            else
                QVERIFY(e.message().contains(QStringLiteral("sieben")));
        }
        // Every check stops before the output, before any row is stored, before the contingent
        // changes and before a protocol row is written.
        QVERIFY(!ausgegeben);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 0);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 20.0);
        QVERIFY(protokoll(u).isEmpty());
    }

    void failuresInsideTheTransactionRollBack() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        periodenSetzen();
        // an article deleted after it was typed
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 2, 149), pos(QStringLiteral("WEG"), 1, 10)});
        try {
            BelegSpeichern(kopf());
            QFAIL("the save must fail");
        } catch (const TransaktionsFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("Artikel nicht vorhanden!Transaktion wird abgebrochen  WEG"));
        }
        QVERIFY(!u.db().inTransaction());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 0);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 20.0);
        // The rollback leaves no rows and the contingent at 20, yet the failure survives as a
        // protocol row with the "Fehler Rechnungspeicherung: " prefix.
        QCOMPARE(protokoll(u), QStringList({"Fehler Rechnungspeicherung: Artikel nicht vorhanden!Transaktion wird "
                                            "abgebrochen  WEG"}));
        QCOMPARE(erfassungstexte::TransaktionZurueckgesetzt(), QStringLiteral("Transaktion wurde zurückgesetzt!Fehler "));

        // a failing output (no PDF for the mail) rolls back the stored rows and the contingent
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 2, 149)});
        // An exception from the output callback is turned into a TransaktionsFehler and undoes the
        // stored rows and the contingent change.
        QVERIFY_THROWS_EXCEPTION(TransaktionsFehler, BelegSpeichern(kopf(), [](int, int) {
            throw BelegFehler(QStringLiteral("Rechnung PDF nicht gefunden!"));
        }));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 0);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 20.0);
        QCOMPARE(protokoll(u).last(), QStringLiteral("Fehler Rechnungspeicherung: Rechnung PDF nicht gefunden!"));
        // the protocol keeps 150 characters
        QVERIFY_THROWS_EXCEPTION(TransaktionsFehler, BelegSpeichern(kopf(), [](int, int) {
            // A 300-character DbError message is stored as a protocol row cut to 150 characters,
            // prefix included.
            throw DbError(QString(300, u'x'));
        }));
        QCOMPARE(protokoll(u).last().size(), 150);
        // the rolled-back saves left their number free
        QCOMPARE(BelegSpeichern(kopf()).nummer, 1);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 18.0);
    }

    void outputsOfTheSaveButtons() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        periodenSetzen();
        // EmailPfadZuordnen must succeed so that the EMAILS folder under the test folder exists
        // for the stale PDF written next.
        QVERIFY(EmailPfadZuordnen());
        const QString emails = u.ordner() + QStringLiteral("EMAILS/");
        QFile alt(emails + QStringLiteral("RechnungNr_99.pdf"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.close();
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 2, 149)});
        // Every save outputs through BelegAusgeben with the document kind and output kind of this
        // call and the period and number it was given.
        auto speichern = [&](Belegart art, Ausgabeart a) {
            return BelegSpeichern(kopf(art), [&](int periode, int nummer) { BelegAusgeben(art, a, periode, nummer, 3); });
        };
        // "ohne Druck": the PDF goes into the emptied e-mail folder and the total is written back
        QCOMPARE(speichern(Belegart::Rechnung, Ausgabeart::OhneDruck).nummer, 1);
        QVERIFY(QFileInfo::exists(emails + QStringLiteral("RechnungNr_1.pdf")));
        QVERIFY(!QFileInfo::exists(emails + QStringLiteral("RechnungNr_99.pdf")));
        QCOMPARE(u.db().scalar(QStringLiteral("select Rechnungsbetrag from Artikelpositionen")).toDouble(), 318.86);
        QVERIFY(s.mails.isEmpty());

        // "Email ": the same PDF handed to the mail client
        QCOMPARE(speichern(Belegart::Anmeldung, Ausgabeart::Email).nummer, 1);
        QCOMPARE(s.mails.size(), 1);
        QCOMPARE(s.mails[0].to, QStringList({"hp.mueller@example.org"}));
        QCOMPARE(s.mails[0].subject, QStringLiteral("Angebot von Firma QUENDOR"));
        QVERIFY(s.mails[0].body.startsWith(QStringLiteral("Hiermit übersenden wir ihnen das gewünschte Angebot.")));
        QCOMPARE(s.mails[0].attachments, QStringList({emails + QStringLiteral("AnmeldungNr_1.pdf")}));
        QVERIFY(!QFileInfo::exists(emails + QStringLiteral("RechnungNr_1.pdf")));
        QCOMPARE(speichern(Belegart::Rechnung, Ausgabeart::Email).nummer, 2);
        QCOMPARE(s.mails.last().subject, QStringLiteral("Rechnung von Firma QUENDOR"));
        QCOMPARE(s.mails.last().attachments, QStringList({emails + QStringLiteral("RechnungNr_2.pdf")}));

        // "Drucken" without a printer: nothing is stored
        s.printerNames.clear();
        try {
            speichern(Belegart::Rechnung, Ausgabeart::Drucken);
            QFAIL("a missing printer must fail the save");
        } catch (const TransaktionsFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("Der Drucker \"Default\" wurde nicht gefunden."));
        }
        QCOMPARE(u.anzahl(QStringLiteral("select distinct Rechnung_nr from Artikelpositionen where Rechnung_nr <> 0")), 2);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 16.0);
    }

    void printedOnThePrinterOfTheSettings() {
        // Fails rather than skips when no test printer is configured, and adds the setup script's
        // error text from the environment to the message.
        const QString drucker = qEnvironmentVariable("ZELVANO_TEST_DRUCKER");
        if (drucker.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Kein Testdrucker eingerichtet (bash scripts/test.sh richtet einen ein): ") +
                             qEnvironmentVariable("ZELVANO_TEST_DRUCKER_FEHLER")));
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The real printer names go to the seams so the printer named in the settings can be
        // found.
        s.printerNames = QPrinterInfo::availablePrinterNames();
        periodenSetzen();
        TEinstellungen::instanz().setWert(QStringLiteral("cb_drucker_re.Text"), drucker);
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 2, 149)});
        const TBelegNummer nr = BelegSpeichern(kopf(), [](int periode, int nummer) {
            BelegAusgeben(Belegart::Rechnung, Ausgabeart::Drucken, periode, nummer, 3);
        });
        QCOMPARE(nr.nummer, 1);
        // stored, and printed: the print wrote the total back
        QCOMPARE(u.db().scalar(QStringLiteral("select Rechnungsbetrag from Artikelpositionen")).toDouble(), 318.86);
        QVERIFY(s.mails.isEmpty());
    }

    void changingAnInvoice() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        periodenSetzen();
        // KURTAXE is saved with VAT code 4, and its quantity of 5 is later kept in the change.
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 2, 149), pos(QStringLiteral("KURTAXE"), 5, 2.5, 0, 4)});
        TBelegKopf k = kopf();
        k.objektnummer = QStringLiteral("7");
        k.ort = QStringLiteral("1");
        QCOMPARE(BelegSpeichern(k).nummer, 1);
        // Two invoices take BUS01 from 20 to 18 and then 16.
        QCOMPARE(BelegSpeichern(kopf()).nummer, 2); // another invoice that must stay as it is
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 16.0);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("KURTAXE")), -2.0);
        // Payment, payment date and note are set directly in the database so the change must carry
        // them through.
        u.db().execute(QStringLiteral("update Artikelpositionen set Rechnungsbetrag_Bezahlt = 100, BezahltAm = "
                                      "'2027-03-20 00:00:00', Hinweis = 'Anzahlung erhalten' where Rechnung_nr = 1"));
        // The local table is emptied, so the load below has to refill it.
        LokaleTabelleLeeren();

        // Loading returns the header, payment data and position count, and already writes the
        // "wurde geändert" protocol row.
        const TRechnungAenderung a = RechnungAendernLaden(2027, 1);
        QCOMPARE(a.nummer, 1);
        QCOMPARE(a.periode, 2027);
        QCOMPARE(a.datum, QDate(2027, 3, 15));
        QCOMPARE(a.kunde, QStringLiteral("3"));
        QCOMPARE(a.kundenname, QStringLiteral("Müller Hans-Peter"));
        QCOMPARE(a.vorgang, QStringLiteral("1"));
        QCOMPARE(a.vorgangsname, QStringLiteral("Gardasee Frühlingsreise"));
        QCOMPARE(a.buchungsnummer, QStringLiteral("GS-2027-01"));
        QCOMPARE(a.hinweis, QStringLiteral("Anzahlung erhalten"));
        QCOMPARE(a.objektnummer, QStringLiteral("7"));
        QCOMPARE(a.ort, QStringLiteral("1"));
        QCOMPARE(a.kopftext, QStringLiteral("Herzlichen Dank.\nIhre Reise"));
        QCOMPARE(a.fusstext, QStringLiteral("Bitte überweisen"));
        QCOMPARE(a.bezahlt, 100.0);
        QCOMPARE(a.bezahltAm, QDateTime(QDate(2027, 3, 20), QTime(0, 0)));
        QCOMPARE(a.positionen, 2);
        QCOMPARE(protokoll(u), QStringList({"Rechnung Nr: 1 wurde geändert"}));
        // the local table holds the positions with their unit and amount
        QSqlQuery q = u.lokal().query(QStringLiteral("select Artikel, Einheit, Menge, Gesamt, MWST from Artikelpositionen "
                                                     "order by ID_Artikelposition"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("BUS01"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Pers."));
        QCOMPARE(q.value(3).toDouble(), 298.0);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("KURTAXE"));
        QCOMPARE(q.value(4).toInt(), 4);
        q.finish();

        // 2 seats become 3: the old quantities go back, the new ones are taken
        u.lokal().execute(QStringLiteral("update Artikelpositionen set Menge = 3 where Artikel = 'BUS01'"));
        // the colour mark set by hand (a dunning mark) survives the change
        u.db().execute(QStringLiteral("update Artikelpositionen set Farbmarkierung = 2 where Rechnung_nr = 1"));
        TBelegKopf aend = kopf();
        aend.aenderung = true;
        aend.periodeMerken = a.periode;
        aend.nummerMerken = a.nummer;
        aend.bezahltMerken = a.bezahlt;
        aend.bezahltAmMerken = a.bezahltAm;
        aend.hinweis = a.hinweis;
        aend.objektnummer = a.objektnummer;
        aend.ort = a.ort;
        // The change keeps number 2027/1; BUS01 goes from 16 + 2 − 3 = 15, while KURTAXE stays at
        // −2 because its quantity of 5 is unchanged.
        QCOMPARE(BelegSpeichern(aend), (TBelegNummer{2027, 1}));
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 15.0);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("KURTAXE")), -2.0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 1")), 2);
        const QVariantMap z = zeile(u, QStringLiteral("Rechnung_nr = 1 and Position_X = 1"));
        QCOMPARE(z.value(QStringLiteral("menge")).toDouble(), 3.0);
        QCOMPARE(z.value(QStringLiteral("rechnungsbetrag_bezahlt")).toDouble(), 100.0);
        QCOMPARE(toDateTime(z.value(QStringLiteral("bezahltam"))), QDateTime(QDate(2027, 3, 20), QTime(0, 0)));
        QCOMPARE(z.value(QStringLiteral("hinweis")).toString(), QStringLiteral("Anzahlung erhalten"));
        QCOMPARE(z.value(QStringLiteral("objektnummer")).toInt(), 7);
        QVERIFY(z.value(QStringLiteral("id_artikelpositionen")).toInt() > 4); // new rows
        // The hand-set colour mark 2 is on both rewritten rows.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 1 and Farbmarkierung = 2")), 2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 2")), 2);

        // a change that keeps the quantities leaves the contingent as it is
        QCOMPARE(BelegSpeichern(aend).nummer, 1);
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 15.0);
        // a failed change keeps the old rows and the contingent
        u.lokal().execute(QStringLiteral("update Artikelpositionen set Menge = 10 where Artikel = 'BUS01'"));
        // The output throws, so the rollback keeps quantity 3 and availability 15 instead of 15 +
        // 3 − 10 = 8.
        QVERIFY_THROWS_EXCEPTION(TransaktionsFehler,
                                 BelegSpeichern(aend, [](int, int) { throw BelegFehler(QStringLiteral("kaputt")); }));
        QCOMPARE(verfuegbar(u, 1, QStringLiteral("BUS01")), 15.0);
        QCOMPARE(zeile(u, QStringLiteral("Rechnung_nr = 1 and Position_X = 1")).value(QStringLiteral("menge")).toDouble(), 3.0);
    }

    void changeRefusedWithoutItsArticles() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        periodenSetzen();
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149), pos(QStringLiteral("GALA"), 2, 59, 0, 1)});
        QCOMPARE(BelegSpeichern(kopf()).nummer, 1);
        // The article is removed from the master only after the invoice is stored.
        u.db().execute(QStringLiteral("delete from Artikelstamm where Artikel = 'GALA'"));
        // The local table is filled with HP to show that a refused load leaves it untouched.
        LokalePositionenSchreiben({pos(QStringLiteral("HP"), 1, 28)});
        try {
            RechnungAendernLaden(2027, 1);
            QFAIL("the change must be refused");
        } catch (const BelegFehler& e) {
            // The message is built by ArtikelFehlenFuerAenderung from the invoice number and the
            // list of missing articles.
            QCOMPARE(e.message(), erfassungstexte::ArtikelFehlenFuerAenderung(1, {QStringLiteral("GALA")}));
            QVERIFY(e.message().startsWith(QStringLiteral("Rechnung 1 kann nicht geändert werden!")));
            QVERIFY(e.message().contains(QStringLiteral("GALA")));
        }
        // nothing loaded, nothing written
        QCOMPARE(u.lokal().scalar(QStringLiteral("select Artikel from Artikelpositionen")).toString(), QStringLiteral("HP"));
        QVERIFY(protokoll(u).isEmpty());

        // An unknown number and number 0 both give the same "no data" message.
        for (int nummer : {7, 0}) {
            try {
                RechnungAendernLaden(2027, nummer);
                QFAIL("nothing to change");
            } catch (const BelegFehler& e) {
                QCOMPARE(e.message(), QStringLiteral("keine Daten für Änderung gefunden!"));
            }
        }
        // RechnungVorhanden matches period and number together, so 2026/1 is not found.
        QVERIFY(RechnungVorhanden(2027, 1));
        QVERIFY(!RechnungVorhanden(2027, 7));
        QVERIFY(!RechnungVorhanden(2026, 1));
    }
};

QTEST_MAIN(tst_erfassung)
#include "tst_erfassung.moc"
