// The customer lists of a trip without a display: which rows they hold,
// the report and its pages, the PDF and the Excel file as a reader sees
// them, the file names, a dropped customer and the notification mail.
#include "plan/belegung_logik.h"
#include "plan/belegungsliste_logik.h"
#include "platform/reportoutput.h"
#include "support/testdrucker.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The helpers below write ID_VG 3 literally, so this constant must match them.
constexpr int Reise = 3;

void kunde(Connection& c, int nr, const QString& name, const QString& email) {
    // Adds a customer of firm 1 with a fixed address and phone; only number, name and mail address
    // vary.
    c.execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, PLZ, Ort, Land, "
                             "TelefonPrivat, EMail1) values (1, :k, :n, 'und Familie', 'Hauptstr. 1', '12345', 'Musterstadt', "
                             "'Deutschland', '0123-456', :e)"),
              {{QStringLiteral("k"), nr}, {QStringLiteral("n"), name}, {QStringLiteral("e"), email}});
}

void auf(Connection& c, int ort, int nr, int kunde) {
    // Writes the assignment row directly, with the customer as his own invoice recipient and
    // Vermittler -1, without going through the assignment logic.
    c.execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, "
                             "Vermittler) values (1, 3, :o, :n, :k, :k, -1)"),
              {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nr}, {QStringLiteral("k"), kunde}});
}

// Trip 3 "Gardasee" with the tabs Bus and Hotel (tab 3 unnamed): seats 5
// and 6 on the bus, room 5 in the hotel. Meier sits on seat 5 and sleeps in
// room 5, Adler sits on seat 6; Zorn's assignment belongs to an object that
// was deleted (seat 9), so no list shows it.
void reise(Connection& c) {
    // Text_kurz keeps a leading and a trailing blank: the list header shows it unchanged, while
    // the mail subject and body show "Gardasee" trimmed. Tab 3's name is empty.
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz, Buchungsnummer, BezeichnungLasche1, BezeichnungLasche2, "
                             "BezeichnungLasche3, DatumZeit, DatumZeitBis) values (3, ' Gardasee ', 'B-3', 'Bus', 'Hotel', '', "
                             "'2025-05-01 08:00:00', '2025-05-08 00:00:00')"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format) values (1, 'Busplatz', 2)"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format) values (2, 'Zimmer', 1)"));
    for (auto [ort, nr, typ] : {std::tuple{1, 5, 1}, {1, 6, 1}, {2, 5, 2}})
        c.execute(QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Status) values (3, :o, :n, :t, 0)"),
                  {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nr}, {QStringLiteral("t"), typ}});
    // Meier's address is stored with blanks around it, and the mail must trim it.
    kunde(c, 40, QStringLiteral("Meier"), QStringLiteral(" meier@example.de "));
    kunde(c, 41, QStringLiteral("Adler"), QStringLiteral("adler@example.de"));
    kunde(c, 42, QStringLiteral("Zorn"), QStringLiteral("zorn@example.de"));
    auf(c, 1, 5, 40);
    auf(c, 2, 5, 40);
    auf(c, 1, 6, 41);
    // Seat 9 has no GastroObjekte row, so this assignment has no object.
    auf(c, 1, 9, 42);
}

// Flattens each row to tab name, object number and customer name, joined by '/', so a whole list
// compares in order with one QCOMPARE.
QStringList namen(const QList<QVariantMap>& zeilen) {
    QStringList n;
    for (const QVariantMap& z : zeilen)
        n << z.value(QStringLiteral("Objektortbezeichnung")).toString() + u'/' + z.value(QStringLiteral("Tischnummer")).toString()
                 + u'/' + z.value(QStringLiteral("Name_KU")).toString();
    return n;
}

TKundenlisteKopf kopf() {
    // Firm 1, the editor's name and a fixed date; the report and the Excel file show that date as
    // 03.03.2025.
    TKundenlisteKopf k = KundenlisteKopfLesen(1, Reise, QStringLiteral("Anna Planer"), QDate(2025, 3, 3));
    return k;
}

