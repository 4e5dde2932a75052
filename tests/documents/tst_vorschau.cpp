// The preview window frm_vorschau under the offscreen platform: caption,
// page and zoom buttons, the page painted on screen, and the invoice
// preview opening maximised at 100 % until its window is closed.
#include "core/sitzung.h"
#include "documents/positionen.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "platform/report.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Nine rows of a 100-high band, three to a page, give exactly the three pages the navigation
// checks count on. Changing the band height or the row count changes the expected "Seite 1 von 3".
report::RenderedReport dreiSeiten() {
    report::Report r;
    report::Band zeile(QStringLiteral("zeile"), 100);
    // Each row prints "Zeile" with its one-based number, taken from the context's zero-based row
    // plus one.
    zeile.field(QStringLiteral("fld"), QRectF(0, 0, 150, 20), [](const report::Context& c) {
        return QStringLiteral("Zeile %1").arg(c.row + 1);
    }).font.pointSize = 30;
    r.detail.push_back(zeile);
    report::RowListSource src;
    // three rows of 100 mm per page: the last one's empty lower part is not carried over
    for (int i = 0; i < 9; ++i)
        src.append({{QStringLiteral("n"), i}});
    return report::render(r, src);
}

// Counts samples whose gray value is below 100, stepping two pixels in each direction, so it sees
// about a quarter of the pixels. The result is only compared against thresholds (more than 50, or
// exactly 0), never against a precise count.
int dunklePunkte(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            n += qGray(img.pixel(x, y)) < 100;
    return n;
}

} // namespace

