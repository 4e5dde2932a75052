// The overviews of stored invoices and registrations: the lines and their
// payment state, the period choice, colour marks on whole documents, the
// cancellation of an invoice (numbering, copies, failure, two workstations
// at once, the credit note it prints as), the outputs, the cash-book
// buttons, "Rechnung ändern" and the export. The screen is driven through
// events on the document form.
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/u_belegversionen.h"
#include "documents/u_rechnungen.h"
#include "documents/u_vorschau.h"
#include "documents/uebersicht_logik.h"
#include "finance/u_kassenbuch.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/exportdialog.h"
#include "platform/radiogroup.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <iostream>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Seeds stored invoices, registrations and cash-book entries straight into the test database with
// fixed column values, then drives the document form through clicks and keys and checks the lines,
// the rows and the messages that result. ScriptedSeams in each test fixes the clock to kJetzt and
// records questions, messages and mails, answering questions from its queue. The Uebersicht
// wrapper owns one form per scope and opens it on the overview tab. main doubles as a writer
// process when started with "--storno", which the concurrency test relies on. kJetzt is the fixed
// "now": the 180-day window, the cancellation dates and the cash-book dates are all measured from
// 15.03.2027.
const QDateTime kJetzt(QDate(2027, 3, 15), QTime(9, 0));

// One article row to seed: the VAT group code, the quantity (also written to Menge1) and the unit
// price.
struct Pos {
    int mwst;
    double menge;
    double preis;
};

// A stored document as document entry leaves it: one row per position,
// every row carrying the document's total (0 until it is first printed).
void belegAnlegen(Connection& db, Belegart art, int periode, int nummer, const QDate& datum, double betrag,
                  const QList<Pos>& positionen, int kunde = 3, int vorgang = 1) {
    // An invoice fills Periode_re and Rechnung_nr and leaves the registration pair at 0; a
    // registration does the opposite. The overview and the cancellation find a document only
    // through its own pair.
    const bool re = art == Belegart::Rechnung;
    int position = 0;
    for (const Pos& p : positionen) {
        // Each row gets the next free ID (1 on an empty table, through coalesce), so rows seeded
        // one after another carry consecutive IDs. Position_X counts 1, 2, … within the call.
        const int id = db.scalar(QStringLiteral("select coalesce(max(ID_Artikelpositionen), 0) + 1 from Artikelpositionen"))
                           .toInt();
        // Every row also gets the same fixed values: Rechnungsbetrag_Bezahlt 12.5, MWSTABetrag
        // 3.25, MWSTBBetrag_O 4.5, status 50, customer 3 and trip 1 by default, and no colour
        // mark. The cancellation test checks these exact figures negated.
        db.execute(QStringLiteral(
                       "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Periode_an, "
                       "Angebot_nr, Position_X, Kunde, ID_VG, Buchungsnummer, Artikel, ArtikelName, Menge, Menge1, Preis, "
                       "Rabatt, MWST, Rechnungsdatum, Valutadatum, Status, Identifikation, ZahlungsStatus, "
                       "Rechnungsbetrag, Rechnungsbetrag_Bezahlt, MWSTABetrag, MWSTBBetrag_O, Hinweis, Farbmarkierung, "
                       "Kopftext, Fusstext) values (:id, 1, :pre, :nre, :pan, :nan, :pos, :kunde, :vg, 'GS-2027-01', "
                       "'BUS01', 'Busplatz Standard', :menge, :menge, :preis, 0, :mwst, :datum, :datum, 50, :ident, "
                       "'Keine Zahlung', :betrag, 12.5, 3.25, 4.5, '', 0, 'Kopf', 'Fuss')"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("pre"), re ? periode : 0},
                    {QStringLiteral("nre"), re ? nummer : 0},
                    {QStringLiteral("pan"), re ? 0 : periode},
                    {QStringLiteral("nan"), re ? 0 : nummer},
                    {QStringLiteral("pos"), ++position},
                    {QStringLiteral("kunde"), kunde},
                    {QStringLiteral("vg"), vorgang},
                    {QStringLiteral("menge"), p.menge},
                    {QStringLiteral("preis"), p.preis},
                    {QStringLiteral("mwst"), p.mwst},
                    {QStringLiteral("datum"), QDateTime(datum, QTime(0, 0))},
                    {QStringLiteral("ident"), BelegIdentifikation(art)},
                    {QStringLiteral("betrag"), betrag}});
    }
}

// Invoice shorthand with the default customer and trip, dated 01.03.2027 unless a date is given.
void rechnungAnlegen(Connection& db, int periode, int nummer, double betrag, const QList<Pos>& positionen,
                     const QDate& datum = QDate(2027, 3, 1)) {
    belegAnlegen(db, Belegart::Rechnung, periode, nummer, datum, betrag, positionen);
}

// A cash-book entry of an invoice: income or expense.
void kassenbuchung(Connection& db, int id, int periode, int nummer, double einnahme, double ausgabe) {
    // Typ is 1 for an income and 0 otherwise. The overview's paid amount is matched through
    // Periode and Rechnungsnummer, so an entry of another period never counts for an invoice with
    // the same number.
    db.execute(QStringLiteral("insert into Kassenbuch (Firma, ID, WirtschaftsJahr, Datum, Typ, Einnahme, Ausgabe, ID_VG, "
                              "Periode, Rechnungsnummer) values (1, :id, 2027, :datum, :typ, :ein, :aus, 1, :per, :nr)"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("datum"), kJetzt},
                {QStringLiteral("typ"), einnahme > 0 ? 1 : 0},
                {QStringLiteral("ein"), einnahme},
                {QStringLiteral("aus"), ausgabe},
                {QStringLiteral("per"), periode},
                {QStringLiteral("nr"), nummer}});
}

