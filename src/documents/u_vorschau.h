#pragma once
// The preview window frm_vorschau: the pages of a report as they will
// print, with page and zoom buttons. It paints through the report's own
// paintPage(), the same path as printer and PDF.

#include "platform/report.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace zelvano {

class TVorschauSeite;

class Tfrm_vorschau : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_vorschau(QWidget* parent = nullptr);

    // Shows page 1 at 100 %.
    void setBericht(report::RenderedReport bericht);
    const report::RenderedReport& bericht() const { return m_bericht; }
    int seite() const { return m_seite; } // from 0
    int zoom() const { return m_zoom; }   // percent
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

    QPushButton* btn_erste;
    QPushButton* btn_vorherige;
    QPushButton* btn_naechste;
    QPushButton* btn_letzte;
    QPushButton* btn_zoom140;
    QPushButton* btn_zoom100;
    QPushButton* btn_zoom68;
    QLabel* lbl_seite;
    QScrollArea* sb_vorschau;

private:
    void aktualisieren();

    report::RenderedReport m_bericht;
    TVorschauSeite* m_seiteWidget;
    int m_seite = 0;
    int m_zoom = 100;
};

} // namespace zelvano
