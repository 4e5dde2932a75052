#include "documents/u_rechnungen.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/u_main.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "documents/udm_rechnungen.h"
#include "masterdata/artikel_logik.h"
#include "masterdata/u_artikelstammdaten.h"
#include "masterdata/u_kundenstammdaten.h"
#include "trips/u_vorgaenge.h"
#include "platform/colors.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/searchfilter.h"
#include "platform/seams.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <tuple>

namespace zelvano {

namespace {

QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// Stored colour values of the header and footer panels: #093B90 for
// invoices, #800000 for registrations.
constexpr qint32 kFarbeRechnung = 9452297;
constexpr qint32 kFarbeAnmeldung = 128;
// The range of every group of a pick list ("Alle Gruppen").
constexpr int kBisGruppe = 32767;

QLineEdit* textFeld(const QString& name, int maxLaenge, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    return e;
}

QDoubleSpinBox* zahlFeld(const QString& name, QWidget* parent) {
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(name);
    e->setLocale(QLocale(QLocale::German, QLocale::Germany));
    e->setDecimals(2);
    e->setRange(-999999999.99, 999999999.99);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setGroupSeparatorShown(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* knopf(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter in a field moves on; it never clicks a button of the form.
    b->setAutoDefault(false);
    return b;
}

QComboBox* gruppenfilter(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumContentsLength(14);
    return c;
}

const QString kKundenSql = QStringLiteral(
    "select * from Kundenstamm where Firma =:pfirma and Kundengruppe between :pvonkundengruppe and :pbiskundengruppe "
    "and Kunde <> 0 and Sichtbar = 1 order by Name_KU");
const QString kArtikelSql = QStringLiteral("select * from Artikelstamm where Artikelgruppe between :pvonartikelgruppe and "
                                           ":pbisartikelgruppe and Sichtbar = 1 order by Name_AR");
const QString kVorgaengeSql = QStringLiteral("select * from Vorgaenge where Vorgangstyp between :pvonvorgangstyp and "
                                             ":pbisvorgangstyp and Sichtbar = 1 order by DatumZeit desc,Text_kurz");

} // namespace

// ================================================================ construction

Tfrm_rechnungen::Tfrm_rechnungen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_rechnungen"));
    setWindowTitle(QStringLiteral("Rechnungen"));
    if (!dm_datenbank)
        throw std::logic_error("frm_rechnungen needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;

    tbl_positionen = new DataSet(dm_datenbank->Datenbank_Verbindung_Lokal, this);
    tbl_positionen->setObjectName(QStringLiteral("tbl_positionen"));
    tbl_positionen->setSql(LokalePositionenSql());
    tbl_positionen->setUpdateTable(QStringLiteral("Artikelpositionen"));
    tbl_positionen->onNewRecord = [this](DataSet& ds) {
        LokaleZeileVorbelegen(ds, m_neueId > 0 ? m_neueId : NeueIdArtikelpositionenLokal());
    };
    // A row naming an article that does not exist is not stored; the kit
    // shows the message wherever it posts.
    tbl_positionen->beforePost = [](DataSet& ds) {
        try {
            LokalePositionPruefen(ds);
        } catch (const BelegFehler& e) {
            throw DbError(e.message());
        }
    };
    qry_kunden = new DataSet(db, this);
    qry_kunden->setObjectName(QStringLiteral("qry_kunden"));
    qry_kunden->setSql(kKundenSql);
    qry_artikel = new DataSet(db, this);
    qry_artikel->setObjectName(QStringLiteral("qry_artikel"));
    qry_artikel->setSql(kArtikelSql);
    qry_vorgaenge = new DataSet(db, this);
    qry_vorgaenge->setObjectName(QStringLiteral("qry_vorgaenge"));
    qry_vorgaenge->setSql(kVorgaengeSql);

    aufbauen();

    m_binder = new FieldBinder(tbl_positionen, this);
    m_binder->bind(ed_artikel, QStringLiteral("Artikel"));
    m_binder->bind(ed_artikelname, QStringLiteral("ArtikelName"));
    m_binder->bind(ed_einheit, QStringLiteral("Einheit"));
    m_binder->bind(ed_menge, QStringLiteral("Menge"));
    m_binder->bind(ed_rabatt, QStringLiteral("Rabatt"));
    m_binder->bind(ed_gesamt, QStringLiteral("Gesamt"));
    m_binder->bind(ed_text, QStringLiteral("Text"));
    m_binder->bind(cb_mwst, QStringLiteral("MWST"));
    // The price is a drop-down of the trip's prices that also takes any
    // typed price: it is read when left, not bound.
    connect(tbl_positionen, &DataSet::currentChanged, this, [this] { preislisteAktualisieren(); });
    connect(tbl_positionen, &DataSet::opened, this, [this] { preislisteAktualisieren(); });
    connect(tbl_positionen, &DataSet::closed, this, [this] { preislisteAktualisieren(); });
    connect(tbl_positionen, &DataSet::rowChanged, this, [this](int row) {
        if (row == tbl_positionen->currentIndex())
            preisZeigen();
    });
    connect(cb_preis, &QComboBox::activated, this, [this] { cb_preisExit(); });

    gr_positionen->setDataSet(tbl_positionen);
    gr_positionen->setColumns({{QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                               {QStringLiteral("ArtikelName"), QStringLiteral("Bezeichnung"), {}, {}},
                               {QStringLiteral("Menge"), QStringLiteral("Menge"), formatBetragWert,
                                Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("Einheit"), QStringLiteral("EH"), {}, {}},
                               amountColumn(QStringLiteral("Preis"), QStringLiteral("Preis")),
                               {QStringLiteral("Rabatt"), QStringLiteral("Rabatt"), formatBetragWert,
                                Qt::AlignRight | Qt::AlignVCenter},
                               amountColumn(QStringLiteral("Gesamt"), QStringLiteral("Gesamt")),
                               {QStringLiteral("Text"), QStringLiteral("Text"), {}, {}}});
    gr_positionen->setColumnWidths({90, 220, 70, 50, 80, 60, 90});
    gr_positionen->setSaveHook([this] { return positionSpeichern(); });
    gr_kunden->setDataSet(qry_kunden);
    gr_kunden->setColumns({{QStringLiteral("Kunde"), QStringLiteral("Kunde"), {}, {}},
                           {QStringLiteral("Name_KU"), QStringLiteral("Name"), {}, {}}});
    gr_kunden->setColumnWidths({60});
    gr_artikel->setDataSet(qry_artikel);
    gr_artikel->setColumns({{QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                            {QStringLiteral("Name_AR"), QStringLiteral("Name"), {}, {}}});
    gr_artikel->setColumnWidths({90});
    gr_vorgaenge->setDataSet(qry_vorgaenge);
    gr_vorgaenge->setColumns({{QStringLiteral("ID_VG"), QStringLiteral("Vorg. Nr."), {}, {}},
                              {QStringLiteral("Text_kurz"), QStringLiteral("Name"), {}, {}}});
    gr_vorgaenge->setColumnWidths({70});

    connect(gr_kunden->view(), &QTableView::doubleClicked, this, [this] { gr_kundenDoppelklick(); });
    connect(gr_artikel->view(), &QTableView::doubleClicked, this, [this] { gr_artikelDoppelklick(); });
    connect(gr_vorgaenge->view(), &QTableView::doubleClicked, this, [this] { gr_vorgaengeDoppelklick(); });
    connect(cb_kundengruppe, &QComboBox::currentIndexChanged, this, [this] {
        gruppenfilterGewaehlt(cb_kundengruppe, qry_kunden, QStringLiteral("pvonkundengruppe"),
                              QStringLiteral("pbiskundengruppe"));
    });
    connect(cb_artikelgruppe, &QComboBox::currentIndexChanged, this, [this] {
        gruppenfilterGewaehlt(cb_artikelgruppe, qry_artikel, QStringLiteral("pvonartikelgruppe"),
                              QStringLiteral("pbisartikelgruppe"));
    });
    connect(cb_vorgangstyp, &QComboBox::currentIndexChanged, this, [this] {
        gruppenfilterGewaehlt(cb_vorgangstyp, qry_vorgaenge, QStringLiteral("pvonvorgangstyp"),
                              QStringLiteral("pbisvorgangstyp"));
    });
    connect(ed_suche_kunde, &QLineEdit::textChanged, this,
            [this](const QString& t) { suchen(gr_kunden, QStringLiteral("Suchbegriff"), t); });
    connect(ed_suche_artikel, &QLineEdit::textChanged, this,
            [this](const QString& t) { suchen(gr_artikel, QStringLiteral("Suchbegriff"), t); });
    connect(ed_suche_vorgang, &QLineEdit::textChanged, this,
            [this](const QString& t) { suchen(gr_vorgaenge, QStringLiteral("Text_kurz"), t); });
    // A name typed where the number goes is a search.
    connect(ed_kunde_re, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty() && !IstGanzzahl(t))
            ed_suche_kunde->setText(t);
    });
    connect(ed_vorgang, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty() && !IstGanzzahl(t))
            ed_suche_vorgang->setText(t);
    });

