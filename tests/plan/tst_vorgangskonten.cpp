// The trip's accounts in the plan window as a user works them: its
// invoices with what the cash book received, its registrations, its
// cash-book entries with the tax they contain, the colour marks, the
// payment started from an invoice and "Erstellen" beside the modal window.
// Driven by mouse events on the offscreen platform at 1366 x 768.
#include "core/sitzung.h"
#include "documents/u_rechnungen.h"
#include "documents/u_vorschau.h"
#include "finance/kassenbuch_logik.h"
#include "finance/u_kassenbuch.h"
#include "plan/u_tischeverwaltung.h"
#include "plan/vorgangskonten_logik.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The default trip for position() and the window classes, and the ID_VG of every trip booking in
// konten().
constexpr int Reise = 1; // "Gardasee Frühlingsreise" of the demo: tabs Bus, Hotel, Restaurant

// Counter shared by every call to position() in the process and never reset, so ids of positions
// stay distinct across tests; pre-increment makes the first id 5001.
int naechstePosition = 5000;

// One position of a document of the trip.
void position(Connection& c, int kunde, const QString& schluessel, int nummer, int status, double betrag,
              int ort = 0, int objekt = 0, const QString& hinweis = QString(), int periode = 2026, int firma = 1,
              int vorgang = Reise) {
    // The key "re" fills Periode_re and Rechnung_nr; any other key, as "an" here, fills Periode_an
    // and Angebot_nr instead.
    const bool re = schluessel == QLatin1String("re");
    // Braced-init-list elements are evaluated left to right, so :x reads naechstePosition after
    // :id incremented it, and Position_X equals the row id; :b is bound to both Preis and
    // Rechnungsbetrag, and every row starts with Farbmarkierung 0.
    c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, %1, %2, Position_X, Kunde, ID_VG, "
                             "Artikel, Menge, Preis, Rechnungsdatum, Status, Rechnungsbetrag, Farbmarkierung, Name_EKU, "
                             "OrtObjekt, Objektnummer, Hinweis) values (:id, :f, :p, :n, :x, :k, :vg, 'BUS01', 1, :b, "
                             "'2026-10-12 00:00:00', :s, :b, 0, '', :o, :on, :h)")
                  .arg(re ? QStringLiteral("Periode_re") : QStringLiteral("Periode_an"),
                       re ? QStringLiteral("Rechnung_nr") : QStringLiteral("Angebot_nr")),
              {{QStringLiteral("id"), ++naechstePosition},
               {QStringLiteral("f"), firma},
               {QStringLiteral("p"), periode},
               {QStringLiteral("n"), nummer},
               {QStringLiteral("x"), naechstePosition},
               {QStringLiteral("k"), kunde},
               {QStringLiteral("vg"), vorgang},
               {QStringLiteral("b"), betrag},
               {QStringLiteral("s"), status},
               {QStringLiteral("o"), ort},
               {QStringLiteral("on"), objekt},
               {QStringLiteral("h"), hinweis}});
}

// Type 1 puts betrag into Einnahme and type 0 into Ausgabe; any other type leaves both at 0.
// Vorgang, Periode and Rechnungsnummer are QVariants so konten() can pass QVariant() for an entry
// with no trip or no invoice.
void buchung(Connection& c, int firma, int id, int typ, double betrag, double mwst, QVariant vorgang, QVariant periode,
             QVariant rechnung, const QString& text = QString(), const QString& auszug = QString()) {
    c.execute(QStringLiteral("insert into Kassenbuch (Firma, WirtschaftsJahr, ID, Datum, Typ, Einnahme, Ausgabe, MwSt, Konto, "
                             "Buchungstext, Auszugsnummer, ID_VG, Periode, Rechnungsnummer) values (:f, 2030, :id, "
                             "'2030-03-01 00:00:00', :t, :e, :a, :m, 'Kasse', :text, :az, :vg, :p, :r)"),
              {{QStringLiteral("f"), firma},
               {QStringLiteral("id"), id},
               {QStringLiteral("t"), typ},
               {QStringLiteral("e"), typ == 1 ? betrag : 0.0},
               {QStringLiteral("a"), typ == 0 ? betrag : 0.0},
               {QStringLiteral("m"), mwst},
               {QStringLiteral("text"), text},
               {QStringLiteral("az"), auszug},
               {QStringLiteral("vg"), vorgang},
               {QStringLiteral("p"), periode},
               {QStringLiteral("r"), rechnung}});
}

