#pragma once
// A two-state switch: a rounded track with a knob, on to the right. It is a
// checkable button, so checked() is its state and toggled() reports changes;
// a click or the space key flips it.

#include <QAbstractButton>

namespace zelvano {

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zelvano
