/*
 * Colours the input fields of a form and turns Enter into Tab, and separately maps F6 and F8 to
 * two buttons. install walks the widgets the form holds at that moment and passes each to
 * addField, which installs the FieldStyle as event filter. Input fields also get an entry in m_own
 * holding their colour without focus, first the application palette's Base. The filter repaints
 * only fields found in m_own on FocusIn and FocusOut, so check boxes take part in Enter alone.
 * setKeyField overwrites a field's entry and repaints it at once.
 */
#include "platform/fieldstyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zelvano {

namespace {

// F6 / F8 reach the form as key presses that its fields did not take.
class NewSaveKeys : public QObject {
public:
    NewSaveKeys(QWidget* form, QAbstractButton* newButton, QAbstractButton* saveButton)
        : QObject(form), m_new(newButton), m_save(saveButton) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            // Only F6 and F8 pick a button; a button deleted since installation reads as null
            // through the QPointer, so its key then passes on like any other.
            QAbstractButton* b = k->key() == Qt::Key_F6 ? m_new.data() : k->key() == Qt::Key_F8 ? m_save.data() : nullptr;
            if (b && k->modifiers() == Qt::NoModifier) {
                if (b->isVisible() && b->isEnabled())
                    b->click();
                // A matching key is swallowed even while its button is hidden or disabled; F6 or
                // F8 with any modifier is not handled here.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QAbstractButton> m_new;
    QPointer<QAbstractButton> m_save;
};

} // namespace

void installNewSaveKeys(QWidget* form, QAbstractButton* newButton, QAbstractButton* saveButton) {
    // The filter is parented to the form, so it is freed with it and needs no other owner.
    form->installEventFilter(new NewSaveKeys(form, newButton, saveButton));
}

FieldStyle::FieldStyle(QWidget* form, const QColor& focusColor) : QObject(form), m_focusColor(focusColor) {}

FieldStyle* FieldStyle::install(QWidget* form, const QColor& focusColor) {
    auto* style = new FieldStyle(form, focusColor);
    // Widgets created after this call are not seen; they need addField.
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (isInputField(w) || qobject_cast<QCheckBox*>(w))
            style->addField(w);
    return style;
}

bool FieldStyle::isInputField(const QWidget* w) {
    if (!w)
        return false;
    // The line edits inside spin and combo boxes belong to those.
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<QComboBox*>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

bool FieldStyle::isMultiLine(const QWidget* w) {
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

void FieldStyle::addField(QWidget* field) {
    if (!field)
        return;
    // The filter goes on before the input test, so check boxes still get Enter handling.
    field->installEventFilter(this);
    if (!isInputField(field))
        return; // check boxes only take part in Enter
    // A repeated addField keeps the stored colour, so a key colour set earlier is not reset to
    // Base.
    if (!m_own.contains(field)) {
        m_own.insert(field, QApplication::palette(field).color(QPalette::Base));
        // The entry is dropped when the widget is destroyed, so the hash keeps no pointer to a
        // freed widget.
        connect(field, &QObject::destroyed, this, [this, field] { m_own.remove(field); });
    }
    paint(field, field->hasFocus() ? m_focusColor : m_own.value(field));
}

void FieldStyle::setKeyField(QWidget* field, bool key) {
    addField(field);
    // Check boxes and other widgets that addField did not put into m_own are left unchanged.
    if (!m_own.contains(field))
        return;
    // Passing false restores the palette's Base colour.
    m_own[field] = key ? keyFieldColor() : QApplication::palette(field).color(QPalette::Base);
    paint(field, field->hasFocus() ? m_focusColor : m_own.value(field));
}

QColor FieldStyle::ownColor(QWidget* field) const { return m_own.value(field); }

void FieldStyle::paint(QWidget* field, const QColor& color) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, color);
    // A drop-down list without an edit field draws itself in the button colour.
    if (qobject_cast<QComboBox*>(field) && !static_cast<QComboBox*>(field)->isEditable())
        p.setColor(QPalette::Button, color);
    // The widget's own palette is copied and changed, so any other roles already set on it stay.
    field->setPalette(p);
}

bool FieldStyle::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_own.contains(field))
            paint(field, m_focusColor);
        break;
    case QEvent::FocusOut:
        if (m_own.contains(field))
            paint(field, m_own.value(field));
        break;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Only Return or Enter without modifiers is handled; the keypad flag is masked out, so the
        // keypad Enter also counts, while Shift+Enter passes on.
        if (!enter || isMultiLine(field) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        // An open drop-down list takes its Enter itself.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->view() && combo->view()->isVisible())
            break;
        // The Tab is sent to the field itself, so the field's normal Tab handling moves the focus
        // on. Returning true stops the Enter press here. The Tab passes through this filter again
        // but is not Enter, so it goes on.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(field, &tab);
        return true;
    }
    default:
        break;
    }
    // All other events reach the widget unchanged.
    return false;
}

} // namespace zelvano
