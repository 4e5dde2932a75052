/*
 * Builds and removes the installation each test runs on. The constructor points the program folder
 * and settings file at a fresh temporary directory and resets the session and settings. It then
 * provisions the database: on PostgreSQL a server database with a unique name, otherwise in the
 * folder. Next it writes the connection settings, creates the data module, and opens its
 * connections. The destructor releases the module first, then drops the server database and clears
 * the folder settings. ProzessVerbinden repeats the connection steps for a second process against
 * an existing database.
 */
#include "support/testumgebung.h"

#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <stdexcept>

namespace zelvano::test {

namespace {
// Shared by all environments of the process, so each one gets its own database name.
std::atomic<int> g_nummer{0};
}

bool TestUmgebung::postgres() { return qEnvironmentVariable("ZELVANO_TEST_ENGINE") == QLatin1String("postgres"); }

QString TestUmgebung::serverBeschreibung() {
    const QString s = qEnvironmentVariable("ZELVANO_TEST_PG");
    if (s.isEmpty())
        throw std::runtime_error("ZELVANO_TEST_PG is not set: run the tests through scripts/test.sh");
    return s;
}

TestUmgebung::TestUmgebung(Daten daten, bool verbinden) {
    // Without a temporary directory there is no program folder to set up, so construction stops
    // here.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory");
    setProgrammordner(m_dir.path());
    setSettingsFile(m_dir.filePath(QStringLiteral("zelvano.ini")));
    // Session and settings are global and reset here, so nothing from a previous test carries
    // over.
    Sitzung = TSitzung();
    TEinstellungen::instanz().zuruecksetzen();
    const bool demo = daten == Daten::Demo;
    if (postgres()) {
        // The name combines the process id and the counter: the second environment of process 4711
        // gets "zt_4711_2". Test processes running side by side thus never share a database.
        m_datenbank = QStringLiteral("zt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_nummer);
        ServerDatenbankEinrichten(serverBeschreibung(), ordner(), demo, m_datenbank);
    } else {
        DatenbankEinrichten(ordner(), demo);
    }
    verbindungseinstellungenSetzen();
    m_dm = std::make_unique<Tdm_datenbank>();
    // With verbinden false the connections stay closed, but the settings are already written, so a
    // test can open them itself later.
    if (verbinden) {
        Tdm_datenbank::VerbindungseinstellungenLesen();
        if (!m_dm->VerbindungenOeffnen())
            throw std::runtime_error("test database could not be opened");
    }
}

TestUmgebung::~TestUmgebung() {
    // The data module goes first, so none of its connections still uses the server database when
    // that database is dropped.
    m_dm.reset();
    if (!m_datenbank.isEmpty()) {
        // Errors while dropping are swallowed because a destructor must not throw; the temporary
        // directory is removed with m_dir regardless.
        try {
            ServerDatenbankEntfernen(serverBeschreibung(), m_datenbank);
        } catch (...) {
        }
    }
    setSettingsFile(QString());
    setProgrammordner(QString());
}

QString TestUmgebung::ordner() const { return Programmordner(); }

void TestUmgebung::verbindungseinstellungenSetzen() {
    TEinstellungen& e = TEinstellungen::instanz();
    if (postgres()) {
        e.setWert(QStringLiteral("sw_client_server.StateOn"), true);
        e.setWert(QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"), 2);
        e.setWert(QStringLiteral("ed_connection.Text"), MitDatenbank(serverBeschreibung(), m_datenbank));
    } else {
        e.setWert(QStringLiteral("sw_client_server.StateOn"), false);
    }
}

// Counts by stepping through every row of the result.
int TestUmgebung::anzahl(const QString& sql, const Params& params) {
    QSqlQuery q = db().query(sql, params);
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

bool ProzessVerbinden(Tdm_datenbank& dm, const QString& ordner, const QString& datenbank, const QString& name) {
    setProgrammordner(ordner);
    // The settings file name includes `name` and the process id, so several processes sharing one
    // folder keep separate settings. `ordner` is expected to end with "/".
    setSettingsFile(ordner + QStringLiteral("%1_%2.ini").arg(name).arg(QCoreApplication::applicationPid()));
    TEinstellungen& e = TEinstellungen::instanz();
    e.zuruecksetzen();
    if (TestUmgebung::postgres()) {
        e.setWert(QStringLiteral("sw_client_server.StateOn"), true);
        e.setWert(QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"), 2);
        e.setWert(QStringLiteral("ed_connection.Text"), MitDatenbank(TestUmgebung::serverBeschreibung(), datenbank));
    }
    Tdm_datenbank::VerbindungseinstellungenLesen();
    return dm.VerbindungenOeffnen();
}

} // namespace zelvano::test
