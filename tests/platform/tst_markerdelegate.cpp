// The marker symbols: eight distinct pictures for 1 to 8, nothing for 0,
// drawn by the delegate of "M" columns and offered in marker drop-downs;
// trips and documents draw their markers in the colours their legends name.
#include "platform/markerdelegate.h"
#include "support/bildschirm.h"

#include <QComboBox>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QSet>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// What the delegate paints into a white cell for a value.
QImage zelle(int wert, MarkerArt art = MarkerArt::Allgemein) {
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), wert, Qt::EditRole);
    QTableView view;
    view.setModel(&model);
    MarkerDelegate d(nullptr, art);
    QImage img(24, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.initFrom(&view);
    opt.rect = QRect(0, 0, 24, 20);
    opt.widget = &view;
    opt.state &= ~QStyle::State_Selected;
    d.paint(&p, opt, model.index(0, 0));
    p.end();
    return img;
}

// The colour a person would name for the middle of a picture.
QString farbname(const QImage& img) {
    const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
    if (c.alpha() < 128 || c.hsvSaturation() < 60)
        return c.value() < 80 ? QStringLiteral("schwarz") : QStringLiteral("keine");
    const int h = c.hsvHue();
    if (h < 15 || h >= 340)
        return QStringLiteral("rot");
    if (h < 40)
        return QStringLiteral("orange");
    if (h < 70)
        return QStringLiteral("gelb");
    if (h >= 90 && h < 160)
        return QStringLiteral("gruen");
    if (h >= 190 && h < 250)
        return QStringLiteral("blau");
    if (h >= 260 && h < 320)
        return QStringLiteral("violett");
    return QStringLiteral("andere");
}

} // namespace

class tst_markerdelegate : public QObject {
    Q_OBJECT
private slots:
    void achtVerschiedeneSymbole() {
        QSet<QByteArray> bilder;
        for (int v = 1; v <= 8; ++v) {
            const QImage img = markerImage(v, 16);
            QVERIFY2(!img.isNull(), qPrintable(QString::number(v)));
            QVERIFY(!markerIcon(v).isNull());
            bilder.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        }
        QCOMPARE(bilder.size(), 8);
        for (int v : {0, -1, 9})
            QVERIFY(markerIcon(v).isNull() && markerImage(v, 16).isNull());
    }

    void delegateZeichnetNurWerteEinsBisAcht() {
        QCOMPARE(gefaerbtePunkte(zelle(0)), 0);
        QCOMPARE(gefaerbtePunkte(zelle(12)), 0);
        for (int v = 1; v <= 8; ++v)
            QVERIFY2(gefaerbtePunkte(zelle(v)) > 10, qPrintable(QString::number(v)));
        // The symbol is drawn instead of the number.
        QVERIFY(zelle(3) != zelle(4));
    }

    void farben_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("farbe");
        const int a = int(MarkerArt::Allgemein), v = int(MarkerArt::Vorgang), b = int(MarkerArt::Beleg);
        const QStringList allgemein = {"rot", "orange", "gelb", "gruen", "blau", "violett"};
        for (int i = 0; i < allgemein.size(); ++i)
            QTest::addRow("symbol %d", i + 1) << a << i + 1 << allgemein.at(i);
        // Trips: the legends ed_markergruen, ed_markerrot, ed_markergelb, ed_markerblau.
        const QStringList vorgang = {"gruen", "rot", "gelb", "blau"};
        for (int i = 0; i < vorgang.size(); ++i)
            QTest::addRow("trip %d", i + 1) << v << i + 1 << vorgang.at(i);
        // Documents: paid, three reminders, not recoverable, two free ones.
        const QStringList beleg = {"gruen", "rot", "rot", "rot", "rot", "gelb", "blau"};
        for (int i = 0; i < beleg.size(); ++i)
            QTest::addRow("document %d", i + 1) << b << i + 1 << beleg.at(i);
    }
    void farben() {
        QFETCH(int, art);
        QFETCH(int, wert);
        QFETCH(QString, farbe);
        const auto a = MarkerArt(art);
        QCOMPARE(farbname(markerImage(wert, 16, a)), farbe);
        QCOMPARE(farbname(markerIcon(wert, a).pixmap(16, 16).toImage()), farbe);
        QCOMPARE(farbname(zelle(wert, a)), farbe);
    }

    void belegMahnstufenUnterscheidbar() {
        // The three reminders are shades of red, none the plain red of
        // "not recoverable", and they darken from the first to the third.
        QList<QColor> rot;
        for (int v = 2; v <= 5; ++v)
            rot << markerFarbe(v, MarkerArt::Beleg);
        QCOMPARE(QSet<QRgb>({rot[0].rgb(), rot[1].rgb(), rot[2].rgb(), rot[3].rgb()}).size(), 4);
        QVERIFY(rot[0].lightness() > rot[1].lightness() && rot[1].lightness() > rot[2].lightness());
        // Values without a colour of their own keep their symbol or draw nothing.
        QVERIFY(!markerImage(8, 16, MarkerArt::Beleg).isNull());
        QVERIFY(!markerImage(5, 16, MarkerArt::Vorgang).isNull());
        QVERIFY(markerImage(0, 16, MarkerArt::Beleg).isNull());
        QVERIFY(markerImage(9, 16, MarkerArt::Vorgang).isNull());
    }

    void auswahlliste() {
        QComboBox box;
        fillMarkerCombo(&box);
        QCOMPARE(box.count(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(box.itemData(i).toInt(), i);
            QCOMPARE(box.itemIcon(i).isNull(), i == 0);
            QCOMPARE(box.itemText(i), QString());
        }
        fillMarkerCombo(&box, MarkerArt::Vorgang);
        QCOMPARE(box.count(), 9);
        QCOMPARE(farbname(box.itemIcon(1).pixmap(16, 16).toImage()), QStringLiteral("gruen"));
        QCOMPARE(farbname(box.itemIcon(4).pixmap(16, 16).toImage()), QStringLiteral("blau"));
    }
};

QTEST_MAIN(tst_markerdelegate)
#include "tst_markerdelegate.moc"
