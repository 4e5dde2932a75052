#pragma once
// "Rechnungen": the document form frm_rechnungen, where invoices and
// registration confirmations are entered. Created for each opening and freed
// when closed. The main menu opens it modally for invoices or
// registrations; the plan screens open it without blocking and fill parts of
// the header (and, for object bookings, the positions) first.
//
// An entry runs in three steps: the header (customer, trip, booking number,
// date) is accepted, positions are typed into the workstation's local
// scratch table, and a save button stores, prints, files or mails the
// document. The work is done by the functions of erfassung_logik.h; the
// handlers here read the controls and show the outcome.

#include "documents/erfassung_logik.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/kundenauswahl.h"
#include "trips/vorgangsauswahl.h"

#include <QDialog>
#include <functional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class FieldStyle;

class Tfrm_rechnungen : public QDialog, public ArtikelEmpfaenger, public KundenEmpfaenger, public VorgangEmpfaenger {
    Q_OBJECT
public:
    // Needs dm_datenbank (both connections are used whenever the form is shown).
    explicit Tfrm_rechnungen(QWidget* parent = nullptr);
    ~Tfrm_rechnungen() override;

    // A new form in invoice (true) or registration mode that frees itself
    // when it closes. Show it with exec() (menus) or show() (plan screens);
    // the plan screens fill the header after showing, since showing resets
    // the entry.
    static Tfrm_rechnungen* erzeugen(bool rechnungen, QWidget* parent = nullptr);
    // What the main menu's "Rechnungen" and "Anmeldungen" do: a new form in
    // that mode, modal until closed.
    static void menueOeffnen(bool rechnungen, QWidget* parent = nullptr);

    Belegart belegart() const;
    bool aenderungsmodus() const;
    // The header is accepted and positions are being entered.
    bool positionserfassung() const;

    // Runs when the form closes, with the screen that opened it (ed_oeffner),
    // before that mark is cleared: the plan screens refresh their lists.
    // A failure there is ignored.
    std::function<void(const QString& oeffner)> beimSchliessen;

    // The hand-overs of the pickers between screens:
    // the customer master ("Kunde übergeben", caller code "RS") and the
    // trip screen ("Vorgang übergeben") write the chosen number and name
    // into the header and put the cursor into its number field.
    void kundeUebernehmen(int kunde, const QString& name);
    void vorgangUebernehmen(int vorgang, const QString& name) override;
    // KundenEmpfaenger / VorgangEmpfaenger: the customer master and the trip
    // screen hand over for caller code "RS" ("neuer Kunde", "neuer Vorgang").
    bool kundeUebernehmen(const QString& aufruferCode, const TKundenDaten& kunde) override;
    void kundenlisteNeuLaden() override;
    void vorgangslisteNeuLaden() override;

    // What the plan screens hand over when they open the form (after
    // showing it, since showing resets the entry).
    struct TVorgabe {
        QString kunde;
        QString vorgang;
        QString buchungsnummer;
        QString objektnummer = QStringLiteral("0");
        QString ort = QStringLiteral("0");
    };
    // The plan window's "Erstellen": trip and booking number, the mark
    // "Tischeverwaltung"; the user goes on from there.
    void ausTischeverwaltung(const QString& vorgang, const QString& buchungsnummer);
    // The object bookings' "neue Rechnung " (invoice mode) and
    // "Anmeldebestätigung" (registration mode): the booking's header with
    // the customer and trip checks, the prepared positions in the local
    // table, and the header accepted at once with those positions kept.
    void ausObjektbuchung(const TVorgabe& vorgabe, const QList<TLokalePosition>& positionen);

    // "Rechnung ändern": with confirmation, unless the object bookings
    // opened the form. Loads the invoice into the entry in change mode.
    void rechnungAendern(int periode, int nummer);
    // What the object bookings' "Rechnung ändern" does: marks the form as
    // opened by them, finds the invoice and loads it without confirmation.
    void rechnungAendernAusObjektbuchungen(int periode, int nummer);

    // ArtikelEmpfaenger: the article master hands over for caller code "RS".
    void artikelUebernehmen(const QString& aufruferCode, const TArtikelDaten& artikel) override;
    void artikellisteNeuLaden() override;

