#pragma once
// The master-data menu: customers, articles, employees, settings and
// customer letters. Each button opens its screen modally and closes the menu
// when that screen closes. Users without full rights see only customers and
// articles; the rights are applied each time the menu is shown.

#include "core/oeffner.h"

#include <QDialog>
#include <memory>

namespace zelvano {

class Tfrm_stammdaten : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_stammdaten(QWidget* parent = nullptr);
    ~Tfrm_stammdaten() override;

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
    void knopfClick(const QString& name);

    // The buttons and the registered openers (u_stammdaten_p.h).
    struct Teile;
    std::unique_ptr<Teile> d;
};

// The menu of the run (created at program start).
extern Tfrm_stammdaten* frm_stammdaten;

} // namespace zelvano
