#pragma once
// Cutting a text to the width of a column.

#include <QString>

namespace zelvano {

// The longest beginning of `text` that holds at most `width` characters as
// the database counts them (code points) and ends where a character as the
// user sees it ends: never half of a surrogate pair (an emoji) nor a letter
// without its combining accent. A text that fits comes back unchanged;
// width 0 or less gives an empty text.
QString cutToWidth(const QString& text, qsizetype width);

} // namespace zelvano
