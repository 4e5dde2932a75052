/*
 * Holds the run's database module and session. It reads the connection settings into the global
 * Sitzung, derives from them either a file path or a libpq description, and opens the main and the
 * local connection. VerbindungseinstellungenLesen must run before VerbindungenOeffnen, which only
 * reads Sitzung. Opening either leaves both connections open or leaves both closed, and the
 * destructor closes both.
 */
#include "core/udm_main.h"

#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "platform/seams.h"

#include <QDir>

namespace zelvano {

// Set by the constructor to the newest instance; the destructor clears it only if it still points
// at that instance.
Tdm_datenbank* dm_datenbank = nullptr;
TSitzung Sitzung;

Tdm_datenbank::Tdm_datenbank() { dm_datenbank = this; }

Tdm_datenbank::~Tdm_datenbank() {
    VerbindungenSchliessen();
    if (dm_datenbank == this)
        dm_datenbank = nullptr;
}

namespace {
// A value in a libpq description: quoted when it holds blanks or quotes.
QString pqWert(const QString& v) {
    // A value without blanks, quotes or backslashes goes through unchanged. Anything else, the
    // empty value included, is escaped and wrapped in single quotes: srv 1 becomes 'srv 1', and
    // O'Neil becomes 'O\'Neil'.
    if (!v.isEmpty() && !v.contains(u' ') && !v.contains(u'\'') && !v.contains(u'\\'))
        return v;
    QString t = v;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + t + u'\'';
}

// Reads a setting as a whole number after trimming blanks, so " 1 " gives 1. An empty or
// non-numeric value yields false.
bool alsZahl(const QVariant& v, int& out) {
    bool ok = false;
    out = v.toString().trimmed().toInt(&ok);
    return ok;
}

// Accepts true/1 and false/0 in any letter case, and an empty value counts as false. Every other
// text is rejected.
bool alsSchalter(const QVariant& v, bool& out) {
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1")) {
        out = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("0") || t.isEmpty()) {
        out = false;
        return true;
    }
    return false;
}
} // namespace

