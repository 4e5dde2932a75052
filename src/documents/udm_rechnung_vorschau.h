#pragma once
// The preview work area dm_rechnung_vorschau: a document that is still being
// entered is copied into ArtikelpositionenVorschau under the program run's
// BenutzerSession and shown through the twin of the document report, which
// reads only that session's rows, writes nothing back and keeps the VAT on
// the cent under the Swiss rounding.

#include <QString>

namespace zelvano {

// Shows the preview rows of a session as an invoice (a registration) in the
// preview window; returns false, showing nothing, when there are none.
// Printer, paper, bin and copies belong to the print run; the screen
// preview does not use them.
bool VorschauRechnungDrucken(int firma, int periode, int nummer, const QString& session, int kopien,
                             const QString& zufuhr, const QString& papier, const QString& drucker);
bool VorschauAnmeldungDrucken(int firma, int periode, int nummer, const QString& session, int kopien,
                              const QString& zufuhr, const QString& papier, const QString& drucker);

// Deletes the preview rows of this program run (Sitzung.BenutzerSession),
// in a transaction of its own unless one is open; rows of other sessions
// stay. Returns the number of rows deleted.
int VorschauSitzungLoeschen();

} // namespace zelvano
