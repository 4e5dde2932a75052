// The trip list over 5,000 trips with their plan objects and customer
// assignments: opening it until the list shows its first rows, next to
//  - the same statement through the SQLite C API, reading what the data set
//    reads on opening;
//  - one aggregate statement doing the same counting (a grouped join of
//    assignments and objects) through the C API, the bar the list must stay
//    within twice of;
//  - the naive list: the trips alone, with one count query per row and plan
//    (AnzahlKundenAufLasche) and one type lookup per row for the rows shown;
//  - the list sorted by a counted column, where every trip must be counted.
//
//   bash scripts/bench.sh --benchmark_filter=Vorgaenge
#include "bench_gemeinsam.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "trips/u_vorgaenge.h"
#include "trips/vorgang_logik.h"

#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

constexpr int kVorgaenge = 5000;
// What a data set reads on opening (its first page).
constexpr int kErsteZeilen = 100;
// Rows a grid shows at once.
constexpr int kSichtbar = 30;

struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;
    std::unique_ptr<Tfrm_vorgaenge> fenster;
    int objekte = 0;
    int zuordnungen = 0;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        for (int t = 2; t <= 6; ++t) {
            const std::string sql = "insert into Vorgangstypen (Vorgangstyp, Text_kurz) values (" + std::to_string(t) +
                                    ", 'Typ " + std::to_string(t) + "')";
            sqlite3_exec(roh, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* vg = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Vorgaenge (ID_VG, Text_kurz, Text_lang, Vorgangstyp, DatumZeit, DatumZeitBis, "
                           "Buchungsnummer, Sichtbar, Markierung, BezeichnungLasche1, BezeichnungLasche2, "
                           "BezeichnungLasche3) values (?, ?, ?, ?, ?, ?, ?, 1, ?, 'Bus', 'Hotel', 'Restaurant')",
                           -1, &vg, nullptr);
        sqlite3_stmt* obj = nullptr;
        sqlite3_prepare_v2(roh, "insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel) values (?, ?, ?, 1, 'x')",
                           -1, &obj, nullptr);
        sqlite3_stmt* kz = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, "
                           "Vermittler) values (?, ?, ?, ?, ?, -1, -1)",
                           -1, &kz, nullptr);
        auto zuordnen = [&](int firma, int id, int ort, int nr, int kunde) {
            sqlite3_bind_int(kz, 1, firma);
            sqlite3_bind_int(kz, 2, id);
            sqlite3_bind_int(kz, 3, ort);
            sqlite3_bind_int(kz, 4, nr);
            sqlite3_bind_int(kz, 5, kunde);
            sqlite3_step(kz);
            sqlite3_reset(kz);
            ++zuordnungen;
        };
        for (int id = 1; id <= kVorgaenge; ++id) {
            const int tag = id % 1500;
            char von[32], bis[32];
            std::snprintf(von, sizeof von, "%04d-%02d-%02d 00:00:00", 2022 + tag / 300, 1 + (tag / 25) % 12, 1 + tag % 25);
            std::snprintf(bis, sizeof bis, "%04d-%02d-%02d 00:00:00", 2022 + tag / 300, 1 + (tag / 25) % 12, 3 + tag % 25);
            const std::string name = "Reise " + std::to_string(id);
            const std::string text = "<p>Anmerkung zur Reise " + std::to_string(id) + "</p>";
            const std::string buchung = "B-" + std::to_string(100000 + id);
            sqlite3_bind_int(vg, 1, id);
            sqlite3_bind_text(vg, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(vg, 3, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(vg, 4, 1 + id % 6);
            sqlite3_bind_text(vg, 5, von, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(vg, 6, bis, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(vg, 7, buchung.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(vg, 8, id % 9);
            sqlite3_step(vg);
            sqlite3_reset(vg);
            // A bus of 12 seats, 4 rooms, 2 tables; most of them booked.
            const int anzahl[] = {12, 4, 2};
            for (int ort = 1; ort <= 3; ++ort)
                for (int nr = 1; nr <= anzahl[ort - 1]; ++nr) {
                    sqlite3_bind_int(obj, 1, id);
                    sqlite3_bind_int(obj, 2, ort);
                    sqlite3_bind_int(obj, 3, nr);
                    sqlite3_step(obj);
                    sqlite3_reset(obj);
                    ++objekte;
                    if ((id + nr) % 5 == 0)
                        continue; // free
                    const int kunden = ort == 1 ? 1 : ort == 2 ? 2 : 6;
                    for (int k = 0; k < kunden; ++k)
                        zuordnen(1, id, ort, nr, 1 + (id * 7 + nr * 3 + k) % 3000);
                }
            // Assignments that do not count: of a deleted object, of another company.
            zuordnen(1, id, 1, 99, 1);
            zuordnen(2, id, 1, 1, 1);
        }
        sqlite3_finalize(vg);
        sqlite3_finalize(obj);
        sqlite3_finalize(kz);
        sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(roh, "ANALYZE", nullptr, nullptr, nullptr);

        bench::sitzungAlsAdmin();
        Sitzung.AktuelleFirma = 1;
        dm = bench::datenbankOeffnen();
        fenster = std::make_unique<Tfrm_vorgaenge>();
    }
    ~Umgebung() {
        fenster.reset();
        dm.reset();
        sqlite3_close(roh);
    }
    Connection& db() { return dm->Datenbank_Verbindung; }

    void ersteZeilenLesen() {
        auto* liste = fenster->findChild<DataGrid*>(QStringLiteral("gr_vorgaenge"));
        bench::ersteZeilenLesen(liste->model(), kSichtbar, "the trip list shows no rows");
    }
};

// Made at first use and removed before the application object goes.
std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// The list's statement as the data set words it. The SQLite wording counts
// per row; the PostgreSQL wording is one grouped join over every assignment.
QString listeSortiert(const QString& sort, Engine wortlaut = Engine::Sqlite) {
    return QStringLiteral("select * from (") + VorgangslisteSql(wortlaut) + QStringLiteral(") zq order by ") + sort;
}

void Vorgaenge_Oeffnen(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.fenster->show();
        u.ersteZeilenLesen();
        state.PauseTiming();
        u.fenster->close();
        state.ResumeTiming();
    }
    state.counters["Vorgaenge"] = kVorgaenge;
    state.counters["Objekte"] = u.objekte;
    state.counters["Zuordnungen"] = u.zuordnungen;
}
BENCHMARK(Vorgaenge_Oeffnen)->Unit(benchmark::kMillisecond);

// The data set alone: open, read the first screenful.
void Vorgaenge_DataSet(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        DataSet ds(u.db());
        VorgangslisteEinrichten(ds);
        ds.setParam(QStringLiteral("pfirma"), 1);
        ds.setSort(QStringLiteral("DatumZeit DESC"));
        ds.open();
        for (int r = 0; r < kSichtbar && r < ds.fetchedCount(); ++r)
            for (int f = 0; f < ds.fieldNames().size(); ++f)
                benchmark::DoNotOptimize(ds.rowValue(r, f));
    }
}
BENCHMARK(Vorgaenge_DataSet)->Unit(benchmark::kMillisecond);

void Vorgaenge_Oeffnen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QString sql = listeSortiert(QStringLiteral("DatumZeit DESC"));
    bench::rohMessen(state, u.roh, sql, kErsteZeilen);
}
BENCHMARK(Vorgaenge_Oeffnen_SqliteC)->Unit(benchmark::kMillisecond);

void Vorgaenge_Aggregat_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QString sql = listeSortiert(QStringLiteral("DatumZeit DESC"), Engine::Postgres);
    bench::rohMessen(state, u.roh, sql, kErsteZeilen);
}
BENCHMARK(Vorgaenge_Aggregat_SqliteC)->Unit(benchmark::kMillisecond);

