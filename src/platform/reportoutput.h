#pragma once
// The devices of the report layer: a PDF file and a printer. Both paint the
// pages of a RenderedReport through its one paintPage(); the screen preview
// does the same in its viewer.

#include "platform/fehler.h"
#include "platform/report.h"

#include <stdexcept>

namespace zelvano::report {

// A device could not be used.
class OutputError : public Fehler {
public:
    explicit OutputError(const QString& message) : Fehler(message) {}
};

// Writes every page into a PDF file (text stays text); with `pdfA` as
// PDF/A-1b, the form kept in archives. Throws OutputError when the file
// cannot be written.
void writePdf(const RenderedReport& report, const QString& file, const QString& title = QString(), bool pdfA = false);

struct PrintSettings {
    QString printer = QStringLiteral("Default"); // "Default": the system's default printer
    QString paper = QStringLiteral("A4");
    QString bin = QStringLiteral("Default");      // paper bin (CUPS InputSlot); "Default" leaves it to the printer
    int copies = 1;
    QString jobName;
};

// The printer a settings name stands for: the name itself when the system
// knows it, the system's default printer for "Default" or an empty name;
// empty when there is no such printer. Printers are listed through the seam.
QString resolvePrinter(const QString& name);

// Prints every page on a printer (CUPS). Throws OutputError when the printer
// is unknown or refuses the job.
void print(const RenderedReport& report, const PrintSettings& settings);

} // namespace zelvano::report
