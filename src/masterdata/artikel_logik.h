#pragma once
// What the article screen does on the database, without widgets: the values
// of a new article, group numbering, the filter of the article list, deleting
// with its protocol row, the rights check and the picture path rule.

#include "core/sitzung.h"
#include "platform/dataset.h"

#include <QStringList>

class QComboBox;

namespace zelvano {

namespace artikeltexte {
inline const QString KeineBerechtigung = QStringLiteral("Sie haben nicht die Berechtigung um Artikeldaten zu ändern!");
inline const QString BilddateiTitel = QStringLiteral("Bilddatei auswählen");
inline const QString BilddateiFilter = QStringLiteral("Bilddateien|*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien|*.*");
} // namespace artikeltexte

// The stored settings of the screen: group and keys in the settings store.
namespace artikeleinstellungen {
inline const QString Gruppe = QStringLiteral("frm_artikelstammdaten");
inline const QString Automatisch = QStringLiteral("cb_gruppennr_automatisch.Checked");
inline const QString Einheiten = QStringLiteral("me_einheiten.Lines");
// "ed_bezeichnung_sonstiges1.Text" .. "ed_bezeichnung_sonstiges5.Text"
QString BezeichnungSonstiges(int nummer);
QStringList StandardEinheiten();          // stk, kg, dag, g, m, m², m³, to, lfm
QString StandardBezeichnungSonstiges(int nummer); // "Sonstiges  1" (two blanks)
} // namespace artikeleinstellungen

// Users with RechteStatus 0 may save articles; others may not (they may
// still delete them).
bool ArtikelSpeichernErlaubt(const TAngestellteDaten& benutzer);

// The initial values of a new article: the edited fields and every field
// the screen does not edit. `artikelgruppe` is the group now current in the
// group table (null when there is none).
QList<QPair<QString, QVariant>> ArtikelAnfangswerte(const QVariant& artikelgruppe, const QDateTime& jetzt);
void NeuenArtikelBelegen(DataSet& artikel, const QVariant& artikelgruppe, const QDateTime& jetzt);

// The next group number: the highest plus one, 1 for an empty table.
int NaechsteArtikelgruppe(Connection& db);

// The article list's filter for the search text and the group of the group
// filter list (-17 = every group).
QString ArtikelFilter(int artikelgruppe, const QString& suchtext);
// The group filter list with its pseudo entry -17 "Alle Gruppen".
QString ArtikelgruppenFilterSql();

// A VAT rate as the MWST drop-down shows it: "19,00%".
QString MwStAnzeige(double satz);
// Fills a VAT drop-down with the four rates of the settings ("19,00%" ...),
// storing the groups 1 to 4. A rate that is not a number throws
// KonvertierungsFehler; the drop-down is then left empty.
void MwStAuswahlFuellen(QComboBox* box);

// Deletes the current article or group after writing its protocol row
// ("Artikel wurde gelöscht " + number, "Artikelgruppe wurde gelöscht " +
// number). A row that is only being inserted is discarded, without a row.
void ArtikelLoeschen(DataSet& artikel);
void ArtikelgruppeLoeschen(DataSet& gruppen);
// The last stored group may not be deleted.
bool LetzteArtikelgruppe(DataSet& gruppen);

// "BilderArchiv" under the program's folder, without a trailing separator.
QString BilderArchivOrdner();
// What goes into Bildpfad for a chosen file: the bare file name when the
// file lies directly in BilderArchiv (compared as text, letter case
// included), otherwise the full path.
QString BildpfadFuerDatei(const QString& datei);

} // namespace zelvano
