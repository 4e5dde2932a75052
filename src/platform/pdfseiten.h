#pragma once
// Pages of an existing PDF file as a report: each page drawn as a picture at
// its own size, with an optional mark in the header area. A file written
// once (an archived document) is so printed, shown and written again as it
// was, through the same outputs as any report.

#include "platform/report.h"

namespace zelvano::report {

// Reads every page of `file` at `dpi` dots per inch. A non-empty `mark` is
// drawn on every page in large red letters at the top right and stays text
// in a PDF written from the result. Throws OutputError when the file cannot
// be read or has no pages.
RenderedReport pdfPages(const QString& file, const QString& mark = QString(), int dpi = 200);
// The same from the bytes of a PDF file; `name` names it in the message.
RenderedReport pdfPages(const QByteArray& data, const QString& name, const QString& mark = QString(), int dpi = 200);

} // namespace zelvano::report
