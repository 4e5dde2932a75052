// Document positions and number series: next numbers per company and
// period, row ids, the local gap, position amounts, the local article
// check, colour-mark labels, and several processes saving documents at the
// same moment against one database (SQLite file or PostgreSQL).
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/udm_main.h"
#include "documents/positionen.h"
#include "platform/dataset.h"
#include "platform/settingsstore.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>
#include <cstring>
#include <iostream>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Saves one document the way document entry does: the number and every row
// id drawn inside the writing transaction.
int belegSpeichern(Belegart art, int periode, int positionen, int pauseMs = 0) {
    // Every step below runs on the shared global connection, so the number lookup, the id draws
    // and the inserts all belong to the one transaction opened next.
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    // If anything throws before the commit, this transaction is left uncommitted when the scope
    // ends. The test below shows such a save leaves its number free, so a failed save does not use
    // up a number.
    Transaction t(c);
    const bool re = art == Belegart::Rechnung;
    // The next number is drawn inside the writing transaction. On PostgreSQL the test below shows
    // this call takes an advisory lock that lasts until the commit, so a second writer cannot
    // receive the same number in the meantime.
    const int nr = re ? LetzteRechnungsnummer(1, periode) : LetzteAngebotsnummer(1, periode);
    // A negative result signals that the lookup failed. The save is then aborted before any row is
    // written.
    if (nr < 0)
        throw BelegFehler(QStringLiteral("Rechnungsnummer ermitteln gescheitert!"));
    // Writer processes pass a short pause so that concurrent saves overlap while the number is
    // held.
    if (pauseMs > 0)
        QThread::msleep(pauseMs); // widen the window in which another writer could draw the same number
    for (int p = 1; p <= positionen; ++p) {
        // Row ids are drawn one per row inside the same transaction, so the rows of one document
        // get consecutive ids unless another writer interleaves.
        const int id = NeueIdArtikelpositionen();
        // An invoice fills the Periode_re/Rechnung_nr pair and zeroes the Angebot pair; a
        // registration does the reverse. This is why the count queries below filter on a number <>
        // 0.
        c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                 "Periode_an, Angebot_nr, Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, "
                                 "Status, Identifikation) values (:pid, 1, :pre, :pnrre, :pan, :pnran, :ppos, 1, 1, 'BUS01', "
                                 "1, 10, 0, 1, 50, :pident)"),
                  {{QStringLiteral("pid"), id},
                   {QStringLiteral("pre"), re ? periode : 0},
                   {QStringLiteral("pnrre"), re ? nr : 0},
                   {QStringLiteral("pan"), re ? 0 : periode},
                   {QStringLiteral("pnran"), re ? 0 : nr},
                   {QStringLiteral("ppos"), p},
                   {QStringLiteral("pident"), BelegIdentifikation(art)}});
    }
    // The commit makes the rows visible and, on the server, releases the series for the next
    // writer.
    t.commit();
    // The caller gets the number the document was saved under, which lets tests check the
    // sequence.
    return nr;
}

