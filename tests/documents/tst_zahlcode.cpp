// The payment code on invoices: when it prints, and what a banking app
// reads from the PDF (rendered to a picture and decoded by zbarimg).
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/positionen.h"
#include "documents/udm_rechnungen.h"
#include "platform/dataset.h"
#include "platform/reportoutput.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// An IBAN that ZahlcodeText accepts; the expected payloads below repeat it literally.
const QString kGutIban = QStringLiteral("AT363477700012345678");

// An invoice or registration of customer 3 of the demo data, one row a
// price, all in VAT group B (7 %).
void anlegen(Connection& c, Belegart art, int nummer, const QList<double>& preise, double bezahlt = 0) {
    // An invoice fills Periode_re and Rechnung_nr, a registration fills Periode_an and Angebot_nr;
    // the other pair is set to 0.
    const bool re = art == Belegart::Rechnung;
    int x = 0;
    // One row per price with quantity 1, no discount and positions counting from 1. The document
    // total is the sum of the prices plus VAT, e.g. {89, 89} gives 178 + 7 % = 190.46.
    for (double preis : preise)
        c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                 "Periode_an, Angebot_nr, Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, "
                                 "Fusstext, Rechnungsdatum, Valutadatum, Status, Identifikation, Rechnungsbetrag_Bezahlt) "
                                 "values (:pid, 1, :pre, :pnrre, :pan, :pnran, :px, 3, 1, 'BUS01', 1, :ppreis, 0, 2, "
                                 ":pfuss, :pdatum, :pdatum, 50, :pident, :pbezahlt)"),
                  {{QStringLiteral("pid"), NeueIdArtikelpositionen()},
                   {QStringLiteral("pre"), re ? 2027 : 0},
                   {QStringLiteral("pnrre"), re ? nummer : 0},
                   {QStringLiteral("pan"), re ? 0 : 2027},
                   {QStringLiteral("pnran"), re ? 0 : nummer},
                   {QStringLiteral("px"), ++x},
                   {QStringLiteral("ppreis"), preis},
                   {QStringLiteral("pfuss"), QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug.")},
                   {QStringLiteral("pdatum"), QDateTime(QDate(2027, 3, 15), QTime(0, 0))},
                   {QStringLiteral("pident"), BelegIdentifikation(art)},
                   {QStringLiteral("pbezahlt"), bezahlt}});
}

// The document as PDF in the program's PDF folder.
QString drucken(TestUmgebung& u, Belegart art, int nummer) {
    // The folder lies under the test environment's directory and is created if missing, so the
    // print can write into it.
    const QString ordner = u.ordner() + QStringLiteral("Rechnungen_PDF");
    QDir().mkpath(ordner);
    // inPdfOrdner with pdfOrdner sends the file into that folder; no copy suffix is added.
    TDruckauftrag a{.firma = 1, .periode = 2027, .nummer = nummer, .kopieSuffix = false, .inPdfOrdner = true,
                    .pdfOrdner = ordner};
    const TDruckergebnis e =
        art == Belegart::Rechnung ? dm_rechnungen.RechnungDrucken(a) : dm_rechnungen.AnmeldungDrucken(a);
    // value(0) is an empty string when the print produced no file, which the callers reject with
    // QVERIFY(!pdf.isEmpty()).
    return e.dateien.value(0);
}

// Runs an external tool and returns its standard output. An empty result means "no code found", so
// a tool that does not finish within 60 s must not look empty; it returns a marker text instead,
// which fails any comparison.
QByteArray ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000))
        return "<" + programm.toUtf8() + " hängt>";
    return p.readAllStandardOutput();
}

