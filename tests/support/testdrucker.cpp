/*
 * Finds the PDF printer for the printing tests from the environment, removes old output, waits
 * until a job's PDF is written completely, and reads its text through pdftotext. A printing test
 * calls testdrucker and checks eingerichtet, removes stale files with the job's prefix, prints,
 * waits for the file, then reads its text.
 */
#include "support/testdrucker.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace zelvano::test {

Testdrucker testdrucker() {
    Testdrucker d;
    d.name = qEnvironmentVariable("ZELVANO_TEST_DRUCKER");
    d.ausgabe = qEnvironmentVariable("ZELVANO_TEST_DRUCKER_AUSGABE");
    // If either variable is missing, fehlt is set to the reason plus whatever
    // ZELVANO_TEST_DRUCKER_FEHLER holds.
    if (d.name.isEmpty() || d.ausgabe.isEmpty())
        d.fehlt = QStringLiteral("Kein Testdrucker eingerichtet (bash scripts/test.sh richtet einen ein): ") +
                  qEnvironmentVariable("ZELVANO_TEST_DRUCKER_FEHLER");
    return d;
}

void ausdruckeEntfernen(const QString& ausgabe, const QString& praefix) {
    const QDir ordner(ausgabe);
    for (const QString& alt : ordner.entryList({praefix + QStringLiteral("*")}, QDir::Files))
        QFile::remove(ordner.filePath(alt));
}

QString warteAufAusdruck(const QString& ausgabe, const QString& auftrag) {
    const QDir ordner(ausgabe);
    // Polls every 200 ms for up to 60 s. A file found counts as complete only when it is non-empty
    // and its size is the same after 300 ms; otherwise the loop looks again.
    const QDeadlineTimer frist(60000);
    while (!frist.hasExpired()) {
        const QStringList gefunden = ordner.entryList({auftrag + QStringLiteral("*.pdf")}, QDir::Files);
        if (!gefunden.isEmpty()) {
            const QString kandidat = ordner.filePath(gefunden.first());
            // written completely: the size no longer changes
            const qint64 groesse = QFileInfo(kandidat).size();
            QThread::msleep(300);
            if (groesse > 0 && QFileInfo(kandidat).size() == groesse)
                return kandidat;
        } else {
            QThread::msleep(200);
        }
    }
    return {};
}

bool pdfText(const QString& datei, QString& text) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    // "-" sends the text to standard output; a process that has not finished within 30 s gives
    // false and leaves `text` untouched.
    if (!p.waitForFinished(30000))
        return false;
    text = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

} // namespace zelvano::test
