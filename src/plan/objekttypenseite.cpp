/*
 * Builds the page that edits the object type table: a grid and a navigator over one DataSet, bound
 * edit fields, a format radio group, a colour button, four article slots and a large and a small
 * preview. The table is opened when the program shows the page and closed when it hides it;
 * opening also registers the page as receiver for the four article pick codes. Every change of
 * row, state or field reruns vorschauZeigen, which first syncs the radio group and then redraws
 * title, picture and colour. Saving goes through typSpeichern, which serves as the grid's and
 * navigator's save hook and runs before new, accept and close.
 */
#include "plan/objekttypenseite.h"

#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "masterdata/artikel_logik.h"
#include "masterdata/u_artikelstammdaten.h"
#include "plan/objekt_logik.h"
#include "plan/objekttypen_logik.h"
#include "plan/objekttypenseite_p.h"
#include "platform/colors.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fieldbinder.h"
#include "platform/formhelpers.h"
#include "platform/navigator.h"
#include "platform/radiogroup.h"
#include "platform/seams.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelvano {

namespace {

const QString Feld_Bildpfad = QStringLiteral("Bildpfad");
const QString Feld_Format = QStringLiteral("Format");
const QString Feld_Farbe = QStringLiteral("ObjektTypFarbe");
const QString Feld_Bezeichnung = QStringLiteral("Bezeichnung");

// The pick codes of Artikel1 .. Artikel4.
const QString* const ArtikelCodes[4] = {&artikelauswahl::Objekttyp1, &artikelauswahl::Objekttyp2,
                                        &artikelauswahl::Objekttyp3, &artikelauswahl::Objekttyp4};

// Makes a label with fixed geometry, because the preview frames use no layout.
QLabel* beschriftung(const QString& name, const QString& text, QWidget* eltern, const QRect& lage) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setGeometry(lage);
    return l;
}

// Sets both the Window and Button roles, so the flat colour button and the plain frames all show
// the colour; autofill makes the frames paint their background.
void einfaerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::Button, farbe);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// The DataSet gets its table before aufbauen binds the grid, navigator and fields to it. It stays
// closed until the page is shown.
TObjekttypenSeite::TObjekttypenSeite(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ts_objekttypen_seite"));
    d->tbl_objekttypen = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    d->tbl_objekttypen->setObjectName(QStringLiteral("tbl_objekttypen"));
    d->tbl_objekttypen->setTable(QStringLiteral("GastroObjektTypen"));
    aufbauen();
}

// Leaves the article receiver list, so a later pick is not delivered to a destroyed page.
TObjekttypenSeite::~TObjekttypenSeite() {
    ArtikelEmpfaengerListe::remove(this);
    handlerTrennen(this);
}

