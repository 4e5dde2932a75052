/*
 * Resolves the program's folder by trying, in this order, a folder set with setProgrammordner, the
 * ZELVANO_HOME variable, the executable's folder and the current folder. Each is made absolute and
 * given a trailing "/". The archive folder and the installation's subfolders are derived from it.
 */
#include "core/pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace zelvano {

namespace {
QString g_ordner;

QString mitTrenner(const QString& dir) {
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    // cleanPath drops a trailing slash, so one is added back: "/opt/z" and "/opt/z/" both give
    // "/opt/z/".
    if (!d.endsWith(u'/'))
        d += u'/';
    return d;
}
} // namespace

QString Programmordner() {
    if (!g_ordner.isEmpty())
        return g_ordner;
    const QString env = qEnvironmentVariable("ZELVANO_HOME");
    if (!env.isEmpty())
        return mitTrenner(env);
    if (QCoreApplication::instance())
        return mitTrenner(QCoreApplication::applicationDirPath());
    return mitTrenner(QDir::currentPath());
}

// An empty folder clears the setting, so the lookup falls back to the variable and the
// executable's folder.
void setProgrammordner(const QString& dir) { g_ordner = dir.isEmpty() ? QString() : mitTrenner(dir); }

QString Archivordner() { return Programmordner() + QString::fromLatin1(kArchivUnterordner); }

QString Wochentagsname(int dayOfWeek) {
    static const char* namen[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    // Outside 1..7 the name is empty; 1 gives "Montag" and 7 gives "Sonntag".
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromUtf8(namen[dayOfWeek - 1]);
}

QStringList Unterordner() {
    QStringList l;
    for (int d = 1; d <= 7; ++d)
        l << QStringLiteral("Sicherungen/") + Wochentagsname(d);
    l << QStringLiteral("BilderArchiv") << QStringLiteral("Reports") << QStringLiteral("EMAILS")
      << QStringLiteral("Rechnungen_PDF");
    return l;
}

} // namespace zelvano
