// A letter to two customers printed on a real CUPS queue (the PDF printer
// that scripts/test.sh sets up): one job per customer, each with that
// customer's address and the letter's text.
#include "core/sitzung.h"
#include "letters/briefe_logik.h"
#include "support/scriptedseams.h"
#include "support/testdrucker.h"
#include "support/testumgebung.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

// A missing or unready queue fails the test with the reason the helper reports in fehlt.
class tst_briefdruck : public QObject {
    Q_OBJECT
private slots:
    void briefeKommenAusDerCupsWarteschlange() {
        const Testdrucker drucker = testdrucker();
        if (!drucker.eingerichtet())
            QFAIL(qPrintable(drucker.fehlt));
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The seams are given the platform's real printer list, so the letter code can only choose
        // among queues CUPS actually knows; on failure every name is shown, joined with commas.
        s.printerNames = QPrinterInfo::availablePrinterNames();
        QVERIFY2(s.printerNames.contains(drucker.name), qPrintable(s.printerNames.join(u',')));
        // a number of this run of its own: both engines print at the same time
        TBrief brief;
        // Numbers fall in 1000..100999; a pid of 123456 gives 123456 % 100000 = 23456, so the
        // number is 24456.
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
        e.drucker = drucker.name;
        // With number 24456 the prefix is "BriefNummer_24456_Kunde_", and each output file ends
        // with the customer number.
        const QString praefix = QStringLiteral("BriefNummer_%1_Kunde_").arg(*brief.nummer);
        // Leftover files with this prefix are removed first, so an older printout cannot satisfy
        // the wait below.
        ausdruckeEntfernen(drucker.ausgabe, praefix);

        // Two ticked recipients give two print jobs.
        QCOMPARE(BriefSpeichern(brief, BriefAusgabeArt::Drucken, e).gedruckt, 2);

        const QList<QPair<int, QString>> erwartet = {{5, QStringLiteral("5020 Salzburg")}, {12, QStringLiteral("94032 Passau")}};
        for (const auto& [kunde, ort] : erwartet) {
            // An empty name means no file for that customer appeared in the output directory in
            // time.
            const QString datei = warteAufAusdruck(drucker.ausgabe, praefix + QString::number(kunde));
            QVERIFY2(!datei.isEmpty(),
                     qPrintable(QStringLiteral("Kein Ausdruck für Kunde %1 in %2").arg(kunde).arg(drucker.ausgabe)));
            QString text;
            QVERIFY(pdfText(datei, text));
            QVERIFY2(text.contains(ort), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Saisoneröffnung ein.")));
            QVERIFY(text.contains(QStringLiteral("02.04.2027")));
            QVERIFY(text.contains(QStringLiteral("Seite 1")));
            // Each PDF is removed once checked, so the output directory does not fill up across
            // runs.
            QFile::remove(datei);
        }
    }
};

QTEST_MAIN(tst_briefdruck)
#include "tst_briefdruck.moc"
