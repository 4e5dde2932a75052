// Creating 1,000 plan objects of a type carrying two articles: one
// "Objekt hinzufügen" at a time (a transaction each) and as one "Reihe
// anlegen" (one transaction), against the same inserts and contingent
// updates through the engine's C API (SQLite or libpq) in one transaction,
// and in a transaction per object. Each run ends with Verfuegbar 1000 on
// both contingent rows, or the benchmark stops.
//
// SQLite by default; with ZELVANO_BENCH_ENGINE=postgres the server named by
// ZELVANO_TEST_PG (scripts/pg-test-server.sh starts one):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_objekte
#include "bench_gemeinsam.h"
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "plan/objekterzeugung_logik.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace zelvano;

namespace {

// Times four ways of creating kObjekte objects of type kTyp for trip kReise at place kOrt. Two go
// through the application's own functions, one object at a time and as one series. The other two
// issue the same inserts and contingent upserts through a Roh backend, either in one transaction
// or in one transaction per object. einrichten builds one shared Umgebung on first use: the
// temporary program folder, the database module, the seed rows and the Roh backend. messen then
// clears both tables before each timed iteration and checks both contingent rows afterwards, with
// timing paused. These constants fix the keys every run writes.
constexpr int kObjekte = 1000;
constexpr int kReise = 1;
constexpr int kTyp = 1;
constexpr int kOrt = 1;

// The raw side: the same statements through the engine's C API.
class Roh {
public:
    virtual ~Roh() = default;
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Inserts one GastroObjekte row whose Tischnummer is nummer; the other keys come from the
    // constants above.
    virtual void objekt(int nummer) = 0;
    // Inserts the contingent row for (kReise, artikel) with Verfuegbar 1, or adds 1 if that pair
    // exists, so kObjekte calls per article leave Verfuegbar at kObjekte.
    virtual void kontingent(const char* artikel, const char* name, double preis, int tischtyp) = 0;
};

class RohSqlite : public Roh {
public:
    // The raw side opens its own connection to the file; the busy timeout waits up to 5000 ms for
    // a lock held by another connection instead of failing at once with SQLITE_BUSY.
    explicit RohSqlite(const QString& datei) {
        if (sqlite3_open(datei.toUtf8().constData(), &m_db) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open");
        sqlite3_busy_timeout(m_db, 5000);
        // Prepared once and reused through bind, step and reset; only the four bound keys vary,
        // every other column is a literal.
        vorbereiten(m_objekt, "insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, "
                              "XPositionMobile, YPositionMobile, Status, Gesperrt, Geblockt, GuthabenAktiv, Guthaben) "
                              "values (?, ?, ?, ?, 'Busplatz', 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        // The first object inserts Verfuegbar 1; each later one hits the conflict and adds 1, with
        // coalesce counting a NULL as 0, e.g. the third object moves BUS from 2 to 3.
        vorbereiten(m_kontingent, "insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, "
                                  "MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp) "
                                  "values (?, ?, ?, ?, 0, 0, 0, 2, 1, 1, 1, 0, '2027-01-01 10:00:00', ?) "
                                  "on conflict (ID_VG, Artikel) do update set "
                                  "Verfuegbar = coalesce(KontingentZuVorgang.Verfuegbar, 0) + 1");
    }
    // Statements are finalized before the close, since sqlite3_close refuses to close a connection
    // that still has unfinalized statements.
    ~RohSqlite() override {
        sqlite3_finalize(m_objekt);
        sqlite3_finalize(m_kontingent);
        sqlite3_close(m_db);
    }
    // IMMEDIATE takes the write lock at BEGIN, so the later inserts need no upgrade from a read
    // lock.
    void begin() override { ausfuehren("BEGIN IMMEDIATE"); }
    void commit() override { ausfuehren("COMMIT"); }
    void objekt(int nummer) override {
        sqlite3_bind_int(m_objekt, 1, kReise);
        sqlite3_bind_int(m_objekt, 2, kOrt);
        sqlite3_bind_int(m_objekt, 3, nummer);
        sqlite3_bind_int(m_objekt, 4, kTyp);
        schritt(m_objekt);
    }
    void kontingent(const char* artikel, const char* name, double preis, int tischtyp) override {
        sqlite3_bind_int(m_kontingent, 1, kReise);
        // With SQLITE_STATIC SQLite does not copy the text, so the pointers must outlive the step;
        // rohesObjekt passes string literals.
        sqlite3_bind_text(m_kontingent, 2, artikel, -1, SQLITE_STATIC);
        sqlite3_bind_text(m_kontingent, 3, name, -1, SQLITE_STATIC);
        sqlite3_bind_double(m_kontingent, 4, preis);
        sqlite3_bind_int(m_kontingent, 5, tischtyp);
        schritt(m_kontingent);
    }

private:
    void vorbereiten(sqlite3_stmt*& st, const char* sql) {
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // Inserts return no rows, so anything but SQLITE_DONE is an error; reset readies the statement
    // for the next call, which rebinds every parameter.
    void schritt(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(st);
    }
    void ausfuehren(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_objekt = nullptr;
    sqlite3_stmt* m_kontingent = nullptr;
};

class RohPostgres : public Roh {
public:
    explicit RohPostgres(const QString& verbindung) {
        // The string is a libpq connection string; a failed connection throws with the library's
        // message.
        m_db = PQconnectdb(verbindung.toUtf8().constData());
        if (PQstatus(m_db) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_db));
        // Named server-side statements, prepared once per connection and run by name through
        // PQexecPrepared.
        vorbereiten("objekt", "insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, "
                              "XPositionMobile, YPositionMobile, Status, Gesperrt, Geblockt, GuthabenAktiv, Guthaben) "
                              "values ($1, $2, $3, $4, 'Busplatz', 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        vorbereiten("kontingent", "insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, "
                                  "MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp) "
                                  "values ($1, $2, $3, $4, 0, 0, 0, 2, 1, 1, 1, 0, '2027-01-01 10:00:00', $5) "
                                  "on conflict (ID_VG, Artikel) do update set "
                                  "Verfuegbar = coalesce(KontingentZuVorgang.Verfuegbar, 0) + 1");
    }
    ~RohPostgres() override { PQfinish(m_db); }
    void begin() override { befehl("BEGIN"); }
    void commit() override { befehl("COMMIT"); }
    void objekt(int nummer) override {
        // Parameters go as text; w owns the strings so the pointers in p stay valid for the call.
        const std::string w[4] = {std::to_string(kReise), std::to_string(kOrt), std::to_string(nummer), std::to_string(kTyp)};
        const char* p[4] = {w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str()};
        pruefen(PQexecPrepared(m_db, "objekt", 4, p, nullptr, nullptr, 0));
    }
    void kontingent(const char* artikel, const char* name, double preis, int tischtyp) override {
        // std::to_string of a double prints six decimals, e.g. 2.5 becomes "2.500000", which the
        // server reads as the same number.
        const std::string reise = std::to_string(kReise), p4 = std::to_string(preis), typ = std::to_string(tischtyp);
        const char* p[5] = {reise.c_str(), artikel, name, p4.c_str(), typ.c_str()};
        pruefen(PQexecPrepared(m_db, "kontingent", 5, p, nullptr, nullptr, 0));
    }

private:
    void vorbereiten(const char* name, const char* sql) { pruefen(PQprepare(m_db, name, sql, 0, nullptr)); }
    void befehl(const char* sql) { pruefen(PQexec(m_db, sql)); }
    // The result is freed before any throw, so the message comes from the connection; statements
    // and BEGIN/COMMIT report COMMAND_OK, queries TUPLES_OK.
    void pruefen(PGresult* r) {
        const ExecStatusType s = PQresultStatus(r);
        PQclear(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(m_db));
    }
    PGconn* m_db = nullptr;
};

// The benchmarks share one environment; dir owns the temporary program folder and its database
// file.
struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<Tdm_datenbank> dm;
    std::unique_ptr<Roh> roh;
    bench::ServerDatenbank server;
};

// Set by the first einrichten; main's cleanup checks it for null because no benchmark may have
// run.
Umgebung* g_umgebung = nullptr;

// The global module's connection, used only after einrichten has opened it.
Connection& db() { return dm_datenbank->Datenbank_Verbindung; }

// Order matters: the folder is set up before connection settings are read, connections are opened
// before seeding, and the Roh backend comes last.
void einrichten() {
    if (g_umgebung)
        return;
    g_umgebung = new Umgebung;
    const QString ordner = g_umgebung->dir.path() + QLatin1Char('/');
    g_umgebung->server = bench::programmordnerAufMaschineEinrichten(ordner, false, QStringLiteral("zb_objekte"));
    g_umgebung->dm = std::make_unique<Tdm_datenbank>();
    Tdm_datenbank::VerbindungseinstellungenLesen();
    if (!g_umgebung->dm->VerbindungenOeffnen())
        throw std::runtime_error("no database");
    Sitzung.BenutzerName = QStringLiteral("admin");

    // Seeds trip 1, articles BUS and KT, and type 1 naming both as Artikel1 and Artikel2, so each
    // object touches two contingent rows; deleting the other types first leaves type 1 the only
    // one.
    db().execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz) values (1, 'Busreise')"));
    db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Preis1, MWST) values ('BUS', 'Busplatz', 149, 2)"));
    db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Preis1, MWST) values ('KT', 'Kurtaxe', 2.5, 2)"));
    db().execute(QStringLiteral("delete from GastroObjektTypen"));
    db().execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, Artikel1, Artikel2) "
                                "values (1, 'Busplatz', 2, 'BUS', 'KT')"));
    if (bench::aufServer())
        g_umgebung->roh = std::make_unique<RohPostgres>(g_umgebung->server.verbindung);
    else
        g_umgebung->roh = std::make_unique<RohSqlite>(ordner + QStringLiteral("ZELVANOBASE.db"));
}

