// Totals and print layout of invoices and registrations: the totals per VAT
// group with cent and Swiss rounding, net-only customers, credit notes, the
// write-back into the document's rows, the bands of the layout, the PDF
// files with their names and contents, the hand-over to the mail client, and
// the preview from the customer screen after a restart.
#include "app/anwendung.h"
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/u_main.h"
#include "core/udm_main.h"
#include "documents/positionen.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "masterdata/u_kundenstammdaten.h"
#include "platform/dataset.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// One article row as the tests write it: article code, quantity, unit price, discount in percent,
// VAT group, and optional text and name. Defaults are one piece in group 1, which the totals rows
// and the layout test treat as slot A at 19 %.
struct Pos {
    QString artikel;
    double menge = 1;
    double preis = 0;
    double rabatt = 0;
    int mwst = 1;
    QString text = {};
    QString artikelName = {};
};

// A document header with its positions. Every inserted row repeats the header fields. The defaults
// describe invoice 1 of period 2027 for customer 101, dated 15.03.2027, with fixed head text, foot
// text and booking number.
struct Beleg {
    Belegart art = Belegart::Rechnung;
    int periode = 2027;
    int nummer = 1;
    int kunde = 101;
    QList<Pos> pos;
    QString kopftext = QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen.");
    QString fusstext = QStringLiteral("Bitte den Betrag innerhalb von 14 Tagen überweisen");
    QString hinweis = {};
    QString leistungszeitraum = {};
    QString buchung = QStringLiteral("GS-2027-01");
    QDate datum = QDate(2027, 3, 15);
};

// Inserts one Artikelpositionen row per position for company 1, process 1, status 50, and inserts
// nothing for an empty list. An invoice fills Periode_re and Rechnung_nr and leaves the
// registration pair at 0; a registration does the opposite. Invoice, value and delivery date all
// become the document date at midnight.
void anlegen(Connection& c, const Beleg& b) {
    // Picks which of the two number pairs the rows carry; the other pair is written as 0 so the
    // rows match only their own document kind.
    const bool re = b.art == Belegart::Rechnung;
    // Position_X counts from 1 in list order, so the first position gets 1 and the fifth gets 5.
    int x = 0;
    for (const Pos& p : b.pos) {
        ++x;
        c.execute(QStringLiteral(
                      "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Periode_an, "
                      "Angebot_nr, Position_X, Kunde, ID_VG, Buchungsnummer, Artikel, ArtikelName, Menge, Preis, Rabatt, "
                      "MWST, Text, Kopftext, Fusstext, Rechnungsdatum, Valutadatum, Lieferdatum, Status, Identifikation, "
                      "Hinweis, Leistungszeitraum) values (:pid, 1, :pre, :pnrre, :pan, :pnran, :px, :pkunde, 1, :pbuchung, "
                      ":partikel, :pname, :pmenge, :ppreis, :prabatt, :pmwst, :ptext, :pkopf, :pfuss, :pdatum, :pdatum, "
                      ":pdatum, 50, :pident, :phinweis, :pleistung)"),
                  {{QStringLiteral("pid"), NeueIdArtikelpositionen()},
                   {QStringLiteral("pre"), re ? b.periode : 0},
                   {QStringLiteral("pnrre"), re ? b.nummer : 0},
                   {QStringLiteral("pan"), re ? 0 : b.periode},
                   {QStringLiteral("pnran"), re ? 0 : b.nummer},
                   {QStringLiteral("px"), x},
                   {QStringLiteral("pkunde"), b.kunde},
                   {QStringLiteral("pbuchung"), b.buchung},
                   {QStringLiteral("partikel"), p.artikel},
                   {QStringLiteral("pname"), p.artikelName},
                   {QStringLiteral("pmenge"), p.menge},
                   {QStringLiteral("ppreis"), p.preis},
                   {QStringLiteral("prabatt"), p.rabatt},
                   {QStringLiteral("pmwst"), p.mwst},
                   {QStringLiteral("ptext"), p.text},
                   {QStringLiteral("pkopf"), b.kopftext},
                   {QStringLiteral("pfuss"), b.fusstext},
                   {QStringLiteral("pdatum"), QDateTime(b.datum, QTime(0, 0))},
                   {QStringLiteral("pident"), BelegIdentifikation(b.art)},
                   {QStringLiteral("phinweis"), b.hinweis},
                   {QStringLiteral("pleistung"), b.leistungszeitraum}});
    }
}

// One customer master row. The tests treat mwst 0 as a net-only customer and innergem 1 as a
// tax-free intra-community delivery. With nettotage 14 a due date of value date plus 14 days is
// expected (15.03 gives 29.03); with 0 no due date is expected.
struct Kunde {
    int nr = 101;
    QString name = QStringLiteral("Steinbichler Anna");
    QString zusatz = {};
    int mwst = 1;
    int nettotage = 14;
    int innergem = 0;
    QString email = QStringLiteral("anna.steinbichler@example.com");
    QString plz = QStringLiteral("4020");
};

// Inserts the customer for company 1 with a fixed street, city Linz, country, customer group,
// phone and UID number. Only the fields of Kunde vary between tests.
void kundeAnlegen(Connection& c, const Kunde& k) {
    c.execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, PLZ, Ort, Land, "
                             "Kundengruppe, MWST, Nettotage, InnerGemLieferung, EMail1, TelefonPrivat, UIDNummer) values (1, "
                             ":pnr, :pname, :pzusatz, 'Landstraße 7', :pplz, 'Linz', 'Österreich', 2, :pmwst, :pnetto, :pig, "
                             ":pmail, '+43 732 1234', 'ATU12345678')"),
              {{QStringLiteral("pnr"), k.nr},
               {QStringLiteral("pname"), k.name},
               {QStringLiteral("pzusatz"), k.zusatz},
               {QStringLiteral("pplz"), k.plz},
               {QStringLiteral("pmwst"), k.mwst},
               {QStringLiteral("pnetto"), k.nettotage},
               {QStringLiteral("pig"), k.innergem},
               {QStringLiteral("pmail"), k.email}});
}

