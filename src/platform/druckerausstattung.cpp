/*
 * Lists a printer's papers and bins: druckerausstattung asks the replaceable source, or the system
 * listing when none is set, then fills in common paper sizes when none came back and puts
 * "Default" first among the bins. The source is one static shared by all callers, and
 * setDruckerausstattungQuelle swaps it and returns the previous one.
 */
#include "platform/druckerausstattung.h"

#include "platform/seams.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zelvano {

namespace {

DruckerausstattungQuelle& quelle() {
    static DruckerausstattungQuelle q;
    return q;
}

const QString kDefault = QStringLiteral("Default");

// The common sizes as QPageSize keys, for a printer that names no papers.
QStringList uebliche() {
    QStringList l;
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter, QPageSize::Legal})
        l << QPageSize(id).key();
    return l;
}

// Empty or "Default" means the system's default printer; when there is none the name stays empty
// and no listing is asked for.
QString echterName(const QString& drucker) {
    return drucker.isEmpty() || drucker == kDefault ? seam::defaultPrinter() : drucker;
}

} // namespace

QStringList zufuhrenAusLpoptions(const QString& ausgabe) {
    QStringList l;
    for (const QString& zeile : ausgabe.split(u'\n')) {
        // "InputSlot/Media Source: *Auto Tray1 Manual"
        const int doppelpunkt = zeile.indexOf(u':');
        // Only the InputSlot line counts; the example line gives Auto, Tray1 and Manual.
        if (doppelpunkt < 0 || zeile.section(u'/', 0, 0).section(u':', 0, 0).trimmed() != QLatin1String("InputSlot"))
            continue;
        for (QString wahl : zeile.mid(doppelpunkt + 1).split(u' ', Qt::SkipEmptyParts)) {
            if (wahl.startsWith(u'*'))
                wahl.remove(0, 1);
            // Repeated choices are dropped, keeping the first place.
            if (!wahl.isEmpty() && !l.contains(wahl))
                l << wahl;
        }
    }
    return l;
}

Druckerausstattung systemDruckerausstattung(const QString& drucker) {
    Druckerausstattung a;
    const QString name = echterName(drucker);
    if (name.isEmpty())
        return a;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (!info.isNull())
        for (const QPageSize& p : info.supportedPageSizes())
            if (!a.papiere.contains(p.key()))
                a.papiere << p.key();
    const QString lpoptions = QStandardPaths::findExecutable(QStringLiteral("lpoptions"));
    if (!lpoptions.isEmpty()) {
        QProcess p;
        p.start(lpoptions, {QStringLiteral("-p"), name, QStringLiteral("-l")});
        // A run that takes over three seconds or fails leaves the bins empty, and the process is
        // killed.
        if (p.waitForFinished(3000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            a.zufuhren = zufuhrenAusLpoptions(QString::fromLocal8Bit(p.readAllStandardOutput()));
        else
            p.kill();
    }
    return a;
}

DruckerausstattungQuelle setDruckerausstattungQuelle(DruckerausstattungQuelle q) {
    DruckerausstattungQuelle vorher = std::move(quelle());
    quelle() = std::move(q);
    return vorher;
}

Druckerausstattung druckerausstattung(const QString& drucker) {
    Druckerausstattung a = quelle() ? quelle()(drucker) : systemDruckerausstattung(drucker);
    if (a.papiere.isEmpty())
        a.papiere = uebliche();
    // Removing before prepending keeps "Default" once and first, even when the listing named it
    // itself.
    a.zufuhren.removeAll(kDefault);
    a.zufuhren.prepend(kDefault);
    return a;
}

} // namespace zelvano
