#pragma once
// Export of a list's rows to a file or the clipboard, in fixed German
// formats: dates dd.mm.yyyy, ":" between hours and minutes, "." thousands,
// "," decimals, amounts with "€", yes/no as "Wahr"/"Falsch", no title row.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractItemModel;

namespace zelvano {

class DataSet;

enum class ExportFormat { Text, Html, Excel, Odf, Xml, SqliteTabelle, Zwischenablage, Rtf, Pdf };

// The formats as offered to the user, in this order.
QList<ExportFormat> exportFormate();
QString exportFormatName(ExportFormat f);
// The file name filter of the save dialog ("" for the clipboard).
QString exportFilter(ExportFormat f);

enum class SpaltenArt { Text, Ganzzahl, Zahl, Betrag, Datum, DatumZeit, JaNein };

struct ExportSpalte {
    QString titel; // column name in XML and table exports (no title row is written)
    SpaltenArt art = SpaltenArt::Text;
};

// Rows to export: a column list and a cell reader.
struct ExportTabelle {
    QList<ExportSpalte> spalten;
    int zeilen = 0;
    std::function<QVariant(int zeile, int spalte)> wert;
};

// Every row of a data set (fetched completely); column kinds from the values
// unless given per field ("Betrag" columns must be named so).
ExportTabelle exportAusDatenmenge(DataSet& ds, const QStringList& felder = {},
                                  const QHash<QString, SpaltenArt>& arten = {});
// The rows of a model (its edit role values), columns as its headers.
ExportTabelle exportAusModell(const QAbstractItemModel& model);

// A value as text in the fixed formats.
QString exportText(const QVariant& wert, SpaltenArt art);

class ExportFehler : public DbError {
public:
    using DbError::DbError;
};

// Writes the rows. `fortschritt` (may be empty) is told rows done / total
// and stops the export when it returns false. Throws ExportFehler; a
// partly written file is removed.
void exportieren(const ExportTabelle& tabelle, ExportFormat format, const QString& ziel,
                 const std::function<bool(int, int)>& fortschritt = {});

} // namespace zelvano