// Runs pdftotext with -layout and "-" as the output, so the text arrives on standard output. Waits
// up to 30 seconds and returns what was printed, decoded as UTF-8. If the tool cannot start, the
// result is empty and the contains checks fail. Pages are separated by form feeds, which the page
// count check relies on.
QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs pdfinfo on the file and returns its standard output. The tests read the page size, the
// "Pages:" line and the document name from it.
QString pdfInfo(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Positions written as "group:amount;group:amount".
QList<TBelegPosition> positionen(const QString& s) {
    // With SkipEmptyParts an empty string or a trailing ';' yields no extra positions.
    QList<TBelegPosition> out;
    for (const QString& t : s.split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = t.split(u':');
        // Group parsed as int and amount as double with a dot as decimal separator, so "1:10.03"
        // gives group 1 with 10.03.
        out.append(TBelegPosition{p[0].toInt(), p[1].toDouble()});
    }
    return out;
}

// The four slot rates A to D: 19, 7, 5 and 0 percent. They fix the expected VAT in the totals
// rows, for example 10 in A gives 1.9 and 100 in B gives 7.
TMwStSaetze saetze() {
    TMwStSaetze s;
    s.MwStA = 19;
    s.MwStB = 7;
    s.MwStC = 5;
    s.MwStD = 0;
    return s;
}

// Both the column expression and the condition are pasted into the statement as text. Callers pass
// aggregates such as count(*) or max(...) and a literal where clause, and receive the single
// scalar.
QVariant zeilenwert(Connection& c, const QString& spalte, const QString& where) {
    return c.scalar(QStringLiteral("select %1 from Artikelpositionen where %2").arg(spalte, where));
}

} // namespace

// Each private slot runs as a Qt Test function. totals_data supplies the rows that totals runs
// once per row.
class tst_rechnung : public QObject {
    Q_OBJECT
private slots:
    // Columns: the positions string, whether the customer pays VAT, Swiss rounding, preview mode,
    // the expected VAT of slots A to D as QString::number prints them, the group letters in slot
    // order, and the expected total after cent rounding.
    void totals_data() {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<bool>("mwstFaehig");
        QTest::addColumn<bool>("rappen");
        QTest::addColumn<bool>("vorschau");
        QTest::addColumn<QString>("mwst");   // VAT of A..D
        QTest::addColumn<QString>("folge");  // groups in slot order
        QTest::addColumn<double>("gesamt");
        QTest::newRow("10.00 at 19 %") << "1:10" << true << false << false << "1.9,0,0,0" << "A" << 11.90;
        QTest::newRow("10.00 at 19 %, Swiss") << "1:10" << true << true << false << "1.9,0,0,0" << "A" << 11.90;
        // 10.03 × 0.19 = 1.9057 rounds to 1.91, and 10.03 + 1.91 gives 11.94.
        QTest::newRow("10.03 at 19 %") << "1:10.03" << true << false << false << "1.91,0,0,0" << "A" << 11.94;
        // Swiss rounding takes the VAT to 0.05, giving 1.9. The total 10.03 + 1.9 = 11.93 then
        // rounds up to 11.95.
        QTest::newRow("10.03 at 19 %, Swiss") << "1:10.03" << true << true << false << "1.9,0,0,0" << "A" << 11.95;
        // In preview the VAT keeps its cent value 1.91 while the total is still rounded to 11.95.
        QTest::newRow("10.03 at 19 %, Swiss preview") << "1:10.03" << true << true << true << "1.91,0,0,0" << "A" << 11.95;
        // Without VAT every group counts into the plain sum, group 7 included: 10 + 20.03 + 1 =
        // 31.03, and no slot is filled.
        QTest::newRow("net-only customer") << "1:10;2:20.03;7:1" << false << false << false << "0,0,0,0" << "" << 31.03;
        // The net sum 30.03 rounds to 30.05 under Swiss rounding.
        QTest::newRow("net-only, Swiss") << "1:10;2:20.03" << false << true << false << "0,0,0,0" << "" << 30.05;
        // Group 1 sums to 0 and gets no slot. Only B remains, with 100 + 7 = 107.
        QTest::newRow("zero-sum group shows no block") << "1:10;1:-10;2:100" << true << false << false << "0,7,0,0" << "B" << 107.0;
        // Slot order follows the group letter, not the order of the positions. B takes the first
        // slot and D the second, even at 0 %: 50 + 100 + 7 = 157.
        QTest::newRow("B and D: B right-most") << "4:50;2:100" << true << false << false << "0,7,0,0" << "BD" << 157.0;
        // Positions in any order still give the slots A, B, C, D. Net 40 plus VAT 3.1 gives 43.1.
        QTest::newRow("all four") << "3:10;1:10;4:10;2:10" << true << false << false << "1.9,0.7,0.5,0" << "ABCD" << 43.1;
        // Negative amounts give negative VAT: −10.03 × 0.19 = −1.9057 → −1.91 and −20 × 0.07 =
        // −1.4. Net −30.03 plus VAT −3.31 gives −33.34, which also sets the credit flag.
        QTest::newRow("credit note") << "1:-10.03;2:-20" << true << false << false << "-1.91,-1.4,0,0" << "AB" << -33.34;
        // Group 9 has no slot. Its 100 is left out of the total when VAT applies, so only 10 + 1.9
        // remains.
        QTest::newRow("unknown group counts nowhere") << "1:10;9:100" << true << false << false << "1.9,0,0,0" << "A" << 11.90;
    }
    // Computes the sums once per row, then checks the VAT list, the slot letters, the cent-rounded
    // total, the credit flag and the printed amount text.
    void totals() {
        QFETCH(QString, pos);
        QFETCH(bool, mwstFaehig);
        QFETCH(bool, rappen);
        QFETCH(bool, vorschau);
        QFETCH(QString, mwst);
        QFETCH(QString, folge);
        QFETCH(double, gesamt);
        const TBelegSummen s = BelegSummenBerechnen(positionen(pos), saetze(), mwstFaehig, rappen, vorschau);
        QStringList m;
        for (double v : s.mwst)
            m << QString::number(v);
        QCOMPARE(m.join(u','), mwst);
        QString sl;
        // slotGruppen holds group indices 0 for A through 3 for D. Adding them to 'A' spells the
        // expected letters.
        for (int g : s.slotGruppen)
            sl += QChar(u'A' + g);
        QCOMPARE(sl, folge);
        QCOMPARE(AufCentRunden(s.gesamt), gesamt);
        // The credit flag must follow the sign of the total, so a zero total is not a credit note.
        QCOMPARE(s.gutschrift, gesamt < 0);
        // The raw total is formatted by Betragstext and compared with the expected total formatted
        // by formatBetrag. Both must agree after rounding.
        QCOMPARE(Betragstext(s.gesamt), formatBetrag(gesamt));
    }

