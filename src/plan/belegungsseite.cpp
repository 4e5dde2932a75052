/*
 * Shows one trip's occupancy list in a grid and offers, around it, deleting an assignment, the
 * customer list of one tab or of all tabs as preview, print or PDF, an Excel file, and a
 * notification mail. The constructor only builds widgets and the unopened DataSet; anbinden must
 * follow, because button captions, visible buttons, double click and the checks after a drop all
 * call the callbacks of TBelegungAnbindung, and it opens the list first. A row dragged from the
 * grid carries its trip, customer, bill recipient and intermediary as packed MIME data. Ablage
 * filters installed by ablageAnbinden accept that data on plan objects and call ablegen once the
 * drag has ended. The output methods read their rows and head through the functions of
 * belegungsliste_logik and run inside abfangen.
 */
#include "plan/belegungsseite.h"

#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/u_vorschau.h"
#include "plan/belegung_logik.h"
#include "plan/belegungsliste_logik.h"
#include "plan/belegungsseite_p.h"
#include "plan/objekt_logik.h"
#include "plan/planleinwand.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"
#include "platform/radiogroup.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace zelvano {

// The format both sides of a drag check: the grid's drag writes it and Ablage ignores any drag
// without it.
const QString TBelegungSeite::MimeTyp = QStringLiteral("application/x-zelvano-belegung");

namespace {

// Shared by every page; empty unless setDrucker set it, and then listeAusgeben prints through it
// instead of report::print.
TBelegungSeite::Drucker g_drucker;

// Settings group and keys that einstellungenLesen and einstellungenSchreiben use for the compact
// box and the print range.
const QString Gruppe = QStringLiteral("frm_tischeverwaltung");
const QString KompaktSchluessel = QStringLiteral("cb_kompakt.Checked");
const QString BereichSchluessel = QStringLiteral("rg_druckbereich.ItemIndex");

// A grid column from field name and title, with the two remaining members left default.
DataSetModel::Column spalte(const QString& feld, const QString& titel) { return {feld, titel, {}, {}}; }

// A dragged row: the trip it belongs to and what a new assignment takes over.
struct Ziehdaten {
    int vorgang = 0;
    int kunde = 0;
    // -1 stands for a NULL field of the row, as zeileAlsZiehdaten writes it.
    int rechnungsempfaenger = -1;
    int vermittler = -1;
};

// Four qint32 in the order vorgang, kunde, rechnungsempfaenger, vermittler, 16 bytes in all;
// entpacken reads the same order, so both must change together.
QByteArray packen(const Ziehdaten& z) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s << qint32(z.vorgang) << qint32(z.kunde) << qint32(z.rechnungsempfaenger) << qint32(z.vermittler);
    return b;
}

std::optional<Ziehdaten> entpacken(const QByteArray& b) {
    QDataStream s(b);
    qint32 v = 0, k = 0, r = 0, m = 0;
    s >> v >> k >> r >> m;
    // Data shorter than 16 bytes, such as an empty array when the format is absent, leaves the
    // stream past its end, so it yields nullopt instead of zeros; bytes after the 16th are
    // ignored.
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    return Ziehdaten{v, k, r, m};
}

// The object under a point of a plan view's viewport, or nullptr.
TObjektItem* objektBei(TPlanAnsicht* ansicht, const QPoint& p) {
    // items(p) lists items topmost first, so the topmost object under the point wins and items of
    // other kinds above it are skipped.
    for (QGraphicsItem* i : ansicht->items(p))
        if (auto* o = dynamic_cast<TObjektItem*>(i))
            return o;
    return nullptr;
}

