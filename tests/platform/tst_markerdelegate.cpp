// The marker symbols: eight distinct pictures for 1 to 8, nothing for 0,
// drawn by the delegate of "M" columns and offered in marker drop-downs.
#include "platform/markerdelegate.h"
#include "support/bildschirm.h"

#include <QComboBox>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// What the delegate paints into a white cell for a value.
QImage zelle(int wert) {
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), wert, Qt::EditRole);
    QTableView view;
    view.setModel(&model);
    MarkerDelegate d;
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

    void auswahlliste() {
        QComboBox box;
        fillMarkerCombo(&box);
        QCOMPARE(box.count(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(box.itemData(i).toInt(), i);
            QCOMPARE(box.itemIcon(i).isNull(), i == 0);
            QCOMPARE(box.itemText(i), QString());
        }
    }
};

QTEST_MAIN(tst_markerdelegate)
#include "tst_markerdelegate.moc"
