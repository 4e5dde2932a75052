/*
 * Turns rows from a DataSet or an item model into an ExportTabelle and writes that table in one of
 * nine formats to a file or the clipboard. The two builders fix each column's SpaltenArt once and
 * return a wert callback that reads cells live from the source, so the source must outlive the
 * table and stay unchanged while it is exported. exportieren picks a writer by format. The writers
 * go row by row, format cells through zelle and exportText (Excel and SQLite store numbers and
 * dates natively instead), and report each finished row to a Fortschritt. Any exception from a
 * writer removes the target file before it is rethrown.
 */
#include "platform/export.h"

#include "platform/betrag.h"
#include "platform/dataset.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

namespace zelvano {

QList<ExportFormat> exportFormate() {
    return {ExportFormat::Text,           ExportFormat::Html,           ExportFormat::Excel,
            ExportFormat::Odf,            ExportFormat::Xml,            ExportFormat::SqliteTabelle,
            ExportFormat::Zwischenablage, ExportFormat::Rtf,            ExportFormat::Pdf};
}

// The switch covers every enum value; the trailing empty return only serves values outside the
// enum.
QString exportFormatName(ExportFormat f) {
    switch (f) {
    case ExportFormat::Text: return QStringLiteral("Text (CSV)");
    case ExportFormat::Html: return QStringLiteral("HTML");
    case ExportFormat::Excel: return QStringLiteral("Excel (.xlsx)");
    case ExportFormat::Odf: return QStringLiteral("Textdokument (ODF)");
    case ExportFormat::Xml: return QStringLiteral("XML");
    case ExportFormat::SqliteTabelle: return QStringLiteral("Datenbanktabelle (SQLite)");
    case ExportFormat::Zwischenablage: return QStringLiteral("Zwischenablage");
    case ExportFormat::Rtf: return QStringLiteral("RTF");
    case ExportFormat::Pdf: return QStringLiteral("PDF");
    }
    return {};
}

// Filters use the form "Description|*.a;*.b" and go unchanged to seam::saveFileName; the clipboard
// has none because it writes no file.
QString exportFilter(ExportFormat f) {
    switch (f) {
    case ExportFormat::Text: return QStringLiteral("Textdateien|*.csv;*.txt");
    case ExportFormat::Html: return QStringLiteral("HTML-Dateien|*.html;*.htm");
    case ExportFormat::Excel: return QStringLiteral("Excel-Dateien|*.xlsx");
    case ExportFormat::Odf: return QStringLiteral("Textdokumente|*.odt");
    case ExportFormat::Xml: return QStringLiteral("XML-Dateien|*.xml");
    case ExportFormat::SqliteTabelle: return QStringLiteral("SQLite-Datenbanken|*.db");
    case ExportFormat::Zwischenablage: return {};
    case ExportFormat::Rtf: return QStringLiteral("RTF-Dateien|*.rtf");
    case ExportFormat::Pdf: return QStringLiteral("PDF-Dateien|*.pdf");
    }
    return {};
}

// ---------------------------------------------------------------- values

namespace {

// One German locale, built on first use and used by exportText for decimal numbers.
const QLocale& deutsch() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// Maps a sample value's runtime type to a column kind, but a field the data set marks as a date
// always wins. Types not listed, QString among them, become Text, so numbers read as strings
// export as text. Betrag is never derived and must be given explicitly.
SpaltenArt artAusWert(const QVariant& v, bool datum) {
    if (datum)
        return SpaltenArt::DatumZeit;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return SpaltenArt::Zahl;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt: return SpaltenArt::Ganzzahl;
    case QMetaType::Bool: return SpaltenArt::JaNein;
    case QMetaType::QDate: return SpaltenArt::Datum;
    case QMetaType::QDateTime: return SpaltenArt::DatumZeit;
    default: return SpaltenArt::Text;
    }
}

// A name usable as XML element or SQL column.
QString bezeichner(const QString& titel, int index) {
    // Keeps ASCII letters, digits and underscores and turns every other character into an
    // underscore. For example, title "1. Wert" at index 0 becomes "1__Wert", which starts with a
    // digit and so becomes "Spalte1_1__Wert", and an empty title at index 2 becomes "Spalte3_".
    // Distinct titles can map to the same name.
    QString n;
    for (QChar c : titel)
        n += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' ? c : QChar(u'_');
    if (n.isEmpty() || n.at(0).isDigit())
        n.prepend(QStringLiteral("Spalte%1_").arg(index + 1));
    return n;
}

} // namespace

