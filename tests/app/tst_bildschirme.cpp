// Every screen of the program on the smallest common laptop display,
// 1366 x 768: it opens inside the display, and each visible button, field,
// grid and label of each of its tabs lies inside the window, unclipped by
// what holds it (or in a scroll area that can scroll to it), with room for
// its whole text. A picture of each screen at that size is kept under the
// build folder (bildschirme/<screen>.png, or the folder named by
// ZELVANO_BILDSCHIRME) to be looked at.
#include "app/anwendung.h"
#include "calendar/u_termine.h"
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/u_einstellungen.h"
#include "core/u_main.h"
#include "core/u_stammdaten.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "documents/belegarchiv.h"
#include "documents/erfassung_logik.h"
#include "documents/u_belegversionen.h"
#include "documents/u_kopftext.h"
#include "documents/u_rechnungen.h"
#include "documents/u_texteerfassen.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "letters/u_kundenbriefe.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/kundenauswahl.h"
#include "masterdata/u_angestellte.h"
#include "masterdata/u_artikelstammdaten.h"
#include "masterdata/u_kundenstammdaten.h"
#include "plan/objekttypenseite.h"
#include "plan/planleinwand.h"
#include "plan/u_tischerzeugen.h"
#include "plan/u_tischeverwaltung.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"
#include "trips/u_vorgaenge.h"
#include "trips/vorgangsauswahl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>
#include <tuple>

using namespace zelvano;
using namespace zelvano::test;

namespace {

const QSize Anzeige(1366, 768);

// Shows a screen of the running program and returns its window.
using Oeffnen = std::function<QWidget*(TAnwendung&)>;

QString beschreibung(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(40));
}

// `w` is a part of a compound control, which shows its parts itself (a
// grid's filter fields scroll with its columns).
bool teilVon(const QWidget* w, const QWidget* fenster) {
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const DataGrid*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

bool zuPruefen(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const DataGrid*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Whether the whole of `w` can be seen: inside each of its ancestors up to
// the window, where a scroll area may hold more than it shows as long as
// it can scroll to all of it. Empty when it can, else what is wrong.
QString sichtbarkeit(const QWidget* w, const QWidget* fenster) {
    QRect r = w->geometry();
    const QWidget* p = w->parentWidget();
    while (p) {
        const auto* bereich = qobject_cast<const QScrollArea*>(p->parentWidget());
        if (bereich && bereich->viewport() == p && bereich->widget()) {
            // r lies within the scrolled content (checked a step before);
            // the scroll bars must reach all of that content.
            const QWidget* inhalt = bereich->widget();
            if (inhalt->width() - p->width() > bereich->horizontalScrollBar()->maximum() + 1 ||
                inhalt->height() - p->height() > bereich->verticalScrollBar()->maximum() + 1)
                return QStringLiteral("lies in %1, which cannot scroll to all of it").arg(beschreibung(bereich));
            r = bereich->geometry();
            p = bereich->parentWidget();
            continue;
        }
        if (!QRect(QPoint(0, 0), p->size()).contains(r))
            return QStringLiteral("%1,%2 %3x%4 is clipped by %5 (%6x%7)")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(p == fenster ? QStringLiteral("the window") : beschreibung(p))
                .arg(p->width())
                .arg(p->height());
        if (p == fenster)
            return QString();
        r.translate(p->pos());
        p = p->parentWidget();
    }
    return QString();
}

// What is clipped or cut short in the window as it stands.
QStringList maengel(QWidget* fenster) {
    QStringList m;
    const QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    for (QWidget* w : alle) {
        if (!w->isVisible() || w->window() != fenster || !zuPruefen(w) || teilVon(w, fenster))
            continue;
        const QString lage = sichtbarkeit(w, fenster);
        if (!lage.isEmpty())
            m << beschreibung(w) + QStringLiteral(": ") + lage;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const bool zuKurz = l->wordWrap() ? l->heightForWidth(l->width()) > l->height()
                                              : l->sizeHint().width() > l->width();
            if (zuKurz)
                m << QStringLiteral("%1: its text needs %2x%3, it has %4x%5")
                         .arg(beschreibung(w))
                         .arg(l->sizeHint().width())
                         .arg(l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height())
                         .arg(l->width())
                         .arg(l->height());
        }
    }
    return m;
}

// Every page of every tab widget of the window, one after the other, the
// pages holding a nested tab widget brought up first; `je` runs for each
// with a name for the page.
void jedeSeite(QWidget* fenster, const std::function<void(const QString&)>& je) {
    je(QString());
    const QList<QTabWidget*> reiter = fenster->findChildren<QTabWidget*>();
    for (QTabWidget* t : reiter) {
        if (t->window() != fenster)
            continue;
        // bring the tab widget itself up where it sits on another's page
        for (QWidget* a = t; a && a != fenster; a = a->parentWidget()) {
            QWidget* stapel = a->parentWidget();
            auto* aussen = qobject_cast<QTabWidget*>(stapel ? stapel->parentWidget() : nullptr);
            if (aussen && aussen->indexOf(a) >= 0)
                aussen->setCurrentIndex(aussen->indexOf(a));
        }
        const int vorher = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            je(QStringLiteral("%1-%2").arg(t->objectName()).arg(i));
        }
        t->setCurrentIndex(vorher);
    }
}

