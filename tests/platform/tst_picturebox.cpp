// The picture box with the program's loader: shrunk to 260 by 160 keeping
// the aspect ratio, small pictures at their own size, bare names found in
// "BilderArchiv", and an empty box for anything that cannot be loaded.
#include "core/pfade.h"
#include "core/u_funktionen.h"
#include "platform/picturebox.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;

class tst_picturebox : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object; initTestCase makes it the program folder, so BilderArchiv
    // is created inside it.
    QTemporaryDir m_dir;
    // Writes a solid w by h picture into m_dir, or into ordner when given, and returns its full
    // path; QImage picks the format from the file name's suffix.
    QString bild(const QString& name, int w, int h, const QString& ordner = QString()) {
        const QString pfad = (ordner.isEmpty() ? m_dir.path() : ordner) + u'/' + name;
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        img.save(pfad);
        return pfad;
    }

private slots:
    void initTestCase() {
        setProgrammordner(m_dir.path());
        QDir().mkpath(Programmordner() + QStringLiteral("BilderArchiv"));
    }

    void groessen_data() {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<QSize>("gezeigt");
        // The scale is the smaller of 260/w and 160/h, never above 1: 520x160 gives 0.5 and
        // 260x80, 100x400 gives 0.4 and 40x160, and 200x100 stays as it is.
        QTest::newRow("breit") << 520 << 160 << QSize(260, 80);
        QTest::newRow("hoch") << 100 << 400 << QSize(40, 160);
        QTest::newRow("klein") << 200 << 100 << QSize(200, 100);
        QTest::newRow("genau") << 260 << 160 << QSize(260, 160);
    }
    void groessen() {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(QSize, gezeigt);
        PictureBox box(260, 160);
        box.setLoader(&BildLaden);
        QCOMPARE(box.size(), QSize(260, 160));
        box.showPicture(bild(QStringLiteral("b%1x%2.png").arg(breite).arg(hoehe), breite, hoehe));
        QVERIFY(box.hasPicture());
        QCOMPARE(box.shownSize(), gezeigt);
        // The inner label takes the shown size, not the box's 260 by 160.
        QCOMPARE(box.box()->size(), gezeigt);
    }

    void archivFehlendeDateiUndNeuLaden() {
        PictureBox box(260, 160);
        box.setLoader(&BildLaden);
        bild(QStringLiteral("archiv.png"), 520, 160, Programmordner() + QStringLiteral("BilderArchiv"));
        // A bare name is found in BilderArchiv, and path() keeps the name as it was given.
        box.showPicture(QStringLiteral("archiv.png"));
        QCOMPARE(box.shownSize(), QSize(260, 80));
        QCOMPARE(box.path(), QStringLiteral("archiv.png"));
        // The next picture is sized afresh; a missing one leaves the box empty.
        box.showPicture(bild(QStringLiteral("klein.png"), 30, 20));
        QCOMPARE(box.shownSize(), QSize(30, 20));
        box.showPicture(QStringLiteral("gibtsnicht.png"));
        QVERIFY(!box.hasPicture());
        // An empty box reports an invalid QSize.
        QCOMPARE(box.shownSize(), QSize());
        QFile kaputt(m_dir.filePath(QStringLiteral("kaputt.jpg")));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("kein Bild");
        kaputt.close();
        // A .jpg name with text inside cannot be loaded and empties the box as well.
        box.showPicture(kaputt.fileName());
        QVERIFY(!box.hasPicture());
        // A path wrapped in double quotes is still accepted.
        box.showPicture(QStringLiteral("\"") + m_dir.filePath(QStringLiteral("klein.png")) + u'"');
        QCOMPARE(box.shownSize(), QSize(30, 20));
        box.clear();
        QVERIFY(!box.hasPicture());
    }
};

QTEST_MAIN(tst_picturebox)
#include "tst_picturebox.moc"
