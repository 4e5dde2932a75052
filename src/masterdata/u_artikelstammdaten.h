#pragma once
// ARTIKELSTAMMDATEN: articles and article groups. Opened modally from the
// master-data menu for maintenance, or without blocking as the article
// picker of document entry, the contingent list of a trip and the object
// types of the plan window (alsAuswahlZeigen, see artikelauswahl.h).

#include "platform/dataset.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zelvano {

class DataGrid;
class FieldBinder;
class FieldStyle;
class LetterBar;
class Navigator;
class PickerLink;
class PictureBox;
class RichTextEditor;

class Tfrm_artikelstammdaten : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_artikelstammdaten(QWidget* parent = nullptr);
    ~Tfrm_artikelstammdaten() override;

    // The picker: makes "Artikel übergeben" visible, shows the screen
    // without blocking, sets the caller code (after showing, since showing
    // clears it) and, when given, positions the list on that article.
    void alsAuswahlZeigen(const QString& aufruferCode, const QString& artikel = QString());
    void setAufruferCode(const QString& code);
    QString aufruferCode() const;
    // Exact match on Artikel in the article list; false when not found.
    bool artikelPositionieren(const QString& artikel);

    // Saves a pending edit of the article or group table; false (with the
    // message shown) when it could not be saved and stays pending.
    bool artikelSpeichern();
    bool gruppeSpeichern();

    DataSet* tbl_artikel;
    DataSet* tbl_artikelgruppen;

    // Filter panel, list area, letter bar
    QLineEdit* ed_suchen;
    QComboBox* cb_gruppenfilter;
    QPushButton* btn_alle;
    QPushButton* btn_alle_artikel;
    DataGrid* gr_artikel;
    DataGrid* gr_artikelgruppen;
    LetterBar* pn_buchstaben;

    QTabWidget* pc_artikel;
    // Tab "Artikeldaten"
    QLineEdit* ed_artikel;
    QLineEdit* ed_name_ar;
    RichTextEditor* re_beschreibung_ar;
    QComboBox* cb_artikelgruppe;
    QLineEdit* ed_suchbegriff;
    QDoubleSpinBox* ed_preis1;
    QDoubleSpinBox* ed_preis2;
    QDoubleSpinBox* ed_preis3;
    QDoubleSpinBox* ed_einkaufspreis;
    QComboBox* cb_einheit;
    QComboBox* cb_mwst;
    QCheckBox* cb_sichtbar;
    QTabWidget* pc_details;
    PictureBox* img_artikelbild;
    QLineEdit* ed_bildpfad;
    QPushButton* btn_bildpfad;
    QCheckBox* cb_bildaufrechnung;
    QLineEdit* ed_bezeichnung_sonstiges[5];
    QLineEdit* ed_sonstiges[5];
    QLineEdit* ed_anlagedatum;
    QLineEdit* ed_benutzerdatum;
    QComboBox* cb_markierung;
    QPlainTextEdit* me_einheiten;
    // Tab "Artikelgruppen"
    QSpinBox* ed_artikelgruppe;
    QLineEdit* ed_name_ag;
    QCheckBox* cb_gruppennr_automatisch;

    // Buttons
    QPushButton* btn_neu;
    QPushButton* btn_uebernehmen;
    QPushButton* btn_loeschen;
    QPushButton* btn_abbrechen;
    Navigator* nav_artikel;
    QPushButton* btn_hilfe;
    QPushButton* btn_uebergeben;
    QPushButton* btn_schliessen;

    // Handlers (also driven by the keys F6 and F8).
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_uebergebenClick();
    void btn_alleClick();
    void btn_bildpfadClick();
    void suchen();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool gruppenSeiteAktiv() const;
    void aufbauen();
    void pc_artikelChange(int index);
    void oeffnen();
    void schliessen();
    void gruppenfilterOeffnen();
    void artikelgruppenListeFuellen();
    void mwstFuellen();
    void einheitenFuellen();
    void ed_suchbegriffRegel(const QString& verlassenerText);
    void bildZeigen(bool nurWennGeaendert);
    void einstellungenLesen();
    void einstellungenSchreiben();
    bool speichernAktiveTabelle();
    void fehler(const QString& text);

    FieldBinder* m_artikelBinder;
    FieldBinder* m_gruppenBinder;
    FieldStyle* m_feldstil = nullptr;
    PickerLink* m_auswahl;
    QGroupBox* m_filterPanel;
    bool m_offen = false;
    // Whether the new article was touched; an untouched one is discarded,
    // never saved with an empty number.
    bool m_neuerArtikelBearbeitet = false;
    int m_bildZeile = -2;
    QString m_bildPfad;
};

// The screen of the run, created with the long-lived screens at start
// (after dm_datenbank): frm_artikelstammdaten = new Tfrm_artikelstammdaten(...).
// The master-data menu shows it with exec(); pickers use alsAuswahlZeigen.
extern Tfrm_artikelstammdaten* frm_artikelstammdaten;

} // namespace zelvano
