#pragma once
// A fresh installation for one test: a program folder in a temporary
// directory, its own settings file, and a provisioned main database on the
// engine the test run names (ZELVANO_TEST_ENGINE = sqlite or postgres; the
// server is reached with ZELVANO_TEST_PG). dm_datenbank is created and both
// connections are open.

#include "core/udm_main.h"

#include <QTemporaryDir>
#include <memory>

namespace zelvano::test {

enum class Daten { Erststart, Demo };

class TestUmgebung {
public:
    explicit TestUmgebung(Daten daten = Daten::Erststart, bool verbinden = true);
    ~TestUmgebung();

    static bool postgres(); // the run's engine
    static QString serverBeschreibung();

    QString ordner() const; // the program's folder, ending with "/"
    Connection& db() { return m_dm->Datenbank_Verbindung; }
    Connection& lokal() { return m_dm->Datenbank_Verbindung_Lokal; }
    QString datenbankName() const { return m_datenbank; }
    // Puts the connection settings of this installation into the settings.
    void verbindungseinstellungenSetzen();

    // Number of rows of a statement's result.
    int anzahl(const QString& sql, const Params& params = {});

private:
    QTemporaryDir m_dir;
    QString m_datenbank;
    std::unique_ptr<Tdm_datenbank> m_dm;
};

// In a second process started by a test (several workstations at once):
// takes `ordner` as the program folder with a settings file of its own
// (named after `name` and the process) and opens the connections to the
// test run's database `datenbank` on the run's engine. False when they
// cannot be opened.
bool ProzessVerbinden(Tdm_datenbank& dm, const QString& ordner, const QString& datenbank, const QString& name);

} // namespace zelvano::test
