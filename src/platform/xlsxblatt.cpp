/*
 * Writes rows to one libxlsxwriter worksheet. Numeric variants go in as numbers, everything else
 * as strings, and marked cells use one shared bold format. Column widths come from the longest
 * text per column. The file is produced by workbook_close; if that fails, the file is removed and
 * an ExportFehler is thrown.
 */
#include "platform/xlsxblatt.h"

#include "platform/export.h"

#include <QFile>
#include <xlsxwriter.h>

namespace zelvano {

void XlsxBlattSchreiben(const QString& datei, const QString& blattname, const QList<XlsxZeile>& zeilen) {
    const QString fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei);
    // encodeName gives the path in the local 8-bit encoding the C library expects.
    const QByteArray pfad = QFile::encodeName(datei);
    lxw_workbook* buch = workbook_new(pfad.constData());
    if (!buch)
        throw ExportFehler(fehler);
    lxw_worksheet* blatt = workbook_add_worksheet(buch, blattname.toUtf8().constData());
    lxw_format* fett = workbook_add_format(buch);
    format_set_bold(fett);
    QList<int> breiten;
    for (int z = 0; z < zeilen.size(); ++z) {
        const XlsxZeile& zeile = zeilen.at(z);
        for (int s = 0; s < zeile.size(); ++s) {
            const XlsxZelle& c = zeile.at(s);
            // The width list grows with the longest row seen; a new column starts at 0.
            if (breiten.size() <= s)
                breiten.resize(s + 1, 0);
            lxw_format* format = c.fett ? fett : nullptr;
            QString text;
            switch (c.wert.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Double:
                worksheet_write_number(blatt, z, s, c.wert.toDouble(), format);
                // A number's width is measured on its QString::number form; for example, 1234.5
                // counts 6.
                text = QString::number(c.wert.toDouble());
                break;
            default:
                text = c.wert.toString();
                // Empty text writes nothing, so the cell stays blank.
                if (!text.isEmpty())
                    worksheet_write_string(blatt, z, s, text.toUtf8().constData(), format);
                break;
            }
            // the head lines above a table do not widen its first column
            if (zeile.size() > 1)
                breiten[s] = qMax(breiten[s], static_cast<int>(text.size()));
        }
    }
    for (int s = 0; s < breiten.size(); ++s)
        worksheet_set_column(blatt, s, s, qMin(breiten[s], 80) + 2, nullptr);
    if (workbook_close(buch) != LXW_NO_ERROR) {
        QFile::remove(datei);
        throw ExportFehler(fehler);
    }
}

} // namespace zelvano
