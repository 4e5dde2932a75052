// Every export format is written and read back; fixed German formats; no
// title row; progress and cancelling; the dialog.
#include "platform/dataset.h"
#include "platform/exportdialog.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// beispiel builds a two-row, five-column table for the format tests. The first name contains the
// CSV separator ';', the values include umlauts, a negative amount and a thousand, so every format
// can be checked for quoting, encoding and German grouping.
ExportTabelle beispiel() {
    ExportTabelle t;
    t.spalten = {{QStringLiteral("Name"), SpaltenArt::Text},
                 {QStringLiteral("Datum"), SpaltenArt::Datum},
                 {QStringLiteral("Betrag"), SpaltenArt::Betrag},
                 {QStringLiteral("Bezahlt"), SpaltenArt::JaNein},
                 {QStringLiteral("Menge"), SpaltenArt::Zahl}};
    // zeilen must not exceed 2, the size of the static array the callback indexes.
    // progressAndCancel keeps r in that range with r % 2 when it raises the count.
    t.zeilen = 2;
    // The callback returns raw values; the column's SpaltenArt decides their text. For example,
    // 1234.5 under Betrag is written as "1.234,50 €" and 2.5 under Zahl as "2,5".
    t.wert = [](int r, int c) -> QVariant {
        static const QVariantList zeilen[2] = {
            {QStringLiteral("Öhlinger; Reisen"), QDateTime(QDate(2015, 2, 3), QTime(0, 0)), 1234.5, 1, 2.5},
            {QStringLiteral("Weiß"), QDateTime(QDate(2026, 12, 24), QTime(0, 0)), -7.0, 0, 1000.0}};
        return zeilen[r].at(c);
    };
    return t;
}

