#include "masterdata/stammdatenlayout.h"
#include "platform/letterbar.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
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

// A page that scrolls, asking for the least room that shows all its
// fields: given that, nothing is hidden, and the list above takes the rest.
class RollbareSeite : public QScrollArea {
public:
    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        const int rand = 2 * frameWidth();
        return widget()->minimumSizeHint() + QSize(rand + verticalScrollBar()->sizeHint().width(), rand);
    }
};

} // namespace

void buchstabenAnDenRand(LetterBar* buchstaben, QBoxLayout* links, QBoxLayout* rumpf) {
    herausnehmen(links, buchstaben);
    rumpf->addLayout(links, 1);
    rumpf->addWidget(buchstaben);
}

QWidget* rollbareSeite(QTabWidget* seiten, const QString& name, const QString& titel) {
    auto* rollen = new RollbareSeite;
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