class tst_vorschau : public QObject {
    Q_OBJECT
private slots:
    // Walks the four page buttons, the three zoom buttons and the painted page of one three-page
    // report, in a single shown window.
    void pagesAndZoom() {
        Tfrm_vorschau f;
        QCOMPARE(f.objectName(), QStringLiteral("frm_vorschau"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Vorschau"));
        f.setBericht(dreiSeiten());
        f.show();
        // Widths, enabled states and the grab below are only meaningful once the window is really
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto knopf = [&](const char* name) { return f.findChild<QPushButton*>(QString::fromLatin1(name)); };
        QCOMPARE(knopf("btn_erste")->text(), QStringLiteral("| <"));
        QCOMPARE(knopf("btn_vorherige")->text(), QStringLiteral("<<"));
        QCOMPARE(knopf("btn_naechste")->text(), QStringLiteral(">>"));
        QCOMPARE(knopf("btn_letzte")->text(), QStringLiteral("> |"));
        QCOMPARE(knopf("btn_zoom140")->text(), QStringLiteral("140 %"));
        QCOMPARE(knopf("btn_zoom100")->text(), QStringLiteral("100 %"));
        QCOMPARE(knopf("btn_zoom68")->text(), QStringLiteral("68 %"));
        QLabel* seite = f.findChild<QLabel*>(QStringLiteral("lbl_seite"));
        QCOMPARE(seite->text(), QStringLiteral("Seite 1 von 3"));
        // On the first page there is nothing before it, so "<<" starts disabled.
        QVERIFY(!knopf("btn_vorherige")->isEnabled());
        QTest::mouseClick(knopf("btn_naechste"), Qt::LeftButton);
        // seite() is zero-based: after one ">>" it is 1, while the label would read "Seite 2 von
        // 3".
        QCOMPARE(f.seite(), 1);
        QTest::mouseClick(knopf("btn_letzte"), Qt::LeftButton);
        QCOMPARE(seite->text(), QStringLiteral("Seite 3 von 3"));
        // On the last page ">>" is disabled, mirroring "<<" on the first.
        QVERIFY(!knopf("btn_naechste")->isEnabled());
        QTest::mouseClick(knopf("btn_vorherige"), Qt::LeftButton);
        QCOMPARE(f.seite(), 1);
        QTest::mouseClick(knopf("btn_erste"), Qt::LeftButton);
        QCOMPARE(f.seite(), 0);

        // the page at its size on the screen, times the zoom
        QWidget* blatt = f.findChild<QWidget*>(QStringLiteral("rv_seite"));
        QVERIFY(blatt);
        const int breite100 = blatt->width();
        // At 100 % the sheet is 210 mm at the screen's logical dpi; at 96 dpi that is 210 / 25.4 *
        // 96 = 793.7, rounded to 794 pixels.
        QCOMPARE(breite100, qRound(210 / 25.4 * f.logicalDpiX()));
        QTest::mouseClick(knopf("btn_zoom140"), Qt::LeftButton);
        QCOMPARE(f.zoom(), 140);
        // One pixel of slack for rounding; with 794 at 100 %, 140 % gives 1111.6, so 1111 or 1112
        // both pass.
        QVERIFY(qAbs(blatt->width() - breite100 * 1.4) <= 1);
        QTest::mouseClick(knopf("btn_zoom68"), Qt::LeftButton);
        // At 68 %, 794 * 0.68 = 539.9, so 539 to 540 is accepted.
        QVERIFY(qAbs(blatt->width() - breite100 * 0.68) <= 1);
        QTest::mouseClick(knopf("btn_zoom100"), Qt::LeftButton);
        // Returning to 100 % must restore the exact width, not one that drifted through the other
        // zooms.
        QCOMPARE(blatt->width(), breite100);

        // the page is really painted: the text of page 1 in the upper half
        const QImage bild = blatt->grab().toImage();
        // The upper half must hold text, and the strip from three quarters to seven eighths of the
        // height none at all. Together they check where on the sheet the text lands, not only that
        // something was drawn.
        QVERIFY(dunklePunkte(bild.copy(0, 0, bild.width(), bild.height() / 2)) > 50);
        QCOMPARE(dunklePunkte(bild.copy(0, bild.height() * 3 / 4, bild.width(), bild.height() / 8)), 0);
    }

    void invoicePreviewOpensMaximisedAtHundredPercent() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // One invoice row, 5 in period 2027: 2 × 89 = 178 with VAT code 2. The 190.46 checked at
        // the end is 178 + 7 %, written back when the preview prints.
        u.db().execute(QStringLiteral(
            "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Position_X, Kunde, ID_VG, "
            "Artikel, Menge, Preis, Rabatt, MWST, Rechnungsdatum, Valutadatum, Status, Identifikation) values "
            "(1, 1, 2027, 5, 1, 1, 1, 'BUS01', 2, 89, 0, 2, '2027-03-15 00:00:00', '2027-03-15 00:00:00', 50, 'RECHNUNG')"));
        bool gesehen = false;
        QString titel;
        int seiten = 0, zoom = 0;
        bool maximiert = false;
        QString nummer;
        // RechnungVorschauZeigen blocks in the preview's modal loop. This zero-delay timer fires
        // inside that loop, reads the preview's state and closes it, so the call can return.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<Tfrm_vorschau*>(QApplication::activeModalWidget());
            // If no preview is modal, nothing is recorded and gesehen stays false, which fails the
            // QVERIFY below.
            if (!f)
                return;
            gesehen = true;
            titel = f->windowTitle();
            seiten = f->bericht().pageCount();
            zoom = f->zoom();
            maximiert = f->windowState() & Qt::WindowMaximized;
            nummer = f->bericht().elementText(0, QStringLiteral("fld_nummer"));
            // Closing ends the modal loop, so RechnungVorschauZeigen returns to the test.
            f->close();
        });
        RechnungVorschauZeigen(2027, 5);
        QVERIFY(gesehen);
        QCOMPARE(titel, QStringLiteral("Vorschau"));
        QCOMPARE(seiten, 1);
        QCOMPARE(zoom, 100);
        QVERIFY(maximiert);
        QCOMPARE(nummer, QStringLiteral("5"));
        // the preview prints the invoice and so writes its total back
        QCOMPARE(u.db().scalar(QStringLiteral("select Rechnungsbetrag from Artikelpositionen")).toDouble(), 190.46);
        // nothing to show: no window at all
        RechnungVorschauZeigen(2027, 6);
    }
};

QTEST_MAIN(tst_vorschau)
#include "tst_vorschau.moc"
