// Cutting texts to a column's width: never half of an emoji (a surrogate
// pair) nor a letter without its combining accent, counted in characters as
// the database counts them; the search key that fills itself is cut so too.
#include "platform/searchfilter.h"
#include "platform/textcut.h"

#include <QTest>

using namespace zelvano;

namespace {
const QString kEmoji = QStringLiteral("\U0001F600");          // two UTF-16 units, one character
const QString kEAkut = QStringLiteral("e\u0301");             // "é" as letter plus combining accent
const QString kFlagge = QStringLiteral("\U0001F1E9\U0001F1EA"); // a flag: two characters shown as one
} // namespace

class tst_textcut : public QObject {
    Q_OBJECT
private slots:
    void cutToWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("passt") << "Meier" << 5 << "Meier";
        QTest::newRow("ASCII") << "Meierhofer" << 5 << "Meier";
        QTest::newRow("Breite 0") << "Meier" << 0 << "";
        QTest::newRow("Emoji ganz") << "ab" + kEmoji + "c" << 3 << "ab" + kEmoji;
        QTest::newRow("Emoji nicht halb") << "abc" + kEmoji << 4 << "abc" + kEmoji;
        QTest::newRow("Emoji passt nicht") << "abcd" + kEmoji + "x" << 4 << "abcd";
        QTest::newRow("Emoji zählt eins") << kEmoji + kEmoji + kEmoji << 2 << kEmoji + kEmoji;
        QTest::newRow("Akzent bleibt beim Buchstaben") << "Caf" + kEAkut + "s" << 4 << "Caf";
        QTest::newRow("Akzent passt") << "Caf" + kEAkut + "s" << 5 << "Caf" + kEAkut;
        QTest::newRow("Flagge ganz oder gar nicht") << "ab" + kFlagge << 3 << "ab";
    }
    void cutToWidth() {
        QFETCH(QString, text);
        QFETCH(int, breite);
        QFETCH(QString, ergebnis);
        QCOMPARE(zelvano::cutToWidth(text, breite), ergebnis);
    }

    void suchbegriffSchneidetGanzeZeichen() {
        const QString name = QStringLiteral("Reisebüro Sonnensche") + kEmoji + QStringLiteral("in");
        QCOMPARE(name.left(20).size(), 20);
        QVERIFY(name.left(21).back().isHighSurrogate()); // what a cut by units would keep
        QCOMPARE(*searchKeyAfterLeaving(DataSet::State::Insert, QString(), name, 21),
                 QStringLiteral("Reisebüro Sonnensche") + kEmoji);
        QCOMPARE(*searchKeyAfterLeaving(DataSet::State::Edit, QStringLiteral(" "), "Caf" + kEAkut, 4), QStringLiteral("Caf"));
    }
};

QTEST_MAIN(tst_textcut)
#include "tst_textcut.moc"