// Invoice 2026/5 of Müller (five positions, 100,00, on object 3 of tab
// "Hotel", paid 50,00 on the trip and 10,00 without one; 30,00 paid on
// company 2's invoice of the same number count nowhere here); invoice
// 2026/7 of Öhlinger (250,00, unpaid); a draft 2026/6 of status 40;
// registration 2026/4 of Müller (two positions) and a draft 2026/9; an
// expense of 119,00 at 19 % and an income of 107,00 at 7 % on the trip.
void konten(TestUmgebung& u) {
    Connection& c = u.db();
    // Each of the five rows carries Rechnungsbetrag 100, and the invoice test expects 100,00
    // rather than 500,00, so the list does not add the rows' amounts.
    for (int i = 0; i < 5; ++i)
        position(c, 3, QStringLiteral("re"), 5, 50, 100, 2, 3, QStringLiteral("Anzahlung"));
    // OrtObjekt 1 shows as "Bus", 2 as "Hotel" and 3 as "Restaurant" in the lists, matching the
    // trip's tab order.
    position(c, 1, QStringLiteral("re"), 7, 50, 250, 1, 12);
    // Status 40 keeps this invoice out of the list, which expects two rows.
    position(c, 1, QStringLiteral("re"), 6, 40, 80);
    // Two rows of registration 4 at 320 each; the list expects one row showing 320,00.
    position(c, 3, QStringLiteral("an"), 4, 50, 320, 3, 2);
    position(c, 3, QStringLiteral("an"), 4, 50, 320, 3, 2);
    position(c, 1, QStringLiteral("an"), 9, 10, 90);
    // Counts toward invoice 5 through period 2026 and number 5; the "A-1" statement number and the
    // text show up in the Ausgaben list.
    buchung(c, 1, 1, 1, 50, 0, Reise, 2026, 5, QStringLiteral("Anzahlung Müller"), QStringLiteral("A-1"));
    // No trip, yet company 1 with period 2026 and number 5: it still counts, so Bezahlt is 50 + 10
    // = 60; it is left out of Ausgaben, which lists only trip entries.
    buchung(c, 1, 2, 1, 10, 0, QVariant(), 2026, 5);
    // Company 2: without it Bezahlt stays 60 rather than 90.
    buchung(c, 2, 1, 1, 30, 0, QVariant(), 2026, 5);
    buchung(c, 1, 3, 0, 119, 19, Reise, QVariant(), QVariant(), QStringLiteral("Busmiete"));
    // Text of 204 characters; the Ausgaben row expects only the 200 x's.
    buchung(c, 1, 4, 1, 107, 7, Reise, QVariant(), QVariant(), QString(200, u'x') + QStringLiteral("REST"));
}

// The plan window shown without blocking, at the size of a small screen.
struct Fenster {
    // The unique_ptr owns the window. QVERIFY in a constructor would only return from the
    // constructor and let the test go on, so qFatal stops the run instead.
    explicit Fenster(int vorgang = Reise) : f(std::make_unique<Tfrm_tischeverwaltung>(vorgang)) {
        f->resize(1366, 700);
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qFatal("plan window not exposed");
    }
    // Closes only a window still showing, since a test may already have closed it.
    ~Fenster() {
        if (f && f->isVisible())
            f->close();
    }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.get(), name);
    }
    // Shows a lower tab as a user does, by a click on its title.
    void lasche(const QString& seite) const {
        // Checks that the tab exists and can be seen before clicking, then that the click really
        // switched to it.
        auto* pc = w<QTabWidget>(QStringLiteral("pc_unten"));
        const int i = pc->indexOf(w(seite));
        QVERIFY(i >= 0 && pc->isTabVisible(i));
        mausklick(pc->tabBar(), pc->tabBar()->tabRect(i).center());
        QCOMPARE(pc->currentIndex(), i);
    }
    std::unique_ptr<Tfrm_tischeverwaltung> f;
};