    connect(cb_rechnungserfassung, &QCheckBox::toggled, this, [this] { modusAnzeigen(); });
    connect(btn_kopfdaten, &QPushButton::clicked, this, [this] { btn_kopfdatenClick(); });
    connect(btn_positionanfuegen, &QPushButton::clicked, this, [this] { btn_positionanfuegenClick(); });
    connect(btn_positioneinfuegen, &QPushButton::clicked, this, [this] { btn_positioneinfuegenClick(); });
    connect(btn_artikelerstellen, &QPushButton::clicked, this, [this] { btn_artikelerstellenClick(); });
    connect(nav_positionen, &QToolButton::clicked, this, [this] { nav_positionenLoeschen(); });
    connect(btn_drucken, &QPushButton::clicked, this, [this] { speichern(Ausgabeart::Drucken); });
    connect(btn_ohnedruck, &QPushButton::clicked, this, [this] { speichern(Ausgabeart::OhneDruck); });
    connect(btn_email, &QPushButton::clicked, this, [this] { speichern(Ausgabeart::Email); });
    connect(btn_vorschau, &QPushButton::clicked, this, [this] { btn_vorschauClick(); });
    connect(btn_abbruch, &QPushButton::clicked, this, [this] { btn_abbruchClick(); });
    HilfeAnbinden(btn_hilfe, hilfethema::Belege);

