// The two connections: descriptions built from the settings, and what the
// user is told when a connection cannot be opened.
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Six child processes each save 15 rows, so 90 rows come from the workstations.
constexpr int kArbeitsplaetze = 6;
constexpr int kRunden = 15;

// One workstation of the test below (this program started with
// ZELVANO_ARBEITSPLATZ): connects to the database in the network folder,
// saves a row and disconnects, again and again, as fast as it can.
int arbeitsplatz(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScriptedSeams s;
    // The temporary home folder comes from the parent through the environment. It ends in a slash,
    // so appending "netz" names the subfolder the parent created.
    setProgrammordner(qEnvironmentVariable("ZELVANO_ARBEITSPLATZ"));
    Sitzung.DatenbankImNetz = true;
    Sitzung.DatenbankOrdner = qEnvironmentVariable("ZELVANO_ARBEITSPLATZ") + QStringLiteral("netz");
    for (int i = 0; i < kRunden; ++i) {
        // A new data module in each round makes every round a full connect and disconnect, not 15
        // statements on one connection.
        Tdm_datenbank dm;
        if (!dm.VerbindungenOeffnen()) {
            // The shown messages go to stderr, where the parent reads them when the exit code is
            // not zero. Exit code 1 means connecting failed and 2 means saving failed.
            QTextStream(stderr) << s.messageTexts().join(QStringLiteral(" / ")) << Qt::endl;
            return 1;
        }
        try {
            Transaction t(dm.Datenbank_Verbindung);
            // The process id is stored as Benutzer so that each workstation's rows can be told
            // apart.
            dm.Datenbank_Verbindung.execute(QStringLiteral("insert into Protokoll (Benutzer, Aufzeichnung) values (:pb, :pa)"),
                                            {{QStringLiteral("pb"), QCoreApplication::applicationPid()},
                                             {QStringLiteral("pa"), QStringLiteral("Runde %1").arg(i)}});
            t.commit();
        } catch (const DbError& e) {
            QTextStream(stderr) << e.message() << Qt::endl;
            return 2;
        }
    }
    return 0;
}

} // namespace

class tst_verbindung : public QObject {
    Q_OBJECT

    static void serverEinstellungen(int auth, const QString& server, const QString& user, const QString& pw,
                                    const QString& frei = QString()) {
        // Each setting is written under its widget-style key and then read back through
        // VerbindungseinstellungenLesen. The QVERIFY inside this helper returns only from the
        // helper when it fails.
        TEinstellungen& e = TEinstellungen::instanz();
        e.setWert(QStringLiteral("sw_client_server.StateOn"), true);
        e.setWert(QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"), auth);
        e.setWert(QStringLiteral("ed_servername.Text"), server);
        e.setWert(QStringLiteral("ed_benutzer.Text"), user);
        e.setWert(QStringLiteral("ed_passwort.Text"), pw);
        e.setWert(QStringLiteral("ed_connection.Text"), frei);
        QVERIFY(Tdm_datenbank::VerbindungseinstellungenLesen());
    }

private slots:
    void init() {
        // Runs before every test: the session and the settings singleton are reset so that one
        // test's connection settings cannot leak into the next.
        Sitzung = TSitzung();
        TEinstellungen::instanz().zuruecksetzen();
    }

    void serverDescriptions_data() {
        QTest::addColumn<int>("auth");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("frei");
        QTest::addColumn<QString>("beschreibung");
        // Choice 0 leaves out user and password, even when they are filled in. An empty server
        // also leaves out host, as in the next row.
        QTest::newRow("os user") << 0 << "dbhost" << "SA" << "geheim" << "" << "dbname=ZELVANOBASE host=dbhost";
        QTest::newRow("os user, local socket") << 0 << "" << "SA" << "" << "" << "dbname=ZELVANOBASE";
        // Choice 1 trims server, user and password. An empty or all-blank password is left out,
        // and a password that contains a blank is put in single quotes.
        QTest::newRow("user and password") << 1 << "dbhost" << "reise" << "geheim" << ""
                                           << "dbname=ZELVANOBASE host=dbhost user=reise password=geheim";
        QTest::newRow("empty password left out") << 1 << "dbhost" << "reise" << "" << ""
                                                 << "dbname=ZELVANOBASE host=dbhost user=reise";
        QTest::newRow("blanks trimmed") << 1 << "  dbhost " << " reise " << "  geheim  " << ""
                                        << "dbname=ZELVANOBASE host=dbhost user=reise password=geheim";
        QTest::newRow("blank password left out") << 1 << "dbhost" << "reise" << "   " << ""
                                                 << "dbname=ZELVANOBASE host=dbhost user=reise";
        QTest::newRow("password with blank quoted") << 1 << "h" << "u" << "a b" << ""
                                                    << "dbname=ZELVANOBASE host=h user=u password='a b'";
        // Choice 2 ignores the other fields and takes the free string trimmed but otherwise
        // unchanged. Any other choice gives an empty description.
        QTest::newRow("free string as it stands") << 2 << "ignored" << "x" << "y" << "  host=a port=5 dbname=b  "
                                                  << "host=a port=5 dbname=b";
        QTest::newRow("unknown choice") << 3 << "dbhost" << "reise" << "geheim" << "" << "";
    }
    void serverDescriptions() {
        QFETCH(int, auth);
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, pw);
        QFETCH(QString, frei);
        QFETCH(QString, beschreibung);
        serverEinstellungen(auth, server, user, pw, frei);
        QCOMPARE(Tdm_datenbank::Verbindungsbeschreibung(), beschreibung);
    }

