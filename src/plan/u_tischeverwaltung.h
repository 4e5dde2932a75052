#pragma once
// "Vorgangverwaltung": the plan window of one trip. Its three tabs show
// the trip's plans; objects are moved while positions are not fixed, set
// to a status, aligned to the rulers or deleted from their menu, and a
// click on an object (positions fixed) leads to its bookings. "Diverses"
// holds the trip's tab names, background pictures and status names; the
// lower half lists the trip's contingent ("Artikel für Vorgang").
//
// Built for each opening and freed when it closes (oeffnen()). Closing
// writes the object positions back when they may have changed, always the
// background picture positions, and saves pending list edits.

#include <QDialog>
#include <functional>
#include <memory>

namespace zelvano {

class TPlanDokument;
class TPlanLeinwand;
struct Tfrm_tischeverwaltungPrivate;

class Tfrm_tischeverwaltung : public QDialog {
    Q_OBJECT
public:
    // Reads the trip, its objects and its contingent and draws the plans.
    // Needs dm_datenbank.
    explicit Tfrm_tischeverwaltung(int idVg, QWidget* parent = nullptr);
    ~Tfrm_tischeverwaltung() override;

    // Opens the window for the trip modally and frees it when it closes.
    static void oeffnen(QWidget* parent, int idVg);

    int vorgang() const;
    TPlanDokument& dokument();
    TPlanLeinwand& leinwand();

    // What a click on an object leads to once the number checks passed
    // (positions fixed): the tab and the object number. Without one the
    // click ends after the checks.
    using ObjektKlick = std::function<void(int lasche, int nummer)>;
    void setObjektKlick(ObjektKlick klick);

    // ---- For the parts of the window that create objects:
    // The plan tab shown (1 to 3), or -1 while "Einstellungen" is shown.
    int aktuelleLasche() const;
    // Reads an object just stored on the trip and draws it where a new
    // object appears; positions count as changed. False when it cannot be
    // read (no such row, its type missing) or its format is not drawn.
    bool objektAufnehmen(int lasche, int nummer);
    // The fix switch, set as the program does (objects made are dragged
    // into place: the switch goes off).
    void setFixiert(bool an);
    bool fixiert() const;
    // Reads the contingent list again (objects made add articles to it).
    void kontingentNeuLesen();
    // Saves a pending change of the contingent list; false when the
    // database refused it (the change stays pending).
    bool kontingentSpeichern();
    // After customers were booked onto an object or dropped on it: counts
    // its customers again and applies the red rule (an object of status 0
    // whose type turns red at that many customers becomes red).
    void objektRotPruefen(int lasche, int nummer);
    // Reads the trip's lists of the lower half again (occupancy, invoices,
    // registrations), as after the booking dialog closed.
    void vorgangslistenNeuLesen();
    // The page "Objekttypen" of "Einstellungen" (hidden until it is filled).
    QWidget* objekttypenSeite() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void aufbauen();
    void anbinden();
    void belegungAnbinden();
    void laschenBeschriften();
    void bilderLaden();
    void schliessen();

    // Handlers
    void objektKlick();
    void objektMenue(const QPoint& bildschirmPos);
    void mi_loeschenClick();
    void mi_statusClick(int status);
    void mi_ausrichtenClick(bool obenUnten);
    void sw_fixierenClick();
    void btn_grafikClick(int lasche);
    void btn_uebernehmenClick();
    void btn_neuesobjektClick();

    std::unique_ptr<Tfrm_tischeverwaltungPrivate> d;
};

} // namespace zelvano
