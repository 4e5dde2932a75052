/*
 * Adds objects to a plan tab without blocking the plan window, one per number typed or as a
 * numbered row, and reaches that window only through the TTischerzeugenAnbindung functions.
 * neuesObjekt() fixes the target tab, moves the dialog under any other active modal window, reads
 * the object types and shows the dialog. Each button checks its input first, then runs
 * vorbereiten() to save the contingent list, creates the objects, and asks the window to reload
 * the contingent, draw the new objects and release the fix switch. The window position is read
 * from the settings once and written on every non-spontaneous hide. The event filter returns the
 * dialog to its owner when that modal window hides.
 */
#include "plan/u_tischerzeugen.h"

#include "core/udm_main.h"
#include "plan/objekterzeugung_logik.h"
#include "plan/u_tischerzeugen_p.h"
#include "platform/formhelpers.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zelvano {

// Reset by the destructor when this instance is destroyed, so the global never points at a deleted
// dialog.
Tfrm_tischerzeugen* frm_tischerzeugen = nullptr;

namespace {

// Settings group and keys under which the dialog's top-left corner is stored.
const QString Gruppe = QStringLiteral("frm_tischerzeugen");
const QString Links = QStringLiteral("Left");
const QString Oben = QStringLiteral("Top");

// The range is set before the value because QSpinBox clamps setValue to the current range; with
// the default range of 0 to 99, a start value of 120 set first would become 99.
QSpinBox* zahlFeld(const QString& name, int von, int bis, int wert, QWidget* eltern) {
    auto* s = new QSpinBox(eltern);
    s->setObjectName(name);
    s->setRange(von, bis);
    s->setValue(wert);
    return s;
}

} // namespace

