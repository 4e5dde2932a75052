#pragma once
// "Rechnungen" and "Anmeldebestätigungen" of the plan window: the stored
// invoices (or registration confirmations) of the trip, one row each, with
// what the cash book received and what is still open (invoices). The
// selected document is shown, printed or mailed; a double click on one of
// the colour marks beside the list marks every position of it. For
// invoices a double click on a row starts its payment in the cash book (the
// list shows it once any cash book closes) and "Erstellen" opens document
// entry for the trip.

#include "documents/positionen.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace zelvano {

class DataGrid;
class DataSet;

class TVorgangsbelegSeite : public QWidget {
    Q_OBJECT
public:
    // Opens the list of the trip at once. Needs dm_datenbank.
    TVorgangsbelegSeite(Belegart art, int idVg, QWidget* parent = nullptr);
    ~TVorgangsbelegSeite() override;

    Belegart belegart() const { return m_art; }
    DataSet* belege() const { return m_belege; }

    // Reads the list again and stays on the document shown before (the
    // first row when it is gone).
    void neuLesen();

private:
    struct Auswahl {
        int firma = 0;
        int periode = 0;
        int nummer = 0;
        int kunde = 0;
    };
    // The selected document; nothing on an empty list.
    std::optional<Auswahl> ausgewaehlt() const;
    QString periodeFeld() const;
    QString nummerFeld() const;

    void btn_vorschauClick();
    void btn_druckenClick();
    void btn_emailClick();
    void btn_erstellenClick();
    void markierungDoppelklick(int wert);
    void listeDoppelklick();

    Belegart m_art;
    int m_vorgang;
    int m_kassenbuchHaken = 0;
    DataSet* m_belege;
    DataGrid* gr_belege;
    QPushButton* btn_vorschau;
    QPushButton* btn_drucken;
    QPushButton* btn_email;
    QPushButton* btn_erstellen = nullptr; // invoices only
    QLabel* lbl_hinweis;
};

} // namespace zelvano