    void unreadableSettingsFallBackToEmbedded() {
        // A value that is not a boolean makes reading fail, and the session stays in embedded
        // mode.
        TEinstellungen::instanz().setWert(QStringLiteral("sw_client_server.StateOn"), QStringLiteral("vielleicht"));
        QVERIFY(!Tdm_datenbank::VerbindungseinstellungenLesen());
        QVERIFY(!Sitzung.SqlServerModus);
    }

    void unknownChoiceFailsToOpen() {
        TestUmgebung u(Daten::Erststart, false);
        ScriptedSeams s;
        // Choice 7 gives an empty description. Opening then fails with the generic text first and
        // the engine's error second, and the local connection is not left open either.
        serverEinstellungen(7, QStringLiteral("dbhost"), QStringLiteral("SA"), QString());
        Tdm_datenbank dm;
        QVERIFY(!dm.VerbindungenOeffnen());
        QCOMPARE(s.messageTexts().value(0), QStringLiteral("Die Verbindung konnte nicht hergestellt werden!"));
        QCOMPARE(s.messages.size(), 2); // then the engine's own error
        QVERIFY(!dm.Datenbank_Verbindung_Lokal.isOpen());
    }

    void missingNetworkFolderOpensNothing() {
        TestUmgebung u(Daten::Erststart, false);
        ScriptedSeams s;
        TEinstellungen& e = TEinstellungen::instanz();
        e.setWert(QStringLiteral("sw_client_server.StateOn"), false);
        e.setWert(QStringLiteral("rg_mehrbenutzer_access.ItemIndex"), 1);
        // With multi-user choice 1 the main file is expected in this folder. Because the folder is
        // missing, one stored message is shown, with its two carriage returns, and neither
        // connection is opened.
        e.setWert(QStringLiteral("ed_netzlaufwerkordner.Text"), u.ordner() + QStringLiteral("gibtsnicht"));
        Tdm_datenbank::VerbindungseinstellungenLesen();
        Tdm_datenbank dm;
        QVERIFY(!dm.VerbindungenOeffnen());
        QCOMPARE(s.messageTexts(),
                 QStringList{QStringLiteral("Ort für Accessdatenbank existiert nicht!\r\rÜberprüfen sie die Angaben in den Einstellungen")});
        QVERIFY(!dm.Datenbank_Verbindung.isOpen());
        QVERIFY(!dm.Datenbank_Verbindung_Lokal.isOpen());
    }

