#pragma once
// The filter rows of the master-data lists: the panel above the list with
// search field, group filter and "Alle", and the "Filter löschen" box over
// the list with its one button.
#include "platform/datagrid.h"
#include "platform/formhelpers.h"
#include "platform/letterbar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace zelvano {

struct FilterPanel {
    QGroupBox* panel = nullptr;
    QLineEdit* suchen = nullptr;
    QComboBox* gruppen = nullptr;
    QPushButton* alle = nullptr;
};

// "pn_filter" with "ed_suchen", `gruppenText` before "cb_gruppenfilter",
// and "btn_alle", in this tab order.
inline FilterPanel filterPanelBauen(QWidget* eltern, const QString& gruppenText) {
    FilterPanel p;
    p.panel = new QGroupBox(eltern);
    p.panel->setObjectName(QStringLiteral("pn_filter"));
    auto* filter = new QHBoxLayout(p.panel);
    filter->addWidget(new QLabel(QStringLiteral("Suchbegriff eingeben"), p.panel));
    p.suchen = textFeld(QStringLiteral("ed_suchen"), 0, p.panel);
    filter->addWidget(p.suchen, 2);
    filter->addWidget(new QLabel(gruppenText, p.panel));
    p.gruppen = new QComboBox(p.panel);
    p.gruppen->setObjectName(QStringLiteral("cb_gruppenfilter"));
    p.gruppen->setMinimumContentsLength(18);
    filter->addWidget(p.gruppen, 1);
    p.alle = knopf(QStringLiteral("btn_alle"), QStringLiteral("Alle"), p.panel);
    filter->addWidget(p.alle);
    return p;
}

// "pn_filterloeschen" added to `liste`, holding the button that shows every
// row again.
inline QPushButton* filterLoeschenBauen(QWidget* eltern, QBoxLayout* liste, const QString& name, const QString& text) {
    auto* filterLoeschen = new QGroupBox(QStringLiteral("Filter löschen"), eltern);
    filterLoeschen->setObjectName(QStringLiteral("pn_filterloeschen"));
    auto* fl = new QHBoxLayout(filterLoeschen);
    fl->setContentsMargins(4, 2, 4, 2);
    QPushButton* b = knopf(name, text, filterLoeschen);
    fl->addWidget(b);
    fl->addStretch(1);
    liste->addWidget(filterLoeschen);
    return b;
}

// The list area of a master-data screen added to `haupt`: the
// "Filter löschen" box, the main list and the (hidden) group list below it,
// and "pn_buchstaben" on the right.
struct Listenbereich {
    QPushButton* alle = nullptr;
    DataGrid* liste = nullptr;
    DataGrid* gruppen = nullptr;
    LetterBar* buchstaben = nullptr;
};
inline Listenbereich listenbereichBauen(QWidget* fenster, QBoxLayout* haupt, const QString& alleName,
                                        const QString& alleText, const QString& listenName,
                                        const QString& gruppenName) {
    Listenbereich b;
    auto* listenZeile = new QHBoxLayout;
    auto* liste = new QVBoxLayout;
    b.alle = filterLoeschenBauen(fenster, liste, alleName, alleText);
    b.liste = new DataGrid(fenster);
    b.liste->setObjectName(listenName);
    b.gruppen = new DataGrid(fenster);
    b.gruppen->setObjectName(gruppenName);
    b.gruppen->hide();
    liste->addWidget(b.liste, 1);
    liste->addWidget(b.gruppen, 1);
    listenZeile->addLayout(liste, 1);
    b.buchstaben = new LetterBar(Qt::Vertical, fenster);
    b.buchstaben->setObjectName(QStringLiteral("pn_buchstaben"));
    listenZeile->addWidget(b.buchstaben);
    haupt->addLayout(listenZeile, 1);
    return b;
}

} // namespace zelvano