// One query per row and plan (and one per row for the type's name) for the
// rows the data set reads on opening.
void Vorgaenge_Naiv(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        DataSet ds(u.db());
        ds.setTable(QStringLiteral("Vorgaenge"));
        for (const char* f : {"VorgangstypSTR", "KundenLasche1", "KundenLasche2", "KundenLasche3"})
            ds.addCalculatedField(QString::fromLatin1(f));
        ds.onCalcFields = [&u](Row& row) {
            const int vg = row.value(QStringLiteral("ID_VG")).toInt();
            row.setValue(QStringLiteral("VorgangstypSTR"),
                         u.db().scalar(QStringLiteral("select Text_kurz from Vorgangstypen where Vorgangstyp =:ptyp"),
                                       {{QStringLiteral("ptyp"), row.value(QStringLiteral("Vorgangstyp"))}}));
            for (int ort = 1; ort <= 3; ++ort)
                row.setValue(QStringLiteral("KundenLasche%1").arg(ort), AnzahlKundenAufLasche(1, vg, ort));
        };
        ds.setSort(QStringLiteral("DatumZeit DESC"));
        ds.open();
        for (int r = 0; r < kSichtbar && r < ds.fetchedCount(); ++r)
            for (int f = 0; f < ds.fieldNames().size(); ++f)
                benchmark::DoNotOptimize(ds.rowValue(r, f));
    }
}
BENCHMARK(Vorgaenge_Naiv)->Unit(benchmark::kMillisecond);

// A title click on a "#" column: every trip's count decides the order.
void Vorgaenge_SortiertNachKunden(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        DataSet ds(u.db());
        VorgangslisteEinrichten(ds);
        ds.setParam(QStringLiteral("pfirma"), 1);
        ds.setSort(QStringLiteral("KundenLasche1"));
        ds.open();
        benchmark::DoNotOptimize(ds.fetchedCount());
    }
}
BENCHMARK(Vorgaenge_SortiertNachKunden)->Unit(benchmark::kMillisecond);

void Vorgaenge_SortiertNachKunden_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QString sql = listeSortiert(QStringLiteral("KundenLasche1"));
    bench::rohMessen(state, u.roh, sql, kErsteZeilen);
}
BENCHMARK(Vorgaenge_SortiertNachKunden_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
