#pragma once
// Hybrid invoices: a PDF that people read and, inside it, the same invoice as
// structured data for the recipient's bookkeeping. The visible pages come
// from the report layer as PDF/A; libqpdf then embeds the data file as an
// associated file of the document and rewrites the XMP metadata so that the
// file declares itself as PDF/A-3b with the invoice-data extension schema.

#include "platform/report.h"
#include "platform/reportoutput.h"

#include <QByteArray>
#include <QString>

namespace zelvano::report {

struct PdfAnhang {
    QString dateiname = QStringLiteral("factur-x.xml"); // name of the embedded file
    QString beschreibung;                                // /Desc of the embedded file's entry
    QString mimeTyp = QStringLiteral("text/xml");
    QString beziehung = QStringLiteral("Alternative");   // /AFRelationship: Alternative, Data, Source ...
    QByteArray inhalt;
    // The invoice-data extension schema of the XMP metadata; left empty, no
    // extension is declared.
    QString xmpNamensraum;  // e.g. "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
    QString xmpPraefix;     // e.g. "fx"
    QString xmpSchemaName;  // e.g. "Factur-X PDFA Extension Schema"
    QString dokumentTyp = QStringLiteral("INVOICE");
    QString version = QStringLiteral("1.0");
    QString profil;         // conformance level, e.g. "EN 16931"
};

// Writes every page as a PDF/A file and embeds `anhang` (see above). Throws
// OutputError when the file cannot be written or the PDF library refuses it;
// a failed run leaves no file behind.
void writeHybridPdf(const RenderedReport& report, const QString& file, const QString& title, const PdfAnhang& anhang);

// Embeds `anhang` into an existing PDF file in place and declares it PDF/A-3b.
void pdfAnhangEinbetten(const QString& file, const PdfAnhang& anhang);

// Writes the PDF `pdf` to `file` with `vermerk` stamped in red at the top
// right of every page (the header area, clear of addresses and logos).
// Everything else of the PDF stays: its text, fonts, embedded files and
// metadata. Throws OutputError; a failed run leaves no file behind.
void pdfVermerkStempeln(const QByteArray& pdf, const QString& file, const QString& vermerk);

} // namespace zelvano::report
