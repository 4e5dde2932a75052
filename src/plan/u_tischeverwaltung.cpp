/*
 * Shows and edits the plans of one trip. The constructor loads the plan document, builds the
 * canvas on it, opens the trip's row, then builds the controls (aufbauen) and wires them
 * (anbinden, belegungAnbinden). Menu commands check the current object through menueObjekt, and an
 * AktuellesLeeren guard clears it on every exit. Most steps that touch the document or the
 * database run inside abfangen, whose false result the callers treat as failure. Closing goes
 * through done into schliessen, which runs once and writes the trip row, the object types, the
 * document and the contingent, in that order.
 */
#include "plan/u_tischeverwaltung.h"

#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "masterdata/artikel_logik.h"
#include "plan/belegung_logik.h"
#include "plan/belegungsseite.h"
#include "plan/kontingentseite.h"
#include "plan/objekttypenseite.h"
#include "plan/planfenster_logik.h"
#include "plan/planleinwand.h"
#include "plan/u_objektbuchungen.h"
#include "plan/u_tischerzeugen.h"
#include "plan/u_tischeverwaltung_p.h"
#include "plan/vorgangsausgabenseite.h"
#include "plan/vorgangsrechnungenseite.h"
#include "platform/dataset.h"
#include "platform/fieldbinder.h"
#include "platform/formhelpers.h"
#include "platform/seams.h"
#include "platform/toggleswitch.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <optional>