    for (QWidget* w : std::initializer_list<QWidget*>{ed_kunde_re, ed_vorgang, ed_artikel, ed_menge, cb_preis, ed_rabatt})
        w->installEventFilter(this);
    m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    m_feldstil->setKeyField(ed_kunde_re);
    m_feldstil->setKeyField(ed_vorgang);
    m_feldstil->setKeyField(ed_artikel);
    modusAnzeigen();
    btn_abbruchClick();
}

Tfrm_rechnungen::~Tfrm_rechnungen() {
    // Fields losing the focus while the widgets go must not reach the handlers.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    for (QWidget* w : std::initializer_list<QWidget*>{ed_kunde_re, ed_vorgang, ed_artikel, ed_menge, cb_preis, ed_rabatt})
        w->removeEventFilter(this);
}

Tfrm_rechnungen* Tfrm_rechnungen::erzeugen(bool rechnungen, QWidget* parent) {
    auto* f = new Tfrm_rechnungen(parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->cb_rechnungserfassung->setChecked(rechnungen);
    return f;
}

void Tfrm_rechnungen::menueOeffnen(bool rechnungen, QWidget* parent) { erzeugen(rechnungen, parent)->exec(); }

// ================================================================ layout

void Tfrm_rechnungen::aufbauen() {
    auto* haupt = new QVBoxLayout(this);
    pc_rechnungen = new QTabWidget(this);
    pc_rechnungen->setObjectName(QStringLiteral("pc_rechnungen"));
    haupt->addWidget(pc_rechnungen, 1);
    auto* ts_erfassung = new QWidget;
    ts_erfassung->setObjectName(QStringLiteral("ts_erfassung"));
    pc_rechnungen->addTab(ts_erfassung, QStringLiteral("Erfassung"));
    // The overviews of invoices and registrations and the text modules join
    // as tabs of their own here.

    // Form state, kept in hidden fields as the openers set them.
    auto* verborgen = new QWidget(this);
    verborgen->setObjectName(QStringLiteral("pn_verborgen"));
    verborgen->hide();
    cb_rechnungserfassung = new QCheckBox(verborgen);
    cb_rechnungserfassung->setObjectName(QStringLiteral("cb_rechnungserfassung"));
    cb_rechnungserfassung->setChecked(true);
    cb_rechnungsaenderung = new QCheckBox(verborgen);
    cb_rechnungsaenderung->setObjectName(QStringLiteral("cb_rechnungsaenderung"));
    ed_periode_re_merken = textFeld(QStringLiteral("ed_periode_re_merken"), 0, verborgen);
    ed_rechnungsnummer_merken = textFeld(QStringLiteral("ed_rechnungsnummer_merken"), 0, verborgen);
    ed_bezahlt_merken = textFeld(QStringLiteral("ed_bezahlt_merken"), 0, verborgen);
    ed_bezahltam_merken = textFeld(QStringLiteral("ed_bezahltam_merken"), 0, verborgen);
    ed_hinweis_re = textFeld(QStringLiteral("ed_hinweis_re"), 150, verborgen);
    ed_oeffner = textFeld(QStringLiteral("ed_oeffner"), 0, verborgen);
    ed_objektnummer = textFeld(QStringLiteral("ed_objektnummer"), 0, verborgen);
    ed_objektnummer->setText(QStringLiteral("0"));
    ed_ort = textFeld(QStringLiteral("ed_ort"), 0, verborgen);
    ed_ort->setText(QStringLiteral("0"));
    re_kopftext_re = new QPlainTextEdit(verborgen);
    re_kopftext_re->setObjectName(QStringLiteral("re_kopftext_re"));
    re_fusstext_re = new QPlainTextEdit(verborgen);
    re_fusstext_re->setObjectName(QStringLiteral("re_fusstext_re"));
    ed_verfuegbar = textFeld(QStringLiteral("ed_verfuegbar"), 0, verborgen);
    ed_verfuegbar->setReadOnly(true);

    auto* erfassung = new QVBoxLayout(ts_erfassung);

    // ------------------------------------------------ header and pickers
    auto* oben = new QHBoxLayout;
    pn_kopf = new QFrame(ts_erfassung);
    pn_kopf->setObjectName(QStringLiteral("pn_kopf"));
    pn_kopf->setAutoFillBackground(true);
    auto* kopf = new QGridLayout(pn_kopf);
    auto beschriftung = [](const QString& text, QWidget* parent) { return new QLabel(text, parent); };
    kopf->addWidget(beschriftung(QStringLiteral("Kunde"), pn_kopf), 0, 0);
    ed_kunde_re = textFeld(QStringLiteral("ed_kunde_re"), 0, pn_kopf);
    ed_kunde_re->setMaximumWidth(90);
    kopf->addWidget(ed_kunde_re, 0, 1);
    ed_kundenname = textFeld(QStringLiteral("ed_kundenname"), 0, pn_kopf);
    ed_kundenname->setReadOnly(true);
    ed_kundenname->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(ed_kundenname, 0, 2);
    kopf->addWidget(beschriftung(QStringLiteral("Vorgang"), pn_kopf), 1, 0);
    ed_vorgang = textFeld(QStringLiteral("ed_vorgang"), 0, pn_kopf);
    ed_vorgang->setMaximumWidth(90);
    kopf->addWidget(ed_vorgang, 1, 1);
    ed_vorgangsname = textFeld(QStringLiteral("ed_vorgangsname"), 0, pn_kopf);
    ed_vorgangsname->setReadOnly(true);
    ed_vorgangsname->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(ed_vorgangsname, 1, 2);
    kopf->addWidget(beschriftung(QStringLiteral("Buchungsnummer"), pn_kopf), 2, 0);
    ed_buchungsnummer = textFeld(QStringLiteral("ed_buchungsnummer"), 50, pn_kopf);
    kopf->addWidget(ed_buchungsnummer, 2, 1, 1, 2);
    ed_datum_re = new QCalendarWidget(pn_kopf);
    ed_datum_re->setObjectName(QStringLiteral("ed_datum_re"));
    ed_datum_re->setLocale(QLocale(QLocale::German, QLocale::Germany));
    ed_datum_re->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ed_datum_re->setGridVisible(true);
    ed_datum_re->setAutoFillBackground(true);
    ed_datum_re->setPalette(QApplication::palette(ed_datum_re));
    kopf->addWidget(ed_datum_re, 0, 3, 4, 1);
    auto* kopfKnoepfe = new QHBoxLayout;
    btn_kopfdaten = knopf(QStringLiteral("btn_kopfdaten"), QStringLiteral("Rechnung erfassen"), pn_kopf);
    btn_neuerkunde = knopf(QStringLiteral("btn_neuerkunde"), QStringLiteral("neuer Kunde"), pn_kopf);
    btn_neuervorgang = knopf(QStringLiteral("btn_neuervorgang"), QStringLiteral("neuer Vorgang"), pn_kopf);
    // "neuer Kunde" and "neuer Vorgang" show the customer master (caller
    // code "RS", positioned on ed_kunde_re) and the trip screen (positioned
    // on ed_vorgang, "Vorgang übergeben" visible) as pickers; they hand over
    // through kundeUebernehmen / vorgangUebernehmen. Shown when those
    // screens are part of the program (see oeffnen()).
    connect(btn_neuerkunde, &QPushButton::clicked, this, [this] {
        if (frm_kundenstammdaten)
            frm_kundenstammdaten->alsAuswahlZeigen(kundenauswahl::Rechnung, ed_kunde_re->text().trimmed());
    });
    connect(btn_neuervorgang, &QPushButton::clicked, this, [this] {
        if (!frm_vorgaenge)
            return;
        int nr = -1;
        if (!IstGanzzahl(ed_vorgang->text(), &nr))
            nr = -1;
        frm_vorgaenge->alsAuswahlZeigen(vorgangsauswahl::Rechnung, nr);
    });
    kopfKnoepfe->addWidget(btn_kopfdaten);
    kopfKnoepfe->addWidget(btn_neuerkunde);
    kopfKnoepfe->addWidget(btn_neuervorgang);
    kopfKnoepfe->addStretch(1);
    kopf->addLayout(kopfKnoepfe, 3, 0, 1, 3);
    kopf->setColumnStretch(2, 1);
    oben->addWidget(pn_kopf, 3);

    pc_auswahl = new QTabWidget(ts_erfassung);
    pc_auswahl->setObjectName(QStringLiteral("pc_auswahl"));
    auto auswahlSeite = [this](const QString& name, const QString& titel, const QString& gruppe, QComboBox*& filter,
                               const QString& filterName, QLineEdit*& suche, const QString& sucheName, DataGrid*& grid,
                               const QString& gridName) {
        auto* seite = new QWidget;
        seite->setObjectName(name);
        auto* l = new QVBoxLayout(seite);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(gruppe, seite));
        filter = gruppenfilter(filterName, seite);
        zeile->addWidget(filter, 1);
        zeile->addWidget(new QLabel(QStringLiteral("SB"), seite));
        suche = textFeld(sucheName, 0, seite);
        zeile->addWidget(suche, 1);
        l->addLayout(zeile);
        grid = new DataGrid(seite);
        grid->setObjectName(gridName);
        l->addWidget(grid, 1);
        pc_auswahl->addTab(seite, titel);
    };
    auswahlSeite(QStringLiteral("ts_kunden"), QStringLiteral("Kunden"), QStringLiteral("KGR"), cb_kundengruppe,
                 QStringLiteral("cb_kundengruppe"), ed_suche_kunde, QStringLiteral("ed_suche_kunde"), gr_kunden,
                 QStringLiteral("gr_kunden"));
    auswahlSeite(QStringLiteral("ts_artikel"), QStringLiteral("Artikel"), QStringLiteral("AGR"), cb_artikelgruppe,
                 QStringLiteral("cb_artikelgruppe"), ed_suche_artikel, QStringLiteral("ed_suche_artikel"), gr_artikel,
                 QStringLiteral("gr_artikel"));
    auswahlSeite(QStringLiteral("ts_vorgaenge"), QStringLiteral("Vorgänge"), QStringLiteral("VGT"), cb_vorgangstyp,
                 QStringLiteral("cb_vorgangstyp"), ed_suche_vorgang, QStringLiteral("ed_suche_vorgang"), gr_vorgaenge,
                 QStringLiteral("gr_vorgaenge"));
    oben->addWidget(pc_auswahl, 2);
    erfassung->addLayout(oben, 3);

    // ------------------------------------------------ position editor
    pn_position = new QFrame(ts_erfassung);
    pn_position->setObjectName(QStringLiteral("pn_position"));
    pn_position->setFrameShape(QFrame::StyledPanel);
    auto* pos = new QGridLayout(pn_position);
    int spalte = 0;
    auto feld = [&](const QString& titel, QWidget* w, int breite = 0) {
        pos->addWidget(new QLabel(titel, pn_position), 0, spalte);
        pos->addWidget(w, 1, spalte);
        if (breite > 0)
            w->setMinimumWidth(breite);
        ++spalte;
    };
    ed_artikel = textFeld(QStringLiteral("ed_artikel"), 15, pn_position);
    feld(QStringLiteral("Artikel"), ed_artikel, 90);
    ed_artikelname = textFeld(QStringLiteral("ed_artikelname"), 50, pn_position);
    feld(QStringLiteral("Bezeichnung"), ed_artikelname, 200);
    ed_einheit = textFeld(QStringLiteral("ed_einheit"), 10, pn_position);
    feld(QStringLiteral("EH"), ed_einheit, 50);
    ed_menge = zahlFeld(QStringLiteral("ed_menge"), pn_position);
    feld(QStringLiteral("Menge"), ed_menge, 70);
    cb_preis = new QComboBox(pn_position);
    cb_preis->setObjectName(QStringLiteral("cb_preis"));
    cb_preis->setEditable(true);
    cb_preis->setInsertPolicy(QComboBox::NoInsert);
    feld(QStringLiteral("Einzelpreis"), cb_preis, 90);
    ed_rabatt = zahlFeld(QStringLiteral("ed_rabatt"), pn_position);
    feld(QStringLiteral("Rabatt"), ed_rabatt, 60);
    ed_gesamt = zahlFeld(QStringLiteral("ed_gesamt"), pn_position);
    ed_gesamt->setReadOnly(true);
    ed_gesamt->setFocusPolicy(Qt::NoFocus);
    feld(QStringLiteral("Gesamt"), ed_gesamt, 90);
    ed_text = textFeld(QStringLiteral("ed_text"), 200, pn_position);
    feld(QStringLiteral("Text"), ed_text, 150);
    cb_mwst = new QComboBox(pn_position);
    cb_mwst->setObjectName(QStringLiteral("cb_mwst"));
    feld(QStringLiteral("VAT"), cb_mwst, 80);
    pos->setColumnStretch(1, 2);
    pos->setColumnStretch(7, 2);
    auto* posKnoepfe = new QHBoxLayout;
    btn_positionanfuegen = knopf(QStringLiteral("btn_positionanfuegen"), QStringLiteral("Position anfüg."), pn_position);
    btn_positioneinfuegen = knopf(QStringLiteral("btn_positioneinfuegen"), QStringLiteral("Position einfü."), pn_position);
    btn_artikelerstellen = knopf(QStringLiteral("btn_artikelerstellen"), QStringLiteral("Artikel erstellen"), pn_position);
    btn_zusatztext = knopf(QStringLiteral("btn_zusatztext"), QString(), pn_position);
    btn_zusatztext->setToolTip(QStringLiteral("Zusatztext der Position"));
    // The additional-text editor of a position is still to come; until then
    // the button is not offered.
    btn_zusatztext->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{btn_positionanfuegen, btn_positioneinfuegen, btn_artikelerstellen,
                                                      btn_zusatztext})
        posKnoepfe->addWidget(w);
    posKnoepfe->addStretch(1);
    pos->addLayout(posKnoepfe, 2, 0, 1, spalte);
    erfassung->addWidget(pn_position);
    QWidget::setTabOrder(ed_artikel, ed_artikelname);
    QWidget::setTabOrder(ed_artikelname, ed_einheit);
    QWidget::setTabOrder(ed_einheit, ed_menge);
    QWidget::setTabOrder(ed_menge, cb_preis);
    QWidget::setTabOrder(cb_preis, ed_rabatt);
    QWidget::setTabOrder(ed_rabatt, ed_text);
    QWidget::setTabOrder(ed_text, cb_mwst);
    QWidget::setTabOrder(cb_mwst, btn_positionanfuegen);

