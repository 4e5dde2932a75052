// The day planner on the offscreen display, used with mouse and keys:
// selecting a range and Insert, selecting an appointment and Delete,
// clicking a symbol, the small editor on a double click, "Color" from the
// context menu, dragging to another time, the arrows and headings, the
// visible rows; and stored rows with odd values drawn without harm.
#include "platform/colors.h"
#include "platform/planerwidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QContextMenuEvent>

using namespace zelvano;

namespace {

const QDate kMontag(2026, 12, 14);

QDateTime zeit(const QDate& tag, int stunde, int minute = 0) { return QDateTime(tag, QTime(stunde, minute)); }

PlanerTermin termin(const QString& schluessel, const QDateTime& start, const QDateTime& ende) {
    PlanerTermin t;
    t.schluessel = schluessel;
    t.start = start;
    t.ende = ende;
    return t;
}

template <typename T = QWidget>
T* kind(QObject* eltern, const char* name) {
    T* w = eltern->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("control %s not found", name);
    return w;
}

// A planner shown on 14 to 20 December 2026, 8 to 18 o'clock.
struct Fixture {
    Planer p;
    Fixture(bool ganzeHoehe = true) {
        p.resize(1000, 560);
        p.show();
        if (!QTest::qWaitForWindowExposed(&p))
            qFatal("planner not shown");
        p.setErsterTag(kMontag);
        p.setTageszeit(8, 18, ganzeHoehe);
    }
    QWidget* f() const { return p.flaeche(); }
    QPoint feld(int spalte, int zeile) const { return p.feldRechteck(spalte, zeile).center(); }
    // A point in an appointment's title, right of its symbol.
    QPoint titel(const QString& k, int spalte) const {
        const QRect r = p.terminRechteck(k, spalte);
        return QPoint(r.left() + r.width() / 2, r.top() + 6);
    }
    QPoint symbol(const QString& k, int spalte) const {
        const QRect r = p.terminRechteck(k, spalte);
        return r.topLeft() + QPoint(6, 6);
    }
    QPoint koerper(const QString& k, int spalte) const {
        const QRect r = p.terminRechteck(k, spalte);
        return QPoint(r.center().x(), r.bottom() - 4);
    }
};

// A right click as the window system reports it: the press, then the
// context-menu request (QTest's mouse events stop short of the latter).
void rechtsklick(QWidget* w, const QPoint& pos) {
    QTest::mousePress(w, Qt::RightButton, {}, pos);
    QTest::mouseRelease(w, Qt::RightButton, {}, pos);
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &e);
}

} // namespace

class tst_planerwidget : public QObject {
    Q_OBJECT
private slots:
    void titelKoepfeUndZeilen() {
        Fixture x;
        QCOMPARE(kind<QLabel>(&x.p, "lb_titel")->text(),
                 QStringLiteral(" Termine  (für neuen Eintrag Taste Einf drücken - Entf um Eintrag zu löschen)"));
        const QChar t = planer::Datumstrenner();
        QCOMPARE(x.p.kopfTexte().first(), QStringLiteral("Mo 14.12.2026").replace(QLatin1Char('.'), t));
        QCOMPARE(x.p.kopfTexte().last(), QStringLiteral("So 20.12.2026").replace(QLatin1Char('.'), t));
        // 08:00 to 18:00 fill the height: twenty rows
        QCOMPARE(x.p.ersteGezeigteZeile(), 16);
        QVERIFY(qAbs(x.p.zeilenhoehe() * 20 - x.f()->height()) < 1.0);
        QVERIFY(x.p.feldRechteck(0, 35).bottom() <= x.f()->height());
        QVERIFY(x.p.feldRechteck(0, 36).isEmpty() || x.p.feldRechteck(0, 36).top() >= x.f()->height() - 1);

        // without the whole height: standard rows, still starting at 08:00
        x.p.setTageszeit(8, 18, false);
        QCOMPARE(x.p.zeilenhoehe(), 22.0);
        QCOMPARE(x.p.ersteGezeigteZeile(), 16);

        // the arrows move the seven days, the headings follow
        QSignalSpy gewechselt(&x.p, &Planer::tageGewechselt);
        QTest::mouseClick(kind<QAbstractButton>(&x.p, "btn_vor"), Qt::LeftButton);
        QCOMPARE(x.p.ersterTag(), kMontag.addDays(7));
        QCOMPARE(x.p.kopfTexte().first(), QStringLiteral("Mo 21.12.2026").replace(QLatin1Char('.'), t));
        QTest::mouseClick(kind<QAbstractButton>(&x.p, "btn_zurueck"), Qt::LeftButton);
        QTest::mouseClick(kind<QAbstractButton>(&x.p, "btn_zurueck"), Qt::LeftButton);
        QCOMPARE(x.p.ersterTag(), kMontag.addDays(-7));
        QCOMPARE(gewechselt.count(), 3);
        QCOMPARE(gewechselt.last().first().toDate(), kMontag.addDays(-7));
    }

