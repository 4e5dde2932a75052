/*
 * Customer master-data screen over four data sets on the main connection: customers, customer
 * groups, the current customer's history and its invoices, shown on three pages of pc_kunden. The
 * constructor creates the data sets, builds the controls and wires every button, key and data-set
 * event to a handler. showEvent runs oeffnen, which reads the settings and opens the customer list
 * under the company filter; done runs schliessen, which saves or cancels pending edits, writes the
 * settings and closes all four tables. Grids, navigator and buttons all save through
 * kundeSpeichern and gruppeSpeichern. As a picker, alsAuswahlZeigen stores a caller code and a
 * customer number, and the hand-over button passes the current customer to the receiver registered
 * under that code.
 */
#include "masterdata/u_kundenstammdaten.h"
#include "masterdata/u_kundenstammdaten_p.h"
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
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/schluesselfeld.h"
#include "platform/letterbar.h"
#include "platform/navigator.h"
#include "platform/pickerlink.h"
#include "platform/searchfilter.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <stdexcept>

namespace zelvano {

// The screen of the run; the destructor sets it back to null only when it still points to the
// screen being destroyed.
Tfrm_kundenstammdaten* frm_kundenstammdaten = nullptr;

namespace {

// Page indexes of pc_kunden; seite() maps them, and any other index counts as the customer page.
constexpr int kSeiteKunden = 0;
constexpr int kSeiteGruppen = 1;
constexpr int kSeiteRechnungen = 2;

// Looks up a screen text by key in frm_strings, e.g. the button captions set in pc_kundenChange.
QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// A new row left untouched is discarded; handing over then would give the
// caller whichever customer became current instead.
const QString kNeuerKundeVerworfen =
    QStringLiteral("Der neue Kunde wurde verworfen, da keine Daten eingegeben wurden.\r\rEs wurde kein Kunde übergeben.");

} // namespace

// Throws before anything is created when dm_datenbank is missing. The data sets are created first
// because aufbauen and felderAnbinden run after them, and the controls must exist before the
// connect calls below use them as senders.
Tfrm_kundenstammdaten::Tfrm_kundenstammdaten(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_kundenstammdaten"));
    setWindowTitle(QStringLiteral("KUNDENSTAMMDATEN"));
    if (!dm_datenbank)
        throw std::logic_error("frm_kundenstammdaten needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    d->tbl_kunden = new DataSet(db, this);
    d->tbl_kunden->setObjectName(QStringLiteral("tbl_kunden"));
    d->tbl_kunden->setTable(QStringLiteral("Kundenstamm"));
    d->tbl_kunden->setCaseFoldedSearchFields({QStringLiteral("Suchbegriff")});
    d->tbl_kundengruppen = new DataSet(db, this);
    d->tbl_kundengruppen->setObjectName(QStringLiteral("tbl_kundengruppen"));
    d->tbl_kundengruppen->setTable(QStringLiteral("Kundengruppen"));
    // The history is read through a query, writes go to table Kundenhistorie, and it is sorted
    // newest first.
    d->tbl_historie = new DataSet(db, this);
    d->tbl_historie->setObjectName(QStringLiteral("tbl_historie"));
    d->tbl_historie->setSql(kundensql::historie);
    d->tbl_historie->setUpdateTable(QStringLiteral("Kundenhistorie"));
    d->tbl_historie->setSort(QStringLiteral("DatumZeit DESC"));
    // The invoice query needs the parameters Firma and Kunde, which rechnungenOeffnen sets from
    // the current customer before every open.
    d->qry_rechnungen = new DataSet(db, this);
    d->qry_rechnungen->setObjectName(QStringLiteral("qry_rechnungen"));
    d->qry_rechnungen->setSql(kundensql::rechnungen);

    d->aufbauen(this);

    // A new customer gets the session company and the creation time from seam::now. It also gets
    // the group of the current group row, or a null value when the group table is closed or has no
    // current row.
    d->tbl_kunden->onNewRecord = [this](DataSet& ds) {
        QVariant gruppe;
        if (d->tbl_kundengruppen->isOpen() && d->tbl_kundengruppen->currentIndex() >= 0)
            gruppe = d->tbl_kundengruppen->value(QStringLiteral("Kundengruppe"));
        NeuenKundenBelegen(ds, Sitzung.AktuelleFirma, gruppe, seam::now());
    };
    // After a group is saved, the filter combo and the group combo of the customer form are filled
    // again.
    d->tbl_kundengruppen->afterPost = [this](DataSet&) {
        gruppenfilterOeffnen();
        kundengruppenListeFuellen();
        // The list shows group changes; a pending customer edit is not thrown away for it.
        if (d->tbl_kunden->isOpen() && !d->tbl_kunden->isEditing())
            d->tbl_kunden->refresh();
    };
    // After a delete only the form's group combo is filled again; the filter combo keeps its
    // entries until the next save or open.
    d->tbl_kundengruppen->afterDelete = [this](DataSet&) { kundengruppenListeFuellen(); };
    // Newest first, also for the entry just written.
    d->tbl_historie->afterPost = [](DataSet& ds) { ds.refresh(); };

    d->felderAnbinden(this);
    // Any edit through the customer binder marks the row as touched. Any state change of the
    // customer table clears the mark again, so it only counts edits made since the last append,
    // edit, post or cancel.
    connect(d->m_kundenBinder, &FieldBinder::fieldEdited, this, [this] { m_zustand.neuerKundeBearbeitet = true; });
    connect(d->tbl_kunden, &DataSet::stateChanged, this, [this] { m_zustand.neuerKundeBearbeitet = false; });
    // Each grid saves its own table through its hook, so a pending edit is saved or reported
    // before the grid moves on.
    d->gr_kunden->setSaveHook([this] { return kundeSpeichern(); });
    d->gr_kundengruppen->setSaveHook([this] { return gruppeSpeichern(); });
    d->gr_historie->setSaveHook([this] { return historieSpeichern(); });

    d->nav_kunden->setDataSet(d->tbl_kunden);
    // nav_kunden is moved between customers and groups by pc_kundenChange, so its save hook
    // follows the active page rather than a fixed table.
    d->nav_kunden->setSaveHook([this] { return speichernAktiveTabelle(); });
    // F2 adds the copy button to the navigator.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WindowShortcut);
    // No code in this file hides the copy button again once F2 has shown it.
    connect(f2, &QShortcut::activated, this, [this] { d->nav_kunden->setCopyVisible(true); });
    // A copied customer has no drawn number, so gezogeneNummer is cleared. It is marked as touched
    // so that kundeSpeichern posts it instead of discarding it as an untouched insert.
    d->nav_kunden->afterCopy = [this](DataSet& ds) {
        if (&ds == d->tbl_kunden) {
            // The copy is a new customer: created now, and its number is typed.
            ds.setValue(QStringLiteral("Anlagedatum"), seam::now());
            m_zustand.gezogeneNummer.reset();
            m_zustand.neuerKundeBearbeitet = true;
            d->ed_kunde->setFocus();
            d->ed_kunde->selectAll();
        } else {
            d->ed_kundengruppe->setFocus();
            d->ed_kundengruppe->selectAll();
        }
    };
    d->nav_historie->setDataSet(d->tbl_historie);
    d->nav_historie->setSaveHook([this] { return historieSpeichern(); });

    // Every keystroke in the search field and every change of the group filter reruns suchen.
    connect(d->ed_suchen, &QLineEdit::textChanged, this, [this] { suchen(); });
    connect(d->cb_gruppenfilter, &QComboBox::currentIndexChanged, this, [this] { suchen(); });
    connect(d->btn_alle, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    connect(d->btn_alle_kunden, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    d->pn_buchstaben->setSearchField(d->ed_suchen);
    connect(d->pc_kunden, &QTabWidget::currentChanged, this, [this](int i) { pc_kundenChange(i); });
    connect(d->ed_name_ku, &QLineEdit::editingFinished, this, [this] { ed_name_kuExit(); });
    connect(d->btn_email, &QPushButton::clicked, this, [this] { btn_emailClick(); });
    connect(d->btn_homepage, &QPushButton::clicked, this, [this] { btn_homepageClick(); });
    connect(d->btn_historie_einfuegen, &QToolButton::clicked, this, [this] { historieEinfuegen(); });
    connect(d->btn_historie_loeschen, &QToolButton::clicked, this, [this] { historieLoeschen(); });
    connect(d->btn_historie_bearbeiten, &QToolButton::clicked, this, [this] { historieBearbeiten(); });
    connect(d->btn_historie_speichern, &QToolButton::clicked, this, [this] { historieSpeichern(); });
    connect(d->btn_rechnung_vorschau, &QPushButton::clicked, this, [this] { btn_rechnung_vorschauClick(); });
    connect(d->gr_rechnungen->view(), &QTableView::doubleClicked, this, [this] { gr_rechnungenDblClick(); });
    connect(d->btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(d->btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(d->btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(d->btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(d->btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Stammdaten);
    // The history and the invoice list follow the current customer while
    // they are shown; each is read when its page comes up.
    connect(d->tbl_kunden, &DataSet::currentChanged, this, [this] {
        historieOeffnen();
        if (seite() == Seite::Rechnungen)
            rechnungenOeffnen();
    });
    // Switching the detail tab also rereads the history. When the customer table closes, the
    // history closes with it.
    connect(d->pc_details, &QTabWidget::currentChanged, this, [this] { historieOeffnen(); });
    connect(d->tbl_kunden, &DataSet::closed, this, [this] { d->tbl_historie->close(); });
    // The history buttons follow these rules: delete needs a current row, edit needs a current row
    // with no pending edit, save needs a pending edit, and insert only needs the history to be
    // open. The rules run once now, before any signal, so the buttons match the state at
    // construction.
    auto historieKnoepfe = [this] {
        const bool zeile = d->tbl_historie->isOpen() && d->tbl_historie->currentIndex() >= 0;
        d->btn_historie_loeschen->setEnabled(zeile);
        d->btn_historie_bearbeiten->setEnabled(zeile && !d->tbl_historie->isEditing());
        d->btn_historie_speichern->setEnabled(d->tbl_historie->isEditing());
        d->btn_historie_einfuegen->setEnabled(d->tbl_historie->isOpen());
    };
    connect(d->tbl_historie, &DataSet::currentChanged, this, historieKnoepfe);
    connect(d->tbl_historie, &DataSet::opened, this, historieKnoepfe);
    connect(d->tbl_historie, &DataSet::closed, this, historieKnoepfe);
    connect(d->tbl_historie, &DataSet::stateChanged, this, historieKnoepfe);
    historieKnoepfe();

    // Links the screen to btn_uebergeben; alsAuswahlZeigen uses it to show the button and to place
    // the screen.
    d->m_auswahl = new PickerLink(this, d->btn_uebergeben);
    d->m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    // Both number fields get the key-field style.
    d->m_feldstil->setKeyField(d->ed_kunde);
    d->m_feldstil->setKeyField(d->ed_kundengruppe);
    SchluesselfeldNurNeu(d->ed_kunde, d->tbl_kunden);
    SchluesselfeldNurNeu(d->ed_kundengruppe, d->tbl_kundengruppen);
    installNewSaveKeys(this, d->btn_neu, d->btn_uebernehmen);
}

// Clearing the global only when it is this screen keeps another live screen reachable.
Tfrm_kundenstammdaten::~Tfrm_kundenstammdaten() {
    if (frm_kundenstammdaten == this)
        frm_kundenstammdaten = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- show and close

void Tfrm_kundenstammdaten::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // oeffnen runs only when ersteAnzeige reports it for the open flag, so events that merely show
    // the screen again skip it.
    if (ersteAnzeige(event, m_zustand.offen))
        oeffnen();
}

void Tfrm_kundenstammdaten::oeffnen() {
    // The focus colour is read from the session again on every open, in case it changed since
    // construction.
    d->m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    einstellungenLesen();
    laenderFuellen();
    {
        const QSignalBlocker b(d->pc_kunden);
        d->pc_kunden->setCurrentIndex(kSeiteKunden);
    }
    {
        const QSignalBlocker b(d->pc_details);
        d->pc_details->setCurrentIndex(0);
    }
    d->pc_rechnungen->setCurrentIndex(0);
    // Captions, navigator, the customer list and the group filter list.
    pc_kundenChange(kSeiteKunden);
    abfangen(this, [&] {
        {
            // Both filter controls are reset with their signals blocked, so suchen does not run
            // against the closed table.
            const QSignalBlocker b1(d->ed_suchen);
            const QSignalBlocker b2(d->cb_gruppenfilter);
            d->ed_suchen->clear();
            d->cb_gruppenfilter->setCurrentIndex(d->cb_gruppenfilter->count() > 0 ? 0 : -1);
        }
        d->gr_kunden->clearColumnFilters(false);
        // The filter is set before opening, so the list is read only once.
        d->gr_kunden->applyFilter(FirmenFilter(Sitzung.AktuelleFirma));
        d->tbl_kunden->setSort(QStringLiteral("Kunde DESC"));
        d->tbl_kunden->open();
    });
    // The group combo is filled after the customer list opens. A position requested by
    // alsAuswahlZeigen before showing is applied now, then dropped.
    kundengruppenListeFuellen();
    if (m_zustand.positionierenAuf) {
        kundePositionieren(*m_zustand.positionierenAuf);
        m_zustand.positionierenAuf.reset();
    }
}

// schliessen clears the open flag first, so a second done skips it and does not save or close
// twice.
void Tfrm_kundenstammdaten::done(int result) {
    if (m_zustand.offen)
        schliessen();
    QDialog::done(result);
}

// The caller code is cleared on close; alsAuswahlZeigen sets it again for the next pick.
void Tfrm_kundenstammdaten::schliessen() {
    m_zustand.offen = false;
    m_zustand.aufruferCode.clear();
    // Each pending edit is saved, or cancelled when the save fails, so no table is closed with a
    // pending edit.
    if (d->tbl_historie->isEditing() && !historieSpeichern())
        d->tbl_historie->cancel();
    if (d->tbl_kunden->isEditing() && !kundeSpeichern())
        d->tbl_kunden->cancel();
    if (d->tbl_kundengruppen->isEditing() && !gruppeSpeichern())
        d->tbl_kundengruppen->cancel();
    // The settings are written while the controls still hold their values, before the tables
    // close.
    einstellungenSchreiben();
    d->tbl_kundengruppen->close();
    d->qry_rechnungen->close();
    d->tbl_kunden->close();
    d->tbl_historie->close();
    {
        const QSignalBlocker b(d->cb_gruppenfilter);
        // The filter combo is emptied with its signal blocked so suchen does not run; the next
        // open fills it again through pc_kundenChange.
        d->cb_gruppenfilter->clear();
    }
    // Document entry closes and reopens its customer list.
    for (KundenEmpfaenger* e : KundenEmpfaengerListe::all()) {
        abfangen(this, [&] { e->kundenlisteNeuLaden(); });
    }
}

// Automatic group numbering is on unless the settings say otherwise. Each free-field caption falls
// back to its standard text. The size and position are restored only when Left and Width are
// stored; Top and Height are not checked.
void Tfrm_kundenstammdaten::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(kundeneinstellungen::Gruppe);
    d->cb_gruppennr_automatisch->setChecked(s->value(kundeneinstellungen::Automatisch, true).toBool());
    // The settings keys count from 1 and the array from 0: for i = 0 the key is
    // BezeichnungSonstiges(1).
    for (int i = 0; i < 5; ++i)
        d->ed_bezeichnung_sonstiges[i]->setText(s->value(kundeneinstellungen::BezeichnungSonstiges(i + 1),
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
    s->setValue(kundeneinstellungen::Automatisch, d->cb_gruppennr_automatisch->isChecked());
    for (int i = 0; i < 5; ++i)
        s->setValue(kundeneinstellungen::BezeichnungSonstiges(i + 1), d->ed_bezeichnung_sonstiges[i]->text());
    // The geometry is stored as four whole numbers, read back by einstellungenLesen on the next
    // open.
    s->setValue(QStringLiteral("Left"), geometry().x());
    s->setValue(QStringLiteral("Top"), geometry().y());
    s->setValue(QStringLiteral("Width"), geometry().width());
    s->setValue(QStringLiteral("Height"), geometry().height());
    s->endGroup();
}

// Country entries are trimmed and blank ones skipped, e.g. "  Austria " becomes "Austria".
// Reloading the binder afterwards puts the current record's country back into the refilled combo.
void Tfrm_kundenstammdaten::laenderFuellen() {
    {
        const QSignalBlocker b(d->cb_land);
        d->cb_land->clear();
        for (const QString& land : TEinstellungen::instanz().laender())
            if (!land.trimmed().isEmpty())
                d->cb_land->addItem(land.trimmed());
    }
    d->m_kundenBinder->load();
}

// suchen reruns only when refillGroupList returns true and the customer list is open.
void Tfrm_kundenstammdaten::gruppenfilterOeffnen() {
    // A group that is gone no longer filters the list.
    if (refillGroupList(d->cb_gruppenfilter, dm_datenbank->Datenbank_Verbindung, KundengruppenFilterSql(), this) &&
        d->tbl_kunden->isOpen())
        suchen();
}

// Each entry shows Name_KG and carries the group number as its data, in ascending number order.
// When the query fails, abfangen catches it and the combo keeps whatever rows were read. The
// binder reload then selects the record's group in the new entries.
void Tfrm_kundenstammdaten::kundengruppenListeFuellen() {
    {
        const QSignalBlocker b(d->cb_kundengruppe);
        d->cb_kundengruppe->clear();
        abfangen(this, [&] {
            QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
                QStringLiteral("select Kundengruppe, Name_KG from Kundengruppen order by Kundengruppe"));
            while (q.next())
                d->cb_kundengruppe->addItem(q.value(1).toString(), q.value(0).toInt());
        });
    }
    d->m_kundenBinder->load();
}

// Returns false while the screen is not open, so nothing is read after schliessen. Its result is
// the real open state, so an open that failed inside abfangen gives false.
bool Tfrm_kundenstammdaten::gruppenOeffnen() {
    // Read when first needed: on the group tab or for a new customer.
    if (d->tbl_kundengruppen->isOpen())
        return true;
    if (!m_zustand.offen)
        return false;
    abfangen(this, [&] {
        d->tbl_kundengruppen->setSort(QStringLiteral("Kundengruppe"));
        d->tbl_kundengruppen->open();
    });
    return d->tbl_kundengruppen->isOpen();
}

void Tfrm_kundenstammdaten::rechnungenOeffnen() {
    d->qry_rechnungen->setParam(QStringLiteral("Firma"), d->tbl_kunden->value(QStringLiteral("Firma")));
    d->qry_rechnungen->setParam(QStringLiteral("Kunde"), d->tbl_kunden->value(QStringLiteral("Kunde")));
    abfangen(this, [&] { d->qry_rechnungen->open(); });
}

// ---------------------------------------------------------------- tabs

Tfrm_kundenstammdaten::Seite Tfrm_kundenstammdaten::seite() const {
    // Maps the tab index to a page: 1 is groups, 2 is invoices, and everything else, including -1,
    // is customers.
    switch (d->pc_kunden->currentIndex()) {
    case kSeiteGruppen:
        return Seite::Gruppen;
    case kSeiteRechnungen:
        return Seite::Rechnungen;
    default:
        return Seite::Kunden;
    }
}

// Every page change first closes the invoices, disables the filter controls and hides both grids;
// each page then turns on only what it uses. On the invoice page with the customer list closed,
// the early return leaves the filters disabled and both grids hidden.
void Tfrm_kundenstammdaten::pc_kundenChange(int index) {
    d->qry_rechnungen->close();
    for (QWidget* w : std::initializer_list<QWidget*>{d->ed_suchen, d->cb_gruppenfilter, d->pn_buchstaben, d->btn_alle})
        w->setEnabled(false);
    d->gr_kunden->hide();
    d->gr_kundengruppen->hide();
    auto filterFreigeben = [this] {
        for (QWidget* w :
             std::initializer_list<QWidget*>{d->ed_suchen, d->cb_gruppenfilter, d->pn_buchstaben, d->btn_alle})
            w->setEnabled(true);
        if (m_zustand.offen)
            gruppenfilterOeffnen();
    };
    if (index == kSeiteRechnungen) {
        // The captions stay; the customer list goes on choosing the customer.
        if (!d->tbl_kunden->isOpen())
            return;
        rechnungenOeffnen();
        d->gr_kunden->show();
        d->nav_kunden->setDataSet(d->tbl_kunden);
        filterFreigeben();
        return;
    }
    // Captions depend on the page: index 1 gives btn_neu the text sk_7, index 0 gives it sk_13.
    // The group page leaves the filters disabled because they only filter customers.
    const bool gruppen = index == kSeiteGruppen;
    d->btn_neu->setText(tx(gruppen ? "sk_7" : "sk_13"));
    d->btn_uebernehmen->setText(tx("sk_8"));
    d->btn_loeschen->setText(tx(gruppen ? "sk_9" : "sk_14"));
    d->btn_abbrechen->setText(tx("sk_10"));
    if (gruppen) {
        gruppenOeffnen();
        d->gr_kundengruppen->show();
        d->nav_kunden->setDataSet(d->tbl_kundengruppen);
        return;
    }
    d->gr_kunden->show();
    d->nav_kunden->setDataSet(d->tbl_kunden);
    filterFreigeben();
}

// ---------------------------------------------------------------- saving

bool Tfrm_kundenstammdaten::kundeSpeichern() {
    // Nothing pending counts as saved. An insert nobody touched is cancelled along with its drawn
    // number, and still returns true, so navigation and hand-over go on.
    if (!d->tbl_kunden->isEditing())
        return true;
    if (d->tbl_kunden->state() == DataSet::State::Insert && !m_zustand.neuerKundeBearbeitet) {
        d->tbl_kunden->cancel();
        m_zustand.gezogeneNummer.reset();
        return true;
    }
    // Whether the row is new is taken before the save, since the state changes once the row is
    // posted.
    const bool neu = d->tbl_kunden->state() == DataSet::State::Insert;
    // When the save fails, abfangen reports it, and false is returned with the drawn number kept
    // for the next attempt.
    if (!abfangen(this, [&] { KundeSpeichern(*d->tbl_kunden, m_zustand.gezogeneNummer); }))
        return false;
    m_zustand.gezogeneNummer.reset();
    if (neu) {
        // A new customer was inserted after the row it was added on; in the
        // list, newest first, it belongs at its number's place. Read again
        // once the caller has moved on (a click into the grid moves by row
        // index after saving), keeping whatever row is then current.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (d->tbl_kunden->isOpen() && !d->tbl_kunden->isEditing())
                    abfangen(this, [&] { d->tbl_kunden->refresh(); });
            },
            Qt::QueuedConnection);
    }
    // A new or renumbered customer shows its own history.
    historieOeffnen();
    return true;
}

// A group without a number is refused with a message before any post is tried.
bool Tfrm_kundenstammdaten::gruppeSpeichern() {
    if (!d->tbl_kundengruppen->isEditing())
        return true;
    if (d->tbl_kundengruppen->isNull(QStringLiteral("Kundengruppe"))) {
        fehler(kundentexte::GruppennummerFehlt);
        return false;
    }
    return abfangen(this, [&] { d->tbl_kundengruppen->post(); });
}

// The group page saves the groups; the customer and invoice pages both save the customer table.
bool Tfrm_kundenstammdaten::speichernAktiveTabelle() {
    return seite() == Seite::Gruppen ? gruppeSpeichern() : kundeSpeichern();
}

void Tfrm_kundenstammdaten::fehler(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_kundenstammdaten::btn_neuClick() {
    // On the customer page, the pending edit is saved first and all filters are cleared. Any
    // pending group edit is then cancelled and the group table is moved to its first row, which
    // onNewRecord copies into the new customer. The number is drawn after append, so it is written
    // into the new row.
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    abfangen(this, [&] {
        if (seite() == Seite::Kunden) {
            if (!d->tbl_kunden->isOpen() || !kundeSpeichern())
                return;
            btn_alleClick();
            if (gruppenOeffnen()) {
                d->tbl_kundengruppen->cancel();
                d->tbl_kundengruppen->first();
            }
            d->tbl_kunden->append();
            // Drawn now, and shown: the user may type another number.
            m_zustand.gezogeneNummer = NaechsteKundennummer(db, Sitzung.AktuelleFirma);
            d->tbl_kunden->setValue(QStringLiteral("Kunde"), *m_zustand.gezogeneNummer);
            d->ed_name_ku->setFocus();
        } else if (seite() == Seite::Gruppen) {
            if (!d->tbl_kundengruppen->isOpen() || !gruppeSpeichern())
                return;
            d->tbl_kundengruppen->append();
            // Without automatic numbering the number stays null, and gruppeSpeichern refuses the
            // row until one is typed.
            if (d->cb_gruppennr_automatisch->isChecked())
                d->tbl_kundengruppen->setValue(QStringLiteral("Kundengruppe"), NaechsteKundengruppe(db));
            d->ed_name_kg->setFocus();
        }
    });
}

// The invoice page has nothing to save. Focus moves to Neu only after a successful save.
void Tfrm_kundenstammdaten::btn_uebernehmenClick() {
    if (seite() == Seite::Rechnungen)
        return;
    DataSet* ds = seite() == Seite::Gruppen ? d->tbl_kundengruppen : d->tbl_kunden;
    if (!ds->isEditing())
        return;
    if (speichernAktiveTabelle())
        d->btn_neu->setFocus();
}

// For customers the drawn number is dropped even when nothing was pending.
void Tfrm_kundenstammdaten::btn_abbrechenClick() {
    if (seite() == Seite::Rechnungen)
        return;
    DataSet* ds = seite() == Seite::Gruppen ? d->tbl_kundengruppen : d->tbl_kunden;
    if (ds->isEditing())
        ds->cancel();
    if (ds == d->tbl_kunden)
        m_zustand.gezogeneNummer.reset();
}

// Customers are deleted after a confirmation. The last remaining group cannot be deleted, and that
// is reported before any question is asked.
void Tfrm_kundenstammdaten::btn_loeschenClick() {
    abfangen(this, [&] {
        if (seite() == Seite::Kunden) {
            if (!d->tbl_kunden->isOpen() || d->tbl_kunden->isEmpty())
                return;
            if (!seam::ask(tx("am_3"), QString(), this))
                return;
            KundeLoeschen(*d->tbl_kunden);
            m_zustand.gezogeneNummer.reset();
        } else if (seite() == Seite::Gruppen) {
            if (!d->tbl_kundengruppen->isOpen() || d->tbl_kundengruppen->isEmpty())
                return;
            if (LetzteKundengruppe(*d->tbl_kundengruppen)) {
                fehler(tx("sm_4"));
                return;
            }
            if (!seam::ask(tx("am_4"), QString(), this))
                return;
            KundengruppeLoeschen(*d->tbl_kundengruppen);
        }
    });
}

// Both filter controls are cleared with their signals blocked, so suchen runs once, after the
// column filters are cleared.
void Tfrm_kundenstammdaten::btn_alleClick() {
    {
        const QSignalBlocker b1(d->ed_suchen);
        const QSignalBlocker b2(d->cb_gruppenfilter);
        d->ed_suchen->clear();
        d->cb_gruppenfilter->setCurrentIndex(d->cb_gruppenfilter->count() > 0 ? 0 : -1);
    }
    d->gr_kunden->clearColumnFilters(false);
    suchen();
}

void Tfrm_kundenstammdaten::suchen() {
    // The filter combines the session company, the group selected in the filter combo and the
    // search text.
    filterAnwenden(KundenFilter(Sitzung.AktuelleFirma, selectedGroup(d->cb_gruppenfilter), d->ed_suchen->text()));
}

void Tfrm_kundenstammdaten::filterAnwenden(const QString& filter) {
    // A pending edit is saved first, so that only the filter itself can fail below.
    if (d->tbl_kunden->isEditing() && !kundeSpeichern())
        return;
    if (d->gr_kunden->applyFilter(filter))
        return;
    // A filter the engine refuses: the company alone, and failing that, none.
    if (!d->gr_kunden->applyFilter(FirmenFilter(Sitzung.AktuelleFirma)))
        d->gr_kunden->applyFilter(QString());
}

// The search key is derived on leaving the name field. It is written only when it differs from the
// stored one, and the row then counts as touched.
void Tfrm_kundenstammdaten::ed_name_kuExit() {
    if (!d->tbl_kunden->isOpen())
        return;
    const auto neu =
        searchKeyAfterLeaving(d->tbl_kunden->state(), d->tbl_kunden->asString(QStringLiteral("Suchbegriff")),
                              d->tbl_kunden->asString(QStringLiteral("Name_KU")));
    if (neu && *neu != d->tbl_kunden->asString(QStringLiteral("Suchbegriff"))) {
        d->tbl_kunden->setValue(QStringLiteral("Suchbegriff"), *neu);
        m_zustand.neuerKundeBearbeitet = true;
    }
}

void Tfrm_kundenstammdaten::btn_emailClick() {
    // Does nothing without a current customer or when no address can be built from the field.
    if (!d->tbl_kunden->isOpen() || d->tbl_kunden->currentIndex() < 0)
        return;
    const QUrl url = MailAdresse(d->tbl_kunden->asString(QStringLiteral("EMail1")));
    if (!url.isEmpty())
        seam::openUrl(url);
}

void Tfrm_kundenstammdaten::btn_homepageClick() {
    if (!d->tbl_kunden->isOpen() || d->tbl_kunden->currentIndex() < 0)
        return;
    const QUrl url = HomepageAdresse(d->tbl_kunden->asString(QStringLiteral("Homepage")));
    if (!url.isEmpty())
        seam::openUrl(url);
}

// ---------------------------------------------------------------- invoices

void Tfrm_kundenstammdaten::setRechnungVorschau(RechnungsVorschau* vorschau) {
    // The preview button is shown only while a preview is set; passing null hides it again.
    m_rechnungVorschau = vorschau;
    d->btn_rechnung_vorschau->setVisible(m_rechnungVorschau != nullptr);
}

void Tfrm_kundenstammdaten::setZahlungErfassen(std::function<void(const TZahlungsVorgabe&)> zahlung) {
    // Without a callback, double-clicking an invoice does nothing.
    m_zahlungErfassen = std::move(zahlung);
}

void Tfrm_kundenstammdaten::btn_rechnung_vorschauClick() {
    if (!m_rechnungVorschau)
        return;
    // Only an invoice row that yields a key opens the preview.
    const auto schluessel = RechnungsSchluessel(*d->qry_rechnungen);
    if (!schluessel)
        return;
    abfangen(this, [&] { m_rechnungVorschau->rechnungZeigen(*schluessel, this); });
}

void Tfrm_kundenstammdaten::gr_rechnungenDblClick() {
    if (!m_zahlungErfassen)
        return;
    const auto vorgabe = ZahlungsVorgabe(*d->qry_rechnungen);
    if (!vorgabe)
        return;
    abfangen(this, [&] { m_zahlungErfassen(*vorgabe); });
}

// ---------------------------------------------------------------- picker

void Tfrm_kundenstammdaten::alsAuswahlZeigen(const QString& aufruferCode, const QString& kunde, bool modal) {
    // Only text that is a whole number becomes a position: "1042" gives 1042, while "K-1042"
    // clears any earlier request. If the screen is already open it positions now; otherwise
    // oeffnen does so on first show. With modal set, exec blocks until the screen closes.
    d->m_auswahl->showHandOverButton();
    m_zustand.aufruferCode = aufruferCode;
    int nummer = 0;
    if (IstGanzzahl(kunde, &nummer))
        m_zustand.positionierenAuf = nummer;
    else
        m_zustand.positionierenAuf.reset();
    if (m_zustand.offen && m_zustand.positionierenAuf) {
        // Shown already: position now.
        kundePositionieren(*m_zustand.positionierenAuf);
        m_zustand.positionierenAuf.reset();
    }
    if (modal) {
        exec();
        return;
    }
    d->m_auswahl->showAboveCaller();
}

// A pending edit is saved first, and a failed save gives false. If the customer is not in the
// filtered list, e.g. hidden by the search text, the filters are cleared and the search is tried
// once more. This second try is skipped when the filter is already the company filter alone.
bool Tfrm_kundenstammdaten::kundePositionieren(int kunde) {
    if (!d->tbl_kunden->isOpen() || !kundeSpeichern())
        return false;
    bool gefunden = false;
    abfangen(this, [&] {
        gefunden = d->tbl_kunden->locate(QStringLiteral("Kunde"), {kunde});
        // Not in the filtered list: look among all customers of the company.
        if (gefunden || d->tbl_kunden->filter() == FirmenFilter(Sitzung.AktuelleFirma))
            return;
        btn_alleClick();
        gefunden = d->tbl_kunden->locate(QStringLiteral("Kunde"), {kunde});
    });
    return gefunden;
}

// The open and empty checks come before the save. An untouched new row is discarded by the save,
// and only a caller is told that nothing was handed over. The state must be read before
// kundeSpeichern, because the save changes it.
void Tfrm_kundenstammdaten::btn_uebergebenClick() {
    if (!d->tbl_kunden->isOpen()) {
        fehler(tx("sm_5"));
        return;
    }
    if (d->tbl_kunden->isEmpty()) {
        fehler(tx("sm_6"));
        return;
    }
    const bool neuUnberuehrt =
        d->tbl_kunden->state() == DataSet::State::Insert && !m_zustand.neuerKundeBearbeitet;
    if (!kundeSpeichern())
        return;
    const QString code = m_zustand.aufruferCode;
    if (neuUnberuehrt) {
        if (kundenauswahl::istAufruferCode(code))
            fehler(kNeuerKundeVerworfen);
        return;
    }
    if (d->tbl_kunden->currentIndex() < 0) {
        fehler(tx("sm_6"));
        return;
    }
    // Without a caller code the button only saves.
    if (!kundenauswahl::istAufruferCode(code))
        return; // opened for maintenance: the button only saved
    bool genommen = false;
    // When no receiver is registered for the code, or reading the customer fails, nothing is
    // handed over. The screen then closes only for codes that always close.
    if (KundenEmpfaenger* empfaenger = KundenEmpfaengerListe::find(code)) {
        if (!abfangen(this, [&] {
                const TKundenDaten kunde = KundenDatenLesen(d->tbl_kunden->asString(QStringLiteral("Firma")),
                                                            d->tbl_kunden->asString(QStringLiteral("Kunde")));
                genommen = empfaenger->kundeUebernehmen(code, kunde);
            }))
            return;
    }
    if (genommen || kundenauswahl::schliesstImmer(code))
        close();
}

} // namespace zelvano