    gr_positionen = new DataGrid(ts_erfassung);
    gr_positionen->setObjectName(QStringLiteral("gr_positionen"));
    erfassung->addWidget(gr_positionen, 2);

    // ------------------------------------------------ footer
    pn_fuss = new QFrame(ts_erfassung);
    pn_fuss->setObjectName(QStringLiteral("pn_fuss"));
    pn_fuss->setAutoFillBackground(true);
    auto* fuss = new QHBoxLayout(pn_fuss);
    btn_drucken = knopf(QStringLiteral("btn_drucken"), QStringLiteral("Drucken"), pn_fuss);
    btn_ohnedruck = knopf(QStringLiteral("btn_ohnedruck"), QStringLiteral("ohne Druck"), pn_fuss);
    btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("Email "), pn_fuss);
    btn_vorschau = knopf(QStringLiteral("btn_vorschau"), QStringLiteral("Vorschau"), pn_fuss);
    btn_abbruch = knopf(QStringLiteral("btn_abbruch"), QStringLiteral("Abbruch"), pn_fuss);
    btn_kopftext = knopf(QStringLiteral("btn_kopftext"), QStringLiteral("Kopftext"), pn_fuss);
    btn_abschlusstext = knopf(QStringLiteral("btn_abschlusstext"), QStringLiteral("Abschlusstext"), pn_fuss);
    // The header and footer text editor is still to come; until then the
    // new document takes the proposals of the settings.
    btn_kopftext->hide();
    btn_abschlusstext->hide();
    nav_positionen = new QToolButton(pn_fuss);
    nav_positionen->setObjectName(QStringLiteral("nav_positionen"));
    nav_positionen->setText(QStringLiteral("−"));
    nav_positionen->setToolTip(QStringLiteral("Position löschen"));
    pb_fortschritt = new QProgressBar(pn_fuss);
    pb_fortschritt->setObjectName(QStringLiteral("pb_fortschritt"));
    pb_fortschritt->setTextVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btn_drucken, btn_ohnedruck, btn_email, btn_vorschau, btn_abbruch,
                                                      btn_kopftext, btn_abschlusstext, nav_positionen})
        fuss->addWidget(w);
    fuss->addWidget(pb_fortschritt, 1);
    erfassung->addWidget(pn_fuss);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    unten->addWidget(btn_hilfe);
    haupt->addLayout(unten);
    resize(1180, 820);
}

void Tfrm_rechnungen::modusAnzeigen() {
    const bool re = cb_rechnungserfassung->isChecked();
    const QColor farbe = farbeAusWert(re ? kFarbeRechnung : kFarbeAnmeldung);
    for (QFrame* p : {pn_kopf, pn_fuss}) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, farbe);
        pal.setColor(QPalette::WindowText, Qt::white);
        p->setPalette(pal);
    }
    btn_kopfdaten->setText(re ? QStringLiteral("Rechnung erfassen") : QStringLiteral("Anmeldung erfassen"));
}

