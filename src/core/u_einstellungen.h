#pragma once
// EINSTELLUNGEN: the workstation's settings, the company data and the data
// maintenance (backup, SQL monitor, clearing of data). Created at program
// start and kept for the whole run; the master-data menu shows it modally.
//
// The setting widgets are a view on TEinstellungen: they are loaded from it
// whenever the screen is shown and write every change back at once; closing
// the screen writes the stored ones to the settings store. Other screens
// read TEinstellungen, never the widgets here.

#include "core/datenwartung.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace zelvano {

class ExportDialog;
struct Tfrm_einstellungenPrivate;

class Tfrm_einstellungen : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (company data and data maintenance use its main
    // connection).
    explicit Tfrm_einstellungen(QWidget* parent = nullptr);
    ~Tfrm_einstellungen() override;

    // How the export dialog is shown; modal unless replaced (tests take the
    // dialog here).
    std::function<void(ExportDialog&)> exportDialogZeigen;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Handlers of the controls
    void cb_drucker_reChange();
    void btn_logopfadClick();
    void ed_iban_fiExit();
    void ed_bic_fiExit();
    void btn_sichernClick();
    void btn_select_ausfuehrenClick();
    void btn_update_ausfuehrenClick();
    void btn_exportClick();
    void leerenClick(Leerung leerung);

    void oeffnen();
    void schliessen();
    void druckerFuellen();
    // With ersteWaehlen the first paper and bin, else the stored ones.
    void papierUndZufuhrFuellen(bool ersteWaehlen);
    void druckerSpeichern();
    void firmendatenFreigeben();
    void bankdatenLaden();

    std::unique_ptr<Tfrm_einstellungenPrivate> d;
};

// The screen of the run (created at program start after dm_datenbank).
extern Tfrm_einstellungen* frm_einstellungen;

} // namespace zelvano
