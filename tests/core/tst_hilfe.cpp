// The help: every topic has a German page that the help window shows, the
// pages link only to pages that exist, the desktop seam reuses one window,
// and the buttons ask the seam for their topic.
#include "core/hilfe.h"
#include "core/oberflaeche.h"
#include "core/u_main.h"
#include "core/u_stammdaten.h"
#include "platform/helpwindow.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

class tst_hilfe : public QObject {
    Q_OBJECT
private slots:
    // The help is set up once before any test in this class opens a help window or uses the
    // desktop seam.
    void initTestCase() { HilfeEinrichten(); }

    // Each row pairs a topic number with the page title it must show and a phrase that must appear
    // in the page text.
    void helpWindowShowsThePageOfATopic_data() {
        QTest::addColumn<int>("thema");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("inhalt");
        QTest::newRow("1000") << 1000 << "Terminkalender und Kundenbriefe" << "Einfg";
        QTest::newRow("2000") << 2000 << "Hauptfenster, Anmeldung und Programmende" << "Login fehlgeschlagen!";
        QTest::newRow("3000") << 3000 << "Vorgänge, Pläne und Buchungen" << "Objekt hinzufügen";
        QTest::newRow("4000") << 4000 << "Einstellungen" << "Ablageort der Sicherungen";
        QTest::newRow("5000") << 5000 << "Kunden, Artikel und Angestellte" << "Kunde übergeben";
        QTest::newRow("6000") << 6000 << "Anmeldebestätigungen und Rechnungen" << "Storno erzeugen";
        QTest::newRow("7000") << 7000 << "Kassenbuch" << "neue Einnahme";
    }
    void helpWindowShowsThePageOfATopic() {
        QFETCH(int, thema);
        QFETCH(QString, titel);
        QFETCH(QString, inhalt);
        HelpWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelvano – Hilfe"));
        w.showTopic(thema);
        QCOMPARE(w.currentPage(), QUrl(HilfeSeite(thema)));
        QCOMPARE(w.browser()->documentTitle(), titel);
        const QString text = w.browser()->toPlainText();
        // The phrase is printed on failure, so a failing row shows which text was missing.
        QVERIFY2(text.contains(inhalt), qPrintable(inhalt));
        // a page for a clerk, not a stub
        QVERIFY2(text.size() > 1500, qPrintable(QString::number(text.size())));
    }

    // A topic number with no page, such as 4711, falls back to the contents page, which is the
    // page of topic 0.
    void unknownTopicShowsTheContents() {
        HelpWindow w;
        w.showTopic(4711);
        QCOMPARE(w.currentPage(), QUrl(HilfeSeite(0)));
        QVERIFY(w.browser()->toPlainText().contains(QStringLiteral("Themen")));
    }

