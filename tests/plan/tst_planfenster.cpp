// The plan window as a user works it: objects dragged with the mouse only
// while positions are free, the fix switch, the object menu with status,
// alignment and delete, "Diverses", the contingent tab, what closing
// writes back and what a later opening shows. Driven by mouse and key
// events on the offscreen platform, answered through the scripted seams.
#include "core/sitzung.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/u_artikelstammdaten.h"
#include "plan/planfenster_logik.h"
#include "plan/planleinwand.h"
#include "plan/objekterzeugung_logik.h"
#include "plan/u_tischerzeugen.h"
#include "plan/u_tischeverwaltung.h"
#include "platform/colors.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/toggleswitch.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"
#include "trips/u_vorgaenge.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGraphicsRectItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Every query in this file names trip 7 directly, as this constant does.
constexpr int Reise = 7;
const QColor TypFarbe(0x99, 0xCC, 0xFF); // stored 0x00FFCC99

// Every object is titled 'Zimmer' and starts with status 0; IstAktiv is 0 unless given.
void objekt(Connection& c, int ort, int nummer, int typ, int x, int y, int istAktiv = 0) {
    c.execute(QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, "
                             "XPositionMobile, YPositionMobile, Status, Gesperrt, Geblockt, GuthabenAktiv, Guthaben, IstAktiv) "
                             "values (7, :o, :n, :t, 'Zimmer', :x, :y, 0, 0, 0, 0, 0, 0, 0, :a)"),
              {{QStringLiteral("o"), ort},
               {QStringLiteral("n"), nummer},
               {QStringLiteral("t"), typ},
               {QStringLiteral("x"), x},
               {QStringLiteral("y"), y},
               {QStringLiteral("a"), istAktiv}});
}

// Trip 7: a picture for tab 1, a folder for tab 2 and a text file for tab
// 3; a large and a small type, one of format 3; on tab 1 a large object 1
// (two customers), a small object 2, an active large object 3 and object
// 1500; on tab 2 a large object far outside the plan and one whose
// type's picture is a folder; garbage that is never drawn: format 3, a missing type, tab 7,
// number 20000 and a large object stored far outside the plan.
void plan(TestUmgebung& u) {
    Connection& c = u.db();
    Sitzung.BenutzerName = QStringLiteral("Anna Planer");
    // The one real picture, a 200×120 dark grey image. The plan and every type-1 object show it,
    // and the pixel checks look for its grey.
    const QString bild = u.ordner() + QStringLiteral("BilderArchiv/bus.png");
    QImage img(200, 120, QImage::Format_RGB32);
    img.fill(QColor(0x40, 0x40, 0x40));
    QVERIFY(QDir().mkpath(u.ordner() + QStringLiteral("BilderArchiv")));
    QVERIFY(img.save(bild));
    // A text file with a .jpg name: tab 3's picture path points at it, and nothing may be shown
    // for it.
    QFile text(u.ordner() + QStringLiteral("keinbild.jpg"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();
    c.execute(QStringLiteral("insert into Vorgangstypen (Vorgangstyp, Text_kurz) values (5, 'Busreise')"));
    // Tab 1's path is stored in double quotes and is still shown, so the quotes do not stop the
    // picture from loading. Tab 2's path is a folder, tab 3 has an empty name, picture 1 stands at
    // (30, 40), and the three status names become menu entries.
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz, Vorgangstyp, Buchungsnummer, BezeichnungLasche1, BezeichnungLasche2, "
                             "BezeichnungLasche3, GrafikPfadLasche1, GrafikPfadLasche2, GrafikPfadLasche3, XPositionImage1, "
                             "YPositionImage1, XPositionImage2, YPositionImage2, XPositionImage3, YPositionImage3, "
                             "Status1Bezeichnung, Status2Bezeichnung, Status3Bezeichnung) values (7, 'Gardasee', 5, 'B-7', "
                             "'Bus', 'Hotel', '', :b1, :b2, :b3, 30, 40, 0, 0, 0, 0, 'bezahlt', 'reserviert', 'gesperrt')"),
              {{QStringLiteral("b1"), QStringLiteral("\"") + bild + QStringLiteral("\"")},
               {QStringLiteral("b2"), u.ordner()},
               {QStringLiteral("b3"), text.fileName()}});
    // Type 1 is large and has the picture. Type 2 is small and has no picture. Type 3 is format 3.
    // Type 4 is large, but its picture path is a folder.
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe) "
                             "values (1, 'Doppelzimmer', :b, 1, 16764057)"),
              {{QStringLiteral("b"), bild}});
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe) values (2, 'Sitz', 2, 16764057)"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe) values (3, 'Bühne', 3, 0)"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe) "
                             "values (4, 'Suite', :b, 1, 16764057)"),
              {{QStringLiteral("b"), u.ordner()}});
    objekt(c, 1, 1, 1, 100, 120);
    objekt(c, 1, 2, 2, -5, 300);
    objekt(c, 1, 3, 1, 400, 120, 1);
    // Number 1500 is drawn but lies above 1000, so clicks and menu commands refuse it. Number
    // 20000 is not drawn at all.
    objekt(c, 1, 1500, 2, 600, 300);
    objekt(c, 1, 4, 3, 50, 50);
    objekt(c, 1, 5, 9, 50, 50);
    objekt(c, 7, 1, 1, 50, 50);
    objekt(c, 1, 20000, 2, 50, 50);
    objekt(c, 2, 1, 1, 99999, -3);
    objekt(c, 2, 2, 4, 200, 200); // its type's picture is a folder
    for (int kunde : {11, 12})
        c.execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde) values (1, 7, 1, 1, :k)"),
                  {{QStringLiteral("k"), kunde}});
    // The contingent's Tischtyp matches no object type, and the drop-down then shows "Für kein
    // Objekt".
    c.execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, "
                             "Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, Tischtyp) "
                             "values (7, 'DZ', 'Doppelzimmer', 80, 70, 60, 40, 1, 1, 1, 3, 0, -17)"));
}