QString bilderordner() {
    const QString ordner = qEnvironmentVariableIsSet("ZELVANO_BILDSCHIRME")
                               ? qEnvironmentVariable("ZELVANO_BILDSCHIRME")
                               : QDir::current().filePath(QStringLiteral("bildschirme"));
    QDir().mkpath(ordner);
    return ordner;
}

report::RenderedReport zweiSeiten() {
    report::Report r;
    report::Band zeile(QStringLiteral("zeile"), 120);
    zeile.field(QStringLiteral("fld"), QRectF(0, 0, 150, 20), [](const report::Context& c) {
        return QStringLiteral("Zeile %1").arg(c.row + 1);
    });
    r.detail.push_back(zeile);
    report::RowListSource zeilen;
    for (int i = 0; i < 4; ++i)
        zeilen.append({{QStringLiteral("n"), i}});
    return report::render(r, zeilen);
}

void anmelden(Tfrm_main& w) {
    auto* benutzer = kind<QComboBox>(&w, QStringLiteral("ed_benutzer"));
    benutzer->setCurrentIndex(benutzer->findText(QStringLiteral("sabine")));
    kind<QLineEdit>(&w, QStringLiteral("ed_passwort"))->setText(QStringLiteral("2222"));
    QTest::mouseClick(kind<QAbstractButton>(&w, QStringLiteral("btn_ok")), Qt::LeftButton);
}