// The parent is kept as eigentuemer because neuesObjekt() may re-parent the dialog under a modal
// window, and eventFilter() must return it here afterwards.
Tfrm_tischerzeugen::Tfrm_tischerzeugen(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_tischerzeugen"));
    setWindowTitle(QStringLiteral("Objekte anlegen"));
    setModal(false);
    d->eigentuemer = parent;

    d->ed_objektnummer = textFeld(QStringLiteral("ed_objektnummer"), 5, this);
    d->cb_objekttyp = new QComboBox(this);
    d->cb_objekttyp->setObjectName(QStringLiteral("cb_objekttyp"));
    d->cb_objekttyp->setMaxVisibleItems(8);
    d->cb_objekttyp->setMinimumContentsLength(20);
    d->btn_hinzufuegen = knopf(QStringLiteral("btn_hinzufuegen"), QStringLiteral("Objekt hinzufügen"), this);
    d->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("&Schliessen"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Objektnummer"), d->ed_objektnummer);
    form->addRow(QStringLiteral("Objekttyp"), d->cb_objekttyp);

    d->gb_reihe = new QGroupBox(QStringLiteral("Reihe anlegen"), this);
    d->gb_reihe->setObjectName(QStringLiteral("gb_reihe"));
    // A row defaults to numbers 1 to 10, starting where a new large object goes, with 80 pixels
    // between objects.
    d->sp_von = zahlFeld(QStringLiteral("sp_von"), KleinsteObjektnummer, GroessteObjektnummer, 1, d->gb_reihe);
    d->sp_bis = zahlFeld(QStringLiteral("sp_bis"), KleinsteObjektnummer, GroessteObjektnummer, 10, d->gb_reihe);
    d->sp_links = zahlFeld(QStringLiteral("sp_links"), 0, PositionGrenze - 1, NeuesGrossesObjekt.x(), d->gb_reihe);
    d->sp_oben = zahlFeld(QStringLiteral("sp_oben"), 0, PositionGrenze - 1, NeuesGrossesObjekt.y(), d->gb_reihe);
    d->sp_abstand = zahlFeld(QStringLiteral("sp_abstand"), 0, PositionGrenze - 1, 80, d->gb_reihe);
    d->rb_quer = new QRadioButton(QStringLiteral("nebeneinander"), d->gb_reihe);
    d->rb_quer->setObjectName(QStringLiteral("rb_quer"));
    // Both radio buttons share gb_reihe as parent, so Qt keeps them mutually exclusive; a row runs
    // side by side unless "untereinander" is chosen.
    d->rb_quer->setChecked(true);
    d->rb_runter = new QRadioButton(QStringLiteral("untereinander"), d->gb_reihe);
    d->rb_runter->setObjectName(QStringLiteral("rb_runter"));
    d->btn_reihe = knopf(QStringLiteral("btn_reihe"), QStringLiteral("Reihe anlegen"), d->gb_reihe);

    auto* reihe = new QFormLayout(d->gb_reihe);
    auto* nummern = new QHBoxLayout;
    nummern->addWidget(d->sp_von);
    nummern->addWidget(new QLabel(QStringLiteral("bis"), d->gb_reihe));
    nummern->addWidget(d->sp_bis);
    reihe->addRow(QStringLiteral("Objektnummern von"), nummern);
    auto* start = new QHBoxLayout;
    start->addWidget(d->sp_links);
    start->addWidget(new QLabel(QStringLiteral("oben"), d->gb_reihe));
    start->addWidget(d->sp_oben);
    reihe->addRow(QStringLiteral("Erstes Objekt links"), start);
    reihe->addRow(QStringLiteral("Abstand (Pixel)"), d->sp_abstand);
    auto* richtung = new QHBoxLayout;
    richtung->addWidget(d->rb_quer);
    richtung->addWidget(d->rb_runter);
    reihe->addRow(QStringLiteral("Richtung"), richtung);
    reihe->addRow(QString(), d->btn_reihe);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(form);
    haupt->addWidget(d->gb_reihe);
    haupt->addLayout(knopfzeile({d->btn_hinzufuegen}, {d->btn_schliessen}));

    connect(d->btn_hinzufuegen, &QPushButton::clicked, this, &Tfrm_tischerzeugen::btn_hinzufuegenClick);
    // Enter in the number field adds the object just as the button does.
    connect(d->ed_objektnummer, &QLineEdit::returnPressed, this, &Tfrm_tischerzeugen::btn_hinzufuegenClick);
    connect(d->btn_reihe, &QPushButton::clicked, this, &Tfrm_tischerzeugen::btn_reiheClick);
    // Closing only hides: the dialog lives for the whole run, and the hide writes its position.
    connect(d->btn_schliessen, &QPushButton::clicked, this, &QWidget::hide);
}

// Detaches from a modal plan window it is still watching, so that window holds no filter pointing
// at this dialog.
Tfrm_tischerzeugen::~Tfrm_tischerzeugen() {
    if (d->modalerAufrufer)
        d->modalerAufrufer->removeEventFilter(this);
    handlerTrennen(this);
    if (frm_tischerzeugen == this)
        frm_tischerzeugen = nullptr;
}

void Tfrm_tischerzeugen::setAnbindung(TTischerzeugenAnbindung anbindung) { m_anbindung = std::move(anbindung); }

bool Tfrm_tischerzeugen::neuesObjekt(QWidget* fenster) {
    // Without an aktuelleLasche function the tab counts as 0 and is rejected. If the window
    // returns 4 (another page), the message is shown over `fenster` and m_lasche keeps its old
    // value.
    const int lasche = m_anbindung.aktuelleLasche ? m_anbindung.aktuelleLasche() : 0;
    if (lasche < 1 || lasche > 3) {
        seam::message(objekttexte::KeineLasche, fenster);
        return false;
    }
    m_lasche = lasche;
    d->ed_objektnummer->clear();

    // Above a plan window that runs modally the dialog must belong to it, or
    // the modal window would block it; it stays usable beside it.
    QWidget* modal = QApplication::activeModalWidget();
    // Re-parents only for a modal window it is not already attached to; the previous window's
    // filter is removed first, so at most one window is watched.
    if (modal && modal != this && modal != d->modalerAufrufer) {
        if (d->modalerAufrufer)
            d->modalerAufrufer->removeEventFilter(this);
        // hide() goes through hideEvent and saves the current position. Passing windowFlags()
        // keeps the dialog its own window; setParent without flags would reset them.
        hide();
        setParent(modal, windowFlags());
        d->modalerAufrufer = modal;
        modal->installEventFilter(this);
    }
    // The stored position is applied only on the first show; after that the dialog keeps wherever
    // it was moved.
    if (!m_positionGelesen)
        positionLesen();
    // Types are read again on every call, so types added in the meantime appear.
    typenLesen();
    show();
    raise();
    activateWindow();
    d->ed_objektnummer->setFocus();
    return true;
}

// Refills the type list sorted by name, then by ID, and reselects the previous type by its ID. If
// that type is gone, or nothing was selected (-1), findData gives -1 and the combo box is left
// with no selection.
void Tfrm_tischerzeugen::typenLesen() {
    abfangen(this, [&] {
        const int vorher = gewaehlterTyp();
        d->cb_objekttyp->clear();
        QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
            QStringLiteral("select ID_TypNr, Bezeichnung from GastroObjektTypen order by Bezeichnung, ID_TypNr"));
        while (q.next())
            d->cb_objekttyp->addItem(q.value(1).toString(), q.value(0).toInt());
        d->cb_objekttyp->setCurrentIndex(d->cb_objekttyp->findData(vorher));
    });
}

