#pragma once
// What the screen tests share: a screen shown (or not) without blocking,
// controls found by objectName and clicked, keys sent where the focus is,
// the rows and titles a grid shows, and the protocol rows written.
#include "support/testumgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>

namespace zelvano {
class DataGrid;
}

namespace zelvano::test {

// The child of `eltern` called `name`; a test naming a missing control is
// broken, so it stops there.
template <typename T = QWidget>
T* kind(const QObject* eltern, const QString& name) {
    T* x = eltern->findChild<T*>(name);
    if (!x)
        qFatal("control %s not found", qPrintable(name));
    return x;
}

// A screen of type S, made when the test starts and shown unless told not
// to; the test reaches its controls by name or through `f`.
template <typename S>
class Bildschirm {
public:
    explicit Bildschirm(bool zeigen = true) : f(std::make_unique<S>()) {
        if (zeigen)
            oeffnen();
    }
    void oeffnen() {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
    }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.get(), name);
    }
    void klick(const QString& name) const { w<QAbstractButton>(name)->click(); }
    // A key pressed where the focus is (the screen when nothing has it).
    void taste(int key) const {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : f.get(), static_cast<Qt::Key>(key));
    }
    std::unique_ptr<S> f;
};

// The display texts of one row of a grid.
QStringList rasterZeile(DataGrid* grid, int row);
// The column titles of a grid.
QStringList rasterTitel(DataGrid* grid);

// A click (or double click) at a point of a widget (its middle unless
// told) delivered to its window as the window system delivers it: a window
// blocked by a modal one does not get it.
void mausklick(QWidget* w, QPoint punkt);
void mausklick(QWidget* w);
void doppelklick(QWidget* w, QPoint punkt);

// Typing as a user does, umlauts included (QTest::keyClicks knows ASCII only).
void schreiben(QWidget* w, const QString& text);

// The points of a painted picture that are coloured or dark (what a
// marker symbol paints on a white ground).
int gefaerbtePunkte(const QImage& img);

// The protocol as "Benutzer|Aufzeichnung" rows, oldest first.
QStringList protokoll(TestUmgebung& u);

} // namespace zelvano::test