void TObjekttypenSeite::aufbauen() {
    d->gr_objekttypen = new DataGrid(this);
    d->gr_objekttypen->setObjectName(QStringLiteral("gr_objekttypen"));
    d->gr_objekttypen->setDataSet(d->tbl_objekttypen);
    d->gr_objekttypen->setColumns({{Feld_Bezeichnung, QStringLiteral("Bezeichnung"), {}, {}},
                                   {Feld_Bildpfad, QStringLiteral("Bildablage"), {}, {}}});
    // Only the first column gets a fixed width.
    d->gr_objekttypen->setColumnWidths({160});
    // A save from the grid goes through typSpeichern, so a failed post is caught by abfangen and
    // reported as false.
    d->gr_objekttypen->setSaveHook([this] { return typSpeichern(); });

    auto* felder = new QFormLayout;
    d->ed_typbezeichnung = textFeld(QStringLiteral("ed_typbezeichnung"), 50, this);
    felder->addRow(QStringLiteral("Objekttypbezeichnung"), d->ed_typbezeichnung);

    d->ed_bildpfad = textFeld(QStringLiteral("ed_bildpfad"), 255, this);
    d->btn_bildpfad = new QToolButton(this);
    d->btn_bildpfad->setObjectName(QStringLiteral("btn_bildpfad"));
    d->btn_bildpfad->setText(QStringLiteral("..."));
    auto* bild = new QHBoxLayout;
    bild->addWidget(d->ed_bildpfad);
    bild->addWidget(d->btn_bildpfad);
    felder->addRow(QStringLiteral("Bildablage Pfad"), bild);

    // Format is not bound through the binder. The itemIndexChanged handler below maps the index to
    // FormatGross or FormatKlein, and formatZeigen maps it back.
    d->rg_format = new RadioGroup(QStringLiteral("Objektformat"), {QStringLiteral("Groß"), QStringLiteral("Klein")}, this);
    d->rg_format->setObjectName(QStringLiteral("rg_format"));
    felder->addRow(d->rg_format);

    d->pn_farbe = new QPushButton(this);
    d->pn_farbe->setObjectName(QStringLiteral("pn_farbe"));
    d->pn_farbe->setAutoDefault(false);
    d->pn_farbe->setFlat(true);
    d->pn_farbe->setFixedSize(60, 22);
    felder->addRow(QStringLiteral("Farbe für Objekt"), d->pn_farbe);

    d->cb_rot = new QCheckBox(QStringLiteral("bei "), this);
    d->cb_rot->setObjectName(QStringLiteral("cb_rot"));
    d->cb_anzahlrot = new QComboBox(this);
    d->cb_anzahlrot->setObjectName(QStringLiteral("cb_anzahlrot"));
    // Each item's data is its count, 1 to MaxRotKunden.
    for (int n = 1; n <= MaxRotKunden; ++n)
        d->cb_anzahlrot->addItem(RotKundenText(n), n);
    auto* rot = new QHBoxLayout;
    rot->addWidget(d->cb_rot);
    rot->addWidget(d->cb_anzahlrot);
    rot->addStretch(1);
    felder->addRow(QStringLiteral("autom. Objekt ROT anzeigen"), rot);

    // The page offers slots for Artikel1 to Artikel4. Capturing i by value maps button i to pick
    // number i + 1.
    for (int i = 0; i < 4; ++i) {
        d->ed_artikel[i] = textFeld(QStringLiteral("ed_artikel%1").arg(i + 1), 255, this);
        d->btn_artikel[i] = new QToolButton(this);
        d->btn_artikel[i]->setObjectName(QStringLiteral("btn_artikel%1").arg(i + 1));
        d->btn_artikel[i]->setText(QStringLiteral("..."));
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(d->ed_artikel[i]);
        zeile->addWidget(d->btn_artikel[i]);
        felder->addRow(QStringLiteral("Artikel %1 Vortragen").arg(i + 1), zeile);
        connect(d->btn_artikel[i], &QToolButton::clicked, this, [this, i] { btn_artikelClick(i + 1); });
    }

    // The preview, drawn as the plan draws objects of the type.
    d->pn_vorschaugross = new QFrame(this);
    d->pn_vorschaugross->setObjectName(QStringLiteral("pn_vorschaugross"));
    d->pn_vorschaugross->setFixedSize(75, 87);
    d->pn_vorschaugross->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    d->lbl_vorschautitel = beschriftung(QStringLiteral("lbl_vorschautitel"), QString(), d->pn_vorschaugross, {4, 4, 42, 14});
    d->lbl_vorschaunummer =
        beschriftung(QStringLiteral("lbl_vorschaunummer"), QStringLiteral("99"), d->pn_vorschaugross, {46, 2, 25, 16});
    d->lbl_vorschaunummer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont nummer = d->lbl_vorschaunummer->font();
    nummer.setPointSize(10);
    nummer.setBold(true);
    d->lbl_vorschaunummer->setFont(nummer);
    QPalette blau = d->lbl_vorschaunummer->palette();
    blau.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    d->lbl_vorschaunummer->setPalette(blau);
    d->img_vorschau = beschriftung(QStringLiteral("img_vorschau"), QString(), d->pn_vorschaugross, {5, 18, 65, 53});
    d->img_vorschau->setAlignment(Qt::AlignCenter);
    d->lbl_vorschauinfo1 =
        beschriftung(QStringLiteral("lbl_vorschauinfo1"), QStringLiteral("#Kunden"), d->pn_vorschaugross, {5, 70, 64, 15});
    // The second info label shares the first one's rectangle but is right-aligned, so the count
    // sits at the right end of the "#Kunden" line.
    d->lbl_vorschauinfo2 =
        beschriftung(QStringLiteral("lbl_vorschauinfo2"), QStringLiteral("0"), d->pn_vorschaugross, {5, 70, 64, 15});
    d->lbl_vorschauinfo2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->pn_vorschauklein = new QFrame(this);
    d->pn_vorschauklein->setObjectName(QStringLiteral("pn_vorschauklein"));
    d->pn_vorschauklein->setFixedSize(30, 30);
    d->pn_vorschauklein->setFrameStyle(QFrame::Panel | QFrame::Raised);
    d->pn_vorschauklein->setLineWidth(2);
    d->lbl_vorschauklein = beschriftung(QStringLiteral("lbl_vorschauklein"), QStringLiteral("1"), d->pn_vorschauklein, {2, 2, 26, 26});
    d->lbl_vorschauklein->setAlignment(Qt::AlignCenter);
    QFont klein = d->lbl_vorschauklein->font();
    klein.setPixelSize(13);
    klein.setBold(true);
    d->lbl_vorschauklein->setFont(klein);
    auto* vorschau = new QHBoxLayout;
    vorschau->addWidget(d->pn_vorschaugross, 0, Qt::AlignTop);
    vorschau->addSpacing(12);
    vorschau->addWidget(d->pn_vorschauklein, 0, Qt::AlignTop);
    vorschau->addStretch(1);

    auto* rechts = new QVBoxLayout;
    rechts->addLayout(felder);
    rechts->addLayout(vorschau);
    rechts->addStretch(1);

    auto* oben = new QHBoxLayout;
    oben->addWidget(d->gr_objekttypen, 1);
    oben->addLayout(rechts, 1);

    const Bearbeitungsknoepfe k = bearbeitungsknoepfeBauen(this, QStringLiteral("neuer Objekttyp"), QStringLiteral("Übernehmen"),
                                                           QStringLiteral("Objekttyp löschen"), QStringLiteral("Abbrechen"));
    d->btn_neu = k.neu;
    d->btn_uebernehmen = k.uebernehmen;
    d->btn_loeschen = k.loeschen;
    d->btn_abbrechen = k.abbrechen;
    // Names of their own: the page sits in the plan window beside other buttons.
    d->btn_neu->setObjectName(QStringLiteral("btn_typneu"));
    d->btn_uebernehmen->setObjectName(QStringLiteral("btn_typuebernehmen"));
    d->btn_loeschen->setObjectName(QStringLiteral("btn_typloeschen"));
    d->btn_abbrechen->setObjectName(QStringLiteral("btn_typabbrechen"));
    d->nav_objekttypen = new Navigator(this);
    d->nav_objekttypen->setObjectName(QStringLiteral("nav_objekttypen"));
    d->nav_objekttypen->setDataSet(d->tbl_objekttypen);
    // The navigator saves through the same hook as the grid, so both paths report failures the
    // same way.
    d->nav_objekttypen->setSaveHook([this] { return typSpeichern(); });

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addLayout(knopfzeile({d->btn_neu, d->btn_uebernehmen, d->btn_loeschen, d->btn_abbrechen}, {d->nav_objekttypen}));

    d->binder = new FieldBinder(d->tbl_objekttypen, this);
    d->binder->bind(d->ed_typbezeichnung, Feld_Bezeichnung);
    d->binder->bind(d->ed_bildpfad, Feld_Bildpfad);
    d->binder->bind(d->cb_rot, QStringLiteral("BeiXKundenAufRot"));
    d->binder->bind(d->cb_anzahlrot, QStringLiteral("AnzahlRotKunden"));
    for (int i = 0; i < 4; ++i)
        d->binder->bind(d->ed_artikel[i], QStringLiteral("Artikel%1").arg(i + 1));

    // Any edit, row move, state change or close redraws the preview.
    connect(d->binder, &FieldBinder::fieldEdited, this, [this] { vorschauZeigen(); });
    connect(d->tbl_objekttypen, &DataSet::currentChanged, this, [this] { vorschauZeigen(); });
    connect(d->tbl_objekttypen, &DataSet::stateChanged, this, [this] { vorschauZeigen(); });
    connect(d->tbl_objekttypen, &DataSet::closed, this, [this] { vorschauZeigen(); });
    connect(d->rg_format, &RadioGroup::itemIndexChanged, this, [this](int index) {
        // Ignores the index while no row is shown. formatZeigen blocks signals while it sets the
        // index, so only a user's click gets this far.
        if (!istOffen() || d->tbl_objekttypen->currentIndex() < 0 || index < 0)
            return;
        const int format = index == 0 ? FormatGross : FormatKlein;
        // Only a real change is written, so clicking the format that is already chosen does not
        // touch the row.
        if (d->tbl_objekttypen->asInt(Feld_Format) != format)
            abfangen(this, [&] { d->tbl_objekttypen->setValue(Feld_Format, format); });
    });

    connect(d->btn_neu, &QPushButton::clicked, this, &TObjekttypenSeite::btn_neuClick);
    connect(d->btn_uebernehmen, &QPushButton::clicked, this, &TObjekttypenSeite::btn_uebernehmenClick);
    connect(d->btn_loeschen, &QPushButton::clicked, this, &TObjekttypenSeite::btn_loeschenClick);
    connect(d->btn_abbrechen, &QPushButton::clicked, this, &TObjekttypenSeite::btn_abbrechenClick);
    connect(d->btn_bildpfad, &QToolButton::clicked, this, &TObjekttypenSeite::btn_bildpfadClick);
    connect(d->pn_farbe, &QPushButton::clicked, this, &TObjekttypenSeite::pn_farbeClick);
    vorschauZeigen();
}