// A click on a row of a grid (its second column).
void zeileWaehlen(DataGrid* g, int zeile) {
    QTableView* v = g->view();
    // Clicks the cell's centre in viewport coordinates, then checks that the dataset's current
    // record followed the clicked row.
    mausklick(v->viewport(), v->visualRect(v->model()->index(zeile, 1)).center());
    QCOMPARE(g->dataSet()->currentIndex(), zeile);
}

// Mark fields react to a double click; every test uses this on the im_*_marker widgets.
void markieren(QWidget* feld) { doppelklick(feld, feld->rect().center()); }

QList<int> markierungen(TestUmgebung& u, const QString& bedingung) {
    QList<int> l;
    // The condition is pasted into the SQL as it is. Ordering by id returns the positions in the
    // order position() inserted them.
    QSqlQuery q = u.db().query(QStringLiteral("select Farbmarkierung from Artikelpositionen where ") + bedingung +
                               QStringLiteral(" order by ID_Artikelpositionen"));
    while (q.next())
        l << q.value(0).toInt();
    return l;
}

// Gives the first visible top-level window with that object name, or nullptr. Tests use it both to
// wait for a window to appear and to check that it is gone.
QWidget* offenesFenster(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Runs `arbeit` while the plan window of the trip runs modally, as the
// trip list opens it; the window closes afterwards whatever the checks
// found.
void modal(const std::function<void(Tfrm_tischeverwaltung*)>& arbeit) {
    // Polls every 10 ms until the active modal widget is the plan window. warten and arbeit are
    // captured by reference, which holds only while oeffnen is still running the modal window.
    std::function<void()> warten = [&] {
        auto* plan = qobject_cast<Tfrm_tischeverwaltung*>(QApplication::activeModalWidget());
        if (!plan) {
            QTimer::singleShot(10, warten);
            return;
        }
        arbeit(plan);
        // A failed QVERIFY or QCOMPARE inside arbeit returns only from arbeit, so reject still
        // runs and ends the modal window that oeffnen waits on.
        plan->reject();
    };
    // The zero-delay timer fires once an event loop runs, which is the modal loop that oeffnen
    // starts.
    QTimer::singleShot(0, warten);
    Tfrm_tischeverwaltung::oeffnen(nullptr, Reise);
}

} // namespace

class tst_vorgangskonten : public QObject {
    Q_OBJECT

private slots:
    void invoicesShowWhatTheCashBookReceived() {
        TestUmgebung u(Daten::Demo);
        konten(u);
        ScriptedSeams s;
        Fenster f;
        f.lasche(QStringLiteral("ts_rechnungen"));
        auto* re = f.w<DataGrid>(QStringLiteral("gr_rechnungen"));
        QCOMPARE(rasterTitel(re), QStringList({"M", "Kunde", "Datum", "Rech.Nr.", "Re.betrag", "Bezahlt", "Restbetrag",
                                               "Objekt", "Objektort", "Hinweis"}));
        // newest number first; the draft of status 40 is not listed
        QCOMPARE(re->model()->rowCount(), 2);
        // mid(1) drops the mark column. Invoice 7 has no cash-book entry, so it shows Bezahlt 0,00
        // and Restbetrag equal to its 250,00.
        QCOMPARE(rasterZeile(re, 0).mid(1), QStringList({"Öhlinger Maria", "12.10.2026", "7", "250,00", "0,00", "250,00",
                                                         "12", "Bus", ""}));
        // Bezahlt 60,00 is the trip's 50 plus the 10 booked without a trip. Company 2's 30 is left
        // out, so Restbetrag is 100 − 60 = 40,00.
        QCOMPARE(rasterZeile(re, 1).mid(1), QStringList({"Müller Hans-Peter", "12.10.2026", "5", "100,00", "60,00",
                                                         "40,00", "3", "Hotel", "Anzahlung"}));
        // the grouped read agrees with the sum of one invoice's payments
        DataSet* ds = re->dataSet();
        // For each row, the grouped read must match SummeZahlungenErmitteln for company 1 and
        // period 2026: 0 for invoice 7 and 60 for invoice 5.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(ds->moveTo(i));
            QCOMPARE(ds->asDouble(QStringLiteral("BezahltLautKasse")),
                     SummeZahlungenErmitteln(u.db(), 1, 2026, ds->asInt(QStringLiteral("Rechnung_nr"))));
        }
        // a click on a title sorts, computed columns too
        QHeaderView* titel = re->view()->horizontalHeader();
        // Section 6 is Restbetrag, counting "M" as 0. An ascending sort puts 40,00 (invoice 5)
        // before 250,00 (invoice 7), the reverse of the default order.
        mausklick(titel->viewport(), QPoint(titel->sectionViewportPosition(6) + titel->sectionSize(6) / 2, titel->height() / 2));
        QCOMPARE((QStringList{rasterZeile(re, 0).at(3), rasterZeile(re, 1).at(3)}), QStringList({"5", "7"}));

