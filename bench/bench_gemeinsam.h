// What the screen benchmarks share: a fresh program folder with its
// database, the session and connections the screens expect, the same
// statement read through the SQLite C API as the bar to compare with, and
// the program's main function.
#pragma once

#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "platform/settingsstore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>

namespace zelvano::bench {

// The engine a benchmark that runs on both works on: SQLite, or with
// ZELVANO_BENCH_ENGINE=postgres the server named by ZELVANO_TEST_PG
// (scripts/pg-test-server.sh starts one).
inline bool aufServer() { return qEnvironmentVariable("ZELVANO_BENCH_ENGINE") == QLatin1String("postgres"); }

// A database made for one run on the server: its name and the connection
// text that reaches it (both empty on SQLite).
struct ServerDatenbank {
    QString name;
    QString verbindung;
};

// Makes `ordner` (ending with "/") the program folder with its settings
// file, the settings reset, and provisions the database (with the demo data
// when `demo`) on the run's engine: on the server one of its own, named
// `praefix`_<pid>, that the settings point at.
inline ServerDatenbank programmordnerAufMaschineEinrichten(const QString& ordner, bool demo, const QString& praefix) {
    setProgrammordner(ordner);
    setSettingsFile(ordner + QStringLiteral("zelvano.ini"));
    TEinstellungen& e = TEinstellungen::instanz();
    e.zuruecksetzen();
    ServerDatenbank server;
    if (!aufServer()) {
        DatenbankEinrichten(ordner, demo);
        return server;
    }
    const QString adresse = qEnvironmentVariable("ZELVANO_TEST_PG");
    if (adresse.isEmpty())
        throw std::runtime_error("ZELVANO_TEST_PG is not set");
    server.name = praefix + QStringLiteral("_%1").arg(QCoreApplication::applicationPid());
    ServerDatenbankEinrichten(adresse, ordner, demo, server.name);
    server.verbindung = MitDatenbank(adresse, server.name);
    e.setWert(QStringLiteral("sw_client_server.StateOn"), true);
    e.setWert(QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"), 2);
    e.setWert(QStringLiteral("ed_connection.Text"), server.verbindung);
    return server;
}

// Removes the server database of a run (nothing on SQLite).
inline void serverDatenbankEntfernen(const ServerDatenbank& server) {
    if (!server.name.isEmpty())
        ServerDatenbankEntfernen(qEnvironmentVariable("ZELVANO_TEST_PG"), server.name);
}

// Makes `dir` the program folder with its settings file and a provisioned
// (empty) database; returns a raw handle on that database for filling it.
inline sqlite3* programmordnerEinrichten(const QTemporaryDir& dir) {
    setProgrammordner(dir.path());
    setSettingsFile(dir.filePath(QStringLiteral("zelvano.ini")));
    DatenbankEinrichten(dir.path(), false);
    const QByteArray datei = dir.filePath(QStringLiteral("ZELVANOBASE.db")).toUtf8();
    sqlite3* roh = nullptr;
    sqlite3_open(datei.constData(), &roh);
    return roh;
}

// What the document benchmarks print in: `ordner` (ending with "/") the
// program folder with its settings, the demo database on SQLite, both
// connections open, the euro as currency and one layout pass per document.
inline std::unique_ptr<Tdm_datenbank> druckumgebungEinrichten(const QString& ordner) {
    setProgrammordner(ordner);
    setSettingsFile(ordner + QStringLiteral("zelvano.ini"));
    TEinstellungen::instanz().zuruecksetzen();
    DatenbankEinrichten(ordner, true);
    auto dm = std::make_unique<Tdm_datenbank>();
    Tdm_datenbank::VerbindungseinstellungenLesen();
    if (!dm->VerbindungenOeffnen())
        throw std::runtime_error("no database");
    Sitzung.Waehrung = QStringLiteral("€");
    Sitzung.ZweiDurchlaeufe = false;
    return dm;
}

// The resident memory of this process in kB (-1 when it cannot be read).
inline long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Default settings, a session of "admin".
inline void sitzungAlsAdmin() {
    TEinstellungen::instanz().zuruecksetzen();
    Sitzung = TSitzung();
    Sitzung.BenutzerName = QStringLiteral("admin");
}

// The data module with its connections open, as the screens need it.
inline std::unique_ptr<Tdm_datenbank> datenbankOeffnen() {
    auto dm = std::make_unique<Tdm_datenbank>();
    Tdm_datenbank::VerbindungseinstellungenLesen();
    if (!dm->VerbindungenOeffnen())
        qFatal("benchmark database could not be opened");
    return dm;
}

// Ends filling the new database through the raw handle (commits; with
// `analysieren` the query planner's statistics are read afresh) and opens it
// as the screens need it, for "admin".
inline std::unique_ptr<Tdm_datenbank> gefuelltOeffnen(sqlite3* roh, bool analysieren = false) {
    sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);
    if (analysieren)
        sqlite3_exec(roh, "ANALYZE", nullptr, nullptr, nullptr);
    sitzungAlsAdmin();
    return datenbankOeffnen();
}

// Text values for named parameters of a raw statement.
using RohParameter = std::initializer_list<std::pair<const char*, QByteArray>>;

// Steps up to `n` rows of `sql` reading every column, as a grid would; a
// parameter :pfirma (as the data sets word their lists) is company 1, the
// named `texte` are bound where the statement has them.
inline int rohLesen(sqlite3* db, const char* sql, int n, RohParameter texte = {}) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    const int p = sqlite3_bind_parameter_index(st, ":pfirma");
    if (p > 0)
        sqlite3_bind_int(st, p, 1);
    for (const auto& [name, wert] : texte)
        if (const int t = sqlite3_bind_parameter_index(st, name); t > 0)
            sqlite3_bind_text(st, t, wert.constData(), -1, SQLITE_TRANSIENT);
    int rows = 0;
    const int cols = sqlite3_column_count(st);
    while (rows < n && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

inline int rohLesen(sqlite3* db, const QString& sql, int n, RohParameter texte = {}) {
    return rohLesen(db, sql.toUtf8().constData(), n, texte);
}

// Times reading `n` rows of `sql` through the C API.
template <typename Sql>
void rohMessen(benchmark::State& state, sqlite3* db, const Sql& sql, int n) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rohLesen(db, sql, n));
}

// The benchmark's environment, made at first use and removed (through the
// same pointer) before the application object goes.
template <typename U>
U& einmalig(std::unique_ptr<U>& u) {
    if (!u)
        u = std::make_unique<U>();
    return *u;
}

// What a grid shows of its first rows: the display texts of the visible
// cells. `leer` is the complaint when the list shows nothing.
inline void ersteZeilenLesen(QAbstractItemModel* m, int sichtbar, const char* leer) {
    if (m->rowCount() == 0)
        qFatal("%s", leer);
    const int zeilen = qMin(m->rowCount(), sichtbar);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            benchmark::DoNotOptimize(m->index(r, c).data());
}

// What the event loop would do between two user actions; without it the
// posted events of every show pile up and slow the next one down.
inline void ereignisseAbarbeiten() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs the benchmarks under an application object; `aufraeumen` removes
// what must go before the application object does.
inline int benchMain(int argc, char** argv, const std::function<void()>& aufraeumen = {}) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (aufraeumen)
        aufraeumen();
    return 0;
}

} // namespace zelvano::bench