bool TObjekttypenSeite::istOffen() const { return d->tbl_objekttypen->isOpen(); }

// A second open is ignored. If opening fails, abfangen handles the error and the page still
// registers for article picks.
void TObjekttypenSeite::oeffnen() {
    if (istOffen())
        return;
    abfangen(this, [&] {
        d->tbl_objekttypen->open();
        d->tbl_objekttypen->first();
    });
    // Registered on each open and removed in schliessen and the destructor, so picks only arrive
    // while the page is shown.
    for (const QString* code : ArtikelCodes)
        ArtikelEmpfaengerListe::add(*code, this);
    vorschauZeigen();
}

void TObjekttypenSeite::schliessen() {
    // The receivers are removed first, even when the table is already closed.
    ArtikelEmpfaengerListe::remove(this);
    if (!istOffen())
        return;
    // A pending edit is posted; if that fails, it is cancelled so that close never runs while the
    // row is being edited.
    if (d->tbl_objekttypen->isEditing() && !typSpeichern())
        d->tbl_objekttypen->cancel();
    d->tbl_objekttypen->close();
}

void TObjekttypenSeite::ausstehendeSpeichern() {
    // Unlike schliessen, this posts directly instead of going through typSpeichern.
    if (!istOffen() || !d->tbl_objekttypen->isEditing())
        return;
    try {
        d->tbl_objekttypen->post();
    } catch (const Fehler&) {
        // Closing the plan window does not stop for it: the change is dropped.
        d->tbl_objekttypen->cancel();
    }
}