// (-999, -999) stands for a missing row.
QPoint gespeichert(Connection& c, int ort, int nummer) {
    QSqlQuery q = c.query(QStringLiteral("select XPosition, YPosition from GastroObjekte where ID_VG = 7 and Ort =:o and Tischnummer =:n"),
                          {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nummer}});
    return q.next() ? QPoint(q.value(0).toInt(), q.value(1).toInt()) : QPoint(-999, -999);
}

QVariant wert(Connection& c, const QString& sql) { return c.scalar(sql); }

// The window of trip 7, shown as the trip list shows it (without blocking
// here, so that the test can work it).
struct Fenster {
    // Waits until the window is exposed, then handles pending events once, so that the opening
    // work has run before the test acts on the window.
    explicit Fenster(const QSize& groesse = QSize(1300, 720)) : f(std::make_unique<Tfrm_tischeverwaltung>(Reise)) {
        f->resize(groesse);
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qFatal("plan window not exposed");
        QCoreApplication::processEvents();
    }
    // Closes only a window still shown, since schliessen may have closed it already.
    ~Fenster() {
        if (f && f->isVisible())
            f->close();
    }
    TPlanLeinwand& l() const { return f->leinwand(); }
    TPlanAnsicht* ansicht(int lasche = 1) const { return l().ansicht(lasche); }
    TObjektItem* item(int ort, int nummer) const { return l().objektItem({ort, nummer}); }
    // A point inside an object (its middle unless told), in its view's viewport.
    QPoint punkt(int ort, int nummer, std::optional<QPoint> innen = {}) const {
        TObjektItem* i = item(ort, nummer);
        return ansicht(ort)->mapFromScene(i->pos() + (innen ? QPointF(*innen) : i->boundingRect().center()));
    }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.get(), name);
    }
    // Closes through the button, as a user would, and requires that the window is hidden
    // afterwards.
    void schliessen() {
        QTest::mouseClick(w<QPushButton>(QStringLiteral("btn_schliessen")), Qt::LeftButton);
        QVERIFY(!f->isVisible());
    }
    std::unique_ptr<Tfrm_tischeverwaltung> f;
};

QWidget* vp(TPlanAnsicht* a) { return a->viewport(); }

// Sends a MouseMove event directly, carrying the held buttons and modifiers, so the view sees a
// drag in progress.
void bewegen(QWidget* ziel, const QPoint& p, Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten = Qt::NoModifier) {
    QMouseEvent e(QEvent::MouseMove, p, ziel->mapToGlobal(p), Qt::NoButton, knoepfe, tasten);
    QApplication::sendEvent(ziel, &e);
}

// Presses at `von`, moves to `nach` in three steps holding `knoepfe`, and
// lets go there.
void ziehen(QWidget* ziel, QPoint von, QPoint nach, Qt::MouseButton knopf = Qt::LeftButton,
            Qt::KeyboardModifiers tasten = Qt::NoModifier) {
    // Each step goes a third of the way further, rounded by QPoint's division. For a move of (50,
    // 20) the steps are (17, 7), (33, 13) and (50, 20).
    QTest::mousePress(ziel, knopf, tasten, von);
    for (int i = 1; i <= 3; ++i)
        bewegen(ziel, von + (nach - von) * i / 3, knopf, tasten);
    QTest::mouseRelease(ziel, knopf, tasten, nach);
}

// Opens the object menu on an object and picks the item `name` (none: the
// menu is closed with Escape) once it shows; returns the texts it offered.
QStringList menue(const Fenster& f, int ort, int nummer, const QString& name) {
    // Sending the context menu event does not return until the menu closes, so the picking is done
    // from a timer that checks every 10 ms for the popup.
    QStringList texte;
    bool gezeigt = false;
    std::function<void()> waehlen = [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m) {
            QTimer::singleShot(10, waehlen);
            return;
        }
        gezeigt = true;
        for (QAction* a : m->actions())
            texte << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QAction* gewaehlt = nullptr;
        for (QAction* a : m->actions())
            if (a->objectName() == name)
                gewaehlt = a;
        if (gewaehlt)
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(gewaehlt).center());
        else
            QTest::keyClick(m, Qt::Key_Escape);
    };
    // The timer must be started before the event is sent, or nothing would ever close the menu.
    QTimer::singleShot(0, waehlen);
    const QPoint p = f.punkt(ort, nummer);
    QWidget* ziel = vp(f.ansicht(ort));
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, ziel->mapToGlobal(p));
    QApplication::sendEvent(ziel, &e);
    // A menu that never showed only warns; the calling test then fails on its own checks.
    if (!gezeigt)
        qWarning("the object menu did not show");
    return texte;
}

// Picks an entry of a drop-down with the arrow keys, as a user does.
void waehlen(QComboBox* cb, const QString& text) {
    // Uses arrow keys rather than setCurrentIndex, so the change comes in the way a user's choice
    // does.
    cb->setFocus();
    const int ziel = cb->findText(text);
    QVERIFY(ziel >= 0);
    while (cb->currentIndex() != ziel)
        QTest::keyClick(cb, cb->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
}

QColor pixel(QWidget* w, const QPoint& p) { return w->grab().toImage().pixelColor(p); }

} // namespace

