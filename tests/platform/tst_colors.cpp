/*
 * Checks the conversion between stored colour numbers and QColor in both directions, and the
 * parsing of colour numbers typed as text. Stored numbers hold the colour as 0x00BBGGRR. A number
 * with the top bit set names a system colour that is read from the application palette. Text may
 * be written in decimal, as a signed value, or in hex with a $ or 0x prefix.
 */
#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

using namespace zelvano;

class tst_colors : public QObject {
    Q_OBJECT
private slots:
    void storedValues() {
        QCOMPARE(farbeAusWert(0x0000FF), QColor(255, 0, 0)); // 0x00BBGGRR: red
        QCOMPARE(farbeAusWert(0xFF0000), QColor(0, 0, 255));
        // 12632256 is 0xC0C0C0, so each of the blue, green and red bytes is 0xC0 = 192.
        QCOMPARE(farbeAusWert(12632256), QColor(192, 192, 192)); // silver
        QCOMPARE(wertAusFarbe(QColor(0, 255, 255)), 0xFFFF00); // aqua
        // A round trip through both functions keeps an arbitrary colour unchanged.
        QCOMPARE(farbeAusWert(wertAusFarbe(QColor(12, 34, 56))), QColor(12, 34, 56));
    }
    void systemColours() {
        // 0x8000000F, the button face, as a signed column value
        QCOMPARE(farbeAusWert(-2147483633), QGuiApplication::palette().color(QPalette::Button));
        // This number also has the system bit set, but it gives an invalid QColor and not some
        // fallback colour.
        QVERIFY(!farbeAusWert(0x800000FF).isValid());
    }
    void text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("wert");
        QTest::newRow("decimal") << "16711680" << true << 16711680;
        QTest::newRow("signed system") << "-2147483633" << true << -2147483633;
        // The hex is read as 32 bits and then taken as signed: 0x80000000 is 2147483648, which
        // wraps to -2147483648 in a qint32, and adding 15 gives -2147483633.
        QTest::newRow("dollar hex") << "$8000000F" << true << -2147483633;
        // The spaces around the text are ignored, and the leading zeros of the hex digits do not
        // matter.
        QTest::newRow("0x hex") << " 0x00FF00 " << true << 0xFF00;
        QTest::newRow("words") << "rot" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        // The value is larger than the qint32 maximum of 2147483647, so it is rejected rather than
        // cut down.
        QTest::newRow("too large") << "99999999999" << false << 0;
    }
    void text() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, wert);
        // v is checked only when parsing succeeds, so its value after a failure is left untested.
        qint32 v = 0;
        QCOMPARE(wertAusText(text, &v), ok);
        if (ok)
            QCOMPARE(v, wert);
    }
};

QTEST_MAIN(tst_colors)
#include "tst_colors.moc"
