#pragma once
// The record navigator of the maintenance screens: first, previous page,
// previous, next, next page, last and, where a screen offers it, copy (a
// new row as a copy of the current one). A pending edit is saved before any
// move, through the screen's save hook when it has one; when saving fails
// the navigator stays where it is.

#include "platform/pendingedit.h"

#include <QWidget>

class QToolButton;

namespace zelvano {

class Navigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, PriorPage, Prior, Next, NextPage, Last, Copy };

    explicit Navigator(QWidget* parent = nullptr);

    // The data set the buttons act on (screens with tabs switch it).
    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_ds; }
    void setSaveHook(SaveHook hook) { m_saveHook = std::move(hook); }

    // Rows per page for "previous page" / "next page" (default 10).
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    int pageSize() const { return m_pageSize; }

    // The copy button is offered only where a screen asks for it.
    void setCopyVisible(bool visible);
    // Runs on the copy after the values were taken over (a screen puts the
    // cursor into the key field, refreshes a creation time ...).
    std::function<void(DataSet&)> afterCopy;

    // The navigator stays hidden until F2 is pressed in `window`.
    void showOnF2(QWidget* window);

    QToolButton* button(Button b) const;

public slots:
    void first();
    void priorPage();
    void prior();
    void next();
    void nextPage();
    void last();
    void copy();

signals:
    void copied();

private:
    template <typename F>
    void move(F&& action);
    void updateButtons();

    DataSet* m_ds = nullptr;
    SaveHook m_saveHook;
    int m_pageSize = 10;
    QList<QToolButton*> m_buttons;
    QList<QMetaObject::Connection> m_dsConnections;
};

} // namespace zelvano
