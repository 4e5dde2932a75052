// E-invoices on the demo data: the CII document of an invoice is valid
// against the official EN 16931 schema (xmllint) and keeps the calculation
// rules of the standard on ordinary invoices, four VAT groups with discounts,
// a cancellation (credit note), a net-only customer and a paid invoice; the
// invoice PDF of a business customer carries it as a PDF/A-3 attachment that
// an independent reader (qpdf) gets back; the XRechnung file needs the
// customer's Leitweg-ID.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "documents/erechnung.h"
#include "documents/positionen.h"
#include "documents/udm_rechnungen.h"
#include "support/scriptedseams.h"
#include "support/testdrucker.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

using namespace zelvano;
using namespace zelvano::test;

// Each row is one invoice line: the article code, the quantity, the unit price, the discount in
// percent (10 means 10 %) and the VAT code as stored in the MWST column. A negative quantity or
// price is kept as given, so the Storno and Abzugszeile rows can build credit notes and
// deductions.
struct Pos {
    const char* artikel;
    double menge, preis, rabatt;
    int mwst;
};
// Registers Pos with the meta-type system so that QList<Pos> can be a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(Pos)

namespace {

// Stores invoice `nummer` of 2027 for a customer of the demo data.
void rechnungAnlegen(Connection& db, int nummer, int kunde, const QList<Pos>& positionen) {
    int i = 0;
    for (const Pos& p : positionen) {
        ++i;
        // Company 1, period 2027, invoice and value date 2027-11-02, status 50 and RECHNUNG are
        // fixed for every row. Later checks rely on them: the due date 20271116 is this date plus
        // 14 days, and the file name begins with 2027.
        db.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                  "Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, Rechnungsdatum, "
                                  "Valutadatum, Status, Identifikation) values (:pid, 1, 2027, :pnr, :ppos, :pkunde, 2, "
                                  ":partikel, :pmenge, :ppreis, :prabatt, :pmwst, '2027-11-02 00:00:00', "
                                  "'2027-11-02 00:00:00', 50, 'RECHNUNG')"),
                   {{QStringLiteral("pid"), nummer * 100 + i},
                    {QStringLiteral("pnr"), nummer},
                    {QStringLiteral("ppos"), i},
                    {QStringLiteral("pkunde"), kunde},
                    {QStringLiteral("partikel"), QString::fromUtf8(p.artikel)},
                    {QStringLiteral("pmenge"), p.menge},
                    {QStringLiteral("ppreis"), p.preis},
                    {QStringLiteral("prabatt"), p.rabatt},
                    {QStringLiteral("pmwst"), p.mwst}});
    }
}

// The texts of the elements whose path (local names from the root, joined
// by "/") ends with `pfad`, in document order.
QStringList werte(const QByteArray& xml, const QString& pfad) {
    // Walks the document with a stack of local element names, so namespace prefixes play no part
    // in matching.
    QXmlStreamReader r(xml);
    QStringList stapel, gefunden;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            stapel << r.name().toString();
            const QString p = stapel.join(u'/');
            // A match needs the whole path to end with pfad and either to equal it or to have a
            // '/' just before it. The pfad "ID" matches ".../BuyerTradeParty/ID" but not
            // ".../IBANID".
            if (p.endsWith(pfad) && (p.size() == pfad.size() || p.at(p.size() - pfad.size() - 1) == u'/')) {
                // readElementText consumes the element up to its end tag and joins the text of all
                // descendants. Matches nested inside an already matched element are therefore
                // never reported separately.
                gefunden << r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                // The end tag was swallowed by readElementText, so the name is popped here;
                // otherwise the stack would drift one level deeper after each match.
                stapel.removeLast();
            }
        } else if (r.isEndElement()) {
            // Keeps the stack in step with the document for elements that did not match.
            stapel.removeLast();
        }
    }
    // Elements that are absent give an empty list; they do not give an error.
    return gefunden;
}

double wert(const QByteArray& xml, const QString& pfad) {
    const QStringList w = werte(xml, pfad);
    // A missing element yields NaN rather than 0, so a check of an expected amount against an
    // absent total fails instead of passing quietly.
    return w.isEmpty() ? std::nan("") : w.first().toDouble();
}

