/*
 * Article master data dialog: articles and article groups sit in two data sets on the main
 * database connection and are shown on two tabs of one page control. One row of edit buttons and
 * one navigator serve both tables, and the active tab picks which table they act on. The
 * constructor creates the tables, builds the widgets, binds the fields and wires the signals.
 * oeffnen opens the tables with their filters; schliessen saves or discards pending edits, stores
 * the settings and makes every registered article taker reload. Given a caller code, "Artikel
 * übergeben" saves the current article, hands it to the receiver registered for that code and
 * closes.
 */
#include "masterdata/u_artikelstammdaten.h"
#include "masterdata/u_artikelstammdaten_p.h"
#include "masterdata/stammdatenlayout.h"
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
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/schluesselfeld.h"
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

// Global instance; the destructor resets it only while it still points at the object being
// destroyed.
Tfrm_artikelstammdaten* frm_artikelstammdaten = nullptr;

namespace {

// Fixed size in pixels of the picture box on the "Artikelbild" tab.
constexpr int kBildBreite = 260;
constexpr int kBildHoehe = 160;
// Tab indexes of pc_artikel; they must match the order in which aufbauen adds the pages.
constexpr int kSeiteArtikel = 0;
constexpr int kSeiteGruppen = 1;

// Looks up a UI text in frm_strings by its Latin-1 key.
QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// A new row left untouched is discarded; handing over then would give the
// caller whichever article became current instead.
const QString kNeuerArtikelVerworfen = QStringLiteral(
    "Der neue Artikel wurde verworfen, da keine Daten eingegeben wurden.\r\rEs wurde kein Artikel übergeben.");

// Money field: German locale, so a comma is the decimal mark and dots group the thousands; two
// decimals; range ±999,999,999.99; no arrow buttons; right-aligned.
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

Tfrm_artikelstammdaten::Tfrm_artikelstammdaten(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_artikelstammdaten"));
    setWindowTitle(QStringLiteral("ARTIKELSTAMMDATEN"));
    // Checked before any DataSet is created, because both tables are built on this connection.
    if (!dm_datenbank)
        throw std::logic_error("frm_artikelstammdaten needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    d->tbl_artikel = new DataSet(db, this);
    d->tbl_artikel->setObjectName(QStringLiteral("tbl_artikel"));
    d->tbl_artikel->setTable(QStringLiteral("Artikelstamm"));
    // Searches on Suchbegriff ignore case.
    d->tbl_artikel->setCaseFoldedSearchFields({QStringLiteral("Suchbegriff")});
    d->tbl_artikelgruppen = new DataSet(db, this);
    d->tbl_artikelgruppen->setObjectName(QStringLiteral("tbl_artikelgruppen"));
    d->tbl_artikelgruppen->setTable(QStringLiteral("Artikelgruppen"));

    aufbauen();

    // A new article gets the group of the current row in the group table, or an empty QVariant
    // when that table is closed or has no current row; NeuenArtikelBelegen also receives the
    // current time.
    d->tbl_artikel->onNewRecord = [this](DataSet& ds) {
        QVariant gruppe;
        if (d->tbl_artikelgruppen->isOpen() && d->tbl_artikelgruppen->currentIndex() >= 0)
            gruppe = d->tbl_artikelgruppen->value(QStringLiteral("Artikelgruppe"));
        NeuenArtikelBelegen(ds, gruppe, seam::now());
    };
    // Every way of saving an article is refused without rights; the buttons,
    // the navigator, the grid and closing check first and show the message.
    d->tbl_artikel->beforePost = [](DataSet&) {
        if (!ArtikelSpeichernErlaubt(Sitzung.AktuellerBenutzer))
            throw DbError(artikeltexte::KeineBerechtigung);
    };
    // After a group is saved, the filter combo and the group combo are refilled so that they show
    // the new or renamed group.
    d->tbl_artikelgruppen->afterPost = [this](DataSet&) {
        gruppenfilterOeffnen();
        artikelgruppenListeFuellen();
        // The list shows group changes; a pending article edit is not thrown away for it.
        if (d->tbl_artikel->isOpen() && !d->tbl_artikel->isEditing())
            d->tbl_artikel->refresh();
    };
    // Deleting a group refills only the group combo on the article tab.
    d->tbl_artikelgruppen->afterDelete = [this](DataSet&) { artikelgruppenListeFuellen(); };

    d->m_artikelBinder = new FieldBinder(d->tbl_artikel, this);
    d->m_artikelBinder->bind(d->ed_artikel, QStringLiteral("Artikel"));
    d->m_artikelBinder->bind(d->ed_name_ar, QStringLiteral("Name_AR"));
    d->m_artikelBinder->bind(d->re_beschreibung_ar->editor(), QStringLiteral("Beschreibung_AR"));
    d->m_artikelBinder->bind(d->cb_artikelgruppe, QStringLiteral("Artikelgruppe"));
    d->m_artikelBinder->bind(d->ed_suchbegriff, QStringLiteral("Suchbegriff"));
    d->m_artikelBinder->bind(d->ed_preis1, QStringLiteral("Preis1"));
    d->m_artikelBinder->bind(d->ed_preis2, QStringLiteral("Preis2"));
    d->m_artikelBinder->bind(d->ed_preis3, QStringLiteral("Preis3"));
    d->m_artikelBinder->bind(d->ed_einkaufspreis, QStringLiteral("Einkaufspreis"));
    d->m_artikelBinder->bind(d->cb_einheit, QStringLiteral("Einheit"));
    d->m_artikelBinder->bind(d->cb_mwst, QStringLiteral("MWST"));
    d->m_artikelBinder->bind(d->cb_sichtbar, QStringLiteral("Sichtbar"));
    d->m_artikelBinder->bind(d->ed_bildpfad, QStringLiteral("Bildpfad"));
    d->m_artikelBinder->bind(d->cb_bildaufrechnung, QStringLiteral("BildAufRechnung"));
    // Binds ed_sonstiges[0..4] to the fields Sonstiges1..Sonstiges5.
    for (int i = 0; i < 5; ++i)
        d->m_artikelBinder->bind(d->ed_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    d->m_artikelBinder->bind(d->ed_anlagedatum, QStringLiteral("Anlagedatum"));
    d->m_artikelBinder->bind(d->ed_benutzerdatum, QStringLiteral("Benutzerdatum"));
    d->m_artikelBinder->bind(d->cb_markierung, QStringLiteral("Markierung"));
    // Any edit through the binder marks the new article as touched; the next line clears the mark
    // on every state change of the table. For example, append switches to insert and clears the
    // mark, and typing the first character sets it again. artikelSpeichern discards an insert that
    // was never marked.
    connect(d->m_artikelBinder, &FieldBinder::fieldEdited, this, [this] { m_zustand.neuerArtikelBearbeitet = true; });
    connect(d->tbl_artikel, &DataSet::stateChanged, this, [this] { m_zustand.neuerArtikelBearbeitet = false; });
    d->m_gruppenBinder = new FieldBinder(d->tbl_artikelgruppen, this);
    d->m_gruppenBinder->bind(d->ed_artikelgruppe, QStringLiteral("Artikelgruppe"));
    d->m_gruppenBinder->bind(d->ed_name_ag, QStringLiteral("Name_AG"));

    d->gr_artikel->setDataSet(d->tbl_artikel);
    d->gr_artikel->setColumns({{QStringLiteral("Markierung"), QStringLiteral("M"), {}, {}},
                               {QStringLiteral("Artikelgruppe"), QStringLiteral("AGR"), {}, {}},
                               {QStringLiteral("Artikel"), QStringLiteral("Artikel"), {}, {}},
                               {QStringLiteral("Name_AR"), QStringLiteral("Name"), {}, {}}});
    d->gr_artikel->setMarkerColumn(QStringLiteral("Markierung"));
    // Widths for the first three columns; the Name column keeps its default width.
    d->gr_artikel->setColumnWidths({0, 45, 120});
    // A save started from the grid goes through artikelSpeichern, so the rights check and the
    // discarding of an untouched new row apply there too.
    d->gr_artikel->setSaveHook([this] { return artikelSpeichern(); });
    d->gr_artikelgruppen->setDataSet(d->tbl_artikelgruppen);
    d->gr_artikelgruppen->setColumns({{QStringLiteral("Artikelgruppe"), QStringLiteral("Artikelgruppe"), {}, {}},
                                      {QStringLiteral("Name_AG"), QStringLiteral("Name"), {}, {}}});
    d->gr_artikelgruppen->setColumnWidths({110});
    d->gr_artikelgruppen->setSaveHook([this] { return gruppeSpeichern(); });

    d->nav_artikel->setDataSet(d->tbl_artikel);
    d->nav_artikel->setCopyVisible(true);
    // The navigator is rebound by pc_artikelChange, so its save hook saves whichever table the
    // active tab shows.
    d->nav_artikel->setSaveHook([this] { return speichernAktiveTabelle(); });
    // After the navigator copies a row, focus moves to the key field of the copied table, with its
    // text selected so it can be typed over.
    d->nav_artikel->afterCopy = [this](DataSet& ds) {
        if (&ds == d->tbl_artikel) {
            // The copy is a new article: created now, not when the original was.
            ds.setValue(QStringLiteral("Anlagedatum"), seam::now());
            // A copy counts as touched, so artikelSpeichern posts it instead of discarding it.
            m_zustand.neuerArtikelBearbeitet = true;
            d->ed_artikel->setFocus();
            d->ed_artikel->selectAll();
        } else {
            d->ed_artikelgruppe->setFocus();
            d->ed_artikelgruppe->selectAll();
        }
    };

    // The article list is filtered again on every keystroke and on every change of the group
    // filter.
    connect(d->ed_suchen, &QLineEdit::textChanged, this, [this] { suchen(); });
    connect(d->cb_gruppenfilter, &QComboBox::currentIndexChanged, this, [this] { suchen(); });
    connect(d->btn_alle, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    connect(d->btn_alle_artikel, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    d->pn_buchstaben->setSearchField(d->ed_suchen);
    connect(d->pc_artikel, &QTabWidget::currentChanged, this, [this](int i) { pc_artikelChange(i); });
    // Leaving the article number or the name may fill Suchbegriff; see ed_suchbegriffRegel.
    connect(d->ed_artikel, &QLineEdit::editingFinished, this, [this] { ed_suchbegriffRegel(d->ed_artikel->text()); });
    connect(d->ed_name_ar, &QLineEdit::editingFinished, this, [this] { ed_suchbegriffRegel(d->ed_name_ar->text()); });
    connect(d->btn_bildpfad, &QPushButton::clicked, this, [this] { btn_bildpfadClick(); });
    connect(d->btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(d->btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(d->btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(d->btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(d->btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Stammdaten);
    // A row change or a field change asks for the picture only when it might differ;
    // bildZeigen(true) skips a reload while the row and the path stay the same.
    for (auto signal : {&DataSet::currentChanged, &DataSet::rowChanged})
        connect(d->tbl_artikel, signal, this, [this] { bildZeigen(true); });
    // Opening or closing the table always refreshes the picture box, which is cleared when no row
    // is current.
    connect(d->tbl_artikel, &DataSet::opened, this, [this] { bildZeigen(false); });
    connect(d->tbl_artikel, &DataSet::closed, this, [this] { bildZeigen(false); });

    // The picker link controls btn_uebergeben and keeps the caller code.
    d->m_auswahl = new PickerLink(this, d->btn_uebergeben);
    d->m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    d->m_feldstil->setKeyField(d->ed_artikel);
    d->m_feldstil->setKeyField(d->ed_artikelgruppe);
    SchluesselfeldNurNeu(d->ed_artikel, d->tbl_artikel);
    SchluesselfeldNurNeu(d->ed_artikelgruppe, d->tbl_artikelgruppen);
    installNewSaveKeys(this, d->btn_neu, d->btn_uebernehmen);
}

// handlerTrennen is given this dialog so that the handlers tied to it are disconnected.
Tfrm_artikelstammdaten::~Tfrm_artikelstammdaten() {
    if (frm_artikelstammdaten == this)
        frm_artikelstammdaten = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- layout

void Tfrm_artikelstammdaten::aufbauen() {
    // Top to bottom: the filter panel, then the list and the page control with the letter bar
    // beside them, then the button row.
    auto* haupt = new QVBoxLayout(this);

    // Filter panel
    const FilterPanel fp = filterPanelBauen(this, QStringLiteral("Artikelgruppe wählen"));
    d->m_filterPanel = fp.panel;
    d->ed_suchen = fp.suchen;
    d->cb_gruppenfilter = fp.gruppen;
    d->btn_alle = fp.alle;
    haupt->addWidget(d->m_filterPanel);

    // List area with the page control below it, the letter bar on the right of both
    auto* spalte = new QVBoxLayout;
    const Listenbereich lb =
        listenbereichBauen(this, spalte, QStringLiteral("btn_alle_artikel"), QStringLiteral("Alle Artikel"),
                           QStringLiteral("gr_artikel"), QStringLiteral("gr_artikelgruppen"));
    d->btn_alle_artikel = lb.alle;
    d->gr_artikel = lb.liste;
    d->gr_artikelgruppen = lb.gruppen;
    d->pn_buchstaben = lb.buchstaben;

    // Page control
    d->pc_artikel = new QTabWidget(this);
    d->pc_artikel->setObjectName(QStringLiteral("pc_artikel"));
    QWidget* ts_artikeldaten =
        rollbareSeite(d->pc_artikel, QStringLiteral("ts_artikeldaten"), QStringLiteral("Artikeldaten"));
    auto* ts_artikelgruppen = new QWidget;
    ts_artikelgruppen->setObjectName(QStringLiteral("ts_artikelgruppen"));
    // The groups page is added second, after "Artikeldaten", which gives kSeiteArtikel 0 and
    // kSeiteGruppen 1.
    d->pc_artikel->addTab(ts_artikelgruppen, QStringLiteral("Artikelgruppen"));
    spalte->addWidget(d->pc_artikel, 1);
    auto* rumpf = new QHBoxLayout;
    buchstabenAnDenRand(d->pn_buchstaben, spalte, rumpf);
    haupt->addLayout(rumpf, 1);

    auto* daten = new QGridLayout(ts_artikeldaten);
    auto* links = new QFormLayout;
    d->ed_artikel = textFeld(QStringLiteral("ed_artikel"), 15, ts_artikeldaten);
    links->addRow(QStringLiteral("Artikel Nr."), d->ed_artikel);
    d->ed_name_ar = textFeld(QStringLiteral("ed_name_ar"), 50, ts_artikeldaten);
    links->addRow(QStringLiteral("Name"), d->ed_name_ar);
    d->cb_artikelgruppe = new QComboBox(ts_artikeldaten);
    d->cb_artikelgruppe->setObjectName(QStringLiteral("cb_artikelgruppe"));
    links->addRow(QStringLiteral("Artikelgruppe"), d->cb_artikelgruppe);
    d->ed_suchbegriff = textFeld(QStringLiteral("ed_suchbegriff"), 255, ts_artikeldaten);
    links->addRow(QStringLiteral("Suchbegriff"), d->ed_suchbegriff);
    d->ed_preis1 = betragFeld(QStringLiteral("ed_preis1"), ts_artikeldaten);
    links->addRow(QStringLiteral("Preis 1"), d->ed_preis1);
    d->ed_preis2 = betragFeld(QStringLiteral("ed_preis2"), ts_artikeldaten);
    links->addRow(QStringLiteral("Preis 2"), d->ed_preis2);
    d->ed_preis3 = betragFeld(QStringLiteral("ed_preis3"), ts_artikeldaten);
    links->addRow(QStringLiteral("Preis 3"), d->ed_preis3);
    d->ed_einkaufspreis = betragFeld(QStringLiteral("ed_einkaufspreis"), ts_artikeldaten);
    links->addRow(QStringLiteral("Einkauf"), d->ed_einkaufspreis);
    d->cb_einheit = new QComboBox(ts_artikeldaten);
    d->cb_einheit->setObjectName(QStringLiteral("cb_einheit"));
    // The unit combo can be typed into, but because of NoInsert typing does not add entries; the
    // entries come from me_einheiten through einheitenFuellen, and the text is limited to 10
    // characters.
    d->cb_einheit->setEditable(true);
    d->cb_einheit->setInsertPolicy(QComboBox::NoInsert);
    d->cb_einheit->lineEdit()->setMaxLength(10);
    links->addRow(QStringLiteral("Einheit"), d->cb_einheit);
    d->cb_mwst = new QComboBox(ts_artikeldaten);
    d->cb_mwst->setObjectName(QStringLiteral("cb_mwst"));
    links->addRow(QStringLiteral("MWST"), d->cb_mwst);
    d->cb_sichtbar = new QCheckBox(QStringLiteral("Sichtbar"), ts_artikeldaten);
    d->cb_sichtbar->setObjectName(QStringLiteral("cb_sichtbar"));
    links->addRow(QString(), d->cb_sichtbar);
    daten->addLayout(links, 0, 0);

    auto* beschreibung = new QVBoxLayout;
    beschreibung->addWidget(new QLabel(QStringLiteral("Beschreibung"), ts_artikeldaten));
    d->re_beschreibung_ar = new RichTextEditor(ts_artikeldaten);
    d->re_beschreibung_ar->setObjectName(QStringLiteral("re_beschreibung_ar"));
    beschreibung->addWidget(d->re_beschreibung_ar, 1);
    daten->addLayout(beschreibung, 0, 1);

    d->pc_details = new QTabWidget(ts_artikeldaten);
    d->pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_artikelbild = new QWidget;
    ts_artikelbild->setObjectName(QStringLiteral("ts_artikelbild"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    auto* ts_vortrag = new QWidget;
    ts_vortrag->setObjectName(QStringLiteral("ts_vortrag"));
    d->pc_details->addTab(ts_artikelbild, QStringLiteral("Artikelbild"));
    d->pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    d->pc_details->addTab(ts_vortrag, QStringLiteral("Vortrag"));
    daten->addWidget(d->pc_details, 1, 0, 1, 2);
    daten->setColumnStretch(0, 2);
    daten->setColumnStretch(1, 3);

    auto* bild = new QGridLayout(ts_artikelbild);
    // Pictures are loaded through BildLaden and shown at the kBildBreite by kBildHoehe size.
    d->img_artikelbild = new PictureBox(kBildBreite, kBildHoehe, ts_artikelbild);
    d->img_artikelbild->setObjectName(QStringLiteral("img_artikelbild"));
    d->img_artikelbild->setLoader(&BildLaden);
    bild->addWidget(d->img_artikelbild, 0, 0, 3, 1);
    bild->addWidget(new QLabel(QStringLiteral("Pfad der Bilddatei"), ts_artikelbild), 0, 1);
    auto* pfad = new QHBoxLayout;
    d->ed_bildpfad = textFeld(QStringLiteral("ed_bildpfad"), 200, ts_artikelbild);
    pfad->addWidget(d->ed_bildpfad, 1);
    d->btn_bildpfad = knopf(QStringLiteral("btn_bildpfad"), QStringLiteral("..."), ts_artikelbild);
    d->btn_bildpfad->setToolTip(artikeltexte::BilddateiTitel);
    pfad->addWidget(d->btn_bildpfad);
    bild->addLayout(pfad, 1, 1);
    d->cb_bildaufrechnung = new QCheckBox(QStringLiteral("Bild auf Rechnung"), ts_artikelbild);
    d->cb_bildaufrechnung->setObjectName(QStringLiteral("cb_bildaufrechnung"));
    bild->addWidget(d->cb_bildaufrechnung, 2, 1, Qt::AlignTop);
    bild->setColumnStretch(1, 1);

    auto* sonst = new QGridLayout(ts_sonstiges);
    for (int i = 0; i < 5; ++i) {
        // The labels are named by the user: they are typed over in place.
        d->ed_bezeichnung_sonstiges[i] =
            textFeld(QStringLiteral("ed_bezeichnung_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        // Without a frame the label edits look like labels, but they stay editable; their texts go
        // to the settings, not to the table.
        d->ed_bezeichnung_sonstiges[i]->setFrame(false);
        d->ed_bezeichnung_sonstiges[i]->setToolTip(QStringLiteral("Bezeichnung des Feldes"));
        d->ed_sonstiges[i] = textFeld(QStringLiteral("ed_sonstiges%1").arg(i + 1), 100, ts_sonstiges);
        sonst->addWidget(d->ed_bezeichnung_sonstiges[i], i, 0);
        sonst->addWidget(d->ed_sonstiges[i], i, 1);
    }
    sonst->addWidget(new QLabel(QStringLiteral("Anlage"), ts_sonstiges), 0, 2);
    // The creation and change dates can only be shown: they are read-only and take no focus.
    d->ed_anlagedatum = textFeld(QStringLiteral("ed_anlagedatum"), 0, ts_sonstiges);
    d->ed_anlagedatum->setReadOnly(true);
    d->ed_anlagedatum->setFocusPolicy(Qt::NoFocus);
    sonst->addWidget(d->ed_anlagedatum, 0, 3);
    sonst->addWidget(new QLabel(QStringLiteral("geänd."), ts_sonstiges), 1, 2);
    d->ed_benutzerdatum = textFeld(QStringLiteral("ed_benutzerdatum"), 0, ts_sonstiges);
    d->ed_benutzerdatum->setReadOnly(true);
    d->ed_benutzerdatum->setFocusPolicy(Qt::NoFocus);
    sonst->addWidget(d->ed_benutzerdatum, 1, 3);
    sonst->addWidget(new QLabel(QStringLiteral("Mark."), ts_sonstiges), 2, 2);
    d->cb_markierung = new QComboBox(ts_sonstiges);
    d->cb_markierung->setObjectName(QStringLiteral("cb_markierung"));
    fillMarkerCombo(d->cb_markierung);
    sonst->addWidget(d->cb_markierung, 2, 3);
    sonst->setColumnStretch(1, 1);

    auto* vortrag = new QVBoxLayout(ts_vortrag);
    vortrag->addWidget(new QLabel(QStringLiteral("Einheiten zum Auswählen hier hinterlegen"), ts_vortrag));
    // One unit per line; einstellungenLesen and einstellungenSchreiben keep it in the settings,
    // and einheitenFuellen turns it into the entries of cb_einheit.
    d->me_einheiten = new QPlainTextEdit(ts_vortrag);
    d->me_einheiten->setObjectName(QStringLiteral("me_einheiten"));
    vortrag->addWidget(d->me_einheiten, 1);

    auto* gruppen = new QFormLayout(ts_artikelgruppen);
    d->ed_artikelgruppe = new QSpinBox(ts_artikelgruppen);
    d->ed_artikelgruppe->setObjectName(QStringLiteral("ed_artikelgruppe"));
    // The group number may take any int value and has no arrow buttons.
    d->ed_artikelgruppe->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    d->ed_artikelgruppe->setButtonSymbols(QAbstractSpinBox::NoButtons);
    d->ed_artikelgruppe->setMaximumWidth(120);
    gruppen->addRow(QStringLiteral("Artikelgruppe Nr."), d->ed_artikelgruppe);
    d->ed_name_ag = textFeld(QStringLiteral("ed_name_ag"), 255, ts_artikelgruppen);
    gruppen->addRow(QStringLiteral("Name"), d->ed_name_ag);
    d->cb_gruppennr_automatisch =
        new QCheckBox(QStringLiteral("Artikelgruppe Nr. automatisch vergeben"), ts_artikelgruppen);
    d->cb_gruppennr_automatisch->setObjectName(QStringLiteral("cb_gruppennr_automatisch"));
    // Default only; einstellungenLesen replaces it with the stored setting.
    d->cb_gruppennr_automatisch->setChecked(true);
    gruppen->addRow(QString(), d->cb_gruppennr_automatisch);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(this, tx("sk_11"), tx("sk_8"), tx("sk_12"), tx("sk_10"));
    d->btn_neu = bk.neu;
    d->btn_uebernehmen = bk.uebernehmen;
    d->btn_loeschen = bk.loeschen;
    d->btn_abbrechen = bk.abbrechen;
    d->nav_artikel = new Navigator(this);
    d->nav_artikel->setObjectName(QStringLiteral("nav_artikel"));
    d->btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    d->btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QStringLiteral("Artikel übergeben"), this);
    d->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    haupt->addLayout(knopfzeile({d->btn_neu, d->btn_uebernehmen, d->btn_loeschen, d->btn_abbrechen, d->nav_artikel},
                                {d->btn_hilfe, d->btn_uebergeben, d->btn_schliessen}));
    // Default size; einstellungenLesen restores the saved geometry when one is stored.
    resize(980, 690);
}

// ---------------------------------------------------------------- show and close

void Tfrm_artikelstammdaten::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // oeffnen runs when ersteAnzeige returns true for this show and the open flag.
    if (ersteAnzeige(event, m_zustand.offen))
        oeffnen();
}

// The order matters: the settings come first because they fill me_einheiten, and the tables open
// before the units and the tab state are applied.
void Tfrm_artikelstammdaten::oeffnen() {
    // The caller code was cleared by the picker link as the screen was shown.
    d->m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    einstellungenLesen();
    mwstFuellen();
    {
        // Blocked so that pc_artikelChange does not run before the tables are open; it is called
        // directly at the end.
        const QSignalBlocker b(d->pc_artikel);
        d->pc_artikel->setCurrentIndex(kSeiteArtikel);
    }
    d->pc_details->setCurrentIndex(0);
    d->gr_artikel->show();
    d->gr_artikelgruppen->hide();
    abfangen(this, [&] {
        gruppenfilterOeffnen();
        {
            // With these signals blocked, resetting the search and the group filter does not run
            // suchen on a table that is not open yet.
            const QSignalBlocker b1(d->ed_suchen);
            const QSignalBlocker b2(d->cb_gruppenfilter);
            d->ed_suchen->clear();
            // Selects the first group filter entry, or none (-1) when the combo is empty.
            d->cb_gruppenfilter->setCurrentIndex(d->cb_gruppenfilter->count() > 0 ? 0 : -1);
        }
        d->gr_artikel->clearColumnFilters(false);
        // The filter is set before opening, so the list is read only once.
        d->gr_artikel->applyFilter(ArtikelFilter(kAllGroups, QString()));
        d->tbl_artikel->setSort(QStringLiteral("Name_AR"));
        d->tbl_artikel->open();
        d->tbl_artikelgruppen->setSort(QStringLiteral("Artikelgruppe"));
        d->tbl_artikelgruppen->open();
        // Filled after both tables are open, so the binder can show the group of the current
        // article.
        artikelgruppenListeFuellen();
    });
    // einheitenFuellen and pc_artikelChange run after the abfangen block.
    einheitenFuellen();
    // Sets the button texts and the navigator for the article tab; gruppenfilterOeffnen runs from
    // it only if m_zustand.offen is already set.
    pc_artikelChange(kSeiteArtikel);
}

// schliessen runs only while the screen is open, so closing twice does not save or write the
// settings twice.
void Tfrm_artikelstammdaten::done(int result) {
    if (m_zustand.offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_artikelstammdaten::schliessen() {
    // The flag is cleared first. A pending edit that cannot be saved, for example because the user
    // lacks rights, is discarded, so closing is never held up by it.
    m_zustand.offen = false;
    if (d->tbl_artikel->isEditing() && !artikelSpeichern())
        d->tbl_artikel->cancel();
    if (d->tbl_artikelgruppen->isEditing() && !gruppeSpeichern())
        d->tbl_artikelgruppen->cancel();
    einstellungenSchreiben();
    d->tbl_artikel->close();
    d->tbl_artikelgruppen->close();
    {
        const QSignalBlocker b(d->cb_gruppenfilter);
        // Cleared with the signal blocked, so suchen does not run against the table that has just
        // been closed.
        d->cb_gruppenfilter->clear();
    }
    // Document entry and the other takers re-read their article lists.
    for (ArtikelEmpfaenger* e : ArtikelEmpfaengerListe::all()) {
        abfangen(this, [&] { e->artikellisteNeuLaden(); });
    }
}

void Tfrm_artikelstammdaten::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(artikeleinstellungen::Gruppe);
    // The automatic group number is on unless the setting says otherwise; each label defaults to
    // its own standard text for position 1 to 5.
    d->cb_gruppennr_automatisch->setChecked(s->value(artikeleinstellungen::Automatisch, true).toBool());
    for (int i = 0; i < 5; ++i)
        d->ed_bezeichnung_sonstiges[i]->setText(s->value(artikeleinstellungen::BezeichnungSonstiges(i + 1),
                                                         artikeleinstellungen::StandardBezeichnungSonstiges(i + 1))
                                                    .toString());
    QStringList einheiten = artikeleinstellungen::StandardEinheiten();
    // Einheiten may be stored as a list or as one string: a list is used as it is, "Stk" becomes
    // ["Stk"], and an empty string becomes an empty list. When the key is missing, the standard
    // units are used.
    if (s->contains(artikeleinstellungen::Einheiten)) {
        const QVariant v = s->value(artikeleinstellungen::Einheiten);
        einheiten = v.metaType().id() == QMetaType::QStringList ? v.toStringList()
                    : v.toString().isEmpty()                     ? QStringList()
                                                                 : QStringList{v.toString()};
    }
    d->me_einheiten->setPlainText(einheiten.join(u'\n'));
    // The geometry is restored only when Left and Width are stored; a missing Top or Height reads
    // as 0.
    if (s->contains(QStringLiteral("Left")) && s->contains(QStringLiteral("Width")))
        setGeometry(s->value(QStringLiteral("Left")).toInt(), s->value(QStringLiteral("Top")).toInt(),
                    s->value(QStringLiteral("Width")).toInt(), s->value(QStringLiteral("Height")).toInt());
    s->endGroup();
}

void Tfrm_artikelstammdaten::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(artikeleinstellungen::Gruppe);
    s->setValue(artikeleinstellungen::Automatisch, d->cb_gruppennr_automatisch->isChecked());
    for (int i = 0; i < 5; ++i)
        s->setValue(artikeleinstellungen::BezeichnungSonstiges(i + 1), d->ed_bezeichnung_sonstiges[i]->text());
    // Each line becomes one list entry, and blank lines are kept; for example "Stk\n\nkg" is
    // stored as ["Stk","","kg"], and einheitenFuellen skips the empty entry.
    s->setValue(artikeleinstellungen::Einheiten, d->me_einheiten->toPlainText().split(u'\n'));
    s->setValue(QStringLiteral("Left"), geometry().x());
    s->setValue(QStringLiteral("Top"), geometry().y());
    s->setValue(QStringLiteral("Width"), geometry().width());
    s->setValue(QStringLiteral("Height"), geometry().height());
    s->endGroup();
}

// Refills the VAT entries and then reloads the binder, so the combo shows the current article's
// value among the new entries.
void Tfrm_artikelstammdaten::mwstFuellen() {
    abfangen(this, [&] { MwStAuswahlFuellen(d->cb_mwst); });
    d->m_artikelBinder->load();
}

// Keeps the typed text across the refill and adds each non-blank line, trimmed; with the signals
// blocked, clearing raises no change signal. For example "  kg " becomes "kg".
void Tfrm_artikelstammdaten::einheitenFuellen() {
    const QSignalBlocker b(d->cb_einheit);
    const QString text = d->cb_einheit->currentText();
    d->cb_einheit->clear();
    for (const QString& e : d->me_einheiten->toPlainText().split(u'\n'))
        if (!e.trimmed().isEmpty())
            d->cb_einheit->addItem(e.trimmed());
    d->cb_einheit->setEditText(text);
    d->m_artikelBinder->load();
}

// When refillGroupList returns true, the list is filtered again, but only while the article table
// is open.
void Tfrm_artikelstammdaten::gruppenfilterOeffnen() {
    // A group that is gone no longer filters the list.
    if (refillGroupList(d->cb_gruppenfilter, dm_datenbank->Datenbank_Verbindung, ArtikelgruppenFilterSql(), this) &&
        d->tbl_artikel->isOpen())
        suchen();
}

// Each entry shows Name_AG and carries the group number as item data; the binder is reloaded
// afterwards so the current article's group is selected again.
void Tfrm_artikelstammdaten::artikelgruppenListeFuellen() {
    {
        const QSignalBlocker b(d->cb_artikelgruppe);
        d->cb_artikelgruppe->clear();
        abfangen(this, [&] {
            QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
                QStringLiteral("select Artikelgruppe, Name_AG from Artikelgruppen order by Artikelgruppe"));
            while (q.next())
                d->cb_artikelgruppe->addItem(q.value(1).toString(), q.value(0).toInt());
        });
    }
    d->m_artikelBinder->load();
}

// ---------------------------------------------------------------- tabs

bool Tfrm_artikelstammdaten::gruppenSeiteAktiv() const { return d->pc_artikel->currentIndex() == kSeiteGruppen; }

// Switching to the groups tab turns off the article search controls, swaps the grids, relabels the
// buttons and points the navigator at the group table.
void Tfrm_artikelstammdaten::pc_artikelChange(int index) {
    const bool gruppen = index == kSeiteGruppen;
    d->ed_suchen->setEnabled(!gruppen);
    d->cb_gruppenfilter->setEnabled(!gruppen);
    d->pn_buchstaben->setEnabled(!gruppen);
    d->btn_alle->setEnabled(!gruppen);
    d->gr_artikel->setVisible(!gruppen);
    d->gr_artikelgruppen->setVisible(gruppen);
    d->btn_neu->setText(tx(gruppen ? "sk_7" : "sk_11"));
    d->btn_uebernehmen->setText(tx("sk_8"));
    d->btn_loeschen->setText(tx(gruppen ? "sk_9" : "sk_12"));
    d->btn_abbrechen->setText(tx("sk_10"));
    d->nav_artikel->setDataSet(gruppen ? d->tbl_artikelgruppen : d->tbl_artikel);
    // Coming back to the articles tab refills the group filter, because groups may have changed
    // meanwhile.
    if (!gruppen && m_zustand.offen)
        gruppenfilterOeffnen();
}

// ---------------------------------------------------------------- saving

bool Tfrm_artikelstammdaten::artikelSpeichern() {
    // The checks run in order. Nothing pending gives true. An untouched new row is discarded and
    // gives true. Missing rights show the message and give false while the edit stays pending.
    // Otherwise the result of abfangen around post is returned.
    if (!d->tbl_artikel->isEditing())
        return true;
    if (d->tbl_artikel->state() == DataSet::State::Insert && !m_zustand.neuerArtikelBearbeitet) {
        d->tbl_artikel->cancel();
        return true;
    }
    if (!ArtikelSpeichernErlaubt(Sitzung.AktuellerBenutzer)) {
        seam::message(artikeltexte::KeineBerechtigung, this);
        return false;
    }
    return abfangen(this, [&] { d->tbl_artikel->post(); });
}

bool Tfrm_artikelstammdaten::gruppeSpeichern() {
    if (!d->tbl_artikelgruppen->isEditing())
        return true;
    return abfangen(this, [&] { d->tbl_artikelgruppen->post(); });
}

// Saves the table that the active tab shows.
bool Tfrm_artikelstammdaten::speichernAktiveTabelle() {
    return gruppenSeiteAktiv() ? gruppeSpeichern() : artikelSpeichern();
}

void Tfrm_artikelstammdaten::fehler(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_artikelstammdaten::btn_neuClick() {
    abfangen(this, [&] {
        if (!gruppenSeiteAktiv()) {
            // A pending article must be saved first; if it cannot be, no new row is started.
            if (!d->tbl_artikel->isOpen() || !artikelSpeichern())
                return;
            // Clears the search, the group filter and the column filters before the new row is
            // appended.
            btn_alleClick();
            if (d->tbl_artikelgruppen->isOpen()) {
                // Moves the group table to its first row, so that onNewRecord gives the new
                // article that group.
                d->tbl_artikelgruppen->cancel();
                d->tbl_artikelgruppen->first();
            }
            d->tbl_artikel->append();
            d->ed_artikel->setFocus();
        } else {
            if (!d->tbl_artikelgruppen->isOpen())
                return;
            // Starting a new group discards a pending article edit instead of saving it.
            if (d->tbl_artikel->isEditing())
                d->tbl_artikel->cancel();
            if (!gruppeSpeichern())
                return;
            d->tbl_artikelgruppen->append();
            // With automatic numbering, NaechsteArtikelgruppe fills in the number and focus goes
            // to the name; otherwise the number field is focused with its text selected.
            if (d->cb_gruppennr_automatisch->isChecked()) {
                d->tbl_artikelgruppen->setValue(QStringLiteral("Artikelgruppe"),
                                                NaechsteArtikelgruppe(dm_datenbank->Datenbank_Verbindung));
                d->ed_name_ag->setFocus();
            } else {
                d->ed_artikelgruppe->setFocus();
                d->ed_artikelgruppe->selectAll();
            }
        }
    });
}

void Tfrm_artikelstammdaten::btn_uebernehmenClick() {
    DataSet* ds = gruppenSeiteAktiv() ? d->tbl_artikelgruppen : d->tbl_artikel;
    // Without a pending edit nothing happens; after a successful save focus returns to "Neu".
    if (!ds->isEditing())
        return;
    if (speichernAktiveTabelle())
        d->btn_neu->setFocus();
}

void Tfrm_artikelstammdaten::btn_abbrechenClick() {
    DataSet* ds = gruppenSeiteAktiv() ? d->tbl_artikelgruppen : d->tbl_artikel;
    if (ds->isEditing())
        ds->cancel();
}

void Tfrm_artikelstammdaten::btn_loeschenClick() {
    abfangen(this, [&] {
        if (!gruppenSeiteAktiv()) {
            // Deleting needs an open table with rows and a confirmation from the user.
            if (!d->tbl_artikel->isOpen() || d->tbl_artikel->isEmpty())
                return;
            if (!seam::ask(tx("am_1"), QString(), this))
                return;
            ArtikelLoeschen(*d->tbl_artikel);
        } else {
            if (!d->tbl_artikelgruppen->isOpen() || d->tbl_artikelgruppen->isEmpty())
                return;
            // When LetzteArtikelgruppe returns true, the group is not deleted and the message is
            // shown instead.
            if (LetzteArtikelgruppe(*d->tbl_artikelgruppen)) {
                fehler(tx("sm_1"));
                return;
            }
            if (!seam::ask(tx("am_2"), QString(), this))
                return;
            ArtikelgruppeLoeschen(*d->tbl_artikelgruppen);
        }
    });
}

void Tfrm_artikelstammdaten::btn_alleClick() {
    {
        const QSignalBlocker b1(d->ed_suchen);
        const QSignalBlocker b2(d->cb_gruppenfilter);
        d->ed_suchen->clear();
        d->cb_gruppenfilter->setCurrentIndex(d->cb_gruppenfilter->count() > 0 ? 0 : -1);
    }
    d->gr_artikel->clearColumnFilters(false);
    suchen();
}

void Tfrm_artikelstammdaten::suchen() {
    // Filters by the selected group and by the search text.
    d->gr_artikel->applyFilter(ArtikelFilter(selectedGroup(d->cb_gruppenfilter), d->ed_suchen->text()));
}

void Tfrm_artikelstammdaten::ed_suchbegriffRegel(const QString& verlassenerText) {
    if (!d->tbl_artikel->isOpen())
        return;
    // searchKeyAfterLeaving works out a new Suchbegriff from the table state, the current value
    // and the text just left. The value is written, and the row marked as touched, only when a new
    // value comes back and it differs from the current one.
    const auto neu = searchKeyAfterLeaving(d->tbl_artikel->state(),
                                           d->tbl_artikel->asString(QStringLiteral("Suchbegriff")), verlassenerText);
    if (neu && *neu != d->tbl_artikel->asString(QStringLiteral("Suchbegriff"))) {
        d->tbl_artikel->setValue(QStringLiteral("Suchbegriff"), *neu);
        m_zustand.neuerArtikelBearbeitet = true;
    }
}

void Tfrm_artikelstammdaten::btn_bildpfadClick() {
    if (!d->tbl_artikel->isOpen())
        return;
    const QString datei =
        seam::openFileName(artikeltexte::BilddateiTitel, BilderArchivOrdner(), artikeltexte::BilddateiFilter, this);
    // A cancelled file dialog returns an empty name, which changes nothing; so does a missing
    // current row.
    if (datei.isEmpty() || d->tbl_artikel->currentIndex() < 0)
        return;
    // The chosen file is stored in the form BildpfadFuerDatei gives, and bildZeigen(false) loads
    // it at once.
    d->tbl_artikel->setValue(QStringLiteral("Bildpfad"), BildpfadFuerDatei(datei));
    m_zustand.neuerArtikelBearbeitet = true;
    bildZeigen(false);
}

// Example: typing into the name on row 3 keeps the row and the path, so the call is skipped;
// moving to row 4 or changing Bildpfad loads the picture again.
void Tfrm_artikelstammdaten::bildZeigen(bool nurWennGeaendert) {
    const bool zeile = d->tbl_artikel->isOpen() && d->tbl_artikel->currentIndex() >= 0;
    const QString pfad = zeile ? d->tbl_artikel->asString(QStringLiteral("Bildpfad")) : QString();
    // With no current row the index is -1 and the path empty, which clears the picture.
    const int index = zeile ? d->tbl_artikel->currentIndex() : -1;
    // Typing into other fields does not load the file again.
    if (nurWennGeaendert && index == m_zustand.bildZeile && pfad == m_zustand.bildPfad)
        return;
    m_zustand.bildZeile = index;
    m_zustand.bildPfad = pfad;
    d->img_artikelbild->showPicture(pfad);
}

// ---------------------------------------------------------------- picker

void Tfrm_artikelstammdaten::setAufruferCode(const QString& code) { d->m_auswahl->setCallerCode(code); }

QString Tfrm_artikelstammdaten::aufruferCode() const { return d->m_auswahl->callerCode(); }

// Shows the hand-over button, puts the dialog above the caller, stores the caller code and, when
// an article number is given, moves to that article.
void Tfrm_artikelstammdaten::alsAuswahlZeigen(const QString& aufruferCode, const QString& artikel) {
    d->m_auswahl->showHandOverButton();
    d->m_auswahl->showAboveCaller();
    setAufruferCode(aufruferCode);
    if (!artikel.isEmpty())
        artikelPositionieren(artikel);
}

// Gives false when the table is closed or a pending edit cannot be saved. The result is the return
// value of locate; it stays false if the call does not complete inside abfangen.
bool Tfrm_artikelstammdaten::artikelPositionieren(const QString& artikel) {
    if (!d->tbl_artikel->isOpen() || !artikelSpeichern())
        return false;
    bool gefunden = false;
    abfangen(this, [&] { gefunden = d->tbl_artikel->locate(QStringLiteral("Artikel"), {artikel}); });
    return gefunden;
}

void Tfrm_artikelstammdaten::btn_uebergebenClick() {
    if (!d->tbl_artikel->isOpen() || d->tbl_artikel->isEmpty())
        return;
    // Worked out before saving, because artikelSpeichern cancels an untouched insert and that
    // changes the state.
    const bool neuUnberuehrt =
        d->tbl_artikel->state() == DataSet::State::Insert && !m_zustand.neuerArtikelBearbeitet;
    if (!artikelSpeichern())
        return;
    const QString code = aufruferCode();
    if (neuUnberuehrt) {
        // The message is shown only when a caller is waiting; either way nothing is handed over.
        if (artikelauswahl::istAufruferCode(code))
            fehler(kNeuerArtikelVerworfen);
        return;
    }
    // Without a caller code the button has already saved by now, and the dialog stays open.
    if (!artikelauswahl::istAufruferCode(code))
        return; // opened for maintenance: the button only saved
    // The receiver gets the caller code and the article data read by article number. If abfangen
    // returns false the dialog stays open; if no receiver is registered, the dialog closes without
    // handing anything over.
    if (ArtikelEmpfaenger* empfaenger = ArtikelEmpfaengerListe::find(code)) {
        if (!abfangen(this, [&] {
                empfaenger->artikelUebernehmen(code,
                                               ArtikelDatenLesen(d->tbl_artikel->asString(QStringLiteral("Artikel"))));
            }))
            return;
    }
    close();
}

} // namespace zelvano
