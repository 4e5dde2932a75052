#pragma once
// Shared routines: the audit protocol, backups, the session string, readers
// of one article, company, customer or trip, VAT rates, rounding and
// pictures. They keep no state; they work on the connections of
// dm_datenbank and on the session values.

#include "platform/fehler.h"

#include <QDateTime>
#include <QImage>
#include <QString>

class QLabel;

namespace zelvano {

// A text that should be a number or date but is not.
class KonvertierungsFehler : public Fehler {
public:
    explicit KonvertierungsFehler(const QString& message) : Fehler(message) {}
};

// Text to number, German or C notation ("7,5" or "7.5"); throws
// KonvertierungsFehler with a German message.
double TextZuDouble(const QString& text);
// Whole number; leading and trailing blanks are ignored.
bool IstGanzzahl(const QString& text, int* value = nullptr);

struct TArtikelDaten {
    bool Gefunden = false;
    QString Artikel, Name_AR, Name_AR_e, Name_AR_f, Name_AR_s, Name_AR_n, Einheit;
    int Artikelgruppe = -1;
    bool Rabattfaehig = false;
    QString ErloesKontoInland = QStringLiteral("0"), ErloesKontoAusland = QStringLiteral("0"),
            ErloesKontoEU = QStringLiteral("0");
    int MWST = -1;
    double Einkaufspreis = 0, Lieferant1Einkaufspreis = 0, Lieferant2Einkaufspreis = 0;
    int Lieferant1 = -17, Lieferant2 = -17;
    QString FremdartikelnummerLieferant1, FremdartikelnummerLieferant2;
    double Lagerbestand = 0;
    int ID_GS = -1;
    double Lager[30] = {};
    int IstKuechenArtikel = 0, IstSchankArtikel = 0;
    bool Lagerfuehrung = false;
    double Preis[6] = {}; // Preis1 .. Preis6
    double Betrag_Verminderung[3] = {}, Menge_Verminderung[3] = {};
    bool NichtSteuerpflichtig = false, HatSeriennummern = false;
    int PLU = 0, AnzahlTickets = 0;
    bool PreisAenderbar = true;
    double UmrechnungAEHinWEH = 1;
};

struct TFirmenDaten {
    bool Gefunden = false;
    int Firma = -1;
    QString Name_FI, Waehrungskuerzel, LogoPfad, EMAIL1;
};

struct TKundenDaten {
    bool Gefunden = false;
    int Firma = 0, Kunde = 0;
    QString Name_KU, Strasse_Hnr, PLZ, Ort;
    int Kundengruppe = 0, Preisliste = 0, skontotage = 0;
    double Skontoprozent = 0;
    int Nettotage = 0;
    bool Zahlschein = false;
    QString EMail1, EMail2, Land;
};

struct TVorgangsDaten {
    bool Gefunden = false;
    int ID_VG = 0;
    QString Text_kurz;
};

struct TMwStSaetze {
    bool Gefunden = true;
    double MwStA = 0, MwStB = 0, MwStC = 0, MwStD = 0;
    // The rate of VAT group 1..4; 0 for any other group.
    double satz(int gruppe) const;
};

// Appends one protocol row; the user is cut to 50 characters. Never throws.
void ProtokollSchreiben(const QString& benutzer, const QString& text, const QDateTime& zeit);
// ProtokollSchreiben with the session's user and the current time.
void Protokoll(const QString& text);

// Copies the database into "<folder>/ZELVANOBASE<ddMMyyyyhhmm>.db"; an empty
// folder means the program's "Sicherungen". Fails when the target exists or
// the folder does not. The copy is consistent even while the file is in use.
bool DatenbankSichern(const QString& ordner, const QDateTime& zeit);
QString Sicherungsdateiname(const QDateTime& zeit);
// DatenbankSichern at the current time; a protocol row on failure.
void SicherungMitProtokoll(const QString& ordner);
// Deletes every file of the folder matching the mask ("*.*" is every file),
// read-only and hidden ones included, sub-folders not.
void DateienLoeschen(const QString& ordner, const QString& maske);
// The backup into "Sicherungen/<weekday>" when the program closes. Errors
// end as protocol rows, never as messages.
void WochentagsSicherung();

QString BenutzerSessionErzeugen();

TArtikelDaten ArtikelDatenLesen(const QString& artikel);
TFirmenDaten FirmenDatenLesen(int firma);
TKundenDaten KundenDatenLesen(const QString& firma, const QString& kunde);
TKundenDaten KundenDatenNachNameLesen(int firma, const QString& kundenname);
TVorgangsDaten VorgangsDatenLesen(const QString& vorgang);
// The four rates of the settings; a rate that is not a number from 0 to 100
// with at most two decimals throws KonvertierungsFehler naming the setting.
TMwStSaetze MwStSaetzeLesen();

double AufCentRunden(double betrag);
double AufFuenfRappenRunden(double betrag);
QString AnfuehrungszeichenEntfernen(const QString& pfad);

// The file a picture path names: the path itself, or the bare name in
// "BilderArchiv"; empty when neither exists.
QString BildDateiFinden(const QString& pfad);
// Loads a picture into an image box, shrunk to fit the maxima keeping its
// aspect ratio; leaves the box empty on any failure.
void BildLaden(const QString& pfad, QLabel* box, int maxBreite, int maxHoehe);
// Loads a picture for a report element; false when none was loaded.
bool ReportBildLaden(const QString& pfad, QImage& bild);

} // namespace zelvano
