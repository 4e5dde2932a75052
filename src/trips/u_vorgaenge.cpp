#include "trips/u_vorgaenge.h"
#include "platform/formhelpers.h"

#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "platform/datagrid.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"
#include "platform/pickerlink.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"
#include "trips/vorgang_logik.h"
#include "trips/vorgangsauswahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <stdexcept>

namespace zelvano {

Tfrm_vorgaenge* frm_vorgaenge = nullptr;

namespace {

constexpr int kSeiteVorgaenge = 0;
constexpr int kSeiteTypen = 1;
// The blank of the date fields: a trip without an end date.
const QDate kKeinDatum(1900, 1, 1);

QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

QSpinBox* nummernFeld(const QString& name, QWidget* parent) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(name);
    e->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setMaximumWidth(120);
    return e;
}

QDateEdit* datumFeld(const QString& name, QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    // An empty date shows as a blank field.
    e->setMinimumDate(kKeinDatum);
    e->setSpecialValueText(QStringLiteral(" "));
    e->setToolTip(QStringLiteral("Entf leert das Datum"));
    return e;
}

// The "M" column of the trip list shows only the markers 1 to 4; 5 to 8
// appear in the marker drop-down alone.
class ListenMarkerDelegate : public MarkerDelegate {
public:
    using MarkerDelegate::MarkerDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int wert = markerValue(index);
        if (wert >= 1 && wert <= 4) {
            MarkerDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.icon = QIcon();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    }
};

// Delete empties a date field (a trip without an end date).
class DatumLeeren : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            if (auto* e = qobject_cast<QDateEdit*>(watched)) {
                e->setDate(kKeinDatum);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Remarks are rich text; the list shows their words.
QString anmerkungKurz(const QVariant& v) {
    const QString t = v.toString();
    if (t.isEmpty())
        return {};
    return (Qt::mightBeRichText(t) ? QTextDocumentFragment::fromHtml(t).toPlainText() : t).simplified();
}

} // namespace

Tfrm_vorgaenge::Tfrm_vorgaenge(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_vorgaenge"));
    setWindowTitle(QStringLiteral("VORGÄNGE"));
    if (!dm_datenbank)
        throw std::logic_error("frm_vorgaenge needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    tbl_vorgaenge = new DataSet(db, this);
    tbl_vorgaenge->setObjectName(QStringLiteral("tbl_vorgaenge"));
    // The list with its type names and customer counts; edits go to Vorgaenge.
    VorgangslisteEinrichten(*tbl_vorgaenge);
    tbl_vorgangstypen = new DataSet(db, this);
    tbl_vorgangstypen->setObjectName(QStringLiteral("tbl_vorgangstypen"));
    tbl_vorgangstypen->setTable(QStringLiteral("Vorgangstypen"));

    aufbauen();
    anbinden();
}

Tfrm_vorgaenge::~Tfrm_vorgaenge() {
    if (frm_vorgaenge == this)
        frm_vorgaenge = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- layout

void Tfrm_vorgaenge::aufbauen() {
    auto* haupt = new QVBoxLayout(this);

    // List area: the trip list with its filter bar, or the type list.
    auto* filterLoeschen = new QHBoxLayout;
    btn_alle_vorgaenge = knopf(QStringLiteral("btn_alle_vorgaenge"), QStringLiteral("Alle Vorgänge"), this);
    filterLoeschen->addWidget(btn_alle_vorgaenge);
    filterLoeschen->addStretch(1);
    haupt->addLayout(filterLoeschen);
    gr_vorgaenge = new DataGrid(this);
    gr_vorgaenge->setObjectName(QStringLiteral("gr_vorgaenge"));
    gr_vorgangstypen = new DataGrid(this);
    gr_vorgangstypen->setObjectName(QStringLiteral("gr_vorgangstypen"));
    gr_vorgangstypen->hide();
    haupt->addWidget(gr_vorgaenge, 3);
    haupt->addWidget(gr_vorgangstypen, 3);

    // Page control
    pc_vorgaenge = new QTabWidget(this);
    pc_vorgaenge->setObjectName(QStringLiteral("pc_vorgaenge"));
    auto* ts_vorgaenge = new QWidget;
    ts_vorgaenge->setObjectName(QStringLiteral("ts_vorgaenge"));
    auto* ts_vorgangstypen = new QWidget;
    ts_vorgangstypen->setObjectName(QStringLiteral("ts_vorgangstypen"));
    pc_vorgaenge->addTab(ts_vorgaenge, QStringLiteral("Vorgänge"));
    pc_vorgaenge->addTab(ts_vorgangstypen, QStringLiteral("Vorgangstypen"));
    haupt->addWidget(pc_vorgaenge, 2);

    auto* seite = new QGridLayout(ts_vorgaenge);
    auto* felder = new QFormLayout;
    ed_id_vg = nummernFeld(QStringLiteral("ed_id_vg"), ts_vorgaenge);
    felder->addRow(QStringLiteral("Vorgang Nr."), ed_id_vg);
    ed_text_kurz = textFeld(QStringLiteral("ed_text_kurz"), 200, ts_vorgaenge);
    felder->addRow(QStringLiteral("Name"), ed_text_kurz);
    cb_vorgangstyp = new QComboBox(ts_vorgaenge);
    cb_vorgangstyp->setObjectName(QStringLiteral("cb_vorgangstyp"));
    felder->addRow(QStringLiteral("Vorgangstyp"), cb_vorgangstyp);
    cb_markierung = new QComboBox(ts_vorgaenge);
    cb_markierung->setObjectName(QStringLiteral("cb_markierung"));
    fillMarkerCombo(cb_markierung);
    felder->addRow(QStringLiteral("Markierung"), cb_markierung);
    ed_datumzeit = datumFeld(QStringLiteral("ed_datumzeit"), ts_vorgaenge);
    felder->addRow(QStringLiteral("Reise von"), ed_datumzeit);
    ed_datumzeitbis = datumFeld(QStringLiteral("ed_datumzeitbis"), ts_vorgaenge);
    felder->addRow(QStringLiteral("Reise bis"), ed_datumzeitbis);
    ed_buchungsnummer = textFeld(QStringLiteral("ed_buchungsnummer"), 50, ts_vorgaenge);
    felder->addRow(QStringLiteral("Buchung Nr."), ed_buchungsnummer);
    cb_sichtbar = new QCheckBox(QStringLiteral("Sichtbar"), ts_vorgaenge);
    cb_sichtbar->setObjectName(QStringLiteral("cb_sichtbar"));
    felder->addRow(QString(), cb_sichtbar);
    seite->addLayout(felder, 0, 0);

    pc_details = new QTabWidget(ts_vorgaenge);
    pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_anmerkungen = new QWidget;
    ts_anmerkungen->setObjectName(QStringLiteral("ts_anmerkungen"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    pc_details->addTab(ts_anmerkungen, QStringLiteral("Anmerkungen"));
    pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    auto* anmerkungen = new QVBoxLayout(ts_anmerkungen);
    me_text_lang = new QTextEdit(ts_anmerkungen);
    me_text_lang->setObjectName(QStringLiteral("me_text_lang"));
    anmerkungen->addWidget(me_text_lang);
    auto* sonst = new QGridLayout(ts_sonstiges);
    for (int i = 0; i < 5; ++i) {
        // The labels are named by the user: they are typed over in place.
        ed_sonstiges[i] = textFeld(QStringLiteral("ed_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        ed_sonstiges[i]->setFrame(false);
        ed_sonstiges[i]->setToolTip(QStringLiteral("Bezeichnung des Feldes"));
        ed_vg_sonstiges[i] = textFeld(QStringLiteral("ed_vg_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        sonst->addWidget(ed_sonstiges[i], i, 0);
        sonst->addWidget(ed_vg_sonstiges[i], i, 1);
    }
    sonst->setColumnStretch(1, 1);
    seite->addWidget(pc_details, 0, 1);

    auto* marker = new QGroupBox(QStringLiteral("Markierungen"), ts_vorgaenge);
    marker->setObjectName(QStringLiteral("gb_markierungen"));
    auto* legenden = new QGridLayout(marker);
    for (int i = 0; i < 4; ++i) {
        auto* symbol = new QLabel(marker);
        symbol->setObjectName(QStringLiteral("lbl_marker%1").arg(i + 1));
        symbol->setPixmap(markerIcon(i + 1).pixmap(16, 16));
        ed_marker[i] = textFeld(vorgangseinstellungen::MarkerLegendenFeld(i + 1), 50, marker);
        legenden->addWidget(symbol, i, 0);
        legenden->addWidget(ed_marker[i], i, 1);
    }
    seite->addWidget(marker, 0, 2, Qt::AlignTop);
    seite->setColumnStretch(0, 2);
    seite->setColumnStretch(1, 3);

    auto* typen = new QFormLayout(ts_vorgangstypen);
    ed_vorgangstyp = nummernFeld(QStringLiteral("ed_vorgangstyp"), ts_vorgangstypen);
    typen->addRow(QStringLiteral("Vorgangstyp Nr."), ed_vorgangstyp);
    ed_typ_text_kurz = textFeld(QStringLiteral("ed_typ_text_kurz"), 255, ts_vorgangstypen);
    typen->addRow(QStringLiteral("Name"), ed_typ_text_kurz);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(this, QStringLiteral("neuer Vorgang"), tx("sk_8"),
                                                            QStringLiteral("Vorgang löschen"), tx("sk_10"));
    btn_neu = bk.neu;
    btn_uebernehmen = bk.uebernehmen;
    btn_loeschen = bk.loeschen;
    btn_abbrechen = bk.abbrechen;
    btn_kopieren = knopf(QStringLiteral("btn_kopieren"), QStringLiteral("Kopie erstellen"), this);
    nav_vorgaenge = new Navigator(this);
    nav_vorgaenge->setObjectName(QStringLiteral("nav_vorgaenge"));
    btn_oeffnen = knopf(QStringLiteral("btn_oeffnen"), QStringLiteral("Vorgang öffnen"), this);
    haupt->addLayout(
        knopfzeile({btn_neu, btn_uebernehmen, btn_loeschen, btn_abbrechen, btn_kopieren, nav_vorgaenge}, {btn_oeffnen}));

    auto* fuss = new QHBoxLayout;
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QStringLiteral("Vorgang übergeben"), this);
    fuss->addWidget(btn_schliessen);
    fuss->addWidget(btn_hilfe);
    fuss->addStretch(1);
    fuss->addWidget(btn_uebergeben);
    haupt->addLayout(fuss);
    resize(1100, 780);
}

void Tfrm_vorgaenge::anbinden() {
    // The list row shows the name of the type it is saved with.
    tbl_vorgaenge->beforePost = [this](DataSet& ds) {
        ds.setValue(QStringLiteral("VorgangstypSTR"), typName(ds.value(QStringLiteral("Vorgangstyp"))));
    };
    // Changed types: the drop-down and the list's type names follow.
    auto typenGeaendert = [this](DataSet&) {
        if (!m_offen)
            return; // closing: nothing is shown any more
        typenlisteFuellen();
        vorgaengeNeuLesen();
    };
    tbl_vorgangstypen->afterPost = typenGeaendert;
    tbl_vorgangstypen->afterDelete = typenGeaendert;

    m_vorgangBinder = new FieldBinder(tbl_vorgaenge, this);
    m_vorgangBinder->bind(ed_id_vg, QStringLiteral("ID_VG"));
    m_vorgangBinder->bind(ed_text_kurz, QStringLiteral("Text_kurz"));
    m_vorgangBinder->bind(cb_vorgangstyp, QStringLiteral("Vorgangstyp"));
    m_vorgangBinder->bind(cb_markierung, QStringLiteral("Markierung"));
    m_vorgangBinder->bind(ed_datumzeit, QStringLiteral("DatumZeit"));
    m_vorgangBinder->bind(ed_datumzeitbis, QStringLiteral("DatumZeitBis"));
    m_vorgangBinder->bind(ed_buchungsnummer, QStringLiteral("Buchungsnummer"));
    m_vorgangBinder->bind(cb_sichtbar, QStringLiteral("Sichtbar"));
    m_vorgangBinder->bind(me_text_lang, QStringLiteral("Text_lang"));
    for (int i = 0; i < 5; ++i)
        m_vorgangBinder->bind(ed_vg_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    auto* leeren = new DatumLeeren(this);
    for (auto [feld, name] : {std::pair{ed_datumzeit, QStringLiteral("DatumZeit")},
                              std::pair{ed_datumzeitbis, QStringLiteral("DatumZeitBis")}}) {
        feld->installEventFilter(leeren);
        // After the binder wrote the blank date: the field is empty.
        connect(feld, &QDateEdit::dateChanged, this, [this, name](const QDate& d) {
            if (d == kKeinDatum && tbl_vorgaenge->isOpen() && tbl_vorgaenge->currentIndex() >= 0 &&
                !tbl_vorgaenge->isNull(name))
                tbl_vorgaenge->setValue(name, QVariant());
        });
    }
    m_typBinder = new FieldBinder(tbl_vorgangstypen, this);
    m_typBinder->bind(ed_vorgangstyp, QStringLiteral("Vorgangstyp"));
    m_typBinder->bind(ed_typ_text_kurz, QStringLiteral("Text_kurz"));

    gr_vorgaenge->setDataSet(tbl_vorgaenge);
    DataSetModel::Column anmerkung{QStringLiteral("Text_lang"), QStringLiteral("Anmerkung"), anmerkungKurz, {}};
    const auto anzahl = Qt::AlignRight | Qt::AlignVCenter;
    gr_vorgaenge->setColumns({{QStringLiteral("Markierung"), QStringLiteral("M"), {}, {}},
                              {QStringLiteral("DatumZeit"), QStringLiteral("Reise von"), {}, {}},
                              {QStringLiteral("DatumZeitBis"), QStringLiteral("Reise bis"), {}, {}},
                              {QStringLiteral("ID_VG"), QStringLiteral("VG Nr."), {}, anzahl},
                              {QStringLiteral("Buchungsnummer"), QStringLiteral("Buchung"), {}, {}},
                              {QStringLiteral("Text_kurz"), QStringLiteral("Name"), {}, {}},
                              {QStringLiteral("BezeichnungLasche1"), QStringLiteral("Lasche 1"), {}, {}},
                              {QStringLiteral("KundenLasche1"), QStringLiteral("#"), {}, anzahl},
                              {QStringLiteral("BezeichnungLasche2"), QStringLiteral("Lasche 2"), {}, {}},
                              {QStringLiteral("KundenLasche2"), QStringLiteral("#"), {}, anzahl},
                              {QStringLiteral("BezeichnungLasche3"), QStringLiteral("Lasche 3"), {}, {}},
                              {QStringLiteral("KundenLasche3"), QStringLiteral("#"), {}, anzahl},
                              {QStringLiteral("VorgangstypSTR"), QStringLiteral("Vorgangstyp"), {}, {}},
                              anmerkung});
    gr_vorgaenge->setMarkerColumn(QStringLiteral("Markierung"));
    QTableView* liste = gr_vorgaenge->view();
    QAbstractItemDelegate* alt = liste->itemDelegateForColumn(0);
    liste->setItemDelegateForColumn(0, new ListenMarkerDelegate(liste));
    delete alt;
    gr_vorgaenge->setColumnWidths({0, 80, 80, 60, 90, 220, 80, 36, 80, 36, 80, 36, 110});
    gr_vorgaenge->setFilterRowVisible(true);
    gr_vorgaenge->setSaveHook([this] { return vorgangSpeichern(); });
    connect(liste, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_planOeffner)
            btn_oeffnenClick();
    });
    gr_vorgangstypen->setDataSet(tbl_vorgangstypen);
    gr_vorgangstypen->setColumns({{QStringLiteral("Vorgangstyp"), QStringLiteral("Vorgangstyp"), {}, {}},
                                  {QStringLiteral("Text_kurz"), QStringLiteral("Name"), {}, {}}});
    gr_vorgangstypen->setColumnWidths({110});
    gr_vorgangstypen->setSaveHook([this] { return typSpeichern(); });

    nav_vorgaenge->setDataSet(tbl_vorgaenge);
    nav_vorgaenge->setSaveHook([this] { return speichernAktiveTabelle(); });
    nav_vorgaenge->afterCopy = [this](DataSet& ds) {
        if (&ds == tbl_vorgaenge) {
            // The copy is a row of its own: no customers yet.
            for (int i = 1; i <= 3; ++i)
                ds.setValue(QStringLiteral("KundenLasche%1").arg(i), 0);
            ed_id_vg->setFocus();
            ed_id_vg->selectAll();
        } else {
            ed_vorgangstyp->setFocus();
            ed_vorgangstyp->selectAll();
        }
    };
    // F2 offers the navigator's copy.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, [this] { nav_vorgaenge->setCopyVisible(true); });

    connect(pc_vorgaenge, &QTabWidget::currentChanged, this, [this](int i) { pc_vorgaengeChange(i); });
    connect(btn_alle_vorgaenge, &QPushButton::clicked, this, [this] { btn_alle_vorgaengeClick(); });
    connect(btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(btn_kopieren, &QPushButton::clicked, this, [this] { btn_kopierenClick(); });
    connect(btn_oeffnen, &QPushButton::clicked, this, [this] { btn_oeffnenClick(); });
    connect(btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    connect(btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(btn_hilfe, hilfethema::Vorgaenge);

    m_auswahl = new PickerLink(this, btn_uebergeben);
    btn_oeffnen->hide();
    m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    m_feldstil->setKeyField(ed_id_vg);
    m_feldstil->setKeyField(ed_vorgangstyp);
    installNewSaveKeys(this, btn_neu, btn_uebernehmen);
}

void Tfrm_vorgaenge::setPlanOeffner(PlanOeffner oeffner) {
    m_planOeffner = std::move(oeffner);
    btn_oeffnen->setVisible(static_cast<bool>(m_planOeffner));
}

// ---------------------------------------------------------------- show and close

void Tfrm_vorgaenge::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ersteAnzeige(event, m_offen))
        oeffnen();
}

void Tfrm_vorgaenge::oeffnen() {
    m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    einstellungenLesen();
    // The hand-over is offered only to a caller that shows it after this.
    btn_uebergeben->hide();
    nav_vorgaenge->setCopyVisible(false);
    {
        const QSignalBlocker b(pc_vorgaenge);
        pc_vorgaenge->setCurrentIndex(kSeiteVorgaenge);
    }
    pc_details->setCurrentIndex(0);
    try {
        typenlisteFuellen();
        gr_vorgaenge->clearColumnFilters(false);
        gr_vorgaenge->applyFilter(QString());
        tbl_vorgaenge->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        tbl_vorgaenge->setSort(QStringLiteral("DatumZeit DESC"));
        tbl_vorgaenge->open();
        tbl_vorgangstypen->setSort(QStringLiteral("Vorgangstyp"));
        tbl_vorgangstypen->open();
    } catch (const DbError& e) {
        fehler(e.message());
    }
    pc_vorgaengeChange(kSeiteVorgaenge);
}

void Tfrm_vorgaenge::done(int result) {
    if (m_offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_vorgaenge::schliessen() {
    m_offen = false;
    // A pending edit is kept if it can be; one that cannot is dropped
    // without a word (the user is leaving).
    for (DataSet* ds : {tbl_vorgaenge, tbl_vorgangstypen}) {
        if (!ds->isEditing())
            continue;
        try {
            ds->post();
        } catch (const DbError&) {
            ds->cancel();
        }
    }
    einstellungenSchreiben();
    tbl_vorgaenge->close();
    tbl_vorgangstypen->close();
    // Document entry reads its trip list again.
    for (VorgangEmpfaenger* e : VorgangEmpfaengerListe::all()) {
        try {
            e->vorgangslisteNeuLaden();
        } catch (const DbError&) {
        }
    }
}

void Tfrm_vorgaenge::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(vorgangseinstellungen::Gruppe);
    for (int i = 0; i < 5; ++i)
        ed_sonstiges[i]->setText(s->value(vorgangseinstellungen::BezeichnungSonstiges(i + 1),
                                          vorgangseinstellungen::StandardBezeichnungSonstiges(i + 1))
                                     .toString());
    for (int i = 0; i < 4; ++i)
        ed_marker[i]->setText(
            s->value(vorgangseinstellungen::MarkerLegende(i + 1), vorgangseinstellungen::StandardMarkerLegende(i + 1))
                .toString());
    s->endGroup();
}

void Tfrm_vorgaenge::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(vorgangseinstellungen::Gruppe);
    for (int i = 0; i < 5; ++i)
        s->setValue(vorgangseinstellungen::BezeichnungSonstiges(i + 1), ed_sonstiges[i]->text());
    for (int i = 0; i < 4; ++i)
        s->setValue(vorgangseinstellungen::MarkerLegende(i + 1), ed_marker[i]->text());
    s->endGroup();
}

void Tfrm_vorgaenge::typenlisteFuellen() {
    {
        const QSignalBlocker b(cb_vorgangstyp);
        cb_vorgangstyp->clear();
        try {
            QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
                QStringLiteral("select Vorgangstyp, Text_kurz from Vorgangstypen order by Vorgangstyp"));
            while (q.next())
                cb_vorgangstyp->addItem(q.value(1).toString(), q.value(0).toInt());
        } catch (const DbError& e) {
            fehler(e.message());
        }
    }
    m_vorgangBinder->load();
}

QString Tfrm_vorgaenge::typName(const QVariant& typ) const {
    if (typ.isNull())
        return {};
    for (int i = 0; i < cb_vorgangstyp->count(); ++i)
        if (cb_vorgangstyp->itemData(i).toInt() == typ.toInt())
            return cb_vorgangstyp->itemText(i);
    return {};
}

void Tfrm_vorgaenge::vorgaengeNeuLesen() {
    if (!tbl_vorgaenge->isOpen())
        return;
    // Reading again would drop a pending trip edit: it is saved first.
    if (tbl_vorgaenge->isEditing() && !vorgangSpeichern())
        return;
    try {
        tbl_vorgaenge->refresh();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

// ---------------------------------------------------------------- pages

bool Tfrm_vorgaenge::typenSeiteAktiv() const { return pc_vorgaenge->currentIndex() == kSeiteTypen; }

void Tfrm_vorgaenge::pc_vorgaengeChange(int index) {
    const bool typen = index == kSeiteTypen;
    gr_vorgaenge->setVisible(!typen);
    btn_alle_vorgaenge->setVisible(!typen);
    gr_vorgangstypen->setVisible(typen);
    btn_neu->setText(typen ? QStringLiteral("neuer Typ") : QStringLiteral("neuer Vorgang"));
    btn_uebernehmen->setText(tx("sk_8"));
    btn_loeschen->setText(typen ? QStringLiteral("Typ löschen") : QStringLiteral("Vorgang löschen"));
    btn_abbrechen->setText(tx("sk_10"));
    nav_vorgaenge->setDataSet(typen ? tbl_vorgangstypen : tbl_vorgaenge);
}

// ---------------------------------------------------------------- saving

bool Tfrm_vorgaenge::vorgangSpeichern() {
    if (!tbl_vorgaenge->isEditing())
        return true;
    try {
        tbl_vorgaenge->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

bool Tfrm_vorgaenge::typSpeichern() {
    if (!tbl_vorgangstypen->isEditing())
        return true;
    try {
        tbl_vorgangstypen->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

bool Tfrm_vorgaenge::speichernAktiveTabelle() { return typenSeiteAktiv() ? typSpeichern() : vorgangSpeichern(); }

void Tfrm_vorgaenge::fehler(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_vorgaenge::btn_neuClick() {
    try {
        if (!typenSeiteAktiv()) {
            if (!tbl_vorgaenge->isOpen() || !vorgangSpeichern())
                return;
            const int typ = ErsterVorgangstyp();
            if (typ < 0) {
                fehler(vorgangtexte::MindestensEinTyp);
                return;
            }
            btn_alle_vorgaengeClick();
            if (tbl_vorgangstypen->isOpen() && !tbl_vorgangstypen->isEditing())
                tbl_vorgangstypen->first();
            int nummer = 0;
            try {
                nummer = NeueVorgangsnummer();
            } catch (const DbError&) {
                fehler(vorgangtexte::KeineVorgangsnummer);
                return;
            }
            tbl_vorgaenge->append();
            NeuenVorgangBelegen(*tbl_vorgaenge, nummer, typ, seam::today());
            tbl_vorgaenge->setValue(QStringLiteral("VorgangstypSTR"), typName(typ));
            ed_text_kurz->setFocus();
        } else {
            if (!tbl_vorgangstypen->isOpen() || !typSpeichern())
                return;
            tbl_vorgangstypen->append();
            tbl_vorgangstypen->setValue(QStringLiteral("Vorgangstyp"), NeueVorgangstypnummer());
            ed_typ_text_kurz->setFocus();
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_vorgaenge::btn_uebernehmenClick() {
    DataSet* ds = typenSeiteAktiv() ? tbl_vorgangstypen : tbl_vorgaenge;
    if (!ds->isEditing())
        return;
    if (speichernAktiveTabelle())
        btn_neu->setFocus();
}

void Tfrm_vorgaenge::btn_abbrechenClick() {
    DataSet* ds = typenSeiteAktiv() ? tbl_vorgangstypen : tbl_vorgaenge;
    if (ds->isEditing())
        ds->cancel();
}

void Tfrm_vorgaenge::btn_loeschenClick() {
    try {
        if (!typenSeiteAktiv()) {
            if (!tbl_vorgaenge->isOpen() || tbl_vorgaenge->isEmpty())
                return;
            if (!seam::ask(vorgangtexte::VorgangLoeschenFrage, QString(), this))
                return;
            VorgangLoeschen(*tbl_vorgaenge);
        } else {
            if (!tbl_vorgangstypen->isOpen() || tbl_vorgangstypen->isEmpty())
                return;
            if (LetzterVorgangstyp(*tbl_vorgangstypen)) {
                fehler(vorgangtexte::MindestensEinTyp);
                return;
            }
            if (!seam::ask(vorgangtexte::VorgangstypLoeschenFrage, QString(), this))
                return;
            VorgangstypLoeschen(*tbl_vorgangstypen);
        }
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_vorgaenge::btn_kopierenClick() {
    if (!tbl_vorgaenge->isOpen() || tbl_vorgaenge->isEmpty())
        return;
    // The copy is made of what is stored.
    if (!vorgangSpeichern())
        return;
    int neu = 0;
    try {
        neu = VorgangKopieren(tbl_vorgaenge->asInt(QStringLiteral("ID_VG")));
    } catch (const VorgangsnummerFehler&) {
        fehler(vorgangtexte::KeineVorgangsnummer);
        return;
    } catch (const DbError& e) {
        fehler(vorgangtexte::KopieFehlgeschlagen + e.message());
        return;
    }
    try {
        tbl_vorgaenge->setSort(QStringLiteral("DatumZeit DESC")); // reads the list again
        tbl_vorgaenge->locate(QStringLiteral("ID_VG"), {neu});
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_vorgaenge::btn_oeffnenClick() {
    if (!m_planOeffner || !tbl_vorgaenge->isOpen() || tbl_vorgaenge->isEmpty())
        return;
    // The plan works on the stored trip.
    if (!vorgangSpeichern())
        return;
    m_planOeffner(this, tbl_vorgaenge->asInt(QStringLiteral("ID_VG")));
    // Customers may have been booked: the counts are read again.
    vorgaengeNeuLesen();
}

void Tfrm_vorgaenge::btn_alle_vorgaengeClick() {
    gr_vorgaenge->clearColumnFilters(false);
    gr_vorgaenge->applyFilter(QString());
}

// ---------------------------------------------------------------- picker

void Tfrm_vorgaenge::setAufruferCode(const QString& code) { m_auswahl->setCallerCode(code); }

QString Tfrm_vorgaenge::aufruferCode() const { return m_auswahl->callerCode(); }

void Tfrm_vorgaenge::alsAuswahlZeigen(const QString& aufruferCode, int vorgang) {
    setModal(false);
    show();
    raise();
    activateWindow();
    m_auswahl->showHandOverButton();
    setAufruferCode(aufruferCode);
    if (vorgang >= 0)
        vorgangPositionieren(vorgang);
}

bool Tfrm_vorgaenge::vorgangPositionieren(int vorgang) {
    if (!tbl_vorgaenge->isOpen() || !vorgangSpeichern())
        return false;
    try {
        return tbl_vorgaenge->locate(QStringLiteral("ID_VG"), {vorgang});
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

void Tfrm_vorgaenge::btn_uebergebenClick() {
    if (!tbl_vorgaenge->isOpen() || tbl_vorgaenge->isEmpty()) {
        fehler(vorgangtexte::KeinVorgangGewaehlt);
        return;
    }
    if (!vorgangSpeichern())
        return;
    VorgangEmpfaenger* empfaenger = VorgangEmpfaengerListe::find(aufruferCode());
    if (!empfaenger)
        return; // opened for maintenance: the button only saved
    try {
        empfaenger->vorgangUebernehmen(tbl_vorgaenge->asInt(QStringLiteral("ID_VG")),
                                       tbl_vorgaenge->asString(QStringLiteral("Text_kurz")));
    } catch (const DbError& e) {
        fehler(e.message());
        return;
    }
    close();
}

} // namespace zelvano