// Both tables start empty, so each iteration's first upsert per article inserts.
void leeren() {
    db().execute(QStringLiteral("delete from GastroObjekte"));
    db().execute(QStringLiteral("delete from KontingentZuVorgang"));
}

// Both contingent rows count every object.
void pruefen(benchmark::State& state) {
    // After SkipWithError the benchmark's state loop ends, so a wrong count stops that benchmark
    // instead of timing further runs.
    for (const char* a : {"BUS", "KT"}) {
        const double v = db().scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = 1 and Artikel =:a"),
                                     {{QStringLiteral("a"), QString::fromLatin1(a)}})
                             .toDouble();
        if (v != kObjekte) {
            state.SkipWithError("the contingent did not end at 1000");
            return;
        }
    }
}

// Setup runs before the state loop and clearing and checking run paused, so only arbitrary work is
// timed.
template <typename Arbeit>
void messen(benchmark::State& state, Arbeit&& arbeit) {
    einrichten();
    for (auto _ : state) {
        state.PauseTiming();
        leeren();
        state.ResumeTiming();
        arbeit();
        state.PauseTiming();
        pruefen(state);
        state.ResumeTiming();
    }
    // Reports items per second as objects, kObjekte per iteration.
    state.SetItemsProcessed(state.iterations() * kObjekte);
}