// The text dialogs of the document form, as it shows them: the header text
// with the proposal, the additional text of an empty local position.
QWidget* texteDialog(TAnwendung& a, bool kopftext) {
    QDialog* d = nullptr;
    if (kopftext) {
        auto* k = new Tfrm_kopftext(a.hauptfenster());
        k->vorbereiten(frm_strings.text(QStringLiteral("sk_2")), frm_strings.text(QStringLiteral("sk_3")),
                       {QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen.")});
        d = k;
    } else {
        auto* positionen = new DataSet(dm_datenbank->Datenbank_Verbindung_Lokal, a.hauptfenster());
        positionen->setSql(LokalePositionenSql());
        positionen->open();
        d = new Tfrm_texteerfassen(*positionen, a.hauptfenster());
        QObject::connect(d, &QObject::destroyed, positionen, &QObject::deleteLater);
    }
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    return d;
}

// The program as a user starts it, over the demo data, its main window
// shown by zeigen().
struct Programm {
    TestUmgebung umgebung{Daten::Demo};
    const bool einstellungen = (TEinstellungen::instanz().speichern(), true);
    ScriptedSeams s;
    TAnwendung anwendung;
    Tfrm_main& haupt = *anwendung.hauptfenster();

    // False when the main window did not come up.
    bool zeigen() {
        haupt.show();
        return QTest::qWaitForWindowExposed(&haupt);
    }
};

// Looks at a shown window as a user sees it: as it opens (moved to the top
// left corner) and, given `ganz`, spread over that part of the display; at
// each size every page of its tab widgets. Returns what runs off the
// display, is clipped or cut short, or (spread out) scrolls sideways, one
// line a fault. The pages are kept as pictures "<bild>[_<page>].png" at the
// last size looked at.
QStringList ansehen(QWidget* fenster, const QString& bild, const std::optional<QRect>& ganz = std::nullopt) {
    const QRect schirm(QPoint(0, 0), Anzeige);
    QStringList befund;
    for (const bool spreizen : {false, true}) {
        if (spreizen && !ganz)
            break;
        const QMargins rahmen(fenster->geometry().left() - fenster->frameGeometry().left(),
                              fenster->geometry().top() - fenster->frameGeometry().top(),
                              fenster->frameGeometry().right() - fenster->geometry().right(),
                              fenster->frameGeometry().bottom() - fenster->geometry().bottom());
        if (spreizen)
            fenster->setGeometry(ganz->marginsRemoved(rahmen));
        else
            fenster->move(0, 0);
        QCoreApplication::processEvents();
        const QString groesse = spreizen ? QStringLiteral("ganz") : QStringLiteral("geoeffnet");
        const bool bilder = spreizen || !ganz;
        if (!schirm.contains(fenster->frameGeometry()))
            befund << QStringLiteral("%1: the window is %2x%3")
                          .arg(groesse)
                          .arg(fenster->frameGeometry().width())
                          .arg(fenster->frameGeometry().height());
        jedeSeite(fenster, [&](const QString& seite) {
            for (const QString& m : maengel(fenster))
                befund << QStringLiteral("%1 %2: %3").arg(groesse, seite, m);
            // spread over the display, no form needs scrolling sideways
            for (QScrollArea* bereich : fenster->findChildren<QScrollArea*>())
                if (spreizen && bereich->isVisible() && bereich->window() == fenster && bereich->widget() &&
                    bereich->horizontalScrollBar()->maximum() > 0)
                    befund << QStringLiteral("%1 %2: %3 scrolls sideways by %4")
                                  .arg(groesse, seite, beschreibung(bereich))
                                  .arg(bereich->horizontalScrollBar()->maximum());
            if (bilder)
                fenster->grab().save(QDir(bilderordner()).filePath(
                    bild + (seite.isEmpty() ? QString() : QLatin1Char('_') + seite) + QStringLiteral(".png")));
        });
    }
    befund.removeDuplicates();
    return befund;
}

// Runs `oeffnen`, which opens a window modally as a user's click does, and
// hands that window to `je` while it runs (nullptr when none came up or it
// was not shown), then closes it.
void modalAnsehen(const std::function<void()>& oeffnen, const std::function<void(QWidget*)>& je) {
    QTimer::singleShot(0, [&] {
        QWidget* fenster = QApplication::activeModalWidget();
        if (!fenster || !QTest::qWaitForWindowExposed(fenster)) {
            je(nullptr);
            return;
        }
        je(fenster);
        fenster->close();
    });
    oeffnen();
}

} // namespace

Q_DECLARE_METATYPE(Oeffnen)

class tst_bildschirme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->size(), Anzeige); }

    void passtAufEinenLaptop_data() {
        QTest::addColumn<Oeffnen>("oeffnen");
        auto zeigen = [](QWidget* w) {
            w->show();
            return w;
        };
        QTest::newRow("anmeldung") << Oeffnen([](TAnwendung& a) { return a.hauptfenster(); });
        QTest::newRow("hauptmenue") << Oeffnen([](TAnwendung& a) {
            anmelden(*a.hauptfenster());
            return a.hauptfenster();
        });
        QTest::newRow("stammdaten") << Oeffnen([=](TAnwendung&) { return zeigen(frm_stammdaten); });
        QTest::newRow("einstellungen") << Oeffnen([=](TAnwendung&) { return zeigen(frm_einstellungen); });
        QTest::newRow("kunden") << Oeffnen([=](TAnwendung&) { return zeigen(frm_kundenstammdaten); });
        QTest::newRow("artikel") << Oeffnen([=](TAnwendung&) { return zeigen(frm_artikelstammdaten); });
        QTest::newRow("angestellte") << Oeffnen([=](TAnwendung&) { return zeigen(frm_angestellte); });
        QTest::newRow("vorgaenge") << Oeffnen([=](TAnwendung&) { return zeigen(frm_vorgaenge); });
        QTest::newRow("plan") << Oeffnen([=](TAnwendung& a) {
            const int vorgang = dm_datenbank->Datenbank_Verbindung.scalar(QStringLiteral("select min(ID_VG) from Vorgaenge")).toInt();
            auto* plan = new Tfrm_tischeverwaltung(vorgang, a.hauptfenster());
            plan->setAttribute(Qt::WA_DeleteOnClose);
            return zeigen(plan);
        });
        QTest::newRow("rechnung") << Oeffnen([=](TAnwendung& a) {
            return zeigen(Tfrm_rechnungen::erzeugen(true, a.hauptfenster()));
        });
        QTest::newRow("anmeldebestaetigung") << Oeffnen([=](TAnwendung& a) {
            return zeigen(Tfrm_rechnungen::erzeugen(false, a.hauptfenster()));
        });
        QTest::newRow("vorschau") << Oeffnen([=](TAnwendung& a) {
            auto* v = new Tfrm_vorschau(a.hauptfenster());
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->setBericht(zweiSeiten());
            return zeigen(v);
        });
        QTest::newRow("kopftext") << Oeffnen([](TAnwendung& a) { return texteDialog(a, true); });
        QTest::newRow("texteerfassen") << Oeffnen([](TAnwendung& a) { return texteDialog(a, false); });
        QTest::newRow("kundenauswahl") << Oeffnen([](TAnwendung&) {
            frm_kundenstammdaten->alsAuswahlZeigen(kundenauswahl::Rechnung, QStringLiteral("1"));
            return static_cast<QWidget*>(frm_kundenstammdaten);
        });
        QTest::newRow("artikelauswahl") << Oeffnen([](TAnwendung&) {
            frm_artikelstammdaten->alsAuswahlZeigen(artikelauswahl::Rechnung);
            return static_cast<QWidget*>(frm_artikelstammdaten);
        });
        QTest::newRow("vorgangsauswahl") << Oeffnen([](TAnwendung&) {
            frm_vorgaenge->alsAuswahlZeigen(vorgangsauswahl::Rechnung);
            return static_cast<QWidget*>(frm_vorgaenge);
        });
    }

    void passtAufEinenLaptop() {
        QFETCH(Oeffnen, oeffnen);
        Programm p;
        QVERIFY(p.zeigen());
        if (QString::fromLatin1(QTest::currentDataTag()) != QLatin1String("anmeldung") &&
            QString::fromLatin1(QTest::currentDataTag()) != QLatin1String("hauptmenue"))
            anmelden(p.haupt);

        QPointer<QWidget> fenster = oeffnen(p.anwendung);
        QVERIFY(fenster);
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        const QStringList befund =
            ansehen(fenster, QString::fromLatin1(QTest::currentDataTag()), QRect(QPoint(0, 0), Anzeige));
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
        if (fenster != &p.haupt)
            fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page "Objekttypen" and the dialog "Objekte anlegen", each on its
    // own over the demo data (in the program they belong to the plan window).
    void objekttypenUndObjekteAnlegenPassen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        QStringList befund;
        TObjekttypenSeite seite;
        seite.resize(1000, 560);
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        Tfrm_tischerzeugen erzeugen;
        TTischerzeugenAnbindung a;
        a.aktuelleLasche = [] { return 1; };
        a.vorgang = [] { return 1; };
        erzeugen.setAnbindung(a);
        QVERIFY(erzeugen.neuesObjekt());
        QVERIFY(QTest::qWaitForWindowExposed(&erzeugen));
        for (QWidget* fenster : {static_cast<QWidget*>(&seite), static_cast<QWidget*>(&erzeugen)})
            for (const QString& m : ansehen(fenster, fenster->objectName()))
                befund << fenster->objectName() + QStringLiteral(": ") + m;
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(QLatin1Char('\n'))));
    }

    // The plan window of the demo trip with most customers, its tab
    // "Belegung" shown as it opens: the list and its buttons fit.
    void planMitBelegungPasst() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        const int vorgang = dm_datenbank->Datenbank_Verbindung
                                .scalar(QStringLiteral("select ID_VG from KundenZuVorgangsObjekt group by ID_VG "
                                                       "order by count(*) desc, ID_VG"))
                                .toInt();
        auto* plan = new Tfrm_tischeverwaltung(vorgang, &p.haupt);
        plan->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> fenster = plan;
        plan->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        auto* unten = kind<QTabWidget>(fenster, QStringLiteral("pc_unten"));
        QCOMPARE(unten->currentWidget()->objectName(), QStringLiteral("ts_belegung"));
        QVERIFY(kind<DataGrid>(fenster, QStringLiteral("gr_belegung"))->model()->rowCount() > 0);
        for (const char* name : {"btn_belegungloeschen", "btn_liste1_anschauen", "btn_liste1_drucken", "btn_liste1_pdf",
                                 "btn_excelliste", "btn_email"})
            QVERIFY2(kind<QWidget>(fenster, QString::fromLatin1(name))->isVisible(), name);
        const QStringList befund = ansehen(fenster, QStringLiteral("plan_belegung"), QRect(QPoint(0, 0), Anzeige));
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The appointment calendar, opened modally through its main-menu
    // button as a user does, as it opens and spread over the display.
    void terminkalenderPasst() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        QStringList befund;
        bool gezeigt = false;
        modalAnsehen([&] { QTest::mouseClick(kind<QToolButton>(&p.haupt, QStringLiteral("btn_kalender")), Qt::LeftButton); },
                     [&](QWidget* fenster) {
                         if (!fenster || fenster != frm_termine) {
                             befund << QStringLiteral("the calendar did not open modally");
                             return;
                         }
                         gezeigt = true;
                         befund << ansehen(fenster, QStringLiteral("termine"), QRect(QPoint(0, 0), Anzeige));
                     });
        QVERIFY(gezeigt);
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
    }

    // The customer letters on the laptop: each page fits, and the template
    // chooser it opens does too.
    void kundenbriefePassenAufEinenLaptop() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        auto* briefe = new Tfrm_kundenbriefe(&p.haupt);
        briefe->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> fenster = briefe;
        briefe->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        QStringList befund = ansehen(fenster, QStringLiteral("kundenbriefe"));
        bool gezeigt = false;
        modalAnsehen([&] { kind<QAbstractButton>(fenster, QStringLiteral("btn_vorlageholen"))->click(); },
                     [&](QWidget* auswahl) {
                         if (!auswahl)
                             return;
                         for (const QString& m : ansehen(auswahl, QStringLiteral("briefvorlagenauswahl")))
                             befund << QStringLiteral("briefvorlagenauswahl: ") + m;
                         gezeigt = true;
                     });
        QVERIFY(gezeigt);
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The bookings of a demo plan object, opened as a user opens them: a
    // click on a booked seat of the first trip's coach, positions fixed.
    void objektbuchungenPassenAufEinenLaptop() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        auto* plan = new Tfrm_tischeverwaltung(1, &p.haupt);
        plan->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> fenster = plan;
        plan->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        plan->setFixiert(true);
        TObjektItem* sitz = plan->leinwand().objektItem({1, 1});
        QVERIFY(sitz);
        QGraphicsView* ansicht = plan->leinwand().ansicht(1);
        const QPoint punkt = ansicht->mapFromScene(sitz->pos() + sitz->boundingRect().center());
        QStringList befund;
        bool gesehen = false;
        modalAnsehen([&] { QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, punkt); },
                     [&](QWidget* buchungen) {
                         if (!buchungen || buchungen->objectName() != QLatin1String("frm_objektbuchungen"))
                             return;
                         gesehen = true;
                         QCOMPARE(kind<QLabel>(buchungen, QStringLiteral("lbl_ueberschrift"))->text(),
                                  QStringLiteral("Kunden zu Objekt Nr.: 1"));
                         befund << ansehen(buchungen, QStringLiteral("objektbuchungen"),
                                           QRect(QPoint(0, 0), Anzeige).adjusted(8, 32, -8, -8));
                     });
        QVERIFY(gesehen);
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The cash book opens modally from the main menu's "Kassenbuch": looked
    // at while it runs, as it opens and spread over the display.
    void kassenbuchPasstAufEinenLaptop() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        auto* knopf = kind<QAbstractButton>(&p.haupt, QStringLiteral("btn_auswertungen"));
        QVERIFY(knopf->isVisible());
        QStringList befund;
        bool gesehen = false;
        modalAnsehen(
            [&] {
                QTest::mouseClick(p.haupt.windowHandle(), Qt::LeftButton, {}, knopf->mapTo(&p.haupt, knopf->rect().center()));
            },
            [&](QWidget* fenster) {
                if (!qobject_cast<QDialog*>(fenster))
                    return;
                gesehen = fenster->objectName() == QLatin1String("frm_kassenbuch");
                befund << ansehen(fenster, QStringLiteral("kassenbuch"),
                                  QRect(QPoint(0, 0), Anzeige).adjusted(8, 32, -8, -8));
            });
        QVERIFY(gesehen);
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The overviews of invoices and registrations, each reached as a user
    // does: the main menu's button opens the document form modally, a click
    // on the tab shows the stored documents (a few in the demo data here).
    void belegUebersichtenPassen() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        Connection& db = p.umgebung.db();
        for (int nr = 1; nr <= 3; ++nr)
            for (const char* spalten : {"Periode_re, Rechnung_nr", "Periode_an, Angebot_nr"})
                db.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, %1, Position_X, "
                                          "Kunde, ID_VG, Buchungsnummer, Artikel, Menge, Preis, Rabatt, MWST, "
                                          "Rechnungsdatum, Status, Rechnungsbetrag, Farbmarkierung) values "
                                          "((select coalesce(max(ID_Artikelpositionen), 0) + 1 from Artikelpositionen), "
                                          "1, 2027, :nr, 1, :nr, 1, 'GS-2027-01', 'BUS01', 2, 89, 0, 2, :datum, 50, "
                                          "178, :nr)")
                               .arg(QString::fromLatin1(spalten)),
                           {{QStringLiteral("nr"), nr}, {QStringLiteral("datum"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
        QStringList befund;
        for (const auto& [knopfName, reiter, bild] :
             {std::tuple{"btn_rechnungen", 1, "uebersicht_rechnungen"}, std::tuple{"btn_anmeldungen", 2, "uebersicht_anmeldungen"}}) {
            auto* knopf = kind<QAbstractButton>(&p.haupt, QString::fromLatin1(knopfName));
            bool gesehen = false;
            modalAnsehen(
                [&] {
                    QTest::mouseClick(p.haupt.windowHandle(), Qt::LeftButton, {},
                                      knopf->mapTo(&p.haupt, knopf->rect().center()));
                },
                [&](QWidget* fenster) {
                    if (!fenster || fenster->objectName() != QLatin1String("frm_rechnungen"))
                        return;
                    QTabBar* bar = kind<QTabWidget>(fenster, QStringLiteral("pc_rechnungen"))->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(reiter).center());
                    auto* liste = fenster->findChild<DataGrid*>(reiter == 1 ? QStringLiteral("gr_rechnungen")
                                                                            : QStringLiteral("gr_anmeldungen"));
                    gesehen = liste && liste->isVisible() && liste->model()->rowCount() == 3;
                    befund << ansehen(fenster, QString::fromLatin1(bild));
                });
            if (!gesehen)
                befund << QString::fromLatin1(bild) + QStringLiteral(": the list did not show the three documents");
        }
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The plan window of a trip with invoices, registrations and cash-book
    // entries, opened modally as the trip list opens it: its lower tabs
    // "Rechnungen", "Ausgaben" and "Anmeldebestätigungen" filled, as it
    // opens and spread over the display.
    void vorgangskontenPassenAufEinenLaptop() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        Connection& c = dm_datenbank->Datenbank_Verbindung;
        for (int nr = 1; nr <= 12; ++nr)
            c.execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                     "Periode_an, Angebot_nr, Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rechnungsdatum, "
                                     "Status, Rechnungsbetrag, Farbmarkierung, OrtObjekt, Objektnummer, Hinweis) values "
                                     "(:id, 1, 2026, :re, 2026, :an, 1, :k, 1, 'BUS01', 1, 1234.5, '2026-10-12 00:00:00', 50, "
                                     "1234.5, :m, 2, :nr, 'Zimmer mit Seeblick')"),
                      {{QStringLiteral("id"), 7000 + nr},
                       {QStringLiteral("re"), nr % 2 ? nr : 0},
                       {QStringLiteral("an"), nr % 2 ? 0 : nr},
                       {QStringLiteral("k"), nr % 10 + 1},
                       {QStringLiteral("m"), nr % 8},
                       {QStringLiteral("nr"), nr}});
        for (int id = 1; id <= 12; ++id)
            c.execute(QStringLiteral("insert into Kassenbuch (Firma, WirtschaftsJahr, ID, Datum, Typ, Einnahme, Ausgabe, MwSt, "
                                     "Konto, Buchungstext, Auszugsnummer, ID_VG, Periode, Rechnungsnummer) values (1, 2026, "
                                     ":id, '2026-11-02 00:00:00', :t, :e, :a, 19, 'Hausbank', 'Anzahlung Gardasee', 'K-17', 1, "
                                     "2026, :r)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("t"), id % 3 ? 1 : 0},
                       {QStringLiteral("e"), id % 3 ? 500 : 0},
                       {QStringLiteral("a"), id % 3 ? 0 : 1190},
                       {QStringLiteral("r"), id % 2 ? id : 0}});
        QStringList befund;
        bool gesehen = false;
        modalAnsehen([&] { Tfrm_tischeverwaltung::oeffnen(&p.haupt, 1); },
                     [&](QWidget* fenster) {
                         if (!qobject_cast<Tfrm_tischeverwaltung*>(fenster))
                             return;
                         for (const char* liste : {"gr_rechnungen", "gr_ausgaben", "gr_anmeldungen"})
                             if (kind<DataGrid>(fenster, QString::fromLatin1(liste))->model()->rowCount() == 0)
                                 befund << QStringLiteral("%1 is empty").arg(QLatin1String(liste));
                         gesehen = true;
                         befund << ansehen(fenster, QStringLiteral("vorgangskonten"), QRect(QPoint(0, 0), Anzeige));
                     });
        QVERIFY(gesehen);
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The versions of an invoice that was issued, changed and issued again:
    // the screen fits, lists both versions with the change, and opens the
    // archived file of the version clicked.
    void belegversionenPassenUndOeffnenDasArchiv() {
        Programm p;
        QVERIFY(p.zeigen());
        anmelden(p.haupt);
        p.s.clock = QDateTime(QDate(2027, 3, 15), QTime(9, 5));
        p.umgebung.db().execute(QStringLiteral(
            "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Position_X, Kunde, ID_VG, "
            "Artikel, Menge, Preis, Rabatt, MWST, Rechnungsdatum, Valutadatum, Status, Identifikation) values (:pid, 1, "
            "2027, 901, 1, 3, 2, 'DZ-FR', 2, 65, 0, 2, '2027-03-15 00:00:00', '2027-03-15 00:00:00', 50, 'RECHNUNG')"),
            {{QStringLiteral("pid"), NeueIdArtikelpositionen()}});
        TDruckauftrag a;
        a.firma = 1;
        a.periode = 2027;
        a.nummer = 901;
        a.inPdfOrdner = true;
        a.pdfOrdner = p.umgebung.ordner();
        dm_rechnungen.RechnungDrucken(a);
        const TBelegSchluessel beleg{1, Belegart::Rechnung, 2027, 901};
        p.s.clock = QDateTime(QDate(2027, 3, 16), QTime(14, 30));
        const int v2 = BelegAenderungBeginnen(beleg, 139.10);
        p.umgebung.db().execute(QStringLiteral("update Artikelpositionen set Menge = 3 where Rechnung_nr = 901"));
        dm_rechnungen.RechnungDrucken(a);
        BelegAenderungAbschliessen(beleg, v2, 208.65);

        QStringList befund;
        QStringList zeilen;
        bool gesehen = false;
        modalAnsehen([&] { BelegversionenZeigen(&p.haupt, 1, Belegart::Rechnung, 2027, 901); },
                     [&](QWidget* fenster) {
                         if (!fenster || fenster->objectName() != QLatin1String("frm_belegversionen"))
                             return;
                         gesehen = true;
                         befund << ansehen(fenster, QStringLiteral("belegversionen"));
                         QCOMPARE(kind<QLabel>(fenster, QStringLiteral("lbl_beleg"))->text(),
                                  QStringLiteral("Rechnung Nr. 901, Periode 2027"));
                         auto* liste = kind<QTableWidget>(fenster, QStringLiteral("gr_versionen"));
                         for (int r = 0; r < liste->rowCount(); ++r) {
                             QStringList z;
                             for (int c = 0; c < 7; ++c)
                                 z << liste->item(r, c)->text();
                             zeilen << z.join(QLatin1Char('|'));
                         }
                         // the first version, clicked and opened
                         QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                           liste->visualRect(liste->model()->index(0, 1)).center());
                         QTest::mouseClick(kind<QAbstractButton>(fenster, QStringLiteral("btn_oeffnen")), Qt::LeftButton);
                         // the second version on a workstation without its file: the database's copy opens
                         QFile::remove(ArchivEintragLesen(beleg, 2)->pfad());
                         QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                           liste->visualRect(liste->model()->index(1, 1)).center());
                         QTest::mouseClick(kind<QAbstractButton>(fenster, QStringLiteral("btn_oeffnen")), Qt::LeftButton);
                     });
        QVERIFY(gesehen);
        QVERIFY2(befund.isEmpty(), qPrintable(befund.join(QLatin1Char('\n'))));
        QCOMPARE(zeilen, QStringList({QStringLiteral("1|15.03.2027 09:05|sabine|139,10|||"),
                                      QStringLiteral("2|16.03.2027 14:30|sabine|208,65|16.03.2027 14:30|sabine|139,10")}));
        QCOMPARE(p.s.urls.size(), 2);
        QCOMPARE(p.s.urls[0].toLocalFile(), ArchivEintragLesen(beleg, 1)->pfad());
        QFile kopie(p.s.urls[1].toLocalFile());
        QVERIFY(kopie.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(kopie.readAll(), QCryptographicHash::Sha256).toHex()),
                 ArchivEintragLesen(beleg, 2)->sha256);
        QVERIFY2(p.s.messages.isEmpty(), qPrintable(p.s.messageTexts().join(QLatin1Char('\n'))));
    }
};

// The display is 1366 x 768: the offscreen platform is told so before the
// application starts (its own default is smaller).
int main(int argc, char** argv) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("anzeige.json"));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                                "logicalDpi": 96, "logicalBaseDpi": 96}]})")
                .arg(Anzeige.width())
                .arg(Anzeige.height())
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(datei));
    QApplication app(argc, argv);
    tst_bildschirme t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bildschirme.moc"
