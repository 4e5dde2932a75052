/*
 * Draws three plan tabs as graphics scenes, each holding a background picture, two rulers with
 * arrows and guides, and one visual per document object, and turns mouse input on them into
 * changes to the document. TPlanLeinwand owns the three TPlanAnsicht views and keeps one
 * TObjektItem per document key in m_items. These are rebuilt when the document sends geladen and
 * kept current by its add, change, remove and picture-move signals. Items write shared state back
 * into the canvas: the current object and the grab points objektGreifpunkt and
 * hintergrundGreifpunkt. A dragged object changes the document once, on release; a dragged picture
 * changes it on every move.
 */
#include "plan/planleinwand.h"

#include "platform/colors.h"

#include <QFileInfo>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace zelvano {

namespace {

// Stacking on a tab: picture, rulers, objects (in the order of the rows),
// guides, arrows.
constexpr qreal EbeneBild = 0;
constexpr qreal EbeneLineal = 1;
constexpr qreal EbeneObjekt = 2;
constexpr qreal EbeneHilfslinie = 9;
constexpr qreal EbenePfeil = 10;

// Bildfeld lies inside the large visual, and typBild scales every type picture to its 65×53 size
// so the picture fills that box exactly.
const QSize GrossesObjekt(75, 87);
const QSize KleinesObjekt(35, 35);
const QRect Bildfeld(5, 18, 65, 53);
// The large visual's own colour until its type's colour applies.
const QColor GrossesObjektFarbe(0xFD, 0xDC, 0x99);

// The fonts of the visuals, made once.
struct Schriften {
    QFont titel, nummer, klein;
    int titelHoehe, nummerHoehe;
    // The line heights are measured once so the text boxes in paint are exactly one line high.
    Schriften() {
        titel.setPointSize(8);
        nummer.setPointSize(10);
        nummer.setBold(true);
        klein = QFont(QStringLiteral("MS Sans Serif"));
        klein.setPixelSize(13);
        klein.setBold(true);
        titelHoehe = QFontMetrics(titel).height();
        nummerHoehe = QFontMetrics(nummer).height();
    }
};
// A function-local static, so the fonts are built on the first paint rather than when the program
// starts.
const Schriften& schriften() {
    static const Schriften s;
    return s;
}

// Only exactly the left button, no Shift, Ctrl or Alt, drags.
bool nurLinks(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten) {
    // Example: Left together with Right, or Left with Shift held, returns false, so neither drags
    // anything.
    return knoepfe == Qt::LeftButton && (tasten & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

// A lowered (or raised) bevel of one pixel inside `r`.
void fase(QPainter* p, const QRect& r, bool abgesenkt) {
    const QColor hell(255, 255, 255), dunkel(128, 128, 128);
    p->setPen(abgesenkt ? dunkel : hell);
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.topLeft(), r.bottomLeft());
    p->setPen(abgesenkt ? hell : dunkel);
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
}

// A ruler with a scale: a tick every 10 pixels, a longer one with the
// value every 50.
class TLinealItem : public QGraphicsRectItem {
public:
    // Accepting no buttons lets presses on a ruler pass to the item beneath it.
    explicit TLinealItem(bool waagerecht) : m_waagerecht(waagerecht) {
        setZValue(EbeneLineal);
        setPen(Qt::NoPen);
        setBrush(QColor(0xF0, 0xF0, 0xF0));
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem* o, QWidget* w) override {
        QGraphicsRectItem::paint(p, o, w);
        const QRectF r = rect();
        QFont f = p->font();
        f.setPixelSize(8);
        p->setFont(f);
        p->setPen(QColor(80, 80, 80));
        if (m_waagerecht) {
            // Example: x 150 gets a long tick without a label; x 200 gets a long tick and the text
            // "200". x 0 is never labelled.
            for (int x = 0; x <= r.width(); x += 10) {
                const bool lang = x % 50 == 0;
                p->drawLine(QPointF(r.left() + x, r.bottom()), QPointF(r.left() + x, r.bottom() - (lang ? 7 : 3)));
                if (x % 100 == 0 && x > 0)
                    p->drawText(QPointF(r.left() + x + 2, r.top() + 8), QString::number(x));
            }
        } else {
            // the scale counts from the plan's top, as the objects' tops do
            const int start = static_cast<int>(r.top());
            // Rounds the start up to a multiple of 10 (a ruler top of 17 starts at 20), so ticks
            // fall on plan coordinates rather than on distances from the ruler's own top.
            for (int y = ((start + 9) / 10) * 10; y <= r.bottom(); y += 10) {
                const bool lang = y % 50 == 0;
                p->drawLine(QPointF(r.right(), y), QPointF(r.right() - (lang ? 7 : 3), y));
                if (y % 100 == 0) {
                    p->save();
                    p->translate(r.left() + 8, y - 2);
                    p->rotate(-90);
                    p->drawText(QPointF(0, 0), QString::number(y));
                    p->restore();
                }
            }
        }
    }

private:
    bool m_waagerecht;
};

} // namespace

// A ruler's arrow: held, it shows its guide; dragged with exactly the left
// button, it moves along its ruler.
class TPfeilItem : public QGraphicsItem {
public:
    TPfeilItem(TPlanAnsicht& ansicht, bool oben) : m_ansicht(ansicht), m_oben(oben) {
        setZValue(EbenePfeil);
        setCursor(oben ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    }
    QRectF boundingRect() const override { return QRectF(0, 0, PfeilGroesse, PfeilGroesse); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QColor(0, 0, 128));
        p->setBrush(QColor(0, 0, 200));
        QPolygonF spitze;
        if (m_oben)
            spitze << QPointF(2, 3) << QPointF(14, 3) << QPointF(8, 14);
        else
            spitze << QPointF(3, 2) << QPointF(3, 14) << QPointF(14, 8);
        p->drawPolygon(spitze);
        p->restore();
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        // The grab point is in the arrow's own coordinates and is the same canvas field the
        // background picture uses.
        m_ansicht.m_leinwand.hintergrundGreifpunkt = e->pos().toPoint();
        m_ansicht.pfeilGedrueckt(m_oben);
        e->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override {
        if (!nurLinks(e->buttons(), e->modifiers()))
            return;
        // The arrow moves along with the mouse, so the offset measured in its own coordinates is
        // only the distance since the last move. Grabbed at x 5, a move of 3 pixels gives an
        // offset of 3; after that step the mouse sits at local x 5 again.
        const QPoint versatz = e->pos().toPoint() - m_ansicht.m_leinwand.hintergrundGreifpunkt;
        m_ansicht.pfeilGezogen(m_oben, m_oben ? versatz.x() : versatz.y());
    }
    // Hides the guide whatever buttons or keys are held.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent*) override { m_ansicht.pfeilLosgelassen(m_oben); }

private:
    TPlanAnsicht& m_ansicht;
    bool m_oben;
};

QColor PlanHintergrund(int lasche) {
    // Tabs 1 and 2 have their own colours; every other number, tab 3 included, falls to the
    // default.
    switch (lasche) {
    case 1:
        return QColor(0x00, 0x80, 0x80);
    case 2:
        return farbeAusWert(13395456); // #0066CC
    default:
        return farbeAusWert(98); // #620000
    }
}

// ---------------------------------------------------------------- objects

TObjektItem::TObjektItem(TPlanLeinwand& leinwand, const TObjektSchluessel& k) : m_leinwand(leinwand), m_schluessel(k) {
    setZValue(EbeneObjekt);
    setAcceptHoverEvents(true);
    setCursor(Qt::PointingHandCursor);
    // Reads the format from the document before the scene first asks for boundingRect.
    aktualisieren();
}

void TObjektItem::aktualisieren() {
    const TPlanObjekt* o = m_leinwand.dokument().objekt(m_schluessel);
    // With no object under the key, the item keeps its old look; zeichnen and entfernen are what
    // remove such items.
    if (!o)
        return;
    // boundingRect depends on m_format, so the scene has to be told before the format changes, or
    // its index keeps the old size.
    if (m_format != o->Format)
        prepareGeometryChange();
    m_format = o->Format;
    const QColor farbe = farbeAusWert(o->farbWert());
    // An invalid colour value falls back to the large visual's colour, for small visuals too.
    m_farbe = farbe.isValid() ? farbe : GrossesObjektFarbe;
    m_titel = o->Titel;
    m_kunden = o->AnzahlKunden;
    // Only large visuals show a picture; typBild caches each picture by its path.
    m_bild = m_format == FormatGross ? m_leinwand.typBild(o->Bildpfad) : QPixmap();
    setPos(o->Position);
    update();
}

QRectF TObjektItem::boundingRect() const {
    return QRectF(QPointF(0, 0), m_format == FormatGross ? GrossesObjekt : KleinesObjekt);
}

void TObjektItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const QString nummer = QString::number(m_schluessel.Tischnummer);
    if (m_format == FormatGross) {
        // Large visual: the title sits top left, the number sits top right in blue, the picture is
        // in Bildfeld, and "#Kunden" with its count shares one line at y 72, left- and
        // right-aligned.
        const QRect r(QPoint(0, 0), GrossesObjekt);
        p->fillRect(r, m_farbe);
        fase(p, r.adjusted(1, 1, -1, -1), true);
        if (!m_bild.isNull())
            p->drawPixmap(Bildfeld.topLeft(), m_bild);
        const Schriften& s = schriften();
        p->setFont(s.titel);
        p->setPen(Qt::black);
        p->drawText(QRect(4, 4, 42, s.titelHoehe), Qt::AlignLeft | Qt::AlignTop, m_titel);
        p->drawText(QRect(5, 72, 64, s.titelHoehe), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("#Kunden"));
        p->drawText(QRect(5, 72, 64, s.titelHoehe), Qt::AlignRight | Qt::AlignTop, QString::number(m_kunden));
        p->setFont(s.nummer);
        p->setPen(QColor(0x00, 0x00, 0xFF));
        p->drawText(QRect(46, 2, 25, s.nummerHoehe), Qt::AlignRight | Qt::AlignTop, nummer);
    } else {
        const QRect r(QPoint(0, 0), KleinesObjekt);
        p->fillRect(r, m_farbe);
        // raised outer bevel, two pixels, then the lowered inner one
        fase(p, r.adjusted(0, 0, -1, -1), false);
        fase(p, r.adjusted(1, 1, -2, -2), false);
        fase(p, r.adjusted(2, 2, -3, -3), true);
        p->setFont(schriften().klein);
        p->setPen(Qt::black);
        p->drawText(r, Qt::AlignCenter, nummer);
    }
}

// Set on entering and on every hover move, so the object under the pointer stays current after the
// view has cleared it.
void TObjektItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) { m_leinwand.setAktuelles(m_schluessel.Tischnummer, m_format); }