// 1000 separate calls, numbers 1 to 1000.
void BM_Objekte_Einzeln1000(benchmark::State& state) {
    messen(state, [] {
        for (int n = 1; n <= kObjekte; ++n)
            ObjektHinzufuegen(kReise, kOrt, n, kTyp);
    });
}

// One series from 1 to kObjekte; DoNotOptimize keeps the returned result from being discarded.
void BM_Objekte_Reihe1000(benchmark::State& state) {
    messen(state, [] {
        TObjektreihe r;
        r.von = 1;
        r.bis = kObjekte;
        r.typ = kTyp;
        r.start = QPoint(0, 0);
        r.abstand = 2;
        benchmark::DoNotOptimize(ReiheAnlegen(kReise, kOrt, r));
    });
}

// One object and one upsert per article of type 1: 3 statements per object, 3000 per run.
void rohesObjekt(Roh& roh, int n) {
    roh.objekt(n);
    roh.kontingent("BUS", "Busplatz", 149, kTyp);
    roh.kontingent("KT", "Kurtaxe", 2.5, -17);
}

// The same rows, one transaction for all of them.
void BM_Objekte_RohEineTransaktion1000(benchmark::State& state) {
    messen(state, [] {
        Roh& roh = *g_umgebung->roh;
        // One BEGIN and one COMMIT around all 3000 statements.
        roh.begin();
        for (int n = 1; n <= kObjekte; ++n)
            rohesObjekt(roh, n);
        roh.commit();
    });
}

// The same rows, a transaction per object.
void BM_Objekte_RohJeObjekt1000(benchmark::State& state) {
    messen(state, [] {
        Roh& roh = *g_umgebung->roh;
        for (int n = 1; n <= kObjekte; ++n) {
            // 1000 commits, one per object.
            roh.begin();
            rohesObjekt(roh, n);
            roh.commit();
        }
    });
}

} // namespace

// Benchmarks run in registration order; each repeats for at least 1 second and reports
// milliseconds.
BENCHMARK(BM_Objekte_RohEineTransaktion1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Objekte_Reihe1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Objekte_RohJeObjekt1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Objekte_Einzeln1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    // The offscreen platform is set before bench::benchMain starts the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::benchMain(argc, argv, [] {
        if (!g_umgebung)
            return;
        // The raw connection is closed before the module's, then the server database is removed.
        g_umgebung->roh.reset();
        g_umgebung->dm.reset();
        bench::serverDatenbankEntfernen(g_umgebung->server);
    });
}
