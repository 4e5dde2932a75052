// The command line: each command with its values, and anything not
// understood ends with the usage instead of starting the program.
#include "core/befehlszeile.h"

#include <QTest>

using namespace zelvano;
using B = TBefehlszeile::Befehl;

// The enum must be registered as a metatype before it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(TBefehlszeile::Befehl)

class tst_befehlszeile : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the arguments after the program name and the expected command, home folder,
    // server connection string, demo flag and error text. "--home=/h" and "--home /h" are both
    // accepted forms.
    void commands_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<B>("befehl");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("start") << QStringList{} << B::Starten << "" << "" << false << "";
        QTest::newRow("start in a folder") << QStringList{"--home", "/opt/z"} << B::Starten << "/opt/z" << "" << false << "";
        QTest::newRow("provisioning with demo") << QStringList{"--home=/h", "--init-db", "--demo"} << B::Einrichten << "/h" << ""
                                                << true << "";
        // The connection string, with its blanks, is a single argument and is taken whole.
        QTest::newRow("provisioning on a server") << QStringList{"--init-db", "--server", "host=db user=u"} << B::Einrichten << ""
                                                  << "host=db user=u" << false << "";
        QTest::newRow("upgrade") << QStringList{"--home", "/h", "--upgrade-db"} << B::Aktualisieren << "/h" << "" << false << "";
        QTest::newRow("upgrade on a server") << QStringList{"--upgrade-db", "--server", "host=db"} << B::Aktualisieren << ""
                                             << "host=db" << false << "";
        QTest::newRow("help") << QStringList{"--help"} << B::Hilfe << "" << "" << false << "";
        // "--upgrade" is not taken as an abbreviation of "--upgrade-db". The error names the
        // option without its dashes.
        QTest::newRow("unknown option") << QStringList{"--upgrade"} << B::Fehler << "" << "" << false
                                        << "Unbekannte Option: upgrade";
        QTest::newRow("unknown option beside a command") << QStringList{"--init-db", "--force"} << B::Fehler << "" << ""
                                                         << false << "Unbekannte Option: force";
        // A bare word that is not the value of an option is refused, even when it looks like a
        // database file name.
        QTest::newRow("stray argument") << QStringList{"ZELVANOBASE.db"} << B::Fehler << "" << "" << false
                                        << "Unbekanntes Argument: ZELVANOBASE.db";
        QTest::newRow("value missing") << QStringList{"--home"} << B::Fehler << "" << "" << false
                                       << "Nach --home fehlt der Wert DIR.";
        // Provisioning and upgrading are two commands, and giving both is an error rather than a
        // choice of one.
        QTest::newRow("two commands") << QStringList{"--init-db", "--upgrade-db"} << B::Fehler << "" << "" << false
                                      << "--init-db und --upgrade-db schließen einander aus.";
    }
    void commands() {
        QFETCH(QStringList, argumente);
        QFETCH(B, befehl);
        QFETCH(QString, home);
        QFETCH(QString, server);
        QFETCH(bool, demo);
        QFETCH(QString, fehler);
        // The program name goes first, as in argv. The stray-argument row shows that a bare word
        // in that position would otherwise be refused.
        argumente.prepend(QStringLiteral("zelvano"));
        const TBefehlszeile b = BefehlszeileLesen(argumente);
        QCOMPARE(b.befehl, befehl);
        QCOMPARE(b.fehler, fehler);
        // For an error only the command and the message are compared, and the other fields are
        // left unchecked.
        if (befehl == B::Fehler)
            return;
        QCOMPARE(b.home, home);
        QCOMPARE(b.server, server);
        QCOMPARE(b.demo, demo);
    }

    // The toolkit's options are read by it; ours are not mistaken for them.
    void toolkitOptions() {
        // "-platform offscreen" is an error for our parser, but the option it records as unknown
        // is one that Oberflaechenoption assigns to the toolkit. "style=Fusion" shows the form
        // with a value.
        const TBefehlszeile b = BefehlszeileLesen({QStringLiteral("zelvano"), QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QCOMPARE(b.befehl, B::Fehler);
        QVERIFY(Oberflaechenoption(b.unbekannteOption));
        QVERIFY(Oberflaechenoption(QStringLiteral("style=Fusion")));
        QVERIFY(!Oberflaechenoption(BefehlszeileLesen({QStringLiteral("zelvano"), QStringLiteral("--bogus")}).unbekannteOption));
    }

    // The usage text must name every option, together with the placeholder for its value where it
    // takes one.
    void usageNamesEveryCommand() {
        const QString a = Aufruf();
        for (const char* o : {"--home DIR", "--init-db", "--demo", "--server CONNINFO", "--upgrade-db", "--quit-after-show", "--help"})
            QVERIFY2(a.contains(QLatin1String(o)), o);
    }
};

QTEST_GUILESS_MAIN(tst_befehlszeile)
#include "tst_befehlszeile.moc"
