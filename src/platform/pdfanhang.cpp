/*
 * Builds hybrid PDFs and stamps archived ones, drawing with QPdfWriter and editing the structure
 * with qpdf. writeHybridPdf paints the report pages as PDF/A-1b. pdfAnhangEinbetten then adds the
 * embedded file, its file specification and the /AF array, and rewrites the XMP packet to
 * PDF/A-3b. pdfVermerkStempeln draws the mark on a one-page PDF and imports that page as a form
 * XObject into every page. Both qpdf edits write to file.tmp and replace the original only after a
 * complete write; a std::exception from qpdf becomes an OutputError with the library's text
 * appended.
 */
#include "platform/pdfanhang.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTimeZone>

// qpdf's own smart pointer is on its way out: use std::shared_ptr throughout
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <exception>
#include <stdexcept>

namespace zelvano::report {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

// Escapes ampersand, angle brackets and the double quote, so a value may stand in element text and
// in attribute values alike.
QString xmlText(const QString& s) { return s.toHtmlEscaped(); }

// "D:20270315101500+01'00'" as the PDF writes dates.
std::string pdfDatum(const QDateTime& t) {
    // The offset is in minutes; sign and magnitude are split so that a negative offset still
    // prints as plain digits. Example: UTC+1 gives 60, hence +01'00'; UTC-05:30 gives -330, hence
    // -05'30'; UTC itself gives +00'00'.
    const int versatz = t.offsetFromUtc() / 60;
    const QChar vorzeichen = versatz < 0 ? u'-' : u'+';
    return utf8(QStringLiteral("D:%1%2%3'%4'")
                    .arg(t.toString(QStringLiteral("yyyyMMddHHmmss")))
                    .arg(vorzeichen)
                    .arg(qAbs(versatz) / 60, 2, 10, QLatin1Char('0'))
                    .arg(qAbs(versatz) % 60, 2, 10, QLatin1Char('0')));
}

// The extension schema block that PDF/A requires for every property outside
// the predefined schemas, and the invoice-data properties themselves.
QString fxBeschreibung(const PdfAnhang& a) {
    // An empty namespace yields no text, so xmpAnpassen only adjusts the PDF/A identification.
    if (a.xmpNamensraum.isEmpty())
        return {};
    // Each of the four properties is declared as Text in the external category.
    auto eigenschaft = [&](const QString& name, const QString& beschreibung) {
        return QStringLiteral("<rdf:li rdf:parseType=\"Resource\"><pdfaProperty:name>%1</pdfaProperty:name>"
                              "<pdfaProperty:valueType>Text</pdfaProperty:valueType>"
                              "<pdfaProperty:category>external</pdfaProperty:category>"
                              "<pdfaProperty:description>%2</pdfaProperty:description></rdf:li>\n")
            .arg(name, beschreibung);
    };
    QString s;
    s += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
                        "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
                        "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
                        "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n");
    s += QStringLiteral("<pdfaSchema:schema>%1</pdfaSchema:schema>\n<pdfaSchema:namespaceURI>%2</pdfaSchema:namespaceURI>\n"
                        "<pdfaSchema:prefix>%3</pdfaSchema:prefix>\n<pdfaSchema:property><rdf:Seq>\n")
             .arg(xmlText(a.xmpSchemaName), xmlText(a.xmpNamensraum), xmlText(a.xmpPraefix));
    s += eigenschaft(QStringLiteral("DocumentFileName"), QStringLiteral("The name of the embedded XML document"));
    s += eigenschaft(QStringLiteral("DocumentType"), QStringLiteral("The type of the hybrid document in capital letters"));
    s += eigenschaft(QStringLiteral("Version"), QStringLiteral("The actual version of the standard applying to the embedded XML document"));
    s += eigenschaft(QStringLiteral("ConformanceLevel"), QStringLiteral("The conformance level of the embedded XML document"));
    s += QStringLiteral("</rdf:Seq></pdfaSchema:property>\n</rdf:li></rdf:Bag></pdfaExtension:schemas>\n</rdf:Description>\n");
    // The prefix is inserted unescaped as an element-name prefix, so it has to be a valid XML
    // name.
    const QString p = a.xmpPraefix;
    s += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:%1=\"%2\">\n").arg(p, xmlText(a.xmpNamensraum));
    s += QStringLiteral("<%1:DocumentType>%2</%1:DocumentType>\n").arg(p, xmlText(a.dokumentTyp));
    s += QStringLiteral("<%1:DocumentFileName>%2</%1:DocumentFileName>\n").arg(p, xmlText(a.dateiname));
    s += QStringLiteral("<%1:Version>%2</%1:Version>\n").arg(p, xmlText(a.version));
    s += QStringLiteral("<%1:ConformanceLevel>%2</%1:ConformanceLevel>\n").arg(p, xmlText(a.profil));
    s += QStringLiteral("</rdf:Description>\n");
    return s;
}

