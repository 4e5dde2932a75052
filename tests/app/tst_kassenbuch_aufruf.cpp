// The cash book as the program reaches it: a double click on an invoice of
// the (modal) customer screen starts its payment in a cash book beside it,
// which takes clicks and keys while the customer screen stays open.
#include "app/anwendung.h"
#include "core/sitzung.h"
#include "core/u_main.h"
#include "masterdata/u_kundenstammdaten.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace zelvano;
using namespace zelvano::test;

namespace {


// Returns the first visible top-level window named frm_kassenbuch, or nullptr when none is open,
// so it can serve directly as the polled condition of QTRY_VERIFY.
QWidget* offenesKassenbuch() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frm_kassenbuch") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class tst_kassenbuch_aufruf : public QObject {
    Q_OBJECT

private slots:
    void rechnungDoppelklickStartetZahlung() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The session user is set before TAnwendung is built, so the screens opened below already
        // see a logged-in user.
        Sitzung.BenutzerName = QStringLiteral("admin");
        // invoice 2026/5 of customer 1 on trip 3
        u.db().execute(QStringLiteral(
            "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Position_X, Kunde, "
            "ID_VG, Artikel, Menge, Preis, Rechnungsdatum, Status, Rechnungsbetrag, Farbmarkierung, Name_EKU) values "
            "(9001, 1, 2026, 5, 1, 1, 3, 'BUS01', 1, 300, '2026-10-12 00:00:00', 50, 300, 0, '')"));
        TAnwendung anwendung;
        Tfrm_kundenstammdaten* kunden = frm_kundenstammdaten;
        QVERIFY(kunden);
        QPointer<QWidget> kasse;
        QStringList gesehen;
        // The checks run while the customer screen is up; whatever they find,
        // both windows close afterwards, so a failure never hangs the test.
        auto arbeit = [&] {
            auto* liste = kind<DataGrid>(kunden, QStringLiteral("gr_kunden"));
            // Customer 1 is selected because that is the customer the inserted invoice row belongs
            // to.
            QVERIFY(liste->dataSet()->locate(QStringLiteral("Kunde"), {1}));
            kind<QTabWidget>(kunden, QStringLiteral("pc_kunden"))->setCurrentIndex(2);
            auto* rechnungen = kind<DataGrid>(kunden, QStringLiteral("gr_rechnungen"));
            // The invoice data is waited for, not assumed, because it only becomes open and filled
            // after the tab change.
            QTRY_VERIFY(rechnungen->dataSet()->isOpen() && !rechnungen->dataSet()->isEmpty());
            QTableView* v = rechnungen->view();
            // Row 0 is the only invoice of customer 1, so double clicking its column 2 cell starts
            // the payment of invoice 2026/5.
            const QModelIndex idx = v->model()->index(0, 2);
            doppelklick(v->viewport(), v->visualRect(idx).center());
            QTRY_VERIFY(offenesKassenbuch());
            kasse = offenesKassenbuch();
            QVERIFY(QTest::qWaitForWindowExposed(kasse));
            QVERIFY(kunden->isVisible());
            DataSet* kb = kind<DataGrid>(kasse, QStringLiteral("gr_kassenbuch"))->dataSet();
            // Insert state means a new cash book entry has been started but not yet posted; the
            // table stays empty until btn_uebernehmen is clicked.
            QCOMPARE(kb->state(), DataSet::State::Insert);
            gesehen << kind<QComboBox>(kasse, QStringLiteral("cb_vorgang_e"))->currentText()
                    << kind<QLineEdit>(kasse, QStringLiteral("ed_periode_e"))->text()
                    << kind<QLineEdit>(kasse, QStringLiteral("ed_rechnungsnummer_e"))->text();
            auto* betrag = kind<QLineEdit>(kasse, QStringLiteral("ed_einnahme"));
            mausklick(betrag);
            // The amount is typed with a decimal comma, and the query below expects it to be
            // stored as 299.95.
            schreiben(betrag, QStringLiteral("299,95"));
            mausklick(kind<QPushButton>(kasse, QStringLiteral("btn_uebernehmen")));
            mausklick(kind<QPushButton>(kasse, QStringLiteral("btn_schliessen")));
        };
        // exec() blocks in its own event loop, so the work is queued with a zero timeout and runs
        // once that loop is running.
        QTimer::singleShot(0, kunden, [&] {
            arbeit();
            if (kasse)
                kasse->close();
            // Rejecting the dialog ends exec() and returns control to the checks below.
            kunden->reject();
        });
        kunden->exec();
        // The cash book fields are filled from the invoice: trip 3 is shown by its name, with
        // period 2026 and number 5.
        QCOMPARE(gesehen, QStringList({"Donaukreuzfahrt Passau–Budapest", "2026", "5"}));
        // Any message raised through the scripted seams fails the test, and the message texts are
        // printed.
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
        QSqlQuery q = u.db().query(QStringLiteral("select ID_VG, Periode, Rechnungsnummer, Einnahme from Kassenbuch"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QCOMPARE(q.value(1).toInt(), 2026);
        QCOMPARE(q.value(2).toInt(), 5);
        QCOMPARE(q.value(3).toDouble(), 299.95);
        // Exactly one cash book row may exist after the single posting.
        QVERIFY(!q.next());
        // Running the pending deferred deletes lets the QPointer show whether the closed cash book
        // window was destroyed, rather than only hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!kasse);
    }
};

QTEST_MAIN(tst_kassenbuch_aufruf)
#include "tst_kassenbuch_aufruf.moc"