namespace zelvano {

namespace {

// Every menu command ends with no current object.
struct AktuellesLeeren {
    // Held by reference. The destructor clears the current object on every way out of the command,
    // early returns included.
    TPlanLeinwand& leinwand;
    ~AktuellesLeeren() { leinwand.aktuellesLeeren(); }
};

// The pattern must hold one %1. For example, feld("Status%1Bezeichnung", 2) gives
// "Status2Bezeichnung".
QString feld(const char* name, int nummer) { return QString::fromLatin1(name).arg(nummer); }

// The object a menu command works on, or nothing once the reason it may
// not has been shown.
std::optional<TAktuellesObjekt> menueObjekt(const TPlanLeinwand& leinwand, bool formatPruefen, QWidget* parent) {
    // A copy of the canvas's current object, so that the check and the caller both see the same
    // one.
    const TAktuellesObjekt a = leinwand.aktuelles();
    const QString meldung = MenuePruefen(a, formatPruefen);
    // An empty message from MenuePruefen means the object may be used.
    if (!meldung.isEmpty()) {
        seam::message(meldung, parent);
        return std::nullopt;
    }
    return a;
}

} // namespace

Tfrm_tischeverwaltung::Tfrm_tischeverwaltung(int idVg, QWidget* parent)
    : QDialog(parent), d(std::make_unique<Tfrm_tischeverwaltungPrivate>()) {
    // Set first, because aufbauen hands the trip number to every page of the lower half.
    d->zustand.vorgang = idVg;
    // The trip's objects, drawn in the order of their rows.
    d->dokument = new TPlanDokument(this);
    // The document must exist before the canvas, which keeps a reference to it.
    d->dokument->laden(idVg, Sitzung.AktuelleFirma);
    d->leinwand = new TPlanLeinwand(*d->dokument, this);

    d->tbl_vorgang = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    // The parameter picks the trip's one row, which supplies the captions, picture paths and
    // status names read below.
    d->tbl_vorgang->setSql(QStringLiteral("select * from Vorgaenge where ID_VG =:pID_VG"));
    d->tbl_vorgang->setParam(QStringLiteral("pID_VG"), idVg);
    d->tbl_vorgang->open();

    // aufbauen places the canvas's views, so the canvas must already exist. anbinden binds edits
    // that aufbauen created.
    aufbauen();
    anbinden();

    // The trip panel, the status menu captions and the tabs as the trip has them now.
    d->lbl_vorgangstyp->setText(VorgangstypName(idVg));
    d->lbl_text_kurz->setText(d->tbl_vorgang->asString(QStringLiteral("Text_kurz")));
    // Index i 0 to 2 reads fields 1 to 3. The panel label and the status menu entry get the same
    // text.
    for (int i = 0; i < 3; ++i) {
        const QString status = d->tbl_vorgang->asString(feld("Status%1Bezeichnung", i + 1));
        d->lbl_status[i]->setText(status);
        d->mi_status[i]->setText(status);
    }
    laschenBeschriften();
    bilderLaden();
    // The first plan tab is shown, and inside "Einstellungen" the page "Diverses".
    d->pc_orte->setCurrentIndex(0);
    d->pc_einstellungen->setCurrentWidget(d->ts_diverses);
    // This is connected after setCurrentIndex(0), so the occupancy page gets no tab change for the
    // opening selection.
    belegungAnbinden();
}

void Tfrm_tischeverwaltung::belegungAnbinden() {
    TBelegungAnbindung a;
    a.aktuelleLasche = [this] { return aktuelleLasche(); };
    // the captions as the window opened with them
    a.laschenName = [this](int lasche) { return d->tbl_vorgang->asString(feld("BezeichnungLasche%1", lasche)); };
    a.objektZeigen = [this](int lasche, int nummer) {
        // Tabs 1 to 3 sit at widget indexes 0 to 2. The canvas's current format is kept.
        d->pc_orte->setCurrentIndex(lasche - 1);
        d->leinwand->setAktuelles(nummer, d->leinwand->aktuelles().Format);
    };
    a.kundenGezaehlt = [this](int lasche, int nummer) {
        abfangen(this, [&] { d->dokument->anzahlKundenAktualisieren({lasche, nummer}); });
    };
    a.rotPruefen = [this](int lasche, int nummer) { objektRotPruefen(lasche, nummer); };
    d->belegung->anbinden(std::move(a));
    // The view of each of the three plans is handed to the occupancy page.
    for (int i = 1; i <= 3; ++i)
        d->belegung->ablageAnbinden(d->leinwand->ansicht(i));
    connect(d->pc_orte, &QTabWidget::currentChanged, d->belegung, &TBelegungSeite::laschenWechsel);
}

Tfrm_tischeverwaltung::~Tfrm_tischeverwaltung() {
    // Handlers are detached before anything is freed.
    handlerTrennen(this);
    // The plans' items refer to the canvas and the document.
    delete d->leinwand;
    d->leinwand = nullptr;
}

void Tfrm_tischeverwaltung::oeffnen(QWidget* parent, int idVg) {
    // The unique_ptr frees the window as soon as the modal exec returns.
    auto fenster = std::make_unique<Tfrm_tischeverwaltung>(idVg, parent);
    fenster->exec();
}

void Tfrm_tischeverwaltung::anbinden() {
    d->vorgangBinder = new FieldBinder(d->tbl_vorgang, this);
    for (int i = 0; i < 3; ++i) {
        // Each of the three rows binds a picture path, a tab caption and a status name, all to
        // fields numbered 1 to 3.
        d->vorgangBinder->bind(d->ed_grafikpfad[i], feld("GrafikPfadLasche%1", i + 1));
        d->vorgangBinder->bind(d->ed_bezeichnung[i], feld("BezeichnungLasche%1", i + 1));
        d->vorgangBinder->bind(d->ed_status[i], feld("Status%1Bezeichnung", i + 1));
        // i is captured by value, so each button passes its own tab, 1 to 3.
        connect(d->btn_grafik[i], &QPushButton::clicked, this, [this, i] { btn_grafikClick(i + 1); });
    }
    // Fills the edits from the trip row's current values.
    d->vorgangBinder->load();
    connect(d->btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(d->sw_fixieren, &ToggleSwitch::clicked, this, [this] { sw_fixierenClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(d->btn_neuesobjekt, &QPushButton::clicked, this, [this] { btn_neuesobjektClick(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Vorgaenge);

    connect(d->leinwand, &TPlanLeinwand::objektGeklickt, this, [this] { objektKlick(); });
    // A click on an object (positions fixed) opens its bookings.
    setObjektKlick([this](int lasche, int nummer) {
        // The trip's booking number is passed as text from the trip row.
        Tfrm_objektbuchungen::oeffnen(this, vorgang(), lasche, nummer,
                                      d->tbl_vorgang->asString(QStringLiteral("Buchungsnummer")));
    });
    connect(d->leinwand, &TPlanLeinwand::objektMenue, this, [this](const QPoint& p) { objektMenue(p); });
    connect(d->mi_loeschen, &QAction::triggered, this, [this] { mi_loeschenClick(); });
    connect(d->mi_normalstatus, &QAction::triggered, this, [this] { mi_statusClick(StatusNormal); });
    for (int i = 0; i < 3; ++i)
        connect(d->mi_status[i], &QAction::triggered, this, [this, i] { mi_statusClick(StatusGruen + i); });
    // true aligns to the left ruler (top/bottom), false to the top ruler (left/right).
    connect(d->mi_obenunten, &QAction::triggered, this, [this] { mi_ausrichtenClick(true); });
    connect(d->mi_linksrechts, &QAction::triggered, this, [this] { mi_ausrichtenClick(false); });
    // Undo and redo of moves, alignments, status changes and deletes; a
    // step the database refuses is reported and leaves the history.
    auto* rueckgaengig = new QShortcut(QKeySequence::Undo, this);
    // Both steps go through the document, which holds the history.
    connect(rueckgaengig, &QShortcut::activated, this, [this] { abfangen(this, [&] { d->dokument->rueckgaengig(); }); });
    auto* wiederholen = new QShortcut(QKeySequence::Redo, this);
    connect(wiederholen, &QShortcut::activated, this, [this] { abfangen(this, [&] { d->dokument->wiederholen(); }); });
}

int Tfrm_tischeverwaltung::vorgang() const { return d->zustand.vorgang; }
TPlanDokument& Tfrm_tischeverwaltung::dokument() { return *d->dokument; }
TPlanLeinwand& Tfrm_tischeverwaltung::leinwand() { return *d->leinwand; }
void Tfrm_tischeverwaltung::setObjektKlick(ObjektKlick klick) { d->zustand.objektKlick = std::move(klick); }
QWidget* Tfrm_tischeverwaltung::objekttypenSeite() const { return d->ts_objekttypen; }

int Tfrm_tischeverwaltung::aktuelleLasche() const {
    // Index 3 is "Einstellungen". It yields -1, as does -1 when no tab is shown.
    const int i = d->pc_orte->currentIndex();
    return i >= 0 && i < 3 ? i + 1 : -1;
}

bool Tfrm_tischeverwaltung::objektAufnehmen(int lasche, int nummer) {
    const TObjektSchluessel k{lasche, nummer};
    // True only when the document took the object and the canvas drew an item for it. A stored
    // object whose format is not drawn gives false.
    return d->dokument->neuesObjektAufnehmen(k) && d->leinwand->objektItem(k) != nullptr;
}

void Tfrm_tischeverwaltung::setFixiert(bool an) {
    // The switch and the canvas are set together, so they agree.
    d->sw_fixieren->setChecked(an);
    d->leinwand->setFixiert(an);
}

bool Tfrm_tischeverwaltung::fixiert() const { return d->leinwand->fixiert(); }

void Tfrm_tischeverwaltung::kontingentNeuLesen() { d->ts_artikel->neuLesen(); }

bool Tfrm_tischeverwaltung::kontingentSpeichern() { return d->ts_artikel->speichern(); }

void Tfrm_tischeverwaltung::laschenBeschriften() {
    for (int i = 0; i < 3; ++i)
        d->pc_orte->setTabText(i, d->tbl_vorgang->asString(feld("BezeichnungLasche%1", i + 1)));
}

void Tfrm_tischeverwaltung::bilderLaden() {
    d->leinwand->bilderLaden(d->tbl_vorgang->asString(QStringLiteral("GrafikPfadLasche1")),
                             d->tbl_vorgang->asString(QStringLiteral("GrafikPfadLasche2")),
                             d->tbl_vorgang->asString(QStringLiteral("GrafikPfadLasche3")));
}

void Tfrm_tischeverwaltung::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The rest runs only when ersteAnzeige, given the flag zustand.angezeigt, reports a first
    // showing.
    if (!ersteAnzeige(event, d->zustand.angezeigt))
        return;
    // Objects whose type is gone are reported once the window stands.
    const int ohneTyp = static_cast<int>(d->dokument->objekteOhneTyp().size());
    // The count is taken now. The zero-delay timer shows the messages after the show has finished.
    // One message is shown per object, so two objects without a type give two messages.
    if (ohneTyp > 0)
        QTimer::singleShot(0, this, [this, ohneTyp] {
            for (int i = 0; i < ohneTyp; ++i)
                seam::message(planfenstertexte::TypNichtGefunden, this);
        });
}

void Tfrm_tischeverwaltung::done(int result) {
    // done is reached by close, accept and reject alike. Saving happens before the base class ends
    // the dialog.
    schliessen();
    QDialog::done(result);
}

void Tfrm_tischeverwaltung::schliessen() {
    // exchange sets the flag and returns its old value, so a second call does nothing.
    if (std::exchange(d->zustand.geschlossen, true))
        return;
    // The missing-type messages repeat only when positions may have changed.
    if (d->dokument->positionenGeaendert())
        for (int i = 0; i < d->dokument->objekteOhneTyp().size(); ++i)
            seam::message(planfenstertexte::TypNichtGefunden, this);
    // The trip's own fields first: the picture positions are written after them.
    if (d->tbl_vorgang->isEditing() && !abfangen(this, [&] { d->tbl_vorgang->post(); }))
        d->tbl_vorgang->cancel();
    // The object dialog belongs to the run, not to this window.
    if (frm_tischerzeugen) {
        // Hiding the dialog and clearing its callbacks means nothing from it reaches this window,
        // which is about to be freed.
        frm_tischerzeugen->hide();
        frm_tischerzeugen->setAnbindung({});
    }
    // Pending type edits, then the document's positions, then the contingent list.
    d->objekttypen->ausstehendeSpeichern();
    abfangen(this, [&] { d->dokument->speichern(); });
    d->ts_artikel->speichernOderVerwerfen();
}

// "neues Objekt": the run's object dialog works on this window's shown tab.
void Tfrm_tischeverwaltung::btn_neuesobjektClick() {
    // With no object dialog the button does nothing.
    if (!frm_tischerzeugen)
        return;
    // Every callback captures this. The callbacks stay valid until schliessen clears them.
    TTischerzeugenAnbindung a;
    a.aktuelleLasche = [this] { return aktuelleLasche(); };
    a.vorgang = [this] { return vorgang(); };
    a.kontingentSpeichern = [this] { return kontingentSpeichern(); };
    a.objektZeichnen = [this](int ort, int nummer, QPoint position) {
        // If nothing was drawn, no position is written.
        if (!objektAufnehmen(ort, nummer))
            return;
        // a row puts its objects where it lays them out
        const TObjektSchluessel k{ort, nummer};
        // Moves only an object found whose stored position differs from the one given.
        if (const TPlanObjekt* o = d->dokument->objekt(k); o && o->Position != position)
            d->dokument->verschieben(k, position);
    };
    a.kontingentNeuLesen = [this] { kontingentNeuLesen(); };
    a.fixSetzen = [this](bool fix) { setFixiert(fix); };
    a.positionenGeaendert = [this] { d->dokument->setPositionenGeaendert(true); };
    frm_tischerzeugen->setAnbindung(std::move(a));
    // The dialog then calls back through the callbacks just set.
    frm_tischerzeugen->neuesObjekt(this);
}

// ---------------------------------------------------------------- objects

void Tfrm_tischeverwaltung::objektKlick() {
    // The contingent first; what it refuses stays for the user to see.
    d->ts_artikel->speichern();
    // With positions free a click only ends a drag.
    if (!d->leinwand->fixiert())
        return;
    // The current object is checked only once positions are fixed.
    const TAktuellesObjekt a = d->leinwand->aktuelles();
    const QString meldung = KlickPruefen(a);
    if (!meldung.isEmpty()) {
        seam::message(meldung, this);
        return;
    }
    const int lasche = aktuelleLasche();
    // There is no tab while "Einstellungen" is shown, and no action when none is set.
    if (lasche < 1 || !d->zustand.objektKlick)
        return;
    d->zustand.objektKlick(lasche, *a.Nummer);
    // Runs after the click action returns: the red rule for the object, then the lists of the
    // lower half are read again.
    objektRotPruefen(lasche, *a.Nummer);
    vorgangslistenNeuLesen();
}

void Tfrm_tischeverwaltung::objektRotPruefen(int lasche, int nummer) {
    const TObjektSchluessel k{lasche, nummer};
    abfangen(this, [&] {
        // Customers are counted before the red check.
        d->dokument->anzahlKundenAktualisieren(k);
        if (ObjektRotPruefenDaten(d->dokument->firma(), vorgang(), lasche, nummer))
            d->dokument->statusUebernehmen(k, StatusRot);
    });
}

void Tfrm_tischeverwaltung::vorgangslistenNeuLesen() {
    // Occupancy, invoices, expenses and registrations. The contingent page is not read again.
    abfangen(this, [&] {
        d->belegung->neuLesen();
        d->ts_rechnungen->neuLesen();
        d->ts_ausgaben->neuLesen();
        d->ts_anmeldungen->neuLesen();
    });
}

// exec blocks until an entry is chosen or the menu closes. The entry's handler runs from inside
// this call.
void Tfrm_tischeverwaltung::objektMenue(const QPoint& bildschirmPos) { d->pm_objekt->exec(bildschirmPos); }

void Tfrm_tischeverwaltung::mi_ausrichtenClick(bool obenUnten) {
    AktuellesLeeren danach{*d->leinwand};
    // Set before the check, so even a refused command counts positions as changed.
    d->dokument->setPositionenGeaendert(true);
    const auto a = menueObjekt(*d->leinwand, true, this);
    if (!a)
        return;
    const int lasche = aktuelleLasche();
    // The object's format decides whether its large or small item is moved. A missing item ends
    // the command.
    TObjektItem* item = a->Format == FormatGross ? d->leinwand->grossesObjekt(lasche, *a->Nummer)
                                                 : d->leinwand->kleinesObjekt(lasche, *a->Nummer);
    if (!item)
        return;
    const TPlanAnsicht* ansicht = d->leinwand->ansicht(lasche);
    QPoint p = item->pos().toPoint();
    // Only Y changes, to the value taken from the left ruler. Otherwise only X changes, from the
    // top ruler.
    if (obenUnten)
        p.setY(AusrichtenOben(ansicht->linkerPfeil()));
    else
        p.setX(AusrichtenLinks(ansicht->obererPfeil()));
    // Moving through the document keeps the step in the undo history.
    d->dokument->verschieben(item->schluessel(), p);
}

void Tfrm_tischeverwaltung::mi_statusClick(int status) {
    AktuellesLeeren danach{*d->leinwand};
    // Status, like alignment, checks the format. Deleting does not.
    const auto a = menueObjekt(*d->leinwand, true, this);
    if (!a)
        return;
    const int lasche = aktuelleLasche();
    if (lasche < 1)
        return;
    abfangen(this, [&] { d->dokument->statusSetzen({lasche, *a->Nummer}, status); });
}

void Tfrm_tischeverwaltung::mi_loeschenClick() {
    AktuellesLeeren danach{*d->leinwand};
    const auto a = menueObjekt(*d->leinwand, false, this);
    if (!a)
        return;
    const int lasche = aktuelleLasche();
    if (lasche < 1)
        return;
    abfangen(this, [&] {
        // The database is asked whether the trip still has this object on this tab.
        if (!ObjektVorhanden(d->zustand.vorgang, lasche, *a->Nummer)) {
            seam::message(planfenstertexte::NichtGefunden, this);
            return;
        }
        // A no answer leaves the object.
        if (!seam::ask(planfenstertexte::LoeschenFrage, QString(), this))
            return;
        d->dokument->objektLoeschen({lasche, *a->Nummer});
    });
}

void Tfrm_tischeverwaltung::sw_fixierenClick() {
    // Either way: the positions are written back at closing.
    d->dokument->setPositionenGeaendert(true);
    // The canvas follows the switch's new state.
    d->leinwand->setFixiert(d->sw_fixieren->isChecked());
}

// ---------------------------------------------------------------- "Diverses"

void Tfrm_tischeverwaltung::btn_grafikClick(int lasche) {
    // Without an open row with a current record there is nothing to write the path into.
    if (!d->tbl_vorgang->isOpen() || d->tbl_vorgang->currentIndex() < 0)
        return;
    // The dialog starts in the picture archive folder. Cancelling gives an empty name.
    const QString datei = seam::openFileName(planfenstertexte::BilddateiTitel, BilderArchivOrdner(),
                                             planfenstertexte::BilddateiFilter, this);
    if (datei.isEmpty())
        return;
    d->tbl_vorgang->setValue(feld("GrafikPfadLasche%1", lasche), datei);
    // Reloading puts the new path into the edit.
    d->vorgangBinder->load();
    // Tabs 2 and 3 keep their picture at once; tab 1 with the next
    // "Änderungen übernehmen und anzeigen" or at closing.
    if (lasche >= 2)
        abfangen(this, [&] { d->tbl_vorgang->post(); });
}

void Tfrm_tischeverwaltung::btn_uebernehmenClick() {
    // Posts only when the row is in edit state. On failure the captions and pictures stay as they
    // were.
    if (!abfangen(this, [&] {
            if (d->tbl_vorgang->isEditing())
                d->tbl_vorgang->post();
        }))
        return;
    // Captions and pictures are rebuilt from the row just posted.
    laschenBeschriften();
    bilderLaden();
}

} // namespace zelvano
