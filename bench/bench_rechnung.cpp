// Invoices to PDF: invoices of one, five and ten pages read from the database,
// laid out (totals and write-back check included) and written as a PDF file.
// Reports milliseconds per document and per page; the cost per page stays
// flat when the document grows. Also writes the one-page invoice as
// bench/rechnung_1_seite.html for scripts/bench-libreoffice.sh, which times
// LibreOffice converting a comparable document.
#include "bench_gemeinsam.h"
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/positionen.h"
#include "documents/udm_rechnungen.h"
#include "platform/dataset.h"
#include "platform/reportoutput.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace zelvano;

namespace {

// Times turning invoices into PDF files, and the layout step and the PDF writing step on their
// own. einrichten runs once: it sets up a temporary print environment, then builds invoices
// numbered 1, 5 and 10 whose page counts should equal their numbers. It does this by adding or
// removing positions and re-rendering, and records the resulting counts in seitenVon. The
// benchmarks render by invoice number through dm_rechnungen and divide their times by those
// recorded counts. The one-page run also writes an HTML document, built from the same report
// query, next to the executable.
struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<Tdm_datenbank> dm;
    // Indexed by invoice number, so only entries 1, 5 and 10 are filled.
    int seitenVon[11] = {}; // pages of invoice n
};

// Set by the first einrichten and deleted in main.
Umgebung* g_umgebung = nullptr;

// Deletes the invoice's positions first, so each call replaces them instead of adding to them.
void positionenAnlegen(int nummer, int anzahl) {
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    c.execute(QStringLiteral("delete from Artikelpositionen where Periode_re = 2027 and Rechnung_nr = :pnr"),
              {{QStringLiteral("pnr"), nummer}});
    static const char* artikel[] = {"BUS01", "DZ-FR", "MENUE3", "EZZ", "FLUG-ECO"};
    static const double preise[] = {89, 65, 32, 22, 249};
    static const int mwst[] = {2, 2, 1, 2, 4};
    Transaction t(c);
    for (int i = 0; i < anzahl; ++i) {
        // Positions cycle through five articles; e.g. i = 7 gives MENUE3 at 32, quantity 2 and a
        // 10 percent discount, since 7 % 7 == 0.
        const int a = i % 5;
        c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                 "Position_X, Kunde, ID_VG, Buchungsnummer, Artikel, Menge, Preis, Rabatt, MWST, Kopftext, "
                                 "Fusstext, Rechnungsdatum, Valutadatum, Status, Identifikation) values (:pid, 1, 2027, :pnr, "
                                 ":px, 3, 1, 'GS-2027-01', :part, :pmenge, :ppreis, :prabatt, :pmwst, :pkopf, :pfuss, "
                                 "'2027-03-15 00:00:00', '2027-03-15 00:00:00', 50, 'RECHNUNG')"),
                  {{QStringLiteral("pid"), NeueIdArtikelpositionen()},
                   {QStringLiteral("pnr"), nummer},
                   {QStringLiteral("px"), i + 1},
                   {QStringLiteral("part"), QString::fromLatin1(artikel[a])},
                   {QStringLiteral("pmenge"), 1 + i % 3},
                   {QStringLiteral("ppreis"), preise[a]},
                   {QStringLiteral("prabatt"), i % 7 == 0 ? 10.0 : 0.0},
                   {QStringLiteral("pmwst"), mwst[a]},
                   {QStringLiteral("pkopf"), QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen.")},
                   {QStringLiteral("pfuss"), QStringLiteral("Bitte den Betrag innerhalb von 14 Tagen überweisen")}});
    }
    t.commit();
}

int seiten(int nummer) {
    // Each call renders the whole invoice just to count its pages.
    return dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, nummer).pageCount();
}

// An invoice of exactly `ziel` pages under the number `ziel`.
void rechnungMitSeiten(int ziel) {
    // Adds 8 positions at a time until there are at least ziel pages, then removes one at a time
    // while there are more. E.g. if 48 positions render 6 pages for ziel 5, it tries 47, 46 and so
    // on.
    int anzahl = 8;
    positionenAnlegen(ziel, anzahl);
    while (seiten(ziel) < ziel) {
        anzahl += 8;
        positionenAnlegen(ziel, anzahl);
    }
    // Stops at one position. If no count gives exactly ziel pages, the invoice ends shorter, and
    // seitenVon records the count reached.
    while (anzahl > 1 && seiten(ziel) > ziel) {
        --anzahl;
        positionenAnlegen(ziel, anzahl);
    }
    g_umgebung->seitenVon[ziel] = seiten(ziel);
}

