#pragma once
// One worksheet written as Excel file (.xlsx) from rows of cells: texts as
// texts, numbers as numbers, rows in bold where asked, every column as
// wide as its longest content. For lists with head lines above their
// table, which the export (a table without a title row) does not write.

#include <QList>
#include <QString>
#include <QVariant>

namespace zelvano {

struct XlsxZelle {
    QVariant wert; // an empty or invalid value leaves the cell empty
    bool fett = false;
};

using XlsxZeile = QList<XlsxZelle>;

// Writes the rows into the file (replacing it). Throws ExportFehler with a
// German message when the file cannot be written; nothing half-written stays.
void XlsxBlattSchreiben(const QString& datei, const QString& blattname, const QList<XlsxZeile>& zeilen);

} // namespace zelvano