        f.lasche(QStringLiteral("ts_anmeldungen"));
        auto* an = f.w<DataGrid>(QStringLiteral("gr_anmeldungen"));
        QCOMPARE(rasterTitel(an), QStringList({"M", "Kunde", "Datum", "Anm.Nr.", "An.betrag", "Objekt", "Objektort", "Hinweis"}));
        QCOMPARE(an->model()->rowCount(), 1);
        // The draft of status 10 is missing. Object 2 at OrtObjekt 3 shows as "Restaurant".
        QCOMPARE(rasterZeile(an, 0).mid(1), QStringList({"Müller Hans-Peter", "12.10.2026", "4", "320,00", "2", "Restaurant", ""}));
        for (const QString& n : {QStringLiteral("lbl_re_hinweis"), QStringLiteral("lbl_an_hinweis")})
            QCOMPARE(f.w<QLabel>(n)->text(),
                     QStringLiteral("Zuerst Lieferschein in der Liste auswählen und dann entsprechenden Knopf klicken."));
        // None of the steps above may raise a message.
        QVERIFY(s.messages.isEmpty());
    }

    void expensesShowTheTaxTheyContainAndTheirSums() {
        TestUmgebung u(Daten::Demo);
        konten(u);
        // Tax in a gross amount is gross × rate / (100 + rate): 119 at 19 % gives 19 and 107 at 7
        // % gives 7. At −100 the divisor is zero, and the row expects 0,00.
        buchung(u.db(), 1, 5, 0, 50, -100, Reise, QVariant(), QVariant()); // no amount contains such a rate
        ScriptedSeams s;
        Fenster f;
        f.lasche(QStringLiteral("ts_ausgaben"));
        auto* g = f.w<DataGrid>(QStringLiteral("gr_ausgaben"));
        QCOMPARE(rasterTitel(g), QStringList({"M", "Jahr", "ID", "Datum", "Geschäftsvorfall", "Konto", "Steuersatz", "Einnahme",
                                              "Ausgabe", "Umsatzsteuer", "Auszugsnummer", "Rechnungsnummer"}));
        // the trip's entries only, newest first
        QCOMPARE(g->model()->rowCount(), 4);
        // The first column holds the kind of entry as text.
        QCOMPARE(rasterZeile(g, 0), QStringList({"Ausgabe", "2030", "5", "01.03.2030", "", "Kasse", "-100,00", "0,00", "50,00",
                                                 "0,00", "", ""}));
        QCOMPARE(rasterZeile(g, 1), QStringList({"Einnahme", "2030", "4", "01.03.2030", QString(200, u'x'), "Kasse", "7,00",
                                                 "107,00", "0,00", "7,00", "", ""}));
        // An expense's tax counts negative, so 19 % in 119,00 shows as −19,00, while the income
        // above shows +7,00.
        QCOMPARE(rasterZeile(g, 2), QStringList({"Ausgabe", "2030", "3", "01.03.2030", "Busmiete", "Kasse", "19,00", "0,00",
                                                 "119,00", "-19,00", "", ""}));
        QCOMPARE(rasterZeile(g, 3), QStringList({"Einnahme", "2030", "1", "01.03.2030", "Anzahlung Müller", "Kasse", "0,00",
                                                 "50,00", "0,00", "0,00", "A-1", "5"}));
        // Sums of columns 7 to 9: Einnahme 107 + 50 = 157, Ausgabe 50 + 119 = 169, Umsatzsteuer 7
        // − 19 + 0 + 0 = −12.
        QCOMPARE((QStringList{g->footerText(7), g->footerText(8), g->footerText(9)}),
                 QStringList({"157,00", "169,00", "-12,00"}));
        QVERIFY(s.messages.isEmpty());
    }

    void aMarkWritesEveryPositionOfTheSelectedDocument() {
        TestUmgebung u(Daten::Demo);
        konten(u);
        ScriptedSeams s;
        // Sets the label for invoice mark 2 before the window is built. The list below shows that
        // label on the rot1 field, and marking rot1 writes 2.
        FarbmarkierungTextSetzen(Belegart::Rechnung, 2, QStringLiteral("Erinnerung"));
        Fenster f;
        f.lasche(QStringLiteral("ts_rechnungen"));
        auto* re = f.w<DataGrid>(QStringLiteral("gr_rechnungen"));
        // the labels as document entry named them
        const QStringList texte = [&] {
            QStringList l;
            for (const char* n : {"gruen", "rot1", "rot2", "rot3", "rot", "gelb", "blau", "neutral"})
                l << f.w(QStringLiteral("im_re_marker") + QLatin1String(n))->findChildren<QLabel*>().last()->text();
            return l;
        }();
        QCOMPARE(texte, QStringList({"Bezahlt", "Erinnerung", "2 Mahnung", "3 Mahnung", "Uneinbringbar", "Sonstiges 1",
                                     "Sonstiges 2", "Neutral"}));

        // Row 1, because invoice 7 sorts first.
        zeileWaehlen(re, 1); // 2026/5
        markieren(f.w(QStringLiteral("im_re_markerrot1")));
        // All five positions of invoice 5 take the mark, while invoice 7 keeps 0.
        QCOMPARE(markierungen(u, QStringLiteral("Rechnung_nr = 5")), QList<int>({2, 2, 2, 2, 2}));
        QCOMPARE(markierungen(u, QStringLiteral("Rechnung_nr = 7")), QList<int>({0}));
        // the list shows it and stays on the invoice
        QCOMPARE(re->dataSet()->asInt(QStringLiteral("Rechnung_nr")), 5);
        QCOMPARE(re->dataSet()->asInt(QStringLiteral("FarbMarkierung")), 2);
        // After the write the view stays on row 1 and does not jump back to the top.
        QCOMPARE(re->view()->currentIndex().row(), 1);
        // The neutral mark writes 0 back to every position.
        markieren(f.w(QStringLiteral("im_re_markerneutral")));
        QCOMPARE(markierungen(u, QStringLiteral("Rechnung_nr = 5")), QList<int>({0, 0, 0, 0, 0}));

        // registrations offer three marks
        f.lasche(QStringLiteral("ts_anmeldungen"));
        QStringList anTexte;
        for (QWidget* feld : f.w(QStringLiteral("ts_anmeldungen"))->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^im_an_marker"))))
            anTexte << feld->findChildren<QLabel*>().last()->text();
        QCOMPARE(anTexte, QStringList({"Bezahlt", "Uneinbringbar", "Neutral"}));
        zeileWaehlen(f.w<DataGrid>(QStringLiteral("gr_anmeldungen")), 0);
        markieren(f.w(QStringLiteral("im_an_markerrot")));
        // Both positions of registration 4 take 5, while the invoice positions keep the 0 written
        // by the neutral mark.
        QCOMPARE(markierungen(u, QStringLiteral("Angebot_nr = 4")), QList<int>({5, 5}));
        QCOMPARE(markierungen(u, QStringLiteral("Rechnung_nr = 5")), QList<int>({0, 0, 0, 0, 0}));
        QVERIFY(s.messages.isEmpty());
    }

    void previewAndMailOfTheSelectedInvoice() {
        TestUmgebung u(Daten::Demo);
        konten(u);
        ScriptedSeams s;
        // Replaces the preview display with a recorder that notes the page count as a message. The
        // returned previous display is put back further down.
        Tfrm_vorschau::Anzeige vorher = Tfrm_vorschau::setAnzeige([&](const report::RenderedReport& b, QWidget*) {
            s.messages.append({QStringLiteral("Vorschau %1").arg(b.pageCount()), QString(), MessageKind::Information});
        });
        Fenster f;
        f.lasche(QStringLiteral("ts_rechnungen"));
        zeileWaehlen(f.w<DataGrid>(QStringLiteral("gr_rechnungen")), 1);
        // Invoice 5 is selected and renders as one page.
        mausklick(f.w(QStringLiteral("btn_re_vorschau")));
        QCOMPARE(s.messageTexts(), QStringList({"Vorschau 1"}));
        mausklick(f.w(QStringLiteral("btn_re_email")));
        QCOMPARE(s.mails.size(), 1);
        QCOMPARE(s.mails[0].to, QStringList({"hp.mueller@example.org"}));
        QCOMPARE(s.mails[0].subject, QStringLiteral("Rechnung von Firma QUENDOR"));
        // The PDF goes into the test folder's EMAILS directory, named after invoice number 5.
        QCOMPARE(s.mails[0].attachments, QStringList({u.ordner() + QStringLiteral("EMAILS/RechnungNr_5.pdf")}));
        // the registration goes out with the registration texts
        f.lasche(QStringLiteral("ts_anmeldungen"));
        // No row is clicked here: the only registration, number 4, is mailed.
        mausklick(f.w(QStringLiteral("btn_an_email")));
        QCOMPARE(s.mails.size(), 2);
        QCOMPARE(s.mails[1].subject, QStringLiteral("Angebot von Firma QUENDOR"));
        QCOMPARE(s.mails[1].attachments, QStringList({u.ordner() + QStringLiteral("EMAILS/AnmeldungNr_4.pdf")}));
        Tfrm_vorschau::setAnzeige(vorher);
        // Mailing added no message beyond the preview's.
        QCOMPARE(s.messageTexts(), QStringList({"Vorschau 1"}));
    }

    // Without konten() every list is empty.
    void buttonsOnAnEmptyListDoNothing() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        for (const QString& seite : {QStringLiteral("ts_rechnungen"), QStringLiteral("ts_anmeldungen")}) {
            f.lasche(seite);
            const QString k = seite == QLatin1String("ts_rechnungen") ? QStringLiteral("re") : QStringLiteral("an");
            for (const QString& b : {QStringLiteral("vorschau"), QStringLiteral("drucken"), QStringLiteral("email")})
                mausklick(f.w(QStringLiteral("btn_%1_%2").arg(k, b)));
            markieren(f.w(QStringLiteral("im_%1_markergruen").arg(k)));
            QTableView* v = f.w<DataGrid>(k == QLatin1String("re") ? QStringLiteral("gr_rechnungen") : QStringLiteral("gr_anmeldungen"))->view();
            // Double-clicks a point of the empty grid where a row would be; with rows, a double
            // click opens the cash book.
            doppelklick(v->viewport(), QPoint(20, 20));
        }
        // Lets queued work from the clicks run before the checks.
        QCoreApplication::processEvents();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
        QVERIFY(s.mails.isEmpty());
        QVERIFY(!offenesFenster(QStringLiteral("frm_kassenbuch")));
        // No position exists at all, so the mark wrote nothing.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 0);
    }

    void aRowDoubleClickStartsThePaymentBesideTheModalWindow() {
        TestUmgebung u(Daten::Demo);
        konten(u);
        ScriptedSeams s;
        Sitzung.BenutzerName = QStringLiteral("admin");
        QStringList gesehen;
        QPointer<QWidget> kasse;
        modal([&](Tfrm_tischeverwaltung* plan) {
            auto* pc = kind<QTabWidget>(plan, QStringLiteral("pc_unten"));
            // Switches the tab directly, since this runs inside the modal loop rather than on a
            // shown Fenster.
            pc->setCurrentWidget(kind<QWidget>(plan, QStringLiteral("ts_rechnungen")));
            auto* re = kind<DataGrid>(plan, QStringLiteral("gr_rechnungen"));
            QTableView* v = re->view();
            // Column 2 of row 1 is the date of invoice 5.
            doppelklick(v->viewport(), v->visualRect(v->model()->index(1, 2)).center());
            QTRY_VERIFY(offenesFenster(QStringLiteral("frm_kassenbuch")));
            kasse = offenesFenster(QStringLiteral("frm_kassenbuch"));
            QVERIFY(QTest::qWaitForWindowExposed(kasse));
            DataSet* kb = kind<DataGrid>(kasse, QStringLiteral("gr_kassenbuch"))->dataSet();
            // The cash book opens on a new entry prefilled from the invoice: type 1, trip 1,
            // period 2026, number 5.
            QCOMPARE(kb->state(), DataSet::State::Insert);
            gesehen << kb->asString(QStringLiteral("Typ")) << kb->asString(QStringLiteral("ID_VG"))
                    << kind<QLineEdit>(kasse, QStringLiteral("ed_periode_e"))->text()
                    << kind<QLineEdit>(kasse, QStringLiteral("ed_rechnungsnummer_e"))->text();
            // the cash book takes clicks and keys above the modal plan window
            auto* betrag = kind<QLineEdit>(kasse, QStringLiteral("ed_einnahme"));
            mausklick(betrag);
            // The 40 is the 40,00 that invoice 5 still owes.
            schreiben(betrag, QStringLiteral("40"));
            mausklick(kind<QPushButton>(kasse, QStringLiteral("btn_uebernehmen")));
            mausklick(kind<QPushButton>(kasse, QStringLiteral("btn_schliessen")));
            QTRY_VERIFY(!offenesFenster(QStringLiteral("frm_kassenbuch")));
            // closing the cash book brought the entry into "Ausgaben" and the payment into the invoice
            auto* ausgaben = kind<DataGrid>(plan, QStringLiteral("gr_ausgaben"));
            // Four rows: the trip's three plus the new one. Einnahme becomes 157 + 40 = 197,00.
            gesehen << QString::number(ausgaben->model()->rowCount()) << ausgaben->footerText(7);
            QCOMPARE(re->dataSet()->asInt(QStringLiteral("Rechnung_nr")), 5);
            // Bezahlt is now 60 + 40 = 100,00 and Restbetrag 0,00.
            gesehen << rasterZeile(re, 1).at(5) << rasterZeile(re, 1).at(6);
        });
        // The QPointer is null if the cash book was already destroyed. Otherwise it is closed here
        // after a check inside the modal window failed.
        if (kasse)
            kasse->close();
        QCOMPARE(gesehen, QStringList({"1", "1", "2026", "5", "4", "197,00", "100,00", "0,00"}));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
        // Exactly one entry was stored with the values that were prefilled and typed.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch where ID_VG = 1 and Periode = 2026 and Rechnungsnummer = 5 "
                                         "and Einnahme = 40 and Typ = 1")),
                 1);
    }

    void depositAndPayoutStartEntriesOfTheTrip() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Sitzung.BenutzerName = QStringLiteral("admin");
        QStringList gesehen;
        modal([&](Tfrm_tischeverwaltung* plan) {
            kind<QTabWidget>(plan, QStringLiteral("pc_unten"))->setCurrentWidget(kind<QWidget>(plan, QStringLiteral("ts_ausgaben")));
            for (const QString& b : {QStringLiteral("btn_einzahlung"), QStringLiteral("btn_auszahlung")}) {
                mausklick(kind<QPushButton>(plan, b));
                QTRY_VERIFY(offenesFenster(QStringLiteral("frm_kassenbuch")));
                QWidget* kasse = offenesFenster(QStringLiteral("frm_kassenbuch"));
                DataSet* kb = kind<DataGrid>(kasse, QStringLiteral("gr_kassenbuch"))->dataSet();
                // Einzahlung must give type 1 and Auszahlung type 0, both on trip 1.
                gesehen << kb->asString(QStringLiteral("Typ")) + QLatin1Char('/') + kb->asString(QStringLiteral("ID_VG"));
                mausklick(kind<QPushButton>(kasse, QStringLiteral("btn_schliessen")));
                QTRY_VERIFY(!offenesFenster(QStringLiteral("frm_kassenbuch")));
            }
        });
        QCOMPARE(gesehen, QStringList({"1/1", "0/1"}));
        // the plan window is gone: a cash book closing later tells its lists no more
        QPointer<Tfrm_kassenbuch> spaeter = Tfrm_kassenbuch::erzeugen(nullptr);
        spaeter->show();
        QVERIFY(QTest::qWaitForWindowExposed(spaeter));
        spaeter->close();
        // Runs pending deleteLater calls; the null QPointer then shows that closing also deleted
        // the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!spaeter);
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
    }

    void erstellenOpensDocumentEntryThatTakesClicks() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Sitzung.BenutzerName = QStringLiteral("admin");
        QStringList gesehen;
        QPointer<QWidget> erfassung;
        modal([&](Tfrm_tischeverwaltung* plan) {
            kind<QTabWidget>(plan, QStringLiteral("pc_unten"))->setCurrentWidget(kind<QWidget>(plan, QStringLiteral("ts_rechnungen")));
            auto* re = kind<DataGrid>(plan, QStringLiteral("gr_rechnungen"));
            // No invoice exists yet, so the list starts empty.
            gesehen << QString::number(re->model()->rowCount());
            mausklick(kind<QPushButton>(plan, QStringLiteral("btn_re_erstellen")));
            QTRY_VERIFY(offenesFenster(QStringLiteral("frm_rechnungen")));
            erfassung = offenesFenster(QStringLiteral("frm_rechnungen"));
            auto* f = qobject_cast<Tfrm_rechnungen*>(erfassung.data());
            QVERIFY(f);
            QVERIFY(QTest::qWaitForWindowExposed(f));
            gesehen << kind<QLineEdit>(f, QStringLiteral("ed_vorgang"))->text()
                    << kind<QLineEdit>(f, QStringLiteral("ed_buchungsnummer"))->text()
                    << oeffnerName(f->zustand().oeffner) << (f->belegart() == Belegart::Rechnung ? "RE" : "AN");
            // it takes clicks and keys while the plan window runs modally
            auto* nummer = kind<QLineEdit>(f, QStringLiteral("ed_buchungsnummer"));
            mausklick(nummer);
            // Waits until the click has really given focus to the field inside the form shown over
            // the modal window.
            QTRY_COMPARE(QApplication::focusWidget(), nummer);
            // End puts the cursor after the number, so the typed X is appended.
            QTest::keyClick(nummer, Qt::Key_End);
            schreiben(nummer, QStringLiteral("X"));
            gesehen << nummer->text();
            // an invoice stored meanwhile shows once the form closes
            position(u.db(), 3, QStringLiteral("re"), 8, 50, 75);
            f->close();
            QTRY_VERIFY(!offenesFenster(QStringLiteral("frm_rechnungen")));
            gesehen << QString::number(re->model()->rowCount());
        });
        if (erfassung)
            erfassung->close();
        // The form showed trip 1, a prefilled number, the plan window as the one that opened it,
        // and the invoice kind.
        QCOMPARE(gesehen, QStringList({"0", "1", "GS-2027-01", "Tischeverwaltung", "RE", "GS-2027-01X", "1"}));
    }

    void theListsFollowTheBookingDialog() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        auto* re = f.w<DataGrid>(QStringLiteral("gr_rechnungen"));
        auto* an = f.w<DataGrid>(QStringLiteral("gr_anmeldungen"));
        auto* ausgaben = f.w<DataGrid>(QStringLiteral("gr_ausgaben"));
        // All three lists start empty because the window opens before konten() writes anything.
        QCOMPARE(re->model()->rowCount() + an->model()->rowCount() + ausgaben->model()->rowCount(), 0);
        konten(u);
        // Re-reads the lists without reopening the window.
        f.f->vorgangslistenNeuLesen();
        QCOMPARE(re->model()->rowCount(), 2);
        QCOMPARE(an->model()->rowCount(), 1);
        // The trip's three entries; entry 2 has no trip.
        QCOMPARE(ausgaben->model()->rowCount(), 3);
        // 7 − 19 = −12,00, the same sum as in the expenses test, since the −100 % row there adds
        // 0.
        QCOMPARE(ausgaben->footerText(9), QStringLiteral("-12,00"));
    }
};

// Creates the QApplication and runs every private slot as a test.
QTEST_MAIN(tst_vorgangskonten)
#include "tst_vorgangskonten.moc"
