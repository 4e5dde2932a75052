#pragma once
// Small factories for the controls of the maintenance screens, so that
// every screen makes its fields and buttons the same way.
#include "platform/database.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QString>
#include <QVariant>

namespace zelvano {

// A text field; `maxLaenge` 0 leaves the length open.
inline QLineEdit* textFeld(const QString& name, int maxLaenge, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    return e;
}

inline QPushButton* knopf(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter in a field moves on; it never clicks a button of the screen.
    b->setAutoDefault(false);
    return b;
}

// The editing buttons of a maintenance screen, made in this order (their
// tab order): "btn_neu", "btn_uebernehmen", "btn_loeschen", "btn_abbrechen".
struct Bearbeitungsknoepfe {
    QPushButton* neu;
    QPushButton* uebernehmen;
    QPushButton* loeschen;
    QPushButton* abbrechen;
};
inline Bearbeitungsknoepfe bearbeitungsknoepfeBauen(QWidget* fenster, const QString& neu, const QString& uebernehmen,
                                                    const QString& loeschen, const QString& abbrechen) {
    Bearbeitungsknoepfe k;
    k.neu = knopf(QStringLiteral("btn_neu"), neu, fenster);
    k.uebernehmen = knopf(QStringLiteral("btn_uebernehmen"), uebernehmen, fenster);
    k.loeschen = knopf(QStringLiteral("btn_loeschen"), loeschen, fenster);
    k.abbrechen = knopf(QStringLiteral("btn_abbrechen"), abbrechen, fenster);
    return k;
}

// The button row at the foot of a screen: `links` from the left edge,
// `rechts` pushed to the right edge.
inline QHBoxLayout* knopfzeile(std::initializer_list<QWidget*> links, std::initializer_list<QWidget*> rechts) {
    auto* zeile = new QHBoxLayout;
    for (QWidget* w : links)
        zeile->addWidget(w);
    zeile->addStretch(1);
    for (QWidget* w : rechts)
        zeile->addWidget(w);
    return zeile;
}

// A stored date and time as the date alone ("dd.MM.yyyy"), blank for none.
inline QString nurDatum(const QVariant& v) {
    const QDateTime dt = toDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Called from a screen's destructor: fields losing the focus while the
// widgets go must not reach the screen's handlers.
inline void handlerTrennen(QObject* fenster) {
    for (QObject* child : fenster->findChildren<QObject*>())
        child->disconnect(fenster);
}

// A screen opens (reads its settings and data) on its first show that the
// program asked for, not on one the window system sends; true when that is
// now, and `offen` is set.
inline bool ersteAnzeige(const QShowEvent* event, bool& offen) {
    if (event->spontaneous() || offen)
        return false;
    offen = true;
    return true;
}

} // namespace zelvano
