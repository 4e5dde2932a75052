#pragma once
// What document entry does on the databases, without widgets: the rules of
// the header fields and of accepting the header, the rules of the position
// editor on the local scratch table, saving a document in one transaction
// (number, rows, contingent, output), the preview rows, and loading an
// invoice for a change. The form frm_rechnungen reads its controls, calls
// these and shows what they report; none of them shows a box.

#include "documents/positionen.h"
#include "platform/report.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zelvano {

class DataSet;

// The texts document entry shows.
namespace erfassungstexte {
QString KeineGueltigeKundeneingabe();  // "Keine gültige Kundeneingabe!"
QString KundeNichtGefunden();          // "eingegebener Kunde wurde nicht gefunden"
inline const QString VorgangKeineZahl = QStringLiteral("Vorgang ist keine gültige Nummer/Zahl!");
inline const QString KeineVorgangsdaten = QStringLiteral("keine Vorgangsdaten gefunden!");
QString FirmaExistiertNicht();         // "Firma existiert nicht!"
QString GueltigenKundenEingeben();     // "gültigen Kunden eingeben!"
inline const QString KeinGueltigerVorgang = QStringLiteral("kein gültiger Vorgang angeführt!");
inline const QString KeineBuchungsnummer = QStringLiteral("keine Buchungsnummer vergeben!\rTrotzdem fortfahren?");
inline const QString AnmeldungsperiodeFehlt =
    QStringLiteral("Periode für Anmeldebestätigung konnte nicht ermittelt werden!");
QString ArtikelNichtImArtikelstamm();  // "Artikel im Artikelstamm nicht vorhanden!"
QString KundeWaehrendErfassung();      // customer picked while positions are entered
inline const QString VorgangWaehrendErfassung =
    QStringLiteral("Während der Erfassung kann der Vorgang nicht geändert werden!\r\rNeuerfassung anklicken um eine "
                   "neue Erfassung mit anderen Vorgang zu beginnen.");
QString ArtikelNichtUebergebbar();     // article picked before the header was accepted
inline const QString KeineAnmeldeperiode = QStringLiteral("keine gültige Anmeldebestätigungsperiode!");
inline const QString KeineAnmeldenummer =
    QStringLiteral("es konnte keine Anmeldebestätigungsnummer ermittelt werden!");
inline const QString RechnungGespeichert = QStringLiteral("Rechnung wurde abgespeichert.");
inline const QString AnmeldungGespeichert = QStringLiteral("Anmeldung wurde abgespeichert.");
inline const QString KeineVorschaudaten = QStringLiteral("keine Daten für Anmeldebestätigung gefunden!");
inline const QString KeineAenderungsdaten = QStringLiteral("keine Daten für Änderung gefunden!");
inline const QString RechnungNichtGefunden = QStringLiteral("Rechnung konnte nicht gefunden werden!");
QString TransaktionZurueckgesetzt();   // "Transaktion wurde zurückgesetzt!Fehler "
QString RechnungAendernFrage(int nummer);           // "Rechnung 7 ändern ?"
QString RechnungGeaendertProtokoll(int nummer);     // "Rechnung Nr: 7 wurde geändert"
QString PositionGeloeschtProtokoll(int nummer);     // "Rechnung Nr: 7.Position wurde gelöscht!"
// The refusal of a position's number outside kPositionsGrenze; `was` names
// it: "Die Menge muss zwischen -999.999.999,99 und 999.999.999,99 liegen."
QString ZahlAusserhalb(const QString& was);
// The refusal to change an invoice whose articles are gone from the master.
QString ArtikelFehlenFuerAenderung(int nummer, const QStringList& artikel);
} // namespace erfassungstexte

// Which screen opened the form (the hidden field ed_oeffner).
namespace oeffner {
inline const QString Objektbuchungen = QStringLiteral("Objektbuchungen");
inline const QString Objektbuchungen2 = QStringLiteral("Objektbuchungen2");
inline const QString ObjektbuchungenAB = QStringLiteral("ObjektbuchungenAB");
inline const QString Tischeverwaltung = QStringLiteral("Tischeverwaltung");
} // namespace oeffner