void TObjekttypenSeite::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as minimizing. Only a show or hide by
    // the program opens or closes the table.
    if (!event->spontaneous())
        oeffnen();
}

void TObjekttypenSeite::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        schliessen();
}

// Returns true when nothing is pending; otherwise it returns what abfangen reports for the post.
bool TObjekttypenSeite::typSpeichern() {
    if (!d->tbl_objekttypen->isEditing())
        return true;
    return abfangen(this, [&] { d->tbl_objekttypen->post(); });
}

void TObjekttypenSeite::btn_neuClick() {
    // A pending row that cannot be saved blocks creating a new one.
    if (!istOffen() || !typSpeichern())
        return;
    abfangen(this, [&] {
        d->tbl_objekttypen->append();
        NeuenObjekttypBelegen(*d->tbl_objekttypen);
    });
    // The binder is reloaded because NeuenObjekttypBelegen set the values on the DataSet directly.
    d->binder->load();
    vorschauZeigen();
    d->ed_typbezeichnung->setFocus();
}

void TObjekttypenSeite::btn_uebernehmenClick() {
    // When the table is closed, accepting only moves the focus.
    if (istOffen() && !typSpeichern())
        return;
    d->btn_neu->setFocus();
}

void TObjekttypenSeite::btn_abbrechenClick() {
    if (istOffen() && d->tbl_objekttypen->isEditing())
        d->tbl_objekttypen->cancel();
    vorschauZeigen();
}

void TObjekttypenSeite::btn_loeschenClick() {
    if (!istOffen() || d->tbl_objekttypen->isEmpty() || d->tbl_objekttypen->currentIndex() < 0)
        return;
    if (!seam::ask(frm_strings.text(QStringLiteral("am_1")), QString(), this))
        return;
    // Objects of the type stay; the plan no longer draws them.
    abfangen(this, [&] {
        // An appended row that was never posted is cancelled rather than removed.
        if (d->tbl_objekttypen->state() == DataSet::State::Insert)
            d->tbl_objekttypen->cancel();
        else
            d->tbl_objekttypen->remove();
    });
    vorschauZeigen();
}

void TObjekttypenSeite::btn_bildpfadClick() {
    if (!istOffen() || d->tbl_objekttypen->currentIndex() < 0)
        return;
    const QString datei = seam::openFileName(artikeltexte::BilddateiTitel, BilderArchivOrdner(), artikeltexte::BilddateiFilter, this);
    // An empty name means the file dialog was cancelled, and the row stays as it was.
    if (datei.isEmpty())
        return;
    abfangen(this, [&] { d->tbl_objekttypen->setValue(Feld_Bildpfad, datei); });
    vorschauZeigen();
}

