#pragma once
// ARTIKELSTAMMDATEN: articles and article groups. Opened modally from the
// master-data menu for maintenance, or without blocking as the article
// picker of document entry, the contingent list of a trip and the object
// types of the plan window (alsAuswahlZeigen, see artikelauswahl.h).

#include <QDialog>
#include <QString>
#include <memory>

namespace zelvano {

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

    // What the screen remembers between handlers.
    struct Zustand {
        // Whether the screen is shown with its tables open.
        bool offen = false;
        // Whether the new article was touched; an untouched one is
        // discarded, never saved with an empty number.
        bool neuerArtikelBearbeitet = false;
        // The row and picture path the picture was last loaded for.
        int bildZeile = -2;
        QString bildPfad;
    };
    const Zustand& zustand() const { return m_zustand; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Private;

    // Handlers (also driven by the keys F6 and F8).
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_uebergebenClick();
    void btn_alleClick();
    void btn_bildpfadClick();
    void suchen();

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

    std::unique_ptr<Private> d;
    Zustand m_zustand;
};

// The screen of the run, created with the long-lived screens at start
// (after dm_datenbank): frm_artikelstammdaten = new Tfrm_artikelstammdaten(...).
// The master-data menu shows it with exec(); pickers use alsAuswahlZeigen.
extern Tfrm_artikelstammdaten* frm_artikelstammdaten;

} // namespace zelvano