// Prints one archive member to stdout with unzip -p and waits at most 30 s. If unzip or the member
// is missing, the output is empty and the caller's contains checks fail.
QString auspacken(const QString& zip, const QString& datei) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, datei});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext -layout keeps a row's cells on one line, and "-" sends the text to stdout.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_export : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a raw value, a SpaltenArt passed as int and cast back in fixedFormats, and
    // the expected text. Dots group thousands and a comma marks decimals; amounts get two decimals
    // and " €". Ganzzahl 1001 stays ungrouped, an SQLite text date is still reformatted, and a
    // null value gives an empty string.
    void fixedFormats_data() {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::newRow("date") << QVariant(QDateTime(QDate(2015, 2, 3), QTime(0, 0))) << int(SpaltenArt::Datum) << "03.02.2015";
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2015, 2, 3), QTime(9, 5, 7))) << int(SpaltenArt::DatumZeit)
                                   << "03.02.2015 09:05:07";
        QTest::newRow("sqlite text date") << QVariant(QStringLiteral("2026-12-24 00:00:00")) << int(SpaltenArt::Datum) << "24.12.2026";
        QTest::newRow("amount") << QVariant(1234567.5) << int(SpaltenArt::Betrag) << "1.234.567,50 €";
        QTest::newRow("negative amount") << QVariant(-0.5) << int(SpaltenArt::Betrag) << "-0,50 €";
        QTest::newRow("number") << QVariant(1234.25) << int(SpaltenArt::Zahl) << "1.234,25";
        QTest::newRow("whole number") << QVariant(1001) << int(SpaltenArt::Ganzzahl) << "1001";
        QTest::newRow("yes") << QVariant(1) << int(SpaltenArt::JaNein) << "Wahr";
        QTest::newRow("no") << QVariant(0) << int(SpaltenArt::JaNein) << "Falsch";
        QTest::newRow("null") << QVariant() << int(SpaltenArt::Betrag) << "";
    }
    void fixedFormats() {
        QFETCH(QVariant, wert);
        QFETCH(int, art);
        QFETCH(QString, text);
        QCOMPARE(exportText(wert, static_cast<SpaltenArt>(art)), text);
    }

    void textHtmlXmlRtf() {
        QTemporaryDir d;
        const ExportTabelle t = beispiel();
        const QString csv = d.filePath(QStringLiteral("a.csv"));
        // The expected CSV is UTF-8 with ';' between cells and CRLF after each row, and it has no
        // header. Only the cell that contains ';' is put in double quotes.
        exportieren(t, ExportFormat::Text, csv);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromUtf8(f.readAll());
        QCOMPARE(inhalt, QStringLiteral("\"Öhlinger; Reisen\";03.02.2015;1.234,50 €;Wahr;2,5\r\n"
                                        "Weiß;24.12.2026;-7,00 €;Falsch;1.000\r\n"));

        const QString html = d.filePath(QStringLiteral("a.html"));
        exportieren(t, ExportFormat::Html, html);
        QFile h(html);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QString hinhalt = QString::fromUtf8(h.readAll());
        QVERIFY(hinhalt.contains(QStringLiteral("<td>Öhlinger; Reisen</td>")));
        // No <th> anywhere means the HTML has no title row.
        QVERIFY(!hinhalt.contains(QStringLiteral("<th")));

        const QString xml = d.filePath(QStringLiteral("a.xml"));
        exportieren(t, ExportFormat::Xml, xml);
        QFile x(xml);
        QVERIFY(x.open(QIODevice::ReadOnly));
        QXmlStreamReader r(&x);
        QStringList betraege;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Betrag"))
                betraege << r.readElementText();
        // hasError is checked after the loop so the whole document, not just the Betrag elements,
        // must parse.
        QVERIFY(!r.hasError());
        QCOMPARE(betraege, (QStringList{QStringLiteral("1.234,50 €"), QStringLiteral("-7,00 €")}));

        const QString rtf = d.filePath(QStringLiteral("a.rtf"));
        exportieren(t, ExportFormat::Rtf, rtf);
        QFile rt(rtf);
        QVERIFY(rt.open(QIODevice::ReadOnly));
        const QByteArray rinhalt = rt.readAll();
        QVERIFY(rinhalt.startsWith("{\\rtf1"));
        QVERIFY(rinhalt.contains("Wei\\u223?")); // ß
        QVERIFY(rinhalt.contains("\\row"));
    }

    void excelAndOdfAndPdf() {
        QTemporaryDir d;
        const ExportTabelle t = beispiel();
        const QString xlsx = d.filePath(QStringLiteral("a.xlsx"));
        exportieren(t, ExportFormat::Excel, xlsx);
        const QString strings = auspacken(xlsx, QStringLiteral("xl/sharedStrings.xml"));
        QVERIFY2(strings.contains(QStringLiteral("Öhlinger; Reisen")), qPrintable(strings));
        QVERIFY(strings.contains(QStringLiteral("Falsch")));
        // Text cells go to sharedStrings.xml, so the absence of the column name there shows no
        // header row was written.
        QVERIFY(!strings.contains(QStringLiteral(">Name<"))); // no title row
        const QString blatt = auspacken(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The sheet holds the amount as the plain number 1234.5, not as formatted text.
        QVERIFY(blatt.contains(QStringLiteral("<v>1234.5</v>")));

        const QString odt = d.filePath(QStringLiteral("a.odt"));
        exportieren(t, ExportFormat::Odf, odt);
        const QString inhalt = auspacken(odt, QStringLiteral("content.xml"));
        QVERIFY(inhalt.contains(QStringLiteral("1.234,50 €")));
        QVERIFY(inhalt.contains(QStringLiteral("24.12.2026")));

        const QString pdf = d.filePath(QStringLiteral("a.pdf"));
        exportieren(t, ExportFormat::Pdf, pdf);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("1.234,50 €")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Weiß")));
    }

    void clipboard() {
        // The clipboard format takes an empty path. It separates cells with tabs and rows with
        // CRLF, and section(…, 1, 1) picks the second row.
        exportieren(beispiel(), ExportFormat::Zwischenablage, QString());
        QCOMPARE(QGuiApplication::clipboard()->text().section(QStringLiteral("\r\n"), 1, 1),
                 QStringLiteral("Weiß\t24.12.2026\t-7,00 €\tFalsch\t1.000"));
    }

    void fromDataSetToSqliteTable() {
        TestUmgebung u(Daten::Demo);
        DataSet ds(u.db());
        ds.setSql(QStringLiteral("select Artikel, Name_AR, Preis1, Sichtbar, Anlagedatum from Artikelstamm order by Artikel"));
        ds.open();
        // The art map uses lower-case field names while the SQL spells them Preis1 and Sichtbar.
        // Anlagedatum is not listed, yet column 4 must come out as DatumZeit, so unlisted columns
        // get their art from the data.
        const ExportTabelle t = exportAusDatenmenge(ds, {}, {{QStringLiteral("preis1"), SpaltenArt::Betrag},
                                                             {QStringLiteral("sichtbar"), SpaltenArt::JaNein}});
        QCOMPARE(t.zeilen, ds.recordCount());
        QCOMPARE(t.spalten.at(4).art, SpaltenArt::DatumZeit);
        QTemporaryDir d;
        const QString db = d.filePath(QStringLiteral("export.db"));
        exportieren(t, ExportFormat::SqliteTabelle, db);
        // The file is read back through a separate connection. The table is named Export, Preis1
        // keeps the number 89.0 and Sichtbar holds the text "Wahr".
        Connection c(QStringLiteral("leser"));
        c.openSqlite(db);
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from Export")).toInt(), t.zeilen);
        QCOMPARE(c.scalar(QStringLiteral("select Preis1 from Export where Artikel = 'BUS01'")).toDouble(), 89.0);
        QCOMPARE(c.scalar(QStringLiteral("select Sichtbar from Export where Artikel = 'BUS01'")).toString(),
                 QStringLiteral("Wahr"));
    }

    // The progress callback receives rows done and the total and returns whether to go on. Here it
    // continues only while the total is 1000.
    void progressAndCancel() {
        QTemporaryDir d;
        ExportTabelle t = beispiel();
        t.zeilen = 1000;
        const auto alt = t.wert;
        // alt is captured by value, and r % 2 maps the 1000 rows onto the two sample rows.
        t.wert = [alt](int r, int c) { return alt(r % 2, c); };
        QList<int> gemeldet;
        exportieren(t, ExportFormat::Text, d.filePath(QStringLiteral("b.csv")), [&](int n, int gesamt) {
            gemeldet << n;
            return gesamt == 1000;
        });
        QCOMPARE(gemeldet.last(), 1000);
        // At least five reports, ending at 1000, show progress is reported in steps and not only
        // at the end.
        QVERIFY(gemeldet.size() >= 5);
        const QString abgebrochen = d.filePath(QStringLiteral("c.xlsx"));
        // Returning false once 400 rows are done must throw ExportFehler and leave no partial xlsx
        // behind.
        QVERIFY_THROWS_EXCEPTION(ExportFehler, exportieren(t, ExportFormat::Excel, abgebrochen, [](int n, int) { return n < 400; }));
        QVERIFY(!QFile::exists(abgebrochen));
        // A path of one space must also throw ExportFehler.
        QVERIFY_THROWS_EXCEPTION(ExportFehler, exportieren(t, ExportFormat::Text, QStringLiteral(" ")));
    }

    void dialog() {
        // ScriptedSeams answers file dialogs from fileAnswers in order and records the dialogs and
        // messages shown.
        ScriptedSeams s;
        QTemporaryDir d;
        ExportDialog dlg(beispiel());
        dlg.setFormat(ExportFormat::Html);
        // Choosing a format alone already gives the suggested file name the matching extension.
        QVERIFY(dlg.datei().endsWith(QStringLiteral(".html")));
        s.fileAnswers.enqueue(d.filePath(QStringLiteral("liste.html")));
        dlg.findChild<QPushButton*>(QStringLiteral("btn_datei"))->click();
        // The filter is expected as "description|patterns".
        QCOMPARE(s.fileDialogs.value(0).filter, QStringLiteral("HTML-Dateien|*.html;*.htm"));
        dlg.findChild<QPushButton*>(QStringLiteral("btn_exportieren"))->click();
        QVERIFY(QFile::exists(d.filePath(QStringLiteral("liste.html"))));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Export abgeschlossen: ") + d.filePath(QStringLiteral("liste.html"))});
        // an unwritable target gives a German message and no success
        s.clear();
        // The directory does not exist, so writing must fail. btn_exportierenClick returns false
        // and exactly one error message is shown.
        dlg.setDatei(d.filePath(QStringLiteral("gibtsnicht/liste.html")));
        QVERIFY(!dlg.btn_exportierenClick());
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(s.messages.at(0).kind, MessageKind::Error);
    }
};

QTEST_MAIN(tst_export)
#include "tst_export.moc"
