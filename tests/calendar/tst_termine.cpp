// The appointment calendar on both engines: appointments written at once
// with their fields, overlaps refused inside the writing transaction (also
// against a row another workstation placed meanwhile), odd stored rows read
// without harm; and the screen used with mouse and keys: the week of today,
// the display settings kept per user, Insert over a selected range, Delete,
// the symbol cycle, "Color", the month calendar and its marks,
// "Aktualisieren", help, and the modal opening.
#include "calendar/termine_logik.h"
#include "calendar/u_termine.h"
#include "core/hilfe.h"
#include "platform/colors.h"
#include "platform/planerwidget.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QContextMenuEvent>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Monday; the seam's clock says it is today.
const QDate kHeute(2026, 12, 14);

QDateTime zeit(const QDate& tag, int stunde, int minute = 0) { return QDateTime(tag, QTime(stunde, minute)); }

// A row written straight into the table, as another workstation or an
// older program would.
void fremdeZeile(TestUmgebung& u, const QString& key, const QVariant& start, const QVariant& ende, int symbol = 0,
                 qint64 farbe = planer::Standardfarbe, const QString& betreff = QString()) {
    u.db().execute(QStringLiteral("insert into Schedules (KEYFIELD, STARTTIME, ENDTIME, SUBJECT, COLOR, IMAGE, "
                                  "CAPTION, SHAPE) values (:k, :s, :e, :b, :c, :i, 1, 1)"),
                   {{QStringLiteral("k"), key},
                    {QStringLiteral("s"), start},
                    {QStringLiteral("e"), ende},
                    {QStringLiteral("b"), betreff},
                    {QStringLiteral("c"), farbe},
                    {QStringLiteral("i"), symbol}});
}

QVariant spalte(TestUmgebung& u, const QString& key, const QString& name) {
    return u.db().scalar(QStringLiteral("select %1 from Schedules where KEYFIELD = :k").arg(name),
                         {{QStringLiteral("k"), key}});
}

QStringList schluessel(const QList<PlanerTermin>& liste) {
    QStringList k;
    for (const PlanerTermin& t : liste)
        k << t.schluessel;
    return k;
}