// A failure inside the writing transaction of a save or a preview: the
// transaction has been rolled back and the protocol row "Fehler
// Rechnungspeicherung: ..." written. message() is the failure's own text;
// the screen shows it after TransaktionZurueckgesetzt().
class TransaktionsFehler : public BelegFehler {
public:
    using BelegFehler::BelegFehler;
};

// ---------------------------------------------------------------- header

// What leaving the customer or trip number field does. A blank field does
// nothing (`gesetzt` false); otherwise `name` is the text beside the field,
// `meldung` a message to show (empty: none), and `feldLeeren` empties the field.
struct TFeldPruefung {
    bool gesetzt = false;
    QString meldung;
    QString name;
    bool feldLeeren = false;
};
TFeldPruefung KundeFeldVerlassen(const QString& text);
TFeldPruefung VorgangFeldVerlassen(const QString& text);

// Accepting the header, up to the booking number question: the company
// exists, the currency is taken from the settings, customer and trip exist.
enum class KopfFokus { Keiner, Kunde, Vorgang, Buchungsnummer };
struct TKopfPruefung {
    QString meldung; // empty: accepted so far
    KopfFokus fokus = KopfFokus::Keiner;
    bool ok() const { return meldung.isEmpty(); }
};
TKopfPruefung KopfPruefen(const QString& kunde, const QString& vorgang);
// A blank booking number asks whether to go on.
bool BuchungsnummerFehlt(const QString& buchungsnummer);

// The period of the settings for the kind; -1 when it is not a whole number.
int PeriodeEinstellung(Belegart art);
// The message when the period reads -1 on accepting the header.
QString PeriodeFehltText(Belegart art);
// The header and footer proposals of the settings for a new document.
QStringList KopftextVorschlag(Belegart art);
QStringList FusstextVorschlag(Belegart art);

// ---------------------------------------------------------------- local positions

// A position for the local scratch table.
struct TLokalePosition {
    QString artikel;
    QString artikelName;
    QString einheit;
    double menge = 1;
    double preis = 0;
    double rabatt = 0;
    double einkaufspreis = 0;
    int mwst = 1;
    QString text;
    QString info;
    QString zusatztext;
};

// The largest amount a position's quantity, price, discount and total may
// take (and its negative the smallest): what the position editor and the
// printed documents show. Leaving a field with a number outside it, or one
// that makes the total leave it, is refused with ZahlAusserhalb; the row's
// quantity, price and discount return to their stored values.
inline constexpr double kPositionsGrenze = 999999999.99;

// The statement of the local positions (in the order of their key).
QString LokalePositionenSql();
// Empties the local table ("delete from Artikelpositionen").
void LokaleTabelleLeeren();
// Empties the local table and writes these positions in this order (the
// object bookings prepare a document this way).
void LokalePositionenSchreiben(const QList<TLokalePosition>& positionen);
// The values of a new local row: id, then the defaults.
void LokaleZeileVorbelegen(DataSet& lokal, int id);

// Leaving the article field with a code (not blank): false when the article
// does not exist. Otherwise takes its code, name, unit and VAT group; a row
// that was already being edited with a quantity other than 0 gets the
// quantity step at once.
bool ArtikelFeldVerlassen(DataSet& lokal, int vorgang);
// Leaving the quantity: the price becomes the first price of the trip (or of
// the article), the amount is computed, the row is posted. Nothing for a row
// without an article. Throws BelegFehler for numbers outside the range.
void MengeVerlassen(DataSet& lokal, int vorgang);
// Leaving the unit price or the discount: the amount is computed and the
// row posted (only while it is being edited). Throws BelegFehler for
// numbers outside the range.
void PreisOderRabattVerlassen(DataSet& lokal);
// The non-zero prices of the trip for an article, as the price list offers them ("89,00").
QStringList Preisliste(const QString& artikel, int vorgang);
// The available quantity of the article in the trip's contingent
// (",0.00;-,0.00"), empty when the trip holds no such article.
QString Verfuegbarkeit(int vorgang, const QString& artikel);
// A price or amount as the editor shows it ("0.00": 89,00).
QString PreisText(double preis);

