#pragma once
// How a value goes to the engine, shared by the Qt SQL connection (literals)
// and the data set's own SQLite cursor (bound parameters).
#include <QVariant>

namespace zelvano {

// Whole numbers (and truth values) as integers, floating-point numbers as
// reals, byte arrays as blobs and everything else as text.
enum class ValueKind { Null, Integer, Real, Blob, Text };
ValueKind valueKind(const QVariant& value);

} // namespace zelvano