// Takes list rows dropped on the objects of one plan view.
class Ablage : public QObject {
public:
    // Parented to the view so it is deleted with it; the filter sits on the viewport because drag
    // events arrive there, not at the view itself.
    Ablage(TBelegungSeite& seite, TPlanAnsicht* ansicht) : QObject(ansicht), m_seite(seite), m_ansicht(ansicht) {
        ansicht->setAcceptDrops(true);
        ansicht->viewport()->setAcceptDrops(true);
        ansicht->viewport()->installEventFilter(this);
    }

protected:
    // Drags of other formats return false and reach the view unchanged; for this format the filter
    // answers alone.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The cast also serves DragEnter, whose event class derives from QDragMoveEvent.
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (!e->mimeData()->hasFormat(TBelegungSeite::MimeTyp))
                return false;
            // taken over objects only
            if (objektBei(m_ansicht, e->position().toPoint()))
                e->acceptProposedAction();
            else if (event->type() == QEvent::DragEnter)
                e->acceptProposedAction(); // to hear the moves; each move decides
            else
                e->ignore();
            // Returning true keeps the view's own drag handling away from these events.
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            if (!e->mimeData()->hasFormat(TBelegungSeite::MimeTyp))
                return false;
            // Checked again at the drop point, since only the moves decided before and the cursor
            // may have left the object.
            TObjektItem* o = objektBei(m_ansicht, e->position().toPoint());
            if (!o) {
                e->ignore();
                return true;
            }
            // Rejects data that cannot be unpacked or belongs to another trip's page.
            if (!m_seite.ablageAnnehmbar(*e->mimeData())) {
                e->ignore();
                return true;
            }
            e->acceptProposedAction();
            // The work and its boxes come once the drag has ended, so that
            // no box waits inside the platform's drag.
            const TObjektSchluessel k = o->schluessel();
            // A copy, because the event's MIME data belongs to the drag and must not be used after
            // it ends; the key is copied by value for the same reason.
            auto daten = std::make_shared<QMimeData>();
            daten->setData(TBelegungSeite::MimeTyp, e->mimeData()->data(TBelegungSeite::MimeTyp));
            // Guards the deferred call: if the page is destroyed before the timer fires, nothing
            // happens.
            QPointer<TBelegungSeite> seite(&m_seite);
            QTimer::singleShot(0, &m_seite, [seite, daten, k] {
                if (seite)
                    seite->ablegen(*daten, k.Ort, k.Tischnummer);
            });
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The page receiving the drops; ablageAnbinden creates one Ablage per plan view.
    TBelegungSeite& m_seite;
    TPlanAnsicht* m_ansicht;
};

} // namespace