// Invalid and null values give an empty string for every kind. Where a value can't be read as its
// kind asks (no date, no number), its plain toString is returned instead.
QString exportText(const QVariant& wert, SpaltenArt art) {
    if (!wert.isValid() || wert.isNull())
        return {};
    switch (art) {
    case SpaltenArt::Datum: {
        const QDateTime dt = toDateTime(wert);
        return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy")) : wert.toString();
    }
    case SpaltenArt::DatumZeit: {
        const QDateTime dt = toDateTime(wert);
        if (!dt.isValid())
            return wert.toString();
        // A value at exactly midnight is taken to have no time part and exports as its date alone.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case SpaltenArt::Zahl: {
        bool ok = false;
        const double d = wert.toDouble(&ok);
        if (!ok)
            return wert.toString();
        // Formats with six decimals, then strips trailing zeros and a bare comma. For example,
        // 1234.5 gives "1.234,500000" and then "1.234,5", and 12.0 gives "12,000000" and then
        // "12". Digits past the sixth decimal are rounded away.
        QString t = deutsch().toString(d, 'f', 6);
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
        return t;
    }
    case SpaltenArt::Betrag: {
        bool ok = false;
        const double d = wert.toDouble(&ok);
        return ok ? formatBetragWaehrung(d) : wert.toString();
    }
    // There is no text fallback here: a value that doesn't convert yields "0".
    case SpaltenArt::Ganzzahl: return QString::number(wert.toLongLong());
    case SpaltenArt::JaNein: {
        // Bool values are used directly; any other value counts as true when it converts to a
        // nonzero integer, so 0/1 database columns export as Falsch/Wahr.
        const bool ja = wert.metaType().id() == QMetaType::Bool ? wert.toBool() : wert.toLongLong() != 0;
        return ja ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    }
    case SpaltenArt::Text: break;
    }
    return wert.toString();
}

// Fetches every row first, so fetchedCount is the full row count. An empty felder list exports
// every field in data set order, and an unknown field name throws before any row is read.
ExportTabelle exportAusDatenmenge(DataSet& ds, const QStringList& felder, const QHash<QString, SpaltenArt>& arten) {
    ds.fetchAll();
    const QStringList namen = felder.isEmpty() ? ds.fieldNames() : felder;
    QVector<int> index;
    ExportTabelle t;
    for (const QString& f : namen) {
        const int i = ds.fieldIndex(f);
        if (i < 0)
            throw ExportFehler(QStringLiteral("Feld '%1' nicht gefunden.").arg(f));
        index << i;
        ExportSpalte s;
        s.titel = f;
        // Looks up the lower-cased field name first and then the name as given, so a hash keyed in
        // lower case matches any casing of the field.
        auto it = arten.constFind(f.toLower());
        if (it == arten.constEnd())
            it = arten.constFind(f);
        if (it != arten.constEnd()) {
            s.art = *it;
        } else {
            // the first non-empty value tells the kind
            QVariant probe;
            // Scans down until a value is valid and non-null. If the column is empty in every row,
            // the invalid probe yields Text unless the field is a date field.
            for (int r = 0; r < ds.fetchedCount() && (probe.isNull() || !probe.isValid()); ++r)
                probe = ds.rowValue(r, i);
            s.art = artAusWert(probe, ds.isDateField(i));
        }
        t.spalten << s;
    }
    t.zeilen = ds.fetchedCount();
    // The callback holds a raw pointer to ds and the field indexes, so cells are read lazily and
    // the table is only usable while ds lives and keeps its rows and fields.
    DataSet* quelle = &ds;
    t.wert = [quelle, index](int zeile, int spalte) { return quelle->rowValue(zeile, index.at(spalte)); };
    return t;
}