class Fenster : public Bildschirm<Tfrm_termine> {
public:
    Fenster() : Bildschirm(false) {
        f->resize(1240, 680);
        oeffnen();
    }
    Planer* planer() const { return w<Planer>(QStringLiteral("planer")); }
    QWidget* flaeche() const { return planer()->flaeche(); }
    QPoint feld(int spalte, int zeile) const { return planer()->feldRechteck(spalte, zeile).center(); }
    // Drags over rows of a column and presses Insert.
    void einfuegen(int spalte, int von, int bis) const {
        QTest::mousePress(flaeche(), Qt::LeftButton, {}, feld(spalte, von));
        QTest::mouseMove(flaeche(), feld(spalte, bis));
        QTest::mouseRelease(flaeche(), Qt::LeftButton, {}, feld(spalte, bis));
        QTest::keyClick(flaeche(), Qt::Key_Insert);
    }
    QPoint symbol(const QString& key, int spalte) const {
        return planer()->terminRechteck(key, spalte).topLeft() + QPoint(6, 6);
    }
    QPoint koerper(const QString& key, int spalte) const {
        const QRect r = planer()->terminRechteck(key, spalte);
        return QPoint(r.center().x(), r.bottom() - 3);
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

class tst_termine : public QObject {
    Q_OBJECT
private slots:
    // ------------------------------------------------------------ writing

    // A new appointment is written at once with the planner's symbol 0 (not
    // the row's default -1), CAPTION 1 and the rounded outline.
    void neuerTerminMitSeinenFeldern() {
        TestUmgebung u;
        const PlanerTermin t = NeuerTermin(zeit(kHeute, 9), zeit(kHeute, 10, 30));
        QVERIFY(!t.schluessel.isEmpty() && t.schluessel.size() <= 50);
        QVERIFY(NeuerTermin(t.start, t.ende).schluessel != t.schluessel);
        TerminAnlegen(u.db(), t);
        QCOMPARE(toDateTime(spalte(u, t.schluessel, QStringLiteral("STARTTIME"))), zeit(kHeute, 9));
        QCOMPARE(toDateTime(spalte(u, t.schluessel, QStringLiteral("ENDTIME"))), zeit(kHeute, 10, 30));
        QCOMPARE(spalte(u, t.schluessel, QStringLiteral("IMAGE")).toInt(), 0);
        QCOMPARE(spalte(u, t.schluessel, QStringLiteral("CAPTION")).toInt(), 1);
        QCOMPARE(spalte(u, t.schluessel, QStringLiteral("SHAPE")).toInt(), 1);
        QCOMPARE(spalte(u, t.schluessel, QStringLiteral("COLOR")).toInt(), planer::Standardfarbe);

        // a change writes every field back, CAPTION 1 included
        u.db().execute(QStringLiteral("update Schedules set CAPTION = 0"));
        const PlanerTermin neu = TerminAendern(u.db(), t.schluessel, [](PlanerTermin& x) {
            x.betreff = QStringLiteral("Busabfahrt");
            x.notizen = QStringLiteral("Bahnhof\nGleis 3");
        });
        QCOMPARE(neu.betreff, QStringLiteral("Busabfahrt"));
        QCOMPARE(spalte(u, t.schluessel, QStringLiteral("SUBJECT")).toString(), QStringLiteral("Busabfahrt"));
        QCOMPARE(spalte(u, t.schluessel, QStringLiteral("NOTES")).toString(), QStringLiteral("Bahnhof\nGleis 3"));
        QCOMPARE(spalte(u, t.schluessel, QStringLiteral("CAPTION")).toInt(), 1);

        TerminLoeschen(u.db(), t.schluessel);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Schedules")), 0);
    }

    // Appointments never overlap; the check runs in the saving transaction,
    // so a row another workstation placed after this one last read is seen.
    void ueberschneidungAbgelehnt_data() {
        QTest::addColumn<int>("von"); // minutes after 09:00
        QTest::addColumn<int>("bis");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("the same") << 0 << 60 << false;
        QTest::newRow("inside") << 15 << 30 << false;
        QTest::newRow("around") << -60 << 120 << false;
        QTest::newRow("into its start") << -30 << 30 << false;
        QTest::newRow("ending at its start") << -60 << 0 << true;
        QTest::newRow("starting at its end") << 60 << 90 << true;
    }
    void ueberschneidungAbgelehnt() {
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(bool, erlaubt);
        TestUmgebung u;
        // placed by another workstation meanwhile
        fremdeZeile(u, QStringLiteral("fremd"), zeit(kHeute, 9), zeit(kHeute, 10));
        const PlanerTermin t = NeuerTermin(zeit(kHeute, 9).addSecs(von * 60), zeit(kHeute, 9).addSecs(bis * 60));
        try {
            TerminAnlegen(u.db(), t);
            QVERIFY(erlaubt);
        } catch (const TerminFehler& f) {
            QVERIFY(!erlaubt);
            QCOMPARE(f.message(), termintexte::Ueberschneidung);
        }
        QCOMPARE(u.anzahl(QStringLiteral("select * from Schedules")), erlaubt ? 2 : 1);
        QVERIFY(!u.db().inTransaction());

        // moving one onto another is refused the same way, and leaves it as it was
        if (erlaubt) {
            QVERIFY_THROWS_EXCEPTION(TerminFehler, TerminAendern(u.db(), t.schluessel, [](PlanerTermin& x) {
                x.start = zeit(kHeute, 9, 30);
                x.ende = zeit(kHeute, 11);
            }));
            QCOMPARE(toDateTime(spalte(u, t.schluessel, QStringLiteral("STARTTIME"))), t.start);
        }
    }

    void aenderungenAnOdderDaten() {
        TestUmgebung u;
        // a zero-length row from elsewhere still blocks the half hour it lies in
        fremdeZeile(u, QStringLiteral("null"), zeit(kHeute, 12), zeit(kHeute, 12));
        QVERIFY_THROWS_EXCEPTION(TerminFehler, TerminAnlegen(u.db(), NeuerTermin(zeit(kHeute, 12), zeit(kHeute, 12, 30))));
        // two rows overlapping already (an older database): their colour or
        // text can still be changed, only a change of times is checked
        fremdeZeile(u, QStringLiteral("a"), zeit(kHeute, 8), zeit(kHeute, 10));
        fremdeZeile(u, QStringLiteral("b"), zeit(kHeute, 9), zeit(kHeute, 11));
        TerminAendern(u.db(), QStringLiteral("b"), [](PlanerTermin& t) { t.farbe = 0x0000FF00; });
        QCOMPARE(spalte(u, QStringLiteral("b"), QStringLiteral("COLOR")).toInt(), 0x0000FF00);
        // a row without an end keeps it missing when its symbol changes
        fremdeZeile(u, QStringLiteral("ohne"), zeit(kHeute, 20), QVariant(QMetaType(QMetaType::QDateTime)));
        TerminAendern(u.db(), QStringLiteral("ohne"), [](PlanerTermin& t) { t.symbol = 3; });
        QVERIFY(spalte(u, QStringLiteral("ohne"), QStringLiteral("ENDTIME")).isNull());
        // deleted at another workstation meanwhile
        try {
            TerminAendern(u.db(), QStringLiteral("weg"), [](PlanerTermin&) {});
            QFAIL("a missing row was changed");
        } catch (const TerminFehler& f) {
            QCOMPARE(f.message(), termintexte::Geloescht);
        }
        // an end before its start and an overlong subject are refused
        QVERIFY_THROWS_EXCEPTION(TerminFehler, TerminAnlegen(u.db(), NeuerTermin(zeit(kHeute, 15), zeit(kHeute, 14))));
        QVERIFY_THROWS_EXCEPTION(TerminFehler, TerminAendern(u.db(), QStringLiteral("a"), [](PlanerTermin& t) {
            t.betreff = QString(51, QLatin1Char('x'));
        }));
        QVERIFY(!u.db().inTransaction());
    }

    // ------------------------------------------------------------ reading

    void lesenMitSeltsamenZeilen() {
        TestUmgebung u;
        const QDate so = kHeute.addDays(-1);
        fremdeZeile(u, QStringLiteral("ueberNacht"), zeit(so, 22), zeit(kHeute, 2)); // from the week before
        // 0xFFFFFFFF as an unsigned number where the engine takes it
        fremdeZeile(u, QStringLiteral("rueckwaerts"), zeit(kHeute, 15), zeit(kHeute, 14), 17,
                    TestUmgebung::postgres() ? -1 : 0xFFFFFFFFLL);
        fremdeZeile(u, QStringLiteral("ohneEnde"), zeit(kHeute, 16), QVariant(QMetaType(QMetaType::QDateTime)));
        fremdeZeile(u, QStringLiteral("dreiTage"), zeit(kHeute.addDays(3), 12), zeit(kHeute.addDays(5), 12));
        fremdeZeile(u, QStringLiteral("vorher"), zeit(so, 8), zeit(so, 9));
        fremdeZeile(u, QStringLiteral("danach"), zeit(kHeute.addDays(7), 0), zeit(kHeute.addDays(7), 1));
        fremdeZeile(u, QStringLiteral("bisMitternacht"), zeit(kHeute.addDays(-2), 22), zeit(kHeute.addDays(-1), 0));

        const QList<PlanerTermin> woche = TermineLesen(u.db(), kHeute, kHeute.addDays(7));
        QCOMPARE(schluessel(woche), QStringList({"ueberNacht", "rueckwaerts", "ohneEnde", "dreiTage"}));
        QCOMPARE(woche[1].symbol, 17);
        QCOMPARE(woche[1].farbe, qint32(-1));
        QVERIFY(!woche[2].ende.isValid());

        const QSet<QDate> tage = TageMitTerminen(u.db(), kHeute.addDays(-7), kHeute.addDays(7));
        QCOMPARE(tage, (QSet<QDate>{kHeute.addDays(-2), so, kHeute, kHeute.addDays(3), kHeute.addDays(4),
                                    kHeute.addDays(5)}));
    }

    // ------------------------------------------------------------ the screen

    // Shown: the seven days from today, 08:00 to 18:00 over the whole
    // height, the texts of the screen; the display settings are kept per
    // user and applied by "Einstellungen neu laden".
    void anzeigeUndEinstellungen() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = zeit(kHeute, 7);
        {
            Fenster f;
            QCOMPARE(f.f->windowTitle(), QStringLiteral("Terminkalender"));
            Planer* p = f.planer();
            QCOMPARE(p->ersterTag(), kHeute);
            QCOMPARE(f.w<QCalendarWidget>(QStringLiteral("mc_kalender"))->selectedDate(), kHeute);
            QCOMPARE(p->ersteGezeigteZeile(), 16);
            QCOMPARE(p->sichtbareZeilen().anzahl(), 20);
            QVERIFY(qAbs(p->zeilenhoehe() * 20 - p->flaeche()->height()) < 1.0);
            QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_tageszeit_ab"))->value(), 8);
            QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_tageszeit_bis"))->value(), 18);
            QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_ganzehoehe"))->isChecked());
            QCOMPARE(f.w<QCheckBox>(QStringLiteral("cb_ganzehoehe"))->text(),
                     QStringLiteral("Terminkalender auf ganze Fensterhöhe"));
            QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_einstellungen"))->text(),
                     QStringLiteral("Einstellungen neu laden"));
            QCOMPARE(f.w<QLabel>(QStringLiteral("lb_hinweis"))->text(),
                     QStringLiteral("Neuen Termineintrag erzeugen indem sie mit\nder Maus einen Zeitbereich auswählen "
                                    "\n(mit gedrückter Maus über den Zeitraum ziehen).\nDann die Einfügetaste auf der "
                                    "Tastatur drücken.\nUm Text usw. einzugeben einfach die Titelleiste \ndes "
                                    "erzeugten Termineintrags doppelklicken.\nUm einen Eintrag zu löschen den Termin "
                                    "\nanklicken und die Entf Taste drücken."));
            QStringList beschriftungen;
            for (QLabel* l : f.f->findChildren<QLabel*>())
                beschriftungen << l->text();
            for (const char* text : {"Tageszeit ab: ", "Tageszeit bis: ", "Uhr"})
                QVERIFY2(beschriftungen.contains(QString::fromUtf8(text)), text);

            // other hours, applied with the button
            auto* ab = f.w<QSpinBox>(QStringLiteral("ed_tageszeit_ab"));
            ab->setFocus();
            ab->selectAll();
            QTest::keyClicks(ab, QStringLiteral("6"));
            auto* bis = f.w<QSpinBox>(QStringLiteral("ed_tageszeit_bis"));
            bis->setFocus();
            bis->selectAll();
            QTest::keyClicks(bis, QStringLiteral("22"));
            QTest::mouseClick(f.w<QCheckBox>(QStringLiteral("cb_ganzehoehe")), Qt::LeftButton);
            QCOMPARE(p->ersteGezeigteZeile(), 16); // not yet
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_einstellungen")), Qt::LeftButton);
            QCOMPARE(p->ersteGezeigteZeile(), 12);
            QCOMPARE(p->sichtbareZeilen().letzte, 43);
            QCOMPARE(p->zeilenhoehe(), 22.0);
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_schliessen")), Qt::LeftButton);
            QVERIFY(!f.f->isVisible());
        }
        const Tfrm_termine::Anzeige a = Tfrm_termine::gespeicherteAnzeige();
        QCOMPARE(a.stundeAb, 6);
        QCOMPARE(a.stundeBis, 22);
        QVERIFY(!a.ganzeHoehe);
        Fenster wieder;
        QCOMPARE(wieder.w<QSpinBox>(QStringLiteral("ed_tageszeit_ab"))->value(), 6);
        QCOMPARE(wieder.planer()->ersteGezeigteZeile(), 12);
    }

