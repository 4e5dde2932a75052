// Protocol rows whose user or text is longer than its column keep whole
// characters: an emoji at the cut neither breaks the row on the server nor
// leaves half a character behind.
#include "core/datenwartung.h"
#include "core/u_funktionen.h"
#include "support/testumgebung.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {
const QString kEmoji = QStringLiteral("\U0001F600");
}

class tst_protokollschnitt : public QObject {
    Q_OBJECT
private slots:
    void emojiAmSchnitt() {
        TestUmgebung u;
        const QString benutzer = QString(49, u'b') + kEmoji + kEmoji;
        const QString text = QString(254, u't') + kEmoji + QStringLiteral("Rest");
        ProtokollSchreiben(benutzer, text, QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)));
        QSqlQuery q = u.db().query(QStringLiteral("select Benutzer, Aufzeichnung from Protokoll"));
        QVERIFY(q.next()); // the row is written
        QCOMPARE(q.value(0).toString(), QString(49, u'b') + kEmoji);
        QCOMPARE(q.value(1).toString(), QString(254, u't') + kEmoji);
        QVERIFY(!q.next());
    }

    void sqlMonitorText() {
        const QString befehl = QString(99, u's') + kEmoji + QStringLiteral(" from x");
        QCOMPARE(SqlMonitorProtokolltext(befehl), QStringLiteral("SQL abgesetzt: ") + QString(99, u's') + kEmoji);
        QCOMPARE(SqlMonitorProtokolltext(QString(100, u's') + kEmoji),
                 QStringLiteral("SQL abgesetzt: ") + QString(100, u's'));
    }
};

QTEST_MAIN(tst_protokollschnitt)
#include "tst_protokollschnitt.moc"
