#pragma once
// The texts of a document besides its positions: the header and footer
// lines, the additional text of a position and the text modules that can be
// dropped into it. Plain functions, used by the dialogs frm_kopftext and
// frm_texteerfassen and by the tab "Textbausteine".

#include <QString>
#include <QStringList>

namespace zelvano {

class DataSet;

namespace textetexte {
inline const QString KopftextErfassen = QStringLiteral("Kopftext erfassen");
inline const QString TexteErfassen = QStringLiteral("Texte erfassen");
inline const QString TextUebergeben = QStringLiteral("T E X T    Ü B E R G E B E N");
inline const QString Schliessen = QStringLiteral("Schliessen");
inline const QString NeuerBaustein = QStringLiteral("neuer Baustein");
inline const QString BausteinLoeschenFrage = QStringLiteral("Textbaustein wirklich löschen ?");
// The font of text that carries none of its own.
inline const QString StandardSchrift = QStringLiteral("Arial");
constexpr int StandardSchriftgroesse = 10;
} // namespace textetexte

// The lines of a header or footer text as its editor shows them. An empty
// text has no line; a line break at the very end starts no further line.
QStringList TextZeilen(const QString& text);
// The lines joined into the text every row of the document stores.
QString ZeilenVerbinden(const QStringList& zeilen);

// A text module dropped onto a position: its text replaces (never extends)
// the additional text of the current row, which is left in edit state; it
// is stored when the row is next posted. Needs a current row.
void BausteinEinsetzen(DataSet& positionen, const QString& bausteinText);

} // namespace zelvano