// pVonOrt 0 and pBisOrt 99 let the grid show every tab's assignments; the DataSet stays closed
// until anbinden calls neuLesen.
TBelegungSeite::TBelegungSeite(int idVg, QWidget* parent) : QWidget(parent), d(std::make_unique<TBelegungSeitePrivate>()) {
    setObjectName(QStringLiteral("ts_belegung"));
    d->vorgang = idVg;

    d->qry_objektbuchergrid = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    d->qry_objektbuchergrid->setObjectName(QStringLiteral("qry_objektbuchergrid"));
    d->qry_objektbuchergrid->setSql(BelegungslisteSql());
    d->qry_objektbuchergrid->setParam(QStringLiteral("pFirma"), Sitzung.AktuelleFirma);
    d->qry_objektbuchergrid->setParam(QStringLiteral("pID_VG"), idVg);
    d->qry_objektbuchergrid->setParam(QStringLiteral("pVonOrt"), 0);
    d->qry_objektbuchergrid->setParam(QStringLiteral("pBisOrt"), 99);

    d->gr_belegung = new DataGrid(this);
    d->gr_belegung->setObjectName(QStringLiteral("gr_belegung"));
    d->gr_belegung->setDataSet(d->qry_objektbuchergrid);
    d->gr_belegung->setColumns({spalte(QStringLiteral("ObjektOrtStr"), QStringLiteral("Objektort")),
                                spalte(QStringLiteral("Tischnummer"), QStringLiteral("Objekt")),
                                spalte(QStringLiteral("Name_KU"), QStringLiteral("Kunde")),
                                spalte(QStringLiteral("Rechnungsempfaenger"), QStringLiteral("ReEmpf")),
                                spalte(QStringLiteral("ObjektOrt"), QStringLiteral("Lasche"))});
    // Widths for the first four columns only; the fifth is hidden.
    d->gr_belegung->setColumnWidths({110, 60, 200, 70});
    // "Lasche" is there for the program, not for the eye
    auto lascheVerbergen = [this] { d->gr_belegung->view()->setColumnHidden(4, true); };
    lascheVerbergen();
    connect(d->gr_belegung->model(), &QAbstractItemModel::modelReset, this, lascheVerbergen);
    connect(d->gr_belegung->model(), &QAbstractItemModel::layoutChanged, this, lascheVerbergen);
    d->gr_belegung->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sends presses and moves in the grid to eventFilter, which starts drags.
    d->gr_belegung->view()->viewport()->installEventFilter(this);
    connect(d->gr_belegung->view(), &QTableView::doubleClicked, this, [this] { gr_belegungDblClick(); });

    d->btn_belegungloeschen = knopf(QStringLiteral("btn_belegungloeschen"), QStringLiteral("Belegung löschen"), this);
    d->cb_kompakt = new QCheckBox(QStringLiteral("kompakt drucken"), this);
    d->cb_kompakt->setObjectName(QStringLiteral("cb_kompakt"));
    // Same default as einstellungenLesen uses, which overwrites it in anbinden.
    d->cb_kompakt->setChecked(true);
    d->rg_druckbereich =
        new RadioGroup(QStringLiteral("Druckbereich"), {QStringLiteral("alle Objektorte"), QStringLiteral("einzelner Ort")}, this);
    d->rg_druckbereich->setObjectName(QStringLiteral("rg_druckbereich"));
    d->rg_druckbereich->setItemIndex(1);

    // Nine buttons, one per tab and output kind, named like btn_liste2_pdf; their captions come in
    // anbinden, since tab names come from the binding.
    const QString arten[3] = {QStringLiteral("anschauen"), QStringLiteral("drucken"), QStringLiteral("pdf")};
    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(3);
    for (int l = 0; l < 3; ++l)
        for (int a = 0; a < 3; ++a) {
            d->btn_liste[l][a] = knopf(QStringLiteral("btn_liste%1_%2").arg(l + 1).arg(arten[a]), QString(), this);
            knoepfe->addWidget(d->btn_liste[l][a]);
        }
    // The order anschauen, drucken, pdf matters: the index a is cast to Ausgabe in the connections
    // below.
    d->btn_alle[0] = knopf(QStringLiteral("btn_alle_anschauen"), QStringLiteral("Liste alle Objektorte anschauen"), this);
    d->btn_alle[1] = knopf(QStringLiteral("btn_alle_drucken"), QStringLiteral("Liste alle Objektorte drucken"), this);
    d->btn_alle[2] = knopf(QStringLiteral("btn_alle_pdf"), QStringLiteral("Liste alle Objektorte als PDF"), this);
    for (QPushButton* b : d->btn_alle)
        knoepfe->addWidget(b);
    d->btn_excelliste = knopf(QStringLiteral("btn_excelliste"), QStringLiteral("Excelliste erstellen"), this);
    d->btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("Emailbenachri."), this);
    knoepfe->addWidget(d->btn_excelliste);
    knoepfe->addStretch(1);

    auto* links = new QVBoxLayout;
    links->setSpacing(3);
    links->addWidget(d->btn_belegungloeschen);
    links->addWidget(d->cb_kompakt);
    links->addWidget(d->rg_druckbereich);
    links->addWidget(d->btn_email);
    links->addStretch(1);

    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(4, 4, 4, 4);
    aussen->addWidget(d->gr_belegung, 1);
    aussen->addLayout(links);
    aussen->addLayout(knoepfe);

    connect(d->btn_belegungloeschen, &QPushButton::clicked, this, [this] { btn_belegungloeschenClick(); });
    // Every tab button passes only the kind; the tab is taken from aktuelleLasche at click time,
    // which works because sichtbarkeitSetzen shows just the current tab's row.
    for (int l = 0; l < 3; ++l)
        for (int a = 0; a < 3; ++a)
            connect(d->btn_liste[l][a], &QPushButton::clicked, this,
                    [this, a] { listeAusgeben(static_cast<Ausgabe>(a), false); });
    for (int a = 0; a < 3; ++a)
        connect(d->btn_alle[a], &QPushButton::clicked, this, [this, a] { listeAusgeben(static_cast<Ausgabe>(a), true); });
    connect(d->btn_excelliste, &QPushButton::clicked, this, [this] { btn_excellisteClick(); });
    connect(d->btn_email, &QPushButton::clicked, this, [this] { btn_emailClick(); });
    // Each change is stored at once; a new range also swaps the visible buttons.
    connect(d->cb_kompakt, &QCheckBox::toggled, this, [this] { einstellungenSchreiben(); });
    connect(d->rg_druckbereich, &RadioGroup::itemIndexChanged, this, [this] {
        einstellungenSchreiben();
        sichtbarkeitSetzen();
    });
}

