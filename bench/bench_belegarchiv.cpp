// Issuing a one-page invoice with its archive file against the plain PDF of
// the same invoice: the issue lays the invoice out once and writes it twice
// (the PDF asked for and the PDF/A of the archive) with its hash and row, so
// it stays below twice the plain PDF. Also the reprint of the archived
// version: its pages drawn back from the archive file, marked "Kopie".
#include "bench_gemeinsam.h"
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/belegarchiv.h"
#include "documents/positionen.h"
#include "documents/udm_rechnungen.h"
#include "platform/reportoutput.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace zelvano;

namespace {

struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<Tdm_datenbank> dm;
    QString ablage;
};

Umgebung* g_umgebung = nullptr;

// Invoice 2027/1 of eight positions: one page.
void einrichten() {
    if (g_umgebung)
        return;
    g_umgebung = new Umgebung;
    const QString ordner = g_umgebung->dir.path() + QLatin1Char('/');
    g_umgebung->dm = bench::druckumgebungEinrichten(ordner);
    g_umgebung->ablage = ordner + QStringLiteral("Ablage/");
    QDir().mkpath(g_umgebung->ablage);
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    static const char* artikel[] = {"BUS01", "DZ-FR", "MENUE3", "EZZ", "FLUG-ECO"};
    static const double preise[] = {89, 65, 32, 22, 249};
    Transaction t(c);
    for (int i = 0; i < 8; ++i)
        c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                 "Position_X, Kunde, ID_VG, Buchungsnummer, Artikel, Menge, Preis, Rabatt, MWST, Kopftext, "
                                 "Fusstext, Rechnungsdatum, Valutadatum, Status, Identifikation) values (:pid, 1, 2027, 1, "
                                 ":px, 3, 1, 'GS-2027-01', :part, 2, :ppreis, 0, 2, 'Herzlichen Dank.', 'Bitte überweisen', "
                                 "'2027-03-15 00:00:00', '2027-03-15 00:00:00', 50, 'RECHNUNG')"),
                  {{QStringLiteral("pid"), NeueIdArtikelpositionen()},
                   {QStringLiteral("px"), i + 1},
                   {QStringLiteral("part"), QString::fromLatin1(artikel[i % 5])},
                   {QStringLiteral("ppreis"), preise[i % 5]}});
    t.commit();
}

TDruckauftrag inPdfOrdner() {
    TDruckauftrag a;
    a.firma = 1;
    a.periode = 2027;
    a.nummer = 1;
    a.inPdfOrdner = true;
    a.pdfOrdner = g_umgebung->ablage;
    a.kopieSuffix = false;
    return a;
}

// The archive emptied again, so that the next output is a first issue.
void archivLeeren() {
    dm_datenbank->Datenbank_Verbindung.execute(QStringLiteral("delete from Belegarchiv"));
    QDir(Archivordner()).removeRecursively();
}

double g_ohneArchivMs = 0;

// Today's PDF of the invoice: laid out and written once.
void BM_PdfOhneArchiv(benchmark::State& state) {
    einrichten();
    const QString datei = g_umgebung->ablage + QStringLiteral("ohne_archiv.pdf");
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        report::writePdf(r, datei, QStringLiteral("RechnungNr_1"));
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    g_ohneArchivMs = ms / double(state.iterations());
    state.counters["ms_je_Beleg"] = g_ohneArchivMs;
}
BENCHMARK(BM_PdfOhneArchiv)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first issue to the PDF folder: laid out, archived as PDF/A with hash,
// row and protocol line, written as PDF.
void BM_ErsteAusgabeMitArchiv(benchmark::State& state) {
    einrichten();
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        archivLeeren();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dm_rechnungen.RechnungDrucken(inPdfOrdner()).dateien.size());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double jeBeleg = ms / double(state.iterations());
    state.counters["ms_je_Beleg"] = jeBeleg;
    if (g_ohneArchivMs > 0)
        state.counters["Faktor_zu_ohne_Archiv"] = jeBeleg / g_ohneArchivMs;
}
BENCHMARK(BM_ErsteAusgabeMitArchiv)->Unit(benchmark::kMillisecond)->UseRealTime();

// A reprint of the archived invoice to the PDF folder, marked "Kopie".
void BM_NachdruckAusArchiv(benchmark::State& state) {
    einrichten();
    archivLeeren();
    dm_rechnungen.RechnungDrucken(inPdfOrdner());
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dm_rechnungen.RechnungDrucken(inPdfOrdner()).dateien.size());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_je_Beleg"] = ms / double(state.iterations());
}
BENCHMARK(BM_NachdruckAusArchiv)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_umgebung;
    return 0;
}
