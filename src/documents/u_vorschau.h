#pragma once
// The preview window frm_vorschau: the pages of a report as they will
// print, with page and zoom buttons. It paints through the report's own
// paintPage(), the same path as printer and PDF. The logic lays a report
// out and returns it; the screens show it here.

#include "platform/report.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace zelvano {

class Tfrm_vorschau : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_vorschau(QWidget* parent = nullptr);
    ~Tfrm_vorschau() override;

    // Shows page 1 at 100 %.
    void setBericht(report::RenderedReport bericht);
    const report::RenderedReport& bericht() const;
    int seite() const; // from 0
    int zoom() const;  // percent
    void zeigeSeite(int seite);
    void setZoom(int prozent);

    // Shows the pages maximised and modally until the window is closed, or
    // hands them to the display put in with setAnzeige.
    static void anzeigen(report::RenderedReport bericht, QWidget* parent = nullptr);

    // Replaces how anzeigen() shows a report (tests look at the pages and
    // return at once instead of waiting for a person to close the window);
    // an empty function restores the window. Returns the previous one.
    using Anzeige = std::function<void(const report::RenderedReport& bericht, QWidget* parent)>;
    static Anzeige setAnzeige(Anzeige anzeige);

private:
    void aktualisieren();

    struct Teile;
    std::unique_ptr<Teile> d;
};

// Shows the invoice (AktuelleFirma, period, number) in the preview window,
// laid out with the printer settings of the settings: what "Rechnung
// Vorschau" of the customer screen does. Shows nothing when the invoice has
// no rows. Throws like Tdm_rechnungen::RechnungDrucken.
void RechnungVorschauZeigen(int periode, int nummer, QWidget* parent = nullptr);

} // namespace zelvano
