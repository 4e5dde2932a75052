#pragma once
// Creating plan objects: checking what the user typed, writing the object
// row together with the contingent rows its type carries, and laying out a
// whole row of objects at once. No widgets; the dialog "Objekte anlegen"
// (u_tischerzeugen) and the benchmark drive these.
//
// One object is written in one transaction: the object row and every
// contingent change, or nothing. A row of objects is one transaction too.

#include "plan/objekt_logik.h"
#include "platform/database.h"
#include "platform/fehler.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <optional>

namespace zelvano {

struct TArtikelDaten;

namespace objekttexte {
inline const QString KeineErlaubteZahl =
    QStringLiteral("keine erlaubte Zahl!\r\rObjektnummer muß zwischen 1 un 1000 sein!");
inline const QString KeinObjekttyp = QStringLiteral("bitte einen Objekttyp auswählen!");
inline const QString NummerAusserhalb = QStringLiteral("Objektnummer muß zwischen 1 un 1000 sein!");
inline const QString NichtErzeugt = QStringLiteral("Das Objekt konnte nicht erzeugt werden!");
inline const QString KeineLasche =
    QStringLiteral("Um ein Objekt hinzuzufügen müssen sie zuerst einen Ort (Lasche) anwählen!");
inline const QString ReiheVerkehrt = QStringLiteral("Die Objektnummer \"bis\" darf nicht kleiner als \"von\" sein!");
inline const QString ReiheZuLang = QStringLiteral(
    "Die Reihe ragt über den Plan hinaus (höchstens 2999 Pixel)!\r\rBitte den Abstand oder die Anzahl verkleinern.");
} // namespace objekttexte

// The numbers an object may carry.
inline constexpr int KleinsteObjektnummer = 1;
inline constexpr int GroessteObjektnummer = 1000;

// A typed value the dialog refuses, with the field the focus goes back to.
class ObjektEingabeFehler : public Fehler {
public:
    enum class Feld { Nummer, Typ };
    ObjektEingabeFehler(const QString& message, Feld feld) : Fehler(message), m_feld(feld) {}
    Feld feld() const { return m_feld; }

private:
    Feld m_feld;
};

// Writing failed; nothing of it stays in the database. message() is
// "Das Objekt konnte nicht erzeugt werden!", datenbankFehler() the engine's
// own words, shown after it.
class ObjektErzeugenFehler : public Fehler {
public:
    explicit ObjektErzeugenFehler(const QString& datenbankFehler)
        : Fehler(objekttexte::NichtErzeugt), m_datenbankFehler(datenbankFehler) {}
    QString datenbankFehler() const { return m_datenbankFehler; }

private:
    QString m_datenbankFehler;
};

// Checks the typed number and the chosen type (`typ` < 0: none chosen) in
// the dialog's order: a whole number, a type, 1 to 1000. Returns the
// number; throws ObjektEingabeFehler.
int ObjektEingabePruefen(const QString& nummerText, int typ);

// An object that was written: its number and where it stands on its tab.
struct TNeuesObjekt {
    int Tischnummer = 0;
    int Format = 0;
    QPoint Position;
};

// Writes objects onto one tab of a trip inside the caller's transaction on
// the main connection. Statements are prepared once and articles and types
// read once, and the contingent changes of all objects are counted and
// written together by abschliessen(), so that a row of a thousand objects
// costs little more than its object rows. The contingent ends as if every
// object had been added on its own. Throws DbError; the caller rolls back.
class TObjektSchreiber {
public:
    TObjektSchreiber(Connection& db, int vorgang, int ort);
    ~TObjektSchreiber();

    // One object of type `typ` with the number: the row (positions as given,
    // flags and status 0, the type's name as title), read back with its
    // type (once per type: within the transaction every new object of a
    // type on the tab reads the same); then for Artikel1 to Artikel5 of the
    // type in that order each article that exists counts one more for the
    // trip's contingent. A number taken on the tab is refused by the
    // table's key.
    TObjektDaten schreiben(int tischnummer, int typ, const QPoint& gespeichertePosition = QPoint());

    // Writes what the objects counted, before the caller commits: the
    // trip's row with exactly the article's code (compared with its case)
    // gets that many more Verfuegbar; an article without a row gets one,
    // with its name, prices and VAT, Verfuegbar the count, and Tischtyp the
    // type when the row would have been made for an Artikel1 (the first time
    // the article was counted), -17 otherwise.
    void abschliessen();

private:
    struct Typ {
        QString Bezeichnung;
        int Format = 0;
        // The first object of the type as read back: every further new
        // object of the type on this tab reads the same.
        std::optional<TObjektDaten> gelesen;
    };
    struct Zaehler {
        const TArtikelDaten* artikel = nullptr;
        int anzahl = 0;
        int tischtyp = KeinObjekttyp;
    };
    Typ& typLesen(int typ);
    const TArtikelDaten* artikel(const QString& code);
    QSqlQuery& vorbereitet(std::unique_ptr<QSqlQuery>& q, const QString& sql);

    Connection& m_db;
    int m_vorgang;
    int m_ort;
    QHash<int, Typ> m_typen;
    QHash<QString, std::shared_ptr<TArtikelDaten>> m_artikel;
    // The counted articles in the order they were first counted.
    QList<Zaehler> m_zaehler;
    QHash<QString, qsizetype> m_zaehlerIndex;
    std::unique_ptr<QSqlQuery> m_objekt;
};

// "Objekt hinzufügen": one object on the tab, in one transaction on the
// main connection. Returns where it appears on the plan (a large object at
// 7/78, a small one at 0/0; the row keeps 0/0 until the plan is saved).
// Throws ObjektErzeugenFehler; nothing is written then.
TNeuesObjekt ObjektHinzufuegen(int vorgang, int ort, int tischnummer, int typ);

// "Reihe anlegen": objects numbered `von` to `bis` of one type, the first
// at `start`, each next one `abstand` pixels further across or down.
struct TObjektreihe {
    enum class Richtung { Quer, Runter };
    int von = 1;
    int bis = 1;
    int typ = -1;
    QPoint start{NeuesGrossesObjekt};
    int abstand = 80;
    Richtung richtung = Richtung::Quer;
};

// Where object `i` (0 for `von`) of the row stands.
QPoint ReihenPosition(const TObjektreihe& reihe, int i);

// Checks the row: both numbers 1 to 1000, `bis` not below `von`, the last
// object still on the plan (below 3000 pixels; further out the plan would
// put it back to 0), a type chosen. Throws ObjektEingabeFehler.
void ReihePruefen(const TObjektreihe& reihe);

// Writes the whole row in one transaction, each object as a single add
// does, with its position stored in the row. Returns the objects in number
// order. Throws ObjektEingabeFehler for a row that fails the checks and
// ObjektErzeugenFehler when writing fails; nothing is written then.
QList<TNeuesObjekt> ReiheAnlegen(int vorgang, int ort, const TObjektreihe& reihe);

} // namespace zelvano
