/*
 * Resolves the settings path in a fixed order: a path set by the program, then the
 * ZELVANO_SETTINGS variable, then Zelvano/zelvano.ini under the user's config location.
 * openSettings opens a new INI-format QSettings on that path on each call.
 */
#include "platform/settingsstore.h"

#include <QDir>
#include <QStandardPaths>

namespace zelvano {

namespace {
QString g_file;
}

QString settingsFile() {
    if (!g_file.isEmpty())
        return g_file;
    const QString env = qEnvironmentVariable("ZELVANO_SETTINGS");
    if (!env.isEmpty())
        return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Zelvano/zelvano.ini");
}

void setSettingsFile(const QString& path) { g_file = path; }

std::unique_ptr<QSettings> openSettings() {
    return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
}

} // namespace zelvano