void TObjektItem::hoverMoveEvent(QGraphicsSceneHoverEvent*) { m_leinwand.setAktuelles(m_schluessel.Tischnummer, m_format); }

// Accepting the press makes the move and release events come to this item.
void TObjektItem::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    m_leinwand.setAktuelles(m_schluessel.Tischnummer, m_format);
    m_leinwand.objektGreifpunkt = e->pos().toPoint();
    m_gezogen = false;
    e->accept();
}

void TObjektItem::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
    m_leinwand.setAktuelles(m_schluessel.Tischnummer, m_format);
    // A fixed plan or any other mix of buttons and keys still updates the current object, but
    // nothing moves.
    if (m_leinwand.fixiert() || !nurLinks(e->buttons(), e->modifiers()))
        return;
    // Example: an item at (100,50) grabbed at (10,10), with the mouse now at local (14,12), gives
    // (104,52) before clamping. The limits come from the first tab's view size, for every tab.
    const QPoint neu = pos().toPoint() + (e->pos().toPoint() - m_leinwand.objektGreifpunkt);
    const QPoint begrenzt = ZiehenBegrenzen(neu, m_format, m_leinwand.planFlaeche());
    // m_gezogen is set only when the position really changed, so a click without movement sends
    // nothing to the document.
    if (begrenzt != pos().toPoint()) {
        setPos(begrenzt);
        m_gezogen = true;
    }
}

void TObjektItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    if (m_gezogen) {
        m_gezogen = false;
        // One step for the whole drag.
        m_leinwand.dokument().verschieben(m_schluessel, pos().toPoint());
    }
    // Sent after any drag has been stored, so a drag that ends on the item also counts as a click.
    if (e->button() == Qt::LeftButton && boundingRect().contains(e->pos()))
        emit m_leinwand.objektGeklickt();
}

void TObjektItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* e) {
    // The object becomes current first, so the menu's commands act on this object.
    m_leinwand.setAktuelles(m_schluessel.Tischnummer, m_format);
    emit m_leinwand.objektMenue(e->screenPos());
    e->accept();
}

// ---------------------------------------------------------------- background picture

TBildItem::TBildItem(TPlanLeinwand& leinwand, int lasche) : m_leinwand(leinwand), m_lasche(lasche) {
    setZValue(EbeneBild);
    setTransformationMode(Qt::FastTransformation);
    // Stays hidden until bilderLaden loads a picture for this tab.
    hide();
}

void TBildItem::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    m_leinwand.hintergrundGreifpunkt = e->pos().toPoint();
    e->accept();
}

void TBildItem::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
    if (m_leinwand.fixiert() || !nurLinks(e->buttons(), e->modifiers()))
        return;
    const QPoint neu = pos().toPoint() + (e->pos().toPoint() - m_leinwand.hintergrundGreifpunkt);
    // The picture does not move itself: the document stores the clamped position and the canvas
    // places the item on bildPositionGeaendert. Example: (−5, 0) is stored as (0, 2).
    m_leinwand.dokument().bildVerschieben(m_lasche, BildZiehenBegrenzen(neu));
}

