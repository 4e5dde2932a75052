#pragma once
// The tabs "Übersicht Rechnungen" and "Übersicht Anmeldebestätigungen" of
// the document form: the stored documents of the company, newest first,
// with the payment state of each invoice. From here a document is
// previewed, printed, mailed, written as PDF and exported; an invoice is
// changed or cancelled and a payment or refund is started in the cash book;
// a colour mark is set on a whole document by a double click on its image.
// The list is open only while its tab is shown.

#include "documents/positionen.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace zelvano {

class DataGrid;
class DataSet;

class TBelegUebersicht : public QWidget {
    Q_OBJECT
public:
    // Needs dm_datenbank.
    explicit TBelegUebersicht(Belegart art, QWidget* parent = nullptr);
    ~TBelegUebersicht() override;

    Belegart belegart() const { return m_art; }
    // The tab was selected: the list is read with the chosen period.
    void oeffnen();
    // Another tab was selected or the form closes.
    void schliessen();
    bool istOffen() const;

    // "Rechnung ändern": what the form does with the chosen invoice (it asks
    // and loads it into the entry).
    std::function<void(int periode, int nummer)> aendern;

    DataGrid* liste() const;
    DataSet* belege() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ui;
    struct Zeile {
        int firma = 0;
        int periode = 0;
        int nummer = 0;
        int kunde = 0;
        int mwst = 0;
        int vorgang = 0;
    };
    enum class Ausgabe { Vorschau, Drucken, Mailen, Pdf };

    void laden();
    std::optional<Zeile> gewaehlteZeile() const;
    void ausgeben(Ausgabe ausgabe);
    void markieren(int wert);
    void kasse(bool einzahlung);
    void btn_stornoClick();
    void btn_aendernClick();
    void btn_exportierenClick();
    void spaltenVerbergen();

    Belegart m_art;
    std::unique_ptr<Ui> ui;
    DataSet* m_belege;
};

} // namespace zelvano
