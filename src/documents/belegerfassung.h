#pragma once
// The tab "Erfassung" of the document form: an entry runs in three steps.
// The header (customer, trip, booking number, date) is accepted, positions
// are typed into the workstation's local scratch table, and a save button
// stores, prints, files or mails the document. The work is done by the
// functions of erfassung_logik.h; the handlers here read the controls and
// show the outcome.

#include "documents/belegzustand.h"

#include <QList>
#include <QWidget>
#include <memory>

class QComboBox;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class FieldStyle;
struct TArtikelDaten;

class TBelegerfassung : public QWidget {
    Q_OBJECT
public:
    // Needs dm_datenbank (the local scratch table and the pick lists).
    explicit TBelegerfassung(QWidget* parent = nullptr);
    ~TBelegerfassung() override;

    // Invoices or registrations: the colours of the panels and the caption
    // of the header button follow.
    void belegartSetzen(Belegart art);
    Belegart belegart() const { return m_zustand.art; }
    bool aenderungsmodus() const;
    // The header is accepted and positions are being entered.
    bool positionserfassung() const;
    // The user typed or picked positions, with an article, that are not yet
    // stored as a document (positions prepared by an opener do not count
    // until they are changed).
    bool positionenErfasst();
    const TBelegZustand& zustand() const { return m_zustand; }
    void setOeffner(Oeffnerart o) { m_zustand.oeffner = o; }
    // The header and footer texts the document is stored with.
    void texteSetzen(const QString& kopftext, const QString& fusstext);

    // Showing the form: the VAT list, a fresh header, the pick lists.
    void oeffnen();
    // Closing it: the opener and object marks go, the lists are closed.
    void schliessen();
    // "Abbruch": back to an empty header.
    void erfassungAbbrechen();

    // The hand-overs of the pickers; not while positions are entered (the
    // message says so). kundeUebernehmen tells whether it took the customer.
    bool kundeUebernehmen(int kunde, const QString& name);
    void vorgangUebernehmen(int vorgang, const QString& name);
    void artikelUebernehmen(const TArtikelDaten& artikel);
    void kundenlisteNeuLaden();
    void vorgangslisteNeuLaden();
    void artikellisteNeuLaden();

    // The openers of the plan screens and changing an invoice, as the frame
    // Tfrm_rechnungen describes them.
    void ausTischeverwaltung(const QString& vorgang, const QString& buchungsnummer);
    void ausObjektbuchung(const TBelegVorgabe& vorgabe, const QList<TLokalePosition>& positionen);
    void rechnungAendern(int periode, int nummer);
    void rechnungAendernAusObjektbuchungen(int periode, int nummer);

signals:
    // An invoice was loaded for a change: the frame shows this tab.
    void aenderungGeladen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ui;

    void verbinden();
    void modusAnzeigen();
    void auswahllistenOeffnen();
    void gruppenfilterGewaehlt(QComboBox* box, DataSet* liste, const QString& von, const QString& bis);
    void suchen(DataGrid* grid, const QString& feld, const QString& text);
    void mwstFuellen();
    void preisZeigen();
    void preislisteAktualisieren();
    void tabStopps(bool an);
    bool positionSpeichern();
    void positionAnhaengen();
    int vorgangsnummer() const;
    TBelegKopf belegKopf() const;
    void fortschritt(int position, int anzahl);
    void aenderungUebernehmen(const TRechnungAenderung& a);
    void meldung(const QString& text);

    // Handlers
    void ed_kunde_reExit();
    void ed_vorgangExit();
    void btn_kopfdatenClick();
    void btn_neuerkundeClick();
    void btn_neuervorgangClick();
    void ed_artikelEnter();
    void ed_artikelExit();
    void ed_artikelF3();
    void ed_artikelF5();
    void ed_mengeEnter();
    void ed_mengeExit();
    void cb_preisExit();
    void ed_rabattExit();
    void btn_positionanfuegenClick();
    void btn_positioneinfuegenClick();
    void nav_positionenLoeschen();
    void btn_artikelerstellenClick();
    void speichern(Ausgabeart ausgabe);
    void btn_vorschauClick();
    // "XRechnung erzeugen": the invoice loaded for a change, else the one this form saved last.
    void btn_xrechnungClick();
    // "Kopftext" (true) and "Abschlusstext" (false).
    void textBearbeiten(bool kopf);
    void btn_zusatztextClick();
    void gr_kundenDoppelklick();
    void gr_artikelDoppelklick();
    void gr_vorgaengeDoppelklick();

    std::unique_ptr<Ui> ui;
    TBelegZustand m_zustand;
    DataSet* m_positionen; // local scratch table "tbl_positionen"
    DataSet* m_kunden;
    DataSet* m_artikel;
    DataSet* m_vorgaenge;
    FieldBinder* m_binder = nullptr;
    FieldStyle* m_feldstil = nullptr;
    int m_neueId = 0; // id for the next local row, 0: the next free one
    bool m_imVerlassen = false;
    // The row and code the article field was entered with: leaving it with
    // the code unchanged keeps the row's name (a name typed over or handed
    // over with a seat number is not replaced by the article's own).
    int m_artikelZeile = -1;
    QString m_artikelBeimBetreten;
    bool m_positionenBearbeitet = false; // since the entry was last reset
    std::optional<TGeaenderteRechnung> m_letzteRechnung; // the invoice this form saved last
};

} // namespace zelvano
