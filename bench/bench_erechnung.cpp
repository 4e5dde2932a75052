// Hybrid invoices: a one-page invoice issued as a plain PDF (a private
// customer) against the same invoice issued to a business customer, whose
// PDF is written as PDF/A with the CII invoice data embedded by libqpdf.
// Also the data alone (reading the invoice and writing the XML) and the
// embedding alone (libqpdf on a finished PDF), so the share of each step
// shows. Reports milliseconds per invoice.
#include "bench_gemeinsam.h"
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/erechnung.h"
#include "documents/positionen.h"
#include "documents/udm_rechnungen.h"
#include "platform/dataset.h"
#include "platform/pdfanhang.h"
#include "platform/reportoutput.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zelvano;

namespace {

struct Umgebung {
    QTemporaryDir dir;
    QTemporaryDir pdf;
    std::unique_ptr<Tdm_datenbank> dm;
};

Umgebung* g_umgebung = nullptr;

// Invoice `nummer` of 2027 with the same eight positions for `kunde`.
void rechnungAnlegen(int nummer, int kunde) {
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    static const char* artikel[] = {"BUS01", "DZ-FR", "MENUE3", "EZZ", "FLUG-ECO"};
    static const double preise[] = {89, 65, 32, 22, 249};
    static const int mwst[] = {1, 2, 1, 2, 4};
    Transaction t(c);
    for (int i = 0; i < 8; ++i) {
        const int a = i % 5;
        c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                 "Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, Rechnungsdatum, "
                                 "Valutadatum, Status, Identifikation) values (:pid, 1, 2027, :pnr, :px, :pkunde, 1, :part, "
                                 ":pmenge, :ppreis, :prabatt, :pmwst, '2027-03-15 00:00:00', '2027-03-15 00:00:00', 50, "
                                 "'RECHNUNG')"),
                  {{QStringLiteral("pid"), NeueIdArtikelpositionen()},
                   {QStringLiteral("pnr"), nummer},
                   {QStringLiteral("px"), i + 1},
                   {QStringLiteral("pkunde"), kunde},
                   {QStringLiteral("part"), QString::fromLatin1(artikel[a])},
                   {QStringLiteral("pmenge"), 1 + i % 3},
                   {QStringLiteral("ppreis"), preise[a]},
                   {QStringLiteral("prabatt"), i % 7 == 0 ? 10.0 : 0.0},
                   {QStringLiteral("pmwst"), mwst[a]}});
    }
    t.commit();
}

void einrichten() {
    if (g_umgebung)
        return;
    g_umgebung = new Umgebung;
    const QString ordner = g_umgebung->dir.path() + QLatin1Char('/');
    g_umgebung->dm = bench::druckumgebungEinrichten(ordner);
    rechnungAnlegen(1, 3);  // private customer: plain PDF
    rechnungAnlegen(2, 27); // business customer with a VAT number: hybrid PDF
    // both print runs write their totals back once, outside the timing
    for (int nr : {1, 2})
        dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, nr);
}

void ausstellen(benchmark::State& state, int nummer) {
    einrichten();
    TDruckauftrag a;
    a.firma = 1;
    a.periode = 2027;
    a.nummer = nummer;
    a.inPdfOrdner = true;
    a.kopieSuffix = false;
    a.pdfOrdner = g_umgebung->pdf.path();
    qint64 groesse = 0;
    for (auto _ : state) {
        const TDruckergebnis e = dm_rechnungen.RechnungDrucken(a);
        groesse = QFileInfo(e.dateien.value(0)).size();
    }
    state.counters["bytes"] = double(groesse);
}

// Issuing the invoice into the PDF folder: plain PDF (1) and hybrid PDF (2).
void BM_RechnungAusstellen(benchmark::State& state) { ausstellen(state, int(state.range(0))); }
BENCHMARK(BM_RechnungAusstellen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the data: reading the invoice and writing its CII document.
void BM_NurRechnungsdaten(benchmark::State& state) {
    einrichten();
    for (auto _ : state)
        benchmark::DoNotOptimize(CiiXml(ERechnungLesen(1, 2027, 2)).size());
}
BENCHMARK(BM_NurRechnungsdaten)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the embedding: libqpdf on a finished one-page PDF.
void BM_NurEinbetten(benchmark::State& state) {
    einrichten();
    const report::RenderedReport seiten = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 2);
    const QString vorlage = g_umgebung->pdf.filePath(QStringLiteral("vorlage.pdf"));
    const QString datei = g_umgebung->pdf.filePath(QStringLiteral("einbetten.pdf"));
    report::writePdf(seiten, vorlage);
    const report::PdfAnhang anhang = FacturXAnhang(ERechnungLesen(1, 2027, 2));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(datei);
        QFile::copy(vorlage, datei);
        state.ResumeTiming();
        report::pdfAnhangEinbetten(datei, anhang);
    }
}
BENCHMARK(BM_NurEinbetten)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_umgebung;
    return 0;
}