// Single-value query on the test run's database, used for counts, sums and maxima.
QVariant wert(TestUmgebung& u, const QString& sql, const Params& p = {}) { return u.db().scalar(sql, p); }

// The document form, shown without blocking, on its overview tab.
class Uebersicht {
public:
    // The window must be exposed and active before the mouse clicks reach it. Tab 1 is the invoice
    // overview and tab 2 the registration overview; choosing the tab is what opens the list.
    explicit Uebersicht(Belegart art = Belegart::Rechnung)
        : art(art), f(Tfrm_rechnungen::erzeugen(art == Belegart::Rechnung)) {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.data()));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.data()));
        reiterWaehlen(art == Belegart::Rechnung ? 1 : 2);
    }
    // The QPointer is null if the form has already gone. Flushing deferred deletes keeps a closed
    // form from lingering into the next test.
    ~Uebersicht() {
        if (f)
            f->close();
        delete f.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Finds a child widget of the form by object name, cast to T.
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.data(), name);
    }
    // Clicks the tab's centre rather than setting the index, so the same tab-change handling runs
    // as for a user.
    void reiterWaehlen(int index) const {
        QTabBar* bar = w<QTabWidget>("pc_rechnungen")->tabBar();
        mausklick(bar, bar->tabRect(index).center());
    }
    // The invoice and registration overviews each have their own grid, picked by the document kind
    // given at construction.
    DataGrid* liste() const {
        return w<DataGrid>(art == Belegart::Rechnung ? QStringLiteral("gr_rechnungen") : QStringLiteral("gr_anmeldungen"));
    }
    DataSet& belege() const { return *liste()->dataSet(); }
    QStringList zeile(int r) const { return rasterZeile(liste(), r); }
    // Counts the lines the grid's model shows. Several rows of one document can collapse into one
    // line per VAT group.
    int zeilen() const { return liste()->model()->rowCount(); }
    // A click on a line of the list.
    void waehlen(int r) const {
        // Column 2 (the number) is clicked. scrollTo first makes sure visualRect lies inside the
        // viewport. The comparison confirms the dataset cursor followed the click.
        QTableView* v = liste()->view();
        const QModelIndex idx = v->model()->index(r, 2);
        v->scrollTo(idx);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
        QCOMPARE(belege().currentIndex(), r);
    }
    // A double click on a mark image or panel is what applies that mark to the selected document.
    void markieren(const QString& bild) const {
        QWidget* b = w(bild);
        QTest::mouseDClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void klick(const QString& name) const { mausklick(w(name)); }
    Belegart art;
    QPointer<Tfrm_rechnungen> f;
};

// Highest cancellation number (status 52) in a period; with no such row the null result converts
// to 0.
int nummerDerStornos(TestUmgebung& u, int periode) {
    return wert(u, QStringLiteral("select max(Rechnung_nr) from Artikelpositionen where Periode_re = :p and Status = 52"),
                {{QStringLiteral("p"), periode}})
        .toInt();
}