TBelegungSeite::~TBelegungSeite() {
    handlerTrennen(this);
    // d is destroyed before QWidget's destructor deletes the grid, so the filter must go first, or
    // an event reaching the viewport then would call eventFilter without d.
    d->gr_belegung->view()->viewport()->removeEventFilter(this);
}

// Returns the previous printer so a caller can put it back.
TBelegungSeite::Drucker TBelegungSeite::setDrucker(Drucker drucker) { return std::exchange(g_drucker, std::move(drucker)); }

// The binding is stored first because everything below calls its callbacks.
void TBelegungSeite::anbinden(TBelegungAnbindung anbindung) {
    d->anbindung = std::move(anbindung);
    const QString arten[3] = {QStringLiteral(" anschauen"), QStringLiteral(" drucken"), QStringLiteral(" als PDF")};
    for (int l = 0; l < 3; ++l)
        for (int a = 0; a < 3; ++a)
            d->btn_liste[l][a]->setText(QStringLiteral("Liste ") + laschenName(l + 1) + arten[a]);
    // Reads with signals blocked, so the visibility must be set explicitly afterwards.
    einstellungenLesen();
    sichtbarkeitSetzen();
    abfangen(this, [&] { neuLesen(); });
}

DataSet* TBelegungSeite::liste() const { return d->qry_objektbuchergrid; }

// Read from the session at each call, not kept from construction.
int TBelegungSeite::firma() const { return Sitzung.AktuelleFirma; }

QString TBelegungSeite::laschenName(int lasche) const {
    // Without a laschenName callback every caption is empty.
    return d->anbindung.laschenName ? d->anbindung.laschenName(lasche) : QString();
}

// The first call opens the list, later calls refresh it.
void TBelegungSeite::neuLesen() {
    DataSet* q = d->qry_objektbuchergrid;
    if (q->isOpen())
        q->refresh();
    else
        q->open();
}

void TBelegungSeite::laschenWechsel() { sichtbarkeitSetzen(); }

// Hides all list buttons, then shows either the all-tabs buttons (range 0) or the current tab's
// row; with range 1 and a current tab of 4 nothing is shown and the Excel button is hidden as
// well.
void TBelegungSeite::sichtbarkeitSetzen() {
    for (auto& reihe : d->btn_liste)
        for (QPushButton* b : reihe)
            b->setVisible(false);
    for (QPushButton* b : d->btn_alle)
        b->setVisible(false);
    bool gezeigt = false;
    if (d->rg_druckbereich->itemIndex() == 0) {
        for (QPushButton* b : d->btn_alle)
            b->setVisible(true);
        gezeigt = true;
    } else {
        const int lasche = d->anbindung.aktuelleLasche ? d->anbindung.aktuelleLasche() : -1;
        if (lasche >= 1 && lasche <= 3) {
            for (QPushButton* b : d->btn_liste[lasche - 1])
                b->setVisible(true);
            gezeigt = true;
        }
    }
    d->btn_excelliste->setVisible(gezeigt);
}

void TBelegungSeite::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(Gruppe);
    // Blocked so that loading does not trigger einstellungenSchreiben writing the values straight
    // back.
    const QSignalBlocker b1(d->cb_kompakt);
    const QSignalBlocker b2(d->rg_druckbereich);
    d->cb_kompakt->setChecked(s->value(KompaktSchluessel, true).toBool());
    const int bereich = s->value(BereichSchluessel, 1).toInt();
    // Any stored value other than 0 counts as single tab, so only 0 and 1 reach the radio group.
    d->rg_druckbereich->setItemIndex(bereich == 0 ? 0 : 1);
}