// The document's XMP packet, declared as PDF/A-3b and carrying the invoice
// properties. The packet the PDF writer made (title, dates, producer, kept in
// step with the document information) is the starting point.
QString xmpAnpassen(QString xmp, const PdfAnhang& a) {
    // the part and conformance, as elements or as attributes
    static const QRegularExpression teil(QStringLiteral("(?<=<pdfaid:part>)\\s*\\d+\\s*(?=</pdfaid:part>)"));
    // The lookarounds match only the number or the letter, so replacing keeps the surrounding
    // element or quotes. Example: element text 1 of pdfaid:part becomes 3, and pdfaid:part="1"
    // becomes pdfaid:part="3".
    static const QRegularExpression teilAttr(QStringLiteral("(?<=pdfaid:part=[\"'])\\d+(?=[\"'])"));
    static const QRegularExpression stufe(QStringLiteral("(?<=<pdfaid:conformance>)\\s*\\w+\\s*(?=</pdfaid:conformance>)"));
    static const QRegularExpression stufeAttr(QStringLiteral("(?<=pdfaid:conformance=[\"'])\\w+(?=[\"'])"));
    const bool hatTeil = xmp.contains(teil) || xmp.contains(teilAttr);
    xmp.replace(teil, QStringLiteral("3"));
    xmp.replace(teilAttr, QStringLiteral("3"));
    xmp.replace(stufe, QStringLiteral("B"));
    xmp.replace(stufeAttr, QStringLiteral("B"));
    QString zusatz = fxBeschreibung(a);
    // When the packet declares no part in either form, a separate pdfaid description with part 3
    // and conformance B is added.
    if (!hatTeil)
        zusatz += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                                 "<pdfaid:part>3</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
                                 "</rdf:Description>\n");
    // The additions go just before the last closing rdf:RDF tag, so they become further
    // descriptions inside the RDF element; a packet without that tag cannot be extended.
    const int ende = xmp.lastIndexOf(QStringLiteral("</rdf:RDF>"));
    if (ende < 0)
        throw OutputError(QStringLiteral("Die PDF-Datei enthält keine lesbaren XMP-Metadaten."));
    xmp.insert(ende, zusatz);
    return xmp;
}

} // namespace

