// The company's account and the payment code: IBAN and BIC as they are
// typed, the text of the code byte by byte with its limits, and the QR
// symbol read back by a real decoder.
#include "core/bankverbindung.h"
#include "platform/qrcode.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;

namespace {

// The message IbanPruefen returns for a failed check-digit test. Three rows expect it, including
// the one whose check digits are letters, so "ATXX" is reported as a checksum failure rather than
// as a character error.
const QString kPruefziffern = QStringLiteral("Die Prüfziffern der IBAN stimmen nicht. Bitte die IBAN noch einmal vergleichen.");

// What zbarimg reads from a picture (without its closing line feed), or
// nothing when it finds no code.
QByteArray entschluesseln(const QImage& bild, const QString& datei) {
    // eight pixels a module, as a printer at 200 dpi would give
    if (!bild.scaled(bild.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(datei))
        return "<nicht gespeichert>";
    // If zbarimg cannot be started, nothing is read from its output and the function returns an
    // empty array. The comparison in qrSymbolReadBack then fails instead of being skipped.
    QProcess p;
    // --raw prints only the decoded payload without a symbol-type prefix, and -q drops the
    // summary. -Sbinary asks zbar to return the bytes unconverted, so the UTF-8 names compare byte
    // for byte.
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), datei});
    // The wait is capped at 30 seconds and its result is not checked. A hung decoder therefore
    // shows up as empty or partial output and a failed comparison.
    p.waitForFinished(30000);
    QByteArray aus = p.readAllStandardOutput();
    // Only one trailing line feed is removed, the one zbarimg appends. The payload itself ends
    // with the purpose text, so none of its own bytes are lost.
    if (aus.endsWith('\n'))
        aus.chop(1);
    return aus;
}

} // namespace

