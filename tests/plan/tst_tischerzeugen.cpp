// "Objekte anlegen" as a user works it: opened by "neues Objekt" for the
// tab the plan window shows, numbers typed and added with Enter or the
// button, a row of objects in one go, the messages, what it tells the plan
// window, where it stands, and that it takes clicks above a modal window.
#include "plan/objekterzeugung_logik.h"
#include "plan/u_tischerzeugen.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Keys delivered to the window that holds the focus.
void tippen(QWidget* w, const QString& text) {
    for (QChar c : text)
        QTest::keyClick(w->window()->windowHandle(), static_cast<Qt::Key>(c.toUpper().unicode()),
                        c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}
void taste(QWidget* w, Qt::Key key) { QTest::keyClick(w->window()->windowHandle(), key); }

void reise(Connection& c) {
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz) values (7, 'Testreise')"));
    c.execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Preis1, MWST) values ('DZ', 'Doppelzimmer', 80, 2)"));
    c.execute(QStringLiteral("delete from GastroObjektTypen"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe, Artikel1) "
                             "values (4, 'Doppelzimmer', 1, 255, 'DZ')"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe) "
                             "values (5, 'Busplatz', 2, 255)"));
}

// What the plan window was told, in order.
struct Planfenster {
    int lasche = 2;
    bool kontingentGespeichert = true;
    QStringList aufrufe;

    TTischerzeugenAnbindung anbindung() {
        TTischerzeugenAnbindung a;
        a.aktuelleLasche = [this] { return lasche; };
        a.vorgang = [] { return 7; };
        a.kontingentSpeichern = [this] {
            aufrufe << QStringLiteral("speichern");
            return kontingentGespeichert;
        };
        a.objektZeichnen = [this](int ort, int nummer, QPoint p) {
            aufrufe << QStringLiteral("zeichnen %1/%2 at %3,%4").arg(ort).arg(nummer).arg(p.x()).arg(p.y());
        };
        a.kontingentNeuLesen = [this] { aufrufe << QStringLiteral("neu lesen"); };
        a.fixSetzen = [this](bool fix) { aufrufe << QStringLiteral("fix %1").arg(fix); };
        a.positionenGeaendert = [this] { aufrufe << QStringLiteral("geaendert"); };
        return a;
    }
};

QList<int> objekte(Connection& c, int ort) {
    QSqlQuery q = c.query(QStringLiteral("select Tischnummer from GastroObjekte where ID_VG = 7 and Ort =:o order by Tischnummer"),
                          {{QStringLiteral("o"), ort}});
    QList<int> n;
    while (q.next())
        n << q.value(0).toInt();
    return n;
}

double verfuegbar(Connection& c) {
    return c.scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = 7 and Artikel = 'DZ'")).toDouble();
}

} // namespace

