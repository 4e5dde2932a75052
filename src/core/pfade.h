#pragma once
// The program's folder and the fixed folders beneath it.

#include <QString>

namespace zelvano {

// The folder of the executable, or ZELVANO_HOME, or the folder given with
// --home; always ends with "/".
QString Programmordner();
void setProgrammordner(const QString& dir);

// The archive of issued documents, "Rechnungen_PDF/Archiv/" beneath the
// program's folder (relative: kArchivUnterordner); always ends with "/".
inline constexpr const char* kArchivUnterordner = "Rechnungen_PDF/Archiv/";
QString Archivordner();

// "Sonntag" .. "Samstag" for Qt's day of week 1 (Monday) .. 7 (Sunday).
QString Wochentagsname(int dayOfWeek);
// The folders an installation provides beneath the program's folder.
QStringList Unterordner();

} // namespace zelvano
