#pragma once
// The per-user settings store: one INI file per user, one group per screen,
// keys named after the control and its property ("ed_mwst_a.Text").

#include <QSettings>
#include <memory>

namespace zelvano {

// The INI file in use. Tests and portable installations point it elsewhere
// with setSettingsFile() or the environment variable ZELVANO_SETTINGS.
QString settingsFile();
void setSettingsFile(const QString& path);
std::unique_ptr<QSettings> openSettings();

} // namespace zelvano