    // Dragging over a range of a column and Insert: exactly that range, in
    // either direction; Insert without a range asks nothing.
    void bereichWaehlenUndEinfuegen() {
        Fixture x;
        QSignalSpy einfuegen(&x.p, &Planer::einfuegenGewuenscht);
        QTest::keyClick(x.f(), Qt::Key_Insert);
        QCOMPARE(einfuegen.count(), 0);

        QTest::mousePress(x.f(), Qt::LeftButton, {}, x.feld(2, 18));
        QTest::mouseMove(x.f(), x.feld(2, 21));
        QTest::mouseRelease(x.f(), Qt::LeftButton, {}, x.feld(2, 21));
        QTest::keyClick(x.f(), Qt::Key_Insert);
        QCOMPARE(einfuegen.count(), 1);
        QCOMPARE(einfuegen[0][0].toDateTime(), zeit(kMontag.addDays(2), 9));
        QCOMPARE(einfuegen[0][1].toDateTime(), zeit(kMontag.addDays(2), 11));

        // upwards, and the drag wandering into another column stays in its own
        QTest::mousePress(x.f(), Qt::LeftButton, {}, x.feld(4, 30));
        QTest::mouseMove(x.f(), x.feld(5, 29));
        QTest::mouseRelease(x.f(), Qt::LeftButton, {}, x.feld(5, 29));
        QTest::keyClick(x.f(), Qt::Key_Insert);
        QCOMPARE(einfuegen[1][0].toDateTime(), zeit(kMontag.addDays(4), 14, 30));
        QCOMPARE(einfuegen[1][1].toDateTime(), zeit(kMontag.addDays(4), 15, 30));

        // a single click selects one half hour
        QTest::mouseClick(x.f(), Qt::LeftButton, {}, x.feld(0, 16));
        QTest::keyClick(x.f(), Qt::Key_Insert);
        QCOMPARE(einfuegen[2][0].toDateTime(), zeit(kMontag, 8));
        QCOMPARE(einfuegen[2][1].toDateTime(), zeit(kMontag, 8, 30));
    }

    // A click selects an appointment, Delete asks to delete it; a click on
    // its symbol asks for the next symbol; Delete with nothing selected
    // asks nothing.
    void waehlenLoeschenSymbol() {
        Fixture x;
        x.p.setTermine({termin(QStringLiteral("a"), zeit(kMontag, 9), zeit(kMontag, 11)),
                        termin(QStringLiteral("b"), zeit(kMontag.addDays(1), 9), zeit(kMontag.addDays(1), 10))});
        QSignalSpy loeschen(&x.p, &Planer::loeschenGewuenscht);
        QSignalSpy symbol(&x.p, &Planer::symbolGeklickt);

        QTest::keyClick(x.f(), Qt::Key_Delete);
        QCOMPARE(loeschen.count(), 0);

        QTest::mouseClick(x.f(), Qt::LeftButton, {}, x.koerper(QStringLiteral("b"), 1));
        QCOMPARE(x.p.gewaehlterTermin(), QStringLiteral("b"));
        QVERIFY(!x.p.auswahl()); // no range selected by clicking an appointment
        QTest::keyClick(x.f(), Qt::Key_Delete);
        QCOMPARE(loeschen.count(), 1);
        QCOMPARE(loeschen[0][0].toString(), QStringLiteral("b"));

        QTest::mouseClick(x.f(), Qt::LeftButton, {}, x.symbol(QStringLiteral("a"), 0));
        QCOMPARE(symbol.count(), 1);
        QCOMPARE(symbol[0][0].toString(), QStringLiteral("a"));
        QCOMPARE(x.p.gewaehlterTermin(), QStringLiteral("a"));

        // a click on an empty slot leaves no appointment selected
        QTest::mouseClick(x.f(), Qt::LeftButton, {}, x.feld(3, 20));
        QCOMPARE(x.p.gewaehlterTermin(), QString());
        QTest::keyClick(x.f(), Qt::Key_Delete);
        QCOMPARE(loeschen.count(), 1);
    }

