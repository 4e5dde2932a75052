#pragma once
// The key field of a table's rows (a number other rows refer to) can be
// typed only while its row is new: changing the key of a stored row would
// cut it off from every row that refers to it.

class QWidget;

namespace zelvano {

class DataSet;

// Keeps `feld` (a line edit or a spin box) read-only unless `ds` is
// inserting a row; follows every change of the data set's state and row.
void SchluesselfeldNurNeu(QWidget* feld, DataSet* ds);

} // namespace zelvano
