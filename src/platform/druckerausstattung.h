#pragma once
// The papers and paper bins a printer offers, for the printer settings.
// "Default" names the system's default printer. The listing can be replaced
// (tests feed their own printers; the seam lists the printer names).

#include <QString>
#include <QStringList>
#include <functional>

namespace zelvano {

struct Druckerausstattung {
    QStringList papiere;  // paper keys ("A4", "Letter" ...; QPageSize::key)
    QStringList zufuhren; // bins, "Default" first
};

using DruckerausstattungQuelle = std::function<Druckerausstattung(const QString& drucker)>;

// What the printer offers. Never empty: a printer that names no papers
// offers the common sizes (the PDF output still needs one), and every
// printer offers the bin "Default".
Druckerausstattung druckerausstattung(const QString& drucker);

// Replaces the listing; an empty function restores the system's (CUPS).
// Returns the previous one.
DruckerausstattungQuelle setDruckerausstattungQuelle(DruckerausstattungQuelle quelle);

// The system's listing: QPrinterInfo for the papers, the printer's
// "InputSlot" option (lpoptions) for the bins.
Druckerausstattung systemDruckerausstattung(const QString& drucker);

// The bins in the output of "lpoptions -p NAME -l": the choices of the
// InputSlot option, the default's "*" removed.
QStringList zufuhrenAusLpoptions(const QString& ausgabe);

} // namespace zelvano
