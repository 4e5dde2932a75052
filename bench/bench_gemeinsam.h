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
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace zelvano::bench {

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

// Steps up to `n` rows of `sql` reading every column, as a grid would; a
// parameter :pfirma (as the data sets word their lists) is company 1.
inline int rohLesen(sqlite3* db, const char* sql, int n) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    const int p = sqlite3_bind_parameter_index(st, ":pfirma");
    if (p > 0)
        sqlite3_bind_int(st, p, 1);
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

inline int rohLesen(sqlite3* db, const QString& sql, int n) {
    return rohLesen(db, sql.toUtf8().constData(), n);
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (aufraeumen)
        aufraeumen();
    return 0;
}

} // namespace zelvano::bench
