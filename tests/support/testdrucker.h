#pragma once
// The PDF printer that scripts/test.sh sets up for the printing tests
// (cups-pdf): its queue and the folder it writes each job to, a file named
// after the job.

#include <QString>

namespace zelvano::test {

struct Testdrucker {
    QString name;    // the CUPS queue (ZELVANO_TEST_DRUCKER)
    QString ausgabe; // where its PDFs appear (ZELVANO_TEST_DRUCKER_AUSGABE)
    QString fehlt;   // why there is none; empty when it is set up

    bool eingerichtet() const { return fehlt.isEmpty(); }
};

// The printer of this run, read from the environment.
Testdrucker testdrucker();

// Removes what an earlier run left in `ausgabe` under a name beginning with
// `praefix`.
void ausdruckeEntfernen(const QString& ausgabe, const QString& praefix);

// The PDF that cups-pdf writes for the job `auftrag`, once it is complete
// (its size no longer changes); empty when none came within a minute.
QString warteAufAusdruck(const QString& ausgabe, const QString& auftrag);

// The text of a PDF (pdftotext -layout); false when pdftotext did not finish.
bool pdfText(const QString& datei, QString& text);

} // namespace zelvano::test