// Kinds come from row 0 only and no column is treated as a date field, so an empty model leaves
// every column Text. The callback reads the model on each call, so the model must outlive the
// table.
ExportTabelle exportAusModell(const QAbstractItemModel& model) {
    ExportTabelle t;
    for (int c = 0; c < model.columnCount(); ++c) {
        ExportSpalte s;
        s.titel = model.headerData(c, Qt::Horizontal).toString();
        if (model.rowCount() > 0)
            s.art = artAusWert(model.index(0, c).data(Qt::EditRole), false);
        t.spalten << s;
    }
    t.zeilen = model.rowCount();
    const QAbstractItemModel* m = &model;
    t.wert = [m](int zeile, int spalte) { return m->index(zeile, spalte).data(Qt::EditRole); };
    return t;
}

// ---------------------------------------------------------------- writers

namespace {

// Calls back every 200 rows and on the last one: with 450 rows the callback sees 200, 400 and 450.
// A false answer throws ExportFehler, which escapes the writers, so exportieren removes the
// partial file. With zero rows the callback is never called. m_f is a reference, so the function
// passed in must outlive this object, as the parameter of exportieren does.
class Fortschritt {
public:
    Fortschritt(const std::function<bool(int, int)>& f, int gesamt) : m_f(f), m_gesamt(gesamt) {}
    void zeile(int erledigt) {
        if (m_f && (erledigt % 200 == 0 || erledigt == m_gesamt) && !m_f(erledigt, m_gesamt))
            throw ExportFehler(QStringLiteral("Export abgebrochen."));
    }

private:
    const std::function<bool(int, int)>& m_f;
    int m_gesamt;
};

// One cell as text in the fixed formats, for every cell a writer doesn't store natively.
QString zelle(const ExportTabelle& t, int r, int c) { return exportText(t.wert(r, c), t.spalten.at(c).art); }

// Quotes only fields containing the separator ';', a quote or a line break, and doubles inner
// quotes. For example, a;b becomes "a;b", and He said "hi" becomes "He said ""hi""".
QString csvFeld(const QString& s) {
    if (!s.contains(u';') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r'))
        return s;
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Truncates any existing file. A short write counts as a failure; both failures throw with Qt's
// error text.
void schreibeDatei(const QString& ziel, const QByteArray& inhalt) {
    QFile f(ziel);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(ziel, f.errorString()));
    if (f.write(inhalt) != inhalt.size())
        throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(ziel, f.errorString()));
}

// Lines end in CRLF. In CSV mode fields are quoted as needed; in clipboard mode tabs and newlines
// inside a value become spaces, so separators and row breaks stay unambiguous.
QString alsText(const ExportTabelle& t, QChar trenner, bool csv, Fortschritt& p) {
    QString out;
    for (int r = 0; r < t.zeilen; ++r) {
        QStringList felder;
        for (int c = 0; c < t.spalten.size(); ++c)
            felder << (csv ? csvFeld(zelle(t, r, c)) : zelle(t, r, c).replace(u'\t', u' ').replace(u'\n', u' '));
        out += felder.join(trenner) + QStringLiteral("\r\n");
        p.zeile(r + 1);
    }
    return out;
}

// Numeric kinds are right-aligned, and all cell text is HTML-escaped.
QString alsHtml(const ExportTabelle& t, Fortschritt& p) {
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Export</title></head>"
                                 "<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    for (int r = 0; r < t.zeilen; ++r) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < t.spalten.size(); ++c) {
            const SpaltenArt a = t.spalten.at(c).art;
            const bool rechts = a == SpaltenArt::Zahl || a == SpaltenArt::Betrag || a == SpaltenArt::Ganzzahl;
            out += (rechts ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
                   zelle(t, r, c).toHtmlEscaped() + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
        p.zeile(r + 1);
    }
    out += QStringLiteral("</table>\n</body></html>\n");
    return out;
}

// Numbers and dates go in as native Excel values with number formats, everything else as strings.
// Null cells are skipped and stay empty.
void alsExcel(const ExportTabelle& t, const QString& ziel, Fortschritt& p) {
    const QByteArray pfad = ziel.toLocal8Bit();
    lxw_workbook* wb = workbook_new(pfad.constData());
    if (!wb)
        throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(ziel));
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Export");
    lxw_format* datum = workbook_add_format(wb);
    format_set_num_format(datum, "dd.mm.yyyy");
    lxw_format* datumZeit = workbook_add_format(wb);
    format_set_num_format(datumZeit, "dd.mm.yyyy hh:mm:ss");
    lxw_format* betrag = workbook_add_format(wb);
    format_set_num_format(betrag, "#,##0.00 \"€\"");
    lxw_format* zahl = workbook_add_format(wb);
    format_set_num_format(zahl, "#,##0.##");
    for (int r = 0; r < t.zeilen; ++r) {
        for (int c = 0; c < t.spalten.size(); ++c) {
            const QVariant v = t.wert(r, c);
            if (!v.isValid() || v.isNull())
                continue;
            const lxw_row_t row = static_cast<lxw_row_t>(r);
            const lxw_col_t col = static_cast<lxw_col_t>(c);
            switch (t.spalten.at(c).art) {
            case SpaltenArt::Zahl:
            case SpaltenArt::Betrag:
            case SpaltenArt::Ganzzahl: {
                bool ok = false;
                const double d = v.toDouble(&ok);
                // Betrag and Zahl get their number formats and Ganzzahl the default. A value that
                // doesn't convert to a number is written as its plain text.
                lxw_format* f = t.spalten.at(c).art == SpaltenArt::Betrag ? betrag
                                : t.spalten.at(c).art == SpaltenArt::Zahl ? zahl
                                                                          : nullptr;
                if (ok)
                    worksheet_write_number(ws, row, col, d, f);
                else
                    worksheet_write_string(ws, row, col, v.toString().toUtf8().constData(), nullptr);
                break;
            }
            case SpaltenArt::Datum:
            case SpaltenArt::DatumZeit: {
                const QDateTime dt = toDateTime(v);
                // Only dates from 1900 on become Excel datetimes, since Excel's date serials start
                // there; older or invalid dates are written as the exportText string.
                if (dt.isValid() && dt.date().year() >= 1900) {
                    lxw_datetime x{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                                   dt.time().minute(), static_cast<double>(dt.time().second())};
                    // Date columns and values at midnight use the date format, the rest the date
                    // and time format.
                    const bool nurDatum = t.spalten.at(c).art == SpaltenArt::Datum || dt.time() == QTime(0, 0);
                    worksheet_write_datetime(ws, row, col, &x, nurDatum ? datum : datumZeit);
                } else {
                    worksheet_write_string(ws, row, col, zelle(t, r, c).toUtf8().constData(), nullptr);
                }
                break;
            }
            case SpaltenArt::JaNein:
            case SpaltenArt::Text:
                worksheet_write_string(ws, row, col, zelle(t, r, c).toUtf8().constData(), nullptr);
                break;
            }
        }
        // On abort the workbook is closed before the exception moves on, so libxlsxwriter releases
        // it; exportieren then removes the file.
        try {
            p.zeile(r + 1);
        } catch (...) {
            workbook_close(wb);
            throw;
        }
    }
    // libxlsxwriter writes the file only when it is closed, so write errors show up here.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                               .arg(ziel, QString::fromUtf8(lxw_strerror(e))));
}

