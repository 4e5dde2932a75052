#pragma once
// The page footer of the printed documents (invoices, confirmations,
// customer letters): a rule across the page and the company's four footer
// texts side by side.

#include "platform/report.h"

namespace zelvano {

// The band "fuss_seite" (27 mm, fixed height) with the rule "lin_fuss" and
// the columns re_fusstext1..4 (fields Fusstext1..4); the caller adds its
// page number.
report::Band seitenfussMitFusstexten();

} // namespace zelvano
