/*
 * Keeps widgets in step with the fields of a DataSet's current row. bind records a widget and its
 * field, connects the widget's change signal to store, and shows the current value. Data set
 * signals reload every binding, or on rowChanged only those whose value differs. Two flags break
 * the loops: m_loading makes store ignore signals raised while code fills a widget, and m_storing
 * makes rowChanged ignore the write that store causes. Each binding's shown value is the last one
 * loaded into or typed in its widget.
 */
#include "platform/fieldbinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace zelvano {

FieldBinder::FieldBinder(DataSet* dataSet, QObject* parent) : QObject(parent), m_ds(dataSet) {
    connect(m_ds, &DataSet::currentChanged, this, [this] { load(); });
    connect(m_ds, &DataSet::opened, this, [this] { load(); });
    connect(m_ds, &DataSet::closed, this, [this] { load(); });
    connect(m_ds, &DataSet::stateChanged, this, [this](DataSet::State s) {
        // a cancelled edit shows the old values again
        if (s == DataSet::State::Browse)
            load();
    });
    // Values set by code (defaults of a new row, rules filling a field)
    // show up as well; what a widget typed itself is not loaded back.
    connect(m_ds, &DataSet::rowChanged, this, [this](int row) {
        if (!m_storing && row == m_ds->currentIndex())
            loadChanged();
    });
}

void FieldBinder::bind(QWidget* widget, const QString& field) {
    m_bindings.push_back({widget, field, QVariant()});
    if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) { store(e, t); });
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(e, &QPlainTextEdit::textChanged, this, [this, e] { store(e, e->toPlainText()); });
    } else if (auto* e = qobject_cast<QTextEdit*>(widget)) {
        // Rich text edits store HTML, and checkboxes below store 1 and 0 rather than a bool.
        connect(e, &QTextEdit::textChanged, this, [this, e] { store(e, e->toHtml()); });
    } else if (auto* e = qobject_cast<QCheckBox*>(widget)) {
        connect(e, &QCheckBox::toggled, this, [this, e](bool on) { store(e, on ? 1 : 0); });
    } else if (auto* e = qobject_cast<QComboBox*>(widget)) {
        connect(e, &QComboBox::currentIndexChanged, this, [this, e](int i) {
            const QVariant d = e->itemData(i);
            store(e, d.isValid() ? d : QVariant(e->currentText()));
        });
        if (e->isEditable())
            connect(e, &QComboBox::editTextChanged, this, [this, e](const QString& t) {
                // Typed text is stored only when it doesn't name an item carrying data, so picking
                // such an item stores its data through currentIndexChanged instead of its text.
                if (e->findText(t) < 0 || !e->itemData(e->findText(t)).isValid())
                    store(e, t);
            });
    } else if (auto* e = qobject_cast<QSpinBox*>(widget)) {
        connect(e, &QSpinBox::valueChanged, this, [this, e](int v) { store(e, v); });
    } else if (auto* e = qobject_cast<QDoubleSpinBox*>(widget)) {
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e](double v) { store(e, v); });
    } else if (auto* e = qobject_cast<QDateTimeEdit*>(widget)) {
        connect(e, &QDateTimeEdit::dateTimeChanged, this, [this, e](const QDateTime& v) { store(e, v); });
    }
    // Shows the current value at once instead of waiting for the next data set signal.
    loadOne(m_bindings.back());
}

void FieldBinder::store(QWidget* widget, const QVariant& value) {
    // Does nothing while loading or without an open data set and current row. The typed value
    // becomes shown even when it equals the stored one; then nothing is written and fieldEdited is
    // not emitted. Only the widget's first binding is used.
    if (m_loading || !m_ds->isOpen() || m_ds->currentIndex() < 0)
        return;
    for (Binding& b : m_bindings) {
        if (b.widget == widget) {
            b.shown = value;
            if (m_ds->value(b.field) == value)
                return;
            m_storing = true;
            try {
                m_ds->setValue(b.field, value);
            } catch (...) {
                // Reset before rethrowing, or every later rowChanged would be ignored.
                m_storing = false;
                throw;
            }
            m_storing = false;
            emit fieldEdited(b.field);
            return;
        }
    }
}

void FieldBinder::load() {
    for (Binding& b : m_bindings)
        loadOne(b);
}

// Reloads only bindings whose data set value differs in value or nullness from what they last
// showed, so a widget being typed in keeps its text unless code changed its field.
void FieldBinder::loadChanged() {
    for (Binding& b : m_bindings) {
        const bool has = m_ds->isOpen() && m_ds->currentIndex() >= 0 && m_ds->hasField(b.field);
        const QVariant v = has ? m_ds->value(b.field) : QVariant();
        if (v.isNull() != b.shown.isNull() || v != b.shown)
            loadOne(b);
    }
}

void FieldBinder::loadOne(Binding& b) {
    QWidget* w = b.widget;
    if (!w)
        return;
    // Set throughout so the widget's own change signals don't write the value back.
    m_loading = true;
    const bool has = m_ds->isOpen() && m_ds->currentIndex() >= 0 && m_ds->hasField(b.field);
    const QVariant v = has ? m_ds->value(b.field) : QVariant();
    b.shown = v;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QString t;
        // Line edits show date-times without seconds and doubles with a German decimal comma and
        // up to 15 significant digits.
        if (v.metaType().id() == QMetaType::QDateTime)
            t = toDateTime(v).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        else if (v.metaType().id() == QMetaType::Double)
            t = QLocale(QLocale::German).toString(v.toDouble(), 'g', 15);
        else
            t = v.toString();
        e->setText(t);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        e->setPlainText(v.toString());
    } else if (auto* e = qobject_cast<QTextEdit*>(w)) {
        const QString t = v.toString();
        if (Qt::mightBeRichText(t))
            e->setHtml(t);
        else
            e->setPlainText(t);
    } else if (auto* e = qobject_cast<QCheckBox*>(w)) {
        // Only the integer 1 checks the box, matching the 1 and 0 that store writes.
        e->setChecked(v.toInt() == 1);
    } else if (auto* e = qobject_cast<QComboBox*>(w)) {
        // Finds the item by data, then by data compared as text, then by item text. An unmatched
        // value becomes the edit text of an editable combo or clears the selection of a fixed one.
        int i = e->findData(v);
        if (i < 0 && !v.isNull()) {
            // item data typed differently (qlonglong from SQLite, int from PostgreSQL)
            for (int k = 0; k < e->count(); ++k)
                if (e->itemData(k).isValid() && e->itemData(k).toString() == v.toString()) {
                    i = k;
                    break;
                }
        }
        if (i < 0)
            i = e->findText(v.toString());
        if (i >= 0)
            e->setCurrentIndex(i);
        else if (e->isEditable())
            e->setEditText(v.toString());
        else
            e->setCurrentIndex(-1);
    } else if (auto* e = qobject_cast<QSpinBox*>(w)) {
        e->setValue(v.toInt());
    } else if (auto* e = qobject_cast<QDoubleSpinBox*>(w)) {
        e->setValue(v.toDouble());
    } else if (auto* e = qobject_cast<QDateTimeEdit*>(w)) {
        const QDateTime dt = toDateTime(v);
        // An invalid or null value shows the widget's minimum date-time.
        e->setDateTime(dt.isValid() ? dt : e->minimumDateTime());
    }
    m_loading = false;
}

} // namespace zelvano