bool Tdm_datenbank::VerbindungseinstellungenLesen() {
    const TEinstellungen& e = TEinstellungen::instanz();
    int mehrbenutzer = 0;
    // An unreadable multi-user index falls back to 0, so DatenbankImNetz stays false.
    if (!alsZahl(e.wert(QStringLiteral("rg_mehrbenutzer_access.ItemIndex")), mehrbenutzer))
        mehrbenutzer = 0;
    Sitzung.DatenbankImNetz = mehrbenutzer == 1;
    Sitzung.DatenbankOrdner = e.text(QStringLiteral("ed_netzlaufwerkordner.Text"));

    bool server = false;
    // An unreadable switch counts as a failure: server mode is turned off and the caller gets
    // false.
    if (!alsSchalter(e.wert(QStringLiteral("sw_client_server.StateOn")), server)) {
        Sitzung.SqlServerModus = false;
        return false;
    }
    Sitzung.SqlServerModus = server;
    // In file mode the server fields are not read and keep whatever Sitzung held before.
    if (!server)
        return true;
    int auth = 0;
    if (!alsZahl(e.wert(QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex")), auth)) {
        Sitzung.SqlServerModus = false;
        return false;
    }
    Sitzung.Authentifizierung = auth;
    Sitzung.Servername = e.text(QStringLiteral("ed_servername.Text")).trimmed();
    Sitzung.SqlBenutzer = e.text(QStringLiteral("ed_benutzer.Text")).trimmed();
    Sitzung.SqlPasswort = e.text(QStringLiteral("ed_passwort.Text")).trimmed();
    Sitzung.Verbindungszeichenfolge = e.text(QStringLiteral("ed_connection.Text")).trimmed();
    return true;
}

QString Tdm_datenbank::HauptdateiPfad() {
    const QString datei = Sitzung.Datenbankdatei + QStringLiteral(".db");
    // In network mode a missing slash is added to the folder, so X:/daten with file base gives
    // X:/daten/base.db. Otherwise the file name is appended to Programmordner() with no separator
    // added.
    if (Sitzung.DatenbankImNetz) {
        QString ordner = Sitzung.DatenbankOrdner;
        if (!ordner.endsWith(u'/'))
            ordner += u'/';
        return ordner + datei;
    }
    return Programmordner() + datei;
}

QString Tdm_datenbank::LokaleDateiPfad() { return Programmordner() + QStringLiteral("ZELVANOBASE_Lokal.db"); }

QString Tdm_datenbank::Verbindungsbeschreibung() {
    if (!Sitzung.SqlServerModus)
        return HauptdateiPfad();
    const QString host = Sitzung.Servername.trimmed();
    // Authentifizierung picks the form. Modes 0 and 1 build a libpq key/value description from the
    // catalogue and an optional host. Mode 1 also adds the user and a non-blank password. Mode 2
    // passes the stored connection string unchanged, and any other value gives an empty string.
    // Example: catalogue zel on host srv 1 in mode 0 gives dbname=zel host='srv 1'.
    switch (Sitzung.Authentifizierung) {
    case 0: {
        // the operating-system user: no user, no password
        QString d = QStringLiteral("dbname=") + pqWert(Sitzung.Katalogname);
        if (!host.isEmpty())
            d += QStringLiteral(" host=") + pqWert(host);
        return d;
    }
    case 1: {
        QString d = QStringLiteral("dbname=") + pqWert(Sitzung.Katalogname);
        if (!host.isEmpty())
            d += QStringLiteral(" host=") + pqWert(host);
        d += QStringLiteral(" user=") + pqWert(Sitzung.SqlBenutzer.trimmed());
        const QString pw = Sitzung.SqlPasswort.trimmed();
        if (!pw.isEmpty())
            d += QStringLiteral(" password=") + pqWert(pw);
        return d;
    }
    case 2:
        return Sitzung.Verbindungszeichenfolge.trimmed();
    default:
        return {};
    }
}

bool Tdm_datenbank::VerbindungenOeffnen(QWidget* parent) {
    // Closing first means a second call starts from closed connections instead of leaving the old
    // ones open.
    VerbindungenSchliessen();
    // This folder check applies only to file mode with a network folder, and it stops before any
    // open attempt.
    if (!Sitzung.SqlServerModus && Sitzung.DatenbankImNetz && !QDir(Sitzung.DatenbankOrdner).exists()) {
        seam::message(QStringLiteral("Ort für Accessdatenbank existiert nicht!\r\rÜberprüfen sie die Angaben in den Einstellungen"),
                      parent);
        return false;
    }
    try {
        if (Sitzung.SqlServerModus)
            Datenbank_Verbindung.openPostgres(Verbindungsbeschreibung());
        else
            Datenbank_Verbindung.openSqlite(HauptdateiPfad(), Sitzung.DatenbankImNetz);
    } catch (const DbError& e) {
        seam::message(QStringLiteral("Die Verbindung konnte nicht hergestellt werden!"), parent);
        seam::error(e.message(), parent);
        return false;
    }
    // The program works only with tables of its own version: a newer
    // database is refused, an older one must be upgraded first.
    QString versionMeldung;
    try {
        // An empty message means the versions fit. A DbError while reading the version is shown in
        // the same way and also closes the connection.
        versionMeldung = SchemaversionMeldung(Schemaversion(Datenbank_Verbindung), ProgrammSchemaversion(),
                                              Sitzung.SqlServerModus);
    } catch (const DbError& e) {
        versionMeldung = e.message();
    }
    if (!versionMeldung.isEmpty()) {
        Datenbank_Verbindung.close();
        seam::message(versionMeldung, parent);
        return false;
    }
    try {
        // The local file is opened last, and if it fails the main connection is closed too, so a
        // false return never leaves a connection open.
        Datenbank_Verbindung_Lokal.openSqlite(LokaleDateiPfad());
    } catch (const DbError& e) {
        Datenbank_Verbindung.close();
        seam::message(QStringLiteral("Die Verbindung zur lokalen Datenbank konnte nicht hergestellt werden!"), parent);
        seam::error(e.message(), parent);
        return false;
    }
    return true;
}

// Closes the local connection before the main one; this runs in the destructor and at the start of
// every open.
void Tdm_datenbank::VerbindungenSchliessen() {
    Datenbank_Verbindung_Lokal.close();
    Datenbank_Verbindung.close();
}

} // namespace zelvano