// ================================================================ show and close

void Tfrm_rechnungen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_offen)
        return;
    m_offen = true;
    oeffnen();
}

void Tfrm_rechnungen::oeffnen() {
    TEinstellungen& e = TEinstellungen::instanz();
    m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    modusAnzeigen();
    mwstFuellen();
    Sitzung.AktuelleFirma = 1;
    if (frm_main)
        Sitzung.BenutzerName = Sitzung.AktuellerBenutzer.BenutzerLogin;
    Sitzung.Waehrung = e.waehrung();
    Sitzung.ZweiDurchlaeufe = true;
    Sitzung.SmtpVoranstellen = e.wert(QStringLiteral("cb_gsmtpvoranstellen.Checked")).toBool();
    Sitzung.BenutzerSession = BenutzerSessionErzeugen();
    pc_rechnungen->setCurrentIndex(0);
    btn_abbruchClick();
    EmailPfadZuordnen();
    auswahllistenOeffnen();
    // This form now takes the articles, customers and trips of the masters'
    // "RS" picks.
    ArtikelEmpfaengerListe::add(artikelauswahl::Rechnung, this);
    KundenEmpfaengerListe::add(kundenauswahl::Rechnung, this);
    VorgangEmpfaengerListe::add(vorgangsauswahl::Rechnung, this);
    btn_neuerkunde->setVisible(frm_kundenstammdaten != nullptr);
    btn_neuervorgang->setVisible(frm_vorgaenge != nullptr);
    ed_kunde_re->setFocus();
}

