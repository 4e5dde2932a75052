#pragma once
// Customer letters: the letter being written, its recipients, saving it
// with a number of its own, the templates and the stored letters. Plain
// functions on the main connection; the screen frm_kundenbriefe reads its
// controls, calls these and shows what comes back. Output (print, preview,
// mail) is in udm_briefe.h.

#include "platform/fehler.h"
#include "platform/report.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelvano {

// A letter cannot be saved, output or deleted; the message is German.
class BriefFehler : public Fehler {
public:
    explicit BriefFehler(const QString& message) : Fehler(message) {}
};

namespace brieftexte {
inline const QString KeinKunde = QStringLiteral("kein Kunde angeführt");
inline const QString KeineKundeneingabe =
    QStringLiteral("Keine gültige Kundeneingabe oder\rkein Kunde unter diesem Suchbegriff");
inline const QString KundeNichtGefunden = QStringLiteral("eingegebener Kunde wurde nicht gefunden");
inline const QString FirmaNichtGefunden = QStringLiteral("Firma nicht gefunden!\r\rüberprüfen sie die Firmeneingabe.");
inline const QString KeineBriefdaten = QStringLiteral("keine Briefdaten für Druck!");
inline const QString KeineBriefnummer = QStringLiteral("keine gültige Briefnummer vergeben!");
inline const QString KeineKundenGewaehlt =
    QStringLiteral("Es ist kein Kunde angehakt!\r\rBitte wählen Sie links die Kunden für den Brief aus.");
inline const QString AlleDrucken = QStringLiteral("Briefe für alle links ausgewählten Kunden drucken?");
inline const QString TitelVergeben = QStringLiteral(
    "Sie sollten einen Brieftitel vergeben um den Brief\rin der Übersicht erkennbar zu machen!\r\rBrieftitel jetzt "
    "vergeben?");
inline const QString Gespeichert = QStringLiteral("Brief wurde gespeichert!");
inline const QString VorlagentitelFehlt = QStringLiteral("Geben Sie zuerst bitte einen Vorlagentitel ein!");
inline const QString VorlageGespeichert = QStringLiteral("Vorlage wurde gespeichert.");
inline const QString VorlageLoeschenFrage = QStringLiteral("Briefvorlage wirklich löschen ?");
inline const QString TextUebergebenFrage = QStringLiteral("Brieftext wirklich an Erfassung übergeben?");
inline const QString BriefLoeschenFrage = QStringLiteral("Brief wirklich löschen ?");
inline const QString KeinGueltigesDatum = QStringLiteral("kein gültiges Datum!");
inline const QString BriefeLoeschenFrage = QStringLiteral("Briefe wirklich löschen ?");
inline const QString JuengereLoeschenFrage =
    QStringLiteral("Briefe die nicht älter als ein Jahr sind\rwirklich löschen?");
inline const QString DatenGeloescht = QStringLiteral("Daten wurden gelöscht.");
inline const QString Einzelbrief = QStringLiteral("Einzel-Kundenbrief");
inline const QString Massenbrief = QStringLiteral("Massen-Kundenbrief");
inline const QString AlleGruppen = QStringLiteral("Alle Gruppen");
} // namespace brieftexte

// ---------------------------------------------------------------- settings

// The stored values of the letter screen (page "Einstellungen"), in the
// settings group "frm_kundenbriefe".
struct TBriefEinstellungen {
    QString drucker = QStringLiteral("Default");
    QString papier = QStringLiteral("A4");
    QString zufuhr = QStringLiteral("Default");
    int anzahl = 1; // copies, 1 to 10
    QString betreff = QStringLiteral("Brief der Firma QUENDOR");
    QStringList body = standardBody();
    QString bearbeiter;
    bool firmenkopf = true;
    bool kundendaten = true;
    bool bearbeiterVonLogin = false;

    static QStringList standardBody();
    static QString gruppe() { return QStringLiteral("frm_kundenbriefe"); }
    // Reads the stored values; an empty printer, paper or bin becomes
    // "Default", "A4" or "Default", copies outside 1 to 10 become 1.
    static TBriefEinstellungen laden();
    void speichern() const;
    // The clerk printed on the letters; empty prints no clerk.
    QString druckBearbeiter() const;
};

// ---------------------------------------------------------------- scratch

// The letter being written on this workstation. It is the letter screen's
// own: starting a letter never touches the positions of a document being
// entered at the same time.
struct TBriefEntwurf {
    bool vorhanden = false; // false until a letter is started
    QString text;           // rich text (Qt HTML)
    void neu() {
        vorhanden = true;
        text.clear();
    }
};

