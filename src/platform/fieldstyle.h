#pragma once
// How the input fields of a screen behave: the field with the focus takes
// the focus colour (aqua by default) and returns to its own colour when
// left, key fields money green (#C0DCC0), the others the window colour.
// Enter moves to the next field, except inside multi-line texts, where it
// starts a new line.

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace zelvano {

class FieldStyle : public QObject {
    Q_OBJECT
public:
    // Looks after every input field below `form` that exists now.
    static FieldStyle* install(QWidget* form, const QColor& focusColor);

    static QColor keyFieldColor() { return QColor(0xC0, 0xDC, 0xC0); }
    QColor focusColor() const { return m_focusColor; }
    void setFocusColor(const QColor& color) { m_focusColor = color; }

    // A field created later, or one the form does not contain.
    void addField(QWidget* field);
    // Key fields show money green while they do not have the focus.
    void setKeyField(QWidget* field, bool key = true);
    // The colour a field shows without the focus.
    QColor ownColor(QWidget* field) const;
    static bool isInputField(const QWidget* w);
    static bool isMultiLine(const QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldStyle(QWidget* form, const QColor& focusColor);
    void paint(QWidget* field, const QColor& color);

    QColor m_focusColor;
    QHash<QWidget*, QColor> m_own;
};

// F6 clicks "new" and F8 clicks "Übernehmen" anywhere in the form (only
// while the button is visible and enabled).
void installNewSaveKeys(QWidget* form, QAbstractButton* newButton, QAbstractButton* saveButton);

} // namespace zelvano
