// The payment code's cost on an invoice: one-page invoices to PDF with the
// code (the company has an IBAN) and without it (the plain PDF as before),
// and the code alone: its text and symbol through our functions and the
// symbol through libqrencode's C API as the bar to compare with.
#include "bench_gemeinsam.h"
#include "core/bankverbindung.h"
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/positionen.h"
#include "documents/udm_rechnungen.h"
#include "platform/dataset.h"
#include "platform/qrcode.h"
#include "platform/reportoutput.h"
#include "platform/settingsstore.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <qrencode.h>
#include <stdexcept>

using namespace zelvano;

namespace {

struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<Tdm_datenbank> dm;
};
Umgebung* g_umgebung = nullptr;

const QByteArray kText("BCD\n002\n1\nSCT\nSKRBAT21\nAlpenblick Reisen GmbH\nAT363477700012345678\nEUR1234.56\n\n\n"
                       "Rechnung 2027/1");

void einrichten() {
    if (g_umgebung)
        return;
    g_umgebung = new Umgebung;
    const QString ordner = g_umgebung->dir.path() + QLatin1Char('/');
    g_umgebung->dm = bench::druckumgebungEinrichten(ordner);
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    static const char* artikel[] = {"BUS01", "DZ-FR", "MENUE3", "EZZ", "FLUG-ECO"};
    static const double preise[] = {89, 65, 32, 22, 249};
    for (int i = 0; i < 8; ++i)
        c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                 "Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, Fusstext, Rechnungsdatum, "
                                 "Valutadatum, Status, Identifikation) values (:pid, 1, 2027, 1, :px, 3, 1, :part, 1, "
                                 ":ppreis, 0, 2, 'Zahlbar innerhalb von 14 Tagen ohne Abzug.', '2027-03-15 00:00:00', "
                                 "'2027-03-15 00:00:00', 50, 'RECHNUNG')"),
                  {{QStringLiteral("pid"), NeueIdArtikelpositionen()},
                   {QStringLiteral("px"), i + 1},
                   {QStringLiteral("part"), QString::fromLatin1(artikel[i % 5])},
                   {QStringLiteral("ppreis"), preise[i % 5]}});
}

// range(0): 1 with the code, 0 without (the company has no IBAN).
void BM_EinseitigeRechnungAlsPdf(benchmark::State& state) {
    einrichten();
    const bool code = state.range(0) == 1;
    dm_datenbank->Datenbank_Verbindung.execute(
        QStringLiteral("update Firmenstamm set Bankkontonummer = :p where Firma = 1"),
        {{QStringLiteral("p"), code ? QStringLiteral("AT363477700012345678") : QString()}});
    const QString datei = g_umgebung->dir.filePath(QStringLiteral("rechnung_%1.pdf").arg(state.range(0)));
    for (auto _ : state) {
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        if (r.pageCount() != 1 || r.elementText(0, QStringLiteral("lbl_zahlcode")).isEmpty() != !code)
            throw std::runtime_error("unexpected invoice");
        report::writePdf(r, datei, QStringLiteral("RechnungNr_1"));
    }
    state.SetLabel(code ? "mit Zahlcode" : "ohne Zahlcode");
}
BENCHMARK(BM_EinseitigeRechnungAlsPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The code alone: text from the invoice's values and the symbol.
void BM_ZahlcodeTextUndBild(benchmark::State& state) {
    TZahlcodeBeleg b;
    b.periode = 2027;
    b.nummer = 1;
    b.gesamt = 1234.56;
    b.waehrung = QStringLiteral("€");
    b.firmenname = QStringLiteral("Alpenblick Reisen GmbH");
    b.iban = QStringLiteral("AT363477700012345678");
    b.bic = QStringLiteral("SKRBAT21");
    for (auto _ : state)
        benchmark::DoNotOptimize(QrCodeBild(ZahlcodeText(b)).width());
}
BENCHMARK(BM_ZahlcodeTextUndBild)->Unit(benchmark::kMicrosecond);

// The bar: the same text encoded by libqrencode's C API without a picture.
void BM_LibqrencodeRoh(benchmark::State& state) {
    for (auto _ : state) {
        QRcode* q = QRcode_encodeData(static_cast<int>(kText.size()), reinterpret_cast<const unsigned char*>(kText.constData()),
                                      0, QR_ECLEVEL_M);
        benchmark::DoNotOptimize(q->width);
        QRcode_free(q);
    }
}
BENCHMARK(BM_LibqrencodeRoh)->Unit(benchmark::kMicrosecond);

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