// Runs once; the later calls return at once.
void einrichten() {
    if (g_umgebung)
        return;
    g_umgebung = new Umgebung;
    const QString ordner = g_umgebung->dir.path() + QLatin1Char('/');
    g_umgebung->dm = bench::druckumgebungEinrichten(ordner);
    rechnungMitSeiten(1);
    rechnungMitSeiten(5);
    rechnungMitSeiten(10);
}

// The one-page invoice as an HTML document of the same content (letterhead,
// address, positions, VAT, total, texts), for LibreOffice to convert.
void vergleichsdokumentSchreiben() {
    // The same query and parameters the report uses for invoice 1.
    DataSet d(dm_datenbank->Datenbank_Verbindung);
    d.setSql(RechnungsberichtSql(Belegart::Rechnung));
    d.setParam(QStringLiteral("pfirma"), 1);
    d.setParam(QStringLiteral("pperiode_re"), 2027);
    d.setParam(QStringLiteral("prechnung_nr"), 1);
    d.open();
    auto esc = [](const QString& t) { return t.toHtmlEscaped(); };
    QString h = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>RechnungNr_1</title><style>"
                               "@page{size:21cm 29.7cm;margin:1cm} body{font-family:'Liberation Sans';font-size:9pt} "
                               "p,h2{margin:1mm 0} td,th{font-size:8pt;padding:0 1mm}"
                               "</style></head><body>");
    // Anschrift_FI goes in as markup, unlike the escaped customer fields.
    h += d.asString(QStringLiteral("Anschrift_FI"));
    h += QStringLiteral("<p>%1<br>%2<br>%3 %4<br>%5</p>")
             .arg(esc(d.asString(QStringLiteral("Name_KU"))), esc(d.asString(QStringLiteral("Kunden_Strasse"))),
                  esc(d.asString(QStringLiteral("Kunden_PLZ"))), esc(d.asString(QStringLiteral("Kunden_Ort"))),
                  esc(d.asString(QStringLiteral("Kunden_Land"))));
    h += QStringLiteral("<h2>Rechnung Nr. 1</h2><p>Rechnungsdatum 15.03.2027</p><p>%1</p>").arg(esc(d.asString(QStringLiteral("Kopftext"))));
    h += QStringLiteral("<table width=\"100%\"><tr><th>Artikel</th><th>Artikelbezeichnung</th><th>Menge</th><th>EH</th>"
                        "<th>Preis</th><th>Rabatt</th><th>Betrag</th></tr>");
    QList<TBelegPosition> pos;
    for (d.first(); !d.eof(); d.next()) {
        // Each amount comes from unit price, quantity and discount; the (MWST, amount) pairs feed
        // the totals below.
        const double betrag = ReportBetrag(d.asDouble(QStringLiteral("PreisU")), d.asDouble(QStringLiteral("Menge")),
                                           d.asDouble(QStringLiteral("Rabatt")));
        pos.append(TBelegPosition{d.asInt(QStringLiteral("MWST")), betrag});
        h += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=right>%3</td><td>%4</td><td align=right>%5</td>"
                            "<td align=right>%6</td><td align=right>%7</td></tr>")
                 .arg(esc(d.asString(QStringLiteral("Artikel"))), esc(d.asString(QStringLiteral("Name_AR"))),
                      Betragstext(d.asDouble(QStringLiteral("Menge"))), esc(d.asString(QStringLiteral("Einheit"))),
                      Betragstext(d.asDouble(QStringLiteral("PreisU"))),
                      d.asDouble(QStringLiteral("Rabatt")) != 0 ? Betragstext(d.asDouble(QStringLiteral("Rabatt"))) + QLatin1Char('%') : QString(),
                      Betragstext(betrag));
    }
    h += QStringLiteral("</table>");
    const TBelegSummen s = BelegSummenBerechnen(pos, MwStSaetzeLesen(), true, false);
    h += QStringLiteral("<table align=right>");
    // One net and VAT line per group listed in slotGruppen.
    for (int g : s.slotGruppen)
        h += QStringLiteral("<tr><td>Netto</td><td align=right>%1</td><td>%2</td><td align=right>%3</td></tr>")
                 .arg(Betragstext(s.netto[g]), MwStBeschriftung(s.satz[g]), Betragstext(s.mwst[g]));
    h += QStringLiteral("<tr><td colspan=3><b>Gesamtbetrag €</b></td><td align=right><b>%1</b></td></tr></table>")
             .arg(Betragstext(s.gesamt));
    h += QStringLiteral("<p>%1</p><table><tr>").arg(esc(d.asString(QStringLiteral("Fusstext"))));
    for (int i = 1; i <= 4; ++i)
        h += QStringLiteral("<td style=\"font-size:7pt\">") + d.asString(QStringLiteral("Fusstext%1").arg(i)) + QStringLiteral("</td>");
    h += QStringLiteral("</tr></table><p align=right>Seite 1 von 1</p></body></html>");
    // Written next to the executable; if the file cannot be opened, nothing is written.
    QFile f(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rechnung_1_seite.html")));
    if (f.open(QIODevice::WriteOnly))
        f.write(h.toUtf8());
}

