#pragma once
// The master-data menu: customers, articles, employees, settings and
// customer letters. Each button opens its screen modally and closes the menu
// when that screen closes. Users without full rights see only customers and
// articles; the rights are applied each time the menu is shown.

#include "core/oeffner.h"

#include <QDialog>
#include <QHash>

class QToolButton;

namespace zelvano {

class Tfrm_stammdaten : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_stammdaten(QWidget* parent = nullptr);
    ~Tfrm_stammdaten() override;

    QToolButton* btn_kunden;
    QToolButton* btn_artikel;
    QToolButton* btn_angestellte;
    QToolButton* btn_einstellungen;
    QToolButton* btn_kundenbriefe;

    // Registers what a button opens (by its objectName); an unknown name is
    // a programming error (std::logic_error).
    void setOeffner(const QString& knopf, Oeffner oeffner);
    bool hatOeffner(const QString& knopf) const;

    // Whether a button is offered to a user with these rights: it has an
    // opener, and it is customers or articles or the user has full rights.
    bool knopfSichtbar(const QString& knopf, int rechteStatus) const;
    // Shows and hides the buttons for the logged-in user.
    void RechteAnwenden();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* knopf(const QString& name) const;
    void knopfClick(const QString& name);

    QList<QToolButton*> m_knoepfe;
    QHash<QString, Oeffner> m_oeffner;
};

// The menu of the run (created at program start).
extern Tfrm_stammdaten* frm_stammdaten;

} // namespace zelvano
