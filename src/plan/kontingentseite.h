#pragma once
// "Artikel für Vorgang": the trip's contingent in the plan window, edited
// in place. Prices, purchase price, availability and quantity are typed
// into the list (each changed cell is saved at once); the object type an
// article is invoiced with is chosen below it and saved with the
// navigator, before a click on a plan object and when the window closes.
// "Artikel hinzufügen" takes articles from the article master (caller
// code "VK") while the page exists.

#include "masterdata/artikelauswahl.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QToolButton;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class Navigator;

class TKontingentSeite : public QWidget, public ArtikelEmpfaenger {
    Q_OBJECT
public:
    TKontingentSeite(int idVg, QWidget* parent = nullptr);
    ~TKontingentSeite() override;

    DataSet* kontingent() const { return m_kontingent; }

    // Reads the contingent and the object types again.
    void neuLesen();
    // Saves a pending change of the current row; false (the row stays in
    // edit) when the database refuses it.
    bool speichern();
    // Saves a pending change; when that fails, the change is discarded.
    // Nothing is shown either way (the window is closing).
    void speichernOderVerwerfen();

    // The article master hands over an article for the contingent.
    void artikelUebernehmen(const QString& aufruferCode, const TArtikelDaten& artikel) override;
    void artikellisteNeuLaden() override {}

private:
    void typenFuellen();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_artikel_hinzufuegenClick();

    int m_vorgang;
    DataSet* m_kontingent;
    DataGrid* gr_kontingent;
    QComboBox* cb_tischtyp;
    Navigator* nav_kontingent;
    QToolButton* btn_kontingent_loeschen;
    QToolButton* btn_kontingent_speichern;
    QToolButton* btn_kontingent_abbrechen;
    QPushButton* btn_artikel_hinzufuegen;
    FieldBinder* m_binder;
};

} // namespace zelvano