    // Insert over a selected range, a refused overlap with its message, the
    // symbol clicked, "Color", Delete: each written at once.
    void bearbeitenMitMausUndTasten() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = zeit(kHeute, 7);
        Fenster f;
        f.einfuegen(1, 18, 21); // Tuesday 09:00 to 11:00
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(QLatin1Char('\n'))));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Schedules")), 1);
        const QString key = u.db().scalar(QStringLiteral("select KEYFIELD from Schedules")).toString();
        QCOMPARE(toDateTime(spalte(u, key, QStringLiteral("STARTTIME"))), zeit(kHeute.addDays(1), 9));
        QCOMPARE(toDateTime(spalte(u, key, QStringLiteral("ENDTIME"))), zeit(kHeute.addDays(1), 11));
        QCOMPARE(spalte(u, key, QStringLiteral("IMAGE")).toInt(), 0);
        QCOMPARE(f.planer()->gewaehlterTermin(), key);
        QVERIFY(!f.planer()->terminRechteck(key, 1).isEmpty());

        // over it: refused with a message, nothing written
        f.einfuegen(1, 23, 20);
        QCOMPARE(s.messageTexts(), QStringList{termintexte::Ueberschneidung});
        QCOMPARE(u.anzahl(QStringLiteral("select * from Schedules")), 1);
        s.clear();

        // the symbol: 0, 1, ... 5, then back to 0
        u.db().execute(QStringLiteral("update Schedules set IMAGE = 4"));
        f.klick(QStringLiteral("btn_aktualisieren"));
        QTest::mouseClick(f.flaeche(), Qt::LeftButton, {}, f.symbol(key, 1));
        QCOMPARE(spalte(u, key, QStringLiteral("IMAGE")).toInt(), 5);
        QTest::mouseClick(f.flaeche(), Qt::LeftButton, {}, f.symbol(key, 1));
        QCOMPARE(spalte(u, key, QStringLiteral("IMAGE")).toInt(), 0);

        // "Color": the dialog is preset with the appointment's colour
        s.colorAnswers.enqueue(QColor(200, 30, 40));
        QTimer::singleShot(50, this, [] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(m);
            m->setActiveAction(m->actions().first());
            QTest::keyClick(m, Qt::Key_Return);
        });
        rechtsklick(f.flaeche(), f.koerper(key, 1));
        QTRY_COMPARE(spalte(u, key, QStringLiteral("COLOR")).toInt(), wertAusFarbe(QColor(200, 30, 40)));
        QCOMPARE(f.planer()->termin(key)->farbe, wertAusFarbe(QColor(200, 30, 40)));

        // Delete removes the selected one
        QTest::mouseClick(f.flaeche(), Qt::LeftButton, {}, f.koerper(key, 1));
        QTest::keyClick(f.flaeche(), Qt::Key_Delete);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Schedules")), 0);
        QVERIFY(f.planer()->termine().isEmpty());
        QVERIFY(s.messages.isEmpty());
    }

    // What another workstation wrote shows after "Aktualisieren"; an
    // appointment it deleted meanwhile gives a message, not a crash.
    void zweiArbeitsplaetze() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = zeit(kHeute, 7);
        Fenster f;
        fremdeZeile(u, QStringLiteral("fremd"), zeit(kHeute, 9), zeit(kHeute, 10), 2);
        QVERIFY(f.planer()->termine().isEmpty());
        f.klick(QStringLiteral("btn_aktualisieren"));
        QCOMPARE(schluessel(f.planer()->termine()), QStringList{"fremd"});
        u.db().execute(QStringLiteral("delete from Schedules"));
        QTest::mouseClick(f.flaeche(), Qt::LeftButton, {}, f.symbol(QStringLiteral("fremd"), 0));
        QCOMPARE(s.messageTexts(), QStringList{termintexte::Geloescht});
        QVERIFY(f.planer()->termine().isEmpty());
    }

    // The month calendar: "Mo" .. "So", days with appointments marked, a
    // click shows seven days from that day; the planner's arrows go by a week.
    void monatskalender() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = zeit(kHeute, 7);
        fremdeZeile(u, QStringLiteral("a"), zeit(QDate(2026, 12, 3), 9), zeit(QDate(2026, 12, 3), 10));
        fremdeZeile(u, QStringLiteral("b"), zeit(QDate(2026, 12, 24), 18), zeit(QDate(2026, 12, 25), 2));
        Fenster f;
        auto* k = f.w<QCalendarWidget>(QStringLiteral("mc_kalender"));
        auto* tabelle = k->findChild<QTableView*>();
        QVERIFY(tabelle);
        auto* kopf = qobject_cast<WochentagKopf*>(tabelle->itemDelegate());
        QVERIFY(kopf);
        QStringList koepfe;
        for (int c = 0; c < 7; ++c)
            koepfe << kopf->text(tabelle->model()->index(0, c));
        QCOMPARE(koepfe, QStringList({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
        const auto markiert = [&](int tag) { return k->dateTextFormat(QDate(2026, 12, tag)).fontWeight() == QFont::Bold; };
        QVERIFY(markiert(3));
        QVERIFY(markiert(24));
        QVERIFY(markiert(25));
        QVERIFY(!markiert(14));

        // a click on the 3rd: the planner shows the 3rd to the 9th with its appointment
        const QModelIndex dritter = [&] {
            for (int r = 1; r < 7; ++r)
                for (int c = 0; c < 7; ++c)
                    if (tabelle->model()->index(r, c).data().toString() == QLatin1String("3"))
                        return tabelle->model()->index(r, c);
            return QModelIndex();
        }();
        QVERIFY(dritter.isValid());
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, tabelle->visualRect(dritter).center());
        QCOMPARE(f.planer()->ersterTag(), QDate(2026, 12, 3));
        QCOMPARE(schluessel(f.planer()->termine()), QStringList{"a"});

        QTest::mouseClick(f.w<QAbstractButton>(QStringLiteral("btn_vor")), Qt::LeftButton);
        QCOMPARE(f.planer()->ersterTag(), QDate(2026, 12, 10));
        QTest::mouseClick(f.w<QAbstractButton>(QStringLiteral("btn_vor")), Qt::LeftButton);
        QCOMPARE(k->selectedDate(), QDate(2026, 12, 17));
        QVERIFY(f.planer()->termine().isEmpty());
        QTest::mouseClick(f.w<QAbstractButton>(QStringLiteral("btn_vor")), Qt::LeftButton);
        QCOMPARE(schluessel(f.planer()->termine()), QStringList{"b"});

        // the next page of the month calendar is marked as it turns to it
        fremdeZeile(u, QStringLiteral("c"), zeit(QDate(2027, 1, 5), 9), zeit(QDate(2027, 1, 5), 10));
        QTest::mouseClick(kind<QAbstractButton>(k, QStringLiteral("qt_calendar_nextmonth")), Qt::LeftButton);
        QCOMPARE(k->monthShown(), 1);
        QCOMPARE(k->dateTextFormat(QDate(2027, 1, 5)).fontWeight(), int(QFont::Bold));

        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_hilfe")), Qt::LeftButton);
        QCOMPARE(s.helpTopics, QList<int>{hilfethema::Termine});
        QVERIFY(s.messages.isEmpty());
    }

    // Opened modally as the main menu does: the planner takes mouse and keys
    // while the screen runs exec(), and the small editor opened from it too.
    void modalGeoeffnet() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = zeit(kHeute, 7);
        Tfrm_termine f;
        f.resize(1240, 680);
        bool durchlaufen = false;
        QTimer::singleShot(0, &f, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QCOMPARE(QApplication::activeModalWidget(), &f);
            auto* p = kind<Planer>(&f, QStringLiteral("planer"));
            QWidget* fl = p->flaeche();
            QTest::mousePress(fl, Qt::LeftButton, {}, p->feldRechteck(0, 20).center());
            QTest::mouseMove(fl, p->feldRechteck(0, 21).center());
            QTest::mouseRelease(fl, Qt::LeftButton, {}, p->feldRechteck(0, 21).center());
            QTest::keyClick(fl, Qt::Key_Insert);
            QCOMPARE(u.anzahl(QStringLiteral("select * from Schedules")), 1);
            const QString key = p->gewaehlterTermin();
            const QRect r = p->terminRechteck(key, 0);
            QTimer::singleShot(0, &f, [&] {
                QWidget* d = QApplication::activeModalWidget();
                QVERIFY(d && d != &f);
                schreiben(kind<QLineEdit>(d, QStringLiteral("ed_betreff")), QStringLiteral("Rückruf Müller"));
                QTest::mouseClick(kind<QAbstractButton>(d, QStringLiteral("btn_ok")), Qt::LeftButton);
            });
            QTest::mouseDClick(fl, Qt::LeftButton, {}, QPoint(r.center().x(), r.top() + 6));
            QCOMPARE(spalte(u, key, QStringLiteral("SUBJECT")).toString(), QStringLiteral("Rückruf Müller"));
            QVERIFY(planer::TerminTitel(*p->termin(key)).endsWith(QStringLiteral("Rückruf Müller")));
            durchlaufen = true;
            f.close();
        });
        f.exec();
        QVERIFY(durchlaufen);
        QVERIFY(s.messages.isEmpty());
    }
};

QTEST_MAIN(tst_termine)
#include "tst_termine.moc"