class tst_tischerzeugen : public QObject {
    Q_OBJECT
private slots:
    void needsAPlanTab() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db());
        Planfenster plan;
        plan.lasche = 0; // the plan window shows its settings
        Tfrm_tischerzeugen f;
        f.setAnbindung(plan.anbindung());
        QVERIFY(!f.neuesObjekt());
        QCOMPARE(s.messageTexts(), QStringList{objekttexte::KeineLasche});
        QVERIFY(!f.isVisible());
    }

    void addsObjectsAsTheyAreTyped() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db());
        Planfenster plan;
        Tfrm_tischerzeugen f;
        f.setAnbindung(plan.anbindung());
        QVERIFY(f.neuesObjekt());
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Objekte anlegen"));
        QCOMPARE(f.lasche(), 2);
        auto* nummer = kind<QLineEdit>(&f, QStringLiteral("ed_objektnummer"));
        auto* typ = kind<QComboBox>(&f, QStringLiteral("cb_objekttyp"));
        QCOMPARE(nummer->maxLength(), 5);
        QCOMPARE(typ->maxVisibleItems(), 8);
        QCOMPARE(typ->count(), 2);
        QCOMPARE(typ->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), nummer);

        // Each refusal names what is wrong and puts the focus there.
        tippen(nummer, QStringLiteral("12a"));
        taste(nummer, Qt::Key_Return);
        QCOMPARE(s.messageTexts(), QStringList{objekttexte::KeineErlaubteZahl});
        QCOMPARE(QApplication::focusWidget(), nummer);
        s.clear();
        nummer->clear();
        tippen(nummer, QStringLiteral("5"));
        mausklick(kind<QPushButton>(&f, QStringLiteral("btn_hinzufuegen")));
        QCOMPARE(s.messageTexts(), QStringList{objekttexte::KeinObjekttyp});
        QCOMPARE(QApplication::focusWidget(), typ);
        taste(typ, Qt::Key_Down);
        taste(typ, Qt::Key_Down);
        QCOMPARE(typ->currentText(), QStringLiteral("Doppelzimmer"));
        s.clear();
        for (const char* falsch : {"0", "1001"}) {
            nummer->setFocus();
            nummer->clear();
            tippen(nummer, QString::fromLatin1(falsch));
            taste(nummer, Qt::Key_Return);
            QCOMPARE(s.messageTexts(), QStringList{objekttexte::NummerAusserhalb});
            s.clear();
        }
        QVERIFY(plan.aufrufe.filter(QStringLiteral("zeichnen")).isEmpty());
        QCOMPARE(objekte(u.db(), 2), QList<int>{});

        // The contingent list is saved first, read again after, then the
        // object is drawn where a new large object appears and the fix
        // switch goes off.
        nummer->clear();
        tippen(nummer, QStringLiteral("1000"));
        plan.aufrufe.clear();
        taste(nummer, Qt::Key_Return);
        QCOMPARE(s.messageTexts(), QStringList{});
        QCOMPARE(plan.aufrufe, (QStringList{"geaendert", "speichern", "neu lesen", "zeichnen 2/1000 at 7,78", "fix 0"}));
        QCOMPARE(objekte(u.db(), 2), QList<int>{1000});
        QCOMPARE(verfuegbar(u.db()), 1.0);

        // The number stays selected: the next one is typed over it. The
        // plan window showing another tab meanwhile changes nothing.
        QCOMPARE(nummer->selectedText(), QStringLiteral("1000"));
        plan.lasche = 3;
        tippen(nummer, QStringLiteral("1"));
        QCOMPARE(nummer->text(), QStringLiteral("1"));
        taste(nummer, Qt::Key_Return);
        QCOMPARE(objekte(u.db(), 2), (QList<int>{1, 1000}));
        QCOMPARE(verfuegbar(u.db()), 2.0);

        // A taken number: the key refuses it, nothing is drawn or counted.
        plan.aufrufe.clear();
        nummer->selectAll();
        tippen(nummer, QStringLiteral("1000"));
        taste(nummer, Qt::Key_Return);
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(s.messages.at(0).text, QStringLiteral("Das Objekt konnte nicht erzeugt werden!"));
        QVERIFY(!s.messages.at(1).text.isEmpty()); // the engine's own words
        QCOMPARE(plan.aufrufe, (QStringList{"geaendert", "speichern"}));
        QCOMPARE(verfuegbar(u.db()), 2.0);
        QCOMPARE(QApplication::focusWidget(), nummer);

        // The contingent list could not save its edit: nothing is written.
        s.clear();
        plan.kontingentGespeichert = false;
        nummer->selectAll();
        tippen(nummer, QStringLiteral("2"));
        taste(nummer, Qt::Key_Return);
        QCOMPARE(objekte(u.db(), 2), (QList<int>{1, 1000}));

        // A small type's object appears at the top left corner.
        plan.kontingentGespeichert = true;
        plan.aufrufe.clear();
        typ->setFocus();
        taste(typ, Qt::Key_Up);
        QCOMPARE(typ->currentText(), QStringLiteral("Busplatz"));
        mausklick(kind<QPushButton>(&f, QStringLiteral("btn_hinzufuegen")));
        QVERIFY(plan.aufrufe.contains(QStringLiteral("zeichnen 2/2 at 0,0")));

        mausklick(kind<QPushButton>(&f, QStringLiteral("btn_schliessen")));
        QVERIFY(!f.isVisible());
    }

    void laysOutARow() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db());
        Planfenster plan;
        plan.lasche = 1;
        Tfrm_tischerzeugen f;
        f.setAnbindung(plan.anbindung());
        QVERIFY(f.neuesObjekt());
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* typ = kind<QComboBox>(&f, QStringLiteral("cb_objekttyp"));
        typ->setFocus();
        taste(typ, Qt::Key_Down);
        taste(typ, Qt::Key_Down); // Doppelzimmer
        auto feld = [&](const char* name, int wert) {
            auto* sp = kind<QSpinBox>(&f, QString::fromLatin1(name));
            sp->setFocus();
            sp->selectAll();
            tippen(sp, QString::number(wert));
        };
        feld("sp_von", 1);
        feld("sp_bis", 12);
        feld("sp_links", 20);
        feld("sp_oben", 100);
        feld("sp_abstand", 90);
        mausklick(kind<QRadioButton>(&f, QStringLiteral("rb_runter")));
        plan.aufrufe.clear();
        mausklick(kind<QPushButton>(&f, QStringLiteral("btn_reihe")));
        QCOMPARE(s.messageTexts(), QStringList{});
        QCOMPARE(objekte(u.db(), 1).size(), 12);
        QCOMPARE(verfuegbar(u.db()), 12.0);
        const QStringList gezeichnet = plan.aufrufe.filter(QStringLiteral("zeichnen"));
        QCOMPARE(gezeichnet.size(), 12);
        QCOMPARE(gezeichnet.first(), QStringLiteral("zeichnen 1/1 at 20,100"));
        QCOMPARE(gezeichnet.last(), QStringLiteral("zeichnen 1/12 at 20,1090"));
        QCOMPARE(plan.aufrufe.first(), QStringLiteral("geaendert"));
        QCOMPARE(plan.aufrufe.last(), QStringLiteral("fix 0"));
        // The next row follows on.
        QCOMPARE(kind<QSpinBox>(&f, QStringLiteral("sp_von"))->value(), 13);
        QCOMPARE(kind<QSpinBox>(&f, QStringLiteral("sp_bis"))->value(), 24);

        // A row into taken numbers writes nothing of it.
        feld("sp_von", 10);
        mausklick(kind<QPushButton>(&f, QStringLiteral("btn_reihe")));
        QCOMPARE(s.messages.value(0).text, objekttexte::NichtErzeugt);
        QCOMPARE(objekte(u.db(), 1).size(), 12);
        QCOMPARE(verfuegbar(u.db()), 12.0);
    }

    void remembersWhereItStood() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db());
        Planfenster plan;
        {
            Tfrm_tischerzeugen f;
            f.setAnbindung(plan.anbindung());
            QVERIFY(f.neuesObjekt());
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.move(240, 130);
            mausklick(kind<QPushButton>(&f, QStringLiteral("btn_schliessen")));
        }
        QCOMPARE(openSettings()->value(QStringLiteral("frm_tischerzeugen/Left")).toInt(), 240);
        Tfrm_tischerzeugen f;
        f.setAnbindung(plan.anbindung());
        QVERIFY(f.neuesObjekt());
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.pos(), QPoint(240, 130));
    }

    // The plan window may run modally; the dialog shown from it still takes
    // clicks and keys, and the plan window stays usable beside it.
    void takesClicksAboveAModalWindow() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db());
        Planfenster plan;
        QDialog planfenster;
        planfenster.resize(500, 400);
        auto* fix = new QPushButton(QStringLiteral("Fix"), &planfenster);
        fix->setCheckable(true);
        Tfrm_tischerzeugen f;
        f.setAnbindung(plan.anbindung());
        bool fertig = false;
        QTimer::singleShot(0, &planfenster, [&] {
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(&planfenster));
                QVERIFY(f.neuesObjekt(&planfenster));
                QVERIFY(QTest::qWaitForWindowActive(&f));
                auto* typ = kind<QComboBox>(&f, QStringLiteral("cb_objekttyp"));
                typ->setFocus();
                taste(typ, Qt::Key_Down);
                taste(typ, Qt::Key_Down);
                QCOMPARE(typ->currentText(), QStringLiteral("Doppelzimmer"));
                mausklick(kind<QLineEdit>(&f, QStringLiteral("ed_objektnummer")));
                tippen(&f, QStringLiteral("3"));
                mausklick(kind<QPushButton>(&f, QStringLiteral("btn_hinzufuegen")));
                QCOMPARE(objekte(u.db(), 2), QList<int>{3});
                // The plan window is not blocked by the dialog.
                planfenster.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&planfenster));
                mausklick(fix);
                QVERIFY(fix->isChecked());
                fertig = true;
            }();
            planfenster.reject();
        });
        planfenster.exec();
        QVERIFY(fertig);
        // The dialog left with the modal window and is usable on its own again.
        QVERIFY(!f.isVisible());
        QVERIFY(f.parentWidget() == nullptr);
    }
};

QTEST_MAIN(tst_tischerzeugen)
#include "tst_tischerzeugen.moc"