// A text document with one table, for ODF and PDF.
std::unique_ptr<QTextDocument> alsDokument(const ExportTabelle& t, Fortschritt& p) {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cur(doc.get());
    // An empty table yields an empty document, which the ODF and PDF paths still save as a file.
    if (t.zeilen == 0 || t.spalten.isEmpty())
        return doc;
    QTextTableFormat fmt;
    fmt.setBorder(0.5);
    fmt.setCellPadding(2);
    fmt.setCellSpacing(0);
    QTextTable* tab = cur.insertTable(t.zeilen, static_cast<int>(t.spalten.size()), fmt);
    for (int r = 0; r < t.zeilen; ++r) {
        for (int c = 0; c < t.spalten.size(); ++c)
            tab->cellAt(r, c).firstCursorPosition().insertText(zelle(t, r, c));
        p.zeile(r + 1);
    }
    return doc;
}

QString rtfText(const QString& s) {
    QString out;
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            out += u'\\' + QString(ch);
        else if (u == u'\n')
            out += QStringLiteral("\\line ");
        else if (u < 128)
            out += ch;
        else
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
    }
    return out;
}

QString alsRtf(const ExportTabelle& t, Fortschritt& p) {
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18\n");
    // Splits a fixed width of 9000 twips evenly. With 4 columns each cell is 2250 wide, with right
    // edges at 2250, 4500, 6750 and 9000.
    const int breite = t.spalten.isEmpty() ? 0 : 9000 / static_cast<int>(t.spalten.size());
    for (int r = 0; r < t.zeilen; ++r) {
        out += QStringLiteral("\\trowd\\trgaph60");
        for (int c = 0; c < t.spalten.size(); ++c)
            out += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(breite * (c + 1));
        out += u'\n';
        for (int c = 0; c < t.spalten.size(); ++c)
            out += QStringLiteral("\\pard\\intbl ") + rtfText(zelle(t, r, c)) + QStringLiteral("\\cell ");
        out += QStringLiteral("\\row\n");
        p.zeile(r + 1);
    }
    out += QStringLiteral("}\n");
    return out;
}