// A std::exception thrown before the rename leaves file as it was and removes the temporary copy.
void pdfAnhangEinbetten(const QString& file, const PdfAnhang& a) {
    const QString fehler = QStringLiteral("Die Rechnungsdaten konnten nicht in die PDF-Datei \"%1\" eingebettet werden.").arg(file);
    const QString temp = file + QStringLiteral(".tmp");
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true); // a damaged file fails below, with our message
        pdf.setAttemptRecovery(false);
        pdf.processFile(QFile::encodeName(file).constData());
        QPDFObjectHandle root = pdf.getRoot();

        // the file itself, with the dates PDF/A-3 asks of an associated file
        const std::string jetzt = pdfDatum(QDateTime::currentDateTime());
        // The bytes of inhalt are copied into a new embedded-file stream; the creation and
        // modification dates share one timestamp.
        auto ef = QPDFEFStreamObjectHelper::createEFStream(pdf, std::string(a.inhalt.constData(), size_t(a.inhalt.size())));
        ef.setSubtype(utf8(a.mimeTyp)).setCreationDate(jetzt).setModDate(jetzt);
        auto fs = QPDFFileSpecObjectHelper::createFileSpec(pdf, utf8(a.dateiname), ef);
        if (!a.beschreibung.isEmpty())
            fs.setDescription(utf8(a.beschreibung));
        QPDFObjectHandle fsObjekt = fs.getObjectHandle();
        // beziehung becomes a PDF name; for example, Alternative gives /Alternative.
        fsObjekt.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/" + utf8(a.beziehung)));
        // Registers the file specification in the embedded-files name tree under dateiname,
        // replacing any entry of that name.
        QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(utf8(a.dateiname), fs);
        QPDFObjectHandle af = QPDFObjectHandle::newArray();
        af.appendItem(fsObjekt);
        // The catalog's /AF becomes an array holding just this file specification.
        root.replaceKey("/AF", af);

        // metadata: PDF/A-3b plus the invoice-data properties
        QPDFObjectHandle md = root.getKey("/Metadata");
        QString xmp;
        if (md.isStream()) {
            auto puffer = md.getStreamData(qpdf_dl_all);
            xmp = QString::fromUtf8(reinterpret_cast<const char*>(puffer->getBuffer()), qsizetype(puffer->getSize()));
        } else {
            // Without a metadata stream, a minimal packet is the starting point: a byte order mark
            // in the xpacket header and an empty rdf:RDF element, whose closing tag gives
            // xmpAnpassen its insertion point.
            xmp = QStringLiteral("<?xpacket begin=\"") + QChar(0xFEFF) +
                  QStringLiteral("\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                                 "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                                 "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                                 "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
        }
        const QByteArray neu = xmpAnpassen(xmp, a).toUtf8();
        // A new stream replaces the old one rather than being edited in place; it gets the /Type
        // and /Subtype of an XML metadata stream.
        QPDFObjectHandle neuMd = QPDFObjectHandle::newStream(&pdf, std::string(neu.constData(), size_t(neu.size())));
        neuMd.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        neuMd.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        root.replaceKey("/Metadata", neuMd);

        QPDFWriter w(pdf, QFile::encodeName(temp).constData());
        w.setMinimumPDFVersion("1.7");
        // streams stay as they are: the metadata must remain readable as text
        w.setDecodeLevel(qpdf_dl_none);
        w.setCompressStreams(false);
        w.write();
    } catch (const std::exception& e) {
        QFile::remove(temp);
        throw OutputError(fehler + QStringLiteral("\r\r") + QString::fromStdString(e.what()));
    }
    // If the rename fails after the original was removed, the temporary file is removed too, and
    // neither file remains.
    QFile::remove(file);
    if (!QFile::rename(temp, file)) {
        QFile::remove(temp);
        throw OutputError(fehler);
    }
}

