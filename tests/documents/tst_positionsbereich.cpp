// The position editor of document entry with numbers beyond what a position
// may hold: typed key by key, such a quantity, price or discount is refused
// with a message instead of losing digits, and the total the editor shows is
// always the one stored in the local table.
#include "core/einstellungen.h"
#include "documents/erfassung_logik.h"
#include "documents/u_rechnungen.h"
#include "platform/dataset.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

const QString kMengeAusserhalb = QStringLiteral("Die Menge muss zwischen -999.999.999,99 und 999.999.999,99 liegen.");
const QString kGesamtAusserhalb =
    QStringLiteral("Der Gesamtbetrag muss zwischen -999.999.999,99 und 999.999.999,99 liegen.");

class Fenster {
public:
    Fenster() : f(Tfrm_rechnungen::erzeugen(true)) {
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.data()));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.data()));
        kind<QLineEdit>(f.data(), "ed_kunde_re")->setText(QStringLiteral("3"));
        kind<QLineEdit>(f.data(), "ed_vorgang")->setText(QStringLiteral("1"));
        kind<QLineEdit>(f.data(), "ed_buchungsnummer")->setText(QStringLiteral("GS-2027-01"));
        kind<QPushButton>(f.data(), "btn_kopfdaten")->click();
        // an article whose trip price is 149,00, then on to the quantity
        QTest::keyClicks(w<QLineEdit>("ed_artikel"), QStringLiteral("BUS01"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ~Fenster() {
        if (f)
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T = QWidget>
    T* w(const char* name) const {
        return kind<T>(f.data(), QString::fromLatin1(name));
    }
    DataSet& pos() const { return *w<DataSet>("tbl_positionen"); }
    // Types into the focused field as a user does (everything selected first) and leaves it with Tab.
    void tippenUndWeiter(QWidget* feld, const QString& text) const {
        QCOMPARE(QApplication::focusWidget(), feld);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab);
    }
    double gespeichert(TestUmgebung& u, const char* feld) const {
        return u.lokal().scalar(QStringLiteral("select %1 from Artikelpositionen").arg(QString::fromLatin1(feld))).toDouble();
    }
    QPointer<Tfrm_rechnungen> f;
};

} // namespace

class tst_positionsbereich : public QObject {
    Q_OBJECT
private slots:
    void mengeAusserhalbWirdAbgewiesen_data() {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("meldung");
        // more digits than the field ever showed: none of them may vanish unseen
        QTest::newRow("17 Stellen") << "99999999999999999" << kMengeAusserhalb;
        QTest::newRow("negativ") << "-1000000000" << kMengeAusserhalb;
        // a quantity that fits, with a total that does not (149,00 each)
        QTest::newRow("Gesamtbetrag") << "999999999" << kGesamtAusserhalb;
    }
    void mengeAusserhalbWirdAbgewiesen() {
        QFETCH(QString, getippt);
        QFETCH(QString, meldung);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        auto* menge = f.w<QDoubleSpinBox>("ed_menge");
        QCOMPARE(f.gespeichert(u, "Gesamt"), 149.0);

        f.tippenUndWeiter(menge, getippt);
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(s.messages.first().text, meldung);
        // the quantity is typed again; nothing of it reached the row or the table
        QCOMPARE(QApplication::focusWidget(), menge);
        QCOMPARE(menge->value(), 1.0);
        QCOMPARE(f.pos().asDouble(QStringLiteral("Menge")), 1.0);
        QCOMPARE(f.gespeichert(u, "Menge"), 1.0);
        QCOMPARE(f.gespeichert(u, "Gesamt"), 149.0);
        QCOMPARE(f.w<QDoubleSpinBox>("ed_gesamt")->value(), 149.0);

        // a quantity in the range is taken as typed, total shown = total stored
        f.tippenUndWeiter(menge, QStringLiteral("6000000"));
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(f.gespeichert(u, "Menge"), 6000000.0);
        QCOMPARE(f.gespeichert(u, "Gesamt"), 894000000.0);
        QCOMPARE(f.w<QDoubleSpinBox>("ed_gesamt")->value(), 894000000.0);
        QCOMPARE(f.w<QDoubleSpinBox>("ed_gesamt")->text(), QStringLiteral("894.000.000,00"));
    }

    void preisUndRabattAusserhalb() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        f.tippenUndWeiter(f.w<QDoubleSpinBox>("ed_menge"), QStringLiteral("1000"));
        QCOMPARE(f.gespeichert(u, "Gesamt"), 149000.0);

        // a price that makes the total too large: the stored price comes back
        auto* preis = f.w<QComboBox>("cb_preis");
        preis->setFocus();
        f.tippenUndWeiter(preis, QStringLiteral("2000000"));
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(s.messages.first().text, kGesamtAusserhalb);
        QCOMPARE(preis->currentText(), QStringLiteral("149,00"));
        QCOMPARE(f.pos().asDouble(QStringLiteral("Preis")), 149.0);
        QCOMPARE(f.gespeichert(u, "Preis"), 149.0);
        QCOMPARE(f.w<QDoubleSpinBox>("ed_gesamt")->value(), 149000.0);

        // a discount beyond the range
        auto* rabatt = f.w<QDoubleSpinBox>("ed_rabatt");
        rabatt->setFocus();
        f.tippenUndWeiter(rabatt, QStringLiteral("12345678901"));
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(s.messages.last().text,
                 QStringLiteral("Der Rabatt muss zwischen -999.999.999,99 und 999.999.999,99 liegen."));
        QCOMPARE(rabatt->value(), 0.0);
        QCOMPARE(f.gespeichert(u, "Rabatt"), 0.0);
        QCOMPARE(f.gespeichert(u, "Gesamt"), 149000.0);
        QCOMPARE(f.w<QDoubleSpinBox>("ed_gesamt")->value(), 149000.0);
    }
};

QTEST_MAIN(tst_positionsbereich)
#include "tst_positionsbereich.moc"
