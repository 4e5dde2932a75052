/*
 * The entry screen for invoices and registrations, including changes of an issued invoice. The
 * header (customer, trip, booking number, date) is checked on leaving each field through
 * eventFilter, and btn_kopfdatenClick locks it once accepted. Positions are then entered into the
 * local connection's Artikelpositionen through m_positionen, the FieldBinder and the positions
 * grid. Customer, article and trip pickers on the main connection are narrowed by group combo
 * boxes and prefix searches. Saving and preview pass belegKopf to BelegSpeichern or BelegVorschau
 * inside inTransaktion. Header texts, opener, object, place and the invoice being changed live in
 * m_zustand, which rechnungAendern fills and erfassungAbbrechen partly resets.
 */
#include "documents/belegerfassung.h"

#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "documents/belegerfassung_p.h"
#include "documents/erechnung.h"
#include "documents/texte_logik.h"
#include "documents/u_belegversionen.h"
#include "documents/u_kopftext.h"
#include "documents/u_texteerfassen.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "masterdata/artikel_logik.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/kundenauswahl.h"
#include "masterdata/u_artikelstammdaten.h"
#include "masterdata/u_kundenstammdaten.h"
#include "trips/u_vorgaenge.h"
#include "trips/vorgangsauswahl.h"
#include "platform/betrag.h"
#include "platform/colors.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/formhelpers.h"
#include "platform/searchfilter.h"
#include "platform/seams.h"
#include "platform/textcut.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace zelvano {

namespace {

// Looks the key up in frm_strings' text table.
QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// Stored colour values of the header and footer panels: #093B90 for
// invoices, #800000 for registrations.
constexpr qint32 kFarbeRechnung = 9452297;
constexpr qint32 kFarbeAnmeldung = 128;
// The range of every group of a pick list ("Alle Gruppen").
constexpr int kBisGruppe = 32767;
// The note of an invoice holds at most this many characters.
constexpr int kHinweisLaenge = 150;

// The current firm's visible customers in a group range, excluding customer 0, by name. The range
// parameters come from auswahllistenOeffnen and gruppenfilterGewaehlt.
const QString kKundenSql = QStringLiteral(
    "select * from Kundenstamm where Firma =:pfirma and Kundengruppe between :pvonkundengruppe and :pbiskundengruppe "
    "and Kunde <> 0 and Sichtbar = 1 order by Name_KU");
// Articles are not bound to a firm; only the group range and visibility narrow them.
const QString kArtikelSql = QStringLiteral("select * from Artikelstamm where Artikelgruppe between :pvonartikelgruppe and "
                                           ":pbisartikelgruppe and Sichtbar = 1 order by Name_AR");
// Trips in a type range, newest first.
const QString kVorgaengeSql = QStringLiteral("select * from Vorgaenge where Vorgangstyp between :pvonvorgangstyp and "
                                             ":pbisvorgangstyp and Sichtbar = 1 order by DatumZeit desc,Text_kurz");

// A plan object or place as handed over ("0" or anything but a whole
// number: none).
int objektZahl(const QString& text) {
    int wert = 0;
    // Example: " 12 " gives 12, while "12a" or "" gives 0, which means no object or place.
    return IstGanzzahl(text.trimmed(), &wert) ? wert : 0;
}

// A failure inside the writing transaction of a save or a preview reaches
// the user behind the notice that the transaction was rolled back.
template <typename Arbeit>
void inTransaktion(Arbeit&& arbeit) {
    try {
        // Only TransaktionsFehler is rewrapped, with the rollback notice in front. Every other
        // exception passes through unchanged to the surrounding abfangen.
        std::forward<Arbeit>(arbeit)();
    } catch (const TransaktionsFehler& e) {
        throw Fehler(erfassungstexte::TransaktionZurueckgesetzt() + e.message());
    }
}

} // namespace

// ================================================================ construction