// ---------------------------------------------------------------- one tab

TPlanAnsicht::TPlanAnsicht(TPlanLeinwand& leinwand, int lasche, QWidget* parent)
    : QGraphicsView(parent), m_leinwand(leinwand), m_lasche(lasche) {
    setObjectName(QStringLiteral("pn_lasche%1").arg(lasche));
    auto* szene = new QGraphicsScene(this);
    setScene(szene);
    setBackgroundBrush(PlanHintergrund(lasche));
    setFrameShape(QFrame::NoFrame);
    // With no scroll bars and top-left alignment, scene coordinates equal viewport pixels, since
    // linealeAnpassen sets the scene to the viewport's size.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Tracking delivers moves with no button held, so mouseMoveEvent can clear the current object.
    viewport()->setMouseTracking(true);
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);

    m_bild = new TBildItem(leinwand, lasche);
    szene->addItem(m_bild);
    m_oberesLineal = new TLinealItem(true);
    m_linkesLineal = new TLinealItem(false);
    szene->addItem(m_oberesLineal);
    szene->addItem(m_linkesLineal);
    for (QGraphicsRectItem** linie : {&m_senkrecht, &m_waagerecht}) {
        *linie = szene->addRect(QRectF(), Qt::NoPen, QColor(255, 255, 255));
        (*linie)->setZValue(EbeneHilfslinie);
        (*linie)->setAcceptedMouseButtons(Qt::NoButton);
        (*linie)->hide();
    }
    m_oben = new TPfeilItem(*this, true);
    m_links = new TPfeilItem(*this, false);
    szene->addItem(m_oben);
    szene->addItem(m_links);
    // Runs last because it places the rulers and arrows created above.
    linealeAnpassen();
}

QSize TPlanAnsicht::flaeche() const { return viewport()->size(); }

QRect TPlanAnsicht::obererPfeilRechteck() const { return QRect(m_obererPfeil, 0, PfeilGroesse, PfeilGroesse); }

// The left arrow's position counts from below the top ruler: 0 puts it at y 17.
QRect TPlanAnsicht::linkerPfeilRechteck() const {
    return QRect(0, LinealBreite + m_linkerPfeil, PfeilGroesse, PfeilGroesse);
}

void TPlanAnsicht::setObererPfeil(int links) {
    m_obererPfeil = links;
    m_oben->setPos(obererPfeilRechteck().topLeft());
}

void TPlanAnsicht::setLinkerPfeil(int oben) {
    m_linkerPfeil = oben;
    m_links->setPos(linkerPfeilRechteck().topLeft());
}

// The arrows keep their stored positions on resize and are not clamped to the new size.
void TPlanAnsicht::linealeAnpassen() {
    const QSize f = flaeche();
    scene()->setSceneRect(0, 0, f.width(), f.height());
    m_oberesLineal->setRect(0, 0, f.width(), LinealBreite);
    m_linkesLineal->setRect(0, LinealBreite, LinealBreite, std::max(0, f.height() - LinealBreite));
    setObererPfeil(m_obererPfeil);
    setLinkerPfeil(m_linkerPfeil);
}

