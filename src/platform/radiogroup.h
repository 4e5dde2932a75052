#pragma once
// A titled group of radio buttons with one chosen item, addressed by its
// position (0 = the first item, -1 = none). A widget may sit beside an item,
// such as the field that belongs to that choice.

#include <QGroupBox>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace zelvano {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;
    QRadioButton* button(int index) const;
    // Puts a widget to the right of an item.
    void setWidgetBeside(int index, QWidget* widget);

signals:
    // The user or the program chose another item.
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_last = -1;
};

} // namespace zelvano
