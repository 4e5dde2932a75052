/*
 * Keeps a picker screen above the window that called it. showAboveCaller chooses application
 * modality when another modal widget is active and non-modal otherwise. m_code is cleared each
 * time the screen is shown or hidden by the program rather than by the window system.
 */
#include "platform/pickerlink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace zelvano {

PickerLink::PickerLink(QWidget* screen, QAbstractButton* handOverButton)
    : QObject(screen), m_screen(screen), m_button(handOverButton) {
    if (m_button)
        m_button->hide();
    screen->installEventFilter(this);
}

void PickerLink::showAboveCaller() {
    if (!m_screen)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != m_screen ? Qt::ApplicationModal : Qt::NonModal;
    // The modality takes effect when the window is shown. A picker shown
    // already keeps its modality unless it would now be blocked.
    if (!m_screen->isVisible()) {
        m_screen->setWindowModality(wanted);
    } else if (wanted == Qt::ApplicationModal && m_screen->windowModality() == Qt::NonModal) {
        // A shown window takes a new modality only when it is shown again, hence the hide; a modal
        // picker is never turned back into a non-modal one here.
        m_screen->hide();
        m_screen->setWindowModality(wanted);
    }
    m_screen->show();
    m_screen->raise();
    m_screen->activateWindow();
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
