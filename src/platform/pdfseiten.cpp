/*
 * Turns PDF pages into a RenderedReport. QPdfDocument renders each page at dpi onto a white image,
 * which becomes one Picture item covering the page, plus an optional red Text item for the mark.
 * The byte overload writes the data to a temporary file and reads that. An unreadable file, a
 * document without pages or a failed page render throws OutputError.
 */
#include "platform/pdfseiten.h"

#include "platform/reportoutput.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryFile>

namespace zelvano::report {

namespace {

RenderedReport seitenLesen(QPdfDocument& doc, const QString& file, const QString& mark, int dpi) {
    const auto unlesbar = [&] {
        return OutputError(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht gelesen werden.").arg(file));
    };
    if (doc.pageCount() <= 0)
        throw unlesbar();
    // Every page takes the size of the first: documents of this program
    // have one paper size.
    const QSizeF pt = doc.pagePointSize(0);
    // Example: an A4 page of 595.28 by 841.89 pt gives 210 by 297 mm and, at 200 dpi, 1654 by 2339
    // pixels.
    const QSizeF mm(pt.width() * 25.4 / 72.0, pt.height() * 25.4 / 72.0);
    const QSize pixel(qRound(pt.width() / 72.0 * dpi), qRound(pt.height() / 72.0 * dpi));
    std::vector<Page> pages;
    for (int i = 0; i < doc.pageCount(); ++i) {
        QImage bild = doc.render(i, pixel);
        if (bild.isNull())
            throw unlesbar();
        // Drawn on white: a page of a PDF has no background of its own.
        QImage seite(bild.size(), QImage::Format_RGB32);
        // RGB32 has no alpha channel, so transparent areas of the rendered page come out white.
        seite.fill(Qt::white);
        {
            QPainter p(&seite);
            p.drawImage(0, 0, bild);
        }
        Page page;
        PlacedItem bildItem;
        bildItem.kind = Element::Kind::Picture;
        bildItem.band = QStringLiteral("pdf");
        bildItem.element = QStringLiteral("pdf_seite");
        // The rectangle is in report dots, taken from the millimetre size and independent of dpi,
        // which only sets how detailed the image is.
        bildItem.rect = QRectF(0, 0, mmToDots(mm.width()), mmToDots(mm.height()));
        bildItem.image = std::move(seite);
        page.items.push_back(std::move(bildItem));
        page.bands << QStringLiteral("pdf");
        if (!mark.isEmpty()) {
            PlacedItem m;
            m.kind = Element::Kind::Text;
            m.band = QStringLiteral("pdf");
            m.element = QStringLiteral("lbl_kopie");
            // the header area, right of where addresses and logos start
            m.rect = QRectF(mmToDots(mm.width() - 80), mmToDots(2), mmToDots(72), mmToDots(12));
            QFont f(QStringLiteral("Liberation Sans"));
            // This is 26 points expressed in report dots, the same size pdfVermerkStempeln uses
            // for its mark.
            f.setPixelSize(qRound(26 * kDotsPerInch / 72.0));
            f.setBold(true);
            m.font = f;
            m.color = QColor(200, 0, 0);
            m.flags = Qt::AlignRight | Qt::AlignVCenter;
            m.text = mark;
            page.items.push_back(std::move(m));
        }
        pages.push_back(std::move(page));
    }
    return RenderedReport::fromPages(std::move(pages), mm);
}

} // namespace

RenderedReport pdfPages(const QString& file, const QString& mark, int dpi) {
    QPdfDocument doc;
    if (doc.load(file) != QPdfDocument::Error::None)
        throw OutputError(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht gelesen werden.").arg(file));
    return seitenLesen(doc, file, mark, dpi);
}

RenderedReport pdfPages(const QByteArray& data, const QString& name, const QString& mark, int dpi) {
    // QPdfDocument reads a device only asynchronously; a private file is
    // read at once.
    QTemporaryFile datei;
    // Every byte is written and flushed before load, so the document sees the complete file. The
    // temporary file stays until this function returns, after all pages have been rendered.
    if (!datei.open() || datei.write(data) != data.size() || !datei.flush())
        throw OutputError(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht gelesen werden.").arg(name));
    QPdfDocument doc;
    if (doc.load(datei.fileName()) != QPdfDocument::Error::None)
        throw OutputError(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht gelesen werden.").arg(name));
    return seitenLesen(doc, name, mark, dpi);
}

} // namespace zelvano::report