void TBelegungSeite::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(Gruppe);
    s->setValue(KompaktSchluessel, d->cb_kompakt->isChecked());
    s->setValue(BereichSchluessel, d->rg_druckbereich->itemIndex());
}

// ---------------------------------------------------------------- dragging

bool TBelegungSeite::eventFilter(QObject* watched, QEvent* event) {
    // A press records its point and whether it was the left button, a release cancels, and a move
    // with the left button held starts one drag once it reaches the drag distance: with a distance
    // of 10, a move of 6 right and 5 down sums to 11 and starts it.
    if (watched == d->gr_belegung->view()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            d->gedrueckt = e->button() == Qt::LeftButton;
            d->druckpunkt = e->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            d->gedrueckt = false;
        } else if (event->type() == QEvent::MouseMove && d->gedrueckt) {
            auto* e = static_cast<QMouseEvent*>(event);
            if ((e->buttons() & Qt::LeftButton)
                && (e->position().toPoint() - d->druckpunkt).manhattanLength() >= QApplication::startDragDistance()) {
                d->gedrueckt = false;
                ziehenBeginnen();
                // The starting move is swallowed so the view does not also act on it; presses pass
                // through, so the view still handles them.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::unique_ptr<QMimeData> TBelegungSeite::zeileAlsZiehdaten() const {
    DataSet* q = d->qry_objektbuchergrid;
    // Nothing to drag without an open list and a current row; ziehenBeginnen then starts no drag.
    if (!q->isOpen() || q->currentIndex() < 0)
        return nullptr;
    Ziehdaten z;
    z.vorgang = d->vorgang;
    z.kunde = q->asInt(QStringLiteral("Kunde"));
    z.rechnungsempfaenger = q->isNull(QStringLiteral("Rechnungsempfaenger")) ? -1 : q->asInt(QStringLiteral("Rechnungsempfaenger"));
    z.vermittler = q->isNull(QStringLiteral("Vermittler")) ? -1 : q->asInt(QStringLiteral("Vermittler"));
    auto m = std::make_unique<QMimeData>();
    m->setData(MimeTyp, packen(z));
    // The customer's name as plain text, for drop targets that take text.
    m->setText(q->asString(QStringLiteral("Name_KU")));
    return m;
}

void TBelegungSeite::ziehenBeginnen() {
    std::unique_ptr<QMimeData> daten = zeileAlsZiehdaten();
    if (!daten)
        return;
    // release hands the data to the QDrag; exec runs until the drag ends and allows only copying.
    auto* drag = new QDrag(d->gr_belegung->view());
    drag->setMimeData(daten.release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

bool TBelegungSeite::ablageAnnehmbar(const QMimeData& daten) const {
    // rows of another trip's window are not taken
    const auto z = entpacken(daten.data(MimeTyp));
    return z && z->vorgang == d->vorgang;
}

void TBelegungSeite::ablegen(const QMimeData& daten, int lasche, int nummer) {
    const auto z = entpacken(daten.data(MimeTyp));
    // Checked again because the data arrives deferred; a tab outside 1 to 3 is dropped without a
    // message.
    if (!z || z->vorgang != d->vorgang || lasche < 1 || lasche > 3)
        return;
    const TZuordnung neu{firma(), d->vorgang, lasche, nummer, z->kunde, z->rechnungsempfaenger, z->vermittler};
    // Only used if KundeAblegen returned; when abfangen reports a failure the method leaves before
    // the switch.
    AblageErgebnis ergebnis = AblageErgebnis::Vorhanden;
    if (!abfangen(this, [&] { ergebnis = KundeAblegen(neu); }))
        return;
    switch (ergebnis) {
    case AblageErgebnis::Vorhanden:
        seam::message(belegungstexte::KundeVorhanden, this);
        return;
    case AblageErgebnis::KundeFehlt:
        // Reread before the warning so the grid no longer shows the row whose customer is gone.
        abfangen(this, [&] { neuLesen(); });
        seam::warning(belegungstexte::KundeFehlt, this);
        return;
    case AblageErgebnis::Uebergeben:
        break;
    }
    // On success the optional rotPruefen callback sees the target object first, then the list is
    // reread and the success shown.
    if (d->anbindung.rotPruefen)
        d->anbindung.rotPruefen(lasche, nummer);
    abfangen(this, [&] { neuLesen(); });
    seam::message(belegungstexte::KundeUebergeben, this);
}

// ---------------------------------------------------------------- the list

void TBelegungSeite::gr_belegungDblClick() {
    // Needs an open list, a current row and an objektZeigen callback; rows with a tab outside 1 to
    // 3 are ignored.
    DataSet* q = d->qry_objektbuchergrid;
    if (!q->isOpen() || q->currentIndex() < 0 || !d->anbindung.objektZeigen)
        return;
    const int lasche = q->asInt(QStringLiteral("ObjektOrt"));
    if (lasche < 1 || lasche > 3)
        return;
    d->anbindung.objektZeigen(lasche, q->asInt(QStringLiteral("Tischnummer")));
}

void TBelegungSeite::btn_belegungloeschenClick() {
    DataSet* q = d->qry_objektbuchergrid;
    if (!q->isOpen() || q->currentIndex() < 0)
        return;
    if (!seam::ask(belegungstexte::EntfernenFrage, QString(), this))
        return;
    // Taken from the current row before any database call, since neuLesen at the end moves the
    // row.
    const int f = q->asInt(QStringLiteral("Firma"));
    const int vg = q->asInt(QStringLiteral("ID_VG"));
    const int ort = q->asInt(QStringLiteral("ObjektOrt"));
    const int kunde = q->asInt(QStringLiteral("Kunde"));
    const int nummer = q->asInt(QStringLiteral("Tischnummer"));
    abfangen(this, [&] {
        // When the customer has a bill in this trip, a second question comes; declining it leaves
        // the lambda and nothing is deleted.
        if (const int rechnung = RechnungZumKundenImVorgang(f, vg, kunde); rechnung != 0)
            if (!seam::ask(RechnungVorhandenFrage(rechnung), QString(), this))
                return;
        ZuordnungLoeschen(f, vg, ort, kunde, nummer);
        seam::message(belegungstexte::KundeGeloescht, this);
        // Read after the deletion; kundenGezaehlt is called only for objects of FormatGross.
        if (d->anbindung.kundenGezaehlt && ObjektDatenLesen(vg, ort, nummer).Format == FormatGross)
            d->anbindung.kundenGezaehlt(ort, nummer);
        neuLesen();
    });
}

// ---------------------------------------------------------------- output

void TBelegungSeite::listeAusgeben(Ausgabe art, bool alleOrte) {
    abfangen(this, [&] {
        const TEinstellungen& e = TEinstellungen::instanz();
        QString ordner;
        // Only PDF output needs the folder; it is checked before any reading so a missing folder
        // costs no query.
        if (art == Ausgabe::Pdf) {
            ordner = AblageOrdner(e.pdfAblage());
            if (ordner.trimmed().isEmpty() || !QDir(ordner).exists()) {
                seam::error(belegungstexte::PdfOrdnerFehlt, this);
                return;
            }
        }
        // Tabs 1 to 10 stand for all tabs; a single tab narrows von and bis to it and the file
        // title to its caption.
        int von = 1, bis = 10;
        QString titel = belegungstexte::AlleOrte;
        if (!alleOrte) {
            const int lasche = d->anbindung.aktuelleLasche ? d->anbindung.aktuelleLasche() : -1;
            if (lasche < 1 || lasche > 3)
                return;
            von = bis = lasche;
            titel = laschenName(lasche);
        }
        const QList<QVariantMap> zeilen = KundenlisteLesen(firma(), d->vorgang, von, bis);
        // An empty list gives no output and no message.
        if (zeilen.isEmpty())
            return;
        TKundenlisteKopf kopf = KundenlisteKopfLesen(firma(), d->vorgang, Sitzung.BenutzerName, seam::today());
        // The head's tab captions come from the binding, not from KundenlisteKopfLesen.
        for (int i = 0; i < 3; ++i)
            kopf.Lasche[i] = laschenName(i + 1);
        const report::RenderedReport seiten = KundenlisteRendern(kopf, d->cb_kompakt->isChecked(), zeilen);
        switch (art) {
        case Ausgabe::Anschauen:
            Tfrm_vorschau::anzeigen(seiten, this);
            break;
        case Ausgabe::Drucken: {
            report::PrintSettings ps;
            ps.printer = e.druckerRe();
            ps.paper = e.papierRe();
            ps.bin = e.zufuhrRe();
            ps.copies = 1;
            ps.jobName = QStringLiteral("Buchungsliste");
            // A printer set through setDrucker replaces report::print; the print settings are
            // built the same either way.
            if (g_drucker)
                g_drucker(seiten, ps);
            else
                report::print(seiten, ps);
            break;
        }
        case Ausgabe::Pdf: {
            // The file is named after the tab caption or "Alle Orte" plus the current time, inside
            // the checked folder.
            const QString datei = QDir(ordner).filePath(ListenDateiname(titel, seam::now(), QStringLiteral(".pdf")));
            report::writePdf(seiten, datei, QStringLiteral("Buchungen - Kundenliste"));
            if (e.buslistePdfOeffnen())
                seam::openFile(datei);
            break;
        }
        }
    });
}

void TBelegungSeite::btn_excellisteClick() {
    // The Excel file goes to the PDF folder setting, with the Excel wording in the error.
    abfangen(this, [&] {
        const QString ordner = AblageOrdner(TEinstellungen::instanz().pdfAblage());
        if (ordner.trimmed().isEmpty() || !QDir(ordner).exists()) {
            seam::error(belegungstexte::ExcelOrdnerFehlt, this);
            return;
        }
        int von = 1, bis = 10;
        QString titel = belegungstexte::AlleOrte;
        // The range comes from the radio group here, not from the clicked button as in
        // listeAusgeben.
        if (d->rg_druckbereich->itemIndex() != 0) {
            const int lasche = d->anbindung.aktuelleLasche ? d->anbindung.aktuelleLasche() : -1;
            if (lasche < 1 || lasche > 3)
                return;
            von = bis = lasche;
            titel = laschenName(lasche);
        }
        QList<QVariantMap> zeilen = KundenlisteLesen(firma(), d->vorgang, von, bis);
        // Rows of tabs 1 to 3 get the binding's caption in Objektortbezeichnung; other rows keep
        // the statement's value.
        for (QVariantMap& z : zeilen) {
            const int ort = z.value(QStringLiteral("ObjektOrt")).toInt();
            if (ort >= 1 && ort <= 3)
                z.insert(QStringLiteral("Objektortbezeichnung"), laschenName(ort));
        }
        TKundenlisteKopf kopf = KundenlisteKopfLesen(firma(), d->vorgang, Sitzung.BenutzerName, seam::today());
        const QString datei = QDir(ordner).filePath(ListenDateiname(titel, seam::now(), QStringLiteral(".xlsx")));
        ExcellisteSchreiben(datei, kopf, zeilen);
        seam::openFile(datei);
    });
}

void TBelegungSeite::btn_emailClick() {
    abfangen(this, [&] {
        const TEinstellungen& e = TEinstellungen::instanz();
        // The body lines of the setting are joined with line feeds.
        const TBenachrichtigung b = BenachrichtigungErstellen(firma(), d->vorgang, e.smtpVoranstellen(), e.betreffKb(),
                                                             e.textKb().join(u'\n'));
        // Addresses left out are reported first, even when no address is left to send to.
        if (!b.untauglich.isEmpty())
            seam::warning(UntauglicheAdressenMeldung(b.untauglich), this);
        if (b.mail.to.isEmpty())
            return;
        seam::sendMail(b.mail); // a mail program that fails is not reported
    });
}

// The filter object lives as long as the view it is parented to.
void TBelegungSeite::ablageAnbinden(TPlanAnsicht* ansicht) { new Ablage(*this, ansicht); }

} // namespace zelvano