// Both prefixes are relative paths that werte matches as suffixes. kSumme is kSettlement followed
// by the header summation block, and callers append the name of a single amount to it.
const QString kSettlement = QStringLiteral("ApplicableHeaderTradeSettlement/");
const QString kSumme = kSettlement + QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation/");

// Runs a program; its standard output, or a failure with what it wrote.
bool ausfuehren(const QString& programm, const QStringList& argumente, QByteArray& ausgabe, QString& fehler) {
    // Runs the program directly with an argument list, so file names with spaces are passed
    // without shell quoting.
    QProcess p;
    p.start(programm, argumente);
    // Waits at most 60 seconds. A timeout and a program that cannot start both end up here, with
    // errorString as the reason.
    if (!p.waitForFinished(60000)) {
        fehler = programm + QStringLiteral(" läuft nicht: ") + p.errorString();
        return false;
    }
    // Standard output is read only after the process has finished. Standard error is kept in
    // fehler even on success, so callers can show it in a failure message.
    ausgabe = p.readAllStandardOutput();
    fehler = QString::fromUtf8(p.readAllStandardError());
    // Success needs a normal exit with code 0. A crash or any other exit code counts as failure,
    // even when output was produced.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// xmllint against the official schema that scripts/cii-xsd.sh puts into the build folder.
void schemaPruefen(const QByteArray& xml) {
    // The schema path is a compile-time macro. The file it names must be fetched before the tests
    // run, which the next check reports if it was not.
    const QString xsd = QStringLiteral(ZELVANO_CII_XSD);
    // QVERIFY inside this helper returns only from the helper. The calling test function keeps
    // running after a schema failure, but the test is still marked as failed.
    QVERIFY2(QFile::exists(xsd), qPrintable(QStringLiteral("Schema fehlt (scripts/cii-xsd.sh): ") + xsd));
    // The XML is written to a file in a temporary folder because xmllint is given a file path. The
    // folder and the file are deleted when dir goes out of scope.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("rechnung.xml")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(xml);
    // Closing flushes the bytes to disk before xmllint reads the file.
    f.close();
    QByteArray aus;
    QString fehler;
    // --noout suppresses xmllint's copy of the document, so only validation errors reach fehler.
    // On failure the whole XML is appended to the message.
    QVERIFY2(ausfuehren(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, f.fileName()},
                        aus, fehler),
             qPrintable(fehler + QString::fromUtf8(xml)));
}

