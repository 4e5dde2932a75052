/*
 * Lays out seven tool buttons whose clicks call the navigation slots on the data set given by
 * setDataSet. Every move and copy first runs savePendingEdit with the screen's save hook and stops
 * when it returns false; a DbError thrown by the data set is shown through seam::message. The
 * buttons are enabled only while the data set is open and has a current row, re-checked on each of
 * the four data set signals connected in setDataSet.
 */
#include "platform/navigator.h"

#include "platform/seams.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>

namespace zelvano {

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    struct Def {
        const char* name;
        QString symbol;
        const char* tip;
        void (Navigator::*slot)();
    };
    // The order must match the Button enum, because button() indexes m_buttons by the enum value;
    // Button::Copy is the seventh entry.
    const Def defs[] = {
        {"nav_first", QStringLiteral("|◀"), "Erster Datensatz", &Navigator::first},
        {"nav_priorPage", QStringLiteral("◀◀"), "Vorherige Seite", &Navigator::priorPage},
        {"nav_prior", QStringLiteral("◀"), "Vorheriger Datensatz", &Navigator::prior},
        {"nav_next", QStringLiteral("▶"), "Nächster Datensatz", &Navigator::next},
        {"nav_nextPage", QStringLiteral("▶▶"), "Nächste Seite", &Navigator::nextPage},
        {"nav_last", QStringLiteral("▶|"), "Letzter Datensatz", &Navigator::last},
        {"nav_copy", QStringLiteral("+"), "Datensatz kopieren", &Navigator::copy},
    };
    for (const Def& d : defs) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setText(d.symbol);
        b->setToolTip(QString::fromUtf8(d.tip));
        // Without focus, a click leaves keyboard focus in the screen's field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, d.slot);
        layout->addWidget(b);
        m_buttons << b;
    }
    button(Button::Copy)->hide();
    updateButtons();
}

QToolButton* Navigator::button(Button b) const { return m_buttons.value(static_cast<int>(b)); }

void Navigator::setCopyVisible(bool visible) { button(Button::Copy)->setVisible(visible); }

void Navigator::setDataSet(DataSet* dataSet) {
    // Connections to the previous data set are dropped first, so it no longer updates the buttons,
    // and setting the same set twice does not connect twice.
    for (const auto& c : m_dsConnections)
        disconnect(c);
    m_dsConnections.clear();
    m_ds = dataSet;
    if (m_ds) {
        m_dsConnections << connect(m_ds, &DataSet::currentChanged, this, [this] { updateButtons(); });
        m_dsConnections << connect(m_ds, &DataSet::stateChanged, this, [this] { updateButtons(); });
        m_dsConnections << connect(m_ds, &DataSet::opened, this, [this] { updateButtons(); });
        m_dsConnections << connect(m_ds, &DataSet::closed, this, [this] { updateButtons(); });
    }
    updateButtons();
}

void Navigator::updateButtons() {
    // An open but empty set has current index -1, so every button is disabled, copy included.
    const bool rows = m_ds && m_ds->isOpen() && m_ds->currentIndex() >= 0;
    for (QToolButton* b : m_buttons)
        b->setEnabled(rows);
}

// The navigator is hidden at once; each F2 while window is active shows it again, and nothing here
// hides it afterwards.
void Navigator::showOnF2(QWidget* window) {
    hide();
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F2), window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { show(); });
}

template <typename F>
void Navigator::move(F&& action) {
    if (!m_ds || !m_ds->isOpen())
        return;
    if (!savePendingEdit(m_ds, m_saveHook, this))
        return;
    try {
        action();
    } catch (const DbError& e) {
        seam::message(e.message(), this);
    }
}

void Navigator::first() {
    move([this] { m_ds->first(); });
}
void Navigator::priorPage() {
    move([this] { m_ds->moveBy(-m_pageSize); });
}
void Navigator::prior() {
    move([this] { m_ds->prior(); });
}
void Navigator::next() {
    move([this] { m_ds->next(); });
}
void Navigator::nextPage() {
    move([this] { m_ds->moveBy(m_pageSize); });
}
void Navigator::last() {
    move([this] { m_ds->last(); });
}

// Unlike a move, copying needs a current row. The values of all fields are read before append and
// written into the appended row in the same order.
void Navigator::copy() {
    if (!m_ds || !m_ds->isOpen() || m_ds->currentIndex() < 0)
        return;
    if (!savePendingEdit(m_ds, m_saveHook, this))
        return;
    try {
        const QStringList fields = m_ds->fieldNames();
        QVariantList values;
        for (const QString& f : fields)
            values << m_ds->value(f);
        m_ds->append();
        for (int i = 0; i < fields.size(); ++i)
            m_ds->setValue(fields.at(i), values.at(i));
        // afterCopy runs inside the try, so a DbError it throws is shown as well and copied() is
        // not emitted.
        if (afterCopy)
            afterCopy(*m_ds);
    } catch (const DbError& e) {
        seam::message(e.message(), this);
        return;
    }
    emit copied();
}

} // namespace zelvano