TBelegerfassung::TBelegerfassung(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui>()) {
    setObjectName(QStringLiteral("ts_erfassung"));
    // Every data set below needs one of the module's two connections.
    if (!dm_datenbank)
        throw std::logic_error("document entry needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;

    // Positions live on the local connection, while the three pickers read the main one.
    m_positionen = new DataSet(dm_datenbank->Datenbank_Verbindung_Lokal, this);
    m_positionen->setObjectName(QStringLiteral("tbl_positionen"));
    m_positionen->setSql(LokalePositionenSql());
    m_positionen->setUpdateTable(QStringLiteral("Artikelpositionen"));
    m_positionen->onNewRecord = [this](DataSet& ds) {
        // A positive m_neueId is used as the new row's id; otherwise a fresh local id is drawn.
        LokaleZeileVorbelegen(ds, m_neueId > 0 ? m_neueId : NeueIdArtikelpositionenLokal());
    };
    // A row naming an article that does not exist is not stored; the kit
    // shows the message wherever it posts.
    m_positionen->beforePost = [](DataSet& ds) {
        try {
            LokalePositionPruefen(ds);
        } catch (const BelegFehler& e) {
            throw DbError(e.message());
        }
    };
    m_kunden = new DataSet(db, this);
    m_kunden->setObjectName(QStringLiteral("qry_kunden"));
    m_kunden->setSql(kKundenSql);
    m_artikel = new DataSet(db, this);
    m_artikel->setObjectName(QStringLiteral("qry_artikel"));
    m_artikel->setSql(kArtikelSql);
    m_vorgaenge = new DataSet(db, this);
    m_vorgaenge->setObjectName(QStringLiteral("qry_vorgaenge"));
    m_vorgaenge->setSql(kVorgaengeSql);

    // The widgets must exist before the binder and grids below refer to them.
    ui->aufbauen(this);

    // The price combo box is not bound here; verbinden explains why.
    m_binder = new FieldBinder(m_positionen, this);
    m_binder->bind(ui->ed_artikel, QStringLiteral("Artikel"));
    m_binder->bind(ui->ed_artikelname, QStringLiteral("ArtikelName"));
    m_binder->bind(ui->ed_einheit, QStringLiteral("Einheit"));
    m_binder->bind(ui->ed_menge, QStringLiteral("Menge"));
    m_binder->bind(ui->ed_rabatt, QStringLiteral("Rabatt"));
    m_binder->bind(ui->ed_gesamt, QStringLiteral("Gesamt"));
    m_binder->bind(ui->ed_text, QStringLiteral("Text"));
    m_binder->bind(ui->cb_mwst, QStringLiteral("MWST"));
    // The only way, besides artikelUebernehmen, that positionenErfasst starts counting rows.
    connect(m_binder, &FieldBinder::fieldEdited, this, [this] { m_positionenBearbeitet = true; });

    ui->gr_positionen->setDataSet(m_positionen);
    ui->gr_positionen->setColumns({{QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                                   {QStringLiteral("ArtikelName"), QStringLiteral("Bezeichnung"), {}, {}},
                                   {QStringLiteral("Menge"), QStringLiteral("Menge"), formatBetragWert,
                                    Qt::AlignRight | Qt::AlignVCenter},
                                   {QStringLiteral("Einheit"), QStringLiteral("EH"), {}, {}},
                                   amountColumn(QStringLiteral("Preis"), QStringLiteral("Preis")),
                                   {QStringLiteral("Rabatt"), QStringLiteral("Rabatt"), formatBetragWert,
                                    Qt::AlignRight | Qt::AlignVCenter},
                                   amountColumn(QStringLiteral("Gesamt"), QStringLiteral("Gesamt")),
                                   {QStringLiteral("Text"), QStringLiteral("Text"), {}, {}}});
    ui->gr_positionen->setColumnWidths({90, 220, 70, 50, 80, 60, 90});
    // The grid saves its row through positionSpeichern, the same check that saving and preview run
    // first.
    ui->gr_positionen->setSaveHook([this] { return positionSpeichern(); });
    ui->gr_kunden->setDataSet(m_kunden);
    ui->gr_kunden->setColumns({{QStringLiteral("Kunde"), QStringLiteral("Kunde"), {}, {}},
                               {QStringLiteral("Name_KU"), QStringLiteral("Name"), {}, {}}});
    ui->gr_kunden->setColumnWidths({60});
    ui->gr_artikel->setDataSet(m_artikel);
    ui->gr_artikel->setColumns({{QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                                {QStringLiteral("Name_AR"), QStringLiteral("Name"), {}, {}}});
    ui->gr_artikel->setColumnWidths({90});
    ui->gr_vorgaenge->setDataSet(m_vorgaenge);
    ui->gr_vorgaenge->setColumns({{QStringLiteral("ID_VG"), QStringLiteral("Vorg. Nr."), {}, {}},
                                  {QStringLiteral("Text_kurz"), QStringLiteral("Name"), {}, {}}});
    ui->gr_vorgaenge->setColumnWidths({70});

    verbinden();

    // Leaving these six fields runs their exit checks through eventFilter; focus-in and F3/F5 are
    // handled there too.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->ed_kunde_re, ui->ed_vorgang, ui->ed_artikel, ui->ed_menge,
                                                      ui->cb_preis, ui->ed_rabatt})
        w->installEventFilter(this);
    m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    m_feldstil->setKeyField(ui->ed_kunde_re);
    m_feldstil->setKeyField(ui->ed_vorgang);
    m_feldstil->setKeyField(ui->ed_artikel);
    // Sets the panel colours for the current type and starts with an empty, enabled header.
    modusAnzeigen();
    erfassungAbbrechen();
}

TBelegerfassung::~TBelegerfassung() {
    handlerTrennen(this);
    // The filter is removed before the widgets are torn down, so focus changes during destruction
    // no longer reach eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->ed_kunde_re, ui->ed_vorgang, ui->ed_artikel, ui->ed_menge,
                                                      ui->cb_preis, ui->ed_rabatt})
        w->removeEventFilter(this);
}

