#pragma once
// TISCHERZEUGEN "Objekte anlegen": adds objects to a plan tab, one per
// "Objekt hinzufügen" (or Enter in the number), or a whole row at once with
// "Reihe anlegen". The dialog exists once for the program run and is shown
// without blocking the plan window; where it stood is kept per user.
//
// It knows the plan window only through TTischerzeugenAnbindung, a few
// functions the window hands over when it is created.

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>

namespace zelvano {

class Fehler;

// What the dialog needs from the plan window.
struct TTischerzeugenAnbindung {
    // The plan tab the window shows: 1 to 3, anything else when another
    // page is shown.
    std::function<int()> aktuelleLasche;
    // The trip the window shows (ID_VG).
    std::function<int()> vorgang;
    // Saves a pending edit of the window's contingent list before objects
    // change the contingent; false stops the add (the window has told why).
    std::function<bool()> kontingentSpeichern;
    // A new object was stored: draw it on its tab at `position` (a large
    // object of a single add at 7/78, a small one at 0/0, objects of a row
    // where the row put them) with its type colour and customer count 0.
    std::function<void(int ort, int tischnummer, QPoint position)> objektZeichnen;
    // Reads the window's contingent list again.
    std::function<void()> kontingentNeuLesen;
    // Switches the window's fix switch (false: objects can be dragged).
    std::function<void(bool fix)> fixSetzen;
    // Marks the object positions as changed (PositionenGeaendert), so that
    // closing the window writes them.
    std::function<void()> positionenGeaendert;
};

class Tfrm_tischerzeugen : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank. Hidden until neuesObjekt().
    explicit Tfrm_tischerzeugen(QWidget* parent = nullptr);
    ~Tfrm_tischerzeugen() override;

    void setAnbindung(TTischerzeugenAnbindung anbindung);

    // "neues Objekt" in the plan window: when the window shows a plan tab,
    // takes that tab as the target, empties the number, reads the types and
    // shows the dialog without blocking (above a modal plan window, so that
    // both take clicks); else the message "Um ein Objekt hinzuzufügen ..."
    // over `fenster`. False when not shown.
    bool neuesObjekt(QWidget* fenster = nullptr);

    // The tab objects go to (ed_tab); switching tabs in the plan window
    // later does not change it.
    int lasche() const { return m_lasche; }

    // "Objekt hinzufügen" and "Reihe anlegen".
    void btn_hinzufuegenClick();
    void btn_reiheClick();

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    void typenLesen();
    int gewaehlterTyp() const;
    bool vorbereiten();
    void fehlerZeigen(const Fehler& f);
    void positionLesen();
    void positionSchreiben();

    std::unique_ptr<Private> d;
    TTischerzeugenAnbindung m_anbindung;
    int m_lasche = 0;
    bool m_positionGelesen = false;
};

// The dialog of the run, created with the long-lived screens at start.
extern Tfrm_tischerzeugen* frm_tischerzeugen;

} // namespace zelvano
