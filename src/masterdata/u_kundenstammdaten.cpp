#include "masterdata/u_kundenstammdaten.h"
#include "platform/filterpanel.h"
#include "platform/formhelpers.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "masterdata/kundenauswahl.h"
#include "platform/datagrid.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/letterbar.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"
#include "platform/pickerlink.h"
#include "platform/searchfilter.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <stdexcept>

namespace zelvano {

Tfrm_kundenstammdaten* frm_kundenstammdaten = nullptr;

namespace {

constexpr int kSeiteKunden = 0;
constexpr int kSeiteGruppen = 1;
constexpr int kSeiteRechnungen = 2;
constexpr int kDetailHistorie = 2;

QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

QLineEdit* nurLesen(const QString& name, QWidget* parent) {
    QLineEdit* e = textFeld(name, 0, parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QSpinBox* nummernFeld(const QString& name, int minimum, QWidget* parent) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(name);
    e->setRange(minimum, std::numeric_limits<int>::max());
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setMaximumWidth(120);
    return e;
}

QToolButton* werkzeug(const QString& name, const QString& symbol, const QString& tipp, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(symbol);
    b->setToolTip(tipp);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

Tfrm_kundenstammdaten::Tfrm_kundenstammdaten(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_kundenstammdaten"));
    setWindowTitle(QStringLiteral("KUNDENSTAMMDATEN"));
    if (!dm_datenbank)
        throw std::logic_error("frm_kundenstammdaten needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    tbl_kunden = new DataSet(db, this);
    tbl_kunden->setObjectName(QStringLiteral("tbl_kunden"));
    tbl_kunden->setTable(QStringLiteral("Kundenstamm"));
    tbl_kundengruppen = new DataSet(db, this);
    tbl_kundengruppen->setObjectName(QStringLiteral("tbl_kundengruppen"));
    tbl_kundengruppen->setTable(QStringLiteral("Kundengruppen"));
    tbl_historie = new DataSet(db, this);
    tbl_historie->setObjectName(QStringLiteral("tbl_historie"));
    tbl_historie->setSql(kundensql::historie);
    tbl_historie->setUpdateTable(QStringLiteral("Kundenhistorie"));
    tbl_historie->setSort(QStringLiteral("DatumZeit DESC"));
    qry_rechnungen = new DataSet(db, this);
    qry_rechnungen->setObjectName(QStringLiteral("qry_rechnungen"));
    qry_rechnungen->setSql(kundensql::rechnungen);

    aufbauen();

    tbl_kunden->onNewRecord = [this](DataSet& ds) {
        QVariant gruppe;
        if (tbl_kundengruppen->isOpen() && tbl_kundengruppen->currentIndex() >= 0)
            gruppe = tbl_kundengruppen->value(QStringLiteral("Kundengruppe"));
        NeuenKundenBelegen(ds, Sitzung.AktuelleFirma, gruppe, seam::now());
    };
    tbl_kundengruppen->afterPost = [this](DataSet&) {
        gruppenfilterOeffnen();
        kundengruppenListeFuellen();
        // The list shows group changes; a pending customer edit is not thrown away for it.
        if (tbl_kunden->isOpen() && !tbl_kunden->isEditing())
            tbl_kunden->refresh();
    };
    tbl_kundengruppen->afterDelete = [this](DataSet&) { kundengruppenListeFuellen(); };
    // Newest first, also for the entry just written.
    tbl_historie->afterPost = [](DataSet& ds) { ds.refresh(); };

    m_kundenBinder = new FieldBinder(tbl_kunden, this);
    m_kundenBinder->bind(ed_kunde, QStringLiteral("Kunde"));
    m_kundenBinder->bind(ed_name_ku, QStringLiteral("Name_KU"));
    m_kundenBinder->bind(ed_zusatzname_ku, QStringLiteral("Zusatzname_KU"));
    m_kundenBinder->bind(ed_strasse_hnr, QStringLiteral("Strasse_Hnr"));
    m_kundenBinder->bind(cb_land, QStringLiteral("Land"));
    m_kundenBinder->bind(ed_plz, QStringLiteral("PLZ"));
    m_kundenBinder->bind(ed_ort, QStringLiteral("Ort"));
    m_kundenBinder->bind(cb_kundengruppe, QStringLiteral("Kundengruppe"));
    m_kundenBinder->bind(ed_suchbegriff, QStringLiteral("Suchbegriff"));
    m_kundenBinder->bind(cb_markierung, QStringLiteral("Markierung"));
    m_kundenBinder->bind(ed_telefonprivat, QStringLiteral("TelefonPrivat"));
    m_kundenBinder->bind(ed_telefonfirma, QStringLiteral("TelefonFirma"));
    m_kundenBinder->bind(ed_mobiltelefon, QStringLiteral("MobilTelefon"));
    m_kundenBinder->bind(ed_faxnummer, QStringLiteral("FaxNummer"));
    m_kundenBinder->bind(ed_email1, QStringLiteral("EMail1"));
    m_kundenBinder->bind(ed_homepage, QStringLiteral("Homepage"));
    m_kundenBinder->bind(cb_sichtbar, QStringLiteral("Sichtbar"));
    m_kundenBinder->bind(cb_mwst, QStringLiteral("MWST"));
    m_kundenBinder->bind(ed_steuernummer, QStringLiteral("Steuernummer"));
    m_kundenBinder->bind(ed_uidnummer, QStringLiteral("UIDNummer"));
    m_kundenBinder->bind(me_anmerkung, QStringLiteral("Anmerkung"));
    for (int i = 0; i < 5; ++i)
        m_kundenBinder->bind(ed_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    m_kundenBinder->bind(ed_anlagedatum, QStringLiteral("Anlagedatum"));
    m_kundenBinder->bind(ed_benutzerdatum, QStringLiteral("Benutzerdatum"));
    connect(m_kundenBinder, &FieldBinder::fieldEdited, this, [this] { m_neuerKundeBearbeitet = true; });
    connect(tbl_kunden, &DataSet::stateChanged, this, [this] { m_neuerKundeBearbeitet = false; });
    m_gruppenBinder = new FieldBinder(tbl_kundengruppen, this);
    m_gruppenBinder->bind(ed_kundengruppe, QStringLiteral("Kundengruppe"));
    m_gruppenBinder->bind(ed_name_kg, QStringLiteral("Name_KG"));
    m_historieBinder = new FieldBinder(tbl_historie, this);
    m_historieBinder->bind(me_historie, QStringLiteral("Text_lang"));

    gr_kunden->setDataSet(tbl_kunden);
    gr_kunden->setColumns({{QStringLiteral("Markierung"), QStringLiteral("M"), {}, {}},
                           {QStringLiteral("Kundengruppe"), QStringLiteral("KGR"), {}, {}},
                           {QStringLiteral("Kunde"), QStringLiteral(" Kunde Nr."), {}, {}},
                           {QStringLiteral("Name_KU"), QStringLiteral("Kundenname 1"), {}, {}},
                           {QStringLiteral("Zusatzname_KU"), QStringLiteral("Kundenname 2"), {}, {}},
                           {QStringLiteral("PLZ"), QStringLiteral("PLZ"), {}, {}},
                           {QStringLiteral("Ort"), QStringLiteral("Ort"), {}, {}},
                           {QStringLiteral("Strasse_Hnr"), QStringLiteral("Strasse_Hnr"), {}, {}},
                           {QStringLiteral("TelefonPrivat"), QStringLiteral("Telefon Firma"), {}, {}},
                           {QStringLiteral("EMail1"), QStringLiteral("EMail"), {}, {}}});
    gr_kunden->setMarkerColumn(QStringLiteral("Markierung"));
    gr_kunden->setColumnWidths({0, 40, 75, 180, 140, 55, 110, 150, 110});
    gr_kunden->setSaveHook([this] { return kundeSpeichern(); });
    gr_kundengruppen->setDataSet(tbl_kundengruppen);
    gr_kundengruppen->setColumns({{QStringLiteral("Kundengruppe"), QStringLiteral("Kundengruppe"), {}, {}},
                                  {QStringLiteral("Name_KG"), QStringLiteral("Name"), {}, {}}});
    gr_kundengruppen->setColumnWidths({110});
    gr_kundengruppen->setSaveHook([this] { return gruppeSpeichern(); });
    gr_historie->setDataSet(tbl_historie);
    gr_historie->setColumns({{QStringLiteral("DatumZeit"), QStringLiteral("Zeit"), {}, {}},
                             {QStringLiteral("Text_lang"), QStringLiteral("Text lang"), {}, {}}});
    gr_historie->setColumnWidths({120});
    gr_historie->setSaveHook([this] { return historieSpeichern(); });
    gr_rechnungen->setDataSet(qry_rechnungen);
    gr_rechnungen->setColumns({{QStringLiteral("FarbMarkierung"), QStringLiteral("M"), {}, {}},
                               {QStringLiteral("Rechnungsdatum"), QStringLiteral("Datum"), nurDatum, {}},
                               {QStringLiteral("Rechnung_nr"), QStringLiteral("Rech.Nr."), {}, {}},
                               amountColumn(QStringLiteral("Rechnungsbetrag"), QStringLiteral("Re.betrag")),
                               {QStringLiteral("Hinweis"), QStringLiteral("Hinweis"), {}, {}}});
    gr_rechnungen->setMarkerColumn(QStringLiteral("FarbMarkierung"));
    gr_rechnungen->setColumnWidths({0, 85, 75, 100});

    nav_kunden->setDataSet(tbl_kunden);
    nav_kunden->setSaveHook([this] { return speichernAktiveTabelle(); });
    // F2 adds the copy button to the navigator.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, [this] { nav_kunden->setCopyVisible(true); });
    nav_kunden->afterCopy = [this](DataSet& ds) {
        if (&ds == tbl_kunden) {
            // The copy is a new customer: created now, and its number is typed.
            ds.setValue(QStringLiteral("Anlagedatum"), seam::now());
            m_gezogeneNummer.reset();
            m_neuerKundeBearbeitet = true;
            ed_kunde->setFocus();
            ed_kunde->selectAll();
        } else {
            ed_kundengruppe->setFocus();
            ed_kundengruppe->selectAll();
        }
    };
    nav_historie->setDataSet(tbl_historie);
    nav_historie->setSaveHook([this] { return historieSpeichern(); });

    connect(ed_suchen, &QLineEdit::textChanged, this, [this] { suchen(); });
    connect(cb_gruppenfilter, &QComboBox::currentIndexChanged, this, [this] { suchen(); });
    connect(btn_alle, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    connect(btn_alle_kunden, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    pn_buchstaben->setSearchField(ed_suchen);
    connect(pc_kunden, &QTabWidget::currentChanged, this, [this](int i) { pc_kundenChange(i); });
    connect(ed_name_ku, &QLineEdit::editingFinished, this, [this] { ed_name_kuExit(); });
    connect(btn_email, &QPushButton::clicked, this, [this] { btn_emailClick(); });
    connect(btn_homepage, &QPushButton::clicked, this, [this] { btn_homepageClick(); });
    connect(btn_historie_einfuegen, &QToolButton::clicked, this, [this] { historieEinfuegen(); });
    connect(btn_historie_loeschen, &QToolButton::clicked, this, [this] { historieLoeschen(); });
    connect(btn_historie_bearbeiten, &QToolButton::clicked, this, [this] { historieBearbeiten(); });
    connect(btn_historie_speichern, &QToolButton::clicked, this, [this] { historieSpeichern(); });
    connect(btn_rechnung_vorschau, &QPushButton::clicked, this, [this] { btn_rechnung_vorschauClick(); });
    connect(gr_rechnungen->view(), &QTableView::doubleClicked, this, [this] { gr_rechnungenDblClick(); });
    connect(btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    connect(btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(btn_hilfe, hilfethema::Stammdaten);
    // The history and the invoice list follow the current customer while
    // they are shown; each is read when its page comes up.
    connect(tbl_kunden, &DataSet::currentChanged, this, [this] {
        historieOeffnen();
        if (seite() == Seite::Rechnungen)
            rechnungenOeffnen();
    });
    connect(pc_details, &QTabWidget::currentChanged, this, [this] { historieOeffnen(); });
    connect(tbl_kunden, &DataSet::closed, this, [this] { tbl_historie->close(); });
    auto historieKnoepfe = [this] {
        const bool zeile = tbl_historie->isOpen() && tbl_historie->currentIndex() >= 0;
        btn_historie_loeschen->setEnabled(zeile);
        btn_historie_bearbeiten->setEnabled(zeile && !tbl_historie->isEditing());
        btn_historie_speichern->setEnabled(tbl_historie->isEditing());
        btn_historie_einfuegen->setEnabled(tbl_historie->isOpen());
    };
    connect(tbl_historie, &DataSet::currentChanged, this, historieKnoepfe);
    connect(tbl_historie, &DataSet::opened, this, historieKnoepfe);
    connect(tbl_historie, &DataSet::closed, this, historieKnoepfe);
    connect(tbl_historie, &DataSet::stateChanged, this, historieKnoepfe);
    historieKnoepfe();

    m_auswahl = new PickerLink(this, btn_uebergeben);
    m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    m_feldstil->setKeyField(ed_kunde);
    m_feldstil->setKeyField(ed_kundengruppe);
    installNewSaveKeys(this, btn_neu, btn_uebernehmen);
}

Tfrm_kundenstammdaten::~Tfrm_kundenstammdaten() {
    if (frm_kundenstammdaten == this)
        frm_kundenstammdaten = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- layout

void Tfrm_kundenstammdaten::aufbauen() {
    auto* haupt = new QVBoxLayout(this);

    // Filter panel
    const FilterPanel fp = filterPanelBauen(this, QStringLiteral("Kundengr. wählen"));
    m_filterPanel = fp.panel;
    ed_suchen = fp.suchen;
    cb_gruppenfilter = fp.gruppen;
    btn_alle = fp.alle;
    haupt->addWidget(m_filterPanel);

    // List area with the letter bar on the right
    const Listenbereich lb =
        listenbereichBauen(this, haupt, QStringLiteral("btn_alle_kunden"), QStringLiteral("Alle Kunden"),
                           QStringLiteral("gr_kunden"), QStringLiteral("gr_kundengruppen"));
    btn_alle_kunden = lb.alle;
    gr_kunden = lb.liste;
    gr_kundengruppen = lb.gruppen;
    pn_buchstaben = lb.buchstaben;

    // Page control
    pc_kunden = new QTabWidget(this);
    pc_kunden->setObjectName(QStringLiteral("pc_kunden"));
    auto* ts_kundendaten = new QWidget;
    ts_kundendaten->setObjectName(QStringLiteral("ts_kundendaten"));
    auto* ts_kundengruppen = new QWidget;
    ts_kundengruppen->setObjectName(QStringLiteral("ts_kundengruppen"));
    auto* ts_rechnungen = new QWidget;
    ts_rechnungen->setObjectName(QStringLiteral("ts_rechnungen"));
    pc_kunden->addTab(ts_kundendaten, QStringLiteral("Kundendaten"));
    pc_kunden->addTab(ts_kundengruppen, QStringLiteral("Kundengruppen"));
    pc_kunden->addTab(ts_rechnungen, QStringLiteral("Rechnungen"));
    haupt->addWidget(pc_kunden, 1);

    // Tab "Kundendaten": the fields in two columns, the detail tabs below.
    auto* daten = new QGridLayout(ts_kundendaten);
    auto* links = new QFormLayout;
    ed_kunde = nummernFeld(QStringLiteral("ed_kunde"), 0, ts_kundendaten);
    links->addRow(QStringLiteral("Kunde Nr."), ed_kunde);
    ed_name_ku = textFeld(QStringLiteral("ed_name_ku"), 60, ts_kundendaten);
    links->addRow(QStringLiteral("Kundenname 1"), ed_name_ku);
    ed_zusatzname_ku = textFeld(QStringLiteral("ed_zusatzname_ku"), 100, ts_kundendaten);
    links->addRow(QStringLiteral("Kundenname 2"), ed_zusatzname_ku);
    ed_strasse_hnr = textFeld(QStringLiteral("ed_strasse_hnr"), 100, ts_kundendaten);
    links->addRow(QStringLiteral("Straße/Haus Nr."), ed_strasse_hnr);
    auto* landZeile = new QHBoxLayout;
    cb_land = new QComboBox(ts_kundendaten);
    cb_land->setObjectName(QStringLiteral("cb_land"));
    cb_land->setMinimumContentsLength(12);
    ed_plz = textFeld(QStringLiteral("ed_plz"), 15, ts_kundendaten);
    ed_plz->setMaximumWidth(80);
    ed_ort = textFeld(QStringLiteral("ed_ort"), 30, ts_kundendaten);
    landZeile->addWidget(cb_land);
    landZeile->addWidget(ed_plz);
    landZeile->addWidget(ed_ort, 1);
    links->addRow(QStringLiteral("Land-PLZ/Ort"), landZeile);
    cb_kundengruppe = new QComboBox(ts_kundendaten);
    cb_kundengruppe->setObjectName(QStringLiteral("cb_kundengruppe"));
    links->addRow(QStringLiteral("Kundengruppe"), cb_kundengruppe);
    ed_suchbegriff = textFeld(QStringLiteral("ed_suchbegriff"), 255, ts_kundendaten);
    links->addRow(QStringLiteral("Suchbegriff"), ed_suchbegriff);
    cb_markierung = new QComboBox(ts_kundendaten);
    cb_markierung->setObjectName(QStringLiteral("cb_markierung"));
    fillMarkerCombo(cb_markierung);
    links->addRow(QStringLiteral("Markierung"), cb_markierung);
    daten->addLayout(links, 0, 0);

    auto* rechts = new QFormLayout;
    ed_telefonprivat = textFeld(QStringLiteral("ed_telefonprivat"), 30, ts_kundendaten);
    rechts->addRow(QStringLiteral("Telefon"), ed_telefonprivat);
    ed_telefonfirma = textFeld(QStringLiteral("ed_telefonfirma"), 255, ts_kundendaten);
    rechts->addRow(QStringLiteral("Telefon 2"), ed_telefonfirma);
    ed_mobiltelefon = textFeld(QStringLiteral("ed_mobiltelefon"), 30, ts_kundendaten);
    rechts->addRow(QStringLiteral("Mobil"), ed_mobiltelefon);
    ed_faxnummer = textFeld(QStringLiteral("ed_faxnummer"), 255, ts_kundendaten);
    rechts->addRow(QStringLiteral("Fax"), ed_faxnummer);
    auto* mailZeile = new QHBoxLayout;
    ed_email1 = textFeld(QStringLiteral("ed_email1"), 50, ts_kundendaten);
    btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("@"), ts_kundendaten);
    btn_email->setToolTip(QStringLiteral("E-Mail schreiben"));
    mailZeile->addWidget(ed_email1, 1);
    mailZeile->addWidget(btn_email);
    rechts->addRow(QStringLiteral("EMail "), mailZeile);
    auto* webZeile = new QHBoxLayout;
    ed_homepage = textFeld(QStringLiteral("ed_homepage"), 255, ts_kundendaten);
    btn_homepage = knopf(QStringLiteral("btn_homepage"), QStringLiteral("www"), ts_kundendaten);
    btn_homepage->setToolTip(QStringLiteral("Homepage öffnen"));
    webZeile->addWidget(ed_homepage, 1);
    webZeile->addWidget(btn_homepage);
    rechts->addRow(QStringLiteral("Homepage"), webZeile);
    cb_sichtbar = new QCheckBox(QStringLiteral("Sichtbar"), ts_kundendaten);
    cb_sichtbar->setObjectName(QStringLiteral("cb_sichtbar"));
    rechts->addRow(QString(), cb_sichtbar);
    daten->addLayout(rechts, 0, 1);

    pc_details = new QTabWidget(ts_kundendaten);
    pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_zusaetzliches = new QWidget;
    ts_zusaetzliches->setObjectName(QStringLiteral("ts_zusaetzliches"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    auto* ts_historie = new QWidget;
    ts_historie->setObjectName(QStringLiteral("ts_historie"));
    pc_details->addTab(ts_zusaetzliches, QStringLiteral("Zusätzliches"));
    pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    pc_details->addTab(ts_historie, QStringLiteral("Historie"));
    daten->addWidget(pc_details, 1, 0, 1, 2);
    daten->setRowStretch(1, 1);

    auto* zus = new QFormLayout(ts_zusaetzliches);
    cb_mwst = new QCheckBox(QStringLiteral("MWST"), ts_zusaetzliches);
    cb_mwst->setObjectName(QStringLiteral("cb_mwst"));
    zus->addRow(QString(), cb_mwst);
    ed_steuernummer = textFeld(QStringLiteral("ed_steuernummer"), 30, ts_zusaetzliches);
    zus->addRow(QStringLiteral("Steuer Nr."), ed_steuernummer);
    ed_uidnummer = textFeld(QStringLiteral("ed_uidnummer"), 15, ts_zusaetzliches);
    zus->addRow(QStringLiteral("UID Nr."), ed_uidnummer);
    me_anmerkung = new QPlainTextEdit(ts_zusaetzliches);
    me_anmerkung->setObjectName(QStringLiteral("me_anmerkung"));
    zus->addRow(QStringLiteral("Anmerkung"), me_anmerkung);

    auto* sonst = new QGridLayout(ts_sonstiges);
    for (int i = 0; i < 5; ++i) {
        // The labels are named by the user: they are typed over in place.
        ed_bezeichnung_sonstiges[i] =
            textFeld(QStringLiteral("ed_bezeichnung_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        ed_bezeichnung_sonstiges[i]->setFrame(false);
        ed_bezeichnung_sonstiges[i]->setToolTip(QStringLiteral("Bezeichnung des Feldes"));
        ed_sonstiges[i] = textFeld(QStringLiteral("ed_sonstiges%1").arg(i + 1), 100, ts_sonstiges);
        sonst->addWidget(ed_bezeichnung_sonstiges[i], i, 0);
        sonst->addWidget(ed_sonstiges[i], i, 1);
    }
    sonst->addWidget(new QLabel(QStringLiteral("Anlagedatum"), ts_sonstiges), 0, 2);
    ed_anlagedatum = nurLesen(QStringLiteral("ed_anlagedatum"), ts_sonstiges);
    sonst->addWidget(ed_anlagedatum, 0, 3);
    sonst->addWidget(new QLabel(QStringLiteral("Änderungsdatum"), ts_sonstiges), 1, 2);
    ed_benutzerdatum = nurLesen(QStringLiteral("ed_benutzerdatum"), ts_sonstiges);
    sonst->addWidget(ed_benutzerdatum, 1, 3);
    sonst->setColumnStretch(1, 1);

    auto* hist = new QVBoxLayout(ts_historie);
    gr_historie = new DataGrid(ts_historie);
    gr_historie->setObjectName(QStringLiteral("gr_historie"));
    hist->addWidget(gr_historie, 1);
    auto* histNav = new QHBoxLayout;
    nav_historie = new Navigator(ts_historie);
    nav_historie->setObjectName(QStringLiteral("nav_historie"));
    histNav->addWidget(nav_historie);
    btn_historie_einfuegen =
        werkzeug(QStringLiteral("btn_historie_einfuegen"), QStringLiteral("+"), QStringLiteral("Eintrag einfügen"), ts_historie);
    btn_historie_loeschen =
        werkzeug(QStringLiteral("btn_historie_loeschen"), QStringLiteral("−"), QStringLiteral("Eintrag löschen"), ts_historie);
    btn_historie_bearbeiten = werkzeug(QStringLiteral("btn_historie_bearbeiten"), QStringLiteral("✎"),
                                       QStringLiteral("Eintrag bearbeiten"), ts_historie);
    btn_historie_speichern = werkzeug(QStringLiteral("btn_historie_speichern"), QStringLiteral("✓"),
                                      QStringLiteral("Eintrag speichern"), ts_historie);
    for (QToolButton* b : {btn_historie_einfuegen, btn_historie_loeschen, btn_historie_bearbeiten, btn_historie_speichern})
        histNav->addWidget(b);
    histNav->addStretch(1);
    hist->addLayout(histNav);
    me_historie = new QPlainTextEdit(ts_historie);
    me_historie->setObjectName(QStringLiteral("me_historie"));
    me_historie->setMaximumHeight(90);
    hist->addWidget(me_historie);

    // Tab "Kundengruppen"
    auto* gruppen = new QFormLayout(ts_kundengruppen);
    ed_kundengruppe = nummernFeld(QStringLiteral("ed_kundengruppe"), std::numeric_limits<short>::min(), ts_kundengruppen);
    ed_kundengruppe->setMaximum(std::numeric_limits<short>::max());
    gruppen->addRow(QStringLiteral("Kundengruppe Nr."), ed_kundengruppe);
    ed_name_kg = textFeld(QStringLiteral("ed_name_kg"), 255, ts_kundengruppen);
    gruppen->addRow(QStringLiteral("Name"), ed_name_kg);
    cb_gruppennr_automatisch = new QCheckBox(QStringLiteral("Kundengruppenummer automatisch vergeben"), ts_kundengruppen);
    cb_gruppennr_automatisch->setObjectName(QStringLiteral("cb_gruppennr_automatisch"));
    cb_gruppennr_automatisch->setChecked(true);
    gruppen->addRow(QString(), cb_gruppennr_automatisch);

    // Tab "Rechnungen": the invoice page with the customer's invoices.
    auto* re = new QVBoxLayout(ts_rechnungen);
    pc_rechnungen = new QTabWidget(ts_rechnungen);
    pc_rechnungen->setObjectName(QStringLiteral("pc_rechnungen"));
    auto* ts_rechnungsliste = new QWidget;
    ts_rechnungsliste->setObjectName(QStringLiteral("ts_rechnungsliste"));
    pc_rechnungen->addTab(ts_rechnungsliste, QStringLiteral("Rechnungen"));
    re->addWidget(pc_rechnungen);
    auto* rl = new QVBoxLayout(ts_rechnungsliste);
    gr_rechnungen = new DataGrid(ts_rechnungsliste);
    gr_rechnungen->setObjectName(QStringLiteral("gr_rechnungen"));
    rl->addWidget(gr_rechnungen, 1);
    auto* reKnoepfe = new QHBoxLayout;
    btn_rechnung_vorschau = knopf(QStringLiteral("btn_rechnung_vorschau"), QStringLiteral("Rechnung Vorschau"), ts_rechnungsliste);
    // Shown once the print subsystem offers the preview.
    btn_rechnung_vorschau->hide();
    reKnoepfe->addWidget(btn_rechnung_vorschau);
    reKnoepfe->addStretch(1);
    rl->addLayout(reKnoepfe);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(this, tx("sk_13"), tx("sk_8"), tx("sk_14"), tx("sk_10"));
    btn_neu = bk.neu;
    btn_uebernehmen = bk.uebernehmen;
    btn_loeschen = bk.loeschen;
    btn_abbrechen = bk.abbrechen;
    nav_kunden = new Navigator(this);
    nav_kunden->setObjectName(QStringLiteral("nav_kunden"));
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QStringLiteral("Kunde übergeben"), this);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    haupt->addLayout(knopfzeile({btn_neu, btn_uebernehmen, btn_loeschen, btn_abbrechen, nav_kunden},
                                {btn_hilfe, btn_uebergeben, btn_schliessen}));
    resize(1040, 800);
}

// ---------------------------------------------------------------- show and close

void Tfrm_kundenstammdaten::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ersteAnzeige(event, m_offen))
        oeffnen();
}

void Tfrm_kundenstammdaten::oeffnen() {
    m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    einstellungenLesen();
    laenderFuellen();
    {
        const QSignalBlocker b(pc_kunden);
        pc_kunden->setCurrentIndex(kSeiteKunden);
    }
    {
        const QSignalBlocker b(pc_details);
        pc_details->setCurrentIndex(0);
    }
    pc_rechnungen->setCurrentIndex(0);
    // Captions, navigator, the customer list and the group filter list.
    pc_kundenChange(kSeiteKunden);
    try {
        {
            const QSignalBlocker b1(ed_suchen);
            const QSignalBlocker b2(cb_gruppenfilter);
            ed_suchen->clear();
            cb_gruppenfilter->setCurrentIndex(cb_gruppenfilter->count() > 0 ? 0 : -1);
        }
        gr_kunden->clearColumnFilters(false);
        // The filter is set before opening, so the list is read only once.
        gr_kunden->applyFilter(FirmenFilter(Sitzung.AktuelleFirma));
        tbl_kunden->setSort(QStringLiteral("Kunde DESC"));
        tbl_kunden->open();
    } catch (const DbError& e) {
        fehler(e.message());
    }
    kundengruppenListeFuellen();
    if (m_positionierenAuf) {
        kundePositionieren(*m_positionierenAuf);
        m_positionierenAuf.reset();
    }
}

void Tfrm_kundenstammdaten::done(int result) {
    if (m_offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_kundenstammdaten::schliessen() {
    m_offen = false;
    m_aufruferCode.clear();
    if (tbl_historie->isEditing() && !historieSpeichern())
        tbl_historie->cancel();
    if (tbl_kunden->isEditing() && !kundeSpeichern())
        tbl_kunden->cancel();
    if (tbl_kundengruppen->isEditing() && !gruppeSpeichern())
        tbl_kundengruppen->cancel();
    einstellungenSchreiben();
    tbl_kundengruppen->close();
    qry_rechnungen->close();
    tbl_kunden->close();
    tbl_historie->close();
    {
        const QSignalBlocker b(cb_gruppenfilter);
        cb_gruppenfilter->clear();
    }
    // Document entry closes and reopens its customer list.
    for (KundenEmpfaenger* e : KundenEmpfaengerListe::all()) {
        try {
            e->kundenlisteNeuLaden();
        } catch (const DbError& err) {
            fehler(err.message());
        }
    }
}

void Tfrm_kundenstammdaten::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(kundeneinstellungen::Gruppe);
    cb_gruppennr_automatisch->setChecked(s->value(kundeneinstellungen::Automatisch, true).toBool());
    for (int i = 0; i < 5; ++i)
        ed_bezeichnung_sonstiges[i]->setText(s->value(kundeneinstellungen::BezeichnungSonstiges(i + 1),
                                                      kundeneinstellungen::StandardBezeichnungSonstiges(i + 1))
                                                 .toString());
    if (s->contains(QStringLiteral("Left")) && s->contains(QStringLiteral("Width")))
        setGeometry(s->value(QStringLiteral("Left")).toInt(), s->value(QStringLiteral("Top")).toInt(),
                    s->value(QStringLiteral("Width")).toInt(), s->value(QStringLiteral("Height")).toInt());
    s->endGroup();
}

void Tfrm_kundenstammdaten::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(kundeneinstellungen::Gruppe);
    s->setValue(kundeneinstellungen::Automatisch, cb_gruppennr_automatisch->isChecked());
    for (int i = 0; i < 5; ++i)
        s->setValue(kundeneinstellungen::BezeichnungSonstiges(i + 1), ed_bezeichnung_sonstiges[i]->text());
    s->setValue(QStringLiteral("Left"), geometry().x());
    s->setValue(QStringLiteral("Top"), geometry().y());
    s->setValue(QStringLiteral("Width"), geometry().width());
    s->setValue(QStringLiteral("Height"), geometry().height());
    s->endGroup();
}

void Tfrm_kundenstammdaten::laenderFuellen() {
    {
        const QSignalBlocker b(cb_land);
        cb_land->clear();
        for (const QString& land : TEinstellungen::instanz().laender())
            if (!land.trimmed().isEmpty())
                cb_land->addItem(land.trimmed());
    }
    m_kundenBinder->load();
}

void Tfrm_kundenstammdaten::gruppenfilterOeffnen() {
    const int vorher = selectedGroup(cb_gruppenfilter);
    {
        const QSignalBlocker b(cb_gruppenfilter);
        try {
            fillGroupList(cb_gruppenfilter, dm_datenbank->Datenbank_Verbindung, KundengruppenFilterSql());
        } catch (const DbError& e) {
            cb_gruppenfilter->clear();
            fehler(e.message());
        }
        const int i = cb_gruppenfilter->findData(vorher);
        if (i >= 0)
            cb_gruppenfilter->setCurrentIndex(i);
    }
    // A group that is gone no longer filters the list.
    if (vorher != selectedGroup(cb_gruppenfilter) && tbl_kunden->isOpen())
        suchen();
}

void Tfrm_kundenstammdaten::kundengruppenListeFuellen() {
    {
        const QSignalBlocker b(cb_kundengruppe);
        cb_kundengruppe->clear();
        try {
            QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
                QStringLiteral("select Kundengruppe, Name_KG from Kundengruppen order by Kundengruppe"));
            while (q.next())
                cb_kundengruppe->addItem(q.value(1).toString(), q.value(0).toInt());
        } catch (const DbError& e) {
            fehler(e.message());
        }
    }
    m_kundenBinder->load();
}

bool Tfrm_kundenstammdaten::gruppenOeffnen() {
    // Read when first needed: on the group tab or for a new customer.
    if (tbl_kundengruppen->isOpen())
        return true;
    if (!m_offen)
        return false;
    try {
        tbl_kundengruppen->setSort(QStringLiteral("Kundengruppe"));
        tbl_kundengruppen->open();
    } catch (const DbError& e) {
        fehler(e.message());
    }
    return tbl_kundengruppen->isOpen();
}

void Tfrm_kundenstammdaten::historieOeffnen(bool auchVerdeckt) {
    if (tbl_historie->isEditing() && !historieSpeichern())
        tbl_historie->cancel();
    const bool sichtbar = pc_details->currentIndex() == kDetailHistorie;
    if (!m_offen || !tbl_kunden->isOpen() || !(sichtbar || auchVerdeckt)) {
        tbl_historie->close();
        return;
    }
    // Linked to the current customer; a customer without a row has none.
    tbl_historie->setParam(QStringLiteral("pfirma"), tbl_kunden->value(QStringLiteral("Firma")));
    tbl_historie->setParam(QStringLiteral("pkunde"), tbl_kunden->value(QStringLiteral("Kunde")));
    try {
        tbl_historie->open();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_kundenstammdaten::rechnungenOeffnen() {
    qry_rechnungen->setParam(QStringLiteral("Firma"), tbl_kunden->value(QStringLiteral("Firma")));
    qry_rechnungen->setParam(QStringLiteral("Kunde"), tbl_kunden->value(QStringLiteral("Kunde")));
    try {
        qry_rechnungen->open();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

// ---------------------------------------------------------------- tabs

Tfrm_kundenstammdaten::Seite Tfrm_kundenstammdaten::seite() const {
    switch (pc_kunden->currentIndex()) {
    case kSeiteGruppen:
        return Seite::Gruppen;
    case kSeiteRechnungen:
        return Seite::Rechnungen;
    default:
        return Seite::Kunden;
    }
}

void Tfrm_kundenstammdaten::pc_kundenChange(int index) {
    qry_rechnungen->close();
    for (QWidget* w : std::initializer_list<QWidget*>{ed_suchen, cb_gruppenfilter, pn_buchstaben, btn_alle})
        w->setEnabled(false);
    gr_kunden->hide();
    gr_kundengruppen->hide();
    auto filterFreigeben = [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{ed_suchen, cb_gruppenfilter, pn_buchstaben, btn_alle})
            w->setEnabled(true);
        if (m_offen)
            gruppenfilterOeffnen();
    };
    if (index == kSeiteRechnungen) {
        // The captions stay; the customer list goes on choosing the customer.
        if (!tbl_kunden->isOpen())
            return;
        rechnungenOeffnen();
        gr_kunden->show();
        nav_kunden->setDataSet(tbl_kunden);
        filterFreigeben();
        return;
    }
    const bool gruppen = index == kSeiteGruppen;
    btn_neu->setText(tx(gruppen ? "sk_7" : "sk_13"));
    btn_uebernehmen->setText(tx("sk_8"));
    btn_loeschen->setText(tx(gruppen ? "sk_9" : "sk_14"));
    btn_abbrechen->setText(tx("sk_10"));
    if (gruppen) {
        gruppenOeffnen();
        gr_kundengruppen->show();
        nav_kunden->setDataSet(tbl_kundengruppen);
        return;
    }
    gr_kunden->show();
    nav_kunden->setDataSet(tbl_kunden);
    filterFreigeben();
}

// ---------------------------------------------------------------- saving

bool Tfrm_kundenstammdaten::kundeSpeichern() {
    if (!tbl_kunden->isEditing())
        return true;
    if (tbl_kunden->state() == DataSet::State::Insert && !m_neuerKundeBearbeitet) {
        tbl_kunden->cancel();
        m_gezogeneNummer.reset();
        return true;
    }
    try {
        KundeSpeichern(*tbl_kunden, m_gezogeneNummer);
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
    m_gezogeneNummer.reset();
    // A new or renumbered customer shows its own history.
    historieOeffnen();
    return true;
}

bool Tfrm_kundenstammdaten::gruppeSpeichern() {
    if (!tbl_kundengruppen->isEditing())
        return true;
    if (tbl_kundengruppen->isNull(QStringLiteral("Kundengruppe"))) {
        fehler(kundentexte::GruppennummerFehlt);
        return false;
    }
    try {
        tbl_kundengruppen->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

bool Tfrm_kundenstammdaten::historieSpeichern() {
    if (!tbl_historie->isEditing())
        return true;
    try {
        tbl_historie->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

bool Tfrm_kundenstammdaten::speichernAktiveTabelle() {
    return seite() == Seite::Gruppen ? gruppeSpeichern() : kundeSpeichern();
}

void Tfrm_kundenstammdaten::fehler(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_kundenstammdaten::btn_neuClick() {
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    try {
        if (seite() == Seite::Kunden) {
            if (!tbl_kunden->isOpen() || !kundeSpeichern())
                return;
            btn_alleClick();
            if (gruppenOeffnen()) {
                tbl_kundengruppen->cancel();
                tbl_kundengruppen->first();
            }
            tbl_kunden->append();
            // Drawn now, and shown: the user may type another number.
            m_gezogeneNummer = NaechsteKundennummer(db, Sitzung.AktuelleFirma);
            tbl_kunden->setValue(QStringLiteral("Kunde"), *m_gezogeneNummer);
            ed_name_ku->setFocus();
        } else if (seite() == Seite::Gruppen) {
            if (!tbl_kundengruppen->isOpen() || !gruppeSpeichern())
                return;
            tbl_kundengruppen->append();
            if (cb_gruppennr_automatisch->isChecked())
                tbl_kundengruppen->setValue(QStringLiteral("Kundengruppe"), NaechsteKundengruppe(db));
            ed_name_kg->setFocus();
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_kundenstammdaten::btn_uebernehmenClick() {
    if (seite() == Seite::Rechnungen)
        return;
    DataSet* ds = seite() == Seite::Gruppen ? tbl_kundengruppen : tbl_kunden;
    if (!ds->isEditing())
        return;
    if (speichernAktiveTabelle())
        btn_neu->setFocus();
}

void Tfrm_kundenstammdaten::btn_abbrechenClick() {
    if (seite() == Seite::Rechnungen)
        return;
    DataSet* ds = seite() == Seite::Gruppen ? tbl_kundengruppen : tbl_kunden;
    if (ds->isEditing())
        ds->cancel();
    if (ds == tbl_kunden)
        m_gezogeneNummer.reset();
}

void Tfrm_kundenstammdaten::btn_loeschenClick() {
    try {
        if (seite() == Seite::Kunden) {
            if (!tbl_kunden->isOpen() || tbl_kunden->isEmpty())
                return;
            if (!seam::ask(tx("am_3"), QString(), this))
                return;
            KundeLoeschen(*tbl_kunden);
            m_gezogeneNummer.reset();
        } else if (seite() == Seite::Gruppen) {
            if (!tbl_kundengruppen->isOpen() || tbl_kundengruppen->isEmpty())
                return;
            if (LetzteKundengruppe(*tbl_kundengruppen)) {
                fehler(tx("sm_4"));
                return;
            }
            if (!seam::ask(tx("am_4"), QString(), this))
                return;
            KundengruppeLoeschen(*tbl_kundengruppen);
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_kundenstammdaten::btn_alleClick() {
    {
        const QSignalBlocker b1(ed_suchen);
        const QSignalBlocker b2(cb_gruppenfilter);
        ed_suchen->clear();
        cb_gruppenfilter->setCurrentIndex(cb_gruppenfilter->count() > 0 ? 0 : -1);
    }
    gr_kunden->clearColumnFilters(false);
    suchen();
}

void Tfrm_kundenstammdaten::suchen() {
    filterAnwenden(KundenFilter(Sitzung.AktuelleFirma, selectedGroup(cb_gruppenfilter), ed_suchen->text()));
}

void Tfrm_kundenstammdaten::filterAnwenden(const QString& filter) {
    // A pending edit is saved first, so that only the filter itself can fail below.
    if (tbl_kunden->isEditing() && !kundeSpeichern())
        return;
    if (gr_kunden->applyFilter(filter))
        return;
    // A filter the engine refuses: the company alone, and failing that, none.
    if (!gr_kunden->applyFilter(FirmenFilter(Sitzung.AktuelleFirma)))
        gr_kunden->applyFilter(QString());
}

void Tfrm_kundenstammdaten::ed_name_kuExit() {
    if (!tbl_kunden->isOpen())
        return;
    const auto neu = searchKeyAfterLeaving(tbl_kunden->state(), tbl_kunden->asString(QStringLiteral("Suchbegriff")),
                                           tbl_kunden->asString(QStringLiteral("Name_KU")));
    if (neu && *neu != tbl_kunden->asString(QStringLiteral("Suchbegriff"))) {
        tbl_kunden->setValue(QStringLiteral("Suchbegriff"), *neu);
        m_neuerKundeBearbeitet = true;
    }
}

void Tfrm_kundenstammdaten::btn_emailClick() {
    if (!tbl_kunden->isOpen() || tbl_kunden->currentIndex() < 0)
        return;
    const QUrl url = MailAdresse(tbl_kunden->asString(QStringLiteral("EMail1")));
    if (!url.isEmpty())
        seam::openUrl(url);
}

void Tfrm_kundenstammdaten::btn_homepageClick() {
    if (!tbl_kunden->isOpen() || tbl_kunden->currentIndex() < 0)
        return;
    const QUrl url = HomepageAdresse(tbl_kunden->asString(QStringLiteral("Homepage")));
    if (!url.isEmpty())
        seam::openUrl(url);
}

// ---------------------------------------------------------------- invoices

void Tfrm_kundenstammdaten::setRechnungVorschau(RechnungsVorschau* vorschau) {
    m_rechnungVorschau = vorschau;
    btn_rechnung_vorschau->setVisible(m_rechnungVorschau != nullptr);
}

void Tfrm_kundenstammdaten::setZahlungErfassen(std::function<void(const TZahlungsVorgabe&)> zahlung) {
    m_zahlungErfassen = std::move(zahlung);
}

void Tfrm_kundenstammdaten::btn_rechnung_vorschauClick() {
    if (!m_rechnungVorschau)
        return;
    const auto schluessel = RechnungsSchluessel(*qry_rechnungen);
    if (!schluessel)
        return;
    abfangen(this, [&] { m_rechnungVorschau->rechnungZeigen(*schluessel, this); });
}

void Tfrm_kundenstammdaten::gr_rechnungenDblClick() {
    if (!m_zahlungErfassen)
        return;
    const auto vorgabe = ZahlungsVorgabe(*qry_rechnungen);
    if (!vorgabe)
        return;
    try {
        m_zahlungErfassen(*vorgabe);
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

// ---------------------------------------------------------------- history

void Tfrm_kundenstammdaten::historieEinfuegen() {
    if (!tbl_kunden->isOpen() || tbl_kunden->currentIndex() < 0)
        return;
    // An untouched new customer is no customer yet.
    if (tbl_kunden->state() == DataSet::State::Insert && !m_neuerKundeBearbeitet)
        return;
    // The entry belongs to a stored customer.
    if (!kundeSpeichern() || !historieSpeichern())
        return;
    if (!tbl_historie->isOpen())
        historieOeffnen(true);
    if (!tbl_historie->isOpen())
        return;
    try {
        HistorieEinfuegen(*tbl_historie, tbl_kunden->asInt(QStringLiteral("Firma")),
                          tbl_kunden->asInt(QStringLiteral("Kunde")), seam::now());
    } catch (const DbError& e) {
        fehler(e.message());
        return;
    }
    me_historie->setFocus();
}

void Tfrm_kundenstammdaten::historieLoeschen() {
    if (!tbl_historie->isOpen() || tbl_historie->currentIndex() < 0)
        return;
    if (tbl_historie->state() == DataSet::State::Insert) {
        tbl_historie->cancel();
        return;
    }
    if (!seam::ask(kundentexte::HistorieLoeschen, QString(), this))
        return;
    try {
        tbl_historie->cancel();
        tbl_historie->remove();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_kundenstammdaten::historieBearbeiten() {
    if (!tbl_historie->isOpen() || tbl_historie->currentIndex() < 0)
        return;
    try {
        tbl_historie->edit();
    } catch (const DbError& e) {
        fehler(e.message());
        return;
    }
    me_historie->setFocus();
}

// ---------------------------------------------------------------- picker

void Tfrm_kundenstammdaten::alsAuswahlZeigen(const QString& aufruferCode, const QString& kunde, bool modal) {
    m_auswahl->showHandOverButton();
    m_aufruferCode = aufruferCode;
    int nummer = 0;
    if (IstGanzzahl(kunde, &nummer))
        m_positionierenAuf = nummer;
    else
        m_positionierenAuf.reset();
    if (m_offen && m_positionierenAuf) {
        // Shown already: position now.
        kundePositionieren(*m_positionierenAuf);
        m_positionierenAuf.reset();
    }
    if (modal) {
        exec();
        return;
    }
    setModal(false);
    show();
    raise();
    activateWindow();
}

bool Tfrm_kundenstammdaten::kundePositionieren(int kunde) {
    if (!tbl_kunden->isOpen() || !kundeSpeichern())
        return false;
    try {
        if (tbl_kunden->locate(QStringLiteral("Kunde"), {kunde}))
            return true;
        // Not in the filtered list: look among all customers of the company.
        if (tbl_kunden->filter() == FirmenFilter(Sitzung.AktuelleFirma))
            return false;
        btn_alleClick();
        return tbl_kunden->locate(QStringLiteral("Kunde"), {kunde});
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

void Tfrm_kundenstammdaten::btn_uebergebenClick() {
    if (!tbl_kunden->isOpen()) {
        fehler(tx("sm_5"));
        return;
    }
    if (tbl_kunden->isEmpty()) {
        fehler(tx("sm_6"));
        return;
    }
    if (!kundeSpeichern())
        return;
    if (tbl_kunden->currentIndex() < 0) {
        fehler(tx("sm_6"));
        return;
    }
    const QString code = m_aufruferCode;
    if (!kundenauswahl::istAufruferCode(code))
        return; // opened for maintenance: the button only saved
    bool genommen = false;
    if (KundenEmpfaenger* empfaenger = KundenEmpfaengerListe::find(code)) {
        try {
            const TKundenDaten kunde = KundenDatenLesen(tbl_kunden->asString(QStringLiteral("Firma")),
                                                        tbl_kunden->asString(QStringLiteral("Kunde")));
            genommen = empfaenger->kundeUebernehmen(code, kunde);
        } catch (const DbError& e) {
            fehler(e.message());
            return;
        }
    }
    if (genommen || kundenauswahl::schliesstImmer(code))
        close();
}

} // namespace zelvano