void TBelegerfassung::verbinden() {
    // The price is a drop-down of the trip's prices that also takes any
    // typed price: it is read when left, not bound.
    connect(m_positionen, &DataSet::currentChanged, this, [this] { preislisteAktualisieren(); });
    connect(m_positionen, &DataSet::opened, this, [this] { preislisteAktualisieren(); });
    connect(m_positionen, &DataSet::closed, this, [this] { preislisteAktualisieren(); });
    // Only a change to the current row re-shows the price; changes to other rows leave the combo
    // box alone.
    connect(m_positionen, &DataSet::rowChanged, this, [this](int row) {
        if (row == m_positionen->currentIndex())
            preisZeigen();
    });
    // Choosing an entry from the list has the same effect as leaving the field.
    connect(ui->cb_preis, &QComboBox::activated, this, [this] { cb_preisExit(); });

    connect(ui->gr_kunden->view(), &QTableView::doubleClicked, this, [this] { gr_kundenDoppelklick(); });
    connect(ui->gr_artikel->view(), &QTableView::doubleClicked, this, [this] { gr_artikelDoppelklick(); });
    connect(ui->gr_vorgaenge->view(), &QTableView::doubleClicked, this, [this] { gr_vorgaengeDoppelklick(); });
    connect(ui->cb_kundengruppe, &QComboBox::currentIndexChanged, this, [this] {
        gruppenfilterGewaehlt(ui->cb_kundengruppe, m_kunden, QStringLiteral("pvonkundengruppe"),
                              QStringLiteral("pbiskundengruppe"));
    });
    connect(ui->cb_artikelgruppe, &QComboBox::currentIndexChanged, this, [this] {
        gruppenfilterGewaehlt(ui->cb_artikelgruppe, m_artikel, QStringLiteral("pvonartikelgruppe"),
                              QStringLiteral("pbisartikelgruppe"));
    });
    connect(ui->cb_vorgangstyp, &QComboBox::currentIndexChanged, this, [this] {
        gruppenfilterGewaehlt(ui->cb_vorgangstyp, m_vorgaenge, QStringLiteral("pvonvorgangstyp"),
                              QStringLiteral("pbisvorgangstyp"));
    });
    // Customers and articles are searched on Suchbegriff, trips on Text_kurz.
    connect(ui->ed_suche_kunde, &QLineEdit::textChanged, this,
            [this](const QString& t) { suchen(ui->gr_kunden, QStringLiteral("Suchbegriff"), t); });
    connect(ui->ed_suche_artikel, &QLineEdit::textChanged, this,
            [this](const QString& t) { suchen(ui->gr_artikel, QStringLiteral("Suchbegriff"), t); });
    connect(ui->ed_suche_vorgang, &QLineEdit::textChanged, this,
            [this](const QString& t) { suchen(ui->gr_vorgaenge, QStringLiteral("Text_kurz"), t); });
    // A name typed where the number goes is a search, shown in its picker.
    connect(ui->ed_kunde_re, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Example: typing "Mül" switches the picker to the customer page and fills its search
        // field, while "123" stays a number for the exit check.
        if (t.trimmed().isEmpty() || IstGanzzahl(t))
            return;
        ui->pc_auswahl->setCurrentWidget(ui->gr_kunden->parentWidget());
        ui->ed_suche_kunde->setText(t);
    });
    connect(ui->ed_vorgang, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.trimmed().isEmpty() || IstGanzzahl(t))
            return;
        ui->pc_auswahl->setCurrentWidget(ui->gr_vorgaenge->parentWidget());
        ui->ed_suche_vorgang->setText(t);
    });

    connect(ui->btn_kopfdaten, &QPushButton::clicked, this, [this] { btn_kopfdatenClick(); });
    connect(ui->btn_neuerkunde, &QPushButton::clicked, this, [this] { btn_neuerkundeClick(); });
    connect(ui->btn_neuervorgang, &QPushButton::clicked, this, [this] { btn_neuervorgangClick(); });
    connect(ui->btn_positionanfuegen, &QPushButton::clicked, this, [this] { btn_positionanfuegenClick(); });
    connect(ui->btn_positioneinfuegen, &QPushButton::clicked, this, [this] { btn_positioneinfuegenClick(); });
    connect(ui->btn_artikelerstellen, &QPushButton::clicked, this, [this] { btn_artikelerstellenClick(); });
    connect(ui->nav_positionen, &QToolButton::clicked, this, [this] { nav_positionenLoeschen(); });
    // All three outputs go through speichern and differ only in the Ausgabeart passed on.
    connect(ui->btn_drucken, &QPushButton::clicked, this, [this] { speichern(Ausgabeart::Drucken); });
    connect(ui->btn_ohnedruck, &QPushButton::clicked, this, [this] { speichern(Ausgabeart::OhneDruck); });
    connect(ui->btn_email, &QPushButton::clicked, this, [this] { speichern(Ausgabeart::Email); });
    connect(ui->btn_xrechnung, &QPushButton::clicked, this, [this] { btn_xrechnungClick(); });
    connect(ui->btn_vorschau, &QPushButton::clicked, this, [this] { btn_vorschauClick(); });
    connect(ui->btn_abbruch, &QPushButton::clicked, this, [this] { erfassungAbbrechen(); });
    connect(ui->btn_kopftext, &QPushButton::clicked, this, [this] { textBearbeiten(true); });
    connect(ui->btn_abschlusstext, &QPushButton::clicked, this, [this] { textBearbeiten(false); });
    connect(ui->btn_zusatztext, &QPushButton::clicked, this, [this] { btn_zusatztextClick(); });
    connect(ui->btn_versionen, &QPushButton::clicked, this, [this] {
        // The button only acts once an invoice has been loaded for a change; it is hidden
        // otherwise.
        if (m_zustand.geaendert)
            BelegversionenZeigen(this, Sitzung.AktuelleFirma, Belegart::Rechnung, m_zustand.geaendert->periode,
                                 m_zustand.geaendert->nummer);
    });
}

// ================================================================ state

void TBelegerfassung::belegartSetzen(Belegart art) {
    m_zustand.art = art;
    modusAnzeigen();
}

// Change mode counts only for invoices, so a registration with aenderung set is still entered as a
// new one.
bool TBelegerfassung::aenderungsmodus() const { return m_zustand.aenderung && belegart() == Belegart::Rechnung; }

// btn_kopfdatenClick disables the header panel when positions start and erfassungAbbrechen
// re-enables it, so this flag tells the two phases apart.
bool TBelegerfassung::positionserfassung() const { return !ui->pn_kopf->isEnabled(); }

// Needs both a bound-field edit and an open position table before any row is looked at.
bool TBelegerfassung::positionenErfasst() {
    // The empty position offered when the header is accepted is no input.
    if (!m_positionenBearbeitet || !m_positionen->isOpen())
        return false;
    const int artikel = m_positionen->fieldIndex(QStringLiteral("Artikel"));
    const int anzahl = m_positionen->recordCount();
    // Only a non-blank article counts. Example: three rows, one holding "A1", gives true, while
    // rows with only a quantity or text give false.
    for (int r = 0; r < anzahl; ++r)
        if (!m_positionen->rowValue(r, artikel).toString().trimmed().isEmpty())
            return true;
    return false;
}

