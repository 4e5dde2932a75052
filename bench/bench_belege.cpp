// Saving a document of 100 positions, as document entry does it (checks,
// series lock, number, article check, contingent of every position, rows,
// commit), against inserting the same 100 rows with one prepared statement
// in one transaction; and the preview of the same document (rows written,
// twin report laid out, rows deleted).
//
// SQLite by default; with ZELVANO_BENCH_ENGINE=postgres the server named by
// ZELVANO_TEST_PG (scripts/pg-test-server.sh starts one).
#include "bench_gemeinsam.h"
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "documents/erfassung_logik.h"
#include "documents/positionen.h"
#include "platform/settingsstore.h"
#include "platform/seams.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zelvano;

namespace {

// Positions per document; SetItemsProcessed multiplies it by the iteration count, so the results
// read as positions per second.
constexpr int kPositionen = 100;

// As in the article benchmark, the temporary folder comes first and therefore outlives the data
// module.
struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<Tdm_datenbank> dm;
    bench::ServerDatenbank server;
};

Umgebung* g_umgebung = nullptr;

// The three tables are indexed together by i % 5, so position i gets its article, price and MWST
// from the same slot; 100 positions are 20 rounds of the five.
const char* kArtikel[] = {"BUS01", "DZ-HP", "EZ-HP", "KURTAXE", "GALA"};
const double kPreise[] = {149, 84, 104, 2.5, 59};
const int kMwst[] = {2, 2, 2, 4, 1};

// One head is used for the save, for the preview and for the raw insert; the raw insert writes its
// customer 3 and trip 1 as numbers.
TBelegKopf kopf() {
    TBelegKopf k;
    k.kunde = QStringLiteral("3");
    k.vorgang = QStringLiteral("1");
    k.buchungsnummer = QStringLiteral("GS-2027-01");
    k.datum = QDate(2027, 3, 15);
    k.kopftext = QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen.");
    k.fusstext = QStringLiteral("Bitte den Betrag innerhalb von 14 Tagen überweisen");
    return k;
}

// Runs only once; every later call returns at once.
void einrichten() {
    if (g_umgebung)
        return;
    g_umgebung = new Umgebung;
    const QString ordner = g_umgebung->dir.path() + QLatin1Char('/');
    g_umgebung->server = bench::programmordnerAufMaschineEinrichten(ordner, true, QStringLiteral("zb_belege"));
    // The period is 2027, the same value the raw insert writes into Periode_re.
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
    g_umgebung->dm = std::make_unique<Tdm_datenbank>();
    Tdm_datenbank::VerbindungseinstellungenLesen();
    // Without open connections, setup throws instead of measuring anything.
    if (!g_umgebung->dm->VerbindungenOeffnen())
        throw std::runtime_error("no database");
    Sitzung.BenutzerSession = BenutzerSessionErzeugen();
    Sitzung.Waehrung = QStringLiteral("€");
    QList<TLokalePosition> positionen;
    // i = 0 gives BUS01, quantity 1, price 149; i = 4 gives GALA, quantity 2, price 59. Quantities
    // repeat every 3 positions and articles every 5, so the pairs repeat every 15.
    for (int i = 0; i < kPositionen; ++i) {
        TLokalePosition p;
        p.artikel = QString::fromLatin1(kArtikel[i % 5]);
        p.menge = 1 + i % 3;
        p.preis = kPreise[i % 5];
        p.mwst = kMwst[i % 5];
        p.text = QStringLiteral("Position %1").arg(i + 1);
        positionen << p;
    }
    // Written once, before any benchmark runs.
    LokalePositionenSchreiben(positionen);
}

void BM_Belege_Speichern100(benchmark::State& state) {
    einrichten();
    const TBelegKopf k = kopf();
    // The number is read through DoNotOptimize so the save cannot be dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(BelegSpeichern(k).nummer);
    state.SetItemsProcessed(state.iterations() * kPositionen);
}

