#pragma once
// Binds edit fields to fields of a DataSet's current row: the widgets show
// the row as the data set moves, and typing puts the data set into edit and
// writes the value through.

#include "platform/dataset.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zelvano {

class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(DataSet* dataSet, QObject* parent = nullptr);

    // Supported: QLineEdit, QPlainTextEdit, QTextEdit (rich text as HTML),
    // QCheckBox (1/0), QComboBox (current text, or item data when the items
    // carry data), QSpinBox, QDoubleSpinBox, QDateTimeEdit/QDateEdit.
    void bind(QWidget* widget, const QString& field);
    // Shows the current row again in every bound widget.
    void load();

signals:
    // A bound widget changed a field of the row.
    void fieldEdited(const QString& field);

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        QVariant shown; // the value the widget shows
    };
    void loadOne(Binding& b);
    void loadChanged();
    void store(QWidget* widget, const QVariant& value);

    DataSet* m_ds;
    QList<Binding> m_bindings;
    bool m_loading = false;
    bool m_storing = false;
};

} // namespace zelvano