void TBelegerfassung::texteSetzen(const QString& kopftext, const QString& fusstext) {
    m_zustand.kopftext = kopftext;
    m_zustand.fusstext = fusstext;
}

int TBelegerfassung::vorgangsnummer() const {
    int nr = 0;
    // Returns nr as IstGanzzahl leaves it, starting from 0.
    IstGanzzahl(ui->ed_vorgang->text(), &nr);
    return nr;
}

void TBelegerfassung::meldung(const QString& text) { seam::message(text, this); }

TBelegKopf TBelegerfassung::belegKopf() const {
    TBelegKopf k;
    k.art = belegart();
    k.kunde = ui->ed_kunde_re->text();
    k.vorgang = ui->ed_vorgang->text();
    k.buchungsnummer = ui->ed_buchungsnummer->text();
    k.datum = ui->ed_datum_re->selectedDate();
    k.kopftext = m_zustand.kopftext;
    k.fusstext = m_zustand.fusstext;
    k.hinweis = m_zustand.hinweis;
    // Object and place go out as text, "0" for none.
    k.objektnummer = QString::number(m_zustand.objektnummer);
    k.ort = QString::number(m_zustand.ort);
    k.aenderung = aenderungsmodus();
    // The period, number and paid state of the changed invoice travel with the header only in
    // change mode, so a change keeps them.
    if (k.aenderung && m_zustand.geaendert) {
        k.periodeMerken = m_zustand.geaendert->periode;
        k.nummerMerken = m_zustand.geaendert->nummer;
        k.bezahltMerken = m_zustand.geaendert->bezahlt;
        k.bezahltAmMerken = m_zustand.geaendert->bezahltAm;
    }
    return k;
}

void TBelegerfassung::modusAnzeigen() {
    const bool re = belegart() == Belegart::Rechnung;
    // The stored colour values are turned into a colour and applied to both the header and footer
    // panels.
    const QColor farbe = farbeAusWert(re ? kFarbeRechnung : kFarbeAnmeldung);
    for (QFrame* p : {ui->pn_kopf, ui->pn_fuss}) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, farbe);
        pal.setColor(QPalette::WindowText, Qt::white);
        p->setPalette(pal);
    }
    ui->btn_kopfdaten->setText(re ? QStringLiteral("Rechnung erfassen") : QStringLiteral("Anmeldung erfassen"));
    // Structured invoice output is offered only for invoices.
    ui->btn_xrechnung->setVisible(re);
}

void TBelegerfassung::fortschritt(int position, int anzahl) {
    // The maximum is at least 1: with 0 the range would be 0..0, which QProgressBar shows as a
    // busy indicator.
    ui->pb_fortschritt->setMaximum(qMax(anzahl, 1));
    ui->pb_fortschritt->setValue(position);
    ui->pb_fortschritt->show();
}

// ================================================================ show and close

void TBelegerfassung::oeffnen() {
    // Picks up a focus colour changed in the settings since the last opening.
    m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    modusAnzeigen();
    mwstFuellen();
    // Resets the entry before the pickers open, so the header is empty and enabled.
    erfassungAbbrechen();
    auswahllistenOeffnen();
    // The new-customer and new-trip buttons are shown only when those screens exist.
    ui->btn_neuerkunde->setVisible(frm_kundenstammdaten != nullptr);
    ui->btn_neuervorgang->setVisible(frm_vorgaenge != nullptr);
    ui->ed_kunde_re->setFocus();
}

void TBelegerfassung::schliessen() {
    // Resets the opener and object data, so the next opening starts as a plain entry.
    m_zustand.oeffner = Oeffnerart::Keiner;
    m_zustand.objektnummer = 0;
    m_zustand.ort = 0;
    // An edited row is saved if possible and otherwise cancelled before the table closes.
    if (m_positionen->isEditing() && !positionSpeichern())
        m_positionen->cancel();
    m_positionen->close();
    m_kunden->close();
    m_artikel->close();
    m_vorgaenge->close();
}

void TBelegerfassung::mwstFuellen() {
    abfangen(this, [&] { MwStAuswahlFuellen(ui->cb_mwst); });
    // Reloading after the refill lets the VAT box show the current row's value again.
    m_binder->load();
}

void TBelegerfassung::auswahllistenOeffnen() {
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    abfangen(this, [&] {
        // Blocked so that refilling the group boxes does not fire gruppenfilterGewaehlt and reopen
        // each list.
        const QSignalBlocker b1(ui->cb_kundengruppe);
        const QSignalBlocker b2(ui->cb_artikelgruppe);
        const QSignalBlocker b3(ui->cb_vorgangstyp);
        fillGroupList(ui->cb_kundengruppe, db,
                      groupListSql(QStringLiteral("Kundengruppen"), QStringLiteral("Kundengruppe"),
                                   QStringLiteral("Name_KG"), tx("sk_6")));
        fillGroupList(ui->cb_artikelgruppe, db,
                      groupListSql(QStringLiteral("Artikelgruppen"), QStringLiteral("Artikelgruppe"),
                                   QStringLiteral("Name_AG"), tx("sk_6")));
        fillGroupList(ui->cb_vorgangstyp, db,
                      groupListSql(QStringLiteral("Vorgangstypen"), QStringLiteral("Vorgangstyp"),
                                   QStringLiteral("Text_kurz"), QStringLiteral("Alle Typen")));
    });
    for (QLineEdit* s : {ui->ed_suche_kunde, ui->ed_suche_artikel, ui->ed_suche_vorgang}) {
        // Cleared without signals, so suchen does not run against lists that are about to reopen.
        const QSignalBlocker b(s);
        s->clear();
    }
    // pfirma occurs only in the customer statement.
    m_kunden->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
    abfangen(this, [&] {
        for (auto [liste, grid, von, bis] :
             {std::tuple{m_kunden, ui->gr_kunden, "pvonkundengruppe", "pbiskundengruppe"},
              std::tuple{m_artikel, ui->gr_artikel, "pvonartikelgruppe", "pbisartikelgruppe"},
              std::tuple{m_vorgaenge, ui->gr_vorgaenge, "pvonvorgangstyp", "pbisvorgangstyp"}}) {
            // Each list starts over the full range 0 to kBisGruppe with its grid filter cleared,
            // then opens.
            liste->setParam(QString::fromLatin1(von), 0);
            liste->setParam(QString::fromLatin1(bis), kBisGruppe);
            grid->applyFilter(QString());
            liste->open();
        }
    });
}

