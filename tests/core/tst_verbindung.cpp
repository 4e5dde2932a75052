// The two connections: descriptions built from the settings, and what the
// user is told when a connection cannot be opened.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

class tst_verbindung : public QObject {
    Q_OBJECT

    static void serverEinstellungen(int auth, const QString& server, const QString& user, const QString& pw,
                                    const QString& frei = QString()) {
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
        QTest::newRow("os user") << 0 << "dbhost" << "SA" << "geheim" << "" << "dbname=ZELVANOBASE host=dbhost";
        QTest::newRow("os user, local socket") << 0 << "" << "SA" << "" << "" << "dbname=ZELVANOBASE";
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
        TEinstellungen::instanz().setWert(QStringLiteral("sw_client_server.StateOn"), QStringLiteral("vielleicht"));
        QVERIFY(!Tdm_datenbank::VerbindungseinstellungenLesen());
        QVERIFY(!Sitzung.SqlServerModus);
    }

    void unknownChoiceFailsToOpen() {
        TestUmgebung u(Daten::Erststart, false);
        ScriptedSeams s;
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
        QVERIFY(QFile::remove(u.ordner() + QStringLiteral("ZELVANOBASE_Lokal.db")));
        Tdm_datenbank::VerbindungseinstellungenLesen();
        Tdm_datenbank dm;
        QVERIFY(!dm.VerbindungenOeffnen());
        QCOMPARE(s.messages.value(0).text,
                 QStringLiteral("Die Verbindung zur lokalen Datenbank konnte nicht hergestellt werden!"));
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(Tdm_datenbank::LokaleDateiPfad(), u.ordner() + QStringLiteral("ZELVANOBASE_Lokal.db"));
    }
};

QTEST_MAIN(tst_verbindung)
#include "tst_verbindung.moc"
