#pragma once
// Session values: process-wide, set at start-up and at login, read by every
// screen. The connection ones are taken from the settings at start-up.

#include <QColor>
#include <QString>

namespace zelvano {

// The logged-in employee.
struct TAngestellteDaten {
    int ID_Ang = 0;
    QString Name;
    quint8 RechteStatus = 0; // 0 = full rights
    QString BenutzerLogin;
    QString PIN;
    QString Anrede;
    QString Telefon;
    QString Email;
    QString Berufsbezeichnung;
};

struct TSitzung {
    int AktuelleFirma = 1;
    QString BenutzerName = QStringLiteral("kein Benutzer");
    TAngestellteDaten AktuellerBenutzer;
    QString BenutzerSession;
    QString Waehrung = QStringLiteral("EUR");
    bool Rappenrundung = false;
    bool AutoSicherung = true;
    QColor Fokusfarbe = QColor(0, 255, 255);
    bool ZweiDurchlaeufe = false;
    bool SmtpVoranstellen = false;

    // Connection settings
    bool SqlServerModus = false;
    QString Katalogname = QStringLiteral("ZELVANOBASE");
    QString Datenbankdatei = QStringLiteral("ZELVANOBASE");
    bool DatenbankImNetz = false;
    QString DatenbankOrdner;
    QString Verbindungszeichenfolge;
    QString Servername;
    QString SqlBenutzer = QStringLiteral("SA");
    QString SqlPasswort;
    int Authentifizierung = 0; // 0 operating-system user, 1 user and password, 2 free string
};

extern TSitzung Sitzung;

} // namespace zelvano