// Writes an Export root element with one Zeile element per row and one child per column, named by
// bezeichner from the column title. The children hold the exportText strings, which
// QXmlStreamWriter escapes.
QByteArray alsXml(const ExportTabelle& t, Fortschritt& p) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Export"));
    QStringList namen;
    for (int c = 0; c < t.spalten.size(); ++c)
        namen << bezeichner(t.spalten.at(c).titel, c);
    for (int r = 0; r < t.zeilen; ++r) {
        w.writeStartElement(QStringLiteral("Zeile"));
        for (int c = 0; c < t.spalten.size(); ++c)
            w.writeTextElement(namen.at(c), zelle(t, r, c));
        w.writeEndElement();
        p.zeile(r + 1);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Replaces any existing file and creates it empty before opening it through Connection. It then
// creates one table Export and inserts all rows within a single transaction, committed after the
// last row.
void alsSqlite(const ExportTabelle& t, const QString& ziel, Fortschritt& p) {
    if (QFile::exists(ziel) && !QFile::remove(ziel))
        throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht ersetzt werden.").arg(ziel));
    {
        QFile f(ziel);
        if (!f.open(QIODevice::WriteOnly))
            throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(ziel));
    }
    Connection c(QStringLiteral("zelvano_export"));
    c.openSqlite(ziel);
    QStringList spalten, platzhalter;
    QStringList namen;
    for (int i = 0; i < t.spalten.size(); ++i) {
        QString n = bezeichner(t.spalten.at(i).titel, i);
        // Appends underscores until the name is unique ignoring case, since SQL column names are
        // case-insensitive: Name and name become Name and name_.
        while (namen.contains(n, Qt::CaseInsensitive))
            n += u'_';
        namen << n;
        const SpaltenArt a = t.spalten.at(i).art;
        // Numeric kinds get numeric column types; dates, yes/no and text are stored as their
        // exportText strings.
        const QString typ = a == SpaltenArt::Ganzzahl ? QStringLiteral("INTEGER")
                            : (a == SpaltenArt::Zahl || a == SpaltenArt::Betrag) ? QStringLiteral("DOUBLE PRECISION")
                                                                                   : QStringLiteral("TEXT");
        spalten << n + u' ' + typ;
        platzhalter << QStringLiteral(":p%1").arg(i);
    }
    c.execute(QStringLiteral("create table Export (%1)").arg(spalten.join(QStringLiteral(", "))));
    Transaction tr(c);
    const QString ins = QStringLiteral("insert into Export values (%1)").arg(platzhalter.join(QStringLiteral(", ")));
    for (int r = 0; r < t.zeilen; ++r) {
        Params params;
        for (int i = 0; i < t.spalten.size(); ++i) {
            const SpaltenArt a = t.spalten.at(i).art;
            const QVariant v = t.wert(r, i);
            // Numeric cells are bound as doubles, Ganzzahl included, and null stays SQL NULL in
            // every column.
            if (a == SpaltenArt::Ganzzahl || a == SpaltenArt::Zahl || a == SpaltenArt::Betrag)
                params.set(QStringLiteral("p%1").arg(i), v.isNull() ? QVariant() : QVariant(v.toDouble()));
            else
                params.set(QStringLiteral("p%1").arg(i), v.isNull() ? QVariant() : QVariant(zelle(t, r, i)));
        }
        c.execute(ins, params);
        p.zeile(r + 1);
    }
    tr.commit();
}

} // namespace

