/*
 * Registers the compiled-in help and icon resources, turns a numeric topic into the path of its
 * page, and sends every help request through seam::showHelp. HilfeEinrichten points the help
 * window at the page folder and makes it the desktop backend's help handler, so it must run before
 * a topic can open there.
 */
#include "core/hilfe.h"

#include "platform/helpwindow.h"
#include "platform/seams.h"

#include <QAbstractButton>
#include <QList>

// Resources of a static library are registered by hand; the macro has to be
// used outside any namespace.
static void ressourcenRegistrieren() {
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(core_icons);
}

namespace zelvano {

void RessourcenLaden() {
    // A function-local flag keeps the registration to the first call; later calls return at once.
    static bool geladen = false;
    if (!geladen) {
        ressourcenRegistrieren();
        geladen = true;
    }
}

void HilfeZeigen(int thema, QWidget* parent) { seam::showHelp(thema, parent); }

void HilfeAnbinden(QAbstractButton* knopf, int thema) {
    QObject::connect(knopf, &QAbstractButton::clicked, knopf, [knopf, thema] { HilfeZeigen(thema, knopf->window()); });
}

QString HilfeSeite(int thema) {
    RessourcenLaden();
    if (thema == 0)
        return QStringLiteral("qrc:/help/index.html");
    // Any other number gets its own page path, e.g. 3000 gives "qrc:/help/3000.html", whether or
    // not HilfeThemen lists it.
    return QStringLiteral("qrc:/help/%1.html").arg(thema);
}

QList<int> HilfeThemen() {
    return {hilfethema::Termine,       hilfethema::Hauptfenster, hilfethema::Vorgaenge, hilfethema::Einstellungen,
            hilfethema::Stammdaten,    hilfethema::Belege,       hilfethema::Kassenbuch};
}

void HilfeEinrichten() {
    RessourcenLaden();
    HelpWindow::setPageBase(QStringLiteral("qrc:/help/"));
    DesktopBackend::setHelpHandler(&HelpWindow::showTopicWindow);
}

void HilfeFreigeben() { HelpWindow::release(); }

} // namespace zelvano
