// The shared routines: protocol, backups, readers, VAT rates, rounding,
// quotes and pictures.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {
// Writes the given bytes, one "x" by default, so a file exists for the deletion and backup tests.
// A failed open fails only the calling test function, because QVERIFY returns from this helper.
void schreibeDatei(const QString& pfad, const QByteArray& inhalt = "x") {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Saves a solid red PNG of the given size. The sizes chosen by the picture test decide whether
// BildLaden keeps an image as it is or scales it down.
void schreibeBild(const QString& pfad, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(pfad, "PNG"));
}
} // namespace

class tst_funktionen : public QObject {
    Q_OBJECT
private slots:
    // A 60-character user name has to be stored cut to its first 50 characters, and the text and
    // time come back unchanged. After the database is closed, a second write must return without
    // throwing, or the test would abort.
    void protocolCutsUserAndNeverThrows() {
        TestUmgebung u;
        const QString langerName(60, u'x');
        const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
        ProtokollSchreiben(langerName, QStringLiteral("Kunde wurde gelöscht 7"), t);
        QSqlQuery q = u.db().query(QStringLiteral("select Benutzer, Aufzeichnung, DatumZeit from Protokoll"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), langerName.left(50));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Kunde wurde gelöscht 7"));
        QCOMPARE(toDateTime(q.value(2)), t);
        // a failing write is swallowed
        u.db().close();
        ProtokollSchreiben(QStringLiteral("x"), QStringLiteral("y"), t);
    }

    // The name is the catalogue name plus day, month, year, hour and minute, and the seconds are
    // dropped. For 3 Feb 2015 09:05:30 that gives 03 02 2015 09 05, so two backups within one
    // minute would want the same target file.
    void backupNamesAndSameMinute() {
        TestUmgebung u;
        const QDateTime t(QDate(2015, 2, 3), QTime(9, 5, 30));
        QCOMPARE(Sicherungsdateiname(t), QStringLiteral("ZELVANOBASE030220150905.db"));
        // Server mode has no database file beside the program here, so the backup must fail and
        // the file checks below do not apply.
        if (TestUmgebung::postgres()) {
            // server mode copies a file beside the program only if there is one
            QVERIFY(!DatenbankSichern(u.ordner() + QStringLiteral("Sicherungen/Montag"), t));
            return;
        }
        const QString ordner = u.ordner() + QStringLiteral("Sicherungen/Montag");
        QVERIFY(DatenbankSichern(ordner, t));
        // At 09:05:50 the name is still …0905.db, which already exists, so this copy is refused.
        // Sixty seconds later the name becomes …0906.db and the copy succeeds.
        QVERIFY(!DatenbankSichern(ordner, t.addSecs(20))); // same minute: target exists
        QVERIFY(DatenbankSichern(ordner, t.addSecs(60)));
        // A folder that does not exist is not created: the call returns false.
        QVERIFY(!DatenbankSichern(u.ordner() + QStringLiteral("gibtsnicht"), t));
        // an empty folder means the program's "Sicherungen"
        QVERIFY(DatenbankSichern(QStringLiteral("  "), t));
        QVERIFY(QFile::exists(u.ordner() + QStringLiteral("Sicherungen/ZELVANOBASE030220150905.db")));
        // the copy is a working database with the same rows
        Connection c(QStringLiteral("kopie"));
        c.openSqlite(ordner + QStringLiteral("/ZELVANOBASE030220150905.db"));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from Angestellte")).toInt(), 1);
    }

    // A failed backup must show no message box to the user. It must leave one protocol row naming
    // the session user set just before.
    void backupWithProtocolOnFailure() {
        TestUmgebung u;
        ScriptedSeams s;
        Sitzung.BenutzerName = QStringLiteral("admin");
        SicherungMitProtokoll(u.ordner() + QStringLiteral("gibtsnicht"));
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(),
                 QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
        QCOMPARE(u.db().scalar(QStringLiteral("select Benutzer from Protokoll")).toString(), QStringLiteral("admin"));
    }

