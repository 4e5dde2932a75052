// The manual backup in both modes.
#include "core/sicherung.h"
#include "core/sitzung.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

class tst_sicherung : public QObject {
    Q_OBJECT
private slots:
    void missingFolder() {
        TestUmgebung u;
        ScriptedSeams s;
        if (TestUmgebung::postgres())
            return; // the server writes into any folder of its machine
        // An empty path and a subfolder that does not exist both give the same text. The check is
        // skipped in server mode, where the folder is on the server's machine.
        QCOMPARE(ManuelleSicherung(QString()).text, QStringLiteral("Ablageort existiert nicht!"));
        QCOMPARE(ManuelleSicherung(u.ordner() + QStringLiteral("gibtsnicht")).text, QStringLiteral("Ablageort existiert nicht!"));
    }

    void backupIntoFolder() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The scripted clock supplies the time stamp in the file name: day, month, four-digit
        // year, hour and minute, run together with no separators.
        s.clock = QDateTime(QDate(2026, 12, 12), QTime(14, 7));
        const QString ordner = u.ordner() + QStringLiteral("Ablage");
        QVERIFY(QDir().mkpath(ordner));
        // The folder is passed wrapped in double quotes, and the backup still finds it. The later
        // call passes it bare, so both forms are accepted.
        const TSicherungsergebnis e = ManuelleSicherung(QStringLiteral("\"") + ordner + QStringLiteral("\""));
        QVERIFY2(!e.fehler, qPrintable(e.text));
        if (TestUmgebung::postgres()) {
            QCOMPARE(e.text, QStringLiteral("Sicherung wurde erstellt."));
            QCOMPARE(e.titel, QStringLiteral("Sicherung"));
            const QString datei = ordner + QStringLiteral("/ZELVANOBASE_121220261407.bak");
            QVERIFY(QFile::exists(datei));
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A server backup is a pg_dump archive in custom format, which begins with the bytes
            // PGDMP. The embedded mode copies the database file instead and names it without the
            // underscore.
            QCOMPARE(f.read(5), QByteArray("PGDMP")); // custom format
        } else {
            QCOMPARE(e.text, QStringLiteral("Sicherungskopie wurde erstellt."));
            QVERIFY(QFile::exists(ordner + QStringLiteral("/ZELVANOBASE121220261407.db")));
            // the same minute again fails
            QCOMPARE(ManuelleSicherung(ordner).text, QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
        }
        // ManuelleSicherung reports only through its returned result and shows no message itself,
        // so displaying the text is up to the caller.
        QVERIFY(s.messages.isEmpty());
    }

    void serverFailureGivesEngineMessage() {
        if (!TestUmgebung::postgres())
            return;
        TestUmgebung u;
        ScriptedSeams s;
        // A connection string that names a database that does not exist makes the dump fail. The
        // returned text then carries the engine's own message, which names that database.
        Sitzung.Verbindungszeichenfolge = TestUmgebung::serverBeschreibung() + QStringLiteral(" dbname=gibtsnicht");
        const TSicherungsergebnis e = ManuelleSicherung(u.ordner());
        QVERIFY(e.fehler);
        QVERIFY2(e.text.contains(QStringLiteral("gibtsnicht")), qPrintable(e.text));
    }
};

QTEST_MAIN(tst_sicherung)
#include "tst_sicherung.moc"