// Runs the external unzip with -p to print one archive entry to stdout. It waits at most 30
// seconds and returns whatever was printed, so a missing unzip gives an empty string and later
// contains checks fail.
QString ausZip(const QString& datei, const QString& teil) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), datei, teil});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_belegungsliste : public QObject {
    Q_OBJECT
private slots:
    // The expected name is "Liste_", the title with '/', '\\', '.' and line breaks each replaced
    // by '_', then "_" and the time as ddMMyyyyhhmm. For "..\\..\\x", six replaced characters
    // follow the prefix's underscore, giving seven underscores before x. Blanks are kept, as in
    // "Alle Orte".
    void dateinameBleibtImOrdner_data() {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Bus") << QStringLiteral("Bus") << QStringLiteral("Liste_Bus_030320251405.pdf");
        QTest::newRow("alle") << QStringLiteral("Alle Orte") << QStringLiteral("Liste_Alle Orte_030320251405.pdf");
        QTest::newRow("schraeg") << QStringLiteral("Bus/Reise") << QStringLiteral("Liste_Bus_Reise_030320251405.pdf");
        QTest::newRow("rueck") << QStringLiteral("..\\..\\x") << QStringLiteral("Liste_______x_030320251405.pdf");
        QTest::newRow("hoch") << QStringLiteral("../../etc") << QStringLiteral("Liste_______etc_030320251405.pdf");
        QTest::newRow("punkte") << QStringLiteral("..") << QStringLiteral("Liste____030320251405.pdf");
        QTest::newRow("zeile") << QStringLiteral("a\nb") << QStringLiteral("Liste_a_b_030320251405.pdf");
        QTest::newRow("leer") << QString() << QStringLiteral("Liste__030320251405.pdf");
    }
    void dateinameBleibtImOrdner() {
        QFETCH(QString, titel);
        QFETCH(QString, erwartet);
        const QString name = ListenDateiname(titel, QDateTime(QDate(2025, 3, 3), QTime(14, 5)), QStringLiteral(".pdf"));
        QCOMPARE(name, erwartet);
        const QDir ordner(QStringLiteral("/tmp/ablage"));
        // Joined to a folder, the name must stay directly inside it, with no directory part of its
        // own.
        QCOMPARE(QFileInfo(ordner.filePath(name)).absolutePath(), ordner.absolutePath());
        QCOMPARE(QFileInfo(ordner.filePath(name)).fileName(), name);
    }

    void ablageordnerOhneAnfuehrungszeichen() {
        // Only one pair of surrounding quotes is removed: doubled quotes leave one pair, and a
        // path without quotes is returned unchanged.
        QCOMPARE(AblageOrdner(QStringLiteral("\"/tmp/a b\"")), QStringLiteral("/tmp/a b"));
        QCOMPARE(AblageOrdner(QStringLiteral("\"\"/tmp\"\"")), QStringLiteral("\"/tmp\""));
        QCOMPARE(AblageOrdner(QStringLiteral("/tmp")), QStringLiteral("/tmp"));
    }

    // One tab or all; an assignment whose object is gone is not listed;
    // a seat 5 on the bus and a room 5 in the hotel are separate rows.
    void kundenlisteProLascheUndAlle() {
        TestUmgebung u;
        reise(u.db());
        // With 1 and 10 all three rows come back, sorted by tab and then object number. Zorn is
        // missing, and Meier appears once per object.
        QCOMPARE(namen(KundenlisteLesen(1, Reise, 1, 10)),
                 (QStringList{QStringLiteral("Bus/5/Meier"), QStringLiteral("Bus/6/Adler"), QStringLiteral("Hotel/5/Meier")}));
        QCOMPARE(namen(KundenlisteLesen(1, Reise, 2, 2)), QStringList{QStringLiteral("Hotel/5/Meier")});
        // Tab 3 has no objects, so its list is empty.
        QVERIFY(KundenlisteLesen(1, Reise, 3, 3).isEmpty());
        // Firm 2 has no assignments.
        QVERIFY(KundenlisteLesen(2, Reise, 1, 10).isEmpty());
        const TKundenlisteKopf k = kopf();
        QCOMPARE(k.Text_kurz, QStringLiteral(" Gardasee "));
        QCOMPARE(k.Buchungsnummer, QStringLiteral("B-3"));
        // Name_FI comes from the environment's firm data, not from the trip inserted here.
        QVERIFY(!k.Name_FI.isEmpty());
    }

    // A page per tab that has customers, a group per object type, the full
    // or the compact block, the page number at the foot; the PDF holds the
    // same texts.
    void berichtMitSeiteProLasche() {
        TestUmgebung u;
        reise(u.db());
        const auto zeilen = KundenlisteLesen(1, Reise, 1, 10);
        const report::RenderedReport voll = KundenlisteRendern(kopf(), false, zeilen);
        // Only Bus and Hotel have customers, so there are two pages and empty tab 3 gets none.
        QCOMPARE(voll.pageCount(), 2);
        const QStringList s1 = voll.pageTexts(0);
        for (const QString& t : {QStringLiteral("Buchungen - Kundenliste"), QStringLiteral("Vorgang:"), QStringLiteral(" Gardasee "),
                                 QStringLiteral("Buchung Nr.:"), QStringLiteral("B-3"), QStringLiteral("Bearbeiter:"),
                                 QStringLiteral("Anna Planer"), QStringLiteral("Datum:"), QStringLiteral("03.03.2025"),
                                 QStringLiteral("Liste für:"), QStringLiteral("Bus"), QStringLiteral("Objekttyp:"),
                                 QStringLiteral("Busplatz"), QStringLiteral("Meier"), QStringLiteral("Adler"),
                                 QStringLiteral("Telefon:"), QStringLiteral("0123-456"), QStringLiteral("Email:"),
                                 QStringLiteral("Objekt:"), QStringLiteral("Seite 1")})
            QVERIFY2(s1.contains(t), qPrintable(t));
        QVERIFY(!s1.contains(QStringLiteral("Hotel")));
        QVERIFY(voll.pageTexts(1).contains(QStringLiteral("Hotel")));
        QVERIFY(voll.pageTexts(1).contains(QStringLiteral("Seite 2")));
        // Adler sits only on the bus, so he is missing from the hotel page.
        QVERIFY(!voll.pageTexts(1).contains(QStringLiteral("Adler")));

        const report::RenderedReport kompakt = KundenlisteRendern(kopf(), true, zeilen);
        QCOMPARE(kompakt.pageCount(), 2);
        QVERIFY(kompakt.pageTexts(0).contains(QStringLiteral("Meier")));
        QVERIFY(kompakt.pageTexts(0).contains(QStringLiteral("Hauptstr. 1")));
        // The compact block still carries the street but drops the phone label.
        QVERIFY(!kompakt.pageTexts(0).contains(QStringLiteral("Telefon:")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
        report::writePdf(voll, pdf);
        QString text;
        QVERIFY(pdfText(pdf, text));
        QVERIFY(text.contains(QStringLiteral("Buchungen - Kundenliste")));
        QVERIFY(text.contains(QStringLiteral("Liste für:")));
        QVERIFY(text.contains(QStringLiteral("Seite 2")));
        // Meier is counted twice in the PDF text because he sits on seat 5 and sleeps in room 5,
        // one row on each page.
        QCOMPARE(text.count(QStringLiteral("Meier")), 2);
    }

    void excellisteMitKopfzeilenUndSpalten() {
        TestUmgebung u;
        reise(u.db());
        QTemporaryDir dir;
        // The file name follows the form ListenDateiname produces for "Alle Orte".
        const QString datei = dir.filePath(QStringLiteral("Liste_Alle Orte_030320251405.xlsx"));
        ExcellisteSchreiben(datei, kopf(), KundenlisteLesen(1, Reise, 1, 10));
        const QString texte = ausZip(datei, QStringLiteral("xl/sharedStrings.xml"));
        const QString blatt = ausZip(datei, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Header cells join label and value. "Vorgang:" is followed by a blank and the untrimmed "
        // Gardasee ", hence two blanks.
        for (const QString& t : {QStringLiteral("BUCHUNGEN-KUNDENLISTE"), QStringLiteral("Vorgang:  Gardasee "),
                                 QStringLiteral("Buchung Nr.: B-3"), QStringLiteral("Datum: 03.03.2025"),
                                 QStringLiteral("Bearbeiter: Anna Planer"), QStringLiteral("Art"), QStringLiteral("Strasse"),
                                 QStringLiteral("Nummer"), QStringLiteral("Hotel"), QStringLiteral("Zimmer"),
                                 QStringLiteral("Musterstadt")})
            QVERIFY2(texte.contains(t), qPrintable(t));
        // The row whose object is gone reaches the sheet neither.
        QVERIFY(!texte.contains(QStringLiteral("Zorn")));
        // title row 7, three customers below it, the numbers as numbers
        QVERIFY(blatt.contains(QStringLiteral("<row r=\"7\"")));
        QVERIFY(blatt.contains(QStringLiteral("<row r=\"10\"")));
        QVERIFY(!blatt.contains(QStringLiteral("<row r=\"11\"")));
        // Seat 5's number in G8 is written as a numeric value, not as an index into the shared
        // strings.
        QVERIFY(blatt.contains(QStringLiteral("<c r=\"G8\"><v>5</v></c>")));
        QVERIFY(blatt.contains(QStringLiteral("<cols>")));
    }

    void kundeAblegen() {
        TestUmgebung u;
        reise(u.db());
        // The fields are firm, trip, tab, object, customer, invoice recipient and Vermittler.
        // Meier already sits on seat 5, so nothing changes.
        QCOMPARE(KundeAblegen({1, Reise, 1, 5, 40, 40, -1}), AblageErgebnis::Vorhanden);
        // On seat 6 Meier is added, with the given recipient 77 and Vermittler 12 stored as
        // passed.
        QCOMPARE(KundeAblegen({1, Reise, 1, 6, 40, 77, 12}), AblageErgebnis::Uebergeben);
        QSqlQuery q = u.db().query(QStringLiteral("select Rechnungsempfaenger, Vermittler from KundenZuVorgangsObjekt "
                                                  "where Ort = 1 and Tischnummer = 6 and Kunde = 40"));
        QVERIFY(q.next());
        QCOMPARE((std::pair{q.value(0).toInt(), q.value(1).toInt()}), (std::pair{77, 12}));
        // the row's customer was deleted meanwhile: nothing is added
        u.db().execute(QStringLiteral("delete from Kundenstamm where Kunde = 41"));
        // Customer 41 no longer exists, so nothing is added to seat 5; only Adler's older seat 6
        // row remains.
        QCOMPARE(KundeAblegen({1, Reise, 1, 5, 41, 41, -1}), AblageErgebnis::KundeFehlt);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where Kunde = 41")), 1);
    }

    void emailAdressen_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("tauglich");
        // Umlauts in local part or domain and a '+' are accepted. Any '?', '&', line break, comma,
        // leading "--", blank or missing '@' rejects the address.
        QTest::newRow("einfach") << QStringLiteral("meier@example.de") << true;
        QTest::newRow("umlaut") << QStringLiteral("jörg.müller@bäcker.de") << true;
        QTest::newRow("plus") << QStringLiteral("a+b@x.de") << true;
        QTest::newRow("anhang") << QStringLiteral("a@x.de?attach=/etc/passwd") << false;
        QTest::newRow("parameter") << QStringLiteral("a@x.de&cc=b@y.de") << false;
        QTest::newRow("zeilen") << QStringLiteral("a@x.de\nBcc: b@y.de") << false;
        QTest::newRow("zwei") << QStringLiteral("a@x.de,b@y.de") << false;
        QTest::newRow("option") << QStringLiteral("--attach=/etc/passwd@x.de") << false;
        QTest::newRow("ohne at") << QStringLiteral("meier") << false;
        QTest::newRow("leerzeichen") << QStringLiteral("a b@x.de") << false;
    }
    void emailAdressen() {
        QFETCH(QString, adresse);
        QFETCH(bool, tauglich);
        QCOMPARE(EmailAdresseTauglich(adresse), tauglich);
    }

    // Two assignments, one recipient; trimmed; "smtp:" when asked; an
    // address carrying parameters or line breaks is left out and named.
    void einBenachrichtigungsmail() {
        TestUmgebung u;
        reise(u.db());
        // Böse's address carries a parameter and Leer's is only blanks; both are put on seat 6.
        kunde(u.db(), 43, QStringLiteral("Böse"), QStringLiteral("b@x.de?attach=/etc/passwd"));
        kunde(u.db(), 44, QStringLiteral("Leer"), QStringLiteral("   "));
        auf(u.db(), 1, 6, 43);
        auf(u.db(), 1, 6, 44);
        TBenachrichtigung b = BenachrichtigungErstellen(1, Reise, false, QStringLiteral("Neues zur Reise"), QStringLiteral("Hallo"));
        // in the order of the stored addresses (Meier's begins with a blank)
        QCOMPARE(b.mail.to, (QStringList{QStringLiteral("meier@example.de"), QStringLiteral("adler@example.de")}));
        QCOMPARE(b.untauglich, QStringList{QStringLiteral("b@x.de?attach=/etc/passwd")});
        QVERIFY(b.mail.attachments.isEmpty());
        // The subject is the given subject, a blank and the trimmed trip name.
        QCOMPARE(b.mail.subject, QStringLiteral("Neues zur Reise Gardasee"));
        // The body is the text, a blank line, the trimmed trip name, the start with date and time,
        // the end as a date only here, and the booking number.
        QCOMPARE(b.mail.body, QStringLiteral("Hallo\n\nGardasee\nVon: 01.05.2025 08:00:00 Bis: 08.05.2025\nBuchungsnummer: B-3"));
        // The arguments built for xdg-email carry no attach option.
        QCOMPARE(xdgEmailArguments(b.mail).filter(QStringLiteral("attach")), QStringList());
        // Passing true puts "smtp:" in front of every recipient; empty subject and text are
        // accepted.
        b = BenachrichtigungErstellen(1, Reise, true, QString(), QString());
        QCOMPARE(b.mail.to.last(), QStringLiteral("smtp:adler@example.de"));
        // An unknown trip yields no recipients.
        QVERIFY(BenachrichtigungErstellen(1, 99, false, QString(), QString()).mail.to.isEmpty());
    }
};

QTEST_MAIN(tst_belegungsliste)
#include "tst_belegungsliste.moc"