    void networkFolderHoldsTheMainFile() {
        if (TestUmgebung::postgres())
            return; // a file-mode setting; the server run has no file to move
        TestUmgebung u(Daten::Erststart, false);
        ScriptedSeams s;
        const QString netz = u.ordner() + QStringLiteral("netz");
        QVERIFY(QDir().mkpath(netz));
        // The main file from the program folder is moved into the network folder, so the open can
        // only succeed by finding it there. Erststart data holds one company row.
        QVERIFY(QFile::rename(u.ordner() + QStringLiteral("ZELVANOBASE.db"), netz + QStringLiteral("/ZELVANOBASE.db")));
        TEinstellungen& e = TEinstellungen::instanz();
        e.setWert(QStringLiteral("rg_mehrbenutzer_access.ItemIndex"), 1);
        e.setWert(QStringLiteral("ed_netzlaufwerkordner.Text"), netz);
        Tdm_datenbank::VerbindungseinstellungenLesen();
        Tdm_datenbank dm;
        QVERIFY(dm.VerbindungenOeffnen());
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(dm.Datenbank_Verbindung.scalar(QStringLiteral("select count(*) from Firmenstamm")).toInt(), 1);
    }

    void missingMainDatabase() {
        TestUmgebung u(Daten::Erststart, false);
        ScriptedSeams s;
        if (TestUmgebung::postgres())
            TEinstellungen::instanz().setWert(QStringLiteral("ed_connection.Text"),
                                              TestUmgebung::serverBeschreibung() + QStringLiteral(" dbname=gibtsnicht"));
        else
            QVERIFY(QFile::remove(u.ordner() + QStringLiteral("ZELVANOBASE.db")));
        // The settings are read again after the change, because VerbindungenOeffnen works from the
        // session values that this call fills.
        Tdm_datenbank::VerbindungseinstellungenLesen();
        Tdm_datenbank dm;
        QVERIFY(!dm.VerbindungenOeffnen());
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(s.messages.at(0).text, QStringLiteral("Die Verbindung konnte nicht hergestellt werden!"));
        QVERIFY(!s.messages.at(1).text.isEmpty());
        QVERIFY(!dm.Datenbank_Verbindung_Lokal.isOpen());
        // the program never creates a database
        QVERIFY(!QFile::exists(u.ordner() + QStringLiteral("ZELVANOBASE.db")) || TestUmgebung::postgres());
    }

    void localDatabaseAlwaysFromProgramFolder() {
        TestUmgebung u(Daten::Erststart, false);
        ScriptedSeams s;
        // Only the local file is removed. Opening then fails with the local-specific text first
        // and the engine's text second, while the reported path still points into the program
        // folder.
        QVERIFY(QFile::remove(u.ordner() + QStringLiteral("ZELVANOBASE_Lokal.db")));
        Tdm_datenbank::VerbindungseinstellungenLesen();
        Tdm_datenbank dm;
        QVERIFY(!dm.VerbindungenOeffnen());
        QCOMPARE(s.messages.value(0).text,
                 QStringLiteral("Die Verbindung zur lokalen Datenbank konnte nicht hergestellt werden!"));
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(Tdm_datenbank::LokaleDateiPfad(), u.ordner() + QStringLiteral("ZELVANOBASE_Lokal.db"));
    }

