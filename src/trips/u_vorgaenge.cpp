/*
 * The trips dialog has two pages, trips and trip types. Each page has its own DataSet on the main
 * connection, fields bound through a FieldBinder and a grid. The constructor creates both data
 * sets and the widgets, and anbinden wires binders, grid columns, hooks, shortcuts and buttons.
 * The data sets are opened only on first show in oeffnen. schliessen saves or drops pending edits,
 * stores the settings and closes them. The current tab decides which data set the navigator, the
 * save hook and the buttons act on. A caller code turns the dialog into a picker that hands the
 * chosen trip's number and name to a registered receiver.
 */
#include "trips/u_vorgaenge_p.h"
#include "platform/formhelpers.h"

#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "platform/datagrid.h"
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/schluesselfeld.h"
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
#include <QKeyEvent>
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
#include <stdexcept>

namespace zelvano {

// The destructor clears this pointer only while it still points to the instance being destroyed.
Tfrm_vorgaenge* frm_vorgaenge = nullptr;

namespace {

// Screen texts are looked up by key in frm_strings.
QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// The "M" column of the trip list shows only the markers 1 to 4; 5 to 8
// appear in the marker drop-down alone.
class ListenMarkerDelegate : public MarkerDelegate {
public:
    explicit ListenMarkerDelegate(QObject* parent) : MarkerDelegate(parent, MarkerArt::Vorgang) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int wert = markerValue(index);
        if (wert >= 1 && wert <= 4) {
            MarkerDelegate::paint(painter, option, index);
            return;
        }
        // Any other marker value is drawn as a plain item with text and icon removed, so the cell
        // keeps its background and selection but stays empty.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.icon = QIcon();
        const QWidget* w = opt.widget;
        // The view's style is used when the option names a widget, the application style
        // otherwise.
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
        // Only Delete on a QDateEdit is consumed; every other key and watched object goes on to
        // the normal handling.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            if (auto* e = qobject_cast<QDateEdit*>(watched)) {
                // Setting KeinDatum emits dateChanged, which the handler in anbinden turns into a
                // null column value.
                e->setDate(KeinDatum);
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
    // Text that Qt guesses to be HTML is converted to plain text first. simplified() then folds
    // line breaks and runs of spaces so the remark fits one grid line.
    return (Qt::mightBeRichText(t) ? QTextDocumentFragment::fromHtml(t).toPlainText() : t).simplified();
}

} // namespace

Tfrm_vorgaenge::Tfrm_vorgaenge(QWidget* parent)
    : QDialog(parent), d(std::make_unique<Tfrm_vorgaengePrivate>()) {
    setObjectName(QStringLiteral("frm_vorgaenge"));
    setWindowTitle(QStringLiteral("VORGÄNGE"));
    // Both data sets are built on the shared connection, so the dialog cannot exist before
    // dm_datenbank does.
    if (!dm_datenbank)
        throw std::logic_error("frm_vorgaenge needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    d->tbl_vorgaenge = new DataSet(db, this);
    d->tbl_vorgaenge->setObjectName(QStringLiteral("tbl_vorgaenge"));
    // The list with its type names and customer counts; edits go to Vorgaenge.
    VorgangslisteEinrichten(*d->tbl_vorgaenge);
    d->tbl_vorgangstypen = new DataSet(db, this);
    d->tbl_vorgangstypen->setObjectName(QStringLiteral("tbl_vorgangstypen"));
    d->tbl_vorgangstypen->setTable(QStringLiteral("Vorgangstypen"));

    // The widgets must exist before anbinden binds them and hands them to the grids.
    d->aufbauen(this);
    anbinden();
}

Tfrm_vorgaenge::~Tfrm_vorgaenge() {
    if (frm_vorgaenge == this)
        frm_vorgaenge = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- wiring

void Tfrm_vorgaenge::anbinden() {
    // The list row shows the name of the type it is saved with.
    d->tbl_vorgaenge->beforePost = [this](DataSet& ds) {
        // typName searches the type drop-down, so a type that is not in that list is stored with
        // an empty name.
        ds.setValue(QStringLiteral("VorgangstypSTR"), typName(ds.value(QStringLiteral("Vorgangstyp"))));
    };
    // Changed types: the drop-down and the list's type names follow.
    auto typenGeaendert = [this](DataSet&) {
        // schliessen clears offen first, so posts made while closing neither refill the list nor
        // refresh a data set about to close.
        if (!d->zustand.offen)
            return; // closing: nothing is shown any more
        typenlisteFuellen();
        // The trips are read again so their stored type names are shown anew.
        vorgaengeNeuLesen();
    };
    d->tbl_vorgangstypen->afterPost = typenGeaendert;
    d->tbl_vorgangstypen->afterDelete = typenGeaendert;

    d->vorgangBinder = new FieldBinder(d->tbl_vorgaenge, this);
    d->vorgangBinder->bind(d->ed_id_vg, QStringLiteral("ID_VG"));
    d->vorgangBinder->bind(d->ed_text_kurz, QStringLiteral("Text_kurz"));
    d->vorgangBinder->bind(d->cb_vorgangstyp, QStringLiteral("Vorgangstyp"));
    d->vorgangBinder->bind(d->cb_markierung, QStringLiteral("Markierung"));
    d->vorgangBinder->bind(d->ed_datumzeit, QStringLiteral("DatumZeit"));
    d->vorgangBinder->bind(d->ed_datumzeitbis, QStringLiteral("DatumZeitBis"));
    d->vorgangBinder->bind(d->ed_buchungsnummer, QStringLiteral("Buchungsnummer"));
    d->vorgangBinder->bind(d->cb_sichtbar, QStringLiteral("Sichtbar"));
    d->vorgangBinder->bind(d->me_text_lang, QStringLiteral("Text_lang"));
    // Columns Sonstiges1 to Sonstiges5 go to ed_vg_sonstiges[0] to [4].
    for (int i = 0; i < 5; ++i)
        d->vorgangBinder->bind(d->ed_vg_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    auto* leeren = new DatumLeeren(this);
    // One filter object serves both date fields.
    for (auto [feld, name] : {std::pair{d->ed_datumzeit, QStringLiteral("DatumZeit")},
                              std::pair{d->ed_datumzeitbis, QStringLiteral("DatumZeitBis")}}) {
        feld->installEventFilter(leeren);
        // After the binder wrote the blank date: the field is empty.
        connect(feld, &QDateEdit::dateChanged, this, [this, name](const QDate& datum) {
            // The column is written only when a row is current and not already null, so loading a
            // row whose date is null writes nothing.
            if (datum == KeinDatum && d->tbl_vorgaenge->isOpen() && d->tbl_vorgaenge->currentIndex() >= 0 &&
                !d->tbl_vorgaenge->isNull(name))
                d->tbl_vorgaenge->setValue(name, QVariant());
        });
    }
    d->typBinder = new FieldBinder(d->tbl_vorgangstypen, this);
    d->typBinder->bind(d->ed_vorgangstyp, QStringLiteral("Vorgangstyp"));
    d->typBinder->bind(d->ed_typ_text_kurz, QStringLiteral("Text_kurz"));

    d->gr_vorgaenge->setDataSet(d->tbl_vorgaenge);
    // The Anmerkung column shows anmerkungKurz of the stored HTML instead of the raw text.
    DataSetModel::Column anmerkung{QStringLiteral("Text_lang"), QStringLiteral("Anmerkung"), anmerkungKurz, {}};
    const auto anzahl = Qt::AlignRight | Qt::AlignVCenter;
    d->gr_vorgaenge->setColumns({{QStringLiteral("Markierung"), QStringLiteral("M"), {}, {}},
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
    d->gr_vorgaenge->setMarkerColumn(QStringLiteral("Markierung"), MarkerArt::Vorgang);
    QTableView* liste = d->gr_vorgaenge->view();
    // The delegate that setMarkerColumn put on column 0 is replaced by the list variant. The old
    // one is deleted here because setItemDelegateForColumn does not delete it.
    QAbstractItemDelegate* alt = liste->itemDelegateForColumn(0);
    liste->setItemDelegateForColumn(0, new ListenMarkerDelegate(liste));
    delete alt;
    // Thirteen widths are given for the fourteen columns; the remark column at the end gets none.
    d->gr_vorgaenge->setColumnWidths({0, 80, 80, 60, 90, 220, 80, 36, 80, 36, 80, 36, 110});
    d->gr_vorgaenge->setFilterRowVisible(true);
    d->gr_vorgaenge->setSaveHook([this] { return vorgangSpeichern(); });
    // A double click opens the plan only when a plan opener has been registered.
    connect(liste, &QAbstractItemView::doubleClicked, this, [this] {
        if (d->zustand.planOeffner)
            btn_oeffnenClick();
    });
    d->gr_vorgangstypen->setDataSet(d->tbl_vorgangstypen);
    d->gr_vorgangstypen->setColumns({{QStringLiteral("Vorgangstyp"), QStringLiteral("Vorgangstyp"), {}, {}},
                                  {QStringLiteral("Text_kurz"), QStringLiteral("Name"), {}, {}}});
    d->gr_vorgangstypen->setColumnWidths({110});
    d->gr_vorgangstypen->setSaveHook([this] { return typSpeichern(); });

    d->nav_vorgaenge->setDataSet(d->tbl_vorgaenge);
    d->nav_vorgaenge->setSaveHook([this] { return speichernAktiveTabelle(); });
    // The navigator calls this for whichever data set it is bound to, so the address tells a trip
    // copy from a type copy.
    d->nav_vorgaenge->afterCopy = [this](DataSet& ds) {
        if (&ds == d->tbl_vorgaenge) {
            // The copy is a row of its own: no customers yet.
            for (int i = 1; i <= 3; ++i)
                ds.setValue(QStringLiteral("KundenLasche%1").arg(i), 0);
            d->ed_id_vg->setFocus();
            d->ed_id_vg->selectAll();
        } else {
            d->ed_vorgangstyp->setFocus();
            d->ed_vorgangstyp->selectAll();
        }
    };
    // F2 offers the navigator's copy.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // With window context F2 works from any control in the dialog. It only shows the copy action,
    // which oeffnen hides again.
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, [this] { d->nav_vorgaenge->setCopyVisible(true); });

    connect(d->pc_vorgaenge, &QTabWidget::currentChanged, this, [this](int i) { pc_vorgaengeChange(i); });
    connect(d->btn_alle_vorgaenge, &QPushButton::clicked, this, [this] { btn_alle_vorgaengeClick(); });
    connect(d->btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(d->btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(d->btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(d->btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(d->btn_kopieren, &QPushButton::clicked, this, [this] { btn_kopierenClick(); });
    connect(d->btn_oeffnen, &QPushButton::clicked, this, [this] { btn_oeffnenClick(); });
    connect(d->btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Vorgaenge);

    d->auswahl = new PickerLink(this, d->btn_uebergeben);
    // The button stays hidden until setPlanOeffner registers an opener.
    d->btn_oeffnen->hide();
    d->feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    d->feldstil->setKeyField(d->ed_id_vg);
    d->feldstil->setKeyField(d->ed_vorgangstyp);
    // Both key fields can be typed only while their data set inserts a row.
    SchluesselfeldNurNeu(d->ed_id_vg, d->tbl_vorgaenge);
    SchluesselfeldNurNeu(d->ed_vorgangstyp, d->tbl_vorgangstypen);
    installNewSaveKeys(this, d->btn_neu, d->btn_uebernehmen);
}

void Tfrm_vorgaenge::setPlanOeffner(PlanOeffner oeffner) {
    d->zustand.planOeffner = std::move(oeffner);
    // An empty function hides the button again.
    d->btn_oeffnen->setVisible(static_cast<bool>(d->zustand.planOeffner));
}

// ---------------------------------------------------------------- show and close

void Tfrm_vorgaenge::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // oeffnen runs only when ersteAnzeige, given the event and the offen flag, says so.
    if (ersteAnzeige(event, d->zustand.offen))
        oeffnen();
}

void Tfrm_vorgaenge::oeffnen() {
    d->feldstil->setFocusColor(Sitzung.Fokusfarbe);
    einstellungenLesen();
    // The hand-over is offered only to a caller that shows it after this.
    d->btn_uebergeben->hide();
    d->nav_vorgaenge->setCopyVisible(false);
    {
        // The blocker keeps the tab change from reaching pc_vorgaengeChange before the data sets
        // are open; it is called explicitly at the end.
        const QSignalBlocker b(d->pc_vorgaenge);
        d->pc_vorgaenge->setCurrentIndex(static_cast<int>(VorgangSeite::Vorgaenge));
    }
    d->pc_details->setCurrentIndex(0);
    // All steps share one error handler, so a failure stops the remaining ones. For example, a
    // failing trip open leaves the types closed.
    abfangen(this, [&] {
        typenlisteFuellen();
        d->gr_vorgaenge->clearColumnFilters(false);
        d->gr_vorgaenge->applyFilter(QString());
        // The trip list is read for Sitzung.AktuelleFirma through the pfirma parameter.
        d->tbl_vorgaenge->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        d->tbl_vorgaenge->setSort(QStringLiteral("DatumZeit DESC"));
        d->tbl_vorgaenge->open();
        d->tbl_vorgangstypen->setSort(QStringLiteral("Vorgangstyp"));
        d->tbl_vorgangstypen->open();
    });
    pc_vorgaengeChange(static_cast<int>(VorgangSeite::Vorgaenge));
}

void Tfrm_vorgaenge::done(int result) {
    // done() is the common exit of accept, reject and close; the flag keeps schliessen from
    // running twice.
    if (d->zustand.offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_vorgaenge::schliessen() {
    // This is cleared before the posts below, so typenGeaendert ignores them.
    d->zustand.offen = false;
    // A pending edit is kept if it can be; one that cannot is dropped
    // without a word (the user is leaving).
    for (DataSet* ds : {d->tbl_vorgaenge, d->tbl_vorgangstypen}) {
        if (!ds->isEditing())
            continue;
        try {
            ds->post();
        } catch (const DbError&) {
            ds->cancel();
        }
    }
    einstellungenSchreiben();
    d->tbl_vorgaenge->close();
    d->tbl_vorgangstypen->close();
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
    // There are five labels for the Sonstiges fields and four marker legends; each falls back to
    // its standard text when its key is missing.
    for (int i = 0; i < 5; ++i)
        d->ed_sonstiges[i]->setText(s->value(vorgangseinstellungen::BezeichnungSonstiges(i + 1),
                                          vorgangseinstellungen::StandardBezeichnungSonstiges(i + 1))
                                     .toString());
    for (int i = 0; i < 4; ++i)
        d->ed_marker[i]->setText(
            s->value(vorgangseinstellungen::MarkerLegende(i + 1), vorgangseinstellungen::StandardMarkerLegende(i + 1))
                .toString());
    s->endGroup();
}

void Tfrm_vorgaenge::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(vorgangseinstellungen::Gruppe);
    for (int i = 0; i < 5; ++i)
        s->setValue(vorgangseinstellungen::BezeichnungSonstiges(i + 1), d->ed_sonstiges[i]->text());
    for (int i = 0; i < 4; ++i)
        s->setValue(vorgangseinstellungen::MarkerLegende(i + 1), d->ed_marker[i]->text());
    s->endGroup();
}

void Tfrm_vorgaenge::typenlisteFuellen() {
    {
        // The blocker keeps the clear and the refill from emitting index signals.
        const QSignalBlocker b(d->cb_vorgangstyp);
        d->cb_vorgangstyp->clear();
        abfangen(this, [&] {
            QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
                QStringLiteral("select Vorgangstyp, Text_kurz from Vorgangstypen order by Vorgangstyp"));
            while (q.next())
                d->cb_vorgangstyp->addItem(q.value(1).toString(), q.value(0).toInt());
        });
    }
    // Clearing the box lost its selection; load() shows the current row's type again.
    d->vorgangBinder->load();
}

QString Tfrm_vorgaenge::typName(const QVariant& typ) const {
    if (typ.isNull())
        return {};
    // A linear search over item data. A type missing from the list yields an empty name, like a
    // null type.
    for (int i = 0; i < d->cb_vorgangstyp->count(); ++i)
        if (d->cb_vorgangstyp->itemData(i).toInt() == typ.toInt())
            return d->cb_vorgangstyp->itemText(i);
    return {};
}

void Tfrm_vorgaenge::vorgaengeNeuLesen() {
    if (!d->tbl_vorgaenge->isOpen())
        return;
    // Reading again would drop a pending trip edit: it is saved first.
    if (d->tbl_vorgaenge->isEditing() && !vorgangSpeichern())
        return;
    abfangen(this, [&] { d->tbl_vorgaenge->refresh(); });
}

// ---------------------------------------------------------------- pages

VorgangSeite Tfrm_vorgaenge::seite() const { return static_cast<VorgangSeite>(d->pc_vorgaenge->currentIndex()); }

bool Tfrm_vorgaenge::typenSeiteAktiv() const { return seite() == VorgangSeite::Typen; }

void Tfrm_vorgaenge::pc_vorgaengeChange(int index) {
    const bool typen = static_cast<VorgangSeite>(index) == VorgangSeite::Typen;
    d->gr_vorgaenge->setVisible(!typen);
    d->btn_alle_vorgaenge->setVisible(!typen);
    d->gr_vorgangstypen->setVisible(typen);
    d->btn_neu->setText(typen ? QStringLiteral("neuer Typ") : QStringLiteral("neuer Vorgang"));
    d->btn_uebernehmen->setText(tx("sk_8"));
    d->btn_loeschen->setText(typen ? QStringLiteral("Typ löschen") : QStringLiteral("Vorgang löschen"));
    d->btn_abbrechen->setText(tx("sk_10"));
    // The navigator follows the page, so its copy, save hook and afterCopy work on the data set
    // shown.
    d->nav_vorgaenge->setDataSet(typen ? d->tbl_vorgangstypen : d->tbl_vorgaenge);
}

// ---------------------------------------------------------------- saving

bool Tfrm_vorgaenge::vorgangSpeichern() {
    // Nothing pending counts as success, so callers can save unconditionally before moving on.
    if (!d->tbl_vorgaenge->isEditing())
        return true;
    // The result is false when post threw and the error was shown.
    return abfangen(this, [&] { d->tbl_vorgaenge->post(); });
}

bool Tfrm_vorgaenge::typSpeichern() {
    if (!d->tbl_vorgangstypen->isEditing())
        return true;
    return abfangen(this, [&] { d->tbl_vorgangstypen->post(); });
}

bool Tfrm_vorgaenge::speichernAktiveTabelle() { return typenSeiteAktiv() ? typSpeichern() : vorgangSpeichern(); }

// The screen's own notes (a rule the user broke) are plain messages.
void Tfrm_vorgaenge::hinweis(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_vorgaenge::btn_neuClick() {
    abfangen(this, [&] {
        if (!typenSeiteAktiv()) {
            // A pending trip edit is saved first; if that fails, nothing else happens.
            if (!d->tbl_vorgaenge->isOpen() || !vorgangSpeichern())
                return;
            // A negative first type means no type exists, and a trip needs one.
            const int typ = ErsterVorgangstyp();
            if (typ < 0) {
                hinweis(vorgangtexte::MindestensEinTyp);
                return;
            }
            // The grid filters are cleared so they cannot hide the new row.
            btn_alle_vorgaengeClick();
            if (d->tbl_vorgangstypen->isOpen() && !d->tbl_vorgangstypen->isEditing())
                d->tbl_vorgangstypen->first();
            int nummer = 0;
            try {
                // A DbError while drawing a number becomes a note, and no row is appended.
                nummer = NeueVorgangsnummer();
            } catch (const DbError&) {
                hinweis(vorgangtexte::KeineVorgangsnummer);
                return;
            }
            d->tbl_vorgaenge->append();
            // The date comes from the seam clock, so a scripted backend fixes it.
            NeuenVorgangBelegen(*d->tbl_vorgaenge, nummer, typ, seam::today());
            // Set now so the grid shows the type name before the first post; beforePost sets it
            // again.
            d->tbl_vorgaenge->setValue(QStringLiteral("VorgangstypSTR"), typName(typ));
            d->ed_text_kurz->setFocus();
        } else {
            if (!d->tbl_vorgangstypen->isOpen() || !typSpeichern())
                return;
            d->tbl_vorgangstypen->append();
            d->tbl_vorgangstypen->setValue(QStringLiteral("Vorgangstyp"), NeueVorgangstypnummer());
            d->ed_typ_text_kurz->setFocus();
        }
    });
}

void Tfrm_vorgaenge::btn_uebernehmenClick() {
    DataSet* ds = typenSeiteAktiv() ? d->tbl_vorgangstypen : d->tbl_vorgaenge;
    // With nothing pending there is no save and the focus stays where it is.
    if (!ds->isEditing())
        return;
    // After a successful save the focus goes back to the new button for the next entry.
    if (speichernAktiveTabelle())
        d->btn_neu->setFocus();
}

void Tfrm_vorgaenge::btn_abbrechenClick() {
    DataSet* ds = typenSeiteAktiv() ? d->tbl_vorgangstypen : d->tbl_vorgaenge;
    // Only the data set of the current page is cancelled.
    if (ds->isEditing())
        ds->cancel();
}

void Tfrm_vorgaenge::btn_loeschenClick() {
    abfangen(this, [&] {
        if (!typenSeiteAktiv()) {
            if (!d->tbl_vorgaenge->isOpen() || d->tbl_vorgaenge->isEmpty())
                return;
            // Any answer but Ja leaves the row in place.
            if (!seam::ask(vorgangtexte::VorgangLoeschenFrage, QString(), this))
                return;
            VorgangLoeschen(*d->tbl_vorgaenge);
        } else {
            if (!d->tbl_vorgangstypen->isOpen() || d->tbl_vorgangstypen->isEmpty())
                return;
            // The last type is refused before the question, since new trips need at least one
            // type.
            if (LetzterVorgangstyp(*d->tbl_vorgangstypen)) {
                hinweis(vorgangtexte::MindestensEinTyp);
                return;
            }
            if (!seam::ask(vorgangtexte::VorgangstypLoeschenFrage, QString(), this))
                return;
            VorgangstypLoeschen(*d->tbl_vorgangstypen);
        }
    });
}

void Tfrm_vorgaenge::btn_kopierenClick() {
    if (!d->tbl_vorgaenge->isOpen() || d->tbl_vorgaenge->isEmpty())
        return;
    // The copy is made of what is stored.
    if (!vorgangSpeichern())
        return;
    abfangen(this, [&] {
        int neu = 0;
        try {
            // VorgangsnummerFehler is caught first and becomes a note. Any other DbError is
            // re-thrown as a Fehler whose text is the KopieFehlgeschlagen prefix plus the database
            // message.
            neu = VorgangKopieren(d->tbl_vorgaenge->asInt(QStringLiteral("ID_VG")));
        } catch (const VorgangsnummerFehler&) {
            hinweis(vorgangtexte::KeineVorgangsnummer);
            return;
        } catch (const DbError& e) {
            throw Fehler(vorgangtexte::KopieFehlgeschlagen + e.message());
        }
        d->tbl_vorgaenge->setSort(QStringLiteral("DatumZeit DESC")); // reads the list again
        // After the re-read the cursor moves to the copy by its new number.
        d->tbl_vorgaenge->locate(QStringLiteral("ID_VG"), {neu});
    });
}

void Tfrm_vorgaenge::btn_oeffnenClick() {
    if (!d->zustand.planOeffner || !d->tbl_vorgaenge->isOpen() || d->tbl_vorgaenge->isEmpty())
        return;
    // The plan works on the stored trip.
    if (!vorgangSpeichern())
        return;
    // The opener receives this dialog as parent and the current trip's number.
    d->zustand.planOeffner(this, d->tbl_vorgaenge->asInt(QStringLiteral("ID_VG")));
    // Customers may have been booked: the counts are read again.
    vorgaengeNeuLesen();
}

void Tfrm_vorgaenge::btn_alle_vorgaengeClick() {
    // Clears the column filters and the filter text so the grid shows every trip again.
    d->gr_vorgaenge->clearColumnFilters(false);
    d->gr_vorgaenge->applyFilter(QString());
}

// ---------------------------------------------------------------- picker

void Tfrm_vorgaenge::setAufruferCode(const QString& code) { d->auswahl->setCallerCode(code); }

QString Tfrm_vorgaenge::aufruferCode() const { return d->auswahl->callerCode(); }

void Tfrm_vorgaenge::alsAuswahlZeigen(const QString& aufruferCode, int vorgang) {
    d->auswahl->showAboveCaller();
    d->auswahl->showHandOverButton();
    setAufruferCode(aufruferCode);
    // A negative trip number keeps the current row.
    if (vorgang >= 0)
        vorgangPositionieren(vorgang);
}

bool Tfrm_vorgaenge::vorgangPositionieren(int vorgang) {
    // The result is false when the list is closed, saving fails or the number is not found.
    if (!d->tbl_vorgaenge->isOpen() || !vorgangSpeichern())
        return false;
    bool gefunden = false;
    // gefunden stays false when locate throws.
    abfangen(this, [&] { gefunden = d->tbl_vorgaenge->locate(QStringLiteral("ID_VG"), {vorgang}); });
    return gefunden;
}

void Tfrm_vorgaenge::btn_uebergebenClick() {
    if (!d->tbl_vorgaenge->isOpen() || d->tbl_vorgaenge->isEmpty()) {
        hinweis(vorgangtexte::KeinVorgangGewaehlt);
        return;
    }
    if (!vorgangSpeichern())
        return;
    // The receiver is looked up by the caller code set in alsAuswahlZeigen.
    VorgangEmpfaenger* empfaenger = VorgangEmpfaengerListe::find(aufruferCode());
    if (!empfaenger)
        return; // opened for maintenance: the button only saved
    // The dialog closes only when the receiver took the trip without error; otherwise it stays
    // open on that trip.
    if (abfangen(this, [&] {
            empfaenger->vorgangUebernehmen(d->tbl_vorgaenge->asInt(QStringLiteral("ID_VG")),
                                           d->tbl_vorgaenge->asString(QStringLiteral("Text_kurz")));
        }))
        close();
}

} // namespace zelvano
