// A mass letter of two pages to the ticked customers: printing it through
// the print path (each letter laid out for its customer and handed to the
// device, here a PDF file per letter) for 100 to 1,000 customers, with the
// time per letter and the fitted order (linear expected); saving the
// letter with 1,000 recipients next to the same delete and insert through
// the SQLite C API.
//
//   ZELVANO_BUILD_DIR=... bash scripts/bench.sh --benchmark_filter=Brief
#include "bench_gemeinsam.h"
#include "letters/briefe_logik.h"
#include "letters/udm_briefe.h"
#include "platform/reportoutput.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

constexpr int kKunden = 1000;

QString zweiSeiten() {
    QString text = QStringLiteral("<p>Sehr geehrte Reisegäste,</p>");
    for (int i = 0; i < 26; ++i)
        text += QStringLiteral("<p>Absatz %1: Die Abfahrt ist um 6.30 Uhr am Busbahnhof, bitte seien Sie eine "
                               "Viertelstunde früher dort, damit das Gepäck verladen werden kann.</p>")
                    .arg(i + 1);
    return text + QStringLiteral("<p>Mit freundlichen Grüßen</p>");
}

struct Umgebung {
    QTemporaryDir dir;
    QTemporaryDir ausgabe;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;
    TBrief brief;
    int gedruckt = 0;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, PLZ, Ort, "
                           "Kundengruppe, Suchbegriff, EMail1) values (1, ?, ?, '', ?, ?, 'Gmunden', 1, ?, ?)",
                           -1, &ins, nullptr);
        for (int i = 1; i <= kKunden; ++i) {
            const std::string name = "Kunde Nummer " + std::to_string(i);
            const std::string strasse = "Seestraße " + std::to_string(i);
            const std::string mail = "kunde" + std::to_string(i) + "@example.com";
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, strasse.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, std::to_string(4810 + i % 10).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 5, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 6, i % 3 ? mail.c_str() : "", -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        dm = bench::gefuelltOeffnen(roh);
        QList<TBriefKunde> kunden = BriefKundenLaden(1, kAlleGruppen);
        for (TBriefKunde& k : kunden)
            k.wahl = true;
        brief.datum = QDate(2027, 3, 15);
        brief.variante = BriefVariante::Mehrfach;
        brief.titel = QStringLiteral("Reiseinformation");
        brief.text = zweiSeiten();
        brief.empfaenger = MehrfachEmpfaenger(kunden);
        BriefSpeichern(brief, BriefAusgabeArt::NurSpeichern, {});
        // the printer: one PDF file per letter
        dm_briefe.setDrucker([this](const report::RenderedReport& r, const report::PrintSettings&) {
            if (r.pageCount() != 2)
                qFatal("the letter has %d pages, not 2", r.pageCount());
            report::writePdf(r, ausgabe.filePath(QStringLiteral("brief%1.pdf").arg(gedruckt++ % 4)));
        });
    }
    ~Umgebung() {
        dm_briefe.setDrucker({});
        sqlite3_close(roh);
    }

    // A letter to the first n customers, stored under number 100 + n.
    int briefFuer(int n) {
        TBrief b = brief;
        b.nummer = 100 + n;
        b.empfaenger.kunden = brief.empfaenger.kunden.mid(0, n);
        BriefSpeichern(b, BriefAusgabeArt::NurSpeichern, {});
        return *b.nummer;
    }
};

std::unique_ptr<Umgebung> g_umgebung;

void Brief_Drucken(benchmark::State& state) {
    Umgebung& u = bench::einmalig(g_umgebung);
    const int n = static_cast<int>(state.range(0));
    const int nummer = u.briefFuer(n);
    for (auto _ : state) {
        const TBriefErgebnis e = dm_briefe.BriefAusgeben(nummer, BriefAusgabeArt::Drucken, {});
        if (e.gedruckt != n)
            qFatal("printed %d of %d letters", e.gedruckt, n);
    }
    state.SetComplexityN(n);
    // seconds of CPU time per letter
    state.counters["je_Brief"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Brief_Drucken)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Saving the letter with its 1,000 recipients again (it replaces itself).
void Brief_Speichern(benchmark::State& state) {
    Umgebung& u = bench::einmalig(g_umgebung);
    TBrief b = u.brief;
    for (auto _ : state)
        BriefSpeichern(b, BriefAusgabeArt::NurSpeichern, {});
}
BENCHMARK(Brief_Speichern)->Unit(benchmark::kMillisecond);

void Brief_Speichern_SqliteC(benchmark::State& state) {
    Umgebung& u = bench::einmalig(g_umgebung);
    const QByteArray text = u.brief.text.toUtf8();
    const QByteArray kunden = u.brief.empfaenger.kunden.join(u'\n').toUtf8();
    const QByteArray emails = u.brief.empfaenger.emails.join(u'\n').toUtf8();
    // the program's connection stays open and idle; the raw one writes beside
    // it with the same journal settings (WAL, synchronous NORMAL)
    sqlite3_exec(u.roh, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_exec(u.roh, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(u.roh, "delete from Kundenbriefe where ID_KB = 1", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(u.roh,
                           "insert into Kundenbriefe (ID_KB, Firma, ZeitStempel, Variante, Brieftitel, BriefText, "
                           "KundenListe, EmailAdressen, Benutzer, Benutzerdatum, Benutzersession) values (1, 1, "
                           "'2027-03-15 00:00:00', 1, 'Reiseinformation', ?, ?, ?, 'admin', '2027-03-15 10:00:00', '')",
                           -1, &ins, nullptr);
        sqlite3_bind_text(ins, 1, text.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 2, kunden.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 3, emails.constData(), -1, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_finalize(ins);
        sqlite3_exec(u.roh, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(Brief_Speichern_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