void BM_RechnungAlsPdf(benchmark::State& state) {
    einrichten();
    // The argument is the invoice number, and einrichten built that invoice to have that many
    // pages.
    const int nummer = int(state.range(0));
    const QString datei = g_umgebung->dir.filePath(QStringLiteral("bench_%1.pdf").arg(nummer));
    const int seitenzahl = g_umgebung->seitenVon[nummer];
    double ms = 0;
    for (auto _ : state) {
        // Each iteration reads, lays out and writes the PDF, overwriting the same file; ms sums
        // the wall time.
        const auto start = std::chrono::steady_clock::now();
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, nummer);
        report::writePdf(r, datei, QStringLiteral("RechnungNr_%1").arg(nummer));
        benchmark::DoNotOptimize(r.pageCount());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["Seiten"] = seitenzahl;
    state.counters["ms_je_Dokument"] = ms / double(state.iterations());
    // Divides by the recorded page count, e.g. 300 ms for 5 pages gives 60 ms per page.
    state.counters["ms_je_Seite"] = ms / double(state.iterations()) / seitenzahl;
    // Written after the timing loop, and only in the one-page run.
    if (nummer == 1)
        vergleichsdokumentSchreiben();
}

BENCHMARK(BM_RechnungAlsPdf)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The layout alone (rows already read, no file written): the paginator's share.
void BM_NurSeitenaufbau(benchmark::State& state) {
    einrichten();
    const int nummer = int(state.range(0));
    DataSet daten(dm_datenbank->Datenbank_Verbindung);
    daten.setSql(RechnungsberichtSql(Belegart::Rechnung));
    daten.setParam(QStringLiteral("pfirma"), 1);
    daten.setParam(QStringLiteral("pperiode_re"), 2027);
    daten.setParam(QStringLiteral("prechnung_nr"), nummer);
    daten.open();
    // Rows are fetched once before the loop, so the loop times building the report and laying it
    // out.
    daten.fetchAll();
    report::DataSetSource quelle(daten);
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        report::Report r = dm_rechnungen.rp_rechnung(Belegart::Rechnung);
        benchmark::DoNotOptimize(report::render(r, quelle).pageCount());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Per-page time uses the recorded count, as in BM_RechnungAlsPdf.
    state.counters["ms_je_Seite"] = ms / double(state.iterations()) / g_umgebung->seitenVon[nummer];
}
BENCHMARK(BM_NurSeitenaufbau)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writing the finished pages only: the PDF device's share.
void BM_NurPdfSchreiben(benchmark::State& state) {
    einrichten();
    const int nummer = int(state.range(0));
    // Rendered once before the loop; only writePdf is timed, without a title argument.
    const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, nummer);
    const QString datei = g_umgebung->dir.filePath(QStringLiteral("nur_%1.pdf").arg(nummer));
    for (auto _ : state)
        report::writePdf(r, datei);
}
BENCHMARK(BM_NurPdfSchreiben)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // An existing platform choice is kept; otherwise offscreen. The QGuiApplication below must
    // exist before anything is rendered.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleting the environment removes the temporary folder; deleting a null pointer does nothing
    // if no benchmark ran.
    delete g_umgebung;
    return 0;
}
