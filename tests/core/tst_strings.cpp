/*
 * Checks the frm_strings text table, whose keys map to message texts. Rows pin each text character
 * for character, including trailing blanks, punctuation and spacing, so reformatting a stored text
 * breaks them. A second test requires a fixed set of keys to end in exactly one blank. The last
 * test checks that keys with equal texts stay distinct, that there are exactly 66 keys, and that
 * asking for an unknown key throws std::logic_error rather than returning an empty text.
 */
#include "core/u_strings.h"

#include <QTest>

using namespace zelvano;

class tst_strings : public QObject {
    Q_OBJECT
private slots:
    void textsExactlyAsStored_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("sk_4 apostrophe") << "sk_4" << "Abschlusstext erstellen'";
        QTest::newRow("ex_5 two blanks") << "ex_5" << "Artikel nicht vorhanden!Transaktion wird abgebrochen  ";
        QTest::newRow("sm_38") << "sm_38" << "Transaktion wurde zurückgesetzt!Fehler ";
        QTest::newRow("sk_3") << "sk_3" << "K O P F T E X T    Ü B E R G E B E N";
        QTest::newRow("am_3") << "am_3" << "Kunde wirklich löschen ?";
        QTest::newRow("sm_55") << "sm_55" << "Position kann nicht abgespeichert werde!Artikel existiert nicht.";
        QTest::newRow("sm_42") << "sm_42" << "Firma nicht gefunden!Überprüfen sie die Firmeneingabe.";
    }
    void textsExactlyAsStored() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(frm_strings.text(key), text);
    }

    void continuedTextsEndWithOneBlank() {
        for (const char* k : {"ps_1", "ps_2", "ps_10", "ps_11", "ps_12", "ps_13", "ps_14", "sk_15", "sk_16", "sm_38",
                              "sm_45", "sm_46"}) {
            const QString t = frm_strings.text(QString::fromLatin1(k));
            // Both checks are needed: endsWith(' ') rejects a text with no trailing blank, and the
            // two-blank test rejects one with more than one.
            QVERIFY2(t.endsWith(u' ') && !t.endsWith(QLatin1String("  ")), k);
        }
    }

    void sharedTextsStaySeparateKeys() {
        QCOMPARE(frm_strings.text(QStringLiteral("ex_4")), frm_strings.text(QStringLiteral("ex_8")));
        QCOMPARE(frm_strings.text(QStringLiteral("sm_24")), frm_strings.text(QStringLiteral("sm_39")));
        // Adding or removing any key changes this count.
        QCOMPARE(frm_strings.keys().size(), 66);
        // An unknown key is an error here, not an empty string.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, frm_strings.text(QStringLiteral("sm_99")));
    }
};

QTEST_GUILESS_MAIN(tst_strings)
#include "tst_strings.moc"
