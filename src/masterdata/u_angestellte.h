#pragma once
// ANGESTELLTE: the employees, who are the users of the program. Opened
// modally from the master-data menu (offered to users with full rights).
// Saving is refused without full rights on every way of saving.

#include <QDialog>
#include <memory>

namespace zelvano {

class Tfrm_angestellte : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_angestellte(QWidget* parent = nullptr);
    ~Tfrm_angestellte() override;

    // Saves a pending edit; false (with the message shown) when it could
    // not be saved and stays pending.
    bool angestelltenSpeichern();

    // What the screen remembers between handlers.
    struct Zustand {
        // Whether the screen is shown with its table open.
        bool offen = false;
        // Whether the new employee was touched; an untouched one is discarded.
        bool neuBearbeitet = false;
    };
    const Zustand& zustand() const { return m_zustand; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Private;

    // Handlers (also driven by the keys F6 and F8).
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_alleClick();
    void btn_emailClick();
    void suchen();

    void aufbauen();
    void oeffnen();
    void schliessen();
    void laenderFuellen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    void fehler(const QString& text);

    std::unique_ptr<Private> d;
    Zustand m_zustand;
};

// The screen of the run, created with the long-lived screens at start:
// frm_angestellte = new Tfrm_angestellte(...); the menu shows it with exec().
extern Tfrm_angestellte* frm_angestellte;

} // namespace zelvano
