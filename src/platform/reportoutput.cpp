/*
 * Sends a RenderedReport to a PDF file or a printer. Both paths size a target rectangle from the
 * report's page size in millimetres and the device resolution, then call paintPage for each page,
 * starting a new device page before every page after the first. The printer path first resolves
 * the configured name through resolvePrinter and the seam. It then sets the paper size with
 * pageSizeByName, takes the orientation from the page's width and height, and applies copies and
 * bin. Failures are thrown as OutputError with a message naming the file or printer.
 */
#include "platform/reportoutput.h"

#include "platform/seams.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace zelvano::report {

namespace {

// The page at its own size on a device of the given resolution, so that a
// different paper never distorts it.
QRectF pageTarget(const RenderedReport& r, double dpiX, double dpiY) {
    // Millimetres to device units: an A4 page of 210 x 297 mm at 1200 dpi becomes about 9921 x
    // 14031 units.
    const QSizeF mm = r.pageSizeMm();
    return QRectF(0, 0, mm.width() / 25.4 * dpiX, mm.height() / 25.4 * dpiY);
}

// Looks for the name first among the printer's own sizes, then among all of Qt's standard sizes,
// matching display name or key and ignoring case. An empty or unknown name falls back to a custom
// size equal to the report's page.
QPageSize pageSizeByName(const QString& name, const QPrinterInfo& info, const QSizeF& fallbackMm) {
    const QString n = name.trimmed();
    if (!n.isEmpty()) {
        for (const QPageSize& ps : info.supportedPageSizes())
            if (ps.name().compare(n, Qt::CaseInsensitive) == 0 || ps.key().compare(n, Qt::CaseInsensitive) == 0)
                return ps;
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            const auto pid = QPageSize::PageSizeId(id);
            if (QPageSize::name(pid).compare(n, Qt::CaseInsensitive) == 0 ||
                QPageSize::key(pid).compare(n, Qt::CaseInsensitive) == 0)
                return QPageSize(pid);
        }
    }
    return QPageSize(fallbackMm, QPageSize::Millimeter);
}

// Qt's CUPS engine takes extra job options under this property key.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

void writePdf(const RenderedReport& report, const QString& file, const QString& title, bool pdfA) {
    // An empty report is an error here, whereas print() returns quietly for one.
    if (report.pageCount() == 0)
        throw OutputError(QStringLiteral("Der Bericht hat keine Seiten."));
    QPdfWriter writer(file);
    writer.setResolution(int(kDotsPerInch));
    writer.setCreator(QStringLiteral("Zelvano"));
    if (pdfA)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    if (!title.isEmpty())
        writer.setTitle(title);
    // The page equals the report's size and has no margins, so the target rectangle fills the page
    // exactly.
    writer.setPageSize(QPageSize(report.pageSizeMm(), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    // A failed begin() gives the same message as a failed write.
    if (!painter.begin(&writer))
        throw OutputError(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(file));
    const QRectF target = pageTarget(report, writer.resolution(), writer.resolution());
    for (int i = 0; i < report.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        report.paintPage(i, painter, target);
    }
    // Also requires that the file now exists, so an end() that reports success without a file on
    // disk still throws.
    if (!painter.end() || !QFileInfo(file).isFile())
        throw OutputError(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(file));
}

QString resolvePrinter(const QString& name) {
    const QString n = name.trimmed();
    const QStringList known = seam::printers();
    // A blank name or "Default" uses the system default. With no default set, the only installed
    // printer is chosen; when there are several, the result is empty.
    if (n.isEmpty() || n.compare(QStringLiteral("Default"), Qt::CaseInsensitive) == 0) {
        const QString def = seam::defaultPrinter();
        if (!def.isEmpty())
            return def;
        // No default set: a single printer is the obvious one.
        return known.size() == 1 ? known.first() : QString();
    }
    // Returns the system's spelling of the name: "laser" matches an installed "Laser", and "Laser"
    // is returned.
    for (const QString& p : known)
        if (p.compare(n, Qt::CaseInsensitive) == 0)
            return p;
    return {};
}

void print(const RenderedReport& report, const PrintSettings& settings) {
    // With no pages, no job is created and nothing is thrown.
    if (report.pageCount() == 0)
        return;
    const QString name = resolvePrinter(settings.printer);
    if (name.isEmpty())
        throw OutputError(QStringLiteral("Der Drucker \"%1\" wurde nicht gefunden.").arg(settings.printer));
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        throw OutputError(QStringLiteral("Der Drucker \"%1\" wurde nicht gefunden.").arg(name));
    // Full-page mode puts the origin at the paper corner instead of the printable area, matching
    // pageTarget's rectangle at 0,0.
    printer.setFullPage(true);
    printer.setPageSize(pageSizeByName(settings.paper, info, report.pageSizeMm()));
    // A page of 297 x 210 mm is printed landscape; a square page counts as portrait.
    printer.setPageOrientation(report.pageSizeMm().width() > report.pageSizeMm().height() ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
    // Copies are clamped to 1..999, so 0 prints one copy and 5000 prints 999.
    printer.setCopyCount(std::clamp(settings.copies, 1, 999));
    printer.setDocName(settings.jobName.isEmpty() ? QStringLiteral("Zelvano") : settings.jobName);
    const QString bin = settings.bin.trimmed();
    // A bin other than blank or "Default" is passed as an InputSlot job option, and only when the
    // printer has a print engine.
    if (!bin.isEmpty() && bin.compare(QStringLiteral("Default"), Qt::CaseInsensitive) != 0 && printer.printEngine())
        printer.printEngine()->setProperty(kCupsOptions, QStringList{QStringLiteral("InputSlot"), bin});
    QPainter painter;
    if (!painter.begin(&printer))
        throw OutputError(QStringLiteral("Der Drucker \"%1\" hat den Druckauftrag abgelehnt.").arg(name));
    const QRectF target = pageTarget(report, printer.resolution(), printer.resolution());
    for (int i = 0; i < report.pageCount(); ++i) {
        // The painter is ended before throwing, so the job is closed when a new page is refused.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw OutputError(QStringLiteral("Der Drucker \"%1\" hat den Druckauftrag abgelehnt.").arg(name));
        }
        report.paintPage(i, painter, target);
    }
    if (!painter.end())
        throw OutputError(QStringLiteral("Der Drucker \"%1\" hat den Druckauftrag abgelehnt.").arg(name));
}

} // namespace zelvano::report