// The calculation rules of EN 16931 on a CII document.
void rechenregelnPruefen(const QByteArray& xml) {
    // Rounds to whole cents, for example 45.657 becomes 45.66. Each recomputed sum is rounded this
    // way before it is compared with the two-decimal amounts in the XML.
    auto cent = [](double v) { return std::round(v * 100.0) / 100.0; };
    // Sums every line total, and per VAT category plus rate text the line totals of that group.
    // The key joins the two texts as written in the XML, so the line and header rates must use the
    // same spelling to meet.
    double zeilen = 0;
    QMap<QString, double> basisJeSatz;
    const QStringList zeilenBetraege = werte(xml, QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation/LineTotalAmount"));
    const QStringList zeilenSaetze =
        werte(xml, QStringLiteral("SpecifiedLineTradeSettlement/ApplicableTradeTax/RateApplicablePercent"));
    const QStringList zeilenKategorien = werte(xml, QStringLiteral("SpecifiedLineTradeSettlement/ApplicableTradeTax/CategoryCode"));
    // Each line carries exactly one tax entry. The lists of rates and amounts are therefore read
    // in parallel by index.
    QCOMPARE(zeilenSaetze.size(), zeilenBetraege.size());
    for (int i = 0; i < zeilenBetraege.size(); ++i) {
        zeilen += zeilenBetraege[i].toDouble();
        basisJeSatz[zeilenKategorien[i] + zeilenSaetze[i]] += zeilenBetraege[i].toDouble();
    }
    const double netto = wert(xml, kSumme + QStringLiteral("LineTotalAmount"));
    // The header net must equal the rounded sum of the line totals. In "zwei Sätze" that is 130.00
    // + 178.00 = 308.00.
    QCOMPARE(cent(zeilen), netto);
    // No header allowances or charges are expected, so the tax basis must equal the line net.
    QCOMPARE(wert(xml, kSumme + QStringLiteral("TaxBasisTotalAmount")), netto);
    // The four header tax lists are assumed to be aligned index by index, one entry per VAT
    // breakdown.
    const QStringList basis = werte(xml, kSettlement + QStringLiteral("ApplicableTradeTax/BasisAmount"));
    const QStringList steuer = werte(xml, kSettlement + QStringLiteral("ApplicableTradeTax/CalculatedAmount"));
    const QStringList saetze = werte(xml, kSettlement + QStringLiteral("ApplicableTradeTax/RateApplicablePercent"));
    const QStringList kategorien = werte(xml, kSettlement + QStringLiteral("ApplicableTradeTax/CategoryCode"));
    // Lines that share a category and rate fold into one breakdown. In "Abzugszeile" two lines at
    // the same code give one entry, which is why that row expects just "S".
    QCOMPARE(basis.size(), basisJeSatz.size()); // one breakdown per category and rate
    double steuern = 0;
    for (int i = 0; i < basis.size(); ++i) {
        // Each breakdown's basis is the rounded sum of its lines. Its tax is the basis times the
        // rate, rounded per breakdown, for example 178.00 × 19 / 100 = 33.82.
        QCOMPARE(basis[i].toDouble(), cent(basisJeSatz.value(kategorien[i] + saetze[i])));
        QCOMPARE(steuer[i].toDouble(), cent(basis[i].toDouble() * saetze[i].toDouble() / 100.0));
        steuern += steuer[i].toDouble();
    }
    const double mwst = wert(xml, kSumme + QStringLiteral("TaxTotalAmount"));
    // The header VAT total is the rounded sum of the breakdown taxes, for example 9.10 + 33.82 =
    // 42.92.
    QCOMPARE(cent(steuern), mwst);
    const double brutto = wert(xml, kSumme + QStringLiteral("GrandTotalAmount"));
    // The gross total is net plus VAT, for example 308.00 + 42.92 = 350.92.
    QCOMPARE(brutto, cent(netto + mwst));
    const QStringList rundung = werte(xml, kSumme + QStringLiteral("RoundingAmount"));
    // The due amount is gross minus prepaid plus any rounding amount. An absent RoundingAmount
    // counts as 0. With the row "vier Gruppen, Rabatt, Anzahlung", 568.81 − 100.00 gives 468.81.
    QCOMPARE(wert(xml, kSumme + QStringLiteral("DuePayableAmount")),
             cent(brutto - wert(xml, kSumme + QStringLiteral("TotalPrepaidAmount")) +
                  (rundung.isEmpty() ? 0.0 : rundung.first().toDouble())));
}

// Gives the path of the temporary folder that RechnungDrucken writes its PDF files into.
QString pdfOrdner(const QTemporaryDir& d) { return d.path(); }

// The user who issues the invoices: the seller's contact.
void benutzerAnmelden() {
    // Resets the whole session user first, so no field left over from an earlier test reaches the
    // seller contact. Name and phone are then set to the values the XML checks expect.
    Sitzung.AktuellerBenutzer = {};
    Sitzung.AktuellerBenutzer.Name = QStringLiteral("Katharina Steinbichler");
    Sitzung.AktuellerBenutzer.Telefon = QStringLiteral("+43 7612 61 200");
}

} // namespace