// The same 100 rows (the same columns and values) with one prepared insert
// in one transaction: what a save costs at the very least.
void BM_Belege_RohesEinfuegen100(benchmark::State& state) {
    einrichten();
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    // 42 named columns, 30 Menge columns and 13 more make 85; the value list below has to follow
    // this order one for one.
    QStringList spalten{"ID_Artikelpositionen", "Firma", "Periode_re", "Rechnung_nr", "Angebot_nr", "Position_X",
                        "Kunde", "ID_VG", "Buchungsnummer", "Artikel", "ArtikelName", "Menge", "Preis", "Rabatt",
                        "Einkaufspreis", "MWST", "Text", "Zusatztext1", "Kopftext", "Fusstext", "Rechnungsdatum",
                        "Valutadatum", "Lieferdatum", "Angebotsdatum", "Status", "Identifikation", "ZahlungsStatus",
                        "Rechnungsbetrag", "Aktionen", "Leistungszeitraum", "Erfassungzeit", "Benutzerdatum",
                        "BereitsGeliefert", "BereitsVerrechnet", "LS_RE_TeilMenge", "Periode_an", "Periode_ls",
                        "Lieferschein_nr", "Periode_bv", "Barverkauf_nr", "Periode_au_merken", "Auftrag_nr_merken"};
    for (int i = 1; i <= 30; ++i)
        spalten << QStringLiteral("Menge%1").arg(i);
    spalten << QStringList{"Objektnummer", "OrtObjekt", "Rechnungsbetrag_Bezahlt", "BezahltAm", "Hinweis", "Benutzer",
                           "BenutzerSession", "Name_EKU", "Strasse_Hnr_EKU", "PLZ_EKU", "Ort_EKU", "Lieferadresse_EKU",
                           "Info"};
    // One placeholder per column; values are bound by index, not by name.
    QStringList fragen;
    for (int i = 0; i < spalten.size(); ++i)
        fragen << QStringLiteral("?");
    const TBelegKopf k = kopf();
    const QDateTime datum(k.datum, QTime(0, 0));
    // Angebotsdatum gets this fixed date; the other three dates get the document date.
    const QDateTime nullDatum(QDate(1899, 12, 30), QTime(0, 0));
    for (auto _ : state) {
        Transaction t(c);
        // One id is fetched per document and then counted up, giving 100 consecutive ids; all 100
        // rows share the same invoice number.
        int id = NeueIdArtikelpositionen();
        const int nummer = LetzteRechnungsnummer(1, 2027);
        // Read once per document and written into both Erfassungzeit and Benutzerdatum.
        const QDateTime jetzt = seam::now();
        QSqlQuery q(c.database());
        // Prepared once per document, outside the row loop, so its cost is counted once and not
        // 100 times.
        q.prepare(QStringLiteral("insert into Artikelpositionen (%1) values (%2)")
                      .arg(spalten.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", "))));
        for (int i = 0; i < kPositionen; ++i) {
            QVariantList w{id++, 1, 2027, nummer, 0, i + 1, 3, 1, k.buchungsnummer, QString::fromLatin1(kArtikel[i % 5]),
                           QString(), 1.0 + i % 3, kPreise[i % 5], 0.0, 0.0, kMwst[i % 5],
                           QStringLiteral("Position %1").arg(i + 1), QString(), k.kopftext, k.fusstext, datum, datum,
                           datum, nullDatum, 50, QStringLiteral("RECHNUNG"), QStringLiteral("Keine Zahlung"), 0.0,
                           QString(), QString(), jetzt, jetzt, 0.0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0};
            for (int m = 0; m < 30; ++m)
                w << 0.0;
            w << QVariant(QMetaType(QMetaType::Int)) << QVariant(QMetaType(QMetaType::Int)) << 0.0
              << QVariant(QMetaType(QMetaType::Int)) << QString() << QString() << QString() << QString() << QString()
              << QString() << QString() << QString() << QString();
            for (int v = 0; v < w.size(); ++v)
                q.bindValue(v, c.toDb(w.at(v)));
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        }
        // The query's results are released before the commit.
        q.finish();
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kPositionen);
}

void BM_Belege_Vorschau100(benchmark::State& state) {
    einrichten();
    const TBelegKopf k = kopf();
    // The number is read through DoNotOptimize so the preview cannot be dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(BelegVorschau(k).nr.nummer);
    state.SetItemsProcessed(state.iterations() * kPositionen);
}

} // namespace

// Each benchmark runs for at least two seconds; they run in this order, so the raw insert is the
// first to call einrichten.
BENCHMARK(BM_Belege_RohesEinfuegen100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Belege_Speichern100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Belege_Vorschau100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    // Set before the application object exists, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::benchMain(argc, argv, [] {
        // Nothing to clean up when no benchmark ever ran einrichten.
        if (!g_umgebung)
            return;
        // The data module closes its connections before the server database is removed.
        g_umgebung->dm.reset();
        bench::serverDatenbankEntfernen(g_umgebung->server);
    });
}
