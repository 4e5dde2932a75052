// Embedding a data file into a finished PDF: the file comes back through an
// independent reader (qpdf) with the relationship asked for, the document
// declares PDF/A-3b also when its writer was not asked for PDF/A, and a file
// the PDF library cannot read stays as it was, with a German message and no
// temporary file left beside it.
#include "platform/pdfanhang.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;

namespace {

QByteArray qpdf(const QStringList& argumente) {
    QProcess p;
    p.start(QStringLiteral("qpdf"), argumente);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

void einfachesPdf(const QString& datei) {
    QPdfWriter w(datei);
    QPainter p(&w);
    p.drawText(100, 100, QStringLiteral("Hallo"));
}

} // namespace

class tst_pdfanhang : public QObject {
    Q_OBJECT
private slots:
    void embedsIntoAPlainPdf() {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("a.pdf"));
        einfachesPdf(datei);
        report::PdfAnhang a;
        a.dateiname = QStringLiteral("daten.xml");
        a.beziehung = QStringLiteral("Data");
        a.inhalt = QByteArrayLiteral("<?xml version=\"1.0\"?><daten>ä</daten>");
        report::pdfAnhangEinbetten(datei, a);
        QCOMPARE(qpdf({QStringLiteral("--show-attachment=daten.xml"), datei}), a.inhalt);
        const QString klar = dir.filePath(QStringLiteral("klar.pdf"));
        qpdf({QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), datei, klar});
        QFile f(klar);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.contains("/AFRelationship /Data"));
        QVERIFY(QString::fromUtf8(pdf).contains(QRegularExpression(QStringLiteral("pdfaid:part(=\"|>)3"))));
        QVERIFY(QString::fromUtf8(pdf).contains(QRegularExpression(QStringLiteral("pdfaid:conformance(=\"|>)B"))));
        QVERIFY(!pdf.contains("pdfaExtension")); // no extension schema asked for
        QVERIFY(!QFile::exists(datei + QStringLiteral(".tmp")));
    }

    void unreadableFileStaysAsItWas() {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("kaputt.pdf"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein PDF");
        f.close();
        report::PdfAnhang a;
        a.inhalt = "<x/>";
        try {
            report::pdfAnhangEinbetten(datei, a);
            QFAIL("keine Meldung");
        } catch (const report::OutputError& e) {
            QVERIFY2(e.message().startsWith(
                         QStringLiteral("Die Rechnungsdaten konnten nicht in die PDF-Datei \"%1\" eingebettet werden.").arg(datei)),
                     qPrintable(e.message()));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("kein PDF"));
        QVERIFY(!QFile::exists(datei + QStringLiteral(".tmp")));
    }
};

QTEST_MAIN(tst_pdfanhang)
#include "tst_pdfanhang.moc"
