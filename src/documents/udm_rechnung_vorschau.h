#pragma once
// The preview work area dm_rechnung_vorschau: a document that is still being
// entered is copied into ArtikelpositionenVorschau under the program run's
// BenutzerSession and laid out through the twin of the document report, which
// reads only that session's rows, writes nothing back and keeps the VAT on
// the cent under the Swiss rounding.

#include "documents/udm_rechnungen.h"
#include "platform/report.h"

#include <QString>

namespace zelvano {

// Lays out the preview rows of a session for the document of the print
// order (company, period, number) as an invoice (a registration), for the
// screen to show; no pages when there are none. Printer, paper, bin and
// copies of the order belong to the print run; the screen preview does not
// use them.
report::RenderedReport VorschauRechnungDrucken(const TDruckauftrag& auftrag, const QString& session);
report::RenderedReport VorschauAnmeldungDrucken(const TDruckauftrag& auftrag, const QString& session);

// Deletes the preview rows of this program run (Sitzung.BenutzerSession),
// in a transaction of its own unless one is open; rows of other sessions
// stay. Returns the number of rows deleted.
int VorschauSitzungLoeschen();

} // namespace zelvano