void TBelegerfassung::gruppenfilterGewaehlt(QComboBox* box, DataSet* liste, const QString& von, const QString& bis) {
    const int gruppe = selectedGroup(box);
    // "All groups" gives the range 0 to kBisGruppe, while a single group gives itself at both
    // ends, e.g. group 4 selects between 4 and 4.
    liste->setParam(von, gruppe == kAllGroups ? 0 : gruppe);
    liste->setParam(bis, gruppe == kAllGroups ? kBisGruppe : gruppe);
    abfangen(this, [&] { liste->open(); });
}

void TBelegerfassung::suchen(DataGrid* grid, const QString& feld, const QString& text) {
    // Typing before the list is open changes nothing.
    if (!grid->dataSet() || !grid->dataSet()->isOpen())
        return;
    const QString t = text.trimmed();
    // A condition that cannot be applied leaves the list unfiltered.
    grid->applyFilter(t.isEmpty() ? QString() : likePrefix(feld, t));
}

// ================================================================ header

bool TBelegerfassung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Another window or a drop-down list taking the focus is no leaving.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        // m_imVerlassen keeps focus changes made while an exit handler runs from starting another
        // exit check.
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason || m_imVerlassen)
            return false;
        // Going from a header field into its own picker to choose what was
        // searched for is no leaving either: the search stays, unchecked.
        QWidget* neu = QApplication::focusWidget();
        // True when the new focus lies anywhere on the page that holds the given picker grid.
        const auto inAuswahl = [neu](DataGrid* grid) { return neu && grid->parentWidget()->isAncestorOf(neu); };
        if ((watched == ui->ed_kunde_re && inAuswahl(ui->gr_kunden)) ||
            (watched == ui->ed_vorgang && inAuswahl(ui->gr_vorgaenge)))
            return false;
        m_imVerlassen = true;
        if (watched == ui->ed_kunde_re)
            ed_kunde_reExit();
        else if (watched == ui->ed_vorgang)
            ed_vorgangExit();
        else if (watched == ui->ed_artikel)
            ed_artikelExit();
        else if (watched == ui->ed_menge)
            ed_mengeExit();
        else if (watched == ui->cb_preis)
            cb_preisExit();
        else if (watched == ui->ed_rabatt)
            ed_rabattExit();
        m_imVerlassen = false;
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == ui->ed_artikel)
            ed_artikelEnter();
        else if (watched == ui->ed_menge)
            ed_mengeEnter();
    } else if (event->type() == QEvent::KeyPress && watched == ui->ed_artikel) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        // F3 and F5 in the article field are consumed and go no further.
        if (taste == Qt::Key_F3) {
            ed_artikelF3();
            return true;
        }
        if (taste == Qt::Key_F5) {
            ed_artikelF5();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBelegerfassung::ed_kunde_reExit() {
    if (ui->ed_kunde_re->text().trimmed().isEmpty())
        return;
    // The search is cleared so the customer list is not left filtered by the text just checked.
    ui->ed_suche_kunde->clear();
    abfangen(this, [&] {
        const TFeldPruefung p = KundeFeldVerlassen(ui->ed_kunde_re->text());
        // The check decides whether the field is emptied. The shown name is replaced even when it
        // is empty, and a message appears only when there is one.
        if (p.feldLeeren)
            ui->ed_kunde_re->clear();
        ui->ed_kundenname->setText(p.name);
        if (!p.meldung.isEmpty())
            meldung(p.meldung);
    });
}

void TBelegerfassung::ed_vorgangExit() {
    if (ui->ed_vorgang->text().trimmed().isEmpty())
        return;
    // Same handling as the customer field, for the trip.
    ui->ed_suche_vorgang->clear();
    abfangen(this, [&] {
        const TFeldPruefung p = VorgangFeldVerlassen(ui->ed_vorgang->text());
        if (p.feldLeeren)
            ui->ed_vorgang->clear();
        ui->ed_vorgangsname->setText(p.name);
        if (!p.meldung.isEmpty())
            meldung(p.meldung);
    });
}

void TBelegerfassung::btn_kopfdatenClick() {
    // Whether the header is accepted: the checks, the question, the period
    // and the local table ready for positions.
    const auto annehmen = [this]() -> bool {
        // Each check inside annehmen stops acceptance, and focus moves to the field named in the
        // result.
        const TKopfPruefung p = KopfPruefen(ui->ed_kunde_re->text(), ui->ed_vorgang->text());
        if (!p.ok()) {
            meldung(p.meldung);
            if (p.fokus == KopfFokus::Kunde)
                ui->ed_kunde_re->setFocus();
            else if (p.fokus == KopfFokus::Vorgang)
                ui->ed_vorgang->setFocus();
            return false;
        }
        // A missing booking number is only a question; answering yes goes on without one.
        if (BuchungsnummerFehlt(ui->ed_buchungsnummer->text()) &&
            !seam::ask(erfassungstexte::KeineBuchungsnummer, QString(), this)) {
            ui->ed_buchungsnummer->setFocus();
            return false;
        }
        const Belegart art = belegart();
        if (aenderungsmodus()) {
            // A change needs the loaded invoice. Its positions are kept as they are, and its
            // loaded texts are not replaced by suggestions.
            if (!m_zustand.geaendert) {
                meldung(PeriodeFehltText(art));
                return false;
            }
            m_positionen->open();
            m_positionen->first();
            return true;
        }
        // A period setting of -1 is treated as no period configured for this type.
        if (PeriodeEinstellung(art) == -1) {
            meldung(PeriodeFehltText(art));
            return false;
        }
        const Oeffnerart o = m_zustand.oeffner;
        // Positions the object bookings prepared stay.
        const bool vorbereitet = (art == Belegart::Rechnung && o == Oeffnerart::Objektbuchungen2) ||
                                 (art == Belegart::Anmeldung && o == Oeffnerart::ObjektbuchungenAB);
        if (!vorbereitet)
            LokaleTabelleLeeren();
        m_positionen->open();
        // Starts with one empty row so entry can begin at once; positionenErfasst ignores it until
        // it is edited.
        if (m_positionen->isEmpty())
            positionAnhaengen();
        texteSetzen(KopftextVorschlag(art).join(u'\n'), FusstextVorschlag(art).join(u'\n'));
        return true;
    };
    bool angenommen = false;
    // The panels switch only when annehmen returned true without throwing.
    if (!abfangen(this, [&] { angenommen = annehmen(); }) || !angenommen)
        return;
    ui->pn_position->setEnabled(true);
    ui->gr_positionen->setEnabled(true);
    ui->pn_fuss->setEnabled(true);
    // Locking the header is what positionserfassung reads as position entry.
    ui->pn_kopf->setEnabled(false);
    ui->pc_auswahl->setCurrentIndex(1);
    ui->ed_artikel->setFocus();
}

void TBelegerfassung::btn_neuerkundeClick() {
    // The customer master as a picker (caller code "RS") on the typed
    // customer; it hands over through kundeUebernehmen.
    if (frm_kundenstammdaten)
        frm_kundenstammdaten->alsAuswahlZeigen(kundenauswahl::Rechnung, ui->ed_kunde_re->text().trimmed());
}

void TBelegerfassung::btn_neuervorgangClick() {
    // The trip screen as a picker on the typed trip, "Vorgang übergeben"
    // visible; it hands over through vorgangUebernehmen.
    if (!frm_vorgaenge)
        return;
    // -1 is handed over when the field holds no whole number.
    int nr = -1;
    if (!IstGanzzahl(ui->ed_vorgang->text(), &nr))
        nr = -1;
    frm_vorgaenge->alsAuswahlZeigen(vorgangsauswahl::Rechnung, nr);
}

bool TBelegerfassung::kundeUebernehmen(int kunde, const QString& name) {
    // The header is locked while positions are entered: a customer handed
    // over then would bypass the header checks.
    if (positionserfassung()) {
        meldung(erfassungstexte::KundeWaehrendErfassung());
        return false;
    }
    ui->ed_kunde_re->setText(QString::number(kunde));
    ui->ed_kundenname->setText(name);
    ui->ed_kunde_re->setFocus();
    return true;
}

void TBelegerfassung::vorgangUebernehmen(int vorgang, const QString& name) {
    // Same rule as kundeUebernehmen, without a result for the caller.
    if (positionserfassung()) {
        meldung(erfassungstexte::VorgangWaehrendErfassung);
        return;
    }
    ui->ed_vorgang->setText(QString::number(vorgang));
    ui->ed_vorgangsname->setText(name);
    ui->ed_vorgang->setFocus();
}

// ================================================================ openers

void TBelegerfassung::ausTischeverwaltung(const QString& vorgang, const QString& buchungsnummer) {
    ui->ed_vorgang->setText(vorgang);
    ui->ed_buchungsnummer->setText(buchungsnummer);
    m_zustand.oeffner = Oeffnerart::Tischeverwaltung;
    // The trip is checked at once so its name shows before the header is accepted.
    ed_vorgangExit();
}

void TBelegerfassung::ausObjektbuchung(const TBelegVorgabe& vorgabe, const QList<TLokalePosition>& positionen) {
    const bool rechnung = belegart() == Belegart::Rechnung;
    ui->ed_kunde_re->setText(vorgabe.kunde);
    ui->ed_vorgang->setText(vorgabe.vorgang);
    ui->ed_buchungsnummer->setText(vorgabe.buchungsnummer);
    m_zustand.objektnummer = objektZahl(vorgabe.objektnummer);
    m_zustand.ort = objektZahl(vorgabe.ort);
    // This opener is in place while the exit checks run; it is replaced just below.
    m_zustand.oeffner = Oeffnerart::Objektbuchungen;
    ed_kunde_reExit();
    ed_vorgangExit();
    // The prepared positions survive accepting the header under these marks.
    m_zustand.oeffner = rechnung ? Oeffnerart::Objektbuchungen2 : Oeffnerart::ObjektbuchungenAB;
    const bool geschrieben = abfangen(this, [&] {
        // Closed before the local table is rewritten, so the reopen in btn_kopfdatenClick reads
        // the new rows.
        m_positionen->close();
        LokalePositionenSchreiben(positionen);
    });
    // The header is accepted only when the prepared positions were written.
    if (geschrieben)
        btn_kopfdatenClick();
}

// ================================================================ pickers

void TBelegerfassung::gr_kundenDoppelklick() {
    if (!m_kunden->isOpen() || m_kunden->currentIndex() < 0)
        return;
    // A customer is not taken over once the header is locked.
    if (!ui->pn_kopf->isEnabled()) {
        meldung(erfassungstexte::KundeWaehrendErfassung());
        return;
    }
    ui->ed_kunde_re->setText(m_kunden->asString(QStringLiteral("Kunde")));
    ui->ed_kundenname->setText(m_kunden->asString(QStringLiteral("Name_KU")));
    abfangen(this, [&] {
        // The name is re-read from the customer master and replaces the list's name when the
        // customer is found.
        const TKundenDaten k = KundenDatenLesen(QString::number(Sitzung.AktuelleFirma), ui->ed_kunde_re->text());
        if (k.Gefunden)
            ui->ed_kundenname->setText(k.Name_KU);
    });
}

void TBelegerfassung::gr_vorgaengeDoppelklick() {
    if (!m_vorgaenge->isOpen() || m_vorgaenge->currentIndex() < 0)
        return;
    if (!ui->pn_kopf->isEnabled()) {
        meldung(erfassungstexte::VorgangWaehrendErfassung);
        return;
    }
    ui->ed_vorgang->setText(m_vorgaenge->asString(QStringLiteral("ID_VG")));
    ui->ed_vorgangsname->setText(m_vorgaenge->asString(QStringLiteral("Text_kurz")));
}

void TBelegerfassung::gr_artikelDoppelklick() {
    if (!m_artikel->isOpen() || m_artikel->currentIndex() < 0)
        return;
    // Articles go only into positions, so the header must be accepted first.
    if (!ui->gr_positionen->isEnabled()) {
        meldung(erfassungstexte::ArtikelNichtUebergebbar());
        return;
    }
    TArtikelDaten a;
    a.Gefunden = true;
    a.Artikel = m_artikel->asString(QStringLiteral("Artikel"));
    a.Name_AR = m_artikel->asString(QStringLiteral("Name_AR"));
    artikelUebernehmen(a);
}

void TBelegerfassung::artikelUebernehmen(const TArtikelDaten& artikel) {
    if (!m_positionen->isOpen())
        return;
    // Without a current row one is appended; if that still gives none, nothing is taken over.
    if (m_positionen->currentIndex() < 0)
        positionAnhaengen();
    if (m_positionen->currentIndex() < 0)
        return;
    ui->ed_artikel->setFocus();
    if (!m_positionen->isEditing())
        m_positionen->edit();
    m_positionen->setValue(QStringLiteral("Artikel"), artikel.Artikel);
    m_positionen->setValue(QStringLiteral("ArtikelName"), artikel.Name_AR);
    m_positionenBearbeitet = true;
}

void TBelegerfassung::kundenlisteNeuLaden() {
    // Closed lists are left alone; auswahllistenOeffnen loads them on the next opening.
    if (m_kunden->isOpen())
        m_kunden->refresh();
}

void TBelegerfassung::vorgangslisteNeuLaden() {
    if (m_vorgaenge->isOpen())
        m_vorgaenge->refresh();
}

void TBelegerfassung::artikellisteNeuLaden() {
    if (m_artikel->isOpen())
        m_artikel->refresh();
}

// ================================================================ saving

void TBelegerfassung::speichern(Ausgabeart ausgabe) {
    if (!m_positionen->isOpen()) {
        meldung(tx("sm_24"));
        return;
    }
    // The current row must pass its own save before the document is saved.
    if (!positionSpeichern())
        return;
    // The header is read once, before the transaction, so every step sees the same values.
    const TBelegKopf kopf = belegKopf();
    int kunde = 0;
    // A customer field that is not a whole number is handed on as 0.
    IstGanzzahl(kopf.kunde, &kunde);
    // Called by BelegSpeichern with the assigned period and number. An invoice is remembered there
    // as the one btn_xrechnungClick falls back to.
    const auto ausgeben = [&](int periode, int nummer) {
        BelegAusgeben(kopf.art, ausgabe, periode, nummer, kunde);
        if (kopf.art == Belegart::Rechnung) {
            m_letzteRechnung.emplace();
            m_letzteRechnung->periode = periode;
            m_letzteRechnung->nummer = nummer;
        }
    };
    const auto schritt = [this](int position, int anzahl) { fortschritt(position, anzahl); };
    // On failure only the progress bar hides. The entry stays as it was, so the user can correct
    // it and save again.
    if (!abfangen(this, [&] { inTransaktion([&] { BelegSpeichern(kopf, ausgeben, schritt); }); })) {
        ui->pb_fortschritt->hide();
        return;
    }
    if (ausgabe == Ausgabeart::OhneDruck)
        meldung(kopf.art == Belegart::Rechnung ? erfassungstexte::RechnungGespeichert
                                               : erfassungstexte::AnmeldungGespeichert);
    // After success the screen returns to an empty header.
    erfassungAbbrechen();
}

void TBelegerfassung::btn_xrechnungClick() {
    // an invoice loaded for a change (its header shown) is the one meant
    const std::optional<TGeaenderteRechnung> r =
        aenderungsmodus() && m_zustand.geaendert ? m_zustand.geaendert : m_letzteRechnung;
    if (!r) {
        meldung(QStringLiteral("Bitte zuerst eine Rechnung speichern."));
        return;
    }
    QString datei;
    if (abfangen(this, [&] {
            // Written to the PDF folder from the settings, and the path comes back for the
            // message.
            datei = XRechnungSchreiben(Sitzung.AktuelleFirma, r->periode, r->nummer, TEinstellungen::instanz().pdfAblage());
        }))
        meldung(QStringLiteral("Die XRechnung wurde gespeichert:\r\r") + QDir::toNativeSeparators(datei));
}

void TBelegerfassung::btn_vorschauClick() {
    if (!m_positionen->isOpen()) {
        meldung(tx("sm_39"));
        return;
    }
    if (!positionSpeichern())
        return;
    const auto schritt = [this](int position, int anzahl) { fortschritt(position, anzahl); };
    report::RenderedReport bericht;
    // The preview runs inside the same rollback-notice wrapper as saving.
    const bool gerendert =
        abfangen(this, [&] { inTransaktion([&] { bericht = BelegVorschau(belegKopf(), schritt).bericht; }); });
    // The progress bar is reset and hidden whether or not rendering succeeded.
    ui->pb_fortschritt->reset();
    ui->pb_fortschritt->hide();
    // A preview without pages is not shown.
    if (gerendert && bericht.pageCount() > 0)
        Tfrm_vorschau::anzeigen(std::move(bericht), this);
}

// ================================================================ texts

void TBelegerfassung::textBearbeiten(bool kopf) {
    // Edits one of the two texts in place through the reference.
    QString& text = kopf ? m_zustand.kopftext : m_zustand.fusstext;
    const std::optional<QStringList> zeilen =
        Tfrm_kopftext::bearbeiten(this, tx(kopf ? "sk_2" : "sk_4"), tx(kopf ? "sk_3" : "sk_5"), TextZeilen(text));
    // Closed without handing over: the text stays as it was.
    if (zeilen)
        text = ZeilenVerbinden(*zeilen);
}

void TBelegerfassung::btn_zusatztextClick() {
    if (!m_positionen->isOpen())
        return;
    // The text belongs to a position: without one a new one is started.
    if (m_positionen->currentIndex() < 0 && !abfangen(this, [&] { positionAnhaengen(); }))
        return;
    if (m_positionen->currentIndex() < 0)
        return;
    {
        // The dialog works on the current position row and is destroyed before focus moves on.
        Tfrm_texteerfassen dialog(*m_positionen, this);
        dialog.exec();
    }
    ui->ed_text->setFocus();
}

void TBelegerfassung::erfassungAbbrechen() {
    // Resets everything except the loaded invoice, the opener, the object data and the texts. With
    // aenderung false, aenderungsmodus is false even while geaendert still holds the last invoice.
    m_positionen->close();
    m_positionenBearbeitet = false;
    ui->pn_position->setEnabled(false);
    ui->gr_positionen->setEnabled(false);
    ui->pn_fuss->setEnabled(false);
    ui->pb_fortschritt->hide();
    m_zustand.hinweis.clear();
    m_zustand.aenderung = false;
    ui->btn_versionen->hide();
    ui->pn_kopf->setEnabled(true);
    // A new entry always starts dated today.
    ui->ed_datum_re->setSelectedDate(seam::today());
    for (QLineEdit* e :
         {ui->ed_kunde_re, ui->ed_kundenname, ui->ed_vorgang, ui->ed_vorgangsname, ui->ed_buchungsnummer})
        e->clear();
    ui->ed_kunde_re->setFocus();
}

// ================================================================ changing an invoice

void TBelegerfassung::rechnungAendern(int periode, int nummer) {
    // Registrations are never changed.
    if (belegart() != Belegart::Rechnung)
        return;
    // Coming from object bookings the question is skipped, since rechnungAendernAusObjektbuchungen
    // sets that opener.
    if (m_zustand.oeffner != Oeffnerart::Objektbuchungen &&
        !seam::ask(erfassungstexte::RechnungAendernFrage(nummer), QString(), this))
        return;
    // Loading errors are shown by abfangen, and the screen is then left as it was.
    abfangen(this, [&] { aenderungUebernehmen(RechnungAendernLaden(periode, nummer)); });
}

void TBelegerfassung::rechnungAendernAusObjektbuchungen(int periode, int nummer) {
    m_zustand.oeffner = Oeffnerart::Objektbuchungen;
    bool vorhanden = false;
    // The invoice's existence is checked before rechnungAendern asks anything.
    if (!abfangen(this, [&] { vorhanden = RechnungVorhanden(periode, nummer); }))
        return;
    if (!vorhanden) {
        meldung(erfassungstexte::RechnungNichtGefunden);
        return;
    }
    rechnungAendern(periode, nummer);
}

void TBelegerfassung::aenderungUebernehmen(const TRechnungAenderung& a) {
    // Clears the screen first, then fills it with the loaded invoice, date included.
    erfassungAbbrechen();
    ui->ed_datum_re->setSelectedDate(a.datum);
    ui->ed_kunde_re->setText(a.kunde);
    ui->ed_kundenname->setText(a.kundenname);
    ui->ed_vorgang->setText(a.vorgang);
    ui->ed_vorgangsname->setText(a.vorgangsname);
    ui->ed_buchungsnummer->setText(a.buchungsnummer);
    m_zustand.geaendert = TGeaenderteRechnung{a.periode, a.nummer, a.bezahlt, a.bezahltAm};
    // The note is held to at most kHinweisLaenge characters.
    m_zustand.hinweis = cutToWidth(a.hinweis, kHinweisLaenge);
    m_zustand.objektnummer = objektZahl(a.objektnummer);
    m_zustand.ort = objektZahl(a.ort);
    texteSetzen(a.kopftext, a.fusstext);
    // Emitted before aenderung is set, so a receiver calling aenderungsmodus still gets false.
    emit aenderungGeladen();
    ui->ed_kunde_re->setFocus();
    m_zustand.aenderung = true;
    ui->btn_versionen->show();
}

} // namespace zelvano