class tst_erechnung : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a customer, the invoice lines, an amount already paid, and the expected type
    // code, totals and header VAT categories in document order.
    void totalsFollowTheStandard_data() {
        QTest::addColumn<int>("kunde");
        QTest::addColumn<QList<Pos>>("positionen");
        QTest::addColumn<double>("bezahlt");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<double>("netto");
        QTest::addColumn<double>("mwst");
        QTest::addColumn<double>("brutto");
        QTest::addColumn<double>("faellig");
        QTest::addColumn<QString>("kategorien");

        // 2 x 65.00 at 7 %, 2 x 89.00 at 19 %
        QTest::newRow("zwei Sätze") << 27 << QList<Pos>{{"DZ-FR", 2, 65, 0, 2}, {"BUS01", 2, 89, 0, 1}} << 0.0
                                    << "380" << 308.0 << 42.92 << 350.92 << 350.92 << "S,S";
        // all four groups, a discount of 10 %, a price with cents, 0 % as zero-rated
        QTest::newRow("vier Gruppen, Rabatt, Anzahlung")
            << 28
            << QList<Pos>{{"BUS01", 3, 89, 10, 1}, {"DZ-HP", 2, 99.99, 0, 2}, {"KURTAXE", 4, 2.35, 0, 3}, {"RRV", 1, 59, 0, 4}}
            << 100.0 << "380" << 508.68 << 60.13 << 568.81 << 468.81 << "S,S,S,Z";
        // a cancellation: negative quantities make a credit note with positive amounts
        QTest::newRow("Storno") << 27 << QList<Pos>{{"DZ-FR", -2, 65, 0, 2}, {"BUS01", -1, 89, 0, 1}} << 0.0 << "381"
                                << 219.0 << 26.01 << 245.01 << 245.01 << "S,S";
        // a net-only customer in another member state: reverse charge, no VAT
        QTest::newRow("netto, innergemeinschaftlich")
            << 30 << QList<Pos>{{"BUS01", 2, 89, 0, 1}, {"DZ-FR", 1, 65, 0, 2}} << 0.0 << "380" << 243.0 << 0.0 << 243.0
            << 243.0 << "AE";
        // a negative price (a deduction) stays a positive price with a negative quantity
        QTest::newRow("Abzugszeile") << 27 << QList<Pos>{{"BUS01", 2, 89, 0, 1}, {"BEARB", 1, -20, 0, 1}} << 0.0 << "380"
                                     << 158.0 << 30.02 << 188.02 << 188.02 << "S";
    }

    // Each row builds invoice 41 from scratch in a fresh demo database. It renders the invoice,
    // reads back the printed total, then checks the generated CII document against the schema, the
    // calculation rules and the expected figures.
    void totalsFollowTheStandard() {
        QFETCH(int, kunde);
        QFETCH(QList<Pos>, positionen);
        QFETCH(double, bezahlt);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        benutzerAnmelden();
        rechnungAnlegen(u.db(), 41, kunde, positionen);
        // A payment is booked only when the row has one. It is a cash-book income linked to
        // invoice 41 in 2027, and the XML must show it as the prepaid amount.
        if (bezahlt != 0)
            u.db().execute(QStringLiteral("insert into Kassenbuch (Firma, ID, WirtschaftsJahr, Datum, Typ, Einnahme, Ausgabe, "
                                          "Periode, Rechnungsnummer) values (1, 1, 2027, '2027-11-05 00:00:00', 1, :pbetrag, "
                                          "0, 2027, 41)"),
                           {{QStringLiteral("pbetrag"), bezahlt}});
        // printing writes the total the customer sees back into the rows
        QVERIFY(dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 41).pageCount() > 0);
        // Must run after BelegRendern, because the printed total is written into the invoice rows
        // only by rendering. The max covers all lines of the invoice.
        const double gedruckt =
            u.db().scalar(QStringLiteral("select max(Rechnungsbetrag) from Artikelpositionen where Rechnung_nr = 41")).toDouble();

        // Every customer used in the rows must count as an e-invoice customer; otherwise the CII
        // checks below would not be meaningful.
        const TERechnung r = ERechnungLesen(1, 2027, 41);
        QVERIFY(r.eRechnungsKunde);
        const QByteArray xml = CiiXml(r);
        schemaPruefen(xml);
        rechenregelnPruefen(xml);

        // The Storno row expects a type different from the ordinary invoices, while its amounts
        // stay positive.
        QFETCH(QString, typ);
        QCOMPARE(werte(xml, QStringLiteral("ExchangedDocument/TypeCode")).value(0), typ);
        QFETCH(double, netto);
        QFETCH(double, mwst);
        QFETCH(double, brutto);
        QFETCH(double, faellig);
        QCOMPARE(wert(xml, kSumme + QStringLiteral("LineTotalAmount")), netto);
        QCOMPARE(wert(xml, kSumme + QStringLiteral("TaxTotalAmount")), mwst);
        QCOMPARE(wert(xml, kSumme + QStringLiteral("GrandTotalAmount")), brutto);
        // Compared even when nothing was paid, so a document without a payment must carry a
        // prepaid amount of 0.
        QCOMPARE(wert(xml, kSumme + QStringLiteral("TotalPrepaidAmount")), bezahlt);
        QCOMPARE(wert(xml, kSumme + QStringLiteral("DuePayableAmount")), faellig);
        // the same total as on paper (a credit note prints it negative)
        QCOMPARE(std::abs(gedruckt), brutto);
        QFETCH(QString, kategorien);
        QCOMPARE(werte(xml, kSettlement + QStringLiteral("ApplicableTradeTax/CategoryCode")).join(u','), kategorien);
    }

    // Parties, payment and lines as the data holds them.
    void partiesPaymentAndLines() {
        // Adds a company VAT number and bank details with spaces, and gives customer 27 fourteen
        // days net, so the checks can see how these are normalized and carried into the document.
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        benutzerAnmelden();
        u.db().execute(QStringLiteral("update Firmenstamm set UIDNummer_FI = 'ATU 7123 4567', Bankkontonummer = "
                                      "'AT36 3477 7000 1234 5678', Bankleitzahl = 'SKRBAT21' where Firma = 1"));
        u.db().execute(QStringLiteral("update Kundenstamm set Nettotage = 14 where Kunde = 27"));
        rechnungAnlegen(u.db(), 42, 27, {{"BUS01", 2, 89, 10, 1}, {"HP", 3, 24.5, 0, 2}});
        // Rendering is what writes the due date back into the rows, so it must come before
        // ERechnungLesen.
        dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 42);
        const QByteArray xml = CiiXml(ERechnungLesen(1, 2027, 42));
        schemaPruefen(xml);
        const QString seller = QStringLiteral("ApplicableHeaderTradeAgreement/SellerTradeParty/");
        const QString buyer = QStringLiteral("ApplicableHeaderTradeAgreement/BuyerTradeParty/");
        QCOMPARE(werte(xml, seller + QStringLiteral("Name")), QStringList{QStringLiteral("Alpenblick Reisen GmbH")});
        QCOMPARE(werte(xml, seller + QStringLiteral("PostalTradeAddress/LineOne")), QStringList{QStringLiteral("Seestraße 14")});
        QCOMPARE(werte(xml, seller + QStringLiteral("PostalTradeAddress/CountryID")), QStringList{QStringLiteral("AT")});
        // The VAT number arrives without its spaces: the stored "ATU 7123 4567" appears as
        // ATU71234567. The IBAN is compacted the same way.
        QCOMPARE(werte(xml, seller + QStringLiteral("SpecifiedTaxRegistration/ID")), QStringList{QStringLiteral("ATU71234567")});
        QCOMPARE(werte(xml, seller + QStringLiteral("DefinedTradeContact/PersonName")),
                 QStringList{QStringLiteral("Katharina Steinbichler")});
        QCOMPARE(werte(xml, buyer + QStringLiteral("ID")), QStringList{QStringLiteral("27")});
        QCOMPARE(werte(xml, buyer + QStringLiteral("Name")), QStringList{QStringLiteral("Alpentechnik Huber GmbH")});
        QCOMPARE(werte(xml, buyer + QStringLiteral("PostalTradeAddress/CityName")), QStringList{QStringLiteral("Traun")});
        QCOMPARE(werte(xml, buyer + QStringLiteral("SpecifiedTaxRegistration/ID")), QStringList{QStringLiteral("ATU56781234")});
        QCOMPARE(werte(xml, QStringLiteral("ExchangedDocument/ID")), QStringList{QStringLiteral("42")});
        // Dates are written as eight digits, year then month then day.
        QCOMPARE(werte(xml, QStringLiteral("IssueDateTime/DateTimeString")), QStringList{QStringLiteral("20271102")});
        // due date: invoice date plus the customer's 14 days net, written back by the print run
        QCOMPARE(werte(xml, QStringLiteral("SpecifiedTradePaymentTerms/DueDateDateTime/DateTimeString")),
                 QStringList{QStringLiteral("20271116")});
        QCOMPARE(werte(xml, QStringLiteral("SpecifiedTradeSettlementPaymentMeans/TypeCode")), QStringList{QStringLiteral("58")});
        QCOMPARE(werte(xml, QStringLiteral("PayeePartyCreditorFinancialAccount/IBANID")),
                 QStringList{QStringLiteral("AT363477700012345678")});
        QCOMPARE(werte(xml, QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution/BICID")), QStringList{QStringLiteral("SKRBAT21")});
        QCOMPARE(werte(xml, QStringLiteral("InvoiceCurrencyCode")), QStringList{QStringLiteral("EUR")});
        // lines: article, name, quantity with its unit, prices before and after the discount
        QCOMPARE(werte(xml, QStringLiteral("SpecifiedTradeProduct/SellerAssignedID")),
                 QStringList({QStringLiteral("BUS01"), QStringLiteral("HP")}));
        QCOMPARE(werte(xml, QStringLiteral("SpecifiedTradeProduct/Name")),
                 QStringList({QStringLiteral("Busplatz Standard"), QStringLiteral("Halbpension")}));
        QCOMPARE(werte(xml, QStringLiteral("BilledQuantity")), QStringList({QStringLiteral("2"), QStringLiteral("3")}));
        // Only the discounted line has a gross price. 89.00 less 10 % gives the net price 80.10,
        // and 2 × 80.10 = 160.20. The undiscounted line shows only its net price 24.50, with 3 ×
        // 24.50 = 73.50.
        QCOMPARE(werte(xml, QStringLiteral("GrossPriceProductTradePrice/ChargeAmount")), QStringList{QStringLiteral("89.00")});
        QCOMPARE(werte(xml, QStringLiteral("NetPriceProductTradePrice/ChargeAmount")),
                 QStringList({QStringLiteral("80.10"), QStringLiteral("24.50")}));
        QCOMPARE(werte(xml, QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation/LineTotalAmount")),
                 QStringList({QStringLiteral("160.20"), QStringLiteral("73.50")}));
        // werte reads only element text, so the unit codes in the attributes of BilledQuantity are
        // collected here by a separate reader, each followed by a space.
        QByteArray einheiten;
        QXmlStreamReader rd(xml);
        while (!rd.atEnd())
            if (rd.readNext() == QXmlStreamReader::StartElement && rd.name() == QStringLiteral("BilledQuantity"))
                einheiten += rd.attributes().value(QStringLiteral("unitCode")).toUtf8() + ' ';
        QCOMPARE(einheiten, QByteArray("IE IE "));
    }

    // Business customers get the hybrid PDF, private customers the plain one.
    void invoicePdfCarriesTheData() {
        // Invoice 43 goes to customer 27, who has a VAT number, and invoice 44 to private customer
        // 3. Both are printed into the same temporary folder, and their file names are built the
        // same way the print run builds them.
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        benutzerAnmelden();
        QTemporaryDir ordner;
        rechnungAnlegen(u.db(), 43, 27, {{"DZ-FR", 2, 65, 0, 2}, {"BUS01", 2, 89, 0, 1}});
        rechnungAnlegen(u.db(), 44, 3, {{"DZ-FR", 2, 65, 0, 2}});
        for (int nr : {43, 44})
            dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = nr, .kopieSuffix = false,
                                           .inPdfOrdner = true, .pdfOrdner = pdfOrdner(ordner)});
        const QString hybrid = Tdm_rechnungen::PdfOrdnerDateiname(Belegart::Rechnung, ordner.path(), 2027, 43, false);
        const QString einfach = Tdm_rechnungen::PdfOrdnerDateiname(Belegart::Rechnung, ordner.path(), 2027, 44, false);

        QByteArray aus;
        QString fehler;
        // qpdf --check first verifies that the hybrid file is a well-formed PDF; only then is the
        // attachment extracted.
        QVERIFY2(ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--check"), hybrid}, aus, fehler), qPrintable(fehler + aus));
        QVERIFY2(ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--show-attachment=factur-x.xml"), hybrid}, aus, fehler),
                 qPrintable(fehler));
        // The embedded attachment must match, byte for byte, the XML built again from the same
        // data. It is saved in ausgestellt because the later qpdf calls overwrite aus.
        QCOMPARE(aus, CiiXml(ERechnungLesen(1, 2027, 43)));
        const QByteArray ausgestellt = aus;
        schemaPruefen(aus);
        // The lines of invoice 43 match the "zwei Sätze" row, so the gross total is again 350.92.
        QCOMPARE(wert(aus, kSumme + QStringLiteral("GrandTotalAmount")), 350.92);

        // the structure PDF/A-3 and the invoice-data convention ask for
        QTemporaryDir tmp;
        const QString klar = tmp.filePath(QStringLiteral("klar.pdf"));
        // The qdf form with object streams disabled leaves the PDF objects and the XMP metadata
        // uncompressed. That lets the markers below be found as plain bytes.
        QVERIFY2(ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), hybrid, klar},
                            aus, fehler),
                 qPrintable(fehler));
        QFile f(klar);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-1.7"));
        // On a miss, the failure message shows 3000 bytes starting at the XMP packet, where most
        // of these markers live.
        for (const char* teil : {"/AFRelationship /Alternative", "/AF [", "/Subtype /text#2fxml", "/OutputIntents",
                                 "/GTS_PDFA1", "pdfaid:part=\"3\"", "pdfaid:conformance=\"B\"",
                                 "<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>",
                                 "<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>",
                                 "<fx:DocumentType>INVOICE</fx:DocumentType>",
                                 "<pdfaSchema:prefix>fx</pdfaSchema:prefix>", "/ModDate"})
            QVERIFY2(pdf.contains(teil), pdf.mid(pdf.indexOf("<x:xmpmeta"), 3000).constData());

        // the visible invoice is still text
        QString text;
        QVERIFY(pdfText(hybrid, text));
        QVERIFY2(text.contains(QStringLiteral("Rechnung Nr.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Alpentechnik Huber GmbH")));
        QVERIFY(text.contains(QStringLiteral("350,92")));

        // a second PDF is the issued file marked as a copy: data and text stay
        QVERIFY(QFile::remove(hybrid));
        dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = 43, .kopieSuffix = false,
                                       .inPdfOrdner = true, .pdfOrdner = pdfOrdner(ordner)});
        QVERIFY2(ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--check"), hybrid}, aus, fehler), qPrintable(fehler + aus));
        QVERIFY(ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--show-attachment=factur-x.xml"), hybrid}, aus, fehler));
        QCOMPARE(aus, ausgestellt);
        QVERIFY(pdfText(hybrid, text));
        QVERIFY(text.contains(QStringLiteral("Kopie")));
        QVERIFY(text.contains(QStringLiteral("350,92")));

        // a private customer: no embedded data
        QVERIFY(ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--list-attachments"), einfach}, aus, fehler));
        QVERIFY2(aus.contains("no embedded files"), aus.constData());
        QVERIFY(pdfText(einfach, text));
        QVERIFY(text.contains(QStringLiteral("139,10")));
    }

    // The customer flag alone makes an e-invoice customer.
    void markedCustomerWithoutVatNumber() {
        // An unknown customer number gives false; it gives no error.
        TestUmgebung u(Daten::Demo);
        QVERIFY(IstERechnungsKunde(1, 27));   // VAT number
        QVERIFY(!IstERechnungsKunde(1, 3));   // private customer
        u.db().execute(QStringLiteral("update Kundenstamm set ERechnung = 1 where Kunde = 3"));
        QVERIFY(IstERechnungsKunde(1, 3));
        QVERIFY(!IstERechnungsKunde(1, 99999));
    }

    // The first two calls both leave the Leitweg-ID unset. The second one reports the missing
    // folder instead, so the folder is checked before the Leitweg-ID. Neither call writes a file.
    void xrechnungFile() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        benutzerAnmelden();
        QTemporaryDir ordner;
        rechnungAnlegen(u.db(), 45, 27, {{"DZ-FR", 2, 65, 0, 2}});
        // without Leitweg-ID: a message, no file
        try {
            XRechnungSchreiben(1, 2027, 45, ordner.path());
            QFAIL("keine Meldung");
        } catch (const BelegFehler& e) {
            // The expected message separates its two sentences with two carriage returns, and the
            // comparison is exact.
            QCOMPARE(e.message(), QStringLiteral("Für den Kunden Alpentechnik Huber GmbH ist keine Leitweg-ID hinterlegt.\r\r"
                                                 "Ohne Leitweg-ID kann keine XRechnung erzeugt werden."));
        }
        QVERIFY(QDir(ordner.path()).isEmpty());
        // a folder that does not exist
        try {
            XRechnungSchreiben(1, 2027, 45, ordner.filePath(QStringLiteral("fehlt")));
            QFAIL("keine Meldung");
        } catch (const BelegFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("Pfad für PDF Ablage nicht gefunden!"));
        }

        // Once the customer has a Leitweg-ID, the file is written under the name 2027XRechnung
        // 45.xml. It carries the XRechnung guideline ID, and the ID appears as the buyer
        // reference.
        u.db().execute(QStringLiteral("update Kundenstamm set LeitwegID = '991-01234-44' where Kunde = 27"));
        const QString datei = XRechnungSchreiben(1, 2027, 45, ordner.path());
        QCOMPARE(datei, ordner.filePath(QStringLiteral("2027XRechnung 45.xml")));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        schemaPruefen(xml);
        rechenregelnPruefen(xml);
        QCOMPARE(werte(xml, QStringLiteral("GuidelineSpecifiedDocumentContextParameter/ID")),
                 QStringList{QStringLiteral("urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0")});
        QCOMPARE(werte(xml, QStringLiteral("BuyerReference")), QStringList{QStringLiteral("991-01234-44")});
        QCOMPARE(werte(xml, QStringLiteral("SellerTradeParty/DefinedTradeContact/TelephoneUniversalCommunication/CompleteNumber")),
                 QStringList{QStringLiteral("+43 7612 61 200")});
        QCOMPARE(werte(xml, QStringLiteral("SellerTradeParty/URIUniversalCommunication/URIID")),
                 QStringList{QStringLiteral("office@alpenblick-reisen.example")});
        // the invoice PDF's data names the same buyer reference
        QCOMPARE(werte(CiiXml(ERechnungLesen(1, 2027, 45)), QStringLiteral("BuyerReference")),
                 QStringList{QStringLiteral("991-01234-44")});
    }

    // Each row names a helper with art; the input and the expected text follow. An unknown country
    // gives an empty code, and an empty unit falls back to C62. The two IBAN rows differ only in
    // their check digits, and a plain account number is rejected.
    void helpers_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Land Name") << "land" << "Österreich" << "AT";
        QTest::newRow("Land Code") << "land" << "de" << "DE";
        QTest::newRow("Land unbekannt") << "land" << "Atlantis" << "";
        QTest::newRow("Einheit Pers.") << "einheit" << "Pers." << "IE";
        QTest::newRow("Einheit Nacht") << "einheit" << "Nacht" << "DAY";
        QTest::newRow("Einheit stk") << "einheit" << "stk" << "H87";
        QTest::newRow("Einheit leer") << "einheit" << "" << "C62";
        QTest::newRow("Währung €") << "waehrung" << "€" << "EUR";
        QTest::newRow("Währung CHF") << "waehrung" << "chf" << "CHF";
        QTest::newRow("IBAN gültig") << "iban" << "AT36 3477 7000 1234 5678" << "1";
        QTest::newRow("IBAN Prüfziffer falsch") << "iban" << "AT61 3477 7000 1234 5678" << "0";
        QTest::newRow("Kontonummer") << "iban" << "00012345678" << "0";
    }

    // Any art other than land, einheit or waehrung goes to the IBAN check. Its bool is turned into
    // "1" or "0" so that all rows can compare strings.
    void helpers() {
        QFETCH(QString, art);
        QFETCH(QString, eingabe);
        QFETCH(QString, erwartet);
        const QString ist = art == QStringLiteral("land")      ? LaenderCode(eingabe)
                            : art == QStringLiteral("einheit") ? EinheitenCode(eingabe)
                            : art == QStringLiteral("waehrung") ? WaehrungsCode(eingabe)
                                                               : QString::number(int(IstGueltigeIban(eingabe)));
        QCOMPARE(ist, erwartet);
    }
};

QTEST_MAIN(tst_erechnung)
#include "tst_erechnung.moc"