void TPlanAnsicht::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    linealeAnpassen();
}

void TPlanAnsicht::mouseMoveEvent(QMouseEvent* event) {
    // Over the free plan area the current object is forgotten, unless a
    // drag is going on.
    if (!dynamic_cast<TObjektItem*>(itemAt(event->position().toPoint())) && !nurLinks(event->buttons(), event->modifiers()))
        m_leinwand.aktuellesLeeren();
    QGraphicsView::mouseMoveEvent(event);
}

void TPlanAnsicht::pfeilGedrueckt(bool oben) {
    const QSize plan = flaeche();
    if (oben) {
        m_senkrecht->setRect(SenkrechteHilfslinie(m_obererPfeil, plan));
        m_senkrecht->show();
    } else {
        m_waagerecht->setRect(WaagerechteHilfslinie(m_linkerPfeil, plan));
        m_waagerecht->show();
    }
}

void TPlanAnsicht::pfeilGezogen(bool oben, int versatz) {
    const QSize plan = flaeche();
    if (oben) {
        // The arrow moves first because the guide is computed from the new m_obererPfeil.
        setObererPfeil(ObererPfeilZiehen(m_obererPfeil, versatz, plan));
        m_senkrecht->setRect(SenkrechteHilfslinie(m_obererPfeil, plan));
    } else {
        setLinkerPfeil(LinkerPfeilZiehen(m_linkerPfeil, versatz, plan));
        m_waagerecht->setRect(WaagerechteHilfslinie(m_linkerPfeil, plan));
    }
}

void TPlanAnsicht::pfeilLosgelassen(bool oben) {
    // Hidden as a line of no length at the ruler's corner.
    if (oben)
        m_senkrecht->setRect(LinealBreite, LinealBreite, 1, 0);
    else
        m_waagerecht->setRect(LinealBreite, LinealBreite, 0, 1);
    (oben ? m_senkrecht : m_waagerecht)->hide();
}

// ---------------------------------------------------------------- the canvas

TPlanLeinwand::TPlanLeinwand(TPlanDokument& dokument, QObject* parent) : QObject(parent), m_dokument(dokument) {
    // The views get the tab numbers 1 to 3 and are kept as QPointer, which turns null when a view
    // is destroyed elsewhere.
    for (int i = 0; i < 3; ++i)
        m_ansichten[i] = new TPlanAnsicht(*this, i + 1);
    connect(&m_dokument, &TPlanDokument::geladen, this, [this] { allesZeichnen(); });
    connect(&m_dokument, &TPlanDokument::objektHinzugefuegt, this, [this](const TObjektSchluessel& k) { zeichnen(k); });
    connect(&m_dokument, &TPlanDokument::objektGeaendert, this, [this](const TObjektSchluessel& k) {
        if (TObjektItem* item = m_items.value(k))
            item->aktualisieren();
    });
    connect(&m_dokument, &TPlanDokument::objektEntfernt, this, [this](const TObjektSchluessel& k) { entfernen(k); });
    connect(&m_dokument, &TPlanDokument::bildPositionGeaendert, this, [this](int lasche) {
        if (TPlanAnsicht* a = ansicht(lasche))
            a->bild()->setPos(m_dokument.bildPosition(lasche));
    });
    allesZeichnen();
}

TPlanLeinwand::~TPlanLeinwand() {
    // The items refer to the canvas: the views (wherever they sit) go first.
    for (QPointer<TPlanAnsicht>& a : m_ansichten)
        delete a.data();
}

// Any tab outside 1 to 3 gives null, and zeichnen then drops the object.
TPlanAnsicht* TPlanLeinwand::ansicht(int lasche) const { return lasche >= 1 && lasche <= 3 ? m_ansichten[lasche - 1].data() : nullptr; }

// Every tab's drag limits use the first view's size, or an empty size once that view is gone.
QSize TPlanLeinwand::planFlaeche() const { return m_ansichten[0] ? m_ansichten[0]->flaeche() : QSize(); }

