#include "masterdata/u_artikelstammdaten.h"
#include "platform/filterpanel.h"
#include "platform/formhelpers.h"

#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "masterdata/artikel_logik.h"
#include "masterdata/artikelauswahl.h"
#include "platform/datagrid.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/letterbar.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"
#include "platform/pickerlink.h"
#include "platform/picturebox.h"
#include "platform/richtexteditor.h"
#include "platform/searchfilter.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace zelvano {

Tfrm_artikelstammdaten* frm_artikelstammdaten = nullptr;

namespace {

constexpr int kBildBreite = 260;
constexpr int kBildHoehe = 160;
constexpr int kSeiteArtikel = 0;
constexpr int kSeiteGruppen = 1;

QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

QDoubleSpinBox* betragFeld(const QString& name, QWidget* parent) {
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

} // namespace

Tfrm_artikelstammdaten::Tfrm_artikelstammdaten(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_artikelstammdaten"));
    setWindowTitle(QStringLiteral("ARTIKELSTAMMDATEN"));
    if (!dm_datenbank)
        throw std::logic_error("frm_artikelstammdaten needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    tbl_artikel = new DataSet(db, this);
    tbl_artikel->setObjectName(QStringLiteral("tbl_artikel"));
    tbl_artikel->setTable(QStringLiteral("Artikelstamm"));
    tbl_artikelgruppen = new DataSet(db, this);
    tbl_artikelgruppen->setObjectName(QStringLiteral("tbl_artikelgruppen"));
    tbl_artikelgruppen->setTable(QStringLiteral("Artikelgruppen"));

    aufbauen();

    tbl_artikel->onNewRecord = [this](DataSet& ds) {
        QVariant gruppe;
        if (tbl_artikelgruppen->isOpen() && tbl_artikelgruppen->currentIndex() >= 0)
            gruppe = tbl_artikelgruppen->value(QStringLiteral("Artikelgruppe"));
        NeuenArtikelBelegen(ds, gruppe, seam::now());
    };
    // Every way of saving an article is refused without rights; the buttons,
    // the navigator, the grid and closing check first and show the message.
    tbl_artikel->beforePost = [](DataSet&) {
        if (!ArtikelSpeichernErlaubt(Sitzung.AktuellerBenutzer))
            throw DbError(artikeltexte::KeineBerechtigung);
    };
    tbl_artikelgruppen->afterPost = [this](DataSet&) {
        gruppenfilterOeffnen();
        artikelgruppenListeFuellen();
        if (tbl_artikel->isOpen())
            tbl_artikel->refresh();
    };
    tbl_artikelgruppen->afterDelete = [this](DataSet&) { artikelgruppenListeFuellen(); };

    m_artikelBinder = new FieldBinder(tbl_artikel, this);
    m_artikelBinder->bind(ed_artikel, QStringLiteral("Artikel"));
    m_artikelBinder->bind(ed_name_ar, QStringLiteral("Name_AR"));
    m_artikelBinder->bind(re_beschreibung_ar->editor(), QStringLiteral("Beschreibung_AR"));
    m_artikelBinder->bind(cb_artikelgruppe, QStringLiteral("Artikelgruppe"));
    m_artikelBinder->bind(ed_suchbegriff, QStringLiteral("Suchbegriff"));
    m_artikelBinder->bind(ed_preis1, QStringLiteral("Preis1"));
    m_artikelBinder->bind(ed_preis2, QStringLiteral("Preis2"));
    m_artikelBinder->bind(ed_preis3, QStringLiteral("Preis3"));
    m_artikelBinder->bind(ed_einkaufspreis, QStringLiteral("Einkaufspreis"));
    m_artikelBinder->bind(cb_einheit, QStringLiteral("Einheit"));
    m_artikelBinder->bind(cb_mwst, QStringLiteral("MWST"));
    m_artikelBinder->bind(cb_sichtbar, QStringLiteral("Sichtbar"));
    m_artikelBinder->bind(ed_bildpfad, QStringLiteral("Bildpfad"));
    m_artikelBinder->bind(cb_bildaufrechnung, QStringLiteral("BildAufRechnung"));
    for (int i = 0; i < 5; ++i)
        m_artikelBinder->bind(ed_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    m_artikelBinder->bind(ed_anlagedatum, QStringLiteral("Anlagedatum"));
    m_artikelBinder->bind(ed_benutzerdatum, QStringLiteral("Benutzerdatum"));
    m_artikelBinder->bind(cb_markierung, QStringLiteral("Markierung"));
    connect(m_artikelBinder, &FieldBinder::fieldEdited, this, [this] { m_neuerArtikelBearbeitet = true; });
    connect(tbl_artikel, &DataSet::stateChanged, this, [this] { m_neuerArtikelBearbeitet = false; });
    m_gruppenBinder = new FieldBinder(tbl_artikelgruppen, this);
    m_gruppenBinder->bind(ed_artikelgruppe, QStringLiteral("Artikelgruppe"));
    m_gruppenBinder->bind(ed_name_ag, QStringLiteral("Name_AG"));

    gr_artikel->setDataSet(tbl_artikel);
    gr_artikel->setColumns({{QStringLiteral("Markierung"), QStringLiteral("M"), {}, {}},
                            {QStringLiteral("Artikelgruppe"), QStringLiteral("AGR"), {}, {}},
                            {QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                            {QStringLiteral("Name_AR"), QStringLiteral("Name"), {}, {}}});
    gr_artikel->setMarkerColumn(QStringLiteral("Markierung"));
    gr_artikel->setColumnWidths({0, 45, 120});
    gr_artikel->setSaveHook([this] { return artikelSpeichern(); });
    gr_artikelgruppen->setDataSet(tbl_artikelgruppen);
    gr_artikelgruppen->setColumns({{QStringLiteral("Artikelgruppe"), QStringLiteral("Artikelgruppe"), {}, {}},
                                   {QStringLiteral("Name_AG"), QStringLiteral("Name"), {}, {}}});
    gr_artikelgruppen->setColumnWidths({110});
    gr_artikelgruppen->setSaveHook([this] { return gruppeSpeichern(); });

    nav_artikel->setDataSet(tbl_artikel);
    nav_artikel->setCopyVisible(true);
    nav_artikel->setSaveHook([this] { return speichernAktiveTabelle(); });
    nav_artikel->afterCopy = [this](DataSet& ds) {
        if (&ds == tbl_artikel) {
            // The copy is a new article: created now, not when the original was.
            ds.setValue(QStringLiteral("Anlagedatum"), seam::now());
            m_neuerArtikelBearbeitet = true;
            ed_artikel->setFocus();
            ed_artikel->selectAll();
        } else {
            ed_artikelgruppe->setFocus();
            ed_artikelgruppe->selectAll();
        }
    };

    connect(ed_suchen, &QLineEdit::textChanged, this, [this] { suchen(); });
    connect(cb_gruppenfilter, &QComboBox::currentIndexChanged, this, [this] { suchen(); });
    connect(btn_alle, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    connect(btn_alle_artikel, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    pn_buchstaben->setSearchField(ed_suchen);
    connect(pc_artikel, &QTabWidget::currentChanged, this, [this](int i) { pc_artikelChange(i); });
    connect(ed_artikel, &QLineEdit::editingFinished, this, [this] { ed_suchbegriffRegel(ed_artikel->text()); });
    connect(ed_name_ar, &QLineEdit::editingFinished, this, [this] { ed_suchbegriffRegel(ed_name_ar->text()); });
    connect(btn_bildpfad, &QPushButton::clicked, this, [this] { btn_bildpfadClick(); });
    connect(btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    connect(btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(btn_hilfe, hilfethema::Stammdaten);
    for (auto signal : {&DataSet::currentChanged, &DataSet::rowChanged})
        connect(tbl_artikel, signal, this, [this] { bildZeigen(true); });
    connect(tbl_artikel, &DataSet::opened, this, [this] { bildZeigen(false); });
    connect(tbl_artikel, &DataSet::closed, this, [this] { bildZeigen(false); });

    m_auswahl = new PickerLink(this, btn_uebergeben);
    m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    m_feldstil->setKeyField(ed_artikel);
    m_feldstil->setKeyField(ed_artikelgruppe);
    installNewSaveKeys(this, btn_neu, btn_uebernehmen);
}

Tfrm_artikelstammdaten::~Tfrm_artikelstammdaten() {
    if (frm_artikelstammdaten == this)
        frm_artikelstammdaten = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- layout

void Tfrm_artikelstammdaten::aufbauen() {
    auto* haupt = new QVBoxLayout(this);

    // Filter panel
    const FilterPanel fp = filterPanelBauen(this, QStringLiteral("Artikelgruppe wählen"));
    m_filterPanel = fp.panel;
    ed_suchen = fp.suchen;
    cb_gruppenfilter = fp.gruppen;
    btn_alle = fp.alle;
    haupt->addWidget(m_filterPanel);

    // List area with the letter bar on the right
    const Listenbereich lb =
        listenbereichBauen(this, haupt, QStringLiteral("btn_alle_artikel"), QStringLiteral("Alle Artikel"),
                           QStringLiteral("gr_artikel"), QStringLiteral("gr_artikelgruppen"));
    btn_alle_artikel = lb.alle;
    gr_artikel = lb.liste;
    gr_artikelgruppen = lb.gruppen;
    pn_buchstaben = lb.buchstaben;

    // Page control
    pc_artikel = new QTabWidget(this);
    pc_artikel->setObjectName(QStringLiteral("pc_artikel"));
    auto* ts_artikeldaten = new QWidget;
    ts_artikeldaten->setObjectName(QStringLiteral("ts_artikeldaten"));
    auto* ts_artikelgruppen = new QWidget;
    ts_artikelgruppen->setObjectName(QStringLiteral("ts_artikelgruppen"));
    pc_artikel->addTab(ts_artikeldaten, QStringLiteral("Artikeldaten"));
    pc_artikel->addTab(ts_artikelgruppen, QStringLiteral("Artikelgruppen"));
    haupt->addWidget(pc_artikel, 1);

    auto* daten = new QGridLayout(ts_artikeldaten);
    auto* links = new QFormLayout;
    ed_artikel = textFeld(QStringLiteral("ed_artikel"), 15, ts_artikeldaten);
    links->addRow(QStringLiteral("Artikel Nr."), ed_artikel);
    ed_name_ar = textFeld(QStringLiteral("ed_name_ar"), 50, ts_artikeldaten);
    links->addRow(QStringLiteral("Name"), ed_name_ar);
    cb_artikelgruppe = new QComboBox(ts_artikeldaten);
    cb_artikelgruppe->setObjectName(QStringLiteral("cb_artikelgruppe"));
    links->addRow(QStringLiteral("Artikelgruppe"), cb_artikelgruppe);
    ed_suchbegriff = textFeld(QStringLiteral("ed_suchbegriff"), 255, ts_artikeldaten);
    links->addRow(QStringLiteral("Suchbegriff"), ed_suchbegriff);
    ed_preis1 = betragFeld(QStringLiteral("ed_preis1"), ts_artikeldaten);
    links->addRow(QStringLiteral("Preis 1"), ed_preis1);
    ed_preis2 = betragFeld(QStringLiteral("ed_preis2"), ts_artikeldaten);
    links->addRow(QStringLiteral("Preis 2"), ed_preis2);
    ed_preis3 = betragFeld(QStringLiteral("ed_preis3"), ts_artikeldaten);
    links->addRow(QStringLiteral("Preis 3"), ed_preis3);
    ed_einkaufspreis = betragFeld(QStringLiteral("ed_einkaufspreis"), ts_artikeldaten);
    links->addRow(QStringLiteral("Einkauf"), ed_einkaufspreis);
    cb_einheit = new QComboBox(ts_artikeldaten);
    cb_einheit->setObjectName(QStringLiteral("cb_einheit"));
    cb_einheit->setEditable(true);
    cb_einheit->setInsertPolicy(QComboBox::NoInsert);
    cb_einheit->lineEdit()->setMaxLength(10);
    links->addRow(QStringLiteral("Einheit"), cb_einheit);
    cb_mwst = new QComboBox(ts_artikeldaten);
    cb_mwst->setObjectName(QStringLiteral("cb_mwst"));
    links->addRow(QStringLiteral("MWST"), cb_mwst);
    cb_sichtbar = new QCheckBox(QStringLiteral("Sichtbar"), ts_artikeldaten);
    cb_sichtbar->setObjectName(QStringLiteral("cb_sichtbar"));
    links->addRow(QString(), cb_sichtbar);
    daten->addLayout(links, 0, 0);

    auto* beschreibung = new QVBoxLayout;
    beschreibung->addWidget(new QLabel(QStringLiteral("Beschreibung"), ts_artikeldaten));
    re_beschreibung_ar = new RichTextEditor(ts_artikeldaten);
    re_beschreibung_ar->setObjectName(QStringLiteral("re_beschreibung_ar"));
    beschreibung->addWidget(re_beschreibung_ar, 1);
    daten->addLayout(beschreibung, 0, 1);

    pc_details = new QTabWidget(ts_artikeldaten);
    pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_artikelbild = new QWidget;
    ts_artikelbild->setObjectName(QStringLiteral("ts_artikelbild"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    auto* ts_vortrag = new QWidget;
    ts_vortrag->setObjectName(QStringLiteral("ts_vortrag"));
    pc_details->addTab(ts_artikelbild, QStringLiteral("Artikelbild"));
    pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    pc_details->addTab(ts_vortrag, QStringLiteral("Vortrag"));
    daten->addWidget(pc_details, 1, 0, 1, 2);
    daten->setColumnStretch(0, 2);
    daten->setColumnStretch(1, 3);

    auto* bild = new QGridLayout(ts_artikelbild);
    img_artikelbild = new PictureBox(kBildBreite, kBildHoehe, ts_artikelbild);
    img_artikelbild->setObjectName(QStringLiteral("img_artikelbild"));
    img_artikelbild->setLoader(&BildLaden);
    bild->addWidget(img_artikelbild, 0, 0, 3, 1);
    bild->addWidget(new QLabel(QStringLiteral("Pfad der Bilddatei"), ts_artikelbild), 0, 1);
    auto* pfad = new QHBoxLayout;
    ed_bildpfad = textFeld(QStringLiteral("ed_bildpfad"), 200, ts_artikelbild);
    pfad->addWidget(ed_bildpfad, 1);
    btn_bildpfad = knopf(QStringLiteral("btn_bildpfad"), QStringLiteral("..."), ts_artikelbild);
    btn_bildpfad->setToolTip(artikeltexte::BilddateiTitel);
    pfad->addWidget(btn_bildpfad);
    bild->addLayout(pfad, 1, 1);
    cb_bildaufrechnung = new QCheckBox(QStringLiteral("Bild auf Rechnung"), ts_artikelbild);
    cb_bildaufrechnung->setObjectName(QStringLiteral("cb_bildaufrechnung"));
    bild->addWidget(cb_bildaufrechnung, 2, 1, Qt::AlignTop);
    bild->setColumnStretch(1, 1);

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
    sonst->addWidget(new QLabel(QStringLiteral("Anlage"), ts_sonstiges), 0, 2);
    ed_anlagedatum = textFeld(QStringLiteral("ed_anlagedatum"), 0, ts_sonstiges);
    ed_anlagedatum->setReadOnly(true);
    ed_anlagedatum->setFocusPolicy(Qt::NoFocus);
    sonst->addWidget(ed_anlagedatum, 0, 3);
    sonst->addWidget(new QLabel(QStringLiteral("geänd."), ts_sonstiges), 1, 2);
    ed_benutzerdatum = textFeld(QStringLiteral("ed_benutzerdatum"), 0, ts_sonstiges);
    ed_benutzerdatum->setReadOnly(true);
    ed_benutzerdatum->setFocusPolicy(Qt::NoFocus);
    sonst->addWidget(ed_benutzerdatum, 1, 3);
    sonst->addWidget(new QLabel(QStringLiteral("Mark."), ts_sonstiges), 2, 2);
    cb_markierung = new QComboBox(ts_sonstiges);
    cb_markierung->setObjectName(QStringLiteral("cb_markierung"));
    fillMarkerCombo(cb_markierung);
    sonst->addWidget(cb_markierung, 2, 3);
    sonst->setColumnStretch(1, 1);

    auto* vortrag = new QVBoxLayout(ts_vortrag);
    vortrag->addWidget(new QLabel(QStringLiteral("Einheiten zum Auswählen hier hinterlegen"), ts_vortrag));
    me_einheiten = new QPlainTextEdit(ts_vortrag);
    me_einheiten->setObjectName(QStringLiteral("me_einheiten"));
    vortrag->addWidget(me_einheiten, 1);

    auto* gruppen = new QFormLayout(ts_artikelgruppen);
    ed_artikelgruppe = new QSpinBox(ts_artikelgruppen);
    ed_artikelgruppe->setObjectName(QStringLiteral("ed_artikelgruppe"));
    ed_artikelgruppe->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ed_artikelgruppe->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ed_artikelgruppe->setMaximumWidth(120);
    gruppen->addRow(QStringLiteral("Artikelgruppe Nr."), ed_artikelgruppe);
    ed_name_ag = textFeld(QStringLiteral("ed_name_ag"), 255, ts_artikelgruppen);
    gruppen->addRow(QStringLiteral("Name"), ed_name_ag);
    cb_gruppennr_automatisch = new QCheckBox(QStringLiteral("Artikelgruppe Nr. automatisch vergeben"), ts_artikelgruppen);
    cb_gruppennr_automatisch->setObjectName(QStringLiteral("cb_gruppennr_automatisch"));
    cb_gruppennr_automatisch->setChecked(true);
    gruppen->addRow(QString(), cb_gruppennr_automatisch);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(this, tx("sk_11"), tx("sk_8"), tx("sk_12"), tx("sk_10"));
    btn_neu = bk.neu;
    btn_uebernehmen = bk.uebernehmen;
    btn_loeschen = bk.loeschen;
    btn_abbrechen = bk.abbrechen;
    nav_artikel = new Navigator(this);
    nav_artikel->setObjectName(QStringLiteral("nav_artikel"));
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QStringLiteral("Artikel übergeben"), this);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    haupt->addLayout(knopfzeile({btn_neu, btn_uebernehmen, btn_loeschen, btn_abbrechen, nav_artikel},
                                {btn_hilfe, btn_uebergeben, btn_schliessen}));
    resize(980, 760);
}

// ---------------------------------------------------------------- show and close

void Tfrm_artikelstammdaten::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ersteAnzeige(event, m_offen))
        oeffnen();
}

void Tfrm_artikelstammdaten::oeffnen() {
    // The caller code was cleared by the picker link as the screen was shown.
    m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    einstellungenLesen();
    mwstFuellen();
    {
        const QSignalBlocker b(pc_artikel);
        pc_artikel->setCurrentIndex(kSeiteArtikel);
    }
    pc_details->setCurrentIndex(0);
    gr_artikel->show();
    gr_artikelgruppen->hide();
    try {
        gruppenfilterOeffnen();
        {
            const QSignalBlocker b1(ed_suchen);
            const QSignalBlocker b2(cb_gruppenfilter);
            ed_suchen->clear();
            cb_gruppenfilter->setCurrentIndex(cb_gruppenfilter->count() > 0 ? 0 : -1);
        }
        gr_artikel->clearColumnFilters(false);
        // The filter is set before opening, so the list is read only once.
        gr_artikel->applyFilter(ArtikelFilter(kAllGroups, QString()));
        tbl_artikel->setSort(QStringLiteral("Name_AR"));
        tbl_artikel->open();
        tbl_artikelgruppen->setSort(QStringLiteral("Artikelgruppe"));
        tbl_artikelgruppen->open();
        artikelgruppenListeFuellen();
    } catch (const DbError& e) {
        fehler(e.message());
    }
    einheitenFuellen();
    pc_artikelChange(kSeiteArtikel);
}

void Tfrm_artikelstammdaten::done(int result) {
    if (m_offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_artikelstammdaten::schliessen() {
    m_offen = false;
    if (tbl_artikel->isEditing() && !artikelSpeichern())
        tbl_artikel->cancel();
    if (tbl_artikelgruppen->isEditing() && !gruppeSpeichern())
        tbl_artikelgruppen->cancel();
    einstellungenSchreiben();
    tbl_artikel->close();
    tbl_artikelgruppen->close();
    {
        const QSignalBlocker b(cb_gruppenfilter);
        cb_gruppenfilter->clear();
    }
    // Document entry and the other takers re-read their article lists.
    for (ArtikelEmpfaenger* e : ArtikelEmpfaengerListe::all()) {
        try {
            e->artikellisteNeuLaden();
        } catch (const DbError& err) {
            fehler(err.message());
        }
    }
}

void Tfrm_artikelstammdaten::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(artikeleinstellungen::Gruppe);
    cb_gruppennr_automatisch->setChecked(s->value(artikeleinstellungen::Automatisch, true).toBool());
    for (int i = 0; i < 5; ++i)
        ed_bezeichnung_sonstiges[i]->setText(
            s->value(artikeleinstellungen::BezeichnungSonstiges(i + 1),
                     artikeleinstellungen::StandardBezeichnungSonstiges(i + 1))
                .toString());
    QStringList einheiten = artikeleinstellungen::StandardEinheiten();
    if (s->contains(artikeleinstellungen::Einheiten)) {
        const QVariant v = s->value(artikeleinstellungen::Einheiten);
        einheiten = v.metaType().id() == QMetaType::QStringList ? v.toStringList()
                    : v.toString().isEmpty()                     ? QStringList()
                                                                 : QStringList{v.toString()};
    }
    me_einheiten->setPlainText(einheiten.join(u'\n'));
    if (s->contains(QStringLiteral("Left")) && s->contains(QStringLiteral("Width")))
        setGeometry(s->value(QStringLiteral("Left")).toInt(), s->value(QStringLiteral("Top")).toInt(),
                    s->value(QStringLiteral("Width")).toInt(), s->value(QStringLiteral("Height")).toInt());
    s->endGroup();
}

void Tfrm_artikelstammdaten::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(artikeleinstellungen::Gruppe);
    s->setValue(artikeleinstellungen::Automatisch, cb_gruppennr_automatisch->isChecked());
    for (int i = 0; i < 5; ++i)
        s->setValue(artikeleinstellungen::BezeichnungSonstiges(i + 1), ed_bezeichnung_sonstiges[i]->text());
    s->setValue(artikeleinstellungen::Einheiten, me_einheiten->toPlainText().split(u'\n'));
    s->setValue(QStringLiteral("Left"), geometry().x());
    s->setValue(QStringLiteral("Top"), geometry().y());
    s->setValue(QStringLiteral("Width"), geometry().width());
    s->setValue(QStringLiteral("Height"), geometry().height());
    s->endGroup();
}

void Tfrm_artikelstammdaten::mwstFuellen() {
    try {
        MwStAuswahlFuellen(cb_mwst);
    } catch (const KonvertierungsFehler& e) {
        fehler(e.message());
    }
    m_artikelBinder->load();
}

void Tfrm_artikelstammdaten::einheitenFuellen() {
    const QSignalBlocker b(cb_einheit);
    const QString text = cb_einheit->currentText();
    cb_einheit->clear();
    for (const QString& e : me_einheiten->toPlainText().split(u'\n'))
        if (!e.trimmed().isEmpty())
            cb_einheit->addItem(e.trimmed());
    cb_einheit->setEditText(text);
    m_artikelBinder->load();
}

void Tfrm_artikelstammdaten::gruppenfilterOeffnen() {
    const int vorher = selectedGroup(cb_gruppenfilter);
    {
        const QSignalBlocker b(cb_gruppenfilter);
        try {
            fillGroupList(cb_gruppenfilter, dm_datenbank->Datenbank_Verbindung, ArtikelgruppenFilterSql());
        } catch (const DbError& e) {
            cb_gruppenfilter->clear();
            fehler(e.message());
        }
        const int i = cb_gruppenfilter->findData(vorher);
        if (i >= 0)
            cb_gruppenfilter->setCurrentIndex(i);
    }
    // A group that is gone no longer filters the list.
    if (vorher != selectedGroup(cb_gruppenfilter) && tbl_artikel->isOpen())
        suchen();
}

void Tfrm_artikelstammdaten::artikelgruppenListeFuellen() {
    {
        const QSignalBlocker b(cb_artikelgruppe);
        cb_artikelgruppe->clear();
        try {
            QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
                QStringLiteral("select Artikelgruppe, Name_AG from Artikelgruppen order by Artikelgruppe"));
            while (q.next())
                cb_artikelgruppe->addItem(q.value(1).toString(), q.value(0).toInt());
        } catch (const DbError& e) {
            fehler(e.message());
        }
    }
    m_artikelBinder->load();
}

// ---------------------------------------------------------------- tabs

bool Tfrm_artikelstammdaten::gruppenSeiteAktiv() const { return pc_artikel->currentIndex() == kSeiteGruppen; }

void Tfrm_artikelstammdaten::pc_artikelChange(int index) {
    const bool gruppen = index == kSeiteGruppen;
    ed_suchen->setEnabled(!gruppen);
    cb_gruppenfilter->setEnabled(!gruppen);
    pn_buchstaben->setEnabled(!gruppen);
    btn_alle->setEnabled(!gruppen);
    gr_artikel->setVisible(!gruppen);
    gr_artikelgruppen->setVisible(gruppen);
    btn_neu->setText(tx(gruppen ? "sk_7" : "sk_11"));
    btn_uebernehmen->setText(tx("sk_8"));
    btn_loeschen->setText(tx(gruppen ? "sk_9" : "sk_12"));
    btn_abbrechen->setText(tx("sk_10"));
    nav_artikel->setDataSet(gruppen ? tbl_artikelgruppen : tbl_artikel);
    if (!gruppen && m_offen)
        gruppenfilterOeffnen();
}

// ---------------------------------------------------------------- saving

bool Tfrm_artikelstammdaten::artikelSpeichern() {
    if (!tbl_artikel->isEditing())
        return true;
    if (tbl_artikel->state() == DataSet::State::Insert && !m_neuerArtikelBearbeitet) {
        tbl_artikel->cancel();
        return true;
    }
    if (!ArtikelSpeichernErlaubt(Sitzung.AktuellerBenutzer)) {
        seam::message(artikeltexte::KeineBerechtigung, this);
        return false;
    }
    try {
        tbl_artikel->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

bool Tfrm_artikelstammdaten::gruppeSpeichern() {
    if (!tbl_artikelgruppen->isEditing())
        return true;
    try {
        tbl_artikelgruppen->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

bool Tfrm_artikelstammdaten::speichernAktiveTabelle() {
    return gruppenSeiteAktiv() ? gruppeSpeichern() : artikelSpeichern();
}

void Tfrm_artikelstammdaten::fehler(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_artikelstammdaten::btn_neuClick() {
    try {
        if (!gruppenSeiteAktiv()) {
            if (!tbl_artikel->isOpen() || !artikelSpeichern())
                return;
            btn_alleClick();
            if (tbl_artikelgruppen->isOpen()) {
                tbl_artikelgruppen->cancel();
                tbl_artikelgruppen->first();
            }
            tbl_artikel->append();
            ed_artikel->setFocus();
        } else {
            if (!tbl_artikelgruppen->isOpen())
                return;
            if (tbl_artikel->isEditing())
                tbl_artikel->cancel();
            if (!gruppeSpeichern())
                return;
            tbl_artikelgruppen->append();
            if (cb_gruppennr_automatisch->isChecked()) {
                tbl_artikelgruppen->setValue(QStringLiteral("Artikelgruppe"),
                                             NaechsteArtikelgruppe(dm_datenbank->Datenbank_Verbindung));
                ed_name_ag->setFocus();
            } else {
                ed_artikelgruppe->setFocus();
                ed_artikelgruppe->selectAll();
            }
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_artikelstammdaten::btn_uebernehmenClick() {
    DataSet* ds = gruppenSeiteAktiv() ? tbl_artikelgruppen : tbl_artikel;
    if (!ds->isEditing())
        return;
    if (speichernAktiveTabelle())
        btn_neu->setFocus();
}

void Tfrm_artikelstammdaten::btn_abbrechenClick() {
    DataSet* ds = gruppenSeiteAktiv() ? tbl_artikelgruppen : tbl_artikel;
    if (ds->isEditing())
        ds->cancel();
}

void Tfrm_artikelstammdaten::btn_loeschenClick() {
    try {
        if (!gruppenSeiteAktiv()) {
            if (!tbl_artikel->isOpen() || tbl_artikel->isEmpty())
                return;
            if (!seam::ask(tx("am_1"), QString(), this))
                return;
            ArtikelLoeschen(*tbl_artikel);
        } else {
            if (!tbl_artikelgruppen->isOpen() || tbl_artikelgruppen->isEmpty())
                return;
            if (LetzteArtikelgruppe(*tbl_artikelgruppen)) {
                fehler(tx("sm_1"));
                return;
            }
            if (!seam::ask(tx("am_2"), QString(), this))
                return;
            ArtikelgruppeLoeschen(*tbl_artikelgruppen);
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_artikelstammdaten::btn_alleClick() {
    {
        const QSignalBlocker b1(ed_suchen);
        const QSignalBlocker b2(cb_gruppenfilter);
        ed_suchen->clear();
        cb_gruppenfilter->setCurrentIndex(cb_gruppenfilter->count() > 0 ? 0 : -1);
    }
    gr_artikel->clearColumnFilters(false);
    suchen();
}

void Tfrm_artikelstammdaten::suchen() {
    gr_artikel->applyFilter(ArtikelFilter(selectedGroup(cb_gruppenfilter), ed_suchen->text()));
}

void Tfrm_artikelstammdaten::ed_suchbegriffRegel(const QString& verlassenerText) {
    if (!tbl_artikel->isOpen())
        return;
    const auto neu = searchKeyAfterLeaving(tbl_artikel->state(), tbl_artikel->asString(QStringLiteral("Suchbegriff")),
                                           verlassenerText);
    if (neu && *neu != tbl_artikel->asString(QStringLiteral("Suchbegriff"))) {
        tbl_artikel->setValue(QStringLiteral("Suchbegriff"), *neu);
        m_neuerArtikelBearbeitet = true;
    }
}

void Tfrm_artikelstammdaten::btn_bildpfadClick() {
    if (!tbl_artikel->isOpen())
        return;
    const QString datei =
        seam::openFileName(artikeltexte::BilddateiTitel, BilderArchivOrdner(), artikeltexte::BilddateiFilter, this);
    if (datei.isEmpty() || tbl_artikel->currentIndex() < 0)
        return;
    tbl_artikel->setValue(QStringLiteral("Bildpfad"), BildpfadFuerDatei(datei));
    m_neuerArtikelBearbeitet = true;
    bildZeigen(false);
}

void Tfrm_artikelstammdaten::bildZeigen(bool nurWennGeaendert) {
    const bool zeile = tbl_artikel->isOpen() && tbl_artikel->currentIndex() >= 0;
    const QString pfad = zeile ? tbl_artikel->asString(QStringLiteral("Bildpfad")) : QString();
    const int index = zeile ? tbl_artikel->currentIndex() : -1;
    // Typing into other fields does not load the file again.
    if (nurWennGeaendert && index == m_bildZeile && pfad == m_bildPfad)
        return;
    m_bildZeile = index;
    m_bildPfad = pfad;
    img_artikelbild->showPicture(pfad);
}

// ---------------------------------------------------------------- picker

void Tfrm_artikelstammdaten::setAufruferCode(const QString& code) { m_auswahl->setCallerCode(code); }

QString Tfrm_artikelstammdaten::aufruferCode() const { return m_auswahl->callerCode(); }

void Tfrm_artikelstammdaten::alsAuswahlZeigen(const QString& aufruferCode, const QString& artikel) {
    m_auswahl->showHandOverButton();
    setModal(false);
    show();
    raise();
    activateWindow();
    setAufruferCode(aufruferCode);
    if (!artikel.isEmpty())
        artikelPositionieren(artikel);
}

bool Tfrm_artikelstammdaten::artikelPositionieren(const QString& artikel) {
    if (!tbl_artikel->isOpen() || !artikelSpeichern())
        return false;
    try {
        return tbl_artikel->locate(QStringLiteral("Artikel"), {artikel});
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

void Tfrm_artikelstammdaten::btn_uebergebenClick() {
    if (!tbl_artikel->isOpen() || tbl_artikel->isEmpty())
        return;
    if (!artikelSpeichern())
        return;
    const QString code = aufruferCode();
    if (!artikelauswahl::istAufruferCode(code))
        return; // opened for maintenance: the button only saved
    if (ArtikelEmpfaenger* empfaenger = ArtikelEmpfaengerListe::find(code)) {
        try {
            empfaenger->artikelUebernehmen(code, ArtikelDatenLesen(tbl_artikel->asString(QStringLiteral("Artikel"))));
        } catch (const DbError& e) {
            fehler(e.message());
            return;
        }
    }
    close();
}

} // namespace zelvano