// ---------------------------------------------------------------- customers

// A row of the customer list for letters to several customers.
struct TBriefKunde {
    bool wahl = false;
    int kunde = 0;
    QString name;
    int gruppe = 0;
    QString email1;
    QString email2;
    QString suchbegriff;
};

// The group value that stands for every group (0 to 32767).
constexpr int kAlleGruppen = -17;

// The customers of the company in a group (kAlleGruppen: every group from
// 0 to 32767) by name, unticked; customer 0 is never listed.
QList<TBriefKunde> BriefKundenLaden(int firma, int gruppe);
// The group choice: "Alle Gruppen" (kAlleGruppen) first, then every
// customer group by number.
QList<QPair<int, QString>> BriefKundengruppen();
// The first customer whose search term begins with `text` (letter case
// ignored); -1 when none does or the text is empty.
int BriefKundeSuchen(const QList<TBriefKunde>& kunden, const QString& text);

// ---------------------------------------------------------------- recipients

struct TBriefEmpfaenger {
    QStringList kunden; // customer numbers in order
    QStringList emails; // addresses of those that have one, in that order
};

// One customer: the company (AktuelleFirma) and the customer typed into
// the field must exist; throws BriefFehler with the message otherwise.
TBriefEmpfaenger EinzelEmpfaenger(int firma, const QString& kundenfeld);
// The ticked customers in list order, their trimmed Email1 where not blank.
TBriefEmpfaenger MehrfachEmpfaenger(const QList<TBriefKunde>& kunden);

// ---------------------------------------------------------------- saving

enum class BriefAusgabeArt { Drucken, Vorschau, Email, NurSpeichern };

enum class BriefVariante { Einzel = 0, Mehrfach = 1 };

struct TBrief {
    std::optional<int> nummer; // none until first saved
    QDate datum;
    BriefVariante variante = BriefVariante::Einzel;
    QString titel;
    QString text;
    TBriefEmpfaenger empfaenger;
};

// What a save gave: the letter's number and, for the preview, the first
// letter to show (after the commit, so the screen never holds the
// database while someone looks at it).
struct TBriefErgebnis {
    int nummer = 0;
    report::RenderedReport anzeige;
    int gedruckt = 0;
    bool gemailt = false;
};

// The failure message and the protocol row of a save that was rolled back.
QString BriefSpeicherFehlertext(const QString& fehler);
QString BriefSpeicherProtokoll(const QString& fehler);

// The next letter number: highest + 1, 1 when there is none. Inside a
// write transaction the series stays locked for other workstations until
// the commit.
int NaechsteBriefnummer();

// Saves the letter in one transaction on the main connection (or in the
// one that is open): a letter without a number draws the next one, a
// stored letter of the same number is replaced, then it is output as
// `art` says. On any failure everything is rolled back, the protocol row
// "Fehler Briefspeicherung: ..." is written and a BriefFehler with the
// full German message is thrown; `brief` keeps no number it did not have.
// On success brief.nummer holds the number.
TBriefErgebnis BriefSpeichern(TBrief& brief, BriefAusgabeArt art, const TBriefEinstellungen& einstellungen);

// ---------------------------------------------------------------- templates

// Appends a template with the trimmed title; throws BriefFehler with
// "Geben Sie zuerst bitte einen Vorlagentitel ein!" for a blank title.
void VorlageSpeichern(const QString& titel, const QString& text);
// Distinct titles in order.
QStringList VorlagenTitel();
// The text of the first template of that title; empty when there is none.
QString VorlagenText(const QString& titel);
// Writes the protocol row and deletes every template of the title.
void VorlageLoeschen(const QString& titel);

// ---------------------------------------------------------------- overview

inline const QString kUebersichtSql = QStringLiteral(
    "select * from Kundenbriefe where Firma =:pfirma and ZeitStempel >=:pdatum order by ZeitStempel desc,ID_KB desc");
// The earliest date the overview shows: the zero date for all letters,
// today less 180 days for "jünger als 6 Monate".
QDate UebersichtAbDatum(bool alle, const QDate& heute);
QString VarianteText(int variante);
// The stored text of a letter; empty when it does not exist.
QString BriefTextLesen(int nummer);
// Deletes one letter and writes its protocol row.
void BriefLoeschen(int nummer);
// Whether deleting the letters before `datum` needs the second question
// (the date lies less than 360 days before today).
bool BriefeLoeschenFragtZweimal(const QDate& datum, const QDate& heute);
// Writes the protocol row and deletes the letters of every company before
// the date; returns how many went.
int BriefeAelterAlsLoeschen(const QDate& datum, const QString& datumText);

} // namespace zelvano
