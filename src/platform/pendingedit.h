#pragma once
// Saving a pending edit before a grid or a navigator moves away from the row.
// A screen may put its own saving in between (rights checks, its messages);
// without one the row is posted and a failure is shown.

#include "platform/dataset.h"

#include <functional>

class QWidget;

namespace zelvano {

// Saves the pending edit of the screen's table; false keeps the row (the
// hook has told the user why).
using SaveHook = std::function<bool()>;

// True when the data set has no pending edit, or it was saved by the hook
// (or, without a hook, posted; a failure is shown through the seam).
bool savePendingEdit(DataSet* dataSet, const SaveHook& hook, QWidget* parent);

} // namespace zelvano
