// The company's IBAN and BIC on the settings screen, typed as a user does
// at 1366 x 768: checked when the field is left, a bad value brings the
// message and leaves the row as it was, a good one is stored without blanks.
#include "core/tst_einstellungen_fenster.h"
#include "platform/dataset.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

using namespace zelvano;
using namespace zelvano::test;

namespace {

QString konto(TestUmgebung& u, const char* spalte) {
    return u.db()
        .scalar(QStringLiteral("select %1 from Firmenstamm where Firma = 1").arg(QLatin1String(spalte)))
        .toString();
}

} // namespace

class tst_firmenkonto : public QObject {
    Q_OBJECT
private slots:
    void accountTypedOnTheCompanyPage() {
        TestUmgebung u;
        ScriptedSeams s;
        EinstellungsFenster f;
        f.f->setGeometry(0, 0, 1366, 768);
        f.f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.f.get()));
        auto* seiten = f.w<QTabWidget>(QStringLiteral("pc_einstellungen"));
        mausklick(seiten->tabBar(), seiten->tabBar()->tabRect(2).center());
        QCOMPARE(seiten->tabText(seiten->currentIndex()), QStringLiteral("Druckbild"));
        auto* iban = f.w<QLineEdit>(QStringLiteral("ed_iban_fi"));
        auto* bic = f.w<QLineEdit>(QStringLiteral("ed_bic_fi"));
        f.w<QScrollArea>(QStringLiteral("sb_druckbild"))->ensureWidgetVisible(iban);
        QCoreApplication::processEvents();
        for (QLineEdit* e : {iban, bic}) {
            QVERIFY(e->isVisible() && e->isEnabled());
            QVERIFY(QRect(0, 0, 1366, 768).contains(QRect(e->mapTo(f.f.get(), QPoint(0, 0)), e->size())));
        }
        QCOMPARE(iban->text(), QString());

        auto eintippen = [&](QLineEdit* e, const QString& text) {
            mausklick(e);
            QVERIFY(e->hasFocus());
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
            schreiben(e, text);
            QTest::keyClick(e, Qt::Key_Tab); // on to the next field
        };

        // a wrong check digit: the message, the field as before, the row untouched
        eintippen(iban, QStringLiteral("at61 1904 3002 3457 3202"));
        QCOMPARE(s.messageTexts(),
                 QStringList{QStringLiteral("Die Prüfziffern der IBAN stimmen nicht. Bitte die IBAN noch einmal vergleichen.")});
        QCOMPARE(s.messages.at(0).kind, MessageKind::Warning);
        QCOMPARE(iban->text(), QString());
        QVERIFY(!f.w<DataSet>(QStringLiteral("tbl_firmenstamm"))->isEditing());

        // blanks and small letters are fine; shown in blocks
        s.messages.clear();
        eintippen(iban, QStringLiteral("at61 1904 3002 3457 3201"));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'|')));
        QCOMPARE(iban->text(), QStringLiteral("AT61 1904 3002 3457 3201"));

        eintippen(bic, QStringLiteral("BKAU AT"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Der BIC hat 8 oder 11 Stellen: Bankcode, Ländercode, Ortscode "
                                                              "und wahlweise die Filiale (z. B. BKAUATWW).")});
        QCOMPARE(bic->text(), QString());
        s.messages.clear();
        eintippen(bic, QStringLiteral("bkau at ww"));
        QCOMPARE(bic->text(), QStringLiteral("BKAUATWW"));

        // nothing is written before the screen closes
        QCOMPARE(konto(u, "Bankkontonummer"), QString());
        mausklick(f.w<QPushButton>(QStringLiteral("btn_schliessen")));
        QVERIFY(!f.f->isVisible());
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(konto(u, "Bankkontonummer"), QStringLiteral("AT611904300234573201"));
        QCOMPARE(konto(u, "Bankleitzahl"), QStringLiteral("BKAUATWW"));

        // shown again: the stored account; a bad IBAN typed and the screen
        // closed at once by Escape is refused all the same
        f.oeffnen();
        f.f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.f.get()));
        mausklick(seiten->tabBar(), seiten->tabBar()->tabRect(2).center());
        f.w<QScrollArea>(QStringLiteral("sb_druckbild"))->ensureWidgetVisible(iban);
        QCOMPARE(iban->text(), QStringLiteral("AT61 1904 3002 3457 3201"));
        QCOMPARE(bic->text(), QStringLiteral("BKAUATWW"));
        mausklick(iban);
        QTest::keyClick(iban, Qt::Key_End);
        QTest::keyClick(iban, Qt::Key_Backspace);
        QTest::keyClick(iban, Qt::Key_Escape);
        QVERIFY(!f.f->isVisible());
        QCOMPARE(s.messageTexts(),
                 QStringList{QStringLiteral("Eine IBAN aus AT hat 20 Stellen, eingegeben wurden 19.")});
        QCOMPARE(konto(u, "Bankkontonummer"), QStringLiteral("AT611904300234573201"));

        // cleared: the company has no account any more
        s.messages.clear();
        f.oeffnen();
        f.f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.f.get()));
        mausklick(seiten->tabBar(), seiten->tabBar()->tabRect(2).center());
        f.w<QScrollArea>(QStringLiteral("sb_druckbild"))->ensureWidgetVisible(iban);
        eintippen(iban, QString());
        f.schliessen();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(konto(u, "Bankkontonummer"), QString());
        QCOMPARE(konto(u, "Bankleitzahl"), QStringLiteral("BKAUATWW"));
    }

    void accountNeedsTheCompanyRow() {
        TestUmgebung u;
        ScriptedSeams s;
        u.db().execute(QStringLiteral("delete from Firmenstamm"));
        EinstellungsFenster f;
        for (const char* name : {"ed_iban_fi", "ed_bic_fi"})
            QVERIFY2(!f.w<QLineEdit>(QString::fromLatin1(name))->isEnabled(), name);
        f.schliessen();
        QVERIFY(s.messages.isEmpty());
    }
};

QTEST_MAIN(tst_firmenkonto)
#include "tst_firmenkonto.moc"