void TObjekttypenSeite::pn_farbeClick() {
    if (!istOffen() || d->tbl_objekttypen->isEmpty() || d->tbl_objekttypen->currentIndex() < 0)
        return;
    abfangen(this, [&] {
        // The row is put into edit state before the dialog opens. A cancelled dialog returns an
        // invalid colour, and then nothing is set.
        d->tbl_objekttypen->edit();
        // The stored integer becomes a colour through farbeAusWert and is turned back into an
        // integer by wertAusFarbe.
        const QColor gewaehlt = seam::color(farbeAusWert(d->tbl_objekttypen->value(Feld_Farbe).toLongLong()), this);
        if (gewaehlt.isValid())
            d->tbl_objekttypen->setValue(Feld_Farbe, wertAusFarbe(gewaehlt));
    });
    vorschauZeigen();
}

void TObjekttypenSeite::btn_artikelClick(int nummer) {
    // Does nothing when the article window does not exist or the number is outside 1 to 4.
    // Otherwise it opens that window as a picker with the slot's pick code and the slot's current
    // text.
    if (!frm_artikelstammdaten || nummer < 1 || nummer > 4)
        return;
    frm_artikelstammdaten->alsAuswahlZeigen(*ArtikelCodes[nummer - 1], d->ed_artikel[nummer - 1]->text().trimmed());
}

void TObjekttypenSeite::artikelUebernehmen(const QString& aufruferCode, const TArtikelDaten& artikel) {
    if (!istOffen() || d->tbl_objekttypen->currentIndex() < 0)
        return;
    // A caller code that matches none of the four pick codes changes nothing.
    for (int i = 0; i < 4; ++i)
        if (aufruferCode == *ArtikelCodes[i]) {
            d->tbl_objekttypen->setValue(QStringLiteral("Artikel%1").arg(i + 1), artikel.Artikel);
            // The binder is reloaded because the value went into the DataSet, not into the edit
            // field.
            d->binder->load();
        }
}

void TObjekttypenSeite::formatZeigen() {
    const bool zeile = istOffen() && d->tbl_objekttypen->currentIndex() >= 0;
    const int format = zeile ? d->tbl_objekttypen->asInt(Feld_Format) : 0;
    // Signals are blocked so that setting the index does not trigger the write-back handler. With
    // no row, or with a format other than the two known ones, the selection is cleared with -1.
    const QSignalBlocker b(d->rg_format);
    d->rg_format->setItemIndex(format == FormatGross ? 0 : format == FormatKlein ? 1 : -1);
}

void TObjekttypenSeite::vorschauZeigen() {
    formatZeigen();
    const bool zeile = istOffen() && d->tbl_objekttypen->currentIndex() >= 0;
    const QString pfad = zeile ? d->tbl_objekttypen->asString(Feld_Bildpfad) : QString();
    // The picture is loaded only on the first call or when the path changes, so edits to other
    // fields do not reload the file.
    if (pfad != d->bildPfad || !d->bildGeladen) {
        // BildLaden leaves the box empty when the file cannot be read.
        BildLaden(pfad, d->img_vorschau, 65, 53);
        d->bildPfad = pfad;
        d->bildGeladen = true;
    }
    const QString titel = zeile ? d->tbl_objekttypen->asString(Feld_Bezeichnung) : QString();
    d->lbl_vorschautitel->setToolTip(titel);
    // The title is cut with an ellipsis to fit the label's width, and the tooltip keeps the full
    // text.
    d->lbl_vorschautitel->setText(
        d->lbl_vorschautitel->fontMetrics().elidedText(titel, Qt::ElideRight, d->lbl_vorschautitel->width()));
    // Without a row, the colours keep whatever they last showed.
    if (!zeile)
        return;
    const QColor farbe = farbeAusWert(d->tbl_objekttypen->value(Feld_Farbe).toLongLong());
    // A colour that names no system colour leaves the preview as it was.
    if (!farbe.isValid())
        return;
    // The colour button and both previews all take the type's colour.
    for (QWidget* w : {static_cast<QWidget*>(d->pn_farbe), static_cast<QWidget*>(d->pn_vorschaugross),
                       static_cast<QWidget*>(d->pn_vorschauklein)})
        einfaerben(w, farbe);
}

} // namespace zelvano
