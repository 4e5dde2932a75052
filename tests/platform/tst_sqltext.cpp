// Statement text handling that needs no database: named parameters, LIKE
// rewriting, quoting.
#include "platform/database.h"

#include <QTest>

using namespace zelvano;

class tst_sqltext : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a statement, the text expected once named parameters become "?" placeholders,
    // and the parameter names in the order they appear.
    void namedParameters_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "select * from Kundenstamm where Firma =:pfirma and Kunde =:pkunde"
                               << "select * from Kundenstamm where Firma =? and Kunde =?"
                               << QStringList{"pfirma", "pkunde"};
        // A name used twice yields two placeholders and is listed twice, so each "?" gets its own
        // value when binding by position.
        QTest::newRow("repeated") << "where a = :p or b = :p" << "where a = ? or b = ?" << QStringList{"p", "p"};
        // A colon inside a quoted literal starts no parameter, so ":nope" stays and only ":ja" is
        // listed.
        QTest::newRow("in literal") << "where a = ':nope' and b = :ja" << "where a = ':nope' and b = ?"
                                    << QStringList{"ja"};
        // The doubled apostrophe in 'O''Neil:x' keeps the literal open, so ":x" is still literal
        // text and only ":y" becomes a placeholder.
        QTest::newRow("quote in literal") << "where a = 'O''Neil:x' and b=:y" << "where a = 'O''Neil:x' and b=?"
                                          << QStringList{"y"};
        // In "select :p::text" only ":p" is a parameter; the "::" after it stays as the cast,
        // giving "?::text".
        QTest::newRow("cast") << "select :p::text" << "select ?::text" << QStringList{"p"};
        // Text after "--" up to the line end is a comment, so ":nicht" is left alone while ":doch"
        // on the next line is rewritten.
        QTest::newRow("comment") << "select 1 -- :nicht\n, :doch" << "select 1 -- :nicht\n, ?" << QStringList{"doch"};
        // "10:30" inside quotes is not a parameter: the text is unchanged and the name list is
        // empty.
        QTest::newRow("time literal") << "where t = '10:30'" << "where t = '10:30'" << QStringList{};
    }
    void namedParameters() {
        QFETCH(QString, sql);
        QFETCH(QString, rewritten);
        QFETCH(QStringList, names);
        const PreparedSql p = rewriteNamedParameters(sql);
        QCOMPARE(p.sql, rewritten);
        QCOMPARE(p.names, names);
    }

    // Params finds keys without regard to case or a leading colon: ":pFirma" is stored, and both
    // "pfirma" and "PFIRMA" reach it.
    void paramsIgnoreCaseAndColon() {
        Params p{{QStringLiteral(":pFirma"), 1}};
        QVERIFY(p.contains(QStringLiteral("pfirma")));
        QCOMPARE(p.value(QStringLiteral("PFIRMA")).toInt(), 1);
    }

    void likeBecomesIlike_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("filter") << "(Suchbegriff like 'mei%') and (Firma=1)" << "(Suchbegriff ilike 'mei%') and (Firma=1)";
        QTest::newRow("upper") << "a LIKE 'x' and b not like 'y'" << "a ilike 'x' and b not ilike 'y'";
        // Only the keyword is rewritten: 'like' inside a literal stays, and the identifier
        // "likely" is not touched.
        QTest::newRow("literal kept") << "a = 'like' and likely = 1" << "a = 'like' and likely = 1";
        // A statement that already says "ilike" is left as it is, not turned into a doubled
        // prefix.
        QTest::newRow("already") << "a ilike 'x'" << "a ilike 'x'";
    }
    void likeBecomesIlike() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(caseInsensitiveLike(sql), expected);
    }

    void quoting() {
        // Apostrophes are doubled and the text is wrapped in quotes; "%" stays as is because
        // quoting does not escape patterns, and a null string gives the empty literal ''.
        QCOMPARE(sqlQuote(QStringLiteral("O'Neil%")), QStringLiteral("'O''Neil%'"));
        QCOMPARE(sqlQuote(QString()), QStringLiteral("''"));
    }
};

QTEST_GUILESS_MAIN(tst_sqltext)
#include "tst_sqltext.moc"
