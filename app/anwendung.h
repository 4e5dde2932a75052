#pragma once
// The run's composition root: the long-lived screens and data modules of
// the program, created in their fixed order (the main window first, then the
// data module, then the screens) and freed in reverse order. This is also
// where every menu button gets its opener and where a lower subsystem gets
// what it hands over to a higher one: a screen joins the program by being
// created and registered here.

#include <memory>

namespace zelvano {

class Tdm_datenbank;
class Tfrm_main;
class RechnungsVorschau;

class TAnwendung {
public:
    // When the screens after the data module are created.
    enum class Aufbau {
        Sofort,   // in the constructor
        BeiBedarf // when a menu opener first runs: the login window appears
                  // without waiting for screens nobody has asked for yet
    };

    explicit TAnwendung(Aufbau aufbau = Aufbau::Sofort);
    ~TAnwendung();
    TAnwendung(const TAnwendung&) = delete;
    TAnwendung& operator=(const TAnwendung&) = delete;

    Tfrm_main* hauptfenster() const { return m_main.get(); }

    // Creates the screens in their order, unless that has happened.
    void bildschirmeErstellen();
    bool bildschirmeErstellt() const { return m_bildschirme; }

private:
    std::unique_ptr<Tfrm_main> m_main;
    std::unique_ptr<Tdm_datenbank> m_dm; // empty when one exists already (tests)
    std::unique_ptr<RechnungsVorschau> m_rechnungsVorschau;
    bool m_bildschirme = false;
};

} // namespace zelvano