// An empty report is rejected before any file is created.
void writeHybridPdf(const RenderedReport& report, const QString& file, const QString& title, const PdfAnhang& anhang) {
    if (report.pageCount() == 0)
        throw OutputError(QStringLiteral("Der Bericht hat keine Seiten."));
    const QString fehler = QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(file);
    {
        QPdfWriter writer(file);
        // PDF/A: fonts embedded, an output intent, XMP metadata
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(int(kDotsPerInch));
        writer.setCreator(QStringLiteral("Zelvano"));
        if (!title.isEmpty())
            writer.setTitle(title);
        writer.setPageSize(QPageSize(report.pageSizeMm(), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            throw OutputError(fehler);
        const QSizeF mm = report.pageSizeMm();
        // The target is the page size in the writer's device units: millimetres divided by 25.4,
        // times the resolution. Example: at a resolution of 300, 210 mm gives about 2480 units.
        const QRectF target(0, 0, mm.width() / 25.4 * writer.resolution(), mm.height() / 25.4 * writer.resolution());
        for (int i = 0; i < report.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            report.paintPage(i, painter, target);
        }
        if (!painter.end() || !QFileInfo(file).isFile())
            throw OutputError(fehler);
    }
    try {
        // Any failure while embedding removes the painted PDF and rethrows the same exception.
        pdfAnhangEinbetten(file, anhang);
    } catch (...) {
        QFile::remove(file);
        throw;
    }
}

namespace {

// A one-page PDF of `groesse` points holding only the mark, placed as a copy
// of an archived document is marked.
QByteArray vermerkSeite(const QSizeF& groesse, const QString& vermerk) {
    // QBuffer writes into daten, but the PDF is complete only once the writer at the end of the
    // inner block is gone, which is why daten is returned after that block.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&puffer);
        // At 72 dpi one device unit is one point, matching the page size given in points.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Zelvano"));
        writer.setPageSize(QPageSize(groesse, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        if (!p.begin(&writer))
            throw OutputError(QStringLiteral("Der Vermerk \"%1\" konnte nicht gesetzt werden.").arg(vermerk));
        const double mm = 72.0 / 25.4;
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(26);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(200, 0, 0));
        // The box starts 80 mm left of the right edge and is 72 mm wide, so it ends 8 mm short of
        // that edge; it sits 2 mm below the top and is 12 mm high, the same box pdfPages uses.
        // Example: on a page 595.3 pt wide, the left edge of the box falls at about 368.5 pt.
        p.drawText(QRectF(groesse.width() - 80 * mm, 2 * mm, 72 * mm, 12 * mm), Qt::AlignRight | Qt::AlignVCenter, vermerk);
        p.end();
    }
    return daten;
}

} // namespace

void pdfVermerkStempeln(const QByteArray& daten, const QString& file, const QString& vermerk) {
    const QString fehler = QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(file);
    const QString temp = file + QStringLiteral(".tmp");
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("archiv", daten.constData(), size_t(daten.size()));
        std::vector<QPDFPageObjectHelper> seiten = QPDFPageDocumentHelper(pdf).getAllPages();
        if (seiten.empty())
            throw std::runtime_error("keine Seiten");
        // The mark page takes the size of the first page's MediaBox; placeFormXObject below fits
        // it into each page's own MediaBox.
        const QPDFObjectHandle::Rectangle box = seiten.front().getMediaBox().getArrayAsRectangle();
        const QByteArray stempelDaten = vermerkSeite(QSizeF(box.urx - box.llx, box.ury - box.lly), vermerk);
        QPDF stempel;
        stempel.setSuppressWarnings(true);
        stempel.processMemoryFile("vermerk", stempelDaten.constData(), size_t(stempelDaten.size()));
        // getFormXObjectForPage turns the mark page into a form XObject, and copyForeignObject
        // copies it, with what it references, into pdf.
        QPDFObjectHandle form =
            pdf.copyForeignObject(QPDFPageDocumentHelper(stempel).getAllPages().front().getFormXObjectForPage());
        for (QPDFPageObjectHelper& seite : seiten) {
            QPDFObjectHandle ressourcen = seite.getObjectHandle().getKey("/Resources");
            if (!ressourcen.isDictionary()) {
                ressourcen = QPDFObjectHandle::newDictionary();
                seite.getObjectHandle().replaceKey("/Resources", ressourcen);
            }
            QPDFObjectHandle xobjekte = ressourcen.getKey("/XObject");
            if (!xobjekte.isDictionary()) {
                xobjekte = QPDFObjectHandle::newDictionary();
                ressourcen.replaceKey("/XObject", xobjekte);
            }
            // The same name is used on every page, and an existing entry of that name is
            // overwritten.
            const std::string name = "/ZelvanoVermerk";
            xobjekte.replaceKey(name, form);
            const std::string zeichnen =
                seite.placeFormXObject(form, name, seite.getMediaBox().getArrayAsRectangle());
            // the page's own drawing is closed off first, so its state does not reach the mark
            seite.getObjectHandle().addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
            // The appended stream first closes the state saved by the prepended q, then draws the
            // mark in a state of its own. The leading newline keeps the page's last token apart
            // from Q.
            seite.getObjectHandle().addPageContents(QPDFObjectHandle::newStream(&pdf, "\nQ\nq\n" + zeichnen + "\nQ\n"), false);
        }
        QPDFWriter w(pdf, QFile::encodeName(temp).constData());
        w.setDecodeLevel(qpdf_dl_none);
        w.write();
    } catch (const std::exception& e) {
        QFile::remove(temp);
        throw OutputError(fehler + QStringLiteral("\r\r") + QString::fromStdString(e.what()));
    }
    QFile::remove(file);
    if (!QFile::rename(temp, file)) {
        QFile::remove(temp);
        throw OutputError(fehler);
    }
}

} // namespace zelvano::report