// What zbarimg reads from the first page printed at 200 dpi, without the
// line feed it adds; empty when it finds no code.
QByteArray codeAusPdf(const QString& pdf) {
    // The image name is the PDF path plus ".seite"; with -singlefile, pdftoppm adds ".png" itself,
    // which is why zbarimg reads bild + ".png".
    const QString bild = pdf + QStringLiteral(".seite");
    ausfuehren(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, bild});
    // --raw prints only the decoded data, -q drops the summary, and -Sbinary keeps the bytes
    // unchanged, so the UTF-8 company name compares byte for byte.
    QByteArray aus = ausfuehren(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                            QStringLiteral("-Sbinary"), bild + QStringLiteral(".png")});
    // Only one trailing line feed is cut; the payload's own inner line breaks stay.
    if (aus.endsWith('\n'))
        aus.chop(1);
    return aus;
}

// With "-" as output, pdftotext writes the page text to standard output, which ausfuehren
// captures.
QString pdfText(const QString& pdf) {
    return QString::fromUtf8(ausfuehren(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
}

} // namespace

class tst_zahlcode : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. It resets currency and single pass,
    // which invoicePdfCarriesTheCode changes to two passes.
    void init() {
        Sitzung.Waehrung = QStringLiteral("€");
        Sitzung.ZweiDurchlaeufe = false;
    }

    void whenTheCodePrints_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<double>("gesamt");
        QTest::addColumn<double>("bezahlt");
        QTest::addColumn<QString>("waehrung");
        QTest::addColumn<QString>("iban");
        // The amount line expected in the payload, formatted as EUR plus two decimals.
        QTest::addColumn<QString>("betrag"); // empty: no code
        QTest::newRow("invoice in €") << 0 << 190.46 << 0.0 << "€" << kGutIban << "EUR190.46";
        // A currency written with spaces and in lower case still counts as euro.
        QTest::newRow("currency written EUR") << 0 << 190.46 << 0.0 << " eur " << kGutIban << "EUR190.46";
        // Only the open rest is requested: 190.46 − 40 = 150.46.
        QTest::newRow("partly paid: the rest") << 0 << 190.46 << 40.0 << "€" << kGutIban << "EUR150.46";
        // 0.1 + 0.1 is 0.2 in double, and 0.3 − 0.2 = 0.09999999999999998, which must still print
        // as the whole cent amount 0.10.
        QTest::newRow("rest of floating sums") << 0 << 0.3 << 0.1 + 0.1 << "€" << kGutIban << "EUR0.10";
        // A rest of zero or below, a zero total or a negative total (credit note) gives no code.
        QTest::newRow("fully paid") << 0 << 190.46 << 190.46 << "€" << kGutIban << "";
        QTest::newRow("overpaid") << 0 << 190.46 << 200.0 << "€" << kGutIban << "";
        QTest::newRow("nothing to pay") << 0 << 0.0 << 0.0 << "€" << kGutIban << "";
        QTest::newRow("credit note") << 0 << -50.0 << 0.0 << "€" << kGutIban << "";
        // Registrations never carry a code, even with an amount open.
        QTest::newRow("registration") << 1 << 190.46 << 0.0 << "€" << kGutIban << "";
        QTest::newRow("Swiss francs") << 0 << 190.46 << 0.0 << "CHF" << kGutIban << "";
        QTest::newRow("no IBAN") << 0 << 190.46 << 0.0 << "€" << "" << "";
        // A plain account number without a country prefix is not taken as an IBAN, so there is no
        // code.
        QTest::newRow("account number of old") << 0 << 190.46 << 0.0 << "€" << "00012345678" << "";
    }
    void whenTheCodePrints() {
        QFETCH(int, art);
        QFETCH(double, gesamt);
        QFETCH(double, bezahlt);
        QFETCH(QString, waehrung);
        QFETCH(QString, iban);
        QFETCH(QString, betrag);
        TZahlcodeBeleg b;
        b.art = art == 0 ? Belegart::Rechnung : Belegart::Anmeldung;
        b.periode = 2027;
        b.nummer = 17;
        b.gesamt = gesamt;
        b.bezahlt = bezahlt;
        b.waehrung = waehrung;
        b.firmenname = QStringLiteral("Alpenblick Reisen GmbH");
        b.iban = iban;
        b.bic = QStringLiteral("SKRBAT21");
        // An empty QByteArray is the result whenever no code should print.
        const QByteArray text = ZahlcodeText(b);
        if (betrag.isEmpty())
            QCOMPARE(text, QByteArray());
        else
            QCOMPARE(text, "BCD\n002\n1\nSCT\nSKRBAT21\nAlpenblick Reisen GmbH\nAT363477700012345678\n" + betrag.toUtf8() +
                               "\n\n\nRechnung 2027/17");
    }

    void invoicePdfCarriesTheCode() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The ü in the company name checks that the code carries the name as UTF-8, which appears
        // as \xc3\xbc in the expected bytes.
        u.db().execute(QStringLiteral("update Firmenstamm set Name_FI = 'Alpenblick Reisen Gmünd' where Firma = 1"));
        // Two rows of 89 give 178 + 7 % = 190.46; with 40 paid, 150.46 remains.
        anlegen(u.db(), Belegart::Rechnung, 17, {89, 89}, 40); // 178 + 7 % = 190.46, 40 paid
        // This print alone uses two passes; init resets it for the next test.
        Sitzung.ZweiDurchlaeufe = true;
        const QString pdf = drucken(u, Belegart::Rechnung, 17);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(codeAusPdf(pdf), QByteArray("BCD\n002\n1\nSCT\nSKRBAT21\nAlpenblick Reisen Gm\xc3\xbcnd\n"
                                             "AT363477700012345678\nEUR150.46\n\n\nRechnung 2027/17"));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Zahlen mit Code")));
        QVERIFY(text.contains(QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug.")));

        // beside the terms of payment, within the page
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 17);
        const QRectF code = r.elementRectMm(0, QStringLiteral("im_zahlcode"));
        const QRectF terms = r.elementRectMm(0, QStringLiteral("re_fusstext"));
        const QRectF unter = r.elementRectMm(0, QStringLiteral("lbl_zahlcode"));
        // The code starts at the top edge of the payment terms and to their right. Its right edge
        // stays within 200 mm, and the caption starts no higher than the code's bottom; 1e-6
        // absorbs floating rounding.
        QCOMPARE(code.top(), terms.top());
        QVERIFY(code.left() > terms.right());
        QVERIFY(code.right() <= 200 + 1e-6);
        QVERIFY(unter.top() >= code.bottom() - 1e-6);
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_zahlcode")), QStringLiteral("Zahlen mit Code"));
    }

    // Each row is one reason for no code: a negative total (−50 + 10 = −40 before VAT), a
    // registration, and a company whose account field is empty.
    void noCodeWhereNothingIsToBePaidByTransfer_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QList<double>>("preise");
        QTest::addColumn<QString>("iban");
        QTest::newRow("credit note") << 0 << QList<double>{-50, 10} << kGutIban;
        QTest::newRow("registration") << 1 << QList<double>{89} << kGutIban;
        QTest::newRow("company without IBAN") << 0 << QList<double>{89} << "";
    }
    void noCodeWhereNothingIsToBePaidByTransfer() {
        QFETCH(int, art);
        QFETCH(QList<double>, preise);
        QFETCH(QString, iban);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The company's account field is overwritten with the row's IBAN, here empty only for
        // "company without IBAN".
        u.db().execute(QStringLiteral("update Firmenstamm set Bankkontonummer = :p where Firma = 1"),
                       {{QStringLiteral("p"), iban}});
        const Belegart a = art == 0 ? Belegart::Rechnung : Belegart::Anmeldung;
        anlegen(u.db(), a, 5, preise);
        const QString pdf = drucken(u, a, 5);
        QVERIFY(!pdf.isEmpty());
        // An empty decode means zbarimg found no code in the page image.
        QCOMPARE(codeAusPdf(pdf), QByteArray());
        const QString text = pdfText(pdf);
        QVERIFY(!text.contains(QStringLiteral("Zahlen mit Code")));
        // the terms of payment keep their full width
        QVERIFY(text.contains(QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug.")));
    }
};

QTEST_MAIN(tst_zahlcode)
#include "tst_zahlcode.moc"
