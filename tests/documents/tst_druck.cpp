// Printing reaches a real CUPS queue: an invoice printed on the PDF printer
// that scripts/test.sh sets up (cups-pdf) comes out as a PDF with the
// invoice's text, under the job name of the print run.
#include "documents/udm_rechnungen.h"
#include "support/scriptedseams.h"
#include "support/testdrucker.h"
#include "support/testumgebung.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Prints invoice `nummer` of company 1 for 2027 on the test printer; the PDF
// that came out of the queue (cups-pdf names it after the job
// "RechnungNr_<nummer>"), or empty.
QString rechnungAusdrucken(const Testdrucker& drucker, int nummer) {
    const QString auftrag = QStringLiteral("RechnungNr_%1").arg(nummer);
    ausdruckeEntfernen(drucker.ausgabe, auftrag);
    dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = nummer, .drucken = true,
                                   .zufuhr = QStringLiteral("Default"), .papier = QStringLiteral("A4"),
                                   .drucker = drucker.name});
    return warteAufAusdruck(drucker.ausgabe, auftrag);
}

} // namespace

class tst_druck : public QObject {
    Q_OBJECT
private slots:
    void invoiceComesOutOfTheCupsQueue() {
        const Testdrucker drucker = testdrucker();
        if (!drucker.eingerichtet())
            QFAIL(qPrintable(drucker.fehlt));
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.printerNames = QPrinterInfo::availablePrinterNames(); // the real printers of the system
        QVERIFY2(s.printerNames.contains(drucker.name), qPrintable(s.printerNames.join(u',')));
        // a number of this run of its own: both engines print at the same time
        const int nummer = 1000 + int(QCoreApplication::applicationPid() % 100000);
        u.db().execute(QStringLiteral(
                           "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Position_X, "
                           "Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, Rechnungsdatum, Valutadatum, Status, "
                           "Identifikation) values (1, 1, 2027, :pnr, 1, 3, 2, 'DZ-FR', 2, 65, 0, 2, '2027-11-02 00:00:00', "
                           "'2027-11-02 00:00:00', 50, 'RECHNUNG')"),
                       {{QStringLiteral("pnr"), nummer}});

        const QString datei = rechnungAusdrucken(drucker, nummer);
        QVERIFY2(!datei.isEmpty(),
                 qPrintable(QStringLiteral("Kein Ausdruck RechnungNr_%1 in %2").arg(nummer).arg(drucker.ausgabe)));
        QString text;
        QVERIFY(pdfText(datei, text));
        QVERIFY2(text.contains(QStringLiteral("Rechnung Nr.")), qPrintable(text));
        QVERIFY(text.contains(QString::number(nummer)));
        QVERIFY(text.contains(QStringLiteral("Müller Hans-Peter")));
        QVERIFY(text.contains(QStringLiteral("Doppelzimmer Frühstück")));
        QVERIFY(text.contains(QStringLiteral("139,10"))); // 130.00 + 7 % VAT
        QVERIFY(text.contains(QStringLiteral("Seite 1 von 1")));
        QFile::remove(datei);
    }

    // The texts of a document on paper: the header lines, the additional
    // rich text under its position, the closing lines.
    void documentTextsComeOutOfTheCupsQueue() {
        const Testdrucker drucker = testdrucker();
        if (!drucker.eingerichtet())
            QFAIL(qPrintable(drucker.fehlt));
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.printerNames = QPrinterInfo::availablePrinterNames();
        const int nummer = 1000 + int(QCoreApplication::applicationPid() % 100000);
        u.db().execute(QStringLiteral(
                           "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Position_X, "
                           "Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, Rechnungsdatum, Valutadatum, Status, "
                           "Identifikation, Kopftext, Fusstext, Zusatztext1) values (1, 1, 2027, :pnr, 1, 3, 2, 'DZ-FR', 2, "
                           "65, 0, 2, '2027-11-02 00:00:00', '2027-11-02 00:00:00', 50, 'RECHNUNG', :pkopf, :pfuss, "
                           ":pzusatz)"),
                       {{QStringLiteral("pnr"), nummer},
                        {QStringLiteral("pkopf"), QStringLiteral("Liebe Gäste,\nwir bestätigen Ihre Buchung.")},
                        {QStringLiteral("pfuss"), QStringLiteral("Gute Reise!\nIhr Team am See")},
                        {QStringLiteral("pzusatz"), QStringLiteral("<p><b>Stornobedingungen:</b> bis 30 Tage vor "
                                                                   "Reiseantritt 10 %</p>")}});

        const QString datei = rechnungAusdrucken(drucker, nummer);
        QVERIFY2(!datei.isEmpty(),
                 qPrintable(QStringLiteral("Kein Ausdruck RechnungNr_%1 in %2").arg(nummer).arg(drucker.ausgabe)));
        QString text;
        QVERIFY(pdfText(datei, text));
        for (const QString& erwartet :
             {QStringLiteral("Rechnung Nr."), QStringLiteral("Liebe Gäste,"), QStringLiteral("wir bestätigen Ihre Buchung."),
              QStringLiteral("Doppelzimmer Frühstück"), QStringLiteral("Stornobedingungen: bis 30 Tage vor Reiseantritt 10 %"),
              QStringLiteral("Gute Reise!"), QStringLiteral("Ihr Team am See")})
            QVERIFY2(text.contains(erwartet), qPrintable(erwartet + QStringLiteral(" fehlt in:\n") + text));
        // header above the position, its additional text under it, the closing text last
        QVERIFY(text.indexOf(QStringLiteral("wir bestätigen")) < text.indexOf(QStringLiteral("Doppelzimmer Frühstück")));
        QVERIFY(text.indexOf(QStringLiteral("Doppelzimmer Frühstück")) < text.indexOf(QStringLiteral("Stornobedingungen")));
        QVERIFY(text.indexOf(QStringLiteral("Stornobedingungen")) < text.indexOf(QStringLiteral("Ihr Team am See")));
        QFile::remove(datei);
    }
};

QTEST_MAIN(tst_druck)
#include "tst_druck.moc"
