#pragma once
// The archive of issued documents. The first time an invoice (a
// cancellation is an invoice of its own) or a registration is issued -
// printed, mailed, written as PDF or saved without printing - its pages are
// written once as a PDF/A file beneath the program's folder:
//   Rechnungen_PDF/Archiv/<Jahr>/Rechnung_<Periode>_<Nr>_v<Version>.pdf
// (registrations "Anmeldung_..."), with a row in Belegarchiv and the file's
// SHA-256 in the protocol. Every later output of that version prints the
// archived pages marked "Kopie", so a reprint shows what was issued and not
// today's addresses. A change of an invoice keeps its number and starts the
// next version (a row in Belegaenderungen); the next issue archives it.
// The program never overwrites or deletes an archived file.

#include "documents/positionen.h"
#include "platform/pdfanhang.h"
#include "platform/report.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace zelvano {

// One archived version of a document.
struct TArchivEintrag {
    int version = 0;
    QString datei;  // beneath the program's folder, "/" separated
    QString sha256; // lower-case hex
    QDateTime erstellt;
    QString benutzer;
    double gesamtbetrag = 0;
    QString pfad() const; // the absolute path of the file
};

// The mark on every page of a reprint of an archived document.
inline constexpr const char* kKopieVermerk = "Kopie";

// The version a document has now: 1, or the version of its last change.
int AktuelleBelegversion(const TBelegSchluessel& beleg);

// The archive row of one version, if that version was archived.
std::optional<TArchivEintrag> ArchivEintragLesen(const TBelegSchluessel& beleg, int version);

// The name an archived file gets ("Rechnung_2026_7_v1.pdf"), without folder.
QString ArchivDateiname(const TBelegSchluessel& beleg, int version);

// The SHA-256 of a file in lower-case hex; empty when it cannot be read.
QString DateiSha256(const QString& pfad);

// Archives the pages of the document's current version: writes them as
// PDF/A into the folder of the current year (a name already taken by a file
// the archive does not know, e.g. left behind by an issue that was rolled
// back, is left alone and the file gets a free name beside it), records the
// row (with a copy of the file) and writes the protocol line with the hash. Runs in the open
// transaction of the connection or in one of its own. Throws BelegFehler
// when the folder or file cannot be written.
// `titel` is the document title inside the PDF (the print job's name);
// `anhang`, when given, is embedded as the invoice's structured data
// (PDF/A-3 instead of PDF/A-1).
TArchivEintrag BelegArchivieren(const TBelegSchluessel& beleg, const report::RenderedReport& seiten, double gesamtbetrag,
                                const QString& titel = QString(), const report::PdfAnhang* anhang = nullptr);

// The archived file of a version: from the archive folder, or - on a
// workstation whose folder lacks it - the copy kept in the database. Throws
// BelegFehler when neither is there or the file no longer has the hash it
// was archived with: a reprint never silently shows something else.
QByteArray ArchivInhalt(const TBelegSchluessel& beleg, const TArchivEintrag& eintrag);

// The archived pages of a version, each marked "Kopie" (ArchivInhalt).
report::RenderedReport ArchivKopie(const TBelegSchluessel& beleg, const TArchivEintrag& eintrag);

// A change of an invoice starts its next version: writes the trail row
// (time, user, total before, hash of the previous version's archived file)
// and returns the new version. Call it inside the change's transaction,
// before the changed document is issued; BelegAenderungAbschliessen then
// records the new total.
int BelegAenderungBeginnen(const TBelegSchluessel& beleg, double betragAlt);
void BelegAenderungAbschliessen(const TBelegSchluessel& beleg, int version, double betragNeu);

// One version of a document as the versions screen lists it.
struct TBelegVersion {
    int version = 0;
    std::optional<TArchivEintrag> archiv; // empty: never issued since the change
    // the change that started this version (not for version 1)
    QDateTime geaendertAm;
    QString geaendertVon;
    std::optional<double> betragAlt, betragNeu;
    QString sha256Vorgaenger;
};

// Every version of a document, oldest first; versions before the archive
// existed appear without a file.
QList<TBelegVersion> BelegVersionenLesen(const TBelegSchluessel& beleg);

} // namespace zelvano
