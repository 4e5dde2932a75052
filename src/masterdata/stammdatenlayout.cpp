#include "masterdata/stammdatenlayout.h"
#include "platform/letterbar.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QTabWidget>

namespace zelvano {

namespace {

// Removes `w` from `layout` or from the layout nested in it that holds it.
bool herausnehmen(QLayout* layout, QWidget* w) {
    if (layout->indexOf(w) >= 0) {
        layout->removeWidget(w);
        return true;
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* innen = layout->itemAt(i)->layout(); innen && herausnehmen(innen, w))
            return true;
    return false;
}

} // namespace

void buchstabenAnDenRand(LetterBar* buchstaben, QBoxLayout* links, QBoxLayout* rumpf) {
    herausnehmen(links, buchstaben);
    rumpf->addLayout(links, 1);
    rumpf->addWidget(buchstaben);
}

QWidget* rollbareSeite(QTabWidget* seiten, const QString& name, const QString& titel) {
    auto* rollen = new QScrollArea;
    rollen->setObjectName(name + QStringLiteral("_rollen"));
    rollen->setFrameShape(QFrame::NoFrame);
    // Only the fields take the focus, as on a page that does not scroll.
    rollen->setFocusPolicy(Qt::NoFocus);
    rollen->setWidgetResizable(true);
    auto* seite = new QWidget;
    seite->setObjectName(name);
    rollen->setWidget(seite);
    seiten->addTab(rollen, titel);
    return seite;
}

} // namespace zelvano
