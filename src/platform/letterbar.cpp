/*
 * Builds a column or row of buttons "A" to "Z" plus "Alle". A click writes to the attached search
 * field if one is set and then emits a signal. The buttons never take focus, so a click leaves the
 * keyboard focus where it was.
 */
#include "platform/letterbar.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace zelvano {

LetterBar::LetterBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    auto* layout = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto make = [this, layout](const QString& text, const QString& name) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        layout->addWidget(b);
        return b;
    };
    // Letters are added in order, so m_letters[i] is the letter 'A' + i, which letterButton relies
    // on.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter(QChar::fromLatin1(c));
        QToolButton* b = make(letter, QStringLiteral("btn_buchstabe_") + letter);
        connect(b, &QToolButton::clicked, this, [this, letter] {
            // The text is set before the signal, so listeners already see the new search text.
            if (m_field)
                m_field->setText(letter);
            emit letterClicked(letter);
        });
        m_letters << b;
    }
    m_all = make(QStringLiteral("Alle"), QStringLiteral("btn_buchstabe_alle"));
    connect(m_all, &QAbstractButton::clicked, this, [this] {
        if (m_field)
            m_field->clear();
        emit allClicked();
    });
}

QAbstractButton* LetterBar::letterButton(QChar letter) const {
    // Lower case works through toUpper: 'c' gives index 2, the "C" button; anything outside A to Z
    // falls outside the list and gives null.
    const int i = letter.toUpper().unicode() - 'A';
    return i >= 0 && i < m_letters.size() ? m_letters.at(i) : nullptr;
}

} // namespace zelvano
