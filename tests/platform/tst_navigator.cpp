// The record navigator on both engines: the moves, the page size, saving a
// pending edit first (through the screen's hook, or posting with the failure
// shown), copying a row, and F2.
#include "platform/navigator.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Opens the article table sorted by Artikel and hands it to a navigator with a page size of 5. ds
// is declared before nav, so it is built first and destroyed after the navigator that was given
// its address.
struct Navi {
    explicit Navi(Connection& db) : ds(db) {
        ds.setTable(QStringLiteral("Artikelstamm"));
        ds.setSort(QStringLiteral("Artikel"));
        ds.open();
        nav.setDataSet(&ds);
        nav.setPageSize(5);
    }
    // Presses the real button, so each move goes through the navigator's own button wiring rather
    // than a direct call on the data set.
    void klick(Navigator::Button b) { nav.button(b)->click(); }
    DataSet ds;
    Navigator nav;
};

} // namespace

class tst_navigator : public QObject {
    Q_OBJECT
private slots:
    void bewegungen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Navi n(u.db());
        // Row count of the table, so Last is expected at anzahl - 1.
        const int anzahl = u.anzahl(QStringLiteral("select * from Artikelstamm"));
        const QStringList namen = {"nav_first", "nav_priorPage", "nav_prior", "nav_next", "nav_nextPage", "nav_last", "nav_copy"};
        // Casting the loop index assumes the Button values run from 0 in exactly this order, First
        // to Copy.
        for (int i = 0; i < namen.size(); ++i)
            QCOMPARE(n.nav.button(static_cast<Navigator::Button>(i))->objectName(), namen.at(i));
        // Copy stays hidden until setCopyVisible(true), as kopieren shows.
        QVERIFY(n.nav.button(Navigator::Button::Copy)->isHidden());
        n.klick(Navigator::Button::Next);
        QCOMPARE(n.ds.currentIndex(), 1);
        n.klick(Navigator::Button::NextPage);
        // One page of 5 from index 1 lands on 6.
        QCOMPARE(n.ds.currentIndex(), 6);
        n.klick(Navigator::Button::Prior);
        QCOMPARE(n.ds.currentIndex(), 5);
        n.klick(Navigator::Button::PriorPage);
        QCOMPARE(n.ds.currentIndex(), 0);
        // From 5 a page back reaches 0, and another PriorPage at 0 stays there with bof() true.
        n.klick(Navigator::Button::PriorPage);
        QCOMPARE(n.ds.currentIndex(), 0);
        QVERIFY(n.ds.bof());
        n.klick(Navigator::Button::Last);
        QCOMPARE(n.ds.currentIndex(), anzahl - 1);
        n.klick(Navigator::Button::NextPage);
        // At the last row NextPage does not move past the end.
        QCOMPARE(n.ds.currentIndex(), anzahl - 1);
        n.klick(Navigator::Button::First);
        QCOMPARE(n.ds.currentIndex(), 0);
        // Closed or empty: the buttons are disabled.
        n.ds.setFilter(QStringLiteral("1 = 0"));
        QVERIFY(!n.nav.button(Navigator::Button::Next)->isEnabled());
        n.ds.close();
        QVERIFY(!n.nav.button(Navigator::Button::First)->isEnabled());
        // None of these moves may show a message.
        QVERIFY(s.messages.isEmpty());
    }

    void speichertVorDerBewegung() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Navi n(u.db());
        bool erlaubt = false;
        int gefragt = 0;
        // The hook counts its calls and posts only when erlaubt is set; its return value tells the
        // navigator whether it may move on.
        n.nav.setSaveHook([&] {
            ++gefragt;
            if (erlaubt)
                n.ds.post();
            return erlaubt;
        });
        n.ds.setValue(QStringLiteral("Name_AR"), QStringLiteral("neu"));
        n.klick(Navigator::Button::Next);
        n.klick(Navigator::Button::Last);
        // Each refused move asked the hook once, and the row stayed on 0, still in Edit.
        QCOMPARE(gefragt, 2);
        QCOMPARE(n.ds.currentIndex(), 0);
        QCOMPARE(n.ds.state(), DataSet::State::Edit);
        erlaubt = true;
        n.klick(Navigator::Button::Next);
        QCOMPARE(n.ds.currentIndex(), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Name_AR = 'neu'")), 1);
        // A hook that reports success but leaves the row pending does not move.
        n.ds.setValue(QStringLiteral("Name_AR"), QStringLiteral("neu2"));
        // Reports success without posting; the navigator still stays, because the row is still
        // being edited.
        n.nav.setSaveHook([] { return true; });
        n.klick(Navigator::Button::Next);
        QCOMPARE(n.ds.currentIndex(), 1);
        // Drops the pending edit so the case without a hook starts from an unedited row.
        n.ds.cancel();

        // Without a hook: posted, a failure shown and no move.
        n.nav.setSaveHook({});
        n.ds.setValue(QStringLiteral("Artikel"), QStringLiteral("HP"));
        // With no hook the navigator posts by itself; this post is expected to fail, so exactly
        // one message is shown and the row stays in Edit at 1.
        n.klick(Navigator::Button::Next);
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(n.ds.currentIndex(), 1);
        QCOMPARE(n.ds.state(), DataSet::State::Edit);
    }

    void kopieren() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Navi n(u.db());
        n.nav.setCopyVisible(true);
        QVERIFY(!n.nav.button(Navigator::Button::Copy)->isHidden());
        QSignalSpy kopiert(&n.nav, &Navigator::copied);
        // Runs on the new row after copying; another Artikel lets the query below tell the copy
        // from its source.
        n.nav.afterCopy = [](DataSet& ds) { ds.setValue(QStringLiteral("Artikel"), QStringLiteral("KOPIE")); };
        QVERIFY(n.ds.locate(QStringLiteral("Artikel"), {QStringLiteral("GALA")}));
        n.klick(Navigator::Button::Copy);
        QCOMPARE(kopiert.count(), 1);
        // The copy is a pending insert that carries the source row's other fields, here its name
        // and price.
        QCOMPARE(n.ds.state(), DataSet::State::Insert);
        QCOMPARE(n.ds.asString(QStringLiteral("Name_AR")), QStringLiteral("Galaabend mit Menü"));
        QCOMPARE(n.ds.asDouble(QStringLiteral("Preis1")), 59.0);
        n.ds.post();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Artikel = 'KOPIE' and Preis1 = 59")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm where Artikel = 'GALA'")), 1);
    }

    void f2ZeigtDenNavigator() {
        QWidget fenster;
        // Parented to fenster, which owns and deletes it.
        auto* nav = new Navigator(&fenster);
        nav->showOnF2(&fenster);
        fenster.show();
        fenster.activateWindow();
        // The F2 key is sent to fenster, so the window must be active before it arrives.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QVERIFY(!nav->isVisible());
        QTest::keyClick(&fenster, Qt::Key_F2);
        QVERIFY(nav->isVisible());
    }
};

QTEST_MAIN(tst_navigator)
#include "tst_navigator.moc"