void Tfrm_rechnungen::done(int result) {
    if (m_offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_rechnungen::schliessen() {
    m_offen = false;
    if (beimSchliessen) {
        try {
            beimSchliessen(ed_oeffner->text());
        } catch (...) {
            // a list that cannot be refreshed does not keep the form open
        }
    }
    ed_oeffner->clear();
    ed_objektnummer->setText(QStringLiteral("0"));
    ed_ort->setText(QStringLiteral("0"));
    if (tbl_positionen->isEditing() && !positionSpeichern())
        tbl_positionen->cancel();
    tbl_positionen->close();
    qry_kunden->close();
    qry_artikel->close();
    qry_vorgaenge->close();
    ArtikelEmpfaengerListe::remove(this);
    KundenEmpfaengerListe::remove(this);
    VorgangEmpfaengerListe::remove(this);
}

void Tfrm_rechnungen::mwstFuellen() {
    try {
        MwStAuswahlFuellen(cb_mwst);
    } catch (const KonvertierungsFehler& f) {
        fehler(f.message());
    }
    m_binder->load();
}

void Tfrm_rechnungen::auswahllistenOeffnen() {
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    try {
        const QSignalBlocker b1(cb_kundengruppe);
        const QSignalBlocker b2(cb_artikelgruppe);
        const QSignalBlocker b3(cb_vorgangstyp);
        fillGroupList(cb_kundengruppe, db,
                      groupListSql(QStringLiteral("Kundengruppen"), QStringLiteral("Kundengruppe"),
                                   QStringLiteral("Name_KG"), tx("sk_6")));
        fillGroupList(cb_artikelgruppe, db,
                      groupListSql(QStringLiteral("Artikelgruppen"), QStringLiteral("Artikelgruppe"),
                                   QStringLiteral("Name_AG"), tx("sk_6")));
        fillGroupList(cb_vorgangstyp, db,
                      groupListSql(QStringLiteral("Vorgangstypen"), QStringLiteral("Vorgangstyp"),
                                   QStringLiteral("Text_kurz"), QStringLiteral("Alle Typen")));
    } catch (const DbError& e) {
        fehler(e.message());
    }
    for (QLineEdit* s : {ed_suche_kunde, ed_suche_artikel, ed_suche_vorgang}) {
        const QSignalBlocker b(s);
        s->clear();
    }
    qry_kunden->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
    try {
        for (auto [liste, grid, von, bis] :
             {std::tuple{qry_kunden, gr_kunden, "pvonkundengruppe", "pbiskundengruppe"},
              std::tuple{qry_artikel, gr_artikel, "pvonartikelgruppe", "pbisartikelgruppe"},
              std::tuple{qry_vorgaenge, gr_vorgaenge, "pvonvorgangstyp", "pbisvorgangstyp"}}) {
            liste->setParam(QString::fromLatin1(von), 0);
            liste->setParam(QString::fromLatin1(bis), kBisGruppe);
            grid->applyFilter(QString());
            liste->open();
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::gruppenfilterGewaehlt(QComboBox* box, DataSet* liste, const QString& von, const QString& bis) {
    const int gruppe = selectedGroup(box);
    liste->setParam(von, gruppe == kAllGroups ? 0 : gruppe);
    liste->setParam(bis, gruppe == kAllGroups ? kBisGruppe : gruppe);
    try {
        liste->open();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::suchen(DataGrid* grid, const QString& feld, const QString& text) {
    if (!grid->dataSet() || !grid->dataSet()->isOpen())
        return;
    const QString t = text.trimmed();
    // A condition that cannot be applied leaves the list unfiltered.
    grid->applyFilter(t.isEmpty() ? QString() : feld + QStringLiteral(" like ") + sqlQuote(t + u'%'));
}

// ================================================================ state

Belegart Tfrm_rechnungen::belegart() const {
    return cb_rechnungserfassung->isChecked() ? Belegart::Rechnung : Belegart::Anmeldung;
}

bool Tfrm_rechnungen::aenderungsmodus() const {
    return cb_rechnungsaenderung->isChecked() && belegart() == Belegart::Rechnung;
}

bool Tfrm_rechnungen::positionserfassung() const { return !pn_kopf->isEnabled(); }

int Tfrm_rechnungen::vorgangsnummer() const {
    int nr = 0;
    IstGanzzahl(ed_vorgang->text(), &nr);
    return nr;
}

void Tfrm_rechnungen::fehler(const QString& text) { seam::message(text, this); }

TBelegKopf Tfrm_rechnungen::belegKopf() const {
    TBelegKopf k;
    k.art = belegart();
    k.kunde = ed_kunde_re->text();
    k.vorgang = ed_vorgang->text();
    k.buchungsnummer = ed_buchungsnummer->text();
    k.datum = ed_datum_re->selectedDate();
    k.kopftext = re_kopftext_re->toPlainText();
    k.fusstext = re_fusstext_re->toPlainText();
    k.hinweis = ed_hinweis_re->text();
    k.objektnummer = ed_objektnummer->text();
    k.ort = ed_ort->text();
    k.aenderung = aenderungsmodus();
    if (k.aenderung) {
        k.periodeMerken = ed_periode_re_merken->text().toInt();
        k.nummerMerken = ed_rechnungsnummer_merken->text().toInt();
        k.bezahltMerken = ed_bezahlt_merken->text().toDouble();
        k.bezahltAmMerken = QDateTime::fromString(ed_bezahltam_merken->text(), Qt::ISODate);
    }
    return k;
}

void Tfrm_rechnungen::fortschritt(int position, int anzahl) {
    pb_fortschritt->setMaximum(qMax(anzahl, 1));
    pb_fortschritt->setValue(position);
    pb_fortschritt->show();
}

// ================================================================ header

bool Tfrm_rechnungen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Another window or a drop-down list taking the focus is no leaving.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason || m_imVerlassen)
            return false;
        m_imVerlassen = true;
        if (watched == ed_kunde_re)
            ed_kunde_reExit();
        else if (watched == ed_vorgang)
            ed_vorgangExit();
        else if (watched == ed_artikel)
            ed_artikelExit();
        else if (watched == ed_menge)
            ed_mengeExit();
        else if (watched == cb_preis)
            cb_preisExit();
        else if (watched == ed_rabatt)
            ed_rabattExit();
        m_imVerlassen = false;
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == ed_artikel)
            ed_artikelEnter();
        else if (watched == ed_menge)
            ed_mengeEnter();
    } else if (event->type() == QEvent::KeyPress && watched == ed_artikel) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_F3) {
            ed_artikelF3();
            return true;
        }
        if (taste == Qt::Key_F5) {
            ed_artikelF5();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_rechnungen::ed_kunde_reExit() {
    if (ed_kunde_re->text().trimmed().isEmpty())
        return;
    ed_suche_kunde->clear();
    try {
        const TFeldPruefung p = KundeFeldVerlassen(ed_kunde_re->text());
        if (p.feldLeeren)
            ed_kunde_re->clear();
        ed_kundenname->setText(p.name);
        if (!p.meldung.isEmpty())
            fehler(p.meldung);
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::ed_vorgangExit() {
    if (ed_vorgang->text().trimmed().isEmpty())
        return;
    ed_suche_vorgang->clear();
    try {
        const TFeldPruefung p = VorgangFeldVerlassen(ed_vorgang->text());
        if (p.feldLeeren)
            ed_vorgang->clear();
        ed_vorgangsname->setText(p.name);
        if (!p.meldung.isEmpty())
            fehler(p.meldung);
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::btn_kopfdatenClick() {
    try {
        const TKopfPruefung p = KopfPruefen(ed_kunde_re->text(), ed_vorgang->text());
        if (!p.ok()) {
            fehler(p.meldung);
            if (p.fokus == KopfFokus::Kunde)
                ed_kunde_re->setFocus();
            else if (p.fokus == KopfFokus::Vorgang)
                ed_vorgang->setFocus();
            return;
        }
        if (BuchungsnummerFehlt(ed_buchungsnummer->text()) &&
            !seam::ask(erfassungstexte::KeineBuchungsnummer, QString(), this)) {
            ed_buchungsnummer->setFocus();
            return;
        }
        const Belegart art = belegart();
        if (aenderungsmodus()) {
            if (!IstGanzzahl(ed_periode_re_merken->text())) {
                fehler(PeriodeFehltText(art));
                return;
            }
            lokaleTabelleOeffnen();
            tbl_positionen->first();
        } else {
            if (PeriodeEinstellung(art) == -1) {
                fehler(PeriodeFehltText(art));
                return;
            }
            const QString o = ed_oeffner->text();
            // Positions the object bookings prepared stay.
            const bool vorbereitet = (art == Belegart::Rechnung && o == oeffner::Objektbuchungen2) ||
                                     (art == Belegart::Anmeldung && o == oeffner::ObjektbuchungenAB);
            if (!vorbereitet)
                LokaleTabelleLeeren();
            lokaleTabelleOeffnen();
            if (tbl_positionen->isEmpty())
                positionAnhaengen();
            re_kopftext_re->setPlainText(KopftextVorschlag(art).join(u'\n'));
            re_fusstext_re->setPlainText(FusstextVorschlag(art).join(u'\n'));
        }
    } catch (const DbError& e) {
        fehler(e.message());
        return;
    }
    pn_position->setEnabled(true);
    gr_positionen->setEnabled(true);
    pn_fuss->setEnabled(true);
    pn_kopf->setEnabled(false);
    pc_auswahl->setCurrentIndex(1);
    ed_artikel->setFocus();
}

void Tfrm_rechnungen::kundeUebernehmen(int kunde, const QString& name) {
    // The header is locked while positions are entered: a customer handed
    // over then would bypass the header checks.
    if (positionserfassung()) {
        fehler(erfassungstexte::KundeWaehrendErfassung());
        return;
    }
    ed_kunde_re->setText(QString::number(kunde));
    ed_kundenname->setText(name);
    ed_kunde_re->setFocus();
}

void Tfrm_rechnungen::vorgangUebernehmen(int vorgang, const QString& name) {
    if (positionserfassung()) {
        fehler(erfassungstexte::VorgangWaehrendErfassung);
        return;
    }
    ed_vorgang->setText(QString::number(vorgang));
    ed_vorgangsname->setText(name);
    ed_vorgang->setFocus();
}

// ================================================================ openers

void Tfrm_rechnungen::ausTischeverwaltung(const QString& vorgang, const QString& buchungsnummer) {
    ed_vorgang->setText(vorgang);
    ed_buchungsnummer->setText(buchungsnummer);
    ed_oeffner->setText(oeffner::Tischeverwaltung);
    ed_vorgangExit();
}

void Tfrm_rechnungen::ausObjektbuchung(const TVorgabe& vorgabe, const QList<TLokalePosition>& positionen) {
    const bool rechnung = belegart() == Belegart::Rechnung;
    ed_kunde_re->setText(vorgabe.kunde);
    ed_vorgang->setText(vorgabe.vorgang);
    ed_buchungsnummer->setText(vorgabe.buchungsnummer);
    ed_objektnummer->setText(vorgabe.objektnummer);
    ed_ort->setText(vorgabe.ort);
    ed_oeffner->setText(oeffner::Objektbuchungen);
    ed_kunde_reExit();
    ed_vorgangExit();
    // The prepared positions survive accepting the header under these marks.
    ed_oeffner->setText(rechnung ? oeffner::Objektbuchungen2 : oeffner::ObjektbuchungenAB);
    try {
        tbl_positionen->close();
        LokalePositionenSchreiben(positionen);
    } catch (const DbError& e) {
        fehler(e.message());
        return;
    }
    btn_kopfdatenClick();
}

// ================================================================ pickers

void Tfrm_rechnungen::gr_kundenDoppelklick() {
    if (!qry_kunden->isOpen() || qry_kunden->currentIndex() < 0)
        return;
    if (!pn_kopf->isEnabled()) {
        fehler(erfassungstexte::KundeWaehrendErfassung());
        return;
    }
    ed_kunde_re->setText(qry_kunden->asString(QStringLiteral("Kunde")));
    ed_kundenname->setText(qry_kunden->asString(QStringLiteral("Name_KU")));
    try {
        const TKundenDaten k = KundenDatenLesen(QString::number(Sitzung.AktuelleFirma), ed_kunde_re->text());
        if (k.Gefunden)
            ed_kundenname->setText(k.Name_KU);
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::gr_vorgaengeDoppelklick() {
    if (!qry_vorgaenge->isOpen() || qry_vorgaenge->currentIndex() < 0)
        return;
    if (!pn_kopf->isEnabled()) {
        fehler(erfassungstexte::VorgangWaehrendErfassung);
        return;
    }
    ed_vorgang->setText(qry_vorgaenge->asString(QStringLiteral("ID_VG")));
    ed_vorgangsname->setText(qry_vorgaenge->asString(QStringLiteral("Text_kurz")));
}

void Tfrm_rechnungen::gr_artikelDoppelklick() {
    if (!qry_artikel->isOpen() || qry_artikel->currentIndex() < 0)
        return;
    if (!gr_positionen->isEnabled()) {
        fehler(erfassungstexte::ArtikelNichtUebergebbar());
        return;
    }
    TArtikelDaten a;
    a.Gefunden = true;
    a.Artikel = qry_artikel->asString(QStringLiteral("Artikel"));
    a.Name_AR = qry_artikel->asString(QStringLiteral("Name_AR"));
    artikelUebernehmen(artikelauswahl::Rechnung, a);
}

void Tfrm_rechnungen::artikelUebernehmen(const QString&, const TArtikelDaten& artikel) {
    if (!tbl_positionen->isOpen())
        return;
    if (tbl_positionen->currentIndex() < 0)
        positionAnhaengen();
    if (tbl_positionen->currentIndex() < 0)
        return;
    ed_artikel->setFocus();
    if (!tbl_positionen->isEditing())
        tbl_positionen->edit();
    tbl_positionen->setValue(QStringLiteral("Artikel"), artikel.Artikel);
    tbl_positionen->setValue(QStringLiteral("ArtikelName"), artikel.Name_AR);
}

bool Tfrm_rechnungen::kundeUebernehmen(const QString&, const TKundenDaten& kunde) {
    if (positionserfassung()) {
        fehler(erfassungstexte::KundeWaehrendErfassung());
        return false;
    }
    kundeUebernehmen(kunde.Kunde, kunde.Name_KU);
    return true;
}

void Tfrm_rechnungen::kundenlisteNeuLaden() {
    if (qry_kunden->isOpen())
        qry_kunden->refresh();
}

void Tfrm_rechnungen::vorgangslisteNeuLaden() {
    if (qry_vorgaenge->isOpen())
        qry_vorgaenge->refresh();
}

void Tfrm_rechnungen::artikellisteNeuLaden() {
    if (qry_artikel->isOpen())
        qry_artikel->refresh();
}

// ================================================================ positions

void Tfrm_rechnungen::lokaleTabelleOeffnen() { tbl_positionen->open(); }

bool Tfrm_rechnungen::positionSpeichern() {
    if (!tbl_positionen->isEditing())
        return true;
    try {
        tbl_positionen->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

void Tfrm_rechnungen::positionAnhaengen() {
    if (!tbl_positionen->isOpen() || !positionSpeichern())
        return;
    tbl_positionen->last();
    tbl_positionen->append();
    tbl_positionen->post();
}

void Tfrm_rechnungen::tabStopps(bool an) {
    for (QWidget* w : std::initializer_list<QWidget*>{cb_preis, ed_rabatt, ed_artikel, ed_artikelname, ed_einheit})
        w->setFocusPolicy(an ? Qt::StrongFocus : Qt::ClickFocus);
}

void Tfrm_rechnungen::ed_artikelEnter() {
    // Tab runs from the article straight to the quantity.
    tabStopps(false);
}

void Tfrm_rechnungen::ed_artikelF3() {
    tabStopps(true);
    ed_artikelname->setFocus();
    ed_artikelname->selectAll();
}

void Tfrm_rechnungen::ed_artikelF5() {
    if (frm_artikelstammdaten)
        frm_artikelstammdaten->alsAuswahlZeigen(artikelauswahl::Rechnung, ed_artikel->text().trimmed());
}

void Tfrm_rechnungen::ed_artikelExit() {
    if (!tbl_positionen->isOpen() || tbl_positionen->currentIndex() < 0)
        return;
    if (tbl_positionen->asString(QStringLiteral("Artikel")).trimmed().isEmpty())
        return;
    ed_suche_artikel->clear();
    try {
        if (!ArtikelFeldVerlassen(*tbl_positionen, vorgangsnummer())) {
            fehler(erfassungstexte::ArtikelNichtImArtikelstamm());
            ed_artikel->setFocus();
            return;
        }
        preislisteAktualisieren();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::ed_mengeEnter() {
    if (!tbl_positionen->isOpen() || tbl_positionen->currentIndex() < 0 ||
        tbl_positionen->asString(QStringLiteral("Artikel")).trimmed().isEmpty())
        ed_artikel->setFocus();
}

void Tfrm_rechnungen::ed_mengeExit() {
    if (!tbl_positionen->isOpen())
        return;
    ed_menge->interpretText();
    try {
        MengeVerlassen(*tbl_positionen, vorgangsnummer());
        preislisteAktualisieren();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::cb_preisExit() {
    if (!tbl_positionen->isOpen() || tbl_positionen->currentIndex() < 0)
        return;
    const QString text = cb_preis->currentText().trimmed();
    double preis = 0;
    try {
        preis = text.isEmpty() ? 0 : TextZuDouble(text);
    } catch (const KonvertierungsFehler& f) {
        fehler(f.message());
        preisZeigen();
        return;
    }
    try {
        if (preis != tbl_positionen->asDouble(QStringLiteral("Preis")))
            tbl_positionen->setValue(QStringLiteral("Preis"), preis);
        PreisOderRabattVerlassen(*tbl_positionen);
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::ed_rabattExit() {
    if (!tbl_positionen->isOpen())
        return;
    ed_rabatt->interpretText();
    try {
        PreisOderRabattVerlassen(*tbl_positionen);
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::preisZeigen() {
    const bool zeile = tbl_positionen->isOpen() && tbl_positionen->currentIndex() >= 0;
    const QSignalBlocker b(cb_preis);
    cb_preis->setEditText(zeile ? PreisText(tbl_positionen->asDouble(QStringLiteral("Preis"))) : QString());
}

void Tfrm_rechnungen::preislisteAktualisieren() {
    QStringList preise;
    QString verfuegbar;
    const bool zeile = tbl_positionen->isOpen() && tbl_positionen->currentIndex() >= 0;
    const QString artikel = zeile ? tbl_positionen->asString(QStringLiteral("Artikel")) : QString();
    if (!artikel.trimmed().isEmpty()) {
        try {
            preise = Preisliste(artikel, vorgangsnummer());
            verfuegbar = Verfuegbarkeit(vorgangsnummer(), artikel);
        } catch (const DbError& e) {
            fehler(e.message());
        }
    }
    {
        const QSignalBlocker b(cb_preis);
        cb_preis->clear();
        cb_preis->addItems(preise);
    }
    ed_verfuegbar->setText(verfuegbar);
    preisZeigen();
}

void Tfrm_rechnungen::btn_positionanfuegenClick() {
    try {
        positionAnhaengen();
    } catch (const DbError& e) {
        fehler(e.message());
    }
    ed_artikel->setFocus();
}

void Tfrm_rechnungen::btn_positioneinfuegenClick() {
    if (!tbl_positionen->isOpen())
        return;
    try {
        if (tbl_positionen->currentIndex() >= 0 &&
            !tbl_positionen->asString(QStringLiteral("Artikel")).trimmed().isEmpty()) {
            if (!positionSpeichern())
                return;
            const int n = tbl_positionen->asInt(QStringLiteral("ID_Artikelposition"));
            tbl_positionen->close();
            LueckeFuerPositionLokal(n);
            tbl_positionen->open();
            tbl_positionen->locate(QStringLiteral("ID_Artikelposition"), {n});
            m_neueId = n + 1;
            try {
                tbl_positionen->append();
            } catch (...) {
                m_neueId = 0;
                throw;
            }
            m_neueId = 0;
            tbl_positionen->post();
            // In the order of the key the new row follows the remembered one.
            tbl_positionen->locate(QStringLiteral("ID_Artikelposition"), {n + 1});
        } else {
            positionAnhaengen();
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
    ed_artikel->setFocus();
}

void Tfrm_rechnungen::nav_positionenLoeschen() {
    if (!tbl_positionen->isOpen() || tbl_positionen->currentIndex() < 0)
        return;
    try {
        tbl_positionen->remove();
        if (aenderungsmodus())
            Protokoll(erfassungstexte::PositionGeloeschtProtokoll(ed_rechnungsnummer_merken->text().toInt()));
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::btn_artikelerstellenClick() {
    // The article master without a caller code: "Artikel übergeben" only saves.
    if (frm_artikelstammdaten)
        frm_artikelstammdaten->alsAuswahlZeigen(QString(), ed_artikel->text().trimmed());
}

// ================================================================ saving

void Tfrm_rechnungen::speichern(Ausgabeart ausgabe) {
    if (!tbl_positionen->isOpen()) {
        fehler(tx("sm_24"));
        return;
    }
    if (!positionSpeichern())
        return;
    const TBelegKopf kopf = belegKopf();
    int kunde = 0;
    IstGanzzahl(kopf.kunde, &kunde);
    try {
        BelegSpeichern(
            kopf, [&](int periode, int nummer) { BelegAusgeben(kopf.art, ausgabe, periode, nummer, kunde); },
            [this](int position, int anzahl) { fortschritt(position, anzahl); });
    } catch (const TransaktionsFehler& e) {
        pb_fortschritt->hide();
        fehler(erfassungstexte::TransaktionZurueckgesetzt() + e.message());
        return;
    } catch (const BelegFehler& e) {
        pb_fortschritt->hide();
        fehler(e.message());
        return;
    } catch (const DbError& e) {
        pb_fortschritt->hide();
        fehler(e.message());
        return;
    }
    if (ausgabe == Ausgabeart::OhneDruck)
        fehler(kopf.art == Belegart::Rechnung ? erfassungstexte::RechnungGespeichert
                                              : erfassungstexte::AnmeldungGespeichert);
    btn_abbruchClick();
}

void Tfrm_rechnungen::btn_vorschauClick() {
    if (!tbl_positionen->isOpen()) {
        fehler(tx("sm_39"));
        return;
    }
    if (!positionSpeichern())
        return;
    try {
        BelegVorschau(belegKopf(), [this](int position, int anzahl) { fortschritt(position, anzahl); });
    } catch (const TransaktionsFehler& e) {
        fehler(erfassungstexte::TransaktionZurueckgesetzt() + e.message());
    } catch (const BelegFehler& e) {
        fehler(e.message());
    } catch (const DbError& e) {
        fehler(e.message());
    }
    pb_fortschritt->reset();
    pb_fortschritt->hide();
}

void Tfrm_rechnungen::btn_abbruchClick() {
    tbl_positionen->close();
    pn_position->setEnabled(false);
    gr_positionen->setEnabled(false);
    pn_fuss->setEnabled(false);
    pb_fortschritt->hide();
    ed_hinweis_re->clear();
    cb_rechnungsaenderung->setChecked(false);
    pn_kopf->setEnabled(true);
    ed_datum_re->setSelectedDate(seam::today());
    for (QLineEdit* e : {ed_kunde_re, ed_kundenname, ed_vorgang, ed_vorgangsname, ed_buchungsnummer})
        e->clear();
    ed_kunde_re->setFocus();
}

// ================================================================ changing an invoice

void Tfrm_rechnungen::rechnungAendern(int periode, int nummer) {
    // Registrations are never changed.
    if (belegart() != Belegart::Rechnung)
        return;
    if (ed_oeffner->text() != oeffner::Objektbuchungen &&
        !seam::ask(erfassungstexte::RechnungAendernFrage(nummer), QString(), this))
        return;
    try {
        aenderungUebernehmen(RechnungAendernLaden(periode, nummer));
    } catch (const BelegFehler& e) {
        fehler(e.message());
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_rechnungen::rechnungAendernAusObjektbuchungen(int periode, int nummer) {
    ed_oeffner->setText(oeffner::Objektbuchungen);
    try {
        if (!RechnungVorhanden(periode, nummer)) {
            fehler(erfassungstexte::RechnungNichtGefunden);
            return;
        }
    } catch (const DbError& e) {
        fehler(e.message());
        return;
    }
    rechnungAendern(periode, nummer);
}

void Tfrm_rechnungen::aenderungUebernehmen(const TRechnungAenderung& a) {
    btn_abbruchClick();
    ed_datum_re->setSelectedDate(a.datum);
    ed_kunde_re->setText(a.kunde);
    ed_kundenname->setText(a.kundenname);
    ed_vorgang->setText(a.vorgang);
    ed_vorgangsname->setText(a.vorgangsname);
    ed_buchungsnummer->setText(a.buchungsnummer);
    ed_periode_re_merken->setText(QString::number(a.periode));
    ed_rechnungsnummer_merken->setText(QString::number(a.nummer));
    ed_hinweis_re->setText(a.hinweis);
    ed_objektnummer->setText(a.objektnummer);
    ed_ort->setText(a.ort);
    re_kopftext_re->setPlainText(a.kopftext);
    re_fusstext_re->setPlainText(a.fusstext);
    ed_bezahlt_merken->setText(QString::number(a.bezahlt, 'g', 17));
    ed_bezahltam_merken->setText(a.bezahltAm.isValid() ? a.bezahltAm.toString(Qt::ISODate) : QString());
    pc_rechnungen->setCurrentIndex(0);
    ed_kunde_re->setFocus();
    cb_rechnungsaenderung->setChecked(true);
}

} // namespace zelvano