// ---------------------------------------------------------------- saving

// The header of the document being saved or previewed.
struct TBelegKopf {
    Belegart art = Belegart::Rechnung;
    QString kunde;
    QString vorgang;
    QString buchungsnummer;
    QDate datum;
    QString kopftext;
    QString fusstext;
    QString hinweis;
    QString objektnummer = QStringLiteral("0");
    QString ort = QStringLiteral("0");
    // Changing an existing invoice: its key and what was paid on it.
    bool aenderung = false;
    int periodeMerken = 0;
    int nummerMerken = 0;
    double bezahltMerken = 0;
    QDateTime bezahltAmMerken;
};

// Runs inside the save's transaction for the document just stored (its
// period and number): print, PDF or mail. A failure rolls the save back.
using BelegAusgabe = std::function<void(int periode, int nummer)>;
// Step `position` of `anzahl` local rows (the progress bar); position 0 starts.
using Fortschritt = std::function<void(int position, int anzahl)>;

struct TBelegNummer {
    int periode = 0;
    int nummer = 0;
    bool operator==(const TBelegNummer&) const = default;
};

// Stores the document of the local positions under a new number (or, for a
// changed invoice, under its old one after removing its old rows and giving
// their quantities back to the contingent), reduces the contingent for an
// invoice, runs the output, and commits.
// The checks before the transaction throw BelegFehler with their message;
// any failure inside it throws TransaktionsFehler (rolled back, protocol
// row written).
TBelegNummer BelegSpeichern(const TBelegKopf& kopf, const BelegAusgabe& ausgabe = {},
                            const Fortschritt& fortschritt = {});

// The outputs of the three save buttons, for the document just stored.
enum class Ausgabeart { Drucken, OhneDruck, Email };
void BelegAusgeben(Belegart art, Ausgabeart ausgabe, int periode, int nummer, int kunde);

// The preview: writes the positions as preview rows of this session with
// the number the next save would draw, lays them out through the twin
// report and deletes them again, all in one transaction, and returns the
// report for the screen to show. Nothing of the preview stays in the
// database while the report is looked at. Throws like BelegSpeichern
// ("keine Daten für Anmeldebestätigung gefunden!" when the twin report
// finds no rows); the session's preview rows are gone afterwards in every
// case.
struct TBelegVorschau {
    TBelegNummer nr;
    report::RenderedReport bericht;
};
TBelegVorschau BelegVorschau(const TBelegKopf& kopf, const Fortschritt& fortschritt = {});

// ---------------------------------------------------------------- changing an invoice

struct TRechnungAenderung {
    int periode = 0;
    int nummer = 0;
    QDate datum;
    QString kunde, kundenname;
    QString vorgang, vorgangsname;
    QString buchungsnummer;
    QString hinweis;
    QString objektnummer, ort;
    QString kopftext, fusstext;
    double bezahlt = 0;
    QDateTime bezahltAm;
    int positionen = 0;
};

// Whether the invoice exists as the overviews list it (status 50 or more).
bool RechnungVorhanden(int periode, int nummer);
// Loads an invoice for a change: reads it with its articles, customer and
// trip, copies its positions into the emptied local table and writes the
// protocol row. Throws BelegFehler with "keine Daten für Änderung
// gefunden!" when nothing is found, and refuses (naming them) when
// positions name articles that no longer exist, since saving the change
// would drop those positions from an issued invoice.
TRechnungAenderung RechnungAendernLaden(int periode, int nummer);

} // namespace zelvano