    // A double click on the title opens the small editor; OK hands over the
    // new subject and notes, "Abbrechen" nothing.
    void editorAufDoppelklick() {
        Fixture x;
        PlanerTermin t = termin(QStringLiteral("a"), zeit(kMontag, 9), zeit(kMontag, 11));
        t.betreff = QStringLiteral("alt");
        t.notizen = QStringLiteral("Notiz");
        x.p.setTermine({t});
        QSignalSpy geaendert(&x.p, &Planer::textGeaendert);
        bool gesehen = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->objectName(), QStringLiteral("dlg_termintext"));
            auto* betreff = kind<QLineEdit>(d, "ed_betreff");
            QCOMPARE(betreff->text(), QStringLiteral("alt"));
            QCOMPARE(betreff->maxLength(), 50);
            QCOMPARE(kind<QPlainTextEdit>(d, "me_notizen")->toPlainText(), QStringLiteral("Notiz"));
            betreff->selectAll();
            QTest::keyClicks(betreff, QStringLiteral("Busabfahrt"));
            gesehen = true;
            QTest::mouseClick(kind<QAbstractButton>(d, "btn_ok"), Qt::LeftButton);
        });
        QTest::mouseDClick(x.f(), Qt::LeftButton, {}, x.titel(QStringLiteral("a"), 0));
        QVERIFY(gesehen);
        QCOMPARE(geaendert.count(), 1);
        QCOMPARE(geaendert[0][1].toString(), QStringLiteral("Busabfahrt"));
        QCOMPARE(geaendert[0][2].toString(), QStringLiteral("Notiz"));

        QTimer::singleShot(0, this, [&] {
            auto* d = QApplication::activeModalWidget();
            QVERIFY(d);
            QTest::mouseClick(kind<QAbstractButton>(d, "btn_abbrechen"), Qt::LeftButton);
        });
        QTest::mouseDClick(x.f(), Qt::LeftButton, {}, x.titel(QStringLiteral("a"), 0));
        QCOMPARE(geaendert.count(), 1);
    }

    void kontextmenueColor() {
        Fixture x;
        x.p.setTermine({termin(QStringLiteral("a"), zeit(kMontag, 9), zeit(kMontag, 11))});
        QSignalSpy farbe(&x.p, &Planer::farbeGewuenscht);
        QStringList eintraege;
        QTimer::singleShot(50, this, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(m);
            for (QAction* a : m->actions())
                eintraege << a->text();
            m->setActiveAction(m->actions().first());
            QTest::keyClick(m, Qt::Key_Return);
        });
        rechtsklick(x.f(), x.koerper(QStringLiteral("a"), 0));
        QTRY_COMPARE(farbe.count(), 1);
        QCOMPARE(eintraege, QStringList{QStringLiteral("Color")});
        QCOMPARE(farbe[0][0].toString(), QStringLiteral("a"));
    }

    // Dragging an appointment to another day and time keeps its length.
    void verschieben() {
        Fixture x;
        x.p.setTermine({termin(QStringLiteral("a"), zeit(kMontag, 9), zeit(kMontag, 10, 30))});
        QSignalSpy verschoben(&x.p, &Planer::verschiebenGewuenscht);
        // grabbed in its second half hour (09:30), dropped on Wednesday 14:00
        const QPoint griff(x.p.feldRechteck(0, 19).center());
        QTest::mousePress(x.f(), Qt::LeftButton, {}, griff);
        QTest::mouseMove(x.f(), griff + QPoint(30, 0));
        QTest::mouseMove(x.f(), x.feld(2, 28));
        QTest::mouseRelease(x.f(), Qt::LeftButton, {}, x.feld(2, 28));
        QCOMPARE(verschoben.count(), 1);
        QCOMPARE(verschoben[0][1].toDateTime(), zeit(kMontag.addDays(2), 13, 30));
        QCOMPARE(verschoben[0][2].toDateTime(), zeit(kMontag.addDays(2), 15));
    }

    // Rows from another workstation or an older database: end before
    // start, zero length, over midnight, over several days, overlapping,
    // an unknown symbol, the colour 0xFFFFFFFF. All are drawn, none crashes.
    void seltsameZeilenZeichnen() {
        Fixture x;
        const QDate di = kMontag.addDays(1);
        QList<PlanerTermin> liste;
        PlanerTermin rot = termin(QStringLiteral("rot"), zeit(kMontag, 8), zeit(kMontag, 10));
        rot.farbe = 0x000000FF; // red as 0x00BBGGRR
        rot.symbol = 17;
        liste << rot;
        PlanerTermin weiss = termin(QStringLiteral("ffffffff"), zeit(kMontag, 12), zeit(kMontag, 13));
        weiss.farbe = -1;
        weiss.form = 9;
        liste << weiss;
        liste << termin(QStringLiteral("rueckwaerts"), zeit(kMontag, 15), zeit(kMontag, 14));
        liste << termin(QStringLiteral("null"), zeit(kMontag, 16), zeit(kMontag, 16));
        liste << termin(QStringLiteral("ohneende"), zeit(kMontag, 17), QDateTime());
        liste << termin(QStringLiteral("mitternacht"), zeit(di, 23), zeit(di.addDays(1), 9));
        liste << termin(QStringLiteral("tage"), zeit(kMontag.addDays(3), 12), zeit(kMontag.addDays(5), 12));
        liste << termin(QStringLiteral("x1"), zeit(kMontag.addDays(6), 9), zeit(kMontag.addDays(6), 11));
        liste << termin(QStringLiteral("x2"), zeit(kMontag.addDays(6), 10), zeit(kMontag.addDays(6), 12));
        liste << termin(QStringLiteral("ohnestart"), QDateTime(), zeit(kMontag, 9));
        x.p.setTermine(liste);
        const QImage bild = x.f()->grab().toImage();
        QVERIFY(!bild.isNull());

        // plain colour, no gradient: the body is red throughout
        const QRect r = x.p.terminRechteck(QStringLiteral("rot"), 0);
        QVERIFY(!r.isEmpty());
        QCOMPARE(QColor(bild.pixel(r.center())), QColor(Qt::red));
        QCOMPARE(QColor(bild.pixel(r.center() + QPoint(0, r.height() / 4))), QColor(Qt::red));
        // 0xFFFFFFFF names no colour: drawn in the default one
        const QRect w = x.p.terminRechteck(QStringLiteral("ffffffff"), 0);
        QCOMPARE(QColor(bild.pixel(w.center() + QPoint(0, 8))), farbeAusWert(planer::Standardfarbe));

        // odd lengths still get a clickable rectangle at their start
        for (const char* k : {"rueckwaerts", "null", "ohneende"})
            QVERIFY2(x.p.terminRechteck(QString::fromLatin1(k), 0).height() >= 10, k);
        QVERIFY(x.p.terminRechteck(QStringLiteral("rueckwaerts"), 0).top() >= x.p.feldRechteck(0, 30).top() - 1);
        // over midnight: the evening of Tuesday (below the view) and the morning of Wednesday
        QVERIFY(x.p.terminRechteck(QStringLiteral("mitternacht"), 1).isEmpty());
        QVERIFY(!x.p.terminRechteck(QStringLiteral("mitternacht"), 2).isEmpty());
        // several days: each of them, the middle one over the whole view
        for (int spalte : {3, 4, 5})
            QVERIFY(!x.p.terminRechteck(QStringLiteral("tage"), spalte).isEmpty());
        QCOMPARE(x.p.terminRechteck(QStringLiteral("tage"), 4).height(), x.f()->height());
        // overlapping rows side by side
        const QRect a = x.p.terminRechteck(QStringLiteral("x1"), 6), b = x.p.terminRechteck(QStringLiteral("x2"), 6);
        QVERIFY(!a.intersects(b));
        QVERIFY(a.right() < b.left());
        // without a start nothing is drawn
        for (int spalte = 0; spalte < 7; ++spalte)
            QVERIFY(x.p.terminRechteck(QStringLiteral("ohnestart"), spalte).isEmpty());

        // and clicking and keys on them behave
        QSignalSpy symbol(&x.p, &Planer::symbolGeklickt);
        QTest::mouseClick(x.f(), Qt::LeftButton, {}, x.symbol(QStringLiteral("rot"), 0));
        QCOMPARE(symbol.count(), 1);
        QSignalSpy verschoben(&x.p, &Planer::verschiebenGewuenscht);
        const QPoint griff = x.koerper(QStringLiteral("rueckwaerts"), 0);
        QTest::mousePress(x.f(), Qt::LeftButton, {}, griff);
        QTest::mouseMove(x.f(), griff + QPoint(30, 0));
        QTest::mouseMove(x.f(), x.feld(1, 20));
        QTest::mouseRelease(x.f(), Qt::LeftButton, {}, x.feld(1, 20));
        QCOMPARE(verschoben.count(), 1);
        QCOMPARE(verschoben[0][1].toDateTime(), verschoben[0][2].toDateTime()); // keeps its zero length
    }
};

QTEST_MAIN(tst_planerwidget)
#include "tst_planerwidget.moc"