// QtTest runs each slot as a test, and a slot ending in _data supplies rows to the slot of the
// same name, which then runs once per row.
class tst_bankverbindung : public QObject {
    Q_OBJECT
private slots:
    // An empty expected message means the input is accepted. The accepted rows cover blocks, lower
    // case, tabs, and country lengths from 15 characters (Norway) to 31 (Malta), so length is
    // checked per country code.
    void ibanCheck_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Austria in blocks") << "AT61 1904 3002 3457 3201" << "";
        QTest::newRow("small letters, no blanks") << "at611904300234573201" << "";
        QTest::newRow("Germany") << "DE89 3704 0044 0532 0130 00" << "";
        QTest::newRow("Switzerland") << "CH93 0076 2011 6238 5295 7" << "";
        QTest::newRow("Norway, the shortest") << "NO93 8601 1117 947" << "";
        QTest::newRow("Malta, the longest, letters inside") << "MT84 MALT 0110 0001 2345 MTLC AST0 01S" << "";
        QTest::newRow("France, a letter inside") << "FR14 2004 1010 0505 0001 3M02 606" << "";
        // Leading and trailing blanks and a tab are accepted, so whitespace is removed before
        // counting and checking. Hyphens, by contrast, are refused further down.
        QTest::newRow("blanks of every kind") << " AT61\t1904 3002 3457 3201 " << "";
        // Input of blanks only counts as empty and gets the request to enter an IBAN, not a length
        // or country message.
        QTest::newRow("empty") << "  " << "Bitte eine IBAN eingeben.";
        QTest::newRow("last digit wrong") << "AT61 1904 3002 3457 3202" << kPruefziffern;
        // Digits "0532" swapped to "0523" must fail the check digits just as a single wrong last
        // digit does.
        QTest::newRow("two digits swapped") << "DE89 3704 0044 0523 0130 00" << kPruefziffern;
        QTest::newRow("check digits not digits") << "ATXX 1904 3002 3457 3201" << kPruefziffern;
        // The count excludes blanks: "AT61 1904 3002 3457 320" has 19 characters once the blanks
        // are gone. The message names both the required 20 for AT and the 19 entered.
        QTest::newRow("a digit short")
            << "AT61 1904 3002 3457 320" << "Eine IBAN aus AT hat 20 Stellen, eingegeben wurden 19.";
        QTest::newRow("a digit too many")
            << "DE89 3704 0044 0532 0130 001" << "Eine IBAN aus DE hat 22 Stellen, eingegeben wurden 23.";
        // A non-SEPA country code is refused before any length or checksum test, and the message
        // quotes the first two characters.
        QTest::newRow("outside the SEPA area")
            << "US12 3456 7890 1234"
            << "Die IBAN beginnt nicht mit dem Ländercode eines SEPA-Landes (z. B. AT, DE, CH): „US“.";
        // An old account number made of digits only is refused as a country code, with its first
        // two digits "00" quoted.
        QTest::newRow("account number of old") << "00012345678"
                                               << "Die IBAN beginnt nicht mit dem Ländercode eines SEPA-Landes (z. B. "
                                                  "AT, DE, CH): „00“.";
        // Anything other than letters, digits and whitespace is refused. The umlaut row shows that
        // Ä is not counted among the accepted letters.
        QTest::newRow("hyphens")
            << "AT61-1904-3002-3457-3201" << "Die IBAN darf nur Buchstaben, Ziffern und Leerzeichen enthalten.";
        QTest::newRow("umlaut") << "ÄT61 1904 3002 3457 3201"
                                << "Die IBAN darf nur Buchstaben, Ziffern und Leerzeichen enthalten.";
    }
    void ibanCheck() {
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        QCOMPARE(IbanPruefen(eingabe), meldung);
    }

    // IbanNormalisieren gives the stored form: upper case, with every blank and tab removed.
    // IbanGruppiert gives the display form in blocks of four, where the last block may be shorter
    // (Norway's "947") and an empty string stays empty.
    void ibanAsStoredAndAsShown() {
        QCOMPARE(IbanNormalisieren(QStringLiteral(" at61 1904\t3002 3457 3201 ")), QStringLiteral("AT611904300234573201"));
        QCOMPARE(IbanGruppiert(QStringLiteral("AT611904300234573201")), QStringLiteral("AT61 1904 3002 3457 3201"));
        QCOMPARE(IbanGruppiert(QStringLiteral("NO9386011117947")), QStringLiteral("NO93 8601 1117 947"));
        QCOMPARE(IbanGruppiert(QString()), QString());
    }

    // Blanks are dropped and case is ignored, so "bkau at ww" passes as 8 characters. Lengths 7,
    // 10 and 12, a digit in the country part ("1T"), a hyphen, or nothing at all all give the same
    // single message.
    void bicCheck() {
        const QString meldung = QStringLiteral(
            "Der BIC hat 8 oder 11 Stellen: Bankcode, Ländercode, Ortscode und wahlweise die Filiale (z. B. BKAUATWW).");
        for (const char* gut : {"SKRBAT21", "BKAUATWWXXX", "bkau at ww", "DEUTDEFF500"})
            QVERIFY2(BicPruefen(QString::fromLatin1(gut)).isEmpty(), gut);
        for (const char* schlecht : {"", "SKRBAT2", "SKRB1T21", "SKRBAT21XX", "SKRBAT21XXXX", "SKRBAT-1"})
            QCOMPARE(BicPruefen(QString::fromLatin1(schlecht)), meldung);
    }

    void paymentCodeText() {
        TUeberweisung u;
        // The BIC is normalised like the IBAN: "skrb at21" appears as "SKRBAT21" in the payload.
        u.bic = QStringLiteral("skrb at21");
        u.empfaenger = QStringLiteral("Alpenblick Reisen GmbH");
        u.iban = QStringLiteral("AT36 3477 7000 1234 5678");
        u.betrag = 282.54;
        u.verwendungszweck = QStringLiteral("Rechnung 2027/17");
        // The payload has eleven lines and no trailing line feed. The IBAN appears in stored form,
        // the amount has a dot and two decimals, and lines nine and ten stay empty so the free
        // text is last.
        QCOMPARE(EpcNutzdaten(u), QByteArray("BCD\n002\n1\nSCT\nSKRBAT21\nAlpenblick Reisen GmbH\nAT363477700012345678\n"
                                             "EUR282.54\n\n\nRechnung 2027/17"));

        // version 002 leaves the BIC out; names are UTF-8
        u.bic.clear();
        u.empfaenger = QStringLiteral("Reisebüro Öhlinger & Söhne");
        // 12.5 is written with two decimals, "EUR12.50".
        u.betrag = 12.5;
        // With the BIC cleared, its line stays as an empty line, so the name and everything after
        // it keep their positions.
        QCOMPARE(EpcNutzdaten(u), QByteArray("BCD\n002\n1\nSCT\n\nReiseb\xc3\xbcro \xc3\x96hlinger & S\xc3\xb6hne\n"
                                             "AT363477700012345678\nEUR12.50\n\n\nRechnung 2027/17"));
    }

    // EpcBetrag rounds to whole cents and always writes two decimals with a dot. 0.005 rounds up
    // to 0.01, and 0.1 + 0.2, which binary floating point holds as slightly more than 0.3, still
    // prints "0.30". 1234567.891 gives "1234567.89" with no grouping, and nine integer digits are
    // the most accepted.
    void amounts_data() {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("text");
        QTest::newRow("one cent") << 0.01 << "EUR0.01";
        QTest::newRow("half a cent rounds up") << 0.005 << "EUR0.01";
        QTest::newRow("tenths") << 12.5 << "EUR12.50";
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "EUR0.30";
        QTest::newRow("no thousands separator") << 1234567.891 << "EUR1234567.89";
        QTest::newRow("the largest") << 999999999.99 << "EUR999999999.99";
    }
    void amounts() {
        QFETCH(double, betrag);
        QFETCH(QString, text);
        QCOMPARE(EpcBetrag(betrag), text);
    }

    // What the code must not carry: fields over their limits are cut, line
    // breaks would shift every following line, and what cannot be paid
    // gives no code at all.
    void limits() {
        // The transfer has no BIC, a 75-character name and a 150-character text, so both fields
        // must be cut.
        TUeberweisung u;
        u.empfaenger = QString(75, u'N');
        u.iban = QStringLiteral("AT611904300234573201");
        u.betrag = 10;
        u.verwendungszweck = QString(150, u'V');
        // The payload always splits into 11 lines. Index 5 is the name (after BCD, version,
        // character set, SCT and BIC), and index 10 is the free text.
        QList<QByteArray> zeilen = EpcNutzdaten(u).split('\n');
        QCOMPARE(zeilen.size(), 11);
        QCOMPARE(zeilen[5], QByteArray(70, 'N'));
        QCOMPARE(zeilen[10], QByteArray(140, 'V'));

        // Each CR and each LF becomes one blank, so "\r\n" leaves two blanks in "Reisen  GmbH".
        // The line count stays 11, because no break survives to shift the following fields.
        u.empfaenger = QStringLiteral("Alpenblick\nReisen\r\nGmbH");
        u.verwendungszweck = QStringLiteral("Rechnung\n2027/17");
        zeilen = EpcNutzdaten(u).split('\n');
        QCOMPARE(zeilen.size(), 11);
        QCOMPARE(zeilen[5], QByteArray("Alpenblick Reisen  GmbH"));
        QCOMPARE(zeilen[10], QByteArray("Rechnung 2027/17"));

        // cut by characters, not bytes: seventy umlauts are 140 bytes
        u.empfaenger = QString(75, u'ü');
        u.verwendungszweck = QString(140, u'V');
        const QByteArray voll = EpcNutzdaten(u);
        QCOMPARE(voll.split('\n').value(5), QString(70, u'ü').toUtf8());
        QCOMPARE(voll.size(), 328); // three bytes below the limit
        // what stays over 331 bytes even when cut gives no code
        u.verwendungszweck = QString(140, u'ß');
        // 140 'ß' are 280 bytes. With the 188 bytes before the text this makes 468, so no cut
        // within the field limits brings the payload under the limit and the result is empty.
        QVERIFY(EpcNutzdaten(u).isEmpty());
        // A short text makes the transfer valid again, so that it can serve as the base for the
        // single-defect checks below.
        u.verwendungszweck = QStringLiteral("Rechnung 1/1");

        const TUeberweisung gut = u;
        // ohne applies one change to a fresh copy of the valid transfer and reports whether the
        // payload came out empty. Each check below therefore tests exactly one defect.
        auto ohne = [&](auto aendern) {
            TUeberweisung x = gut;
            aendern(x);
            return EpcNutzdaten(x).isEmpty();
        };
        QVERIFY(!EpcNutzdaten(gut).isEmpty());
        // A name of only blanks and a line break counts as no name.
        QVERIFY(ohne([](TUeberweisung& x) { x.empfaenger = QStringLiteral(" \n "); }));
        QVERIFY(ohne([](TUeberweisung& x) { x.iban = QStringLiteral("AT611904300234573202"); }));
        QVERIFY(ohne([](TUeberweisung& x) { x.iban.clear(); }));
        // A malformed BIC refuses the code, while an empty BIC, as in the base transfer, is
        // allowed.
        QVERIFY(ohne([](TUeberweisung& x) { x.bic = QStringLiteral("SKRB"); }));
        // 0.004 rounds to zero cents, so it is refused along with a negative amount and one
        // billion, which lies above the largest amount of 999999999.99.
        QVERIFY(ohne([](TUeberweisung& x) { x.betrag = 0.004; }));
        QVERIFY(ohne([](TUeberweisung& x) { x.betrag = -5; }));
        QVERIFY(ohne([](TUeberweisung& x) { x.betrag = 1000000000; }));
    }

    // The symbol holds the bytes exactly, the longest text included.
    void qrSymbolReadBack() {
        // The temporary folder holds the PNG handed to zbarimg and is removed with the object at
        // the end of the test.
        QTemporaryDir dir;
        TUeberweisung u;
        u.bic = QStringLiteral("BKAUATWWXXX");
        u.empfaenger = QStringLiteral("Reisebüro Öhlinger & Söhne");
        u.iban = QStringLiteral("MT84MALT011000012345MTLCAST001S");
        u.betrag = 999999999.99;
        // 60 'ß' plus 80 'x' give 140 characters and 200 bytes. With the 11-character BIC, the
        // 31-character Malta IBAN, the umlaut name and the largest amount, the payload comes to
        // 306 bytes, still under the limit.
        u.verwendungszweck = QString(140, u'ß').left(60) + QString(80, u'x');
        const QByteArray lang = EpcNutzdaten(u);
        QVERIFY(!lang.isEmpty());
        // The short payload is written by hand rather than built by EpcNutzdaten. QrCodeBild
        // encodes whatever bytes it is given.
        const QByteArray kurz("BCD\n002\n1\nSCT\n\nA\nNO9386011117947\nEUR0.01\n\n\nx");
        for (const QByteArray& daten : {kurz, lang}) {
            // The image has one pixel per module, which is why entschluesseln scales it by eight
            // and the loop below counts four pixels as four modules.
            const QImage bild = QrCodeBild(daten);
            QVERIFY(!bild.isNull());
            // the quiet zone: four white modules on every side
            for (int i = 0; i < bild.width(); ++i)
                for (int r = 0; r < 4; ++r) {
                    // pixel(i, r) walks the top four rows and pixel(r, i) the left four columns.
                    // Both loops run up to width(), since a QR symbol is square.
                    QCOMPARE(qGray(bild.pixel(i, r)), 255);
                    QCOMPARE(qGray(bild.pixel(r, i)), 255);
                }
            // Both payloads are written to the same file name, and the second overwrites the first
            // before it is decoded.
            QCOMPARE(entschluesseln(bild, dir.filePath(QStringLiteral("code.png"))), daten);
        }
        // An empty payload and one too large for any symbol both give a null image rather than a
        // partial one.
        QVERIFY(QrCodeBild(QByteArray()).isNull());
        QVERIFY(QrCodeBild(QByteArray(4000, 'x')).isNull()); // more than the largest version holds
    }
};

QTEST_MAIN(tst_bankverbindung)
#include "tst_bankverbindung.moc"