    // Betragstext uses a dot for thousands and a comma for decimals. −0.001 rounds to 0,00 without
    // a minus sign. The slot positions are millimetres inside the totals band, the same values the
    // layout test adds to the margin.
    void formatsAndSlots() {
        QCOMPARE(Betragstext(1234.5), QStringLiteral("1.234,50"));
        QCOMPARE(Betragstext(-1234.5), QStringLiteral("-1.234,50"));
        QCOMPARE(Betragstext(-0.001), QStringLiteral("0,00"));
        QCOMPARE(MwStBeschriftung(19), QStringLiteral("MwSt 19,00%"));
        QCOMPARE(MwStSlotPosition(1).beschriftung, 157.427);
        QCOMPARE(MwStSlotPosition(2).netto, 127.529);
        QCOMPARE(MwStSlotPosition(4).mwst, 41.539);
        QCOMPARE(ReportBetrag(65, 3, 100), 0.0);
    }

    // Renders a one-page invoice and checks captions, dates, address, details and the totals band
    // element by element.
    void invoiceLayoutShowsWhatTheRowsSay() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The scripted clock sets the print date shown in fld_datum (20.03.2027), which differs
        // from the document date shown in fld_rechnungsdatum (15.03.2027).
        s.clock = QDateTime(QDate(2027, 3, 20), QTime(10, 0));
        Sitzung.Waehrung = QStringLiteral("€");
        // The login is given with surrounding blanks; the clerk field is expected without them.
        Sitzung.AktuellerBenutzer.BenutzerLogin = QStringLiteral(" admin ");
        kundeAnlegen(u.db(), Kunde{});
        Beleg b;
        b.hinweis = QStringLiteral("Bitte Reisepass mitnehmen");
        // BUS01: 2 × 89 = 178 in group 2. MENUE3: 2 × 32 less 10 % = 57.60 in group 1. TEXT is a
        // text-only row. EZZ: 22 in group 2, printed under its own name instead of the article
        // name. GIBTSNICHT has no article and drops out of the join, so its 1000 never reaches the
        // totals.
        b.pos = {Pos{QStringLiteral("BUS01"), 2, 89, 0, 2},
                 Pos{QStringLiteral("MENUE3"), 2, 32, 10, 1, QStringLiteral("ohne Getränke")},
                 Pos{QStringLiteral("TEXT"), 0, 0, 0, 1, QStringLiteral("Abfahrt 6:30 Uhr Gmunden Bahnhof")},
                 Pos{QStringLiteral("EZZ"), 1, 22, 0, 2, QString(), QStringLiteral("Einzelzimmer Seeblick")},
                 Pos{QStringLiteral("GIBTSNICHT"), 1, 1000, 0, 1}};
        anlegen(u.db(), b);
        // Arguments are document kind, company, period and number. Rendering also writes the
        // totals back into the rows.
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        QCOMPARE(r.pageCount(), 1);
        // Text of a named element on the first page.
        auto t = [&](const char* e) { return r.elementText(0, QString::fromLatin1(e)); };
        QCOMPARE(t("lbl_rechnungnr"), QStringLiteral("Rechnung Nr."));
        QCOMPARE(t("fld_nummer"), QStringLiteral("1"));
        QCOMPARE(t("lbl_rechnungsdatum"), QStringLiteral("Rechnungsdatum"));
        QCOMPARE(t("fld_rechnungsdatum"), QStringLiteral("15.03.2027"));
        QCOMPARE(t("fld_datum"), QStringLiteral("20.03.2027"));
        QCOMPARE(t("fld_bearbeiter"), QStringLiteral("admin"));
        // no additional name: the name moves into the second line, no blank line
        QVERIFY(t("fld_kunde_zeile1").isEmpty());
        QCOMPARE(t("fld_kunde_zeile2"), QStringLiteral("Steinbichler Anna"));
        QCOMPARE(t("fld_kunde_ort"), QStringLiteral("4020 Linz"));
        QCOMPARE(t("fld_kunde"), QStringLiteral("101"));
        QCOMPARE(t("fld_hinweis"), QStringLiteral("Bitte Reisepass mitnehmen"));
        QVERIFY(t("lbl_leistungszeitraum").isEmpty());
        // The process line joins the booking number of the rows with process 1 of the demo data.
        QCOMPARE(t("fld_vorgang"), QStringLiteral("Buchung Nr.: GS-2027-01 \\ Vorgang: 1 Gardasee Frühlingsreise"));
        QCOMPARE(t("re_kopftext"), b.kopftext);
        QCOMPARE(t("lbl_artikel"), QStringLiteral("Artikel"));
        // The VAT column header and the marking label stay empty on the page, while the data
        // module still holds RE as the marking for invoices.
        QVERIFY(t("lbl_mwst_spalte").isEmpty());
        QVERIFY(t("lbl_markierung").isEmpty());
        QCOMPARE(dm_rechnungen.lbl_markierung, QStringLiteral("RE"));
        // the address sits in the envelope window (DIN 5008: 25 mm from the left, below 62 mm)
        const QRectF adresse = r.elementRectMm(0, QStringLiteral("fld_kunde_zeile2"));
        QCOMPARE(adresse.left(), 25.0);
        QVERIFY(adresse.top() > 62 && adresse.top() < 72);

        // details: the text-only article prints its text without a line;
        // the missing article drops out of the inner join
        const QStringList texte = r.pageTexts(0);
        QVERIFY(texte.contains(QStringLiteral("Busplatz Standard")));
        QVERIFY(texte.contains(QStringLiteral("Einzelzimmer Seeblick")));
        QVERIFY(!texte.contains(QStringLiteral("Einzelzimmerzuschlag")));
        QVERIFY(texte.contains(QStringLiteral("Abfahrt 6:30 Uhr Gmunden Bahnhof")));
        QVERIFY(!texte.contains(QStringLiteral(".")));
        QVERIFY(!texte.contains(QStringLiteral("GIBTSNICHT")));
        // The discounted row prints its rate as 10,00 %. Rows without a discount print no 0,00 %.
        QVERIFY(texte.contains(QStringLiteral("10,00%")));
        QCOMPARE(texte.count(QStringLiteral("0,00%")), 0);
        QVERIFY(texte.contains(QStringLiteral("57,60")));
        // The long description comes from the article data of BUS01, not from the rows.
        QVERIFY(texte.contains(QStringLiteral("Fahrt im modernen Fernreisebus mit Klimaanlage, WC und Bordküche.")));

