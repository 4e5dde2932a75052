#pragma once
// What the employee screen does on the database, without widgets: the
// rights check, the values of a new employee, Name following the login name,
// the search filter and deleting with its protocol row.

#include "core/sitzung.h"
#include "platform/dataset.h"

#include <QStringList>

namespace zelvano {

namespace angestelltentexte {
inline const QString KeineBerechtigung = QStringLiteral("Sie haben nicht die Berechtigung um Angestelltedaten zu ändern!");
inline const QString LoeschenFrage = QStringLiteral("Angestellte(n) wirklich löschen ?");
// The number is typed by the user; an employee without one cannot be saved.
inline const QString NummerFehlt = QStringLiteral("Bitte eine Angest. Nr. eingeben!");
// A PIN is a whole number: the field takes digits only.
inline const QString PinNurZiffern = QStringLiteral("Ungültige Zahl: die PIN besteht nur aus Ziffern!");
// The program always keeps one employee who may change employees.
inline const QString LetzteVolleRechte =
    QStringLiteral("Der letzte Angestellte mit vollen Rechten kann diese nicht verlieren!");
inline const QString LetzterMitVollenRechtenLoeschen =
    QStringLiteral("Der letzte Angestellte mit vollen Rechten kann nicht gelöscht werden!");
inline const QString Hinweis = QStringLiteral("Die Texte Sonstiges1,Sonstiges2 usw.\nkönnen sie direkt überschreiben.");
} // namespace angestelltentexte

// The stored settings of the screen: group and keys in the settings store.
namespace angestellteneinstellungen {
inline const QString Gruppe = QStringLiteral("frm_angestellte");
// "ed_bezeichnung_sonstiges1.Text" .. "ed_bezeichnung_sonstiges5.Text"
QString BezeichnungSonstiges(int nummer);
QString StandardBezeichnungSonstiges(int nummer); // "Sonstiges  1" (two blanks)
} // namespace angestellteneinstellungen

// Users with RechteStatus 0 may save employees; others may not (they may
// still delete them).
bool AngestellteSpeichernErlaubt(const TAngestellteDaten& benutzer);

// Rights as stored: 0 is full rights; anything else, and no value at all,
// is restricted (1).
quint8 RechteAusWert(const QVariant& rechteStatus);
// Whether the current row of the employees has full rights.
bool VolleRechte(const DataSet& angestellte);
// Grants (0) or withdraws (1) full rights on the current row.
void VolleRechteSetzen(DataSet& angestellte, bool voll);

// Throws DbError when saving the current row would leave no stored employee
// with full rights (it had them and loses them).
void LetzteVolleRechtePruefen(DataSet& angestellte);

// The countries offered: the settings' list without blank lines, or
// "Österreich" alone when the list is empty.
QStringList AngestelltenLaender(const QStringList& laenderliste);
// The country of a new employee: the first of the list, else "Österreich".
QString StandardLand(const QStringList& laenderliste);

// The initial values of a new employee, restricted rights among them;
// ID_Ang is left for the user to type.
QList<QPair<QString, QVariant>> AngestelltenAnfangswerte(const QString& land);
void NeuenAngestelltenBelegen(DataSet& angestellte, const QString& land);

// Before every save: Name becomes the login name.
void AngestelltenNameSetzen(DataSet& angestellte);

// The list's filter for the search text: "(Name like 'An%')", a prefix of
// Name; empty for a blank text.
QString AngestelltenFilter(const QString& suchtext);

// A PIN as typed: digits only (blank is allowed and means none).
bool PinGueltig(const QString& text);

// Deletes the current employee after writing the protocol row
// "Angestellte: " + Name + " wurde gelöscht". A row that is only being
// inserted is discarded, without a row. The last employee with full rights
// is refused (DbError, nothing deleted).
void AngestelltenLoeschen(DataSet& angestellte);

} // namespace zelvano