void exportieren(const ExportTabelle& t, ExportFormat format, const QString& ziel,
                 const std::function<bool(int, int)>& fortschritt) {
    // Every format except the clipboard needs a file name that isn't blank.
    if (format != ExportFormat::Zwischenablage && ziel.trimmed().isEmpty())
        throw ExportFehler(QStringLiteral("Kein Dateiname für den Export angegeben."));
    Fortschritt p(fortschritt, t.zeilen);
    try {
        switch (format) {
        case ExportFormat::Text:
            schreibeDatei(ziel, alsText(t, u';', true, p).toUtf8());
            break;
        case ExportFormat::Html:
            schreibeDatei(ziel, alsHtml(t, p).toUtf8());
            break;
        case ExportFormat::Excel:
            alsExcel(t, ziel, p);
            break;
        case ExportFormat::Odf: {
            auto doc = alsDokument(t, p);
            QTextDocumentWriter w(ziel, "odf");
            if (!w.write(doc.get()))
                throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(ziel));
            break;
        }
        case ExportFormat::Xml:
            schreibeDatei(ziel, alsXml(t, p));
            break;
        case ExportFormat::SqliteTabelle:
            alsSqlite(t, ziel, p);
            break;
        case ExportFormat::Zwischenablage:
            // The clipboard gets tab-separated rows with no quoting.
            QGuiApplication::clipboard()->setText(alsText(t, u'\t', false, p));
            break;
        case ExportFormat::Rtf:
            // Latin-1 is enough because the header and rtfText leave only ASCII in the output.
            schreibeDatei(ziel, alsRtf(t, p).toLatin1());
            break;
        case ExportFormat::Pdf: {
            auto doc = alsDokument(t, p);
            QPdfWriter w(ziel);
            w.setPageSize(QPageSize(QPageSize::A4));
            w.setTitle(QStringLiteral("Export"));
            w.setCreator(QStringLiteral("Zelvano"));
            // Prints the document in 9-point type on A4 pages.
            QFont f = doc->defaultFont();
            f.setPointSizeF(9);
            doc->setDefaultFont(f);
            doc->print(&w);
            // print returns no status, so whether the file exists is the only success check.
            if (!QFile::exists(ziel))
                throw ExportFehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(ziel));
            break;
        }
        }
    } catch (...) {
        // Any failure, including an abort from the callback, removes the target file before
        // rethrowing; the clipboard leaves no file to remove.
        if (format != ExportFormat::Zwischenablage)
            QFile::remove(ziel);
        throw;
    }
}

} // namespace zelvano
