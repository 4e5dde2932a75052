// A letter to two customers printed on a real CUPS queue (the PDF printer
// that scripts/test.sh sets up): one job per customer, each with that
// customer's address and the letter's text.
#include "core/sitzung.h"
#include "letters/briefe_logik.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The file cups-pdf wrote for a job, once it is complete; empty after a minute.
QString ausdruck(const QDir& ordner, const QString& auftrag) {
    const QDeadlineTimer frist(60000);
    while (!frist.hasExpired()) {
        const QStringList gefunden = ordner.entryList({auftrag + QStringLiteral("*.pdf")}, QDir::Files);
        if (!gefunden.isEmpty()) {
            const QString datei = ordner.filePath(gefunden.first());
            const qint64 groesse = QFileInfo(datei).size();
            QThread::msleep(300);
            if (groesse > 0 && QFileInfo(datei).size() == groesse)
                return datei;
        } else {
            QThread::msleep(200);
        }
    }
    return {};
}

} // namespace

class tst_briefdruck : public QObject {
    Q_OBJECT
private slots:
    void briefeKommenAusDerCupsWarteschlange() {
        const QString drucker = qEnvironmentVariable("ZELVANO_TEST_DRUCKER");
        const QString ausgabe = qEnvironmentVariable("ZELVANO_TEST_DRUCKER_AUSGABE");
        if (drucker.isEmpty() || ausgabe.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Kein Testdrucker eingerichtet (bash scripts/test.sh richtet einen ein): ") +
                             qEnvironmentVariable("ZELVANO_TEST_DRUCKER_FEHLER")));
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.printerNames = QPrinterInfo::availablePrinterNames();
        QVERIFY2(s.printerNames.contains(drucker), qPrintable(s.printerNames.join(u',')));
        // a number of this run of its own: both engines print at the same time
        TBrief brief;
        brief.nummer = 1000 + int(QCoreApplication::applicationPid() % 100000);
        brief.datum = QDate(2027, 4, 2);
        brief.variante = BriefVariante::Mehrfach;
        brief.titel = QStringLiteral("Saisoneröffnung");
        brief.text = QStringLiteral("<p>Wir laden Sie herzlich zur Saisoneröffnung ein.</p>");
        TBriefKunde a, b;
        a.kunde = 5;
        b.kunde = 12;
        a.wahl = b.wahl = true;
        brief.empfaenger = MehrfachEmpfaenger({a, b});
        TBriefEinstellungen e;
        e.drucker = drucker;
        const QDir ordner(ausgabe);
        const QString praefix = QStringLiteral("BriefNummer_%1_Kunde_").arg(*brief.nummer);
        for (const QString& alt : ordner.entryList({praefix + QStringLiteral("*")}, QDir::Files))
            QFile::remove(ordner.filePath(alt));

        QCOMPARE(BriefSpeichern(brief, BriefAusgabeArt::Drucken, e).gedruckt, 2);

        const QList<QPair<int, QString>> erwartet = {{5, QStringLiteral("5020 Salzburg")}, {12, QStringLiteral("94032 Passau")}};
        for (const auto& [kunde, ort] : erwartet) {
            const QString datei = ausdruck(ordner, praefix + QString::number(kunde));
            QVERIFY2(!datei.isEmpty(), qPrintable(QStringLiteral("Kein Ausdruck für Kunde %1 in %2").arg(kunde).arg(ausgabe)));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(text.contains(ort), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Saisoneröffnung ein.")));
            QVERIFY(text.contains(QStringLiteral("02.04.2027")));
            QVERIFY(text.contains(QStringLiteral("Seite 1")));
            QFile::remove(datei);
        }
    }
};

QTEST_MAIN(tst_briefdruck)
#include "tst_briefdruck.moc"