// The writer process: cancels invoice 2027/1 `anzahl` times in the
// database the test run set up, then exits.
int stornoMain(int argc, char** argv) {
    // Only a QCoreApplication is created, since this process opens no window.
    QCoreApplication app(argc, argv);
    // argv[1] is the "--storno" switch, argv[2] the data folder, argv[3] the database name and
    // argv[4] the number of cancellations. Exit codes: 2 for missing arguments, 3 without a
    // connection, 1 when a cancellation throws, 0 on success.
    if (argc < 5)
        return 2;
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    const QString datenbank = QString::fromLocal8Bit(argv[3]);
    const int anzahl = QString::fromLocal8Bit(argv[4]).toInt();
    ScriptedSeams seams;
    Tdm_datenbank dm;
    if (!ProzessVerbinden(dm, ordner, datenbank, QStringLiteral("storno"))) {
        std::cerr << "keine Verbindung\n";
        return 3;
    }
    // The first failing cancellation stops the loop and prints its message on stderr. The parent
    // shows that message when the exit code is not 0.
    try {
        for (int i = 0; i < anzahl; ++i)
            StornoErzeugen({1, Belegart::Rechnung, 2027, 1}, QDate(2027, 3, 15));
    } catch (const Fehler& f) {
        std::cerr << f.message().toStdString() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// Each test builds its own environment and seams. init runs before every test so that each starts
// with period 2027 in the settings.
class tst_uebersicht : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
    }

    // One line per invoice and VAT group with the cash book's paid amount:
    // nothing paid, paid and partly refunded, paid before the first print;
    // an invoice whose customer is missing does not appear.
    void linesAndPaymentState() {
        // Trace: invoice 2 totals 1234.50 and has 1000 in and 65.50 out, so it is paid 934.50 with
        // 300.00 left. Invoice 3 was never printed (total 0) yet received 100, so it shows
        // -100.00. Invoice 1's only entry belongs to 2026, so it shows 0.00 paid. Invoice 4's
        // customer 999 does not exist.
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        rechnungAnlegen(u.db(), 2027, 1, 500, {{2, 5, 100}});
        rechnungAnlegen(u.db(), 2027, 2, 1234.5, {{1, 1, 234.5}, {2, 10, 100}});
        rechnungAnlegen(u.db(), 2027, 3, 0, {{2, 1, 80}}); // never printed
        belegAnlegen(u.db(), Belegart::Rechnung, 2027, 4, QDate(2027, 3, 1), 70, {{2, 1, 70}}, 999);
        kassenbuchung(u.db(), 1, 2027, 2, 1000, 0);
        kassenbuchung(u.db(), 2, 2027, 2, 0, 65.5); // a refund
        kassenbuchung(u.db(), 3, 2027, 3, 100, 0);
        kassenbuchung(u.db(), 4, 2026, 1, 999, 0); // another period's invoice 1
        Uebersicht f;
        QCOMPARE(rasterTitel(f.liste()),
                 QStringList({"M", "Datum", "Rech.Nr.", "Vorgang", "BuchNr", "Kunde", "Kundename", "Re.betrag", "Bezahlt",
                              "Restbetrag", "Hinweis", "Bezahlt", "Bezahlt am"}));
        // Invoice 4 is missing, and invoice 2 yields two lines, one per VAT group, so the list has
        // 3 + 1 = 4 lines.
        QCOMPARE(f.zeilen(), 4);
        const QString vorgang = QStringLiteral("Gardasee Frühlingsreise");
        const QString kunde = QStringLiteral("Müller Hans-Peter");
        // Lines come with the highest number first. Column 11 is the row's stored
        // Rechnungsbetrag_Bezahlt (12.5 from seeding), not the cash-book sum shown in column 8.
        QCOMPARE(f.zeile(0), QStringList({"0", "01.03.2027", "3", vorgang, "GS-2027-01", "3", kunde, "0,00", "100,00",
                                          "-100,00", "", "12,50", ""}));
        QCOMPARE(f.zeile(1), QStringList({"0", "01.03.2027", "2", vorgang, "GS-2027-01", "3", kunde, "1.234,50", "934,50",
                                          "300,00", "", "12,50", ""}));
        QCOMPARE(f.zeile(2), f.zeile(1)); // the second VAT group
        QCOMPARE(f.zeile(3), QStringList({"0", "01.03.2027", "1", vorgang, "GS-2027-01", "3", kunde, "500,00", "0,00",
                                          "500,00", "", "12,50", ""}));
        // the paid columns of the document are there but not shown
        QTableView* v = f.liste()->view();
        QVERIFY(!v->isColumnHidden(8) && !v->isColumnHidden(9));
        QVERIFY(v->isColumnHidden(11) && v->isColumnHidden(12));
        QCOMPARE(f.belege().value(QStringLiteral("Kundenname")).toString(), kunde);
        // a title click sorts ascending, a second one descending
        f.liste()->sortByTitleClick(7);
        QCOMPARE(f.zeile(0).at(2), QStringLiteral("3"));
        f.liste()->sortByTitleClick(7);
        QCOMPARE(f.zeile(0).at(2), QStringLiteral("2"));
    }

    // "jünger als 6 Monate" (chosen when the tab opens) starts 180 days
    // before today; "Alle Rechnungen" shows every document. The same for
    // registrations, whose overview hides the paid columns.
    void periodChoice() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        const QDate heute = kJetzt.date();
        // These dates sit at the edge of the window. At 181 days back a document is outside it,
        // and at exactly 180 days back it is inside, so the boundary day counts.
        rechnungAnlegen(u.db(), 2026, 1, 10, {{2, 1, 10}}, heute.addDays(-181));
        rechnungAnlegen(u.db(), 2026, 2, 10, {{2, 1, 10}}, heute.addDays(-180));
        belegAnlegen(u.db(), Belegart::Anmeldung, 2026, 1, heute.addDays(-181), 10, {{2, 1, 10}});
        belegAnlegen(u.db(), Belegart::Anmeldung, 2027, 1, heute, 10, {{2, 1, 10}});
        {
            Uebersicht f;
            QCOMPARE(f.w<RadioGroup>("rg_rechnungen_anzeigen")->itemIndex(), 1);
            QCOMPARE(f.zeilen(), 1);
            QCOMPARE(f.zeile(0).at(2), QStringLiteral("2"));
            // Button 0 of the group is "Alle Rechnungen". Clicking it re-reads the list, and both
            // 2026 invoices appear.
            mausklick(f.w<RadioGroup>("rg_rechnungen_anzeigen")->button(0));
            QCOMPARE(f.zeilen(), 2);
            // the registration tab is not for invoices
            QTabWidget* reiter = f.w<QTabWidget>("pc_rechnungen");
            QVERIFY(!reiter->isTabEnabled(2));
            QCOMPARE(reiter->tabText(1), QStringLiteral("Übersicht Rechnungen"));
            // another tab closes the list
            f.reiterWaehlen(0);
            // Leaving the overview tab closes the dataset. Later tests rely on this to re-read the
            // list by switching tabs away and back.
            QVERIFY(!f.belege().isOpen());
        }
        Uebersicht a(Belegart::Anmeldung);
        QCOMPARE(a.w<QTabWidget>("pc_rechnungen")->tabText(2), QStringLiteral("Übersicht Anmeldebestätigungen"));
        QVERIFY(!a.w<QTabWidget>("pc_rechnungen")->isTabEnabled(1));
        QCOMPARE(a.zeilen(), 1);
        QCOMPARE(rasterTitel(a.liste()), QStringList({"M", "Datum", "Anm.Nr.", "Vorgang", "BuchNr", "Kunde", "Kundename",
                                                      "An.betrag", "Hinweis", "Bezahlt", "Bezahlt am", "Restbetrag"}));
        // The registration's date is today, so it passes the six-month filter while the
        // 181-day-old one does not. Only the first nine columns are compared, and column 11
        // (Restbetrag) is empty.
        QCOMPARE(a.zeile(0).mid(0, 9), QStringList({"0", "15.03.2027", "1", "Gardasee Frühlingsreise", "GS-2027-01", "3",
                                                    "Müller Hans-Peter", "10,00", ""}));
        QCOMPARE(a.zeile(0).at(11), QString());
        for (int c : {9, 10, 11})
            QVERIFY(a.liste()->view()->isColumnHidden(c));
        mausklick(a.w<RadioGroup>("rg_anmeldungen_anzeigen")->button(0));
        QCOMPARE(a.zeilen(), 2);
    }

    // A double click on a mark image marks every row of the document (both
    // VAT lines), the list returns to the line, the neutral panel clears;
    // registrations have their own marks; a document deleted meanwhile is
    // left alone with a message; a label typed is kept for the user.
    void colourMarks() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        rechnungAnlegen(u.db(), 2027, 1, 100, {{2, 1, 100}});
        // Invoice 2 has three rows, with VAT 1, 2 and 2, which make two lines. The list then reads
        // invoice 3, invoice 2 group A, invoice 2 group B and invoice 1.
        rechnungAnlegen(u.db(), 2027, 2, 300, {{1, 1, 100}, {2, 1, 100}, {2, 1, 100}});
        rechnungAnlegen(u.db(), 2027, 3, 100, {{2, 1, 100}});
        const QString marken = QStringLiteral("select count(*) from Artikelpositionen where Rechnung_nr = :n and "
                                              "Farbmarkierung = :m");
        auto markiert = [&](int nr, int m) {
            return wert(u, marken, {{QStringLiteral("n"), nr}, {QStringLiteral("m"), m}}).toInt();
        };
        Uebersicht f;
        QCOMPARE(f.zeilen(), 4);
        f.waehlen(2); // invoice 2, VAT group B
        f.markieren(QStringLiteral("img_markerrot1"));
        // The red mark 1 is stored as 2 on all three of invoice 2's rows, including the VAT 1 row
        // that was not selected. The other invoices keep 0.
        QCOMPARE(markiert(2, 2), 3);
        QCOMPARE(markiert(1, 0) + markiert(3, 0), 2);
        // After the update the cursor is back on the same line, the VAT 2 group, and the other
        // line of the same invoice (row 1) shows the new mark as well.
        QCOMPARE(f.belege().currentIndex(), 2);
        QCOMPARE(f.belege().asInt(QStringLiteral("MWST")), 2);
        QCOMPARE(f.belege().asInt(QStringLiteral("Farbmarkierung")), 2);
        QCOMPARE(f.belege().rowValue(1, f.belege().fieldIndex(QStringLiteral("Farbmarkierung"))).toInt(), 2);
        f.markieren(QStringLiteral("pnl_markerneutral"));
        QCOMPARE(markiert(2, 0), 3);
        // another workstation deletes invoice 3 while it is listed
        f.waehlen(0);
        u.db().execute(QStringLiteral("delete from Artikelpositionen where Rechnung_nr = 3"));
        f.markieren(QStringLiteral("img_markerblau"));
        QCOMPARE(s.messageTexts(), QStringList{uebersichtstexte::BelegNichtMehrVorhanden});
        QCOMPARE(wert(u, QStringLiteral("select count(*) from Artikelpositionen where Farbmarkierung <> 0")).toInt(), 0);
        QCOMPARE(f.zeilen(), 3);
        // the label beside an image
        auto* text = f.w<QLineEdit>("ed_markergelb");
        QCOMPARE(text->text(), QStringLiteral("Sonstiges 1"));
        text->setFocus();
        text->selectAll();
        schreiben(text, QStringLiteral("Reklamation"));
        // Return commits the typed label. The test then reads it back as the text of invoice mark
        // 6.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(FarbmarkierungText(Belegart::Rechnung, 6), QStringLiteral("Reklamation"));

        // A registration with two VAT rows. Marking it must reach both rows through Angebot_nr.
        belegAnlegen(u.db(), Belegart::Anmeldung, 2027, 1, QDate(2027, 3, 1), 10, {{2, 1, 10}, {1, 1, 5}});
        Uebersicht a(Belegart::Anmeldung);
        QCOMPARE(a.w<QLineEdit>("ed_anmarker1")->text(), QStringLiteral("Angenommen"));
        QCOMPARE(a.w<QLineEdit>("ed_anmarker5")->text(), QStringLiteral("Abgelehnt"));
        a.waehlen(0);
        a.markieren(QStringLiteral("img_anmarker5"));
        QCOMPARE(wert(u, QStringLiteral("select count(*) from Artikelpositionen where Angebot_nr = 1 and "
                                        "Farbmarkierung = 5"))
                     .toInt(),
                 2);
    }

    // A cancellation of invoice 7 of 2013, made while the settings already
    // say 2014, takes 2013's next number; every column is copied, the
    // amounts, quantities and VAT negated, dated today, status 52, its note
    // naming the invoice; the invoice itself stays. Cancelling the
    // cancellation turns everything positive again.
    void cancellation() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        // The settings' period is set later than the invoice's. This shows that the cancellation
        // numbers within the invoice's own period 2013 and not within the current one.
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2014"));
        rechnungAnlegen(u.db(), 2013, 7, 250, {{2, 2, 100}, {1, 1, 50}}, QDate(2013, 5, 2));
        rechnungAnlegen(u.db(), 2013, 9, 10, {{2, 1, 10}}, QDate(2013, 6, 2));
        rechnungAnlegen(u.db(), 2014, 20, 10, {{2, 1, 10}}, QDate(2014, 1, 2));
        const int vorher = wert(u, QStringLiteral("select max(ID_Artikelpositionen) from Artikelpositionen")).toInt();

        // Period 2013 already holds numbers 7 and 9, so the next number is 10. The 2014 invoice 20
        // does not affect it.
        QCOMPARE(StornoErzeugen({1, Belegart::Rechnung, 2013, 7}, kJetzt.date()), 10);
        QSqlQuery q = u.db().query(QStringLiteral(
            "select ID_Artikelpositionen, Periode_re, Position_X, Menge, Menge1, Menge2, Preis, Rechnungsbetrag, "
            "Rechnungsbetrag_Bezahlt, MWSTABetrag, MWSTBBetrag_O, MWSTCBetrag, Status, Hinweis, Rechnungsdatum, "
            "Valutadatum, Kunde, ID_VG, MWST, Identifikation, ZahlungsStatus, Kopftext from Artikelpositionen "
            "where Rechnung_nr = 10 order by Position_X"));
        struct Erwartet {
            int position;
            double menge, preis;
            int mwst;
        };
        // Quantities are negated while the unit price stays positive, so each line's value turns
        // negative. Invoice 7 has 2 × 100 + 1 × 50, which gives the -250 total per row.
        const QList<Erwartet> erwartet{{1, -2, 100, 2}, {2, -1, 50, 1}};
        QSet<int> ids;
        for (const Erwartet& e : erwartet) {
            QVERIFY(q.next());
            ids << q.value(0).toInt();
            // New rows take IDs above every existing one. The ID set checked after the loop shows
            // the two rows got different IDs.
            QVERIFY(q.value(0).toInt() > vorher);
            QCOMPARE(q.value(1).toInt(), 2013);
            QCOMPARE(q.value(2).toInt(), e.position);
            QCOMPARE(q.value(3).toDouble(), e.menge);
            QCOMPARE(q.value(4).toDouble(), e.menge);
            // Menge2 and MWSTCBetrag were never seeded. The copy leaves MWSTCBetrag null, and
            // Menge2 reads as 0.
            QCOMPARE(q.value(5).toDouble(), 0.0);
            QCOMPARE(q.value(6).toDouble(), e.preis);
            QCOMPARE(q.value(7).toDouble(), -250.0);
            QCOMPARE(q.value(8).toDouble(), -12.5);
            QCOMPARE(q.value(9).toDouble(), -3.25);
            QCOMPARE(q.value(10).toDouble(), -4.5);
            QVERIFY(q.value(11).isNull());
            QCOMPARE(q.value(12).toInt(), 52);
            QCOMPARE(q.value(13).toString(), QStringLiteral("Storno von Rechnung Nr. 7"));
            QCOMPARE(toDateTime(q.value(14)), QDateTime(kJetzt.date(), QTime(0, 0)));
            QCOMPARE(toDateTime(q.value(15)), QDateTime(kJetzt.date(), QTime(0, 0)));
            QCOMPARE(q.value(16).toInt(), 3);
            QCOMPARE(q.value(17).toInt(), 1);
            QCOMPARE(q.value(18).toInt(), e.mwst);
            QCOMPARE(q.value(19).toString(), QStringLiteral("RECHNUNG"));
            QCOMPARE(q.value(20).toString(), QStringLiteral("Keine Zahlung"));
            QCOMPARE(q.value(21).toString(), QStringLiteral("Kopf"));
        }
        QVERIFY(!q.next());
        QCOMPARE(ids.size(), 2);
        // the invoice is unchanged
        QCOMPARE(wert(u, QStringLiteral("select sum(Menge) from Artikelpositionen where Rechnung_nr = 7")).toDouble(), 3.0);
        QCOMPARE(wert(u, QStringLiteral("select count(*) from Artikelpositionen where Rechnung_nr = 7 and Status = 50")).toInt(),
                 2);

        // the cancellation of the cancellation
        QCOMPARE(StornoErzeugen({1, Belegart::Rechnung, 2013, 10}, kJetzt.date()), 11);
        QCOMPARE(wert(u, QStringLiteral("select sum(Menge) from Artikelpositionen where Rechnung_nr = 11")).toDouble(), 3.0);
        QCOMPARE(wert(u, QStringLiteral("select min(Rechnungsbetrag) from Artikelpositionen where Rechnung_nr = 11")).toDouble(),
                 250.0);
        QCOMPARE(wert(u, QStringLiteral("select max(Hinweis) from Artikelpositionen where Rechnung_nr = 11")).toString(),
                 QStringLiteral("Storno von Rechnung Nr. 10"));
        QCOMPARE(nummerDerStornos(u, 2014), 0);
    }

    // Through the screen: the question (No changes nothing), the message,
    // the new line; a cancellation that fails on its second row leaves no
    // row behind, shows the rolled-back message, writes the protocol and
    // keeps the list open; an invoice deleted meanwhile is reported, not
    // "cancelled".
    void cancellationOnTheScreen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        rechnungAnlegen(u.db(), 2027, 1, 100, {{2, 1, 100}});
        // invoice 2's second row still carries the registration it came from
        rechnungAnlegen(u.db(), 2027, 2, 300, {{2, 1, 100}, {2, 2, 100}});
        u.db().execute(QStringLiteral("update Artikelpositionen set Periode_an = 2027, Angebot_nr = 4 where "
                                      "Rechnung_nr = 2 and Position_X = 2"));
        const int zeilenVorher = u.anzahl(QStringLiteral("select * from Artikelpositionen"));
        Uebersicht f;
        QCOMPARE(f.zeilen(), 2);
        f.waehlen(1); // invoice 1
        // The queued false answers "No" to the confirmation. The row count afterwards proves
        // nothing was written.
        s.answers.enqueue(false);
        f.klick(QStringLiteral("btn_storno"));
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Storno-Generierung starten?"));
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), zeilenVorher);
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_storno"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Stornogenerierung abgeschlossen.")});
        QCOMPARE(f.zeilen(), 3);
        QCOMPARE(f.zeile(0).at(2), QStringLiteral("3"));
        QCOMPARE(f.zeile(0).at(7), QStringLiteral("-100,00"));
        QCOMPARE(f.zeile(0).at(10), QStringLiteral("Storno von Rechnung Nr. 1"));

        // the failing one
        s.clear();
        f.waehlen(1); // invoice 2
        QCOMPARE(f.belege().asInt(QStringLiteral("Rechnung_nr")), 2);
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_storno"));
        QCOMPARE(s.messages.size(), 1);
        QVERIFY2(s.messages.at(0).text.startsWith(QStringLiteral("Transaktion wurde zurückgesetzt!Fehler ")),
                 qPrintable(s.messages.at(0).text));
        QVERIFY(s.messages.at(0).text.size() > QStringLiteral("Transaktion wurde zurückgesetzt!Fehler ").size());
        // Only the one row of cancellation 3 was added. The row written before the failure was
        // rolled back, and number 4 does not exist.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), zeilenVorher + 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 4")), 0);
        QVERIFY(!u.db().inTransaction());
        const QStringList p = protokoll(u);
        QVERIFY(!p.isEmpty());
        // The protocol text after the first '|' holds the entry. It must start with the prefix and
        // stay within 150 characters.
        const QString zeile = p.last().section(u'|', 1);
        QVERIFY2(zeile.startsWith(QStringLiteral("Fehler Rechnungsstorno: ")), qPrintable(zeile));
        QVERIFY(zeile.size() <= 150);
        QVERIFY(f.belege().isOpen());
        QCOMPARE(f.zeilen(), 3);

        // gone meanwhile
        s.clear();
        f.waehlen(2); // invoice 1
        u.db().execute(QStringLiteral("delete from Artikelpositionen where Rechnung_nr = 1"));
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_storno"));
        QCOMPARE(s.messageTexts(),
                 QStringList{QStringLiteral("Transaktion wurde zurückgesetzt!Fehler Rechnung konnte nicht gefunden werden!")});
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 4")), 0);
        QCOMPARE(f.zeilen(), 2);
    }

    // Two workstations cancelling at the same time draw different numbers.
    void concurrentCancellations() {
        TestUmgebung u(Daten::Demo);
        // The invoice has three rows, so every cancellation must add exactly three rows under one
        // number.
        rechnungAnlegen(u.db(), 2027, 1, 100, {{2, 1, 100}, {1, 1, 20}, {2, 3, 10}});
        constexpr int prozesse = 3;
        constexpr int jeProzess = 6;
        QList<QProcess*> laeufe;
        for (int i = 0; i < prozesse; ++i) {
            auto* p = new QProcess(this);
            // Each child is this same binary started with "--storno", which main hands to
            // stornoMain. All children write to the database this run set up.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--storno"), u.ordner(), u.datenbankName(), QString::number(jeProzess)});
            laeufe << p;
        }
        for (QProcess* p : laeufe) {
            // Each process is given up to three minutes. On a failure, the child's stderr becomes
            // the failure text.
            QVERIFY(p->waitForFinished(180000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QString::fromLocal8Bit(p->readAllStandardError())));
        }
        QSqlQuery q = u.db().query(QStringLiteral("select Rechnung_nr, count(*) from Artikelpositionen where Status = 52 "
                                                  "group by Rechnung_nr order by Rechnung_nr"));
        QList<int> nummern, erwartet;
        while (q.next()) {
            nummern << q.value(0).toInt();
            QCOMPARE(q.value(1).toInt(), 3);
        }
        // 3 processes × 6 cancellations = 18 numbers. With invoice 1 taken, they must be exactly 2
        // to 19, each used once. A gap or a shared number breaks the list or the per-number count
        // of 3.
        for (int i = 2; i <= prozesse * jeProzess + 1; ++i)
            erwartet << i;
        QCOMPARE(nummern, erwartet);
    }

    // A cancellation prints as a credit note: written as PDF from the
    // overview it carries the credit-note caption. The PDF folder falls
    // back to the program's folder when blank and must exist; the
    // registration overview has its own message.
    void creditNoteAndOutputs() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        // Total 0 means not printed yet. Its cancellation, number 2, is written as the first line
        // and is what the PDF is made from.
        rechnungAnlegen(u.db(), 2027, 1, 0, {{2, 2, 89}}, kJetzt.date());
        StornoErzeugen({1, Belegart::Rechnung, 2027, 1}, kJetzt.date());
        belegAnlegen(u.db(), Belegart::Anmeldung, 2027, 3, kJetzt.date(), 0, {{2, 1, 89}});
        TEinstellungen& e = TEinstellungen::instanz();
        // A blank PDF setting makes the print fall back to "Rechnungen_PDF" under the program
        // folder. That folder is created first because the print requires it to exist. The print
        // then stores the folder in the setting.
        e.setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), QString());
        const QString ordner = Programmordner() + QStringLiteral("Rechnungen_PDF");
        QDir().mkpath(ordner);
        QString pdf;
        {
            Uebersicht f;
            f.waehlen(0); // the cancellation, number 2
            f.klick(QStringLiteral("btn_rechnung_pdf"));
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("PDF wurde im Ordner abgelegt ") + ordner});
            QCOMPARE(e.pdfAblage(), ordner);
            const QStringList dateien = QDir(ordner).entryList({QStringLiteral("*.pdf")});
            QCOMPARE(dateien.size(), 1);
            pdf = ordner + u'/' + dateien.at(0);
            QProcess p;
            // pdftotext from the system extracts the layout text, so the credit-note caption can
            // be checked.
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(text.contains(QStringLiteral("Gutschrift Nr.")), qPrintable(text));
            // the print wrote the credit note's (negative) total back
            QVERIFY(wert(u, QStringLiteral("select max(Rechnungsbetrag) from Artikelpositionen where Rechnung_nr = 2"))
                        .toDouble() < -178.0 + 0.001);
            // the PDF issued the credit note: its archived version is listed
            int versionen = -1;
            // The versions form runs modally. This zero-delay timer fires inside its event loop,
            // reads the number of listed versions and closes the form, so the click below returns.
            QTimer::singleShot(0, [&] {
                if (auto* v = qobject_cast<Tfrm_belegversionen*>(QApplication::activeModalWidget())) {
                    versionen = static_cast<int>(v->versionen().size());
                    v->reject();
                }
            });
            f.klick(QStringLiteral("btn_rechnung_versionen"));
            QCOMPARE(versionen, 1);
            // a folder that does not exist
            s.clear();
            // The setting now names a folder under the PDF folder that was never created. The
            // print must refuse with the path message.
            e.setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), ordner + QStringLiteral("/fehlt"));
            f.klick(QStringLiteral("btn_rechnung_pdf"));
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Pfad für PDF Ablage nicht gefunden!")});
            // the preview shows the pages
            int seiten = 0;
            // The display hook is replaced so the rendered report's page count is captured instead
            // of opening a window. The previous hook is put back right after.
            const auto alt = Tfrm_vorschau::setAnzeige(
                [&](const report::RenderedReport& b, QWidget*) { seiten = b.pageCount(); });
            f.klick(QStringLiteral("btn_rechnung_vorschau"));
            Tfrm_vorschau::setAnzeige(alt);
            QCOMPARE(seiten, 1);
        }
        s.clear();
        e.setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), ordner);
        Uebersicht a(Belegart::Anmeldung);
        a.waehlen(0);
        a.klick(QStringLiteral("btn_anmeldung_pdf"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("PDf Anmeldebestätigung im Ordner ") + ordner +
                                               QStringLiteral(" erstellt!")});
        // The registration's PDF lands in the same folder next to the credit note, which makes two
        // files.
        QCOMPARE(QDir(ordner).entryList({QStringLiteral("*.pdf")}).size(), 2);
        // mailing hands the registration's PDF to the mail client
        s.clear();
        a.klick(QStringLiteral("btn_anmeldung_mailen"));
        QCOMPARE(s.mails.size(), 1);
        QCOMPARE(s.mails.at(0).attachments.size(), 1);
    }

    // A double click on an invoice line, with the form running modally,
    // starts an income in a cash book beside it with the invoice's trip,
    // period and number; saved there, the overview shows the new paid amount
    // when it is read again. "Auszahlung Kasse" starts an expense.
    void paymentThroughTheCashBook() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        rechnungAnlegen(u.db(), 2027, 5, 400, {{2, 4, 100}});
        // This form is opened with exec, not through Uebersicht. exec blocks, so all clicks run
        // from the zero-delay timer inside its loop.
        QPointer<Tfrm_rechnungen> f = Tfrm_rechnungen::erzeugen(true);
        QPointer<Tfrm_kassenbuch> kasse;
        QStringList nachher;
        QString periode, nummer, ausgabeSichtbar;
        auto arbeit = [&] {
            QTabBar* bar = kind<QTabWidget>(f.data(), QStringLiteral("pc_rechnungen"))->tabBar();
            mausklick(bar, bar->tabRect(1).center());
            auto* liste = kind<DataGrid>(f.data(), QStringLiteral("gr_rechnungen"));
            QTableView* v = liste->view();
            const QPoint punkt = v->visualRect(v->model()->index(0, 2)).center();
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, punkt);
            // A single click first sets the current line. The double click then opens the cash
            // book, which is found as the visible top-level Tfrm_kassenbuch.
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, punkt);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* k = qobject_cast<Tfrm_kassenbuch*>(w); k && k->isVisible())
                    kasse = k;
            QVERIFY(kasse);
            QVERIFY(QTest::qWaitForWindowExposed(kasse));
            periode = kind<QLineEdit>(kasse.data(), QStringLiteral("ed_periode_e"))->text();
            nummer = kind<QLineEdit>(kasse.data(), QStringLiteral("ed_rechnungsnummer_e"))->text();
            auto* betrag = kind<QLineEdit>(kasse.data(), QStringLiteral("ed_einnahme"));
            mausklick(betrag);
            schreiben(betrag, QStringLiteral("150"));
            mausklick(kind<QPushButton>(kasse.data(), QStringLiteral("btn_uebernehmen")));
            mausklick(kind<QPushButton>(kasse.data(), QStringLiteral("btn_schliessen")));
            // read again
            mausklick(bar, bar->tabRect(0).center());
            mausklick(bar, bar->tabRect(1).center());
            nachher = rasterZeile(liste, 0);
            // a refund
            v->selectRow(0);
            mausklick(kind<QPushButton>(f.data(), QStringLiteral("btn_auszahlung")));
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* k = qobject_cast<Tfrm_kassenbuch*>(w); k && k->isVisible())
                    kasse = k;
            QVERIFY(kasse);
            // The result is kept as a string because the checks run after exec returns. pn_ausgabe
            // being visible means the expense side was opened.
            ausgabeSichtbar = kasse->findChild<QWidget*>(QStringLiteral("pn_ausgabe"))->isVisible() ? "ja" : "nein";
        };
        // The form is the timer's context object, so the work is dropped if the form is gone.
        // Closing the cash book and rejecting the form end exec.
        QTimer::singleShot(0, f.data(), [&] {
            arbeit();
            if (kasse)
                kasse->close();
            f->reject();
        });
        f->exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(periode, QStringLiteral("2027"));
        QCOMPARE(nummer, QStringLiteral("5"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch where Periode = 2027 and Rechnungsnummer = 5 and "
                                         "Einnahme = 150 and ID_VG = 1")),
                 1);
        // 400 total, 150 paid through the cash book, and 250 left.
        QCOMPARE(nachher.mid(7, 3), QStringList({"400,00", "150,00", "250,00"}));
        QCOMPARE(ausgabeSichtbar, QStringLiteral("ja"));
    }

    // "Rechnung ändern" asks with the invoice's number and loads it into the
    // entry; the export writes the shown columns of every line.
    void changeAndExport() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        rechnungAnlegen(u.db(), 2027, 8, 178, {{2, 2, 89}});
        Uebersicht f;
        f.waehlen(0);
        s.answers.enqueue(false);
        f.klick(QStringLiteral("btn_rechnung_aendern"));
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Rechnung 8 ändern ?"));
        QCOMPARE(s.questions.at(0).title, QString());
        // Answering No leaves the form out of change mode.
        QVERIFY(!f.f->aenderungsmodus());
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_rechnung_aendern"));
        QVERIFY(f.f->aenderungsmodus());
        // Answering Yes loads the invoice into the entry tab, which closes the overview list.
        QCOMPARE(f.w<QTabWidget>("pc_rechnungen")->currentIndex(), 0);
        QVERIFY(!f.belege().isOpen());

        // Returning to the overview re-opens the list for the export.
        f.reiterWaehlen(1);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("rechnungen.csv"));
        bool geschrieben = false;
        // The export dialog is modal. The timer sets text format and the file, runs the export and
        // accepts, and the button's flag is kept for the check below.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->setFormat(ExportFormat::Text);
            d->setDatei(datei);
            geschrieben = d->btn_exportierenClick();
            d->accept();
        });
        f.klick(QStringLiteral("btn_rechnungen_exportieren"));
        QVERIFY(geschrieben);
        QFile csv(datei);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromUtf8(csv.readAll());
        QVERIFY2(inhalt.contains(QStringLiteral("Gardasee Frühlingsreise")), qPrintable(inhalt));
        QVERIFY2(inhalt.contains(QStringLiteral("178,00")), qPrintable(inhalt));
        // 12,50 appears only in the hidden paid column, so its absence shows that hidden columns
        // are left out of the export.
        QVERIFY2(!inhalt.contains(QStringLiteral("12,50")), qPrintable(inhalt)); // the hidden paid column
    }
};

int main(int argc, char** argv) {
    // The "--storno" switch is checked before any application object exists, because stornoMain
    // builds its own QCoreApplication. Otherwise the widgets need a QApplication and the test
    // slots run.
    if (argc > 1 && std::strcmp(argv[1], "--storno") == 0)
        return stornoMain(argc, argv);
    QApplication app(argc, argv);
    tst_uebersicht t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_uebersicht.moc"