        // totals: A 57.60 (+10.94), B 200.00 (+14.00): A right-most, B beside it
        QCOMPARE(t("lbl_mwst_a"), QStringLiteral("MwSt 19,00%"));
        // A: 57.60 × 0.19 = 10.944 → 10.94. B: 200 × 0.07 = 14.00. Total 57.60 + 10.94 + 200 + 14
        // = 282.54.
        QCOMPARE(t("fld_mwst_a"), QStringLiteral("10,94"));
        QCOMPARE(t("fld_netto_b"), QStringLiteral("200,00"));
        QCOMPARE(t("lbl_mwst_b"), QStringLiteral("MwSt 7,00%"));
        QVERIFY(t("fld_netto_c").isEmpty());
        QVERIFY(t("lbl_netto_ohne").isEmpty());
        const double rand = 10; // the band starts at the left margin
        // Slot 1 (A) sits at the margin plus the offsets MwStSlotPosition(1) gives. Slot 2 (B)
        // sits further left, at 112.184 for its VAT label.
        QCOMPARE(r.elementRectMm(0, QStringLiteral("lbl_netto_a")).left(), rand + 157.427);
        QCOMPARE(r.elementRectMm(0, QStringLiteral("fld_mwst_a")).left(), rand + 178.065);
        QCOMPARE(r.elementRectMm(0, QStringLiteral("lbl_mwst_b")).left(), rand + 112.184);
        QCOMPARE(r.elementRectMm(0, QStringLiteral("fld_netto_b")).left(), rand + 127.529);
        // The total caption appends the session currency.
        QCOMPARE(t("lbl_gesamtbetrag"), QStringLiteral("Gesamtbetrag €"));
        QCOMPARE(t("fld_gesamtbetrag"), QStringLiteral("282,54"));
        QCOMPARE(t("re_fusstext"), b.fusstext);
        QVERIFY(t("lbl_gutschrift").isEmpty());
        QVERIFY(t("lbl_innergem").isEmpty());
        QVERIFY(t("re_fusstext1").contains(QStringLiteral("IBAN AT36 3477 7000 1234 5678")));
        QVERIFY(t("re_fusstext4").contains(QStringLiteral("Geschäftsführung")));
        QCOMPARE(t("lbl_seite"), QStringLiteral("Seite 1 von 1"));
        QVERIFY(t("re_anschrift_fi").contains(QStringLiteral("Seestraße 14")));
        QCOMPARE(t("lbl_name_fi"), QStringLiteral("Alpenblick Reisen GmbH · Seestraße 14 · 4810 Gmunden"));