void TPlanLeinwand::setAktuelles(int nummer, int format) {
    m_aktuelles.Nummer = nummer;
    m_aktuelles.Format = format;
}

TObjektItem* TPlanLeinwand::grossesObjekt(int lasche, int nummer) const {
    TObjektItem* item = m_items.value({lasche, nummer});
    // Null both when no item exists and when the item has the other format.
    return item && item->format() == FormatGross ? item : nullptr;
}

TObjektItem* TPlanLeinwand::kleinesObjekt(int lasche, int nummer) const {
    TObjektItem* item = m_items.value({lasche, nummer});
    return item && item->format() == FormatKlein ? item : nullptr;
}

TObjektItem* TPlanLeinwand::objektItem(const TObjektSchluessel& k) const { return m_items.value(k); }

bool TPlanLeinwand::zeichnen(const TObjektSchluessel& k) {
    const TPlanObjekt* o = m_dokument.objekt(k);
    TPlanAnsicht* a = ansicht(k.Ort);
    // An unknown key, a tab without a view, an unknown format or a number outside 1 to 10000
    // removes any existing item and returns false. Example: Ort 4 has no view.
    if (!o || !a || (o->Format != FormatGross && o->Format != FormatKlein) || k.Tischnummer < 1 || k.Tischnummer > 10000) {
        entfernen(k);
        return false;
    }
    // An existing item is refreshed rather than added a second time.
    if (TObjektItem* item = m_items.value(k)) {
        item->aktualisieren();
        return true;
    }
    auto* item = new TObjektItem(*this, k);
    a->scene()->addItem(item);
    m_items.insert(k, item);
    return true;
}

void TPlanLeinwand::entfernen(const TObjektSchluessel& k) {
    // take returns null for an unknown key, and deleting null does nothing. The current object is
    // matched by number only, on any tab.
    delete m_items.take(k);
    if (m_aktuelles.Nummer == k.Tischnummer)
        m_aktuelles.leeren();
}

void TPlanLeinwand::allesZeichnen() {
    // All items are deleted and the current object is cleared before the redraw, so no pointer to
    // a deleted item is left.
    qDeleteAll(m_items);
    m_items.clear();
    m_aktuelles.leeren();
    for (const TObjektSchluessel& k : m_dokument.schluessel())
        zeichnen(k);
    // The picture positions come from the document, so they are restored along with the objects.
    for (int lasche = 1; lasche <= 3; ++lasche)
        if (TPlanAnsicht* a = ansicht(lasche))
            a->bild()->setPos(m_dokument.bildPosition(lasche));
}

void TPlanLeinwand::bilderLaden(const QString& pfad1, const QString& pfad2, const QString& pfad3) {
    const QString pfade[3] = {pfad1, pfad2, pfad3};
    for (int lasche = 1; lasche <= 3; ++lasche) {
        TPlanAnsicht* a = ansicht(lasche);
        if (!a)
            continue;
        TBildItem* bild = a->bild();
        // Each tab starts hidden and empty, so a path that fails to load leaves no old picture
        // behind. The position is set whether or not a picture loaded.
        bild->hide();
        bild->setPixmap(QPixmap());
        const QString datei = GrafikDatei(pfade[lasche - 1]);
        QImage img;
        if (!datei.isEmpty() && QFileInfo(datei).isFile() && img.load(datei)) {
            bild->setPixmap(QPixmap::fromImage(img));
            bild->show();
        }
        bild->setPos(m_dokument.bildPosition(lasche));
    }
}

QPixmap TPlanLeinwand::typBild(const QString& bildpfad) {
    const QString datei = bildpfad.trimmed();
    if (datei.isEmpty())
        return QPixmap();
    // Failed loads are cached as a null pixmap too, so a path is tried only once for the life of
    // the canvas.
    auto it = m_bilder.constFind(datei);
    if (it != m_bilder.constEnd())
        return it.value();
    QPixmap bild;
    QImage img;
    // A missing file, a folder or a file that is no picture leaves the box empty.
    if (QFileInfo(datei).isFile() && img.load(datei))
        bild = QPixmap::fromImage(img.scaled(Bildfeld.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_bilder.insert(datei, bild);
    return bild;
}

} // namespace zelvano
