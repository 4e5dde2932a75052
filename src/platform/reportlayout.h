#pragma once
// Layout files: a built-in report layout restyled by a small INI file under
// the program's "Reports" folder (docs/berichtslayout.md describes it).
// Fonts, positions, sizes, alignment, colours, visibility and label texts
// can be changed; what the report computes and which bands it has cannot.

#include "platform/report.h"

#include <QStringList>

namespace zelvano::report {

// Applies the file to the layout. Returns false when the file does not
// exist (the built-in layout stays). Entries that name no element or hold
// no usable value are skipped and listed in `warnings`.
bool applyLayoutFile(Report& report, const QString& path, QStringList* warnings = nullptr);

} // namespace zelvano::report
