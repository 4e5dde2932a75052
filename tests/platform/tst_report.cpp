// The banded report layer without a printer: page breaking, groups with new
// pages, sums, keep-together, rich text split over pages, stretching
// elements, page numbers, two passes, layout files, and the PDF device.
#include "platform/report.h"
#include "platform/reportlayout.h"
#include "platform/reportoutput.h"
#include "support/scriptedseams.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::report;

namespace {

// A4 with 10 mm margins: the body is 277 mm high less header and footer.
Report listReport(double rowMm) {
    Report r;
    r.name = QStringLiteral("liste");
    Band head(QStringLiteral("kopf"), 20);
    head.label(QStringLiteral("lbl_titel"), QRectF(0, 0, 100, 8), QStringLiteral("Teilnehmerliste"));
    r.pageHeader.push_back(head);
    Band row(QStringLiteral("zeile"), rowMm);
    // Each field's lambda reads the current row through Context by column name; the expected sums
    // further down, such as 4.650,00, show that formatBetrag writes German grouping and a decimal
    // comma.
    row.field(QStringLiteral("fld_name"), QRectF(0, 0, 80, rowMm), [](const Context& c) { return c.text(QStringLiteral("Name")); });
    row.field(QStringLiteral("fld_betrag"), QRectF(100, 0, 30, rowMm), [](const Context& c) {
        return formatBetrag(c.number(QStringLiteral("Betrag")));
    }).alignment = Qt::AlignRight | Qt::AlignTop;
    r.detail.push_back(row);
    Band foot(QStringLiteral("fuss"), 7);
    // The callback gets the current page p and the total n; every page expects "Seite p von 3", so
    // the total is already known when the first page's footer is filled in.
    foot.pageNumber(QStringLiteral("lbl_seite"), QRectF(0, 0, 190, 5), [](int p, int n) {
        return QStringLiteral("Seite %1 von %2").arg(p).arg(n);
    });
    r.pageFooter.push_back(foot);
    return r;
}

// Row i (counting from 0) gets "Person i+1", Betrag 10*(i+1) and group i/groupSize+1. With
// groupSize 30, rows 0..29 are group 1, rows 30..59 are group 2 and rows 60..62 are group 3. A
// groupSize of 0 puts every row in group 1 and avoids a division by zero.
RowListSource rows(int n, int groupSize = 0) {
    RowListSource src;
    for (int i = 0; i < n; ++i)
        src.append({{QStringLiteral("Name"), QStringLiteral("Person %1").arg(i + 1)},
                    {QStringLiteral("Betrag"), 10.0 * (i + 1)},
                    {QStringLiteral("Gruppe"), groupSize > 0 ? i / groupSize + 1 : 1}});
    return src;
}

// Runs the external pdftotext tool with -layout and "-", so the text comes back on stdout. If it
// does not finish within 30 s, the result is an empty string, and the contains checks that follow
// then fail instead of hanging.
QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_report : public QObject {
    Q_OBJECT
private slots:
    void detailRowsFillPagesAndEveryPageHasItsNumber() {
        // 277 mm body - 20 header - 7 footer = 250 mm: 25 rows of 10 mm per page.
        Report r = listReport(10);
        // 60 rows at 25 per page split as 25 + 25 + 10, which gives the three pages checked below.
        RowListSource src = rows(60);
        const RenderedReport out = render(r, src);
        QCOMPARE(out.pageCount(), 3);
        QCOMPARE(out.pageBands(0).count(QStringLiteral("zeile")), 25);
        QCOMPARE(out.pageBands(1).count(QStringLiteral("zeile")), 25);
        QCOMPARE(out.pageBands(2).count(QStringLiteral("zeile")), 10);
        for (int p = 0; p < 3; ++p) {
            QCOMPARE(out.pageBands(p).first(), QStringLiteral("kopf"));
            QCOMPARE(out.pageBands(p).last(), QStringLiteral("fuss"));
            QCOMPARE(out.elementText(p, QStringLiteral("lbl_seite")), QStringLiteral("Seite %1 von 3").arg(p + 1));
        }
        // Entry 0 of page 1 is the header title, so entry 1 is that page's first row: row 26,
        // because page 0 took 25.
        QCOMPARE(out.pageTexts(1).at(1), QStringLiteral("Person 26"));
        // the footer sits on the bottom margin
        QCOMPARE(qRound(out.elementRectMm(0, QStringLiteral("lbl_seite")).top()), 297 - 10 - 7);

        // An empty source yields no page at all; only printIfEmpty forces a single page, which
        // then holds just header and footer.
        RowListSource none;
        QCOMPARE(render(r, none).pageCount(), 0);
        r.printIfEmpty = true;
        QCOMPARE(render(r, none).pageCount(), 1);
    }

    void groupsStartNewPagesAndResetTheirSums() {
        Report r = listReport(10);
        Group g;
        g.name = QStringLiteral("gruppe");
        g.fields = QStringList{QStringLiteral("Gruppe")};
        // newPage starts each group on a fresh page. Each 30-row group needs 25 + 5 rows over two
        // pages, and group 3 needs one page, so 2 + 2 + 1 = 5.
        g.newPage = true;
        Band gh(QStringLiteral("gruppenkopf"), 8);
        gh.field(QStringLiteral("fld_gruppe"), QRectF(0, 0, 80, 6), [](const Context& c) {
            // pageInGroup counts pages inside the current group. The checks below find the group
            // header only on each group's first page, never on its continuation page.
            return QStringLiteral("Gruppe %1, Seite %2 der Gruppe").arg(c.text(QStringLiteral("Gruppe"))).arg(c.pageInGroup);
        });
        g.header.push_back(gh);
        Band gf(QStringLiteral("gruppenfuss"), 8);
        gf.field(QStringLiteral("fld_summe"), QRectF(0, 0, 80, 6), [](const Context& c) {
            return QStringLiteral("Summe %1 / gesamt %2").arg(formatBetrag(c.sum(QStringLiteral("gruppe"))),
                                                               formatBetrag(c.sum(QStringLiteral("alles"))));
        });
        g.footer.push_back(gf);
        r.groups.push_back(g);
        // The sum added with the trailing 0 restarts with each group, as the per-group footer
        // values show. "alles" is added without it and keeps running over the whole report.
        r.addSum(QStringLiteral("gruppe"), [](const Context& c) { return c.number(QStringLiteral("Betrag")); }, 0);
        r.addSum(QStringLiteral("alles"), [](const Context& c) { return c.number(QStringLiteral("Betrag")); });
        // three groups: 30 rows (two pages), 30 rows (two pages), 3 rows
        RowListSource src = rows(63, 30);
        const RenderedReport out = render(r, src);
        QCOMPARE(out.pageCount(), 5);
        QCOMPARE(out.elementText(0, QStringLiteral("fld_gruppe")), QStringLiteral("Gruppe 1, Seite 1 der Gruppe"));
        QCOMPARE(out.elementText(2, QStringLiteral("fld_gruppe")), QStringLiteral("Gruppe 2, Seite 1 der Gruppe"));
        QCOMPARE(out.elementText(4, QStringLiteral("fld_gruppe")), QStringLiteral("Gruppe 3, Seite 1 der Gruppe"));
        QVERIFY(out.elementText(1, QStringLiteral("fld_gruppe")).isEmpty());
        // sum of 10..300 = 4650; of 310..600 = 13650; 610+620+630 = 1860
        QCOMPARE(out.elementText(1, QStringLiteral("fld_summe")), QStringLiteral("Summe 4.650,00 / gesamt 4.650,00"));
        // The running total after group 2 is 4650 + 13650 = 18300.
        QCOMPARE(out.elementText(3, QStringLiteral("fld_summe")), QStringLiteral("Summe 13.650,00 / gesamt 18.300,00"));
        // After group 3 it is 18300 + 1860 = 20160.
        QCOMPARE(out.elementText(4, QStringLiteral("fld_summe")), QStringLiteral("Summe 1.860,00 / gesamt 20.160,00"));
        // a group that fills its page exactly does not leave an empty page behind
        QCOMPARE(out.pageBands(4).count(QStringLiteral("zeile")), 3);
    }

    void keepTogetherMovesWholeAndLongRichTextFlowsOn() {
        Report r = listReport(10);
        // The band is 40 mm tall and keepTogether forbids splitting it, so it may only be placed
        // where all 40 mm fit.
        Band sum(QStringLiteral("summe"), 40);
        sum.keepTogether = true;
        sum.label(QStringLiteral("lbl_summe"), QRectF(0, 0, 100, 40), QStringLiteral("Zusammen"));
        r.summary.push_back(sum);
        // 24 rows leave 10 mm: the 40 mm summary goes whole to page 2
        RowListSource src = rows(24);
        RenderedReport out = render(r, src);
        QCOMPARE(out.pageCount(), 2);
        QVERIFY(!out.pageBands(0).contains(QStringLiteral("summe")));
        // The moved summary stands alone on the second page, between the repeated header and
        // footer.
        QCOMPARE(out.pageBands(1), (QStringList{QStringLiteral("kopf"), QStringLiteral("summe"), QStringLiteral("fuss")}));

        // a long rich text that is not kept together is broken between lines
        Report r2 = listReport(10);
        // The band is designed 10 mm high, but its 60 paragraphs need far more room, so the rich
        // text has to grow and continue over following pages.
        Band text(QStringLiteral("text"), 10);
        QStringList paras;
        for (int i = 1; i <= 60; ++i)
            paras << QStringLiteral("<p>Absatz %1 mit etwas Text</p>").arg(i);
        const QString html = paras.join(QString());
        text.richText(QStringLiteral("re_text"), QRectF(0, 0, 150, 10), [html](const Context&) { return html; });
        r2.summary.push_back(text);
        // 20 rows use 200 of the 250 mm body, so the text starts with 50 mm left on the first
        // page.
        RowListSource src2 = rows(20);
        out = render(r2, src2);
        QVERIFY(out.pageCount() >= 2);
        QStringList all;
        for (int p = 0; p < out.pageCount(); ++p) {
            // The text band must appear once on page 0 and at most once on any later page, so each
            // page holds a single piece of it.
            QCOMPARE(out.pageBands(p).count(QStringLiteral("text")), p == 0 || out.pageBands(p).contains(QStringLiteral("text")) ? 1 : 0);
            // Splitting each piece into lines and joining them over all pages must give back the
            // paragraph list. That is how the test finds lost, doubled or cut paragraphs.
            all << out.elementText(p, QStringLiteral("re_text")).split(u'\n', Qt::SkipEmptyParts);
            // each piece ends on the body's bottom edge or above it
            QVERIFY(out.elementRectMm(p, QStringLiteral("re_text")).bottom() <= 297 - 10 - 7 + 0.01);
        }
        // The first piece begins under the 10 mm margin, the 20 mm header and the 20 rows of 10
        // mm: at 230 mm.
        QVERIFY(out.elementRectMm(0, QStringLiteral("re_text")).top() >= 10 + 20 + 20 * 10 - 0.01);
        // every paragraph exactly once, in order, none cut in half
        QCOMPARE(all.size(), 60);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(all.at(i), QStringLiteral("Absatz %1 mit etwas Text").arg(i + 1));
    }

    void stretchingElementsPushTheOnesBelow() {
        Report r;
        Band b(QStringLiteral("b"), 20);
        // The design box is 10 mm tall. lbl_darunter starts at 12 mm, 2 mm below the box, and
        // lbl_daneben sits to its right at the same top.
        b.richText(QStringLiteral("re_kurz"), QRectF(0, 0, 100, 10), [](const Context& c) { return c.text(QStringLiteral("Text")); });
        b.label(QStringLiteral("lbl_darunter"), QRectF(0, 12, 50, 5), QStringLiteral("darunter"));
        b.label(QStringLiteral("lbl_daneben"), QRectF(120, 0, 50, 5), QStringLiteral("daneben"));
        r.detail.push_back(b);
        RowListSource src;
        src.append({{QStringLiteral("Text"), QStringLiteral("eine Zeile")}});
        src.append({{QStringLiteral("Text"), QStringLiteral("<p>1</p><p>2</p><p>3</p><p>4</p><p>5</p><p>6</p>")}});
        const RenderedReport out = render(r, src);
        const QList<PlacedItem> items(out.page(0).items.begin(), out.page(0).items.end());
        // Returns the nth placement of an element on page 0, converted from dots to mm. Row 0
        // gives nth 0 and row 1 gives nth 1; an empty QRectF comes back when none matches.
        auto rectOf = [&](const QString& el, int nth) {
            int seen = 0;
            for (const PlacedItem& it : items)
                if (it.element == el && seen++ == nth)
                    return QRectF(dotsToMm(it.rect.x()), dotsToMm(it.rect.y()), dotsToMm(it.rect.width()), dotsToMm(it.rect.height()));
            return QRectF();
        };
        const QRectF kurz = rectOf(QStringLiteral("re_kurz"), 0);
        const QRectF lang = rectOf(QStringLiteral("re_kurz"), 1);
        QVERIFY(kurz.height() < 6);  // one line shrinks the box
        QVERIFY(lang.height() > 20); // six lines grow it
        // below moves with the text, beside stays
        QVERIFY(qAbs(rectOf(QStringLiteral("lbl_darunter"), 0).top() - (kurz.bottom() + 2)) < 0.01);
        QVERIFY(qAbs(rectOf(QStringLiteral("lbl_darunter"), 1).top() - (lang.bottom() + 2)) < 0.01);
        QVERIFY(qAbs(rectOf(QStringLiteral("lbl_daneben"), 1).top() - lang.top()) < 0.01);
        // the band shrank with its text: the second row starts 10 mm below the short text
        QVERIFY(qAbs(lang.top() - (kurz.bottom() + 10)) < 0.01);
    }

    void secondPassSeesWhatTheFirstLeft() {
        Report r = listReport(10);
        r.passes = 2;
        Band sum(QStringLiteral("summe"), 10);
        sum.field(QStringLiteral("fld_ende"), QRectF(0, 0, 100, 5), [](const Context& c) {
            // Set while the summary prints in the first pass; only a second pass lets the page
            // header, which prints earlier, see it.
            c.setVar(QStringLiteral("fertig"), true);
            return QStringLiteral("Ende");
        });
        r.summary.push_back(sum);
        // In pass 2 pageCount is 2, since 30 rows fill 25 + 5. In a single pass it reads 0, as the
        // check at the end expects.
        r.pageHeader.front().field(QStringLiteral("fld_stand"), QRectF(100, 0, 80, 5), [](const Context& c) {
            return QStringLiteral("Durchlauf %1, fertig %2, Seiten %3")
                .arg(c.pass)
                .arg(c.var(QStringLiteral("fertig")).toBool() ? QStringLiteral("ja") : QStringLiteral("nein"))
                .arg(c.pageCount);
        });
        RowListSource src = rows(30);
        RenderedReport out = render(r, src);
        QCOMPARE(out.passesRun(), 2);
        QCOMPARE(out.elementText(0, QStringLiteral("fld_stand")), QStringLiteral("Durchlauf 2, fertig ja, Seiten 2"));
        r.passes = 1;
        out = render(r, src);
        QCOMPARE(out.elementText(0, QStringLiteral("fld_stand")), QStringLiteral("Durchlauf 1, fertig nein, Seiten 0"));
    }

    void hiddenBandsAndElementsTakeNoRoom() {
        Report r;
        Band a(QStringLiteral("a"), 10);
        a.label(QStringLiteral("lbl_a"), QRectF(0, 0, 50, 10), QStringLiteral("A"));
        // Returning false drops band a for odd rows, so row 1 gets no band a.
        a.beforePrint = [](const Context& c, Band&) { return c.row % 2 == 0; };
        r.detail.push_back(a);
        Band b(QStringLiteral("b"), 10);
        b.field(QStringLiteral("fld_b"), QRectF(0, 0, 50, 10), [](const Context& c) { return QString::number(c.row); });
        b.beforePrint = [](const Context& c, Band& self) {
            // For row 1 the band's only element is hidden. The expected band list a, b, a, b shows
            // that this band is then not placed at all.
            self.element(QStringLiteral("fld_b"))->visible = c.row != 1;
            return true;
        };
        r.detail.push_back(b);
        RowListSource src = rows(3);
        const RenderedReport out = render(r, src);
        QCOMPARE(out.pageBands(0), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}));
        // row 1 placed nothing: row 2's band a follows row 0's band b directly
        QList<double> tops;
        for (const PlacedItem& it : out.page(0).items)
            tops << dotsToMm(it.rect.top());
        QCOMPARE(tops.size(), 4);
        // Item tops run 10, 20, 30 mm, each band 10 mm below the last. Had row 1's band b kept its
        // 10 mm, row 2's band a would start at 40.
        QVERIFY(qAbs(tops.at(2) - 30.0) < 0.01);
    }

    void layoutFileRestylesTheBuiltInLayout() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Liste.ini"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // [Bericht] holds report-wide values, element sections use the element name, and
        // [Band.name] addresses a band. Decimals take a comma (2,5 means 2.5), and an unknown
        // section only adds a warning.
        f.write("[Bericht]\nSchriftgroesse=11\nRandLinks=25\n\n"
                "[lbl_titel]\nText=Teilnehmer, alle\nOben=2,5\nFett=ja\nFarbe=#003366\n\n"
                "[fld_betrag]\nSichtbar=nein\n\n"
                "[Band.zeile]\nHoehe=20\n\n"
                "[gibt_es_nicht]\nLinks=1\n");
        f.close();
        Report r = listReport(10);
        QStringList warnings;
        QVERIFY(applyLayoutFile(r, file, &warnings));
        QCOMPARE(warnings, QStringList{QStringLiteral("[gibt_es_nicht]")});
        RowListSource src = rows(20);
        const RenderedReport out = render(r, src);
        QCOMPARE(out.elementText(0, QStringLiteral("lbl_titel")), QStringLiteral("Teilnehmer, alle"));
        // RandLinks=25 moves the left edge to 25 mm; the 10 mm top margin plus Oben 2,5 gives
        // 12.5.
        QCOMPARE(out.elementRectMm(0, QStringLiteral("lbl_titel")).topLeft(), QPointF(25, 12.5));
        QVERIFY(out.elementText(0, QStringLiteral("fld_betrag")).isEmpty());
        // 250 mm of body: 12 rows of 20 mm, and a 13th whose text fits while
        // its empty lower half is not carried over to the next page
        QCOMPARE(out.pageBands(0).count(QStringLiteral("zeile")), 13);
        QCOMPARE(out.pageBands(1).count(QStringLiteral("zeile")), 7);
        const PlacedItem& title = out.page(0).items.front();
        QVERIFY(title.font.bold());
        QCOMPARE(title.color, QColor(0x00, 0x33, 0x66));
        // The expected pixel size treats dots as 1/1200 inch, so 11 pt gives qRound(183.33) = 183.
        QCOMPARE(title.font.pixelSize(), qRound(11 * 1200 / 72.0));
        // A missing layout file makes applyLayoutFile return false; the warnings list may be left
        // out.
        QVERIFY(!applyLayoutFile(r, dir.filePath(QStringLiteral("fehlt.ini"))));
    }

    void pdfKeepsTextAndPagesAndPaintsLikeTheScreen() {
        Report r = listReport(10);
        r.detail.front().richText(QStringLiteral("re_info"), QRectF(140, 0, 50, 5), [](const Context& c) {
            // Only row 0 gets rich text. It checks that bold markup, a bare ampersand and umlauts
            // all reach the PDF as readable text.
            return c.row == 0 ? QStringLiteral("<b>Größe</b> & Maße") : QString();
        });
        RowListSource src = rows(30);
        const RenderedReport out = render(r, src);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("liste.pdf"));
        writePdf(out, file, QStringLiteral("Liste"));
        const QString text = pdfText(file);
        QVERIFY2(text.contains(QStringLiteral("Teilnehmerliste")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Person 30")));
        QVERIFY(text.contains(QStringLiteral("300,00")));
        QVERIFY(text.contains(QStringLiteral("Größe & Maße")));
        QVERIFY(text.contains(QStringLiteral("Seite 2 von 2")));
        // pdftotext ends every page with a form feed, so two pages give two of them.
        QCOMPARE(text.count(u'\f'), 2);
        // A target in a directory that does not exist must raise OutputError rather than fail
        // quietly.
        QVERIFY_THROWS_EXCEPTION(OutputError, writePdf(out, dir.filePath(QStringLiteral("fehlt/x.pdf"))));

        // the same pages on a screen image: something is painted, at the top left the title
        QImage img(210 * 2, 297 * 2, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        out.paintPage(0, p);
        p.end();
        int dark = 0;
        for (int y = 20; y < 40; ++y)
            for (int x = 20; x < 120; ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        QVERIFY(dark > 20);
    }

    void printersAreFoundThroughTheSeam() {
        // The ScriptedSeams object supplies the printer list and default printer for the lookups
        // below while it is alive.
        test::ScriptedSeams s;
        s.printerNames = {QStringLiteral("Buero"), QStringLiteral("Kasse")};
        // "Default" resolves to nothing while no default printer is set.
        QCOMPARE(resolvePrinter(QStringLiteral("Default")), QString());
        s.defaultPrinterName = QStringLiteral("Kasse");
        QCOMPARE(resolvePrinter(QStringLiteral("Default")), QStringLiteral("Kasse"));
        // An empty name also means the default printer.
        QCOMPARE(resolvePrinter(QString()), QStringLiteral("Kasse"));
        // The match ignores case and returns the stored spelling.
        QCOMPARE(resolvePrinter(QStringLiteral("buero")), QStringLiteral("Buero"));
        QCOMPARE(resolvePrinter(QStringLiteral("Keller")), QString());
        Report r = listReport(10);
        RowListSource src = rows(1);
        const RenderedReport out = render(r, src);
        PrintSettings ps;
        ps.printer = QStringLiteral("Keller");
        // Printing must throw OutputError whose message names the unknown printer.
        try {
            print(out, ps);
            QFAIL("printing to an unknown printer must fail");
        } catch (const OutputError& e) {
            QCOMPARE(e.message(), QStringLiteral("Der Drucker \"Keller\" wurde nicht gefunden."));
        }
    }
};

QTEST_MAIN(tst_report)
#include "tst_report.moc"
