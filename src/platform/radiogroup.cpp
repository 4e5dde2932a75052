/*
 * A group box of radio buttons laid out in a grid, with one row per item. Column 0 holds the
 * button and column 1 is free for a widget beside it. A QButtonGroup keeps at most one button
 * checked and gives each button its item position as its id. The class turns the group's toggles
 * into a single itemIndexChanged for each real change of the chosen item.
 */
#include "platform/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace zelvano {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent) : QGroupBox(title, parent) {
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_layout = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items.at(i), this);
        // Names follow the position, so the third item's button is rb_2.
        rb->setObjectName(QStringLiteral("rb_%1").arg(i));
        m_group->addButton(rb, i);
        m_layout->addWidget(rb, i, 0);
    }
    // Column 1 takes all spare width, so widgets beside the items stretch while the buttons stay
    // narrow.
    m_layout->setColumnStretch(1, 1);
    // Moving the choice toggles two buttons, which means idToggled fires twice. Comparing with
    // m_last emits the signal once, and not at all when the chosen item stays the same. Clearing
    // all buttons in setItemIndex emits -1 once.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool) {
        const int now = itemIndex();
        if (now != m_last) {
            m_last = now;
            emit itemIndexChanged(now);
        }
    });
}

// checkedId gives -1 when no button is checked, which is the "none" position.
int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    // An index that names a button checks it. Any other index, such as -1, clears the choice.
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item chosen: an exclusive group cannot be unchecked directly.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

int RadioGroup::count() const { return static_cast<int>(m_group->buttons().size()); }

// nullptr for an index without a button.
QRadioButton* RadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(m_group->button(index)); }

// The widget goes into the item's grid row, in the stretching column 1.
void RadioGroup::setWidgetBeside(int index, QWidget* widget) { m_layout->addWidget(widget, index, 1); }

} // namespace zelvano