// -1 means no type: no current item, or an item without an ID.
int Tfrm_tischerzeugen::gewaehlterTyp() const {
    const QVariant typ = d->cb_objekttyp->currentData();
    return d->cb_objekttyp->currentIndex() < 0 || !typ.isValid() ? -1 : typ.toInt();
}

// Runs only after the input has passed its checks, so invalid input never triggers the contingent
// save. A missing vorgang function is treated like a missing tab.
bool Tfrm_tischerzeugen::vorbereiten() {
    if (m_lasche < 1 || m_lasche > 3 || !m_anbindung.vorgang) {
        seam::message(objekttexte::KeineLasche, this);
        return false;
    }
    // What the contingent list still holds goes to the database first.
    return !m_anbindung.kontingentSpeichern || m_anbindung.kontingentSpeichern();
}

// Moves focus to the field at fault: the type combo box for type errors, otherwise the number
// field. Only creation errors also show their database error.
void Tfrm_tischerzeugen::fehlerZeigen(const Fehler& f) {
    seam::message(f.message(), this);
    if (auto* e = dynamic_cast<const ObjektEingabeFehler*>(&f)) {
        if (e->feld() == ObjektEingabeFehler::Feld::Typ)
            d->cb_objekttyp->setFocus();
        else
            d->ed_objektnummer->setFocus();
        return;
    }
    if (auto* e = dynamic_cast<const ObjektErzeugenFehler*>(&f))
        seam::error(e->datenbankFehler(), this);
    d->ed_objektnummer->setFocus();
}

void Tfrm_tischerzeugen::btn_hinzufuegenClick() {
    // Runs before anything is checked, so the positions count as changed even when the add then
    // fails.
    if (m_anbindung.positionenGeaendert)
        m_anbindung.positionenGeaendert();
    try {
        const int nummer = ObjektEingabePruefen(d->ed_objektnummer->text(), gewaehlterTyp());
        if (!vorbereiten())
            return;
        const TNeuesObjekt neu = ObjektHinzufuegen(m_anbindung.vorgang(), m_lasche, nummer, gewaehlterTyp());
        // After the object is stored: reload the contingent list, draw the object, then release
        // the fix switch so the new object can be dragged at once.
        if (m_anbindung.kontingentNeuLesen)
            m_anbindung.kontingentNeuLesen();
        if (m_anbindung.objektZeichnen)
            m_anbindung.objektZeichnen(m_lasche, neu.Tischnummer, neu.Position);
        if (m_anbindung.fixSetzen)
            m_anbindung.fixSetzen(false);
    } catch (const Fehler& f) {
        fehlerZeigen(f);
        return;
    }
    // The next number is typed over this one.
    d->ed_objektnummer->setFocus();
    d->ed_objektnummer->selectAll();
}

