// "XRechnung erzeugen" beside the header of the document form: before an
// invoice was saved it says so; after saving one it writes that invoice's
// XRechnung into the PDF folder, or names the missing Leitweg-ID; with an
// invoice loaded for a change, that one. Registrations have no such button.
#include "core/einstellungen.h"
#include "documents/u_rechnungen.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The exact text of the message for a click before any invoice was saved; the test compares it
// against the whole message list.
const QString kKeineRechnung = QStringLiteral("Bitte zuerst eine Rechnung speichern.");

// Owns one document form made by erzeugen. true builds the invoice form, false the registration
// form. The QPointer lets the destructor notice whether the form is already gone.
class Fenster {
public:
    // A fixed size is set before showing, so the layout, and with it the visibility checks in
    // klick, does not depend on a default window size.
    explicit Fenster(bool rechnungen = true) : f(Tfrm_rechnungen::erzeugen(rechnungen)) {
        f->resize(1366, 768);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.data()));
    }
    // Closes the form only while it still exists, deletes it (a null pointer deletes nothing) and
    // flushes deferred deletions, so nothing queued by the form outlives the test.
    ~Fenster() {
        if (f)
            f->close();
        delete f.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.data(), name);
    }
    // Fails with the button's name when it is hidden or disabled, so a click never silently goes
    // to a button the user could not press.
    void klick(const QString& name) const {
        auto* b = w<QPushButton>(name);
        QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Header for a customer, one article, saved without printing.
    void rechnungSpeichern(const QString& kunde) const {
        w<QLineEdit>("ed_kunde_re")->setText(kunde);
        w<QLineEdit>("ed_vorgang")->setText(QStringLiteral("1"));
        w<QLineEdit>("ed_buchungsnummer")->setText(QStringLiteral("GS-2027-01"));
        klick(QStringLiteral("btn_kopfdaten"));
        auto* artikel = w<QLineEdit>("ed_artikel");
        artikel->setFocus();
        // Typing the article number and leaving the field with Tab enters it as a user would,
        // before the save without printing.
        QTest::keyClicks(artikel, QStringLiteral("BUS01"));
        QTest::keyClick(artikel, Qt::Key_Tab);
        klick(QStringLiteral("btn_ohnedruck"));
    }
    QPointer<Tfrm_rechnungen> f;
};

} // namespace

class tst_xrechnung_knopf : public QObject {
    Q_OBJECT
private slots:
    // One form goes through three states: nothing saved, a saved invoice whose customer lacks a
    // Leitweg-ID and then gets one, and an invoice loaded for a change.
    void writesTheSavedInvoice() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        QTemporaryDir ordner;
        TEinstellungen& e = TEinstellungen::instanz();
        // Period 2027 in the settings gives the saved invoice Periode_re 2027, which the count
        // query and the file name "2027XRechnung …" rely on.
        e.setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
        // The temporary directory is the PDF folder, so the emptiness check and the file path
        // below refer only to what this test wrote.
        e.setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), ordner.path());
        Fenster f;
        QCOMPARE(f.w<QPushButton>("btn_xrechnung")->text(), QStringLiteral("XRechnung erzeugen"));

        f.klick(QStringLiteral("btn_xrechnung"));
        // Before any save, the click gives exactly one message and no other.
        QCOMPARE(s.messageTexts(), QStringList{kKeineRechnung});

        // Customer 27 is saved as invoice 1 of period 2027, as the count below confirms.
        f.rechnungSpeichern(QStringLiteral("27"));
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Rechnung wurde abgespeichert."));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Periode_re = 2027 and Rechnung_nr = 1 "
                                         "and Kunde = 27")),
                 1);
        // the customer has no Leitweg-ID yet: the message, no file
        f.klick(QStringLiteral("btn_xrechnung"));
        QCOMPARE(s.messageTexts().last(),
                 QStringLiteral("Für den Kunden Alpentechnik Huber GmbH ist keine Leitweg-ID hinterlegt.\r\r"
                                "Ohne Leitweg-ID kann keine XRechnung erzeugt werden."));
        // A missing Leitweg-ID writes no file at all, so the folder stays empty.
        QVERIFY(QDir(ordner.path()).isEmpty());

        u.db().execute(QStringLiteral("update Kundenstamm set LeitwegID = '991-01234-44' where Kunde = 27"));
        f.klick(QStringLiteral("btn_xrechnung"));
        // The file name is the period followed by "XRechnung" and the invoice number, e.g.
        // "2027XRechnung 1.xml".
        const QString datei = ordner.filePath(QStringLiteral("2027XRechnung 1.xml"));
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Die XRechnung wurde gespeichert:\r\r") + datei);
        QFile x(datei);
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QByteArray xml = x.readAll();
        // The new Leitweg-ID appears as the buyer reference, and the article appears by its name.
        QVERIFY(xml.contains("<ram:BuyerReference>991-01234-44</ram:BuyerReference>"));
        QVERIFY(xml.contains("<ram:Name>Busplatz Standard</ram:Name>"));

        // an invoice loaded for a change is the one written
        u.db().execute(QStringLiteral("update Artikelpositionen set Rechnung_nr = 7 where Rechnung_nr = 1 and Periode_re = 2027"));
        // Queued answers are consumed in order; this one confirms the question asked on loading
        // invoice 7 for a change.
        s.answers.enqueue(true); // "Rechnung 7 ändern ?"
        f.f->rechnungAendern(2027, 7);
        f.klick(QStringLiteral("btn_xrechnung"));
        QCOMPARE(s.messageTexts().last(),
                 QStringLiteral("Die XRechnung wurde gespeichert:\r\r") + ordner.filePath(QStringLiteral("2027XRechnung 7.xml")));
    }

    void noButtonForRegistrations() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f(false);
        // The registration form still has the button, but it is never visible there.
        QVERIFY(!f.w<QPushButton>("btn_xrechnung")->isVisible());
    }
};

QTEST_MAIN(tst_xrechnung_knopf)
#include "tst_xrechnung_knopf.moc"
