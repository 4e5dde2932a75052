/*
 * No pending edit passes. With a hook, success also needs the set to have left editing. Without a
 * hook, post() runs, and a DbError is shown and gives false.
 */
#include "platform/pendingedit.h"

#include "platform/seams.h"

namespace zelvano {

bool savePendingEdit(DataSet* dataSet, const SaveHook& hook, QWidget* parent) {
    if (!dataSet || !dataSet->isEditing())
        return true;
    if (hook)
        return hook() && !dataSet->isEditing();
    try {
        dataSet->post();
        return true;
    } catch (const DbError& e) {
        seam::message(e.message(), parent);
        return false;
    }
}

} // namespace zelvano
