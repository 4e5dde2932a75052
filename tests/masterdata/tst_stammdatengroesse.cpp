// The master-data screens on a 1366 x 768 display: each opens inside it,
// and its bottom row of buttons stays reachable there.
#include "core/sitzung.h"
#include "masterdata/u_angestellte.h"
#include "masterdata/u_artikelstammdaten.h"
#include "masterdata/u_kundenstammdaten.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

using namespace zelvano;
using namespace zelvano::test;

namespace {

using Maske = std::function<std::unique_ptr<QDialog>()>;

// Where `w` lies on the screen.
QRect aufDemSchirm(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

} // namespace

// Registers the dialog factory type with Qt's metatype system, so QTest::addColumn and QFETCH can
// carry it through the data table.
Q_DECLARE_METATYPE(Maske)

class TestStammdatengroesse : public QObject {
    Q_OBJECT
private slots:
    // Each row holds a factory, not a dialog, so every run builds a fresh dialog only after its
    // own test environment and session values are in place.
    void passtAufKleinenSchirm_data() {
        QTest::addColumn<Maske>("maske");
        QTest::newRow("Kunden") << Maske([] { return std::make_unique<Tfrm_kundenstammdaten>(); });
        QTest::newRow("Artikel") << Maske([] { return std::make_unique<Tfrm_artikelstammdaten>(); });
        QTest::newRow("Angestellte") << Maske([] { return std::make_unique<Tfrm_angestellte>(); });
    }
    void passtAufKleinenSchirm() {
        QFETCH(Maske, maske);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Sitzung.BenutzerName = QStringLiteral("admin");
        // The session values are set before maske() runs below, so each dialog is constructed
        // under this user.
        Sitzung.AktuellerBenutzer.RechteStatus = 0;
        // The screen is a fixed rectangle rather than the real display, so the check stays at 1366
        // x 768 whatever display runs the test.
        const QRect schirm(0, 0, 1366, 768);
        const std::unique_ptr<QDialog> f = maske();
        f->move(0, 0);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));

        // Opened as it comes, and again squeezed to the whole display.
        for (const bool ganzerSchirm : {false, true}) {
            if (ganzerSchirm) {
                // setGeometry sizes the client area, so the frame's margins are removed from the
                // screen first. With a frame of 8 left, 31 top, 8 right and 8 bottom, the client
                // becomes 8,31 with size 1350 x 729, and the frame then fills 0,0 to 1365,767
                // exactly.
                const QRect rahmen = f->frameGeometry(), innen = f->geometry();
                f->setGeometry(
                    schirm.marginsRemoved(QMargins(innen.left() - rahmen.left(), innen.top() - rahmen.top(),
                                                   rahmen.right() - innen.right(), rahmen.bottom() - innen.bottom())));
            }
            // Processes pending events so the move, show or resize takes effect before the
            // geometry is read.
            QTest::qWait(0);
            QVERIFY2(schirm.contains(f->frameGeometry()),
                     qPrintable(QStringLiteral("%1 x %2").arg(f->width()).arg(f->height())));
            for (const char* name :
                 {"btn_neu", "btn_uebernehmen", "btn_loeschen", "btn_abbrechen", "btn_hilfe", "btn_schliessen"}) {
                QWidget* knopf = kind(f.get(), QString::fromLatin1(name));
                // A button passes only if it is visible and its whole rectangle, mapped to global
                // coordinates, lies inside the screen.
                QVERIFY2(knopf->isVisible() && schirm.contains(aufDemSchirm(knopf)), name);
            }
        }
        // The scripted seams must have collected no messages during either pass.
        QVERIFY(s.messages.isEmpty());
        f->close();
    }
};

QTEST_MAIN(TestStammdatengroesse)
#include "tst_stammdatengroesse.moc"