    // The mask "*.*" has to remove files without an extension, hidden files and read-only files as
    // well. The file inside the subfolder must survive, so the deletion works on the top folder
    // only.
    void deleteFilesByMask() {
        QTemporaryDir d;
        schreibeDatei(d.filePath(QStringLiteral("a.db")));
        schreibeDatei(d.filePath(QStringLiteral("ohne_endung")));
        schreibeDatei(d.filePath(QStringLiteral(".versteckt")));
        schreibeDatei(d.filePath(QStringLiteral("nurlesen.txt")));
        // The file is made read-only so the test shows that the deletion does not stop at it.
        QFile::setPermissions(d.filePath(QStringLiteral("nurlesen.txt")), QFile::ReadOwner);
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("unterordner")));
        schreibeDatei(d.filePath(QStringLiteral("unterordner/bleibt.db")));
        DateienLoeschen(d.path() + u'/', QStringLiteral("*.*"));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(QFile::exists(d.filePath(QStringLiteral("unterordner/bleibt.db"))));
    }

    // 9 Dec 2026 is the Wednesday, so the backup goes to "Sicherungen/Mittwoch". The older backup
    // and an unrelated read-only file must both be gone, leaving only ZELVANOBASE091220261830.db.
    void weekdayBackupReplacesOlderFiles() {
        if (TestUmgebung::postgres())
            return; // copies the embedded file
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 12, 9), QTime(18, 30)); // a Wednesday
        const QString ordner = u.ordner() + QStringLiteral("Sicherungen/Mittwoch/");
        schreibeDatei(ordner + QStringLiteral("ZELVANOBASE020120260900.db"));
        schreibeDatei(ordner + QStringLiteral("irgendwas"));
        QFile::setPermissions(ordner + QStringLiteral("irgendwas"), QFile::ReadOwner);
        WochentagsSicherung();
        QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZELVANOBASE091220261830.db")});
        // A successful backup writes no protocol row.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll")), 0);
        // closing twice within a minute still leaves one fresh backup
        WochentagsSicherung();
        QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZELVANOBASE091220261830.db")});
    }

    // The copy is made to fail by pointing the network database folder at a path that does not
    // exist. The backup from an earlier day must still be there afterwards, so nothing is deleted
    // when there is no new copy.
    void weekdayBackupFailureKeepsLastGoodCopy() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 12, 10), QTime(18, 30)); // a Thursday
        const QString ordner = u.ordner() + QStringLiteral("Sicherungen/Donnerstag/");
        schreibeDatei(ordner + QStringLiteral("ZELVANOBASE031220261800.db"));
        // the copy fails: the database is not where the backup looks for it
        Sitzung.DatenbankImNetz = true;
        Sitzung.DatenbankOrdner = u.ordner() + QStringLiteral("gibtsnicht");
        WochentagsSicherung();
        QVERIFY(s.messages.isEmpty());
        QVERIFY(QFile::exists(ordner + QStringLiteral("ZELVANOBASE031220261800.db")));
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(),
                 QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
    }

    // When the weekday folder is missing, the backup must not create it. It ends as a protocol row
    // only, with no message.
    void missingWeekdayFolderEndsAsProtocolRow() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 12, 13), QTime(8, 0)); // a Sunday
        QVERIFY(QDir(u.ordner() + QStringLiteral("Sicherungen/Sonntag")).removeRecursively());
        WochentagsSicherung();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(),
                 QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
        QVERIFY(!QDir(u.ordner() + QStringLiteral("Sicherungen/Sonntag")).exists());
    }

    // The session string is 15 decimal digits, and two calls in a row must differ.
    void sessionString() {
        const QString a = BenutzerSessionErzeugen();
        QCOMPARE(a.size(), 15);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{15}$")).match(a).hasMatch());
        QVERIFY(a != BenutzerSessionErzeugen());
    }

    // The demo data supply article BUS01, firm 1, customer 1 and process 1. Lookups of keys that
    // do not exist must return records with Gefunden false and the defaults checked here.
    void readers() {
        TestUmgebung u(Daten::Demo);
        const TArtikelDaten a = ArtikelDatenLesen(QStringLiteral("BUS01"));
        QVERIFY(a.Gefunden);
        QCOMPARE(a.Name_AR, QStringLiteral("Busplatz Standard"));
        QCOMPARE(a.MWST, 2);
        QCOMPARE(a.Preis[0], 89.0);
        QCOMPARE(a.UmrechnungAEHinWEH, 1.0);
        QVERIFY(a.PreisAenderbar);
        const TArtikelDaten fehlt = ArtikelDatenLesen(QStringLiteral("GIBTSNICHT"));
        QVERIFY(!fehlt.Gefunden);
        // These are the defaults of an unfound article record as the test requires them: MWST -1,
        // Lieferant1 -17, ErloesKontoEU "0" and PreisAenderbar true.
        QCOMPARE(fehlt.MWST, -1);
        QCOMPARE(fehlt.Lieferant1, -17);
        QCOMPARE(fehlt.ErloesKontoEU, QStringLiteral("0"));
        QVERIFY(fehlt.PreisAenderbar);

        // The logo path is stored inside quotes. FirmenDatenLesen must hand it back without them.
        u.db().execute(QStringLiteral("update Firmenstamm set LogoPfad = '\"logo.png\"' where Firma = 1"));
        const TFirmenDaten f = FirmenDatenLesen(1);
        QVERIFY(f.Gefunden);
        QCOMPARE(f.LogoPfad, QStringLiteral("logo.png"));
        QVERIFY(!FirmenDatenLesen(2).Gefunden);
        QCOMPARE(FirmenDatenLesen(2).Firma, -1);

        // The customer number " 1 " with blanks still finds customer 1.
        const TKundenDaten k = KundenDatenLesen(QStringLiteral("1"), QStringLiteral(" 1 "));
        QVERIFY(k.Gefunden);
        QCOMPARE(k.Kunde, 1);
        QVERIFY(KundenDatenNachNameLesen(1, k.Name_KU).Gefunden);
        QVERIFY(!KundenDatenNachNameLesen(1, k.Name_KU + u'x').Gefunden);

        const TVorgangsDaten v = VorgangsDatenLesen(QStringLiteral("1"));
        QVERIFY(v.Gefunden);
        QVERIFY(!v.Text_kurz.isEmpty());
        // A process key that is not a number finds nothing.
        QVERIFY(!VorgangsDatenLesen(QStringLiteral("eins")).Gefunden);

        // not a number: no database access at all
        u.db().close();
        // With the database closed, a lookup could not succeed. Not-found here, with no exception,
        // shows that the non-numeric key is refused before any query.
        QVERIFY(!KundenDatenLesen(QStringLiteral("1"), QStringLiteral("abc")).Gefunden);
    }

    // The settings are a single shared instance, so they are reset first and again at the end.
    // Otherwise a changed rate would leak into later tests.
    void vatRates() {
        TEinstellungen::instanz().zuruecksetzen();
        TMwStSaetze m = MwStSaetzeLesen();
        QVERIFY(m.Gefunden);
        QCOMPARE(m.MwStA, 19.0);
        QCOMPARE(m.MwStB, 7.0);
        QCOMPARE(m.MwStC, 5.0);
        QCOMPARE(m.MwStD, 0.0);
        // A comma decimal is accepted: "7,5" reads as 7.5.
        TEinstellungen::instanz().setWert(QStringLiteral("ed_mwst_c.Text"), QStringLiteral("7,5"));
        QCOMPARE(MwStSaetzeLesen().MwStC, 7.5);
        TEinstellungen::instanz().setWert(QStringLiteral("ed_mwst_c.Text"), QStringLiteral("sieben"));
        // Text that is not a number must throw KonvertierungsFehler and not quietly become zero.
        QVERIFY_THROWS_EXCEPTION(KonvertierungsFehler, MwStSaetzeLesen());
        TEinstellungen::instanz().zuruecksetzen();
    }

    // The rows expect ties to go to the even neighbour. For example, 0.125 is 12.5 cents and gives
    // 0.12, while 0.375 is 37.5 and gives 0.38. In five-rappen steps 0.125 is 2.5 steps and gives
    // 0.10, and 0.375 is 7.5 steps and gives 0.40. 12.344 is 246.88 steps, which rounds to 247,
    // that is 12.35.
    void rounding_data() {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<double>("cent");
        QTest::addColumn<double>("rappen");
        QTest::newRow("0.125") << 0.125 << 0.12 << 0.10;
        QTest::newRow("0.375") << 0.375 << 0.38 << 0.40;
        QTest::newRow("negative half") << -0.125 << -0.12 << -0.10;
        QTest::newRow("plain") << 12.344 << 12.34 << 12.35;
        QTest::newRow("whole") << 100.0 << 100.0 << 100.0;
    }
    void rounding() {
        QFETCH(double, betrag);
        QFETCH(double, cent);
        QFETCH(double, rappen);
        QCOMPARE(AufCentRunden(betrag), cent);
        QCOMPARE(AufFuenfRappenRunden(betrag), rappen);
    }

    // Only one quote at the start and one at the end are removed. A quote in the middle stays, and
    // a lone quote becomes empty.
    void quotes_data() {
        QTest::addColumn<QString>("ein");
        QTest::addColumn<QString>("aus");
        QTest::newRow("both") << "\"C:/bild.jpg\"" << "C:/bild.jpg";
        QTest::newRow("leading") << "\"bild.jpg" << "bild.jpg";
        QTest::newRow("trailing") << "bild.jpg\"" << "bild.jpg";
        QTest::newRow("none") << "bild.jpg" << "bild.jpg";
        QTest::newRow("only quote") << "\"" << "";
        QTest::newRow("inner kept") << "a\"b" << "a\"b";
    }
    void quotes() {
        QFETCH(QString, ein);
        QFETCH(QString, aus);
        QCOMPARE(AnfuehrungszeichenEntfernen(ein), aus);
    }

    // An image that already fits in 260×160 is shown at its own size. Larger images must shrink to
    // fit while keeping their aspect ratio.
    void pictures() {
        TestUmgebung u(Daten::Erststart, false);
        const QString klein = u.ordner() + QStringLiteral("BilderArchiv/klein.png");
        const QString breit = u.ordner() + QStringLiteral("breit.png");
        const QString hoch = u.ordner() + QStringLiteral("hoch.png");
        schreibeBild(klein, 50, 40);
        schreibeBild(breit, 400, 100);
        schreibeBild(hoch, 100, 400);

        QLabel box;
        box.resize(260, 160);
        // A bare file name is looked up in the BilderArchiv folder of the installation.
        BildLaden(QStringLiteral("klein.png"), &box, 260, 160); // bare name from the archive
        QCOMPARE(box.pixmap().size(), QSize(50, 40));
        QVERIFY(!box.hasScaledContents());

        QLabel b2;
        BildLaden(QStringLiteral("\"") + breit + QStringLiteral("\""), &b2, 260, 160); // quoted path
        // 400×100 is scaled by the smaller of 260/400 = 0.65 and 160/100 = 1.6, so by 0.65, giving
        // 260×65. The check is on the label's size, so BildLaden has to resize the label to the
        // scaled image.
        QCOMPARE(b2.size(), QSize(260, 65));
        QLabel b3;
        BildLaden(hoch, &b3, 260, 160);
        // 100×400 is scaled by min(2.6, 0.4) = 0.4, giving 40×160.
        QCOMPARE(b3.size(), QSize(40, 160));

        // A missing file, a zero width and a blank name must each leave the label without a
        // pixmap.
        QLabel leer;
        BildLaden(QStringLiteral("fehlt.png"), &leer, 260, 160);
        QVERIFY(leer.pixmap().isNull());
        BildLaden(breit, &leer, 0, 160);
        QVERIFY(leer.pixmap().isNull());
        BildLaden(QStringLiteral("   "), &leer, 260, 160);
        QVERIFY(leer.pixmap().isNull());

        QImage img;
        QVERIFY(ReportBildLaden(QStringLiteral("\"klein.png\""), img));
        QCOMPARE(img.size(), QSize(50, 40));
        // An empty name returns false and leaves the image null.
        QVERIFY(!ReportBildLaden(QString(), img));
        QVERIFY(img.isNull());
        QVERIFY(!ReportBildLaden(QStringLiteral("fehlt.png"), img));
    }
};

QTEST_MAIN(tst_funktionen)
#include "tst_funktionen.moc"
