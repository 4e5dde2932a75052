#pragma once
// The main data module: both database connections for the whole run, the
// connection settings and the shared statements several screens use.

#include "platform/database.h"

#include <QString>

class QWidget;

namespace zelvano {

// Statements shared by several screens and the shared functions.
namespace sql {
inline const QString angestellte = QStringLiteral("select * from Angestellte order by BenutzerLogin");
inline const QString anmeldung_checken =
    QStringLiteral("select * from Angestellte where BenutzerLogin =:pBenutzer and PIN =:pPin");
inline const QString protokoll = QStringLiteral("select * from Protokoll where 1= 2");
inline const QString protokoll_loeschen = QStringLiteral("delete from Protokoll where DatumZeit <:pdatum");
inline const QString artikel = QStringLiteral("select * from Artikelstamm where Artikel =:partikel");
inline const QString kunde = QStringLiteral("select * from Kundenstamm where Firma =:pfirma and Kunde =:pkunde");
inline const QString kundenname =
    QStringLiteral("select * from Kundenstamm where Firma =:pfirma and Name_KU =:pkundenname");
inline const QString firmendaten = QStringLiteral("select * from Firmenstamm where Firma =:pfirma");
inline const QString vorgang = QStringLiteral("select * from Vorgaenge where ID_VG =:pvorgang");
inline const QString artikelVorgangsPreise =
    QStringLiteral("select * from KontingentZuVorgang where ID_VG =:pvorgang and Artikel =:partikel");
} // namespace sql

class Tdm_datenbank {
public:
    Tdm_datenbank();
    ~Tdm_datenbank();

    Connection Datenbank_Verbindung{QStringLiteral("Datenbank_Verbindung")};
    Connection Datenbank_Verbindung_Lokal{QStringLiteral("Datenbank_Verbindung_Lokal")};

    // Takes the connection settings from the settings into the session
    // values. Returns false when the server settings could not be read; the
    // embedded mode is used then.
    static bool VerbindungseinstellungenLesen();

    // The description of the main connection built from the session values:
    // the SQLite file in embedded mode, a libpq description in server mode
    // (empty for an unknown authentication choice, which then fails to open).
    static QString Verbindungsbeschreibung();
    static QString HauptdateiPfad();
    static QString LokaleDateiPfad();

    // Opens the main and then the local connection. On failure shows the
    // messages through the seam and returns false; nothing else is opened.
    bool VerbindungenOeffnen(QWidget* parent = nullptr);
    void VerbindungenSchliessen();
};

// Created at start (and by tests); lives for the whole run.
extern Tdm_datenbank* dm_datenbank;

} // namespace zelvano