    // Data
    DataSet* tbl_positionen; // local scratch table
    DataSet* qry_kunden;
    DataSet* qry_artikel;
    DataSet* qry_vorgaenge;

    // Form state (hidden fields)
    QCheckBox* cb_rechnungserfassung;
    QCheckBox* cb_rechnungsaenderung;
    QLineEdit* ed_periode_re_merken;
    QLineEdit* ed_rechnungsnummer_merken;
    QLineEdit* ed_bezahlt_merken;
    QLineEdit* ed_bezahltam_merken;
    QLineEdit* ed_hinweis_re;
    QLineEdit* ed_oeffner;
    QLineEdit* ed_objektnummer;
    QLineEdit* ed_ort;
    QPlainTextEdit* re_kopftext_re;
    QPlainTextEdit* re_fusstext_re;
    QLineEdit* ed_verfuegbar;

    QTabWidget* pc_rechnungen;

    // Header panel
    QFrame* pn_kopf;
    QLineEdit* ed_kunde_re;
    QLineEdit* ed_kundenname;
    QLineEdit* ed_vorgang;
    QLineEdit* ed_vorgangsname;
    QLineEdit* ed_buchungsnummer;
    QCalendarWidget* ed_datum_re;
    QPushButton* btn_kopfdaten;
    QPushButton* btn_neuerkunde;
    QPushButton* btn_neuervorgang;

    // Pickers
    QTabWidget* pc_auswahl;
    QComboBox* cb_kundengruppe;
    QLineEdit* ed_suche_kunde;
    DataGrid* gr_kunden;
    QComboBox* cb_artikelgruppe;
    QLineEdit* ed_suche_artikel;
    DataGrid* gr_artikel;
    QComboBox* cb_vorgangstyp;
    QLineEdit* ed_suche_vorgang;
    DataGrid* gr_vorgaenge;

    // Position editor
    QFrame* pn_position;
    QLineEdit* ed_artikel;
    QLineEdit* ed_artikelname;
    QLineEdit* ed_einheit;
    QDoubleSpinBox* ed_menge;
    QComboBox* cb_preis;
    QDoubleSpinBox* ed_rabatt;
    QDoubleSpinBox* ed_gesamt;
    QLineEdit* ed_text;
    QComboBox* cb_mwst;
    QPushButton* btn_positionanfuegen;
    QPushButton* btn_positioneinfuegen;
    QPushButton* btn_artikelerstellen;
    QPushButton* btn_zusatztext;
    DataGrid* gr_positionen;

    // Footer panel
    QFrame* pn_fuss;
    QPushButton* btn_drucken;
    QPushButton* btn_ohnedruck;
    QPushButton* btn_email;
    QPushButton* btn_vorschau;
    QPushButton* btn_abbruch;
    QPushButton* btn_kopftext;
    QPushButton* btn_abschlusstext;
    QProgressBar* pb_fortschritt;
    QToolButton* nav_positionen; // the navigator's only button: delete
    QPushButton* btn_hilfe;

    // Handlers
    void ed_kunde_reExit();
    void ed_vorgangExit();
    void btn_kopfdatenClick();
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
    void btn_abbruchClick();
    void gr_kundenDoppelklick();
    void gr_artikelDoppelklick();
    void gr_vorgaengeDoppelklick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    void oeffnen();
    void schliessen();
    void modusAnzeigen();
    void auswahllistenOeffnen();
    void gruppenfilterGewaehlt(QComboBox* box, DataSet* liste, const QString& von, const QString& bis);
    void suchen(DataGrid* grid, const QString& feld, const QString& text);
    void mwstFuellen();
    void preisZeigen();
    void preislisteAktualisieren();
    void tabStopps(bool an);
    bool positionSpeichern();
    void lokaleTabelleOeffnen();
    void positionAnhaengen();
    int vorgangsnummer() const;
    TBelegKopf belegKopf() const;
    void fortschritt(int position, int anzahl);
    void aenderungUebernehmen(const TRechnungAenderung& a);
    void fehler(const QString& text);

    FieldBinder* m_binder;
    FieldStyle* m_feldstil = nullptr;
    bool m_offen = false;
    bool m_geschlossen = false;
    int m_neueId = 0; // id for the next local row, 0: the next free one
    bool m_imVerlassen = false;
};

} // namespace zelvano
