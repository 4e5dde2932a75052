/*
 * Helpers for the screen tests: they read what a grid shows, type and click as a user would, count
 * painted points, and read the protocol table. The grid readers take the display data and header
 * data of the grid's model. Clicks go to the widget's top-level window handle, so the window
 * system's modal blocking applies to them. protokoll reads from the main database of the given
 * test installation.
 */
#include "support/bildschirm.h"

#include "platform/datagrid.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QImage>
#include <QSqlQuery>

namespace zelvano::test {

QStringList rasterZeile(DataGrid* grid, int row) {
    QStringList l;
    auto* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        l << m->index(row, c).data().toString();
    return l;
}

QStringList rasterTitel(DataGrid* grid) {
    QStringList l;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        l << grid->model()->headerData(c, Qt::Horizontal).toString();
    return l;
}

void schreiben(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        // ASCII characters go through keyClick with their character. Every other character is sent
        // with Key_unknown and the character as its text, since it has no key code.
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

int gefaerbtePunkte(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // A point counts when its saturation is above 60 or its value below 100. A white
            // ground has saturation 0 and value 255, so it never counts.
            if (c.saturation() > 60 || c.value() < 100)
                ++n;
        }
    return n;
}

QStringList protokoll(TestUmgebung& u) {
    QStringList l;
    QSqlQuery q = u.db().query(QStringLiteral("select Benutzer, Aufzeichnung from Protokoll order by DatumZeit"));
    while (q.next())
        l << q.value(0).toString() + u'|' + q.value(1).toString();
    return l;
}

void mausklick(QWidget* w, QPoint punkt) {
    QWidget* fenster = w->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, w->mapTo(fenster, punkt));
}

void mausklick(QWidget* w) { mausklick(w, w->rect().center()); }

void doppelklick(QWidget* w, QPoint punkt) {
    QWidget* fenster = w->window();
    // A single click comes before the double click, matching the press/release sequence a real
    // double click delivers.
    mausklick(w, punkt);
    QTest::mouseDClick(fenster->windowHandle(), Qt::LeftButton, {}, w->mapTo(fenster, punkt));
}

} // namespace zelvano::test
