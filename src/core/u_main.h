#pragma once
// The program's frame: the main window with the login and the main menu,
// the start-up sequence, the login check and the long-lived objects of the
// run. The work of start-up and login lives in plain functions here; the
// window only reads its controls, calls them and shows the outcome.

#include "core/oeffner.h"
#include "core/sitzung.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <memory>

namespace zelvano {

class Connection;

// ------------------------------------------------------------ start-up

// The session values of a fresh start: no rounding to 0.05, a new session
// string, the database names, automatic backup on, company 1, the focus
// colour aqua, currency "EUR" and no user.
void StartwerteSetzen();

// Protocol rows before this moment are purged at start: today at midnight
// minus 730 days.
QDateTime ProtokollGrenze(const QDate& heute);
// Deletes the protocol rows older than ProtokollGrenze(heute); returns the
// number deleted. Throws DbError.
int ProtokollBereinigen(Connection& db, const QDate& heute);

// The login names of all employees, sorted by login name. Throws DbError.
QStringList Anmeldeliste(Connection& db);

// ------------------------------------------------------------ login

enum class Anmeldeergebnis {
    KeinBenutzer,   // the user field is empty or blank
    UngueltigePin,  // the PIN is not a whole number (checked before any database access)
    Fehlgeschlagen, // no employee with this login name and PIN
    Angemeldet,
};

struct TAnmeldung {
    Anmeldeergebnis ergebnis = Anmeldeergebnis::Fehlgeschlagen;
    TAngestellteDaten benutzer; // filled when logged in
};

// Checks a login name (as typed) and a PIN text. Throws DbError.
TAnmeldung AnmeldungPruefen(Connection& db, const QString& benutzer, const QString& pin);
// Makes an employee the session's user (AktuellerBenutzer, BenutzerName).
void Anmelden(const TAngestellteDaten& benutzer);

// ------------------------------------------------------------ main window

class Tfrm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_main(QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // Registers what a main-menu button opens (by its objectName); a button
    // without an opener is hidden. An unknown name is a programming error.
    void setOeffner(const QString& knopf, Oeffner oeffner);
    bool hatOeffner(const QString& knopf) const;

    // Start-up has opened the connections and the login list.
    bool verbunden() const { return m_verbunden; }
    // A login has succeeded during this run.
    bool angemeldet() const { return m_angemeldet; }

    // Settings group and key of the stored login name.
    static QString einstellungsgruppe() { return QStringLiteral("frm_main"); }
    static QString benutzerSchluessel() { return QStringLiteral("ed_benutzer.Text"); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void btn_okClick();
    void btn_hilfeClick();
    void menueClick(const QString& knopf);
    void MenueFreigeben(bool frei);
    void BenutzerAnzeigen();

    // The controls and the registered openers (u_main_p.h).
    struct Teile;
    std::unique_ptr<Teile> d;
    bool m_gestartet = false;
    bool m_verbunden = false;
    bool m_angemeldet = false;
    bool m_beendet = false;
};

// The main window of the run.
extern Tfrm_main* frm_main;

} // namespace zelvano