    // This checks the index page and the page of every topic in HilfeThemen. Every href target
    // must exist among the ":/help/" resources, and the index must link to each topic's page.
    void everyLinkLeadsToAPageAndEveryTopicIsInTheContents() {
        QStringList seiten = {QStringLiteral("index")};
        for (int t : HilfeThemen())
            seiten << QString::number(t);
        // The capture takes whatever is between the quotes of href. Targets are therefore checked
        // as plain relative resource names, with no anchor handling.
        const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (const QString& seite : seiten) {
            QFile f(QStringLiteral(":/help/") + seite + QStringLiteral(".html"));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(seite));
            const QString html = QString::fromUtf8(f.readAll());
            QStringList ziele;
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString ziel = it.next().captured(1);
                ziele << ziel;
                QVERIFY2(QFile::exists(QStringLiteral(":/help/") + ziel), qPrintable(seite + " -> " + ziel));
            }
            if (seite == QLatin1String("index"))
                for (int t : HilfeThemen())
                    QVERIFY2(ziele.contains(QString::number(t) + QStringLiteral(".html")), qPrintable(QString::number(t)));
        }
    }

    // The back button is disabled on the first page and enabled once another page is opened. Back
    // and forward move through that history, and the contents button goes to page 0.
    void backAndForwardFollowTheHistory() {
        HelpWindow w;
        w.showTopic(2000);
        auto* zurueck = w.findChild<QToolButton*>(QStringLiteral("btn_zurueck"));
        auto* vor = w.findChild<QToolButton*>(QStringLiteral("btn_vor"));
        QVERIFY(!zurueck->isEnabled());
        // Setting the browser's source directly stands in for following a link, so it adds a
        // history entry.
        w.browser()->setSource(QUrl(HilfeSeite(7000)));
        QVERIFY(zurueck->isEnabled());
        zurueck->click();
        QCOMPARE(w.currentPage(), QUrl(HilfeSeite(2000)));
        QVERIFY(vor->isEnabled());
        vor->click();
        QCOMPARE(w.currentPage(), QUrl(HilfeSeite(7000)));
        w.findChild<QToolButton*>(QStringLiteral("btn_inhalt"))->click();
        QCOMPARE(w.currentPage(), QUrl(HilfeSeite(0)));
    }

    // Only visible help windows are counted, so one hidden by an earlier test does not affect the
    // count.
    void desktopSeamReusesOneHelpWindow() {
        auto hilfefenster = [] {
            QList<HelpWindow*> l;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible())
                    l << h;
            return l;
        };
        seam::showHelp(3000);
        // The second call must reuse the window and switch it to topic 6000 instead of opening
        // another one.
        seam::showHelp(6000);
        QCOMPARE(hilfefenster().size(), 1);
        QCOMPARE(hilfefenster().first()->currentPage(), QUrl(HilfeSeite(6000)));
        // After HilfeFreigeben, no help window may remain visible.
        HilfeFreigeben();
        QCOMPARE(hilfefenster().size(), 0);
    }

    // The scripted seams record the topic each help button asks for instead of opening a window.
    // The main window's help button asks for 2000, and a button bound to Kassenbuch asks for 7000.
    void helpButtonsAskTheSeamForTheirTopic() {
        QTemporaryDir dir;
        // A temporary settings file keeps the main window from reading or writing the real
        // settings. The empty path at the end undoes this.
        setSettingsFile(dir.filePath(QStringLiteral("zelvano.ini")));
        ScriptedSeams s;
        Tfrm_main w;
        kind<QPushButton>(&w, QStringLiteral("btn_hilfe"))->click();
        QCOMPARE(s.helpTopics, QList<int>({2000}));
        QPushButton b(QStringLiteral("HILFE"));
        HilfeAnbinden(&b, hilfethema::Kassenbuch);
        b.click();
        QCOMPARE(s.helpTopics, QList<int>({2000, 7000}));
        setSettingsFile(QString());
    }

    void everyMenuButtonDrawsItsIcon() {
        // An icon counts as drawn when its 48×48 pixmap has at least one pixel that is not fully
        // transparent.
        auto gezeichnet = [](const QIcon& icon, QIcon::Mode mode) {
            const QImage bild = icon.pixmap(QSize(48, 48), mode).toImage();
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    if (qAlpha(bild.pixel(x, y)) > 0)
                        return true;
            return false;
        };
        QTemporaryDir dir;
        setSettingsFile(dir.filePath(QStringLiteral("zelvano.ini")));
        Tfrm_main w;
        Tfrm_stammdaten menue;
        QList<QAbstractButton*> knoepfe;
        for (auto* b : w.findChildren<QAbstractButton*>())
            knoepfe << b;
        for (auto* b : menue.findChildren<QAbstractButton*>())
            knoepfe << b;
        // The main window's buttons plus the five of the master-data menu. A new button anywhere
        // changes this count and has to be added here.
        QCOMPARE(knoepfe.size(), 8 + 5);
        for (QAbstractButton* b : knoepfe) {
            QVERIFY2(gezeichnet(b->icon(), QIcon::Normal), qPrintable(b->objectName()));
            // The disabled mode is checked as well, because the menu buttons are disabled before
            // the login.
            QVERIFY2(gezeichnet(b->icon(), QIcon::Disabled), qPrintable(b->objectName()));
        }
        // Every SVG in the icon resources must parse, including icons no button uses yet.
        for (const QString& datei : QDir(QStringLiteral(":/zelvano/icons")).entryList())
            QVERIFY2(QSvgRenderer(QStringLiteral(":/zelvano/icons/") + datei).isValid(), qPrintable(datei));
        setSettingsFile(QString());
    }
};

QTEST_MAIN(tst_hilfe)
#include "tst_hilfe.moc"
