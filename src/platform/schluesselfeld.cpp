/*
 * Makes a key field editable only while its data set inserts a row, re-evaluating on every state,
 * row, open and close signal and once right away.
 */
#include "platform/schluesselfeld.h"

#include "platform/dataset.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

namespace zelvano {

namespace {

// Widgets other than line edits and abstract spin boxes are left as they are.
void nurLesen(QWidget* feld, bool nurLesen) {
    if (auto* e = qobject_cast<QLineEdit*>(feld))
        e->setReadOnly(nurLesen);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(feld))
        s->setReadOnly(nurLesen);
}

} // namespace

void SchluesselfeldNurNeu(QWidget* feld, DataSet* ds) {
    // Each connection uses feld as its context, so it ends when the field is destroyed.
    auto folgen = [feld, ds] { nurLesen(feld, ds->state() != DataSet::State::Insert); };
    QObject::connect(ds, &DataSet::stateChanged, feld, folgen);
    QObject::connect(ds, &DataSet::currentChanged, feld, folgen);
    QObject::connect(ds, &DataSet::opened, feld, folgen);
    QObject::connect(ds, &DataSet::closed, feld, folgen);
    folgen();
}

} // namespace zelvano
