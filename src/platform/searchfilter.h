#pragma once
// Rules the master-data screens share for finding rows: the search key that
// fills itself from the number or name field just left, the filter of a
// list by search text and group, and the group filter list whose pseudo
// entry -17 stands for every group.

#include "platform/dataset.h"

#include <optional>

class QComboBox;

namespace zelvano {

// The group number of the pseudo entry "every group" (no group filter).
inline constexpr int kAllGroups = -17;

// The search key after the number or name field was left. While a new row
// is being inserted it becomes the first `length` characters of the text
// just left (so after number and then name, the name wins); while an
// existing row is edited the same happens only when the search key is blank
// after trimming. In any other state, or when the key stays, nullopt.
std::optional<QString> searchKeyAfterLeaving(DataSet::State state, const QString& searchKey, const QString& leftText,
                                             int length = 20);

// The filter of a list for a search text and a group (kAllGroups: none):
//   group -17, text "ski"  ->  Suchbegriff like 'ski%'
//   group 3,   text "ski"  ->  (Artikelgruppe = 3) and (Suchbegriff like 'ski%')
//   group 3,   no text     ->  (Artikelgruppe = 3)
//   group -17, no text     ->  empty, no filter
// The text is trimmed and is a prefix; it is quoted as an SQL literal.
QString searchFilter(const QString& groupField, int group, const QString& searchField, const QString& text);

// The statement of a group filter list: every group, plus the pseudo entry
// -17 selected from the same table (an empty table gives an empty list),
// ordered by number so that the pseudo entry comes first.
QString groupListSql(const QString& table, const QString& numberField, const QString& nameField,
                     const QString& allGroupsText);

// Fills a drop-down from such a statement: the name as text, the number as
// item data. Selects the first entry. Throws DbError.
void fillGroupList(QComboBox* box, Connection& connection, const QString& sql);
// The number of the selected entry; kAllGroups when nothing is selected.
int selectedGroup(const QComboBox* box);

// Reads a group filter list anew (new groups appear) and keeps the chosen
// group when it still exists. A failure is shown over `window` and leaves
// the list empty. Returns whether the chosen group has changed (it is
// gone), so that the caller filters its list again. Sends no signal.
bool refillGroupList(QComboBox* box, Connection& connection, const QString& sql, QWidget* window);

} // namespace zelvano
