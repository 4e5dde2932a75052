#pragma once
// VORGÄNGE: trips and trip types. Opened modally from the main menu, or
// without blocking as the trip picker of document entry (alsAuswahlZeigen,
// see vorgangsauswahl.h). The plan window of a trip is opened through a
// plan opener that the plan window registers; without one "Vorgang öffnen"
// is not shown.

#include <QDialog>
#include <functional>
#include <memory>

namespace zelvano {

enum class VorgangSeite;
struct Tfrm_vorgaengePrivate;

class Tfrm_vorgaenge : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_vorgaenge(QWidget* parent = nullptr);
    ~Tfrm_vorgaenge() override;

    // Opens the plan window of a trip and returns when it was closed.
    using PlanOeffner = std::function<void(QWidget* parent, int ID_VG)>;
    // With an opener "Vorgang öffnen" is shown and a double-click on the
    // trip list opens the plan; without one (null) neither is offered.
    void setPlanOeffner(PlanOeffner oeffner);

    // The picker: shows the screen without blocking, makes "Vorgang
    // übergeben" visible, sets the caller code and positions the list on
    // the caller's trip (when there is one).
    void alsAuswahlZeigen(const QString& aufruferCode, int vorgang = -1);
    void setAufruferCode(const QString& code);
    QString aufruferCode() const;
    // The trip with this number becomes the current row; false when the list
    // does not hold it.
    bool vorgangPositionieren(int vorgang);

    // Saves a pending edit of the trip or type table; false (with the
    // engine's message shown) when it could not be saved and stays pending.
    bool vorgangSpeichern();
    bool typSpeichern();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Handlers of the controls (new and save also on the keys F6 and F8).
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_kopierenClick();
    void btn_oeffnenClick();
    void btn_uebergebenClick();
    void btn_alle_vorgaengeClick();

    VorgangSeite seite() const;
    bool typenSeiteAktiv() const;
    void anbinden();
    void pc_vorgaengeChange(int index);
    void oeffnen();
    void schliessen();
    void typenlisteFuellen();
    QString typName(const QVariant& typ) const;
    void vorgaengeNeuLesen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    bool speichernAktiveTabelle();
    // A note to the user (a rule of the screen), not a failure.
    void hinweis(const QString& text);

    std::unique_ptr<Tfrm_vorgaengePrivate> d;
};

// The screen of the run, created with the long-lived screens at start
// (after dm_datenbank). The main menu shows it with exec(); document entry
// uses alsAuswahlZeigen.
extern Tfrm_vorgaenge* frm_vorgaenge;

} // namespace zelvano