        // the company header can be switched off
        TEinstellungen::instanz().setWert(QStringLiteral("cb_firmenkopf_re.Checked"), false);
        // With cb_firmenkopf_re off, the same invoice renders without the company address block.
        const report::RenderedReport ohne = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        QVERIFY(ohne.elementText(0, QStringLiteral("re_anschrift_fi")).isEmpty());
    }

    // A net-only customer with an additional name, no postcode and intra-community delivery,
    // printed on registration 3 with a service period.
    void netOnlyCustomersAndRegistrations() {
        TestUmgebung u(Daten::Demo);
        Kunde k;
        k.mwst = 0;
        k.zusatz = QStringLiteral("z. Hd. Buchhaltung");
        k.plz = QString();
        k.innergem = 1;
        kundeAnlegen(u.db(), k);
        Beleg b;
        b.art = Belegart::Anmeldung;
        b.nummer = 3;
        b.leistungszeitraum = QStringLiteral("19.04.2027 - 24.04.2027");
        // 2 × 89 + 32 = 210 net. No VAT applies although the rows carry groups 2 and 1.
        b.pos = {Pos{QStringLiteral("BUS01"), 2, 89, 0, 2}, Pos{QStringLiteral("MENUE3"), 1, 32, 0, 1}};
        anlegen(u.db(), b);
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Anmeldung, 1, 2027, 3);
        auto t = [&](const char* e) { return r.elementText(0, QString::fromLatin1(e)); };
        QCOMPARE(t("lbl_rechnungnr"), QStringLiteral("Anmeldung Nr."));
        QCOMPARE(t("fld_nummer"), QStringLiteral("3"));
        QCOMPARE(t("lbl_rechnungsdatum"), QStringLiteral("Anmeldedatum"));
        QCOMPARE(dm_rechnungen.lbl_markierung, QStringLiteral("AN"));
        QCOMPARE(t("fld_kunde_zeile1"), QStringLiteral("Steinbichler Anna"));
        QCOMPARE(t("fld_kunde_zeile2"), QStringLiteral("z. Hd. Buchhaltung"));
        QCOMPARE(t("fld_kunde_ort"), QStringLiteral("Linz"));
        QCOMPARE(t("fld_leistungszeitraum"), QStringLiteral("19.04.2027 - 24.04.2027"));
        // no VAT for this customer, whatever the groups of the positions
        QCOMPARE(t("lbl_netto_ohne"), QStringLiteral("Netto "));
        QCOMPARE(t("fld_netto_ohne"), QStringLiteral("210,00"));
        QVERIFY(t("lbl_mwst_a").isEmpty());
        QVERIFY(t("lbl_mwst_b").isEmpty());
        QCOMPARE(t("fld_gesamtbetrag"), QStringLiteral("210,00"));
        QVERIFY(t("lbl_innergem").startsWith(QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung")));
        // The write-back stores 210 as the total and 0 as the group B VAT, matching what was
        // printed.
        QCOMPARE(u.db().scalar(QStringLiteral("select max(Rechnungsbetrag) from Artikelpositionen")).toDouble(), 210.0);
        QCOMPARE(u.db().scalar(QStringLiteral("select max(MWSTBBetrag_O) from Artikelpositionen")).toDouble(), 0.0);
    }

    // Negative quantities: −178 in group 2 and −32 in group 1. VAT −12.46 and −6.08, total −210 −
    // 18.54 = −228.54.
    void creditNoteCaptionNeedsTheSecondPass() {
        TestUmgebung u(Daten::Demo);
        kundeAnlegen(u.db(), Kunde{});
        Beleg b;
        b.nummer = 8;
        b.pos = {Pos{QStringLiteral("BUS01"), -2, 89, 0, 2}, Pos{QStringLiteral("MENUE3"), -1, 32, 0, 1}};
        anlegen(u.db(), b);
        // With two passes the header is laid out after the total is known, so a negative total can
        // change the caption.
        Sitzung.ZweiDurchlaeufe = true;
        report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 8);
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_rechnungnr")), QStringLiteral("Gutschrift Nr."));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_gesamtbetrag")), QStringLiteral("-228,54"));
        QVERIFY(r.elementText(0, QStringLiteral("lbl_gutschrift")).startsWith(QStringLiteral("Der Betrag dieser Gutschrift")));
        // The data module keeps the credit flag after rendering.
        QVERIFY(dm_rechnungen.Gutschriftkennzeichen);
        // the settings' own credit-note text
        TEinstellungen::instanz().setWert(QStringLiteral("ed_gutschrifttext_re.Text"), QStringLiteral("Stornorechnung Nr."));
        // A text set in ed_gutschrifttext_re replaces the default credit caption.
        r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 8);
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_rechnungnr")), QStringLiteral("Stornorechnung Nr."));
        // one pass: the header is printed before the total is known
        Sitzung.ZweiDurchlaeufe = false;
        r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 8);
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_rechnungnr")), QStringLiteral("Rechnung Nr."));
        // The footer still shows the credit text in one pass, and the negative total is still
        // written back.
        QVERIFY(!r.elementText(0, QStringLiteral("lbl_gutschrift")).isEmpty());
        QCOMPARE(u.db().scalar(QStringLiteral("select min(Rechnungsbetrag) from Artikelpositionen")).toDouble(), -228.54);
    }

    // Checks which rows a render writes to, what it writes and when it leaves values as they are.
    void writeBackRules() {
        TestUmgebung u(Daten::Demo);
        Connection& c = u.db();
        kundeAnlegen(c, Kunde{});
        // Customer 102 has no payment days, so its invoice must get no due date.
        Kunde ohneZiel;
        ohneZiel.nr = 102;
        ohneZiel.nettotage = 0;
        kundeAnlegen(c, ohneZiel);
        Beleg re1;
        // 10.03 in group 1 and 100 in group 2: VAT 1.91 + 7 = 8.91, total 118.94. The copies below
        // keep these positions, so all four documents start with the same amounts.
        re1.pos = {Pos{QStringLiteral("MENUE3"), 1, 10.03, 0, 1}, Pos{QStringLiteral("BUS01"), 1, 100, 0, 2}};
        anlegen(c, re1);
        Beleg an1 = re1;
        an1.art = Belegart::Anmeldung;
        anlegen(c, an1);
        Beleg an2 = an1;
        an2.nummer = 2;
        anlegen(c, an2);
        Beleg re2 = re1;
        re2.nummer = 2;
        re2.kunde = 102;
        anlegen(c, re2);

        // a registration writes only its own rows
        dm_rechnungen.BelegRendern(Belegart::Anmeldung, 1, 2027, 1);
        QCOMPARE(zeilenwert(c, QStringLiteral("count(*)"), QStringLiteral("Rechnungsbetrag = 118.94")).toInt(), 2);
        QCOMPARE(zeilenwert(c, QStringLiteral("count(*)"), QStringLiteral("Angebot_nr = 1 and Rechnungsbetrag = 118.94")).toInt(), 2);

        // first print of the invoice: total, VAT of every group, due date = value date + 14 days
        dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        const QString re1Zeilen = QStringLiteral("Rechnung_nr = 1 and Periode_re = 2027");
        QCOMPARE(zeilenwert(c, QStringLiteral("min(Rechnungsbetrag)"), re1Zeilen).toDouble(), 118.94);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(Rechnungsbetrag)"), re1Zeilen).toDouble(), 118.94);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(MWSTABetrag_O)"), re1Zeilen).toDouble(), 1.91);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(MWSTBBetrag_O)"), re1Zeilen).toDouble(), 7.0);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(MWSTCBetrag_O)"), re1Zeilen).toDouble(), 0.0);
        // Value date 15.03.2027 plus 14 payment days of customer 101 gives 29.03.2027.
        QCOMPARE(toDateTime(zeilenwert(c, QStringLiteral("max(ZahlungBis)"), re1Zeilen)).date(), QDate(2027, 3, 29));
        // printing again changes nothing
        TBelegSummen s = BelegSummenBerechnen({{1, 10.03}, {2, 100}}, MwStSaetzeLesen(), true, false);
        // The same sums with 14 payment days are given again, and the result is expected to be 0
        // because the rows already hold these values.
        QCOMPARE(SummenZurueckschreiben(Belegart::Rechnung, 1, 2027, 1, s, 14), 0);

        // a changed invoice: new total, the due date stays
        c.execute(QStringLiteral("update Artikelpositionen set Menge = 2 where Rechnung_nr = 1 and Artikel = 'BUS01'"));
        // The due date is moved to 01.04.2027 before printing. The new render updates the total
        // but keeps that date.
        c.execute(QStringLiteral("update Artikelpositionen set ZahlungBis = :pd where Rechnung_nr = 1"),
                  {{QStringLiteral("pd"), QDateTime(QDate(2027, 4, 1), QTime(0, 0))}});
        dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(Rechnungsbetrag)"), re1Zeilen).toDouble(), 225.94);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(MWSTBBetrag_O)"), re1Zeilen).toDouble(), 14.0);
        QCOMPARE(toDateTime(zeilenwert(c, QStringLiteral("min(ZahlungBis)"), re1Zeilen)).date(), QDate(2027, 4, 1));

        // without payment days no due date, and a reprint still writes nothing
        dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 2);
        const QString re2Zeilen = QStringLiteral("Rechnung_nr = 2 and Periode_re = 2027");
        // Invoice 2 for customer 102 gets the same total, 118.94.
        QCOMPARE(zeilenwert(c, QStringLiteral("max(Rechnungsbetrag)"), re2Zeilen).toDouble(), 118.94);
        QVERIFY(zeilenwert(c, QStringLiteral("max(ZahlungBis)"), re2Zeilen).isNull());
        QCOMPARE(SummenZurueckschreiben(Belegart::Rechnung, 1, 2027, 2, s, 0), 0);
        // the other registration kept its rows untouched
        QCOMPARE(zeilenwert(c, QStringLiteral("max(Rechnungsbetrag)"), QStringLiteral("Angebot_nr = 2")).toDouble(), 0.0);

        // Swiss rounding writes the rounded VAT and total
        TEinstellungen::instanz().setWert(QStringLiteral("cb_rappenrundung.Checked"), true);
        dm_rechnungen.BelegRendern(Belegart::Anmeldung, 1, 2027, 2);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(MWSTABetrag_O)"), QStringLiteral("Angebot_nr = 2")).toDouble(), 1.9);
        QCOMPARE(zeilenwert(c, QStringLiteral("max(Rechnungsbetrag)"), QStringLiteral("Angebot_nr = 2")).toDouble(), 118.95);
        QVERIFY(Sitzung.Rappenrundung);
        // the preview twin writes nothing back
        TBerichtsOptionen vorschau;
        vorschau.vorschau = true;
        // A preview run with a session id returns no pages here.
        vorschau.session = QStringLiteral("123456789012345");
        QCOMPARE(dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1, vorschau).pageCount(), 0);
    }

    // Prints one long invoice to files and checks names, size, page count and text, then the
    // failure cases and the on-screen copy.
    void pdfFilesNamesAndContents() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2027, 3, 20), QTime(10, 0));
        Sitzung.Waehrung = QStringLiteral("€");
        Sitzung.ZweiDurchlaeufe = true;
        kundeAnlegen(u.db(), Kunde{});
        Beleg b;
        b.nummer = 17;
        b.pos = {Pos{QStringLiteral("BUS01"), 2, 89, 0, 2}, Pos{QStringLiteral("DZ-FR"), 5, 65, 0, 2},
                 Pos{QStringLiteral("MENUE3"), 5, 32, 0, 1}};
        // Forty extra EZZ rows push the invoice onto at least two pages. Group 2 net: 178 + 325 +
        // 880 = 1383. Group 1: 160, VAT 30.40. Group 2 VAT: 96.81. Total 1670.21.
        for (int i = 0; i < 40; ++i)
            b.pos << Pos{QStringLiteral("EZZ"), 1, 22, 0, 2, QStringLiteral("Nacht %1").arg(i + 1)};
        anlegen(u.db(), b);
        Beleg an = b;
        an.art = Belegart::Anmeldung;
        an.nummer = 4;
        an.pos = {Pos{QStringLiteral("BUS01"), 1, 89, 0, 2}};
        anlegen(u.db(), an);
        const QString pdfOrdner = u.ordner() + QStringLiteral("Rechnungen_PDF");
        const TEinstellungen& e = TEinstellungen::instanz();

        // PDF folder and e-mail folder in one run
        const TDruckergebnis beide = dm_rechnungen.RechnungDrucken(
            {.firma = 1, .periode = 2027, .nummer = 17, .inEmailOrdner = true, .kopieSuffix = true, .inPdfOrdner = true,
             .pdfOrdner = QLatin1Char('"') + pdfOrdner + QLatin1Char('"'), .kopien = e.anzahlRe(), .zufuhr = e.zufuhrRe(),
             .papier = e.papierRe(), .drucker = e.druckerRe()});
        // Stored name: period, "RechnungNr_", number and "_w" for the copy suffix. The e-mail name
        // has neither period nor suffix.
        const QString ablage = pdfOrdner + QStringLiteral("/2027_RechnungNr_17_w.pdf");
        const QString mail = u.ordner() + QStringLiteral("EMAILS/RechnungNr_17.pdf");
        // the PDF folder first, then the e-mail folder; nothing to show
        QCOMPARE(beide.dateien, (QStringList{ablage, mail}));
        QCOMPARE(beide.anzeige.pageCount(), 0);
        QVERIFY(QFile::exists(ablage));
        QVERIFY(QFile::exists(mail));
        const QString info = pdfInfo(ablage);
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        // Page count read from pdfinfo's "Pages:" line; a missing line gives 0 and fails the next
        // check.
        const int seiten = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY(seiten >= 2);
        QVERIFY(info.contains(QStringLiteral("RechnungNr_17")));
        const QString text = pdfText(ablage);
        for (const QString& erwartet :
             {QStringLiteral("Rechnung Nr."), QStringLiteral("17"), QStringLiteral("Steinbichler Anna"), QStringLiteral("4020 Linz"),
              QStringLiteral("Rechnungsdatum"), QStringLiteral("15.03.2027"), QStringLiteral("Busplatz Standard"),
              QStringLiteral("Doppelzimmer Frühstück"), QStringLiteral("Nacht 40"), QStringLiteral("MwSt 7,00%"),
              QStringLiteral("MwSt 19,00%"), QStringLiteral("1.383,00"), QStringLiteral("Gesamtbetrag €"),
              QStringLiteral("1.670,21"), QStringLiteral("Alpenblick Reisen GmbH"), QStringLiteral("IBAN AT36 3477 7000 1234 5678"),
              QStringLiteral("Rechnung Nr. 17 vom 15.03.2027"),
              QStringLiteral("Bitte den Betrag innerhalb von 14 Tagen überweisen")})
            QVERIFY2(text.contains(erwartet), qPrintable(erwartet + QStringLiteral(" fehlt in:\n") + text));
        // Every page carries "Seite i von n" with the real page count.
        for (int i = 1; i <= seiten; ++i)
            QVERIFY(text.contains(QStringLiteral("Seite %1 von %2").arg(i).arg(seiten)));
        // pdftotext ends each page with a form feed, so the count matches the pages.
        QCOMPARE(text.count(u'\f'), seiten);
        // Both files hold the same text.
        QCOMPARE(pdfText(mail), text);

        // without the copy suffix; a registration names its files its own way
        dm_rechnungen.RechnungDrucken(
            {.firma = 1, .periode = 2027, .nummer = 17, .kopieSuffix = false, .inPdfOrdner = true, .pdfOrdner = pdfOrdner});
        // With kopieSuffix false the name ends without "_w".
        QVERIFY(QFile::exists(pdfOrdner + QStringLiteral("/2027_RechnungNr_17.pdf")));
        dm_rechnungen.AnmeldungDrucken(
            {.firma = 1, .periode = 2027, .nummer = 4, .inEmailOrdner = true, .inPdfOrdner = true, .pdfOrdner = pdfOrdner});
        // A registration's stored name has no underscore after the period and a space before the
        // number.
        QVERIFY(QFile::exists(pdfOrdner + QStringLiteral("/2027Anmeldebestaetigung 4_w.pdf")));
        QVERIFY(QFile::exists(u.ordner() + QStringLiteral("EMAILS/AnmeldungNr_4.pdf")));
        const QString anText = pdfText(u.ordner() + QStringLiteral("EMAILS/AnmeldungNr_4.pdf"));
        QVERIFY(anText.contains(QStringLiteral("Anmeldung Nr.")));
        QVERIFY(anText.contains(QStringLiteral("Anmeldedatum")));
        QVERIFY(anText.contains(QStringLiteral("Seite 1 von 1")));

        // failures raised to the caller; an empty document does nothing
        try {
            // A PDF folder that does not exist raises BelegFehler with this message.
            dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = 17, .inPdfOrdner = true,
                                           .pdfOrdner = u.ordner() + QStringLiteral("fehlt")});
            QFAIL("a missing PDF folder must fail");
        } catch (const BelegFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Pfad für PDF Ablage nicht gefunden!"));
        }
        // Number 99 has no rows, so nothing is written or shown and no e-mail file appears.
        const TDruckergebnis leer = dm_rechnungen.RechnungDrucken(
            {.firma = 1, .periode = 2027, .nummer = 99, .inEmailOrdner = true, .inPdfOrdner = true, .pdfOrdner = pdfOrdner});
        QVERIFY(leer.dateien.isEmpty());
        QCOMPARE(leer.anzeige.pageCount(), 0);
        QVERIFY(!QFile::exists(u.ordner() + QStringLiteral("EMAILS/RechnungNr_99.pdf")));
        // Once the e-mail folder is removed, writing into it raises BelegFehler.
        QDir(u.ordner() + QStringLiteral("EMAILS")).removeRecursively();
        QVERIFY_THROWS_EXCEPTION(BelegFehler, dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = 17,
                                                                             .inEmailOrdner = true, .pdfOrdner = pdfOrdner}));
        // a printer the system does not know
        s.printerNames = {QStringLiteral("Buero")};
        try {
            dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = 17, .drucken = true, .pdfOrdner = pdfOrdner,
                                           .zufuhr = QStringLiteral("Default"), .papier = QStringLiteral("A4"),
                                           .drucker = QStringLiteral("Keller")});
            QFAIL("an unknown printer must fail");
        } catch (const BelegFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Der Drucker \"Keller\" wurde nicht gefunden."));
        }
        // on screen: the same pages come back to be shown, the printer is not touched;
        // the invoice was issued above, so they are its archived pages, marked as a copy
        const TDruckergebnis anzeige =
            dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = 17, .amBildschirm = true, .drucken = true,
                                           .pdfOrdner = pdfOrdner, .drucker = QStringLiteral("Keller")});
        // The on-screen copy has as many pages as the stored PDF and carries the copy label.
        QCOMPARE(anzeige.anzeige.pageCount(), seiten);
        QCOMPARE(anzeige.anzeige.elementText(0, QStringLiteral("lbl_kopie")), QStringLiteral("Kopie"));
        QVERIFY(anzeige.dateien.isEmpty());
    }

    // Covers the clearing of the e-mail folder and the hand-over of the PDF to the mail client
    // seam.
    void mailFolderAndHandOver() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        kundeAnlegen(u.db(), Kunde{});
        Beleg b;
        b.pos = {Pos{QStringLiteral("BUS01"), 1, 89, 0, 2}};
        anlegen(u.db(), b);
        const QString emails = u.ordner() + QStringLiteral("EMAILS/");
        // A stray file in EMAILS shows whether clearing the folder really ran.
        QFile alt(emails + QStringLiteral("alt.txt"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.close();
        // until the document form pointed the list at the folder nothing happens
        fl_emailpdfs = TDateiliste();
        dm_rechnungen.EmailOrdnerLeeren(fl_emailpdfs);
        QVERIFY(QFile::exists(emails + QStringLiteral("alt.txt")));
        // The PDF is written, but the default list cannot supply it, so sending fails and no mail
        // is recorded.
        dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = 1, .inEmailOrdner = true});
        try {
            dm_rechnungen.PdfPerEmailSenden(1, 101, QStringLiteral("Betreff"), fl_emailpdfs, QStringLiteral("Text"));
            QFAIL("without the folder there is no PDF");
        } catch (const BelegFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Rechnung PDF nicht gefunden!"));
        }
        QVERIFY(s.mails.isEmpty());

        // Once the path is assigned, clearing removes every file from the folder, the stray one
        // and the earlier PDF included.
        QVERIFY(EmailPfadZuordnen());
        dm_rechnungen.EmailOrdnerLeeren(fl_emailpdfs);
        QVERIFY(QDir(emails).entryList(QDir::Files).isEmpty());
        dm_rechnungen.RechnungDrucken({.firma = 1, .periode = 2027, .nummer = 1, .inEmailOrdner = true});
        // SmtpVoranstellen puts "smtp:" in front of the customer's address.
        Sitzung.SmtpVoranstellen = true;
        s.mailSucceeds = false; // a failing mail client is not the caller's failure
        QVERIFY(dm_rechnungen.PdfPerEmailSenden(1, 101, QStringLiteral("Rechnung von Firma QUENDOR"), fl_emailpdfs,
                                                QStringLiteral("Hiermit übersenden wir ihnen die Rechnung zu ihrer Bestellung.")));
        QCOMPARE(s.mails.size(), 1);
        QCOMPARE(s.mails[0].to, QStringList{QStringLiteral("smtp:anna.steinbichler@example.com")});
        QCOMPARE(s.mails[0].subject, QStringLiteral("Rechnung von Firma QUENDOR"));
        QCOMPARE(s.mails[0].body, QStringLiteral("Hiermit übersenden wir ihnen die Rechnung zu ihrer Bestellung."));
        // The only attachment is the invoice PDF from the e-mail folder.
        QCOMPARE(s.mails[0].attachments, QStringList{emails + QStringLiteral("RechnungNr_1.pdf")});
        try {
            // Customer 4711 does not exist, which raises BelegFehler before any mail is built.
            dm_rechnungen.PdfPerEmailSenden(1, 4711, QStringLiteral("Betreff"), fl_emailpdfs, QString());
            QFAIL("an unknown customer must fail");
        } catch (const BelegFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Kundendaten für PDF nicht gefunden!"));
        }
        // a customer without an address gets a message without recipient
        u.db().execute(QStringLiteral("update Kundenstamm set EMail1 = '  ' where Kunde = 101"));
        Sitzung.SmtpVoranstellen = false;
        dm_rechnungen.PdfPerEmailSenden(1, 101, QStringLiteral("Betreff"), fl_emailpdfs, QString());
        QVERIFY(s.mails.last().to.isEmpty());
        // no folder, no path: the protocol says so
        QDir(emails).removeRecursively();
        QVERIFY(!EmailPfadZuordnen());
        // A failed assignment leaves exactly one protocol entry with this text, trailing blank
        // included.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll where Aufzeichnung = :pt"),
                          {{QStringLiteral("pt"), QStringLiteral("Emailpfad für PDFs zuordnen ")}}),
                 1);
    }

    // Checks how the company logo is sized and placed from the picture archive.
    void logoFromThePictureArchive() {
        TestUmgebung u(Daten::Demo);
        kundeAnlegen(u.db(), Kunde{});
        Beleg b;
        b.pos = {Pos{QStringLiteral("BUS01"), 1, 89, 0, 2}};
        anlegen(u.db(), b);
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        // 3780 dots per metre is 96 dpi, the basis of the size check further down.
        logo.setDotsPerMeterX(3780); // 96 dpi
        logo.setDotsPerMeterY(3780);
        QVERIFY(logo.save(u.ordner() + QStringLiteral("BilderArchiv/logo.png")));
        // The stored path is quoted and the picture is still found.
        u.db().execute(QStringLiteral("update Firmenstamm set LogoPfad = '\"logo.png\"'"));
        // stretched into its box (50 x 24 mm) keeping its shape, right-aligned
        report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        QRectF box = r.elementRectMm(0, QStringLiteral("im_kopf"));
        // 200 × 100 pixels keep their 2:1 shape inside the 50 × 24 mm box, which gives 48 × 24.
        // The right edge sits at margin 10 + 140 + 50 = 200 mm.
        QCOMPARE(box.size(), QSizeF(48, 24));
        QCOMPARE(box.right(), 10.0 + 140 + 50);
        // at its own size: 200 pixels at 96 dpi
        TEinstellungen::instanz().setWert(QStringLiteral("cb_bildeinszueins.Checked"), true);
        r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        box = r.elementRectMm(0, QStringLiteral("im_kopf"));
        // One-to-one: 200 px / 96 dpi × 25.4 = about 52.9 mm wide.
        QVERIFY(qAbs(box.width() - 200 / 96.0 * 25.4) < 0.1);
        // a missing file leaves no picture
        u.db().execute(QStringLiteral("update Firmenstamm set LogoPfad = 'fehlt.png'"));
        r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        QVERIFY(r.elementRectMm(0, QStringLiteral("im_kopf")).isNull());
    }

    // The customer screen previews an invoice with what the settings store
    // held at start: its currency (document entry never opened), and a VAT
    // rate that is no number ends in a message naming the setting.
    void customerScreenPreviewAfterARestart() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        kundeAnlegen(u.db(), Kunde{});
        Beleg b;
        b.pos = {Pos{QStringLiteral("BUS01"), 2, 89, 0, 1}};
        anlegen(u.db(), b);
        // Current settings are saved first, then the store is changed directly and synced. Closing
        // the block releases it before the application starts.
        TEinstellungen::instanz().speichern();
        {
            auto st = openSettings();
            st->setValue(QStringLiteral("frm_einstellungen/ed_waehrung.Text"), QStringLiteral("CHF"));
            st->setValue(QStringLiteral("frm_einstellungen/ed_mwst_a.Text"), QStringLiteral("abc"));
            st->sync();
        }
        QStringList gezeigt;
        // Restores the previous display hook when the test leaves scope, even on an early return
        // from a failed check. The installed hook records the total caption instead of opening a
        // window.
        struct AnzeigeZurueck {
            Tfrm_vorschau::Anzeige vorher;
            ~AnzeigeZurueck() { Tfrm_vorschau::setAnzeige(vorher); }
        } zurueck{Tfrm_vorschau::setAnzeige([&](const report::RenderedReport& r, QWidget*) {
            gezeigt << r.elementText(0, QStringLiteral("lbl_gesamtbetrag"));
        })};

        TAnwendung anwendung;
        anwendung.hauptfenster()->show(); // the start reads the settings
        // An invalid rate in the store causes no message at start.
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'|')));
        frm_kundenstammdaten->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_kundenstammdaten));
        // Selects customer 101 and switches to the third tab, where the preview button has to be
        // visible.
        QVERIFY(kind<DataSet>(frm_kundenstammdaten, QStringLiteral("tbl_kunden"))->locate(QStringLiteral("Kunde"), {101}));
        kind<QTabWidget>(frm_kundenstammdaten, QStringLiteral("pc_kunden"))->setCurrentIndex(2);
        auto* knopf = kind<QPushButton>(frm_kundenstammdaten, QStringLiteral("btn_rechnung_vorschau"));
        QVERIFY(knopf->isVisible());

        QTest::mouseClick(knopf, Qt::LeftButton);
        // The click reports exactly one error naming the setting and its allowed range, and
        // nothing is previewed.
        QCOMPARE(s.messageTexts(),
                 QStringList{QStringLiteral("\"abc\" ist kein gültiger Wert für die Einstellung \"MwSt A\": erlaubt ist ein "
                                            "Steuersatz von 0 bis 100 mit höchstens zwei Nachkommastellen.")});
        QCOMPARE(s.messages.at(0).kind, MessageKind::Error);
        QVERIFY(gezeigt.isEmpty());

        // Corrected on the settings screen, the same click shows the invoice.
        s.clear();
        // After the rate is corrected the click previews the invoice, and the caption uses CHF
        // read from the store at start.
        TEinstellungen::instanz().setWert(QStringLiteral("ed_mwst_a.Text"), QStringLiteral("19"));
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'|')));
        QCOMPARE(gezeigt, QStringList{QStringLiteral("Gesamtbetrag CHF")});
        frm_kundenstammdaten->close();
    }

    // A Rechnung.ini in the Reports folder overrides elements by section name: Sichtbar=nein hides
    // one, Sichtbar=ja shows one, and Text and Schriftgroesse restyle a label.
    void layoutFileRestylesTheInvoice() {
        TestUmgebung u(Daten::Demo);
        kundeAnlegen(u.db(), Kunde{});
        Beleg b;
        b.pos = {Pos{QStringLiteral("BUS01"), 1, 89, 0, 2}};
        anlegen(u.db(), b);
        QFile f(u.ordner() + QStringLiteral("Reports/Rechnung.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[lbl_uid]\nSichtbar=nein\n[fld_uid]\nSichtbar=nein\n[lin_falzmarke1]\nSichtbar=ja\n"
                "[lbl_kundendaten]\nText=Ihre Daten\nSchriftgroesse=10\n");
        f.close();
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_kundendaten")), QStringLiteral("Ihre Daten"));
        QVERIFY(r.elementText(0, QStringLiteral("fld_uid")).isEmpty());
        QVERIFY(!r.elementRectMm(0, QStringLiteral("lin_falzmarke1")).isNull());
        // Fold mark 2 is not named in the file and stays without a rectangle.
        QVERIFY(r.elementRectMm(0, QStringLiteral("lin_falzmarke2")).isNull());
    }
};

// Generates main for the test class. The moc include is needed because the Q_OBJECT class is
// defined in this file.
QTEST_MAIN(tst_rechnung)
#include "tst_rechnung.moc"