void Tfrm_tischerzeugen::btn_reiheClick() {
    if (m_anbindung.positionenGeaendert)
        m_anbindung.positionenGeaendert();
    TObjektreihe r;
    r.von = d->sp_von->value();
    r.bis = d->sp_bis->value();
    r.typ = gewaehlterTyp();
    r.start = QPoint(d->sp_links->value(), d->sp_oben->value());
    r.abstand = d->sp_abstand->value();
    r.richtung = d->rb_runter->isChecked() ? TObjektreihe::Richtung::Runter : TObjektreihe::Richtung::Quer;
    try {
        ReihePruefen(r);
        if (!vorbereiten())
            return;
        const QList<TNeuesObjekt> neu = ReiheAnlegen(m_anbindung.vorgang(), m_lasche, r);
        if (m_anbindung.kontingentNeuLesen)
            m_anbindung.kontingentNeuLesen();
        if (m_anbindung.objektZeichnen)
            for (const TNeuesObjekt& o : neu)
                m_anbindung.objektZeichnen(m_lasche, o.Tischnummer, o.Position);
        if (m_anbindung.fixSetzen)
            m_anbindung.fixSetzen(false);
    } catch (const Fehler& f) {
        // Errors are handled here instead of through fehlerZeigen, because focus should return to
        // the "von" spin box rather than the single number field.
        seam::message(f.message(), this);
        if (auto* e = dynamic_cast<const ObjektErzeugenFehler*>(&f))
            seam::error(e->datenbankFehler(), this);
        if (auto* e = dynamic_cast<const ObjektEingabeFehler*>(&f); e && e->feld() == ObjektEingabeFehler::Feld::Typ)
            d->cb_objekttyp->setFocus();
        else
            d->sp_von->setFocus();
        return;
    }
    // The next row starts after this one.
    const int weiter = qMin(r.bis + 1, GroessteObjektnummer);
    d->sp_bis->setValue(qMin(weiter + (r.bis - r.von), GroessteObjektnummer));
    d->sp_von->setValue(weiter);
}

void Tfrm_tischerzeugen::positionLesen() {
    // Set first, so a missing entry is not looked up again on the next show.
    m_positionGelesen = true;
    auto s = openSettings();
    s->beginGroup(Gruppe);
    // Without both keys the dialog stays where Qt places it.
    if (!s->contains(Links) || !s->contains(Oben))
        return;
    const QPoint p(s->value(Links).toInt(), s->value(Oben).toInt());
    // Only where it can be seen and moved back (another display may be gone).
    for (QScreen* schirm : QGuiApplication::screens())
        if (schirm->availableGeometry().contains(p)) {
            move(p);
            return;
        }
}

// Stores the top-left corner under the keys that positionLesen() reads.
void Tfrm_tischerzeugen::positionSchreiben() {
    auto s = openSettings();
    s->beginGroup(Gruppe);
    s->setValue(Links, pos().x());
    s->setValue(Oben, pos().y());
}

void Tfrm_tischerzeugen::hideEvent(QHideEvent* event) {
    // Only hides from the program (Close button, hide() before re-parenting, the modal window
    // closing) save the position; spontaneous hides from the window system, such as minimising, do
    // not.
    if (!event->spontaneous())
        positionSchreiben();
    QDialog::hideEvent(event);
}

// The event is always passed on to QDialog::eventFilter, so the plan window still hides normally.
bool Tfrm_tischerzeugen::eventFilter(QObject* watched, QEvent* event) {
    // The modal plan window closes: the dialog goes with it and returns to
    // the window it was made for.
    if (watched == d->modalerAufrufer && event->type() == QEvent::Hide) {
        d->modalerAufrufer->removeEventFilter(this);
        d->modalerAufrufer = nullptr;
        hide();
        setParent(d->eigentuemer, windowFlags());
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zelvano