// The writer process: saves `anzahl` documents (invoices and registrations
// alternating) into the database the test run set up, then exits.
int schreiberMain(int argc, char** argv) {
    // Only a core application is created, because the writer shows no widgets.
    QCoreApplication app(argc, argv);
    // The expected arguments are: argv[1] is the --schreiber switch, then the folder, the database
    // name and the document count. Exit code 2 means arguments are missing, 3 means no connection,
    // 1 means a save threw.
    if (argc < 5)
        return 2;
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    const QString datenbank = QString::fromLocal8Bit(argv[3]);
    const int anzahl = QString::fromLocal8Bit(argv[4]).toInt();
    // The seams collect any messages the connection attempt raises, so their texts can be sent to
    // stderr. The test process then shows them on failure.
    ScriptedSeams seams;
    Tdm_datenbank dm;
    if (!ProzessVerbinden(dm, ordner, datenbank, QStringLiteral("schreiber"))) {
        std::cerr << "keine Verbindung: " << seams.messageTexts().join(QStringLiteral(" / ")).toStdString() << "\n";
        return 3;
    }
    try {
        // Even i saves an invoice and odd i a registration. With 12 documents per process that
        // gives 6 of each, each with 3 rows, in period 2027.
        for (int i = 0; i < anzahl; ++i)
            belegSpeichern(i % 2 == 0 ? Belegart::Rechnung : Belegart::Anmeldung, 2027, 3, 2);
    } catch (const std::exception& ex) {
        std::cerr << ex.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// Each test starts from a fresh TestUmgebung. Only the last test needs the --schreiber entry point
// of main.
class tst_positionen : public QObject {
    Q_OBJECT
private slots:
    // The demo data holds no positions, so both series for company 1 in 2027 start at 1, and so do
    // the server, preview and local row ids.
    void numbersPerKindCompanyAndPeriod() {
        TestUmgebung u(Daten::Demo);
        QCOMPARE(LetzteRechnungsnummer(1, 2027), 1);
        QCOMPARE(LetzteAngebotsnummer(1, 2027), 1);
        QCOMPARE(NeueIdArtikelpositionen(), 1);
        QCOMPARE(NeueIdArtikelpositionenVorschau(), 1);
        QCOMPARE(NeueIdArtikelpositionenLokal(), 1);

        // Invoice 1 uses row ids 1–2, invoice 2 uses id 3, and registration 1 uses id 4. The next
        // id is therefore 5.
        QCOMPARE(belegSpeichern(Belegart::Rechnung, 2027, 2), 1);
        QCOMPARE(belegSpeichern(Belegart::Rechnung, 2027, 1), 2);
        QCOMPARE(belegSpeichern(Belegart::Anmeldung, 2027, 1), 1); // its own series
        QCOMPARE(LetzteRechnungsnummer(1, 2027), 3);
        QCOMPARE(LetzteAngebotsnummer(1, 2027), 2);
        QCOMPARE(LetzteRechnungsnummer(1, 2028), 1); // a new period starts at 1
        QCOMPARE(LetzteRechnungsnummer(2, 2027), 1); // another company
        QCOMPARE(NeueIdArtikelpositionen(), 5);

        // the highest document removed: its number comes again
        u.db().execute(QStringLiteral("delete from Artikelpositionen where Periode_re = 2027 and Rechnung_nr = 2"));
        // With invoice 2 deleted, the highest remaining number is 1, so 2 is handed out again.
        QCOMPARE(LetzteRechnungsnummer(1, 2027), 2);
        // a save rolled back leaves its number free
        {
            // This transaction is never committed. Leaving the block discards the inserted row, so
            // number 2 is still the next one.
            Transaction t(u.db());
            const int nr = LetzteRechnungsnummer(1, 2027);
            u.db().execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, "
                                          "Rechnung_nr, Position_X) values (:pid, 1, 2027, :pnr, 1)"),
                           {{QStringLiteral("pid"), NeueIdArtikelpositionen()}, {QStringLiteral("pnr"), nr}});
        }
        QCOMPARE(LetzteRechnungsnummer(1, 2027), 2);

        // on the server a save holds the series until its commit; a number only shown does not
        if (TestUmgebung::postgres()) {
            // This counts the advisory locks held by this session only.
            const QString sperren = QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and pid = pg_backend_pid()");
            Transaction t(u.db());
            // With false the number is only looked up for display, and no lock is taken.
            LetzteRechnungsnummer(1, 2027, false);
            QCOMPARE(u.db().scalar(sperren).toInt(), 0);
            LetzteRechnungsnummer(1, 2027);
            // The default call holds one lock until the transaction ends at the closing brace.
            QCOMPARE(u.db().scalar(sperren).toInt(), 1);
        }

        // the unique index refuses a second document under a number in use
        QVERIFY_THROWS_EXCEPTION(DbError, u.db().execute(QStringLiteral(
            "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Position_X) "
            "values (99, 1, 2027, 1, 1)")));
    }

    void gapBehindALocalPositionKeepsTheOrder() {
        TestUmgebung u;
        // The local table uses the singular column ID_Artikelposition and takes ids given by the
        // test. The server table uses ID_Artikelpositionen.
        Connection& l = u.lokal();
        for (int id = 1; id <= 6; ++id)
            l.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelposition, Artikel) values (:pid, :part)"),
                      {{QStringLiteral("pid"), id}, {QStringLiteral("part"), QStringLiteral("A%1").arg(id)}});
        QCOMPARE(NeueIdArtikelpositionenLokal(), 7);
        auto zeilen = [&] {
            QSqlQuery q = l.query(QStringLiteral("select ID_Artikelposition, Artikel from Artikelpositionen order by ID_Artikelposition"));
            QStringList rows;
            while (q.next())
                rows << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toString());
            return rows;
        };
        // Every row above id 3 moves up by one: A4..A6 go from 4..6 to 5..7. This leaves 4 free,
        // so a new row sorts directly behind position 3.
        LueckeFuerPositionLokal(3);
        QCOMPARE(zeilen(), (QStringList{"1:A1", "2:A2", "3:A3", "5:A4", "6:A5", "7:A6"}));
        l.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelposition, Artikel) values (4, 'NEU')"));
        QCOMPARE(zeilen(), (QStringList{"1:A1", "2:A2", "3:A3", "4:NEU", "5:A4", "6:A5", "7:A6"}));
        // behind the last one nothing moves
        LueckeFuerPositionLokal(7);
        QCOMPARE(NeueIdArtikelpositionenLokal(), 8);
    }

    void positionAmount_data() {
        QTest::addColumn<double>("preis");
        QTest::addColumn<double>("menge");
        QTest::addColumn<double>("rabatt");
        QTest::addColumn<double>("betrag");
        // Worked cases: 89×2 = 178. With 10 % off, 178×0.9 = 160.2. 0.125 becomes 0.12 (a half
        // cent goes to the even cent). 100 % off gives 0. A negative quantity keeps its sign.
        QTest::newRow("plain") << 89.0 << 2.0 << 0.0 << 178.0;
        QTest::newRow("discount") << 89.0 << 2.0 << 10.0 << 160.2;
        QTest::newRow("half cent to even") << 0.125 << 1.0 << 0.0 << 0.12;
        QTest::newRow("full discount") << 65.0 << 3.0 << 100.0 << 0.0;
        QTest::newRow("negative quantity") << 10.03 << -1.0 << 0.0 << -10.03;
    }
    void positionAmount() {
        QFETCH(double, preis);
        QFETCH(double, menge);
        QFETCH(double, rabatt);
        QFETCH(double, betrag);
        QCOMPARE(PositionsBetrag(preis, menge, rabatt), betrag);
    }

    void localRowsNeedAnExistingArticle() {
        TestUmgebung u(Daten::Demo);
        DataSet tbl(u.lokal());
        tbl.setTable(QStringLiteral("Artikelpositionen"));
        // The amount function returns 0 both for a dataset that is not open and for a null
        // pointer.
        QCOMPARE(PositionsbetragBerechnen(&tbl), 0.0); // not open
        QCOMPARE(PositionsbetragBerechnen(nullptr), 0.0);
        // The article check is installed before the table opens, and it is enforced on post.
        LokalePositionenPruefungEinrichten(tbl);
        tbl.open();
        tbl.append();
        tbl.setValue(QStringLiteral("ID_Artikelposition"), NeueIdArtikelpositionenLokal());
        tbl.setValue(QStringLiteral("Artikel"), QStringLiteral("GIBTSNICHT"));
        try {
            // An unknown article code makes post throw BelegFehler before anything is written.
            tbl.post();
            QFAIL("an unknown article must not be stored");
        } catch (const BelegFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("Position kann nicht abgespeichert werde!Artikel existiert nicht."));
        }
        // After the refused post the row stays in edit mode with its values, so the user can
        // correct the code without losing the row.
        QVERIFY(tbl.isEditing());
        QCOMPARE(u.lokal().scalar(QStringLiteral("select count(*) from Artikelpositionen")).toInt(), 0);
        // a blank code is stored as it is, a known one too
        tbl.setValue(QStringLiteral("Artikel"), QStringLiteral("  "));
        tbl.post();
        tbl.append();
        tbl.setValue(QStringLiteral("ID_Artikelposition"), NeueIdArtikelpositionenLokal());
        tbl.setValue(QStringLiteral("Artikel"), QStringLiteral("BUS01"));
        tbl.setValue(QStringLiteral("Preis"), 89.0);
        tbl.setValue(QStringLiteral("Menge"), 3.0);
        tbl.setValue(QStringLiteral("Rabatt"), 10.0);
        tbl.post();
        QCOMPARE(u.lokal().scalar(QStringLiteral("select count(*) from Artikelpositionen")).toInt(), 2);
        // The total covers the table. The BUS01 row gives 89×3 = 267 less 10 % = 240.3, and the
        // blank row without price or quantity adds nothing.
        QCOMPARE(PositionsbetragBerechnen(&tbl), 240.3);
    }

    void colourMarkLabels() {
        TestUmgebung u;
        // Registrations offer only the values 0, 1 and 5. Invoices offer eight values, listed
        // below.
        QCOMPARE(FarbmarkierungWerte(Belegart::Anmeldung), (QList<int>{0, 1, 5}));
        QStringList re;
        for (int w : FarbmarkierungWerte(Belegart::Rechnung))
            re << FarbmarkierungText(Belegart::Rechnung, w);
        QCOMPARE(re, (QStringList{"Neutral", "Bezahlt", "1 Mahnung", "2 Mahnung", "3 Mahnung", "Uneinbringbar", "Sonstiges 1",
                                  "Sonstiges 2"}));
        QCOMPARE(FarbmarkierungText(Belegart::Anmeldung, 1), QStringLiteral("Angenommen"));
        QCOMPARE(FarbmarkierungText(Belegart::Anmeldung, 5), QStringLiteral("Abgelehnt"));
        // A value not offered for the kind yields an empty string.
        QCOMPARE(FarbmarkierungText(Belegart::Anmeldung, 2), QString()); // not offered
        // The label set for invoice value 6 is written to settings. The next checks read it back
        // through the function and under the plan window's key.
        FarbmarkierungTextSetzen(Belegart::Rechnung, 6, QStringLiteral("Reklamation"));
        QCOMPARE(FarbmarkierungText(Belegart::Rechnung, 6), QStringLiteral("Reklamation"));
        // where the plan window's invoice list finds the label
        QCOMPARE(openSettings()->value(QStringLiteral("Tfrm_rechnungen/ed_markergelb_Text")).toString(), QStringLiteral("Reklamation"));
        // Changing an invoice label leaves the registration labels untouched.
        QCOMPARE(FarbmarkierungText(Belegart::Anmeldung, 1), QStringLiteral("Angenommen"));
        QCOMPARE(BelegartKuerzel(Belegart::Rechnung), QStringLiteral("RE"));
        QCOMPARE(BelegIdentifikation(Belegart::Anmeldung), QStringLiteral("ANMELDUNG"));
    }

    void severalWorkstationsSavingAtOnceNeverShareANumber() {
        TestUmgebung u(Daten::Demo);
        constexpr int prozesse = 4;
        constexpr int jeProzess = 12;
        QList<QProcess*> laeufe;
        for (int i = 0; i < prozesse; ++i) {
            auto* p = new QProcess(this);
            // The test starts this same executable with --schreiber. Every writer connects to the
            // database folder this run set up.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--schreiber"), u.ordner(), u.datenbankName(), QString::number(jeProzess)});
            laeufe << p;
        }
        for (QProcess* p : laeufe) {
            // Each writer gets up to 180 s. A writer's stderr becomes the failure message, so a
            // connection or save error shows its text.
            QVERIFY(p->waitForFinished(180000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QString::fromLocal8Bit(p->readAllStandardError())));
        }
        constexpr int dokumente = prozesse * jeProzess;
        // 4 processes × 12 documents = 48 documents, of which 24 are invoices and 24 are
        // registrations.
        constexpr int rechnungen = dokumente / 2;
        // every document arrived, under its own number, with all its rows
        QSqlQuery q = u.db().query(QStringLiteral("select Rechnung_nr, count(*) from Artikelpositionen where Rechnung_nr <> 0 "
                                                  "group by Rechnung_nr order by Rechnung_nr"));
        QList<int> nummern;
        while (q.next()) {
            nummern << q.value(0).toInt();
            QCOMPARE(q.value(1).toInt(), 3);
        }
        QList<int> erwartet;
        for (int i = 1; i <= rechnungen; ++i)
            erwartet << i;
        // Invoice numbers must run 1..24 with no gap and no duplicate, and each must carry exactly
        // 3 rows.
        QCOMPARE(nummern, erwartet);
        q = u.db().query(QStringLiteral("select Angebot_nr, count(*) from Artikelpositionen where Angebot_nr <> 0 "
                                        "group by Angebot_nr order by Angebot_nr"));
        nummern.clear();
        while (q.next()) {
            nummern << q.value(0).toInt();
            QCOMPARE(q.value(1).toInt(), 3);
        }
        // Registrations form their own series, so they produce the same list 1..24.
        QCOMPARE(nummern, erwartet);
        // and every row its own id
        QCOMPARE(u.db().scalar(QStringLiteral("select count(*) from Artikelpositionen")).toInt(), dokumente * 3);
        QCOMPARE(u.db().scalar(QStringLiteral("select count(distinct ID_Artikelpositionen) from Artikelpositionen")).toInt(),
                 dokumente * 3);
        // 48 × 3 = 144 rows. The count, the distinct count and the maximum all equal 144, so the
        // ids are unique and run without gaps from 1.
        QCOMPARE(u.db().scalar(QStringLiteral("select max(ID_Artikelpositionen) from Artikelpositionen")).toInt(), dokumente * 3);
    }
};

int main(int argc, char** argv) {
    // The writer switch is checked before any application object exists, so a writer process never
    // builds the GUI application or runs the tests.
    if (argc > 1 && std::strcmp(argv[1], "--schreiber") == 0)
        return schreiberMain(argc, argv);
    QApplication app(argc, argv);
    tst_positionen t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_positionen.moc"
