#pragma once
// The lists of the tab "Belegung" without widgets: the occupancy list's
// statement, the customer list of one tab or all tabs as rows, as report
// ("Buchungen - Kundenliste") and as Excel file, the file names they get,
// dropping a customer onto another object and the notification mail to
// every customer of a trip.

#include "plan/belegung_logik.h"
#include "platform/report.h"
#include "platform/seams.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zelvano {

namespace belegungstexte {
inline const QString KundeVorhanden = QStringLiteral("Kunde bereits vorhanden!");
inline const QString KundeUebergeben = QStringLiteral("Kunde wurde übergeben.");
inline const QString KundeGeloescht = QStringLiteral("Kunde wurde gelöscht!");
inline const QString EntfernenFrage = QStringLiteral("Kunde wirklich entfernen?");
inline const QString KundeFehlt =
    QStringLiteral("Der Kunde dieser Zeile ist nicht mehr im Kundenstamm vorhanden.\r\rDie Liste wurde neu gelesen.");
inline const QString PdfOrdnerFehlt =
    QStringLiteral("Ablageort für PDF existiert nicht!\r\rBitte in den Einstellungen kontrollieren.");
inline const QString ExcelOrdnerFehlt =
    QStringLiteral("Ablageort für Excel existiert nicht!\r\rBitte in den Einstellungen kontrollieren.");
inline const QString AlleOrte = QStringLiteral("Alle Orte");
} // namespace belegungstexte

// The occupancy list of a trip (every assignment whose object exists, with
// its object, type, trip, customer and company), parameters pFirma, pID_VG,
// pVonOrt, pBisOrt. ObjektOrtStr is the caption of the object's tab 1 to 3.
QString BelegungslisteSql();

// The customer list's rows for the tabs von to bis (on the assignment),
// in the order of tab, object type, object number and name. Each row holds
// the statement's fields by name and Objektortbezeichnung, the caption of
// its tab. Throws DbError.
QList<QVariantMap> KundenlisteLesen(int firma, int idVg, int vonOrt, int bisOrt);

// What the head of the printed and the Excel list shows.
struct TKundenlisteKopf {
    QString Text_kurz;
    QString Buchungsnummer;
    QString Name_FI;
    QString Bearbeiter;
    QDate Datum;
    QString Lasche[3];
};

// The trip's fields for the head (Name_FI is that of the company). Throws DbError.
TKundenlisteKopf KundenlisteKopfLesen(int firma, int idVg, const QString& bearbeiter, const QDate& datum);

// The report "Buchungen - Kundenliste": page head, one group per tab on a
// page of its own, one per object type, each customer in the full or the
// compact block, "Seite" and the number at the foot of each page. A layout
// file may restyle it.
report::Report KundenlisteBericht(const TKundenlisteKopf& kopf, bool kompakt);
report::RenderedReport KundenlisteRendern(const TKundenlisteKopf& kopf, bool kompakt, const QList<QVariantMap>& zeilen);

// The folder setting with one leading and one trailing double quote taken off.
QString AblageOrdner(const QString& einstellung);

// "Liste_" + title + "_" + ddMMyyyyhhmm + endung (".pdf", ".xlsx"). The title
// is a tab's caption: characters that name folders or are not allowed in
// file names ("/", "\", ":", "*", "?", '"', "<", ">", "|", control
// characters) become "_", and so does a leading dot, so that the file always
// lands in the folder it is written to.
QString ListenDateiname(const QString& titel, const QDateTime& zeit, const QString& endung);

// Writes the customer list as Excel file: the head lines, a title row and
// the columns Art, Kunde, Strasse, Ort, Land, Objekt, Nummer fitted to their
// content. Throws Fehler when the file cannot be written.
void ExcellisteSchreiben(const QString& datei, const TKundenlisteKopf& kopf, const QList<QVariantMap>& zeilen);

// Dropping the customer of an occupancy row onto an object.
enum class AblageErgebnis { Uebergeben, Vorhanden, KundeFehlt };
// Adds the customer (with bill recipient and intermediary of the row) to
// the object given by z.Ort and z.Tischnummer unless he is on it already or
// his customer record was deleted meanwhile. Throws DbError.
AblageErgebnis KundeAblegen(const TZuordnung& z);

// An address that can go to the mail program as it is: one address, no
// blanks or line breaks, no URL parameters ("?", "&"), no separators, no
// option-like leading "-".
bool EmailAdresseTauglich(const QString& adresse);

struct TBenachrichtigung {
    MailMessage mail;            // no recipient: nothing to send
    QStringList untauglich;      // addresses left out
};

// The notification to every customer of the trip (all tabs): each distinct
// address once, trimmed, "smtp:" before it when asked for; subject and body
// from the given setting texts and the trip. Throws DbError.
TBenachrichtigung BenachrichtigungErstellen(int firma, int idVg, bool smtpDavor, const QString& betreff,
                                           const QString& text);

// The message listing addresses that were left out.
QString UntauglicheAdressenMeldung(const QStringList& adressen);

} // namespace zelvano