    // Several workstations starting at the same moment on a database in a
    // network folder (rollback journal) all connect and save: connecting
    // never needs the file to itself. Also right after the file was moved
    // there from this machine, still in its WAL mode.
    void workstationsConnectAtOnce_data() {
        QTest::addColumn<bool>("verschoben");
        QTest::newRow("moved with the settings") << true;
        QTest::newRow("copied as provisioned") << false;
    }
    void workstationsConnectAtOnce() {
        QFETCH(bool, verschoben);
        QTemporaryDir dir;
        const QString home = dir.path() + u'/';
        // The database is provisioned into the temporary folder, then its main file is moved into
        // "netz". In the moved row the file is switched to the rollback journal, and in the other
        // row it keeps the WAL mode that provisioning gives.
        DatenbankEinrichten(home, false);
        QDir(home).mkdir(QStringLiteral("netz"));
        const QString datei = home + QStringLiteral("netz/ZELVANOBASE.db");
        QVERIFY(QFile::rename(home + QStringLiteral("ZELVANOBASE.db"), datei));
        if (verschoben)
            JournalmodusSetzen(datei, true);

        QList<QProcess*> prozesse;
        for (int i = 0; i < kArbeitsplaetze; ++i) {
            // Each process is parented to the test object and deleted after all of them have
            // finished.
            auto* p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // This variable makes main run arbeitsplatz instead of the tests in the child.
            env.insert(QStringLiteral("ZELVANO_ARBEITSPLATZ"), home);
            p->setProcessEnvironment(env);
            // Only stdout is forwarded to the parent. stderr stays captured, so it can be shown
            // when a child fails.
            p->setProcessChannelMode(QProcess::ForwardedOutputChannel);
            prozesse << p;
        }
        {
            // Another workstation is saving while the others start.
            Connection andere(QStringLiteral("tst_andere"));
            // This connection opens a write transaction before the children start and holds it for
            // 700 ms while they connect. Connecting therefore has to work while the file is busy.
            andere.openSqlite(datei, verschoben);
            andere.begin();
            andere.execute(QStringLiteral("insert into Protokoll (Aufzeichnung) values ('Runde davor')"));
            for (QProcess* p : prozesse)
                p->start(QCoreApplication::applicationFilePath(), {});
            for (QProcess* p : prozesse)
                QVERIFY(p->waitForStarted());
            QThread::msleep(700);
            andere.commit();
        }
        for (QProcess* p : prozesse) {
            // Each child gets up to 120 seconds to finish all of its rounds.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        qDeleteAll(prozesse);

        Connection c(QStringLiteral("tst_pruefen"));
        c.openSqlite(datei, true);
        // Six workstations times 15 rounds gives 90 rows, plus the one "Runde davor" row, so 91
        // rows match.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from Protokoll where Aufzeichnung like 'Runde %'")).toInt(),
                 kArbeitsplaetze * kRunden + 1);
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower(), QStringLiteral("delete"));
    }

    // The journal mode belongs to the file: provisioning makes WAL, moving
    // the file into a network folder the rollback journal, and connecting
    // does not change it while the file is in use elsewhere.
    void journalModeBelongsToTheFile() {
        QTemporaryDir dir;
        const QString home = dir.path() + u'/';
        DatenbankEinrichten(home, false);
        const QString datei = home + QStringLiteral("ZELVANOBASE.db");
        auto modus = [&datei] {
            Connection c(QStringLiteral("tst_modus"));
            c.openSqlite(datei);
            return c.scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower();
        };
        QCOMPARE(modus(), QStringLiteral("wal"));
        // The file is switched to the rollback journal, as when it is moved into a network folder.
        // The other connection then holds a transaction open on it.
        JournalmodusSetzen(datei, true);
        Connection andere(QStringLiteral("tst_andere"));
        andere.openSqlite(datei, true);
        andere.begin(); // another workstation at work
        Connection c(QStringLiteral("tst_lokal"));
        c.openSqlite(datei); // a connection that would like WAL still opens
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower(), QStringLiteral("delete"));
        c.close();
        // switching while the file is in use is refused, not waited for
        QVERIFY_THROWS_EXCEPTION(DbError, JournalmodusSetzen(datei, false));
        andere.rollback();
        andere.close();
        // Once the other connection has rolled back and closed, switching back to WAL succeeds.
        JournalmodusSetzen(datei, false);
        QCOMPARE(modus(), QStringLiteral("wal"));
    }
};

int main(int argc, char** argv) {
    // The child check comes before any application object is built, because arbeitsplatz builds
    // its own QCoreApplication. Having its own main instead of QTEST_MAIN is what lets the binary
    // serve as a workstation.
    if (qEnvironmentVariableIsSet("ZELVANO_ARBEITSPLATZ"))
        return arbeitsplatz(argc, argv);
    QApplication app(argc, argv);
    tst_verbindung t;
    // This lets data-finding helpers resolve paths against this source file's folder.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_verbindung.moc"