class tst_planfenster : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheTripsPlansAndSkipsGarbage() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Fenster f;
        // The only message at opening is the one for the object whose type is missing.
        QTRY_COMPARE(s.messageTexts(), QStringList{QStringLiteral("Objekt nicht gefunden!")});

        QCOMPARE(f.f->windowTitle(), QStringLiteral("Vorgangverwaltung"));
        auto* orte = f.w<QTabWidget>(QStringLiteral("pc_orte"));
        QCOMPARE(orte->currentIndex(), 0);
        // The third tab has no text because BezeichnungLasche3 is empty; the settings tab comes
        // last.
        QCOMPARE((QStringList{orte->tabText(0), orte->tabText(1), orte->tabText(2), orte->tabText(3)}),
                 (QStringList{QStringLiteral("Bus"), QStringLiteral("Hotel"), QString(), QStringLiteral("Einstellungen")}));
        QCOMPARE(f.w<QLabel>(QStringLiteral("lbl_vorgangstyp"))->text(), QStringLiteral("Busreise"));
        QCOMPARE(f.w<QLabel>(QStringLiteral("lbl_text_kurz"))->text(), QStringLiteral("Gardasee"));
        QCOMPARE(f.w<QLabel>(QStringLiteral("lbl_status3"))->text(), QStringLiteral("gesperrt"));
        // Positions start fixed.
        QVERIFY(f.w<ToggleSwitch>(QStringLiteral("sw_fixieren"))->isChecked());
        QVERIFY(f.w<QPushButton>(QStringLiteral("btn_neuesobjekt"))->isVisible());
        auto* einstellungen = f.w<QTabWidget>(QStringLiteral("pc_einstellungen"));
        QVERIFY(einstellungen->isTabVisible(0) && einstellungen->isTabVisible(1));
        QCOMPARE(einstellungen->widget(1), f.f->objekttypenSeite());
        QCOMPARE(f.f->objekttypenSeite()->objectName(), QStringLiteral("ts_objekttypen"));
        auto* unten = f.w<QTabWidget>(QStringLiteral("pc_unten"));
        QCOMPARE(unten->tabText(unten->currentIndex()), QStringLiteral("Belegung"));
        for (int i = 0; i < unten->count(); ++i)
            QVERIFY(unten->isTabVisible(i));

        // what is drawn, where, in which colour
        QCOMPARE(f.l().anzahlGezeichnet(), 6);
        TObjektItem* gross = f.l().grossesObjekt(1, 1);
        QVERIFY(gross && !f.l().kleinesObjekt(1, 1));
        QCOMPARE(gross->pos(), QPointF(100, 120));
        QCOMPARE((std::pair{gross->tag(), gross->hint()}), (std::pair{1, QStringLiteral("1")}));
        QCOMPARE(gross->titel(), QStringLiteral("Zimmer"));
        QCOMPARE(gross->kunden(), QStringLiteral("2"));
        QVERIFY(gross->hatBild());
        // A large object is 75×87 and a small one is 35×35.
        QCOMPARE(gross->boundingRect().size(), QSizeF(75, 87));
        QCOMPARE(f.l().kleinesObjekt(1, 2)->pos(), QPointF(-5, 300));
        QCOMPARE(f.l().kleinesObjekt(1, 2)->boundingRect().size(), QSizeF(35, 35));
        // A large object stored at (99999, -3) is drawn at (0, 0), following AnzeigePosition's
        // rule.
        QCOMPARE(f.l().grossesObjekt(2, 1)->pos(), QPointF(0, 0)); // stored far outside
        QVERIFY(!f.l().grossesObjekt(2, 2)->hatBild());
        QVERIFY(!f.item(1, 4) && !f.item(1, 5) && !f.item(7, 1) && !f.item(1, 20000));

        // the background pictures: the one file that is a picture shows, at its place
        QVERIFY(f.ansicht(1)->bild()->isVisible());
        QCOMPARE(f.ansicht(1)->bild()->pos(), QPointF(30, 40));
        QVERIFY(!f.ansicht(2)->bild()->isVisible());
        QVERIFY(!f.ansicht(3)->bild()->isVisible());

        // on the screen: the plan's colour, the picture, the object in its type's colour
        QWidget* v1 = vp(f.ansicht(1));
        // Each tab's plan has its own background colour, checked here on tab 1 and further down on
        // tabs 2 and 3.
        QCOMPARE(pixel(v1, QPoint(600, 20 + 200)), QColor(0x00, 0x80, 0x80));
        QCOMPARE(pixel(v1, QPoint(60, 50)), QColor(0x40, 0x40, 0x40));
        // At 80 pixels below its top, the object shows its type's colour; nearer its top-left
        // corner, it shows the type's picture.
        QCOMPARE(pixel(v1, QPoint(100 + 3, 120 + 80)), TypFarbe);
        QCOMPARE(pixel(v1, QPoint(100 + 20, 120 + 30)), QColor(0x40, 0x40, 0x40)); // the type's picture
        // The help button asks for topic 3000.
        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_hilfe")), Qt::LeftButton);
        QCOMPARE(s.helpTopics, QList<int>{3000});
        orte->setCurrentIndex(1);
        QCOMPARE(pixel(vp(f.ansicht(2)), QPoint(600, 300)), QColor(0x00, 0x66, 0xCC));
        orte->setCurrentIndex(2);
        QCOMPARE(pixel(vp(f.ansicht(3)), QPoint(600, 300)), QColor(0x62, 0x00, 0x00));
    }

    void dragsOnlyWithTheLeftButtonWhilePositionsAreFree() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Fenster f;
        QWidget* v = vp(f.ansicht());
        const QPoint von = f.punkt(1, 1);

        // While positions are fixed, a drag does not move the object.
        ziehen(v, von, von + QPoint(50, 20));
        QCOMPARE(f.item(1, 1)->pos(), QPointF(100, 120)); // fixed
        QTest::mouseClick(f.w<ToggleSwitch>(QStringLiteral("sw_fixieren")), Qt::LeftButton);
        QVERIFY(!f.f->fixiert());
        // A drag with Shift held and a drag with the middle button both leave the object where it
        // was; only a plain left drag moves it.
        ziehen(v, von, von + QPoint(50, 20), Qt::LeftButton, Qt::ShiftModifier);
        ziehen(v, von, von + QPoint(50, 20), Qt::MiddleButton);
        QCOMPARE(f.item(1, 1)->pos(), QPointF(100, 120));
        // A plain left drag moves the object by exactly the mouse's (50, 20).
        ziehen(v, von, von + QPoint(50, 20));
        QCOMPARE(f.item(1, 1)->pos(), QPointF(150, 140));
        QCOMPARE(f.f->dokument().objekt({1, 1})->Position, QPoint(150, 140));
        // one step to undo for the whole drag
        QCOMPARE(f.f->dokument().undoStack()->count(), 1);
        // Ctrl+Z and Ctrl+Y on the window undo and redo that single step.
        QTest::keyClick(f.f.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.item(1, 1)->pos(), QPointF(100, 120));
        QTest::keyClick(f.f.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.item(1, 1)->pos(), QPointF(150, 140));

        // the plan's edges: right and bottom margins of each format, top 2, left 0
        const QSize plan = f.l().planFlaeche();
        // The large object stops 83 from the right edge and 87 from the bottom, and the small one
        // stops 73 from the right and 2 from the top.
        ziehen(v, f.punkt(1, 1), f.punkt(1, 1) + QPoint(3000, 3000));
        QCOMPARE(f.item(1, 1)->pos(), QPointF(plan.width() - 83, plan.height() - 87));
        ziehen(v, f.punkt(1, 2, QPoint(10, 10)), f.punkt(1, 2, QPoint(10, 10)) + QPoint(3000, -3000));
        QCOMPARE(f.item(1, 2)->pos(), QPointF(plan.width() - 73, 2));
        // Object 3 stops at left 0, and its top stays 120.
        ziehen(v, f.punkt(1, 3), f.punkt(1, 3) - QPoint(3000, 0));
        QCOMPARE(f.item(1, 3)->pos(), QPointF(0, 120));
        f.schliessen();

        // written back: 0 is no position to keep
        QCOMPARE(gespeichert(u.db(), 1, 1), QPoint(plan.width() - 83, plan.height() - 87));
        QCOMPARE(gespeichert(u.db(), 1, 2), QPoint(plan.width() - 73, 2));
        QCOMPARE(gespeichert(u.db(), 1, 3), QPoint(400, 120));
        // A newly opened window shows what closing stored.
        Fenster wieder;
        QCOMPARE(wieder.item(1, 1)->pos(), QPointF(plan.width() - 83, plan.height() - 87));
        QCOMPARE(wieder.item(1, 3)->pos(), QPointF(400, 120));
    }

    void closingWritesPositionsOnlyWhenTheyMayHaveChanged() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        // With picture 1's left set to NULL, opening and closing show what happens to a missing
        // value.
        u.db().execute(QStringLiteral("update Vorgaenge set XPositionImage1 = null where ID_VG = 7"));
        {
            // opening and closing rewrites only the pictures' positions
            Fenster f;
            f.schliessen();
        }
        // A plain open and close leaves every object row alone and writes the NULL back as 0.
        QCOMPARE(gespeichert(u.db(), 1, 2), QPoint(-5, 300));
        QCOMPARE(gespeichert(u.db(), 2, 1), QPoint(99999, -3));
        QCOMPARE(wert(u.db(), QStringLiteral("select XPositionImage1 from Vorgaenge where ID_VG = 7")).toInt(), 0);
        // Closing without writing objects gives no second message.
        QCOMPARE(s.messageTexts().count(QStringLiteral("Objekt nicht gefunden!")), 1);

        // the switch off and on again: every object written back, moved or not
        u.db().execute(QStringLiteral("update GastroObjekte set XPosition = 1, YPosition = 1 where ID_VG = 7 and Ort = 1 and Tischnummer = 1"));
        {
            Fenster f;
            auto* sw = f.w<ToggleSwitch>(QStringLiteral("sw_fixieren"));
            // a picture dragged while free
            QTest::mouseClick(sw, Qt::LeftButton);
            // This drag starts on tab 1's background picture, which stands at (0, 40), and moves
            // it by (10, -40). Its top would then be 0, but it stops at 2, so (10, 2) is stored.
            ziehen(vp(f.ansicht()), QPoint(190, 140), QPoint(200, 100));
            // Switching back to fixed does not clear the need to save: closing still writes every
            // object.
            QTest::mouseClick(sw, Qt::LeftButton);
            QVERIFY(f.f->fixiert());
            // Rows changed after the window loaded are overwritten on closing: object 1 is written
            // back as (1, 1).
            u.db().execute(QStringLiteral("update GastroObjekte set XPosition = 77, YPosition = 66 where ID_VG = 7 and Ort = 1 and Tischnummer = 1"));
            // Writing the objects names the object of the missing type again.
            s.clear();
            f.schliessen();
            // the object of the missing type is named again
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Objekt nicht gefunden!")});
        }
        QCOMPARE(gespeichert(u.db(), 1, 1), QPoint(1, 1));
        QCOMPARE(gespeichert(u.db(), 1, 2), QPoint(-5, 300)); // -5 is no position to write
        QCOMPARE(gespeichert(u.db(), 2, 1), QPoint(99999, -3));
        // The tab 7 object is never drawn, and its row keeps its position.
        QCOMPARE(gespeichert(u.db(), 7, 1), QPoint(50, 50));
        QSqlQuery q = u.db().query(QStringLiteral("select XPositionImage1, YPositionImage1 from Vorgaenge where ID_VG = 7"));
        QVERIFY(q.next());
        QCOMPARE(QPoint(q.value(0).toInt(), q.value(1).toInt()), QPoint(10, 2)); // from 0 (no stored place), 10 right, 40 up
    }

    void anObjectMadeMeanwhileIsTakenIn() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Fenster f;
        QCOMPARE(f.f->aktuelleLasche(), 1);
        objekt(u.db(), 1, 9, 1, 0, 0);
        objekt(u.db(), 1, 10, 9, 0, 0);
        // An object taken in while the window is open is drawn at (7, 78) with no customers. An
        // object whose type is missing is not taken in.
        QVERIFY(f.f->objektAufnehmen(1, 9));
        QVERIFY(!f.f->objektAufnehmen(1, 10)); // its type is missing
        QCOMPARE(f.l().grossesObjekt(1, 9)->pos(), QPointF(7, 78));
        QCOMPARE(f.l().grossesObjekt(1, 9)->kunden(), QStringLiteral("0"));
        // setFixiert moves the switch too.
        f.f->setFixiert(false);
        QVERIFY(!f.w<ToggleSwitch>(QStringLiteral("sw_fixieren"))->isChecked());
        f.w<QTabWidget>(QStringLiteral("pc_orte"))->setCurrentIndex(3);
        // The settings tab is no plan tab, so aktuelleLasche gives -1.
        QCOMPARE(f.f->aktuelleLasche(), -1);
        f.schliessen();
        QCOMPARE(gespeichert(u.db(), 1, 9), QPoint(7, 78));
    }

    // "neues Objekt" hands the shown tab to the run's object dialog; what it
    // adds is drawn at once, the switch goes off, and closing stores it
    // where it appeared. Without a plan tab shown the dialog stays away.
    void newObjectsComeThroughTheObjectDialog() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        // The window finds the object dialog through this global, and the unique_ptr owns it for
        // the test.
        frm_tischerzeugen = new Tfrm_tischerzeugen;
        std::unique_ptr<Tfrm_tischerzeugen> dialog(frm_tischerzeugen);
        Fenster f;
        // The test waits for the opening message, then clears it.
        QTRY_VERIFY(!s.messageTexts().isEmpty());
        s.clear();
        auto* neu = f.w<QPushButton>(QStringLiteral("btn_neuesobjekt"));
        // With the settings tab shown, "neues Objekt" only shows KeineLasche and does not show the
        // dialog.
        f.w<QTabWidget>(QStringLiteral("pc_orte"))->setCurrentIndex(3);
        QTest::mouseClick(neu, Qt::LeftButton);
        QCOMPARE(s.messageTexts(), QStringList{objekttexte::KeineLasche});
        QVERIFY(!dialog->isVisible());

        f.w<QTabWidget>(QStringLiteral("pc_orte"))->setCurrentIndex(1);
        QTest::mouseClick(neu, Qt::LeftButton);
        QTRY_VERIFY(dialog->isVisible());
        // Index 1 of pc_orte is tab 2, and the dialog gets that number.
        QCOMPARE(dialog->lasche(), 2);
        waehlen(kind<QComboBox>(dialog.get(), QStringLiteral("cb_objekttyp")), QStringLiteral("Doppelzimmer"));
        auto* nummer = kind<QLineEdit>(dialog.get(), QStringLiteral("ed_objektnummer"));
        QTest::keyClicks(nummer, QStringLiteral("9"));
        // Return in the number field creates object 9 of type Doppelzimmer on tab 2.
        QTest::keyClick(nummer, Qt::Key_Return);
        // If the object is missing, the messages shown explain why the test failed.
        QVERIFY2(f.l().grossesObjekt(2, 9), qPrintable(s.messageTexts().join(u'|')));
        QCOMPARE(f.l().grossesObjekt(2, 9)->pos(), QPointF(7, 78));
        // Adding an object switches fixing off, so that closing stores the new object.
        QVERIFY(!f.w<ToggleSwitch>(QStringLiteral("sw_fixieren"))->isChecked());
        f.schliessen();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(gespeichert(u.db(), 2, 9), QPoint(7, 78));
    }

    void theObjectMenuSetsStatusAligns() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Fenster f;
        QTRY_COMPARE(s.messages.size(), 1);
        s.clear();
        // The menu starts with a separator. Its status entries after "Normalstatus" take the
        // trip's three status names.
        QCOMPARE(menue(f, 1, 1, QString()),
                 (QStringList{QStringLiteral("-"), QStringLiteral("Objekt löschen"), QStringLiteral("-"),
                              QStringLiteral("Normalstatus"), QStringLiteral("bezahlt"), QStringLiteral("reserviert"),
                              QStringLiteral("gesperrt"), QStringLiteral("-"), QStringLiteral("Objekt nach Oben/Unten"),
                              QStringLiteral("Objekt nach Links/Rechts")}));
        // Closing the menu with Escape keeps the current object. Running a command clears it, as
        // the next checks show.
        QVERIFY(f.l().aktuelles().Nummer.has_value()); // a closed menu ran no command

        const QString status = QStringLiteral("select Status from GastroObjekte where ID_VG = 7 and Ort = 1 and Tischnummer = 1");
        menue(f, 1, 1, QStringLiteral("mi_status3"));
        QCOMPARE(wert(u.db(), status).toInt(), 3);
        QCOMPARE(f.item(1, 1)->farbe(), QColor(0xFF, 0, 0));
        QVERIFY(!f.l().aktuelles().Nummer);
        menue(f, 1, 1, QStringLiteral("mi_status2"));
        QCOMPARE(f.item(1, 1)->farbe(), QColor(0xFF, 0xFF, 0));
        menue(f, 1, 1, QStringLiteral("mi_normalstatus"));
        QCOMPARE(wert(u.db(), status).toInt(), 0);
        QCOMPARE(f.item(1, 1)->farbe(), TypFarbe);
        // None of these commands gave a message.
        QVERIFY(s.messages.isEmpty());

        // numbers above 1000 are refused by every command
        menue(f, 1, 1500, QStringLiteral("mi_status1"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Objektnummer muß zwischen 1 und 1000 sein!")});
        QCOMPARE(wert(u.db(), QStringLiteral("select Status from GastroObjekte where Tischnummer = 1500")).toInt(), 0);

        // another workstation deleted the object meanwhile
        s.clear();
        // After a delete by another workstation, both commands report the missing object. The
        // delete asks no question first, so the row is checked before the user is asked.
        u.db().execute(QStringLiteral("delete from GastroObjekte where ID_VG = 7 and Ort = 1 and Tischnummer = 2"));
        menue(f, 1, 2, QStringLiteral("mi_status1"));
        menue(f, 1, 2, QStringLiteral("mi_loeschen"));
        QCOMPARE(s.messageTexts(), (QStringList{QStringLiteral("Objekt kann nicht gefunden werden!"),
                                                QStringLiteral("Objekt kann nicht gefunden werden!")}));
        QVERIFY(s.questions.isEmpty());

        // alignment: the left arrow dragged down, its guide while held
        TPlanAnsicht* a = f.ansicht();
        QWidget* v = vp(a);
        const QPoint pfeil = a->linkerPfeilRechteck().center();
        QTest::mousePress(v, Qt::LeftButton, {}, pfeil);
        QVERIFY(a->waagerechteHilfslinie()->isVisible());
        QCOMPARE(a->waagerechteHilfslinie()->rect().toRect(), QRect(17, 24, a->flaeche().width() - 17, 1));
        bewegen(v, pfeil + QPoint(0, 100), Qt::LeftButton);
        QCOMPARE(a->linkerPfeil(), 100);
        QCOMPARE(a->waagerechteHilfslinie()->rect().toRect().top(), 124);
        QTest::mouseRelease(v, Qt::LeftButton, {}, pfeil + QPoint(0, 100));
        QVERIFY(!a->waagerechteHilfslinie()->isVisible());
        // The upper arrow cannot go below 9. Its value follows the mouse from where it was
        // pressed, so +289 reaches 300, and the vertical guide then stands at 307.
        const QPoint oben = a->obererPfeilRechteck().center();
        QTest::mousePress(v, Qt::LeftButton, {}, oben);
        bewegen(v, oben - QPoint(50, 0), Qt::LeftButton);
        QCOMPARE(a->obererPfeil(), 9); // never left of 9
        bewegen(v, oben + QPoint(289, 0), Qt::LeftButton);
        QCOMPARE(a->obererPfeil(), 300);
        QCOMPARE(a->senkrechteHilfslinie()->rect().toRect(), QRect(307, 17, 1, a->flaeche().height() - 17));
        QTest::mouseRelease(v, Qt::LeftButton, {}, oben + QPoint(289, 0));

        // Aligning puts the object's top at 125, the left arrow's 100 plus 25, and its left at
        // 308, the upper arrow's 300 plus 8. Both moves set the flag, and closing stores them.
        menue(f, 1, 1, QStringLiteral("mi_obenunten"));
        QCOMPARE(f.item(1, 1)->pos(), QPointF(100, 125));
        menue(f, 1, 1, QStringLiteral("mi_linksrechts"));
        QCOMPARE(f.item(1, 1)->pos(), QPointF(308, 125));
        QVERIFY(f.f->dokument().positionenGeaendert());
        f.schliessen();
        QCOMPARE(gespeichert(u.db(), 1, 1), QPoint(308, 125));
    }

    void deletingAsksAndKeepsActiveObjects() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Fenster f;
        QTRY_COMPARE(s.messages.size(), 1);
        s.clear();
        const QString anzahl = QStringLiteral("select count(*) from GastroObjekte where ID_VG = 7 and Ort = 1 and Tischnummer = %1");

        // Three answers are queued: no to the first delete; yes to the active object, which is
        // then refused; yes to the third delete, which goes through. Each delete asks before
        // anything is checked against IstAktiv.
        s.answers << false << true << true;
        menue(f, 1, 1, QStringLiteral("mi_loeschen"));
        QCOMPARE(wert(u.db(), anzahl.arg(1)).toInt(), 1);
        menue(f, 1, 3, QStringLiteral("mi_loeschen")); // active
        QCOMPARE(wert(u.db(), anzahl.arg(3)).toInt(), 1);
        QVERIFY(f.item(1, 3));
        menue(f, 1, 1, QStringLiteral("mi_loeschen"));
        QCOMPARE(s.questions.size(), 3);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Objekt wirklich löschen?"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Objekt ist aktiv und kann nicht gelöscht werden!")});
        QCOMPARE(wert(u.db(), anzahl.arg(1)).toInt(), 0);
        // The deleted object leaves both the view and the large objects of the canvas.
        QVERIFY(!f.item(1, 1) && !f.l().grossesObjekt(1, 1));
        QCOMPARE(protokoll(u).filter(QStringLiteral("Objekt:")), QStringList{QStringLiteral("Anna Planer|Objekt: 1 wurde gelöscht")});
        // the customers stay assigned
        QCOMPARE(wert(u.db(), QStringLiteral("select count(*) from KundenZuVorgangsObjekt where ID_VG = 7 and Tischnummer = 1")).toInt(), 2);
    }

    void aClickOnAFixedObjectChecksItsNumberBeforeItsBookings() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Fenster f;
        QTRY_COMPARE(s.messages.size(), 1);
        s.clear();
        QList<std::pair<int, int>> geoeffnet;
        // The callback takes the place of opening the object's bookings. It adds a customer, so
        // the plan must read the count again after the click, turning 2 into 3.
        f.f->setObjektKlick([&](int lasche, int nummer) {
            geoeffnet.append({lasche, nummer});
            // a booking made meanwhile shows on the object afterwards
            u.db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde) values (1, 7, 1, 1, 13)"));
        });
        // a pending change of the contingent is saved first
        auto* typ = f.w<QComboBox>(QStringLiteral("cb_tischtyp"));
        // A changed contingent type that is not yet saved is written as Tischtyp 1 before the
        // click's callback runs.
        waehlen(typ, QStringLiteral("Doppelzimmer"));

        QWidget* v = vp(f.ansicht());
        QTest::mouseClick(v, Qt::LeftButton, {}, f.punkt(1, 1));
        QCOMPARE(geoeffnet, (QList<std::pair<int, int>>{{1, 1}}));
        QCOMPARE(f.item(1, 1)->kunden(), QStringLiteral("3"));
        QCOMPARE(wert(u.db(), QStringLiteral("select Tischtyp from KontingentZuVorgang where ID_VG = 7")).toInt(), 1);
        // A click checks the number before anything opens: number 1500 gives the click wording,
        // and the callback is not called.
        QTest::mouseClick(v, Qt::LeftButton, {}, f.punkt(1, 1500));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Objektnummer muß zwischen 1 und 1000 liegen!")});
        QCOMPARE(geoeffnet.size(), 1);

        // with positions free a click opens nothing
        f.f->setFixiert(false);
        QTest::mouseClick(v, Qt::LeftButton, {}, f.punkt(1, 1));
        QCOMPARE(geoeffnet.size(), 1);
    }

    void currentObjectChecks_data() {
        QTest::addColumn<std::optional<int>>("nummer");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("klick");
        QTest::addColumn<QString>("menue");       // status, alignment
        QTest::addColumn<QString>("loeschen");
        // An empty number gives different texts for a click and for the menus. Numbers 0 and 1001
        // break the range for all three. An unknown format is refused only when the menu's
        // argument is true.
        QTest::newRow("empty") << std::optional<int>() << 0 << QStringLiteral("keine erlaubte Objektnummer!")
                               << QStringLiteral("keine gültige Objektnummer!") << QStringLiteral("keine gültige Objektnummer!");
        QTest::newRow("0") << std::optional<int>(0) << 1 << QStringLiteral("Objektnummer muß zwischen 1 und 1000 liegen!")
                           << QStringLiteral("Objektnummer muß zwischen 1 und 1000 sein!")
                           << QStringLiteral("Objektnummer muß zwischen 1 und 1000 sein!");
        QTest::newRow("1001") << std::optional<int>(1001) << 2 << QStringLiteral("Objektnummer muß zwischen 1 und 1000 liegen!")
                              << QStringLiteral("Objektnummer muß zwischen 1 und 1000 sein!")
                              << QStringLiteral("Objektnummer muß zwischen 1 und 1000 sein!");
        QTest::newRow("1000 large") << std::optional<int>(1000) << 1 << QString() << QString() << QString();
        QTest::newRow("1 small") << std::optional<int>(1) << 2 << QString() << QString() << QString();
        QTest::newRow("format unknown") << std::optional<int>(5) << 0 << QString() << QStringLiteral("Objektformat unbekannt!") << QString();
    }
    void currentObjectChecks() {
        QFETCH(std::optional<int>, nummer);
        QFETCH(int, format);
        QFETCH(QString, klick);
        QFETCH(QString, menue);
        QFETCH(QString, loeschen);
        TAktuellesObjekt a;
        a.Nummer = nummer;
        a.Format = format;
        QCOMPARE(KlickPruefen(a), klick);
        QCOMPARE(MenuePruefen(a, true), menue);
        QCOMPARE(MenuePruefen(a, false), loeschen);
    }

    void diversesSetsPicturesAndNames() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Fenster f;
        QTRY_COMPARE(s.messages.size(), 1);
        auto* orte = f.w<QTabWidget>(QStringLiteral("pc_orte"));
        orte->setCurrentIndex(3);
        const QString bild = u.ordner() + QStringLiteral("BilderArchiv/bus.png");
        const QString pfad = QStringLiteral("select GrafikPfadLasche%1 from Vorgaenge where ID_VG = 7");

        // Two file answers are queued, one for each picture button.
        s.fileAnswers << bild << bild;
        // The button for tab 2 shows the file dialog with this title, folder and filter, and
        // writes the path at once. The picture itself appears only after "übernehmen".
        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_grafik2")), Qt::LeftButton);
        QCOMPARE(s.fileDialogs.size(), 1);
        QCOMPARE(s.fileDialogs.at(0).title, QStringLiteral("Bilddatei auswählen"));
        QCOMPARE(s.fileDialogs.at(0).dir, u.ordner() + QStringLiteral("BilderArchiv"));
        QCOMPARE(s.fileDialogs.at(0).filter, QStringLiteral("Bilddateien|*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien|*.*"));
        QCOMPARE(wert(u.db(), pfad.arg(2)).toString(), bild); // saved at once
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_grafikpfad2"))->text(), bild);
        QVERIFY(!f.ansicht(2)->bild()->isVisible()); // shown after "übernehmen"

        // With tab 1's path cleared, its button leaves the database alone until "übernehmen"
        // writes it, along with the typed tab name.
        u.db().execute(QStringLiteral("update Vorgaenge set GrafikPfadLasche1 = '' where ID_VG = 7"));
        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_grafik1")), Qt::LeftButton);
        QVERIFY(wert(u.db(), pfad.arg(1)).toString().isEmpty()); // tab 1 waits
        auto* name = f.w<QLineEdit>(QStringLiteral("ed_bezeichnunglasche3"));
        name->setFocus();
        schreiben(name, QStringLiteral("Saal"));
        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_uebernehmen")), Qt::LeftButton);
        QCOMPARE(wert(u.db(), pfad.arg(1)).toString(), bild);
        QCOMPARE(wert(u.db(), QStringLiteral("select BezeichnungLasche3 from Vorgaenge where ID_VG = 7")).toString(), QStringLiteral("Saal"));
        // The tab's text and tab 2's picture, shown at its stored (0, 0), both follow
        // "übernehmen".
        QCOMPARE(orte->tabText(2), QStringLiteral("Saal"));
        QVERIFY(f.ansicht(2)->bild()->isVisible());
        QCOMPARE(f.ansicht(2)->bild()->pos(), QPointF(0, 0));
    }

    void theContingentIsEditedInPlace() {
        TestUmgebung u;
        plan(u);
        // An article in the master data: it can be handed over later and brings its price of 12.5.
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Preis1, Preis2, Preis3, Einkaufspreis, MWST) "
                                      "values ('FR', 'Frühstück', 12.5, 0, 0, 4, 2)"));
        ScriptedSeams s;
        Fenster f;
        QTRY_COMPARE(s.messages.size(), 1);
        s.clear();
        auto* grid = f.w<DataGrid>(QStringLiteral("gr_kontingent"));
        QCOMPARE(rasterTitel(grid), (QStringList{QStringLiteral("Name"), QStringLiteral("Position"), QStringLiteral("Preis1"),
                                                 QStringLiteral("Preis2"), QStringLiteral("Preis3"), QStringLiteral("Einkauf"),
                                                 QStringLiteral("Verfuegbar"), QStringLiteral("Menge")}));
        // Prices are shown with a decimal comma.
        QCOMPARE(rasterZeile(grid, 0).mid(0, 3), (QStringList{QStringLiteral("Doppelzimmer"), QStringLiteral("DZ"), QStringLiteral("80,00")}));
        auto* typ = f.w<QComboBox>(QStringLiteral("cb_tischtyp"));
        QCOMPARE(typ->itemText(0), QStringLiteral("Für kein Objekt"));
        QCOMPARE(typ->currentText(), QStringLiteral("Für kein Objekt"));

        // a price typed into its cell is saved at once; the name cannot be typed
        QTableView* view = grid->view();
        view->setFocus();
        view->setCurrentIndex(grid->model()->index(0, 2));
        QTest::keyClick(view, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != view);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("95"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(wert(u.db(), QStringLiteral("select Preis1 from KontingentZuVorgang where Artikel = 'DZ'")).toDouble(), 95.0);
        view->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), view);

        // the type is kept with the navigator's save, dropped with cancel
        waehlen(typ, QStringLiteral("Sitz"));
        QTest::mouseClick(f.w<QToolButton>(QStringLiteral("btn_kontingent_abbrechen")), Qt::LeftButton);
        QCOMPARE(typ->currentText(), QStringLiteral("Für kein Objekt"));
        waehlen(typ, QStringLiteral("Sitz"));
        QTest::mouseClick(f.w<QToolButton>(QStringLiteral("btn_kontingent_speichern")), Qt::LeftButton);
        QCOMPARE(wert(u.db(), QStringLiteral("select Tischtyp from KontingentZuVorgang where Artikel = 'DZ'")).toInt(), 2);

        // "Artikel hinzufügen": the article master hands over the chosen article
        // ("VK"), which comes in as a new contingent row starts
        Tfrm_artikelstammdaten artikel;
        frm_artikelstammdaten = &artikel;
        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_artikel_hinzufuegen")), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&artikel));
        QCOMPARE(artikel.aufruferCode(), artikelauswahl::Kontingent);
        QVERIFY(artikel.artikelPositionieren(QStringLiteral("FR")));
        QTest::mouseClick(kind<QPushButton>(&artikel, QStringLiteral("btn_uebergeben")), Qt::LeftButton);
        QVERIFY(!artikel.isVisible());
        QCOMPARE(grid->dataSet()->recordCount(), 2);
        QCOMPARE(grid->dataSet()->asString(QStringLiteral("Artikel")), QStringLiteral("FR"));
        QSqlQuery q = u.db().query(QStringLiteral("select Verfuegbar, Menge1, Tischtyp, Preis1 from KontingentZuVorgang where Artikel = 'FR'"));
        QVERIFY(q.next());
        QCOMPARE((QVariantList{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toInt(), q.value(3).toDouble()}),
                 (QVariantList{0.0, 1.0, -17, 12.5}));

        // a change pending at closing is kept; delete asks first
        waehlen(typ, QStringLiteral("Doppelzimmer"));
        s.answers << false << true;
        QTest::mouseClick(f.w<QToolButton>(QStringLiteral("btn_kontingent_loeschen")), Qt::LeftButton);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Datensatz löschen?"));
        QCOMPARE(grid->dataSet()->recordCount(), 2);
        f.schliessen();
        QCOMPARE(wert(u.db(), QStringLiteral("select Tischtyp from KontingentZuVorgang where Artikel = 'FR'")).toInt(), 1);
        Fenster wieder;
        QTest::mouseClick(wieder.w<QToolButton>(QStringLiteral("btn_kontingent_loeschen")), Qt::LeftButton);
        QCOMPARE(wert(u.db(), QStringLiteral("select count(*) from KontingentZuVorgang where ID_VG = 7")).toInt(), 1);
    }

    void theArticleMasterTakesClicksAboveTheModalPlan() {
        TestUmgebung u;
        plan(u);
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Preis1, Preis2, Preis3, Einkaufspreis, MWST) "
                                      "values ('FR', 'Frühstück', 12.5, 0, 0, 4, 2)"));
        ScriptedSeams s;
        Tfrm_artikelstammdaten artikel;
        frm_artikelstammdaten = &artikel;
        QStringList schritte;
        // oeffnen blocks while the plan is modal, so a timer chain does the work. It clicks
        // "Artikel hinzufügen" on the plan, then hands over FR from the modal master, then closes
        // the plan. Each step arms the next timer before its click, because the click may itself
        // block.
        std::function<void()> schritt = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* plan = qobject_cast<Tfrm_tischeverwaltung*>(modal)) {
                if (schritte.isEmpty()) {
                    schritte << QStringLiteral("plan");
                    QTimer::singleShot(10, schritt);
                    QTest::mouseClick(kind<QPushButton>(plan, QStringLiteral("btn_artikel_hinzufuegen")), Qt::LeftButton);
                } else {
                    schritte << QStringLiteral("schliessen");
                    QTest::mouseClick(kind<QPushButton>(plan, QStringLiteral("btn_schliessen")), Qt::LeftButton);
                }
            } else if (modal == &artikel && artikel.isVisible()) {
                // the master stands above the plan and takes the clicks
                schritte << QStringLiteral("artikel");
                artikel.artikelPositionieren(QStringLiteral("FR"));
                QTimer::singleShot(10, schritt);
                QTest::mouseClick(kind<QPushButton>(&artikel, QStringLiteral("btn_uebergeben")), Qt::LeftButton);
            } else {
                QTimer::singleShot(10, schritt);
            }
        };
        QTimer::singleShot(0, schritt);
        // This call returns only after the plan is closed, and by then all three steps must have
        // run in order.
        Tfrm_tischeverwaltung::oeffnen(nullptr, Reise);
        QCOMPARE(schritte, (QStringList{QStringLiteral("plan"), QStringLiteral("artikel"), QStringLiteral("schliessen")}));
        QCOMPARE(wert(u.db(), QStringLiteral("select count(*) from KontingentZuVorgang where ID_VG = 7 and Artikel = 'FR'")).toInt(), 1);
    }

    void theTripListOpensThePlanModally() {
        TestUmgebung u;
        plan(u);
        ScriptedSeams s;
        Tfrm_vorgaenge vorgaenge;
        // The trip list opens the plan through the function it is given here, and that function
        // opens the plan modally.
        vorgaenge.setPlanOeffner([](QWidget* p, int vorgang) { Tfrm_tischeverwaltung::oeffnen(p, vorgang); });
        vorgaenge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorgaenge));
        QString titel;
        bool modal = false;
        // Clicking "öffnen" blocks until the plan closes, so the timer records the title, trip
        // number and modality of the modal plan, then closes it.
        QTimer::singleShot(0, [&] {
            std::function<void()> schliessen = [&] {
                auto* plan = qobject_cast<Tfrm_tischeverwaltung*>(QApplication::activeModalWidget());
                if (!plan) {
                    QTimer::singleShot(10, schliessen);
                    return;
                }
                titel = plan->windowTitle() + QLatin1Char(' ') + QString::number(plan->vorgang());
                modal = plan->isModal();
                QTest::mouseClick(kind<QPushButton>(plan, QStringLiteral("btn_schliessen")), Qt::LeftButton);
            };
            schliessen();
        });
        QTest::mouseClick(kind<QPushButton>(&vorgaenge, QStringLiteral("btn_oeffnen")), Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Vorgangverwaltung 7"));
        QVERIFY(modal);
        // After closing, the trip list holds no plan window as a child.
        QVERIFY(vorgaenge.findChildren<Tfrm_tischeverwaltung*>().isEmpty()); // freed
    }
};

QTEST_MAIN(tst_planfenster)
#include "tst_planfenster.moc"
