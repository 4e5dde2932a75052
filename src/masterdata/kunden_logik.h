#pragma once
// What the customer screen does on the database, without widgets: the
// values of a new customer, customer and group numbering, the filter of the
// customer list, deleting with its protocol rows, the history entries and
// the customer's invoice list.

#include "platform/dataset.h"

#include <QStringList>
#include <QUrl>
#include <optional>

namespace zelvano {

namespace kundentexte {
// Asked before a history entry is deleted (the entry is gone for good).
inline const QString HistorieLoeschen = QStringLiteral("Historieneintrag wirklich löschen ?");
// A group saved without its number (automatic numbering off, nothing typed).
inline const QString GruppennummerFehlt = QStringLiteral("Bitte eine Kundengruppe Nr. eingeben!");
} // namespace kundentexte

// The stored settings of the screen: group and keys in the settings store.
namespace kundeneinstellungen {
inline const QString Gruppe = QStringLiteral("frm_kundenstammdaten");
inline const QString Automatisch = QStringLiteral("cb_gruppennr_automatisch.Checked");
// "ed_bezeichnung_sonstiges1.Text" .. "ed_bezeichnung_sonstiges5.Text"
QString BezeichnungSonstiges(int nummer);
QString StandardBezeichnungSonstiges(int nummer); // "Sonstiges  1" (two blanks)
} // namespace kundeneinstellungen

namespace kundensql {
// The maximum queries of the numbering.
inline const QString letzterKunde =
    QStringLiteral("select MAX(Kunde) as Letzter_Kunde from Kundenstamm where Firma =:pfirma");
inline const QString letzteKundengruppe =
    QStringLiteral("select MAX(Kundengruppe) as Letzte_Kundengruppe from Kundengruppen");
// The history of one customer; the screen sorts it newest first.
inline const QString historie =
    QStringLiteral("select * from Kundenhistorie where Firma =:pfirma and Kunde =:pkunde");
// The customer's invoices: one row per invoice (number <> 0, status 50 or
// above), newest period and number first. Parameters :Firma and :Kunde.
extern const QString rechnungen;
} // namespace kundensql

// The initial values of a new customer. `kundengruppe` is the group now at
// the first row of the group table (null when there is none); `Kunde` is
// -1 until the number is drawn.
QList<QPair<QString, QVariant>> KundenAnfangswerte(int firma, const QVariant& kundengruppe, const QDateTime& jetzt);
void NeuenKundenBelegen(DataSet& kunden, int firma, const QVariant& kundengruppe, const QDateTime& jetzt);

// The next customer number of a company: its highest plus one, 1 for the
// first customer. Customers of other companies do not count.
int NaechsteKundennummer(Connection& db, int firma);
// The next group number: the highest plus one, 1 for an empty table.
int NaechsteKundengruppe(Connection& db);

// Saves a pending edit of the customer table. A new customer that still
// carries the number drawn when "new" was pressed (`gezogeneNummer`) gets
// the company's next number instead when another workstation has saved a
// customer with that number meanwhile; drawing and saving are serialised
// between workstations. A number the user typed is saved as typed, and a
// duplicate fails with the database's error (the row stays in edit).
// Throws DbError.
void KundeSpeichern(DataSet& kunden, std::optional<int> gezogeneNummer);

// The customer list's filter for a company, the group of the group filter
// list (-17 = every group) and the search text (trimmed, a prefix of
// Suchbegriff):
//   -17, ""     -> Firma=1
//   -17, "mei"  -> (Suchbegriff like 'mei%') and (Firma=1)
//   2,   ""     -> (Kundengruppe = 2) and (Firma=1)
//   2,   "mei"  -> (Kundengruppe = 2) and (Suchbegriff like 'mei%') and (Firma=1)
QString KundenFilter(int firma, int kundengruppe, const QString& suchtext);
// The fall-back when a filter cannot be applied: the company alone.
QString FirmenFilter(int firma);
// The group filter list with its pseudo entry -17 "Alle Gruppen".
QString KundengruppenFilterSql();

// Deletes the current customer or group after writing its protocol row
// ("Kunde wurde gelöscht " + number, "Kundengruppe wurde gelöscht " +
// number). A row that is only being inserted is discarded, without a row.
// The customer's history rows stay; customers of a group keep its number.
void KundeLoeschen(DataSet& kunden);
void KundengruppeLoeschen(DataSet& gruppen);
// The last stored group may not be deleted.
bool LetzteKundengruppe(DataSet& gruppen);

// Appends a history entry for a customer: DatumZeit is now (to the second),
// Firma and Kunde those of the customer.
void HistorieEinfuegen(DataSet& historie, int firma, int kunde, const QDateTime& jetzt);

// The document key of the current row of the invoice list, for the preview.
struct TRechnungsSchluessel {
    int Firma = 0;
    int Periode_re = 0;
    int Rechnung_nr = 0;
};
// What a payment of the current invoice starts with in the cash book: the
// invoice's trip, its period and its number as text.
struct TZahlungsVorgabe {
    int ID_VG = 0;
    int Periode = 0;
    QString Rechnungsnummer;
};
// Empty when the list is closed or has no current row.
std::optional<TRechnungsSchluessel> RechnungsSchluessel(const DataSet& rechnungen);
std::optional<TZahlungsVorgabe> ZahlungsVorgabe(const DataSet& rechnungen);

// A mail address as a "mailto:" address. The address is only ever the
// recipient: characters such as "?" cannot add a subject or attachments.
// Empty when the trimmed address is blank.
QUrl MailAdresse(const QString& adresse);
// A homepage as a web address ("www.example.at" -> http://www.example.at);
// empty when blank or not a web address (http or https).
QUrl HomepageAdresse(const QString& homepage);

} // namespace zelvano
