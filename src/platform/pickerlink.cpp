#include "platform/pickerlink.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

namespace zelvano {

PickerLink::PickerLink(QWidget* screen, QAbstractButton* handOverButton)
    : QObject(screen), m_screen(screen), m_button(handOverButton) {
    if (m_button)
        m_button->hide();
    screen->installEventFilter(this);
}

void PickerLink::showHandOverButton() {
    if (m_button)
        m_button->show();
}

bool PickerLink::isHandOverButtonShown() const { return m_button && !m_button->isHidden(); }

bool PickerLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_screen && !event->spontaneous() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_code.clear();
    return QObject::eventFilter(watched, event);
}

} // namespace zelvano
