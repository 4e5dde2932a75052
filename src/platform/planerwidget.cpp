/*
 * Draws and drives the week planner. A Planer holds a title bar with paging buttons, a PlanerKopf
 * heading row and a scrolling PlanerFlaeche; the area owns the appointments, first day, visible
 * row range, selection and drag state, and Planer reads and writes those fields directly. Layout
 * is recomputed from the current size and scroll value whenever it is needed (anordnen), so
 * painting, hit tests and rectangle queries agree. User actions are only emitted as Planer
 * signals; the shown appointments change only when a new list comes through setTermine. The file
 * also sets up a German month calendar with its own weekday headings and a small subject/notes
 * dialog.
 */
#include "platform/planerwidget.h"
#include "platform/planerwidget_p.h"

#include "platform/colors.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvano {

namespace {

constexpr double kZeitBreite = 48.0;

// A stored colour as drawn; one that names no colour (an unknown system
// colour, 0xFFFFFFFF from elsewhere) is the planner's default.
QColor terminfarbe(qint32 wert) {
    QColor c = farbeAusWert(wert);
    if (!c.isValid())
        c = farbeAusWert(planer::Standardfarbe);
    // Alpha is forced to 255, so appointments are always drawn opaque.
    c.setAlpha(255);
    return c;
}

// Lightness above 120 gets black text, anything darker white.
QColor schriftAuf(const QColor& grund) { return grund.lightness() > 120 ? QColor(Qt::black) : QColor(Qt::white); }

// The six symbols, drawn into a square.
void symbolZeichnen(QPainter& p, int symbol, const QRectF& feld) {
    // A negative value (-1 from GezeigtesSymbol) draws nothing; any value above 4 falls to the
    // clock.
    if (symbol < 0)
        return;
    const QRectF r = feld.adjusted(2, 2, -2, -2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (symbol) {
    case 0: // dot
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 200));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        break;
    case 1: { // important
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(r);
        p.setBrush(Qt::white);
        const double b = r.width() / 6;
        p.drawRect(QRectF(r.center().x() - b / 2, r.top() + r.height() * 0.18, b, r.height() * 0.42));
        p.drawRect(QRectF(r.center().x() - b / 2, r.top() + r.height() * 0.68, b, b));
        break;
    }
    case 2: { // done
        QPen stift(QColor(20, 140, 40), std::max(1.5, r.width() / 5));
        p.setPen(stift);
        QPainterPath haken;
        haken.moveTo(r.left() + r.width() * 0.1, r.top() + r.height() * 0.55);
        haken.lineTo(r.left() + r.width() * 0.4, r.bottom() - r.height() * 0.1);
        haken.lineTo(r.right() - r.width() * 0.05, r.top() + r.height() * 0.1);
        p.drawPath(haken);
        break;
    }
    case 3: { // star
        QPainterPath stern;
        const QPointF m = r.center();
        const double aussen = r.width() / 2, innen = aussen * 0.45;
        // Ten points alternate between the outer and inner radius every 36 degrees, starting
        // straight up, which gives a five-pointed star.
        for (int i = 0; i < 10; ++i) {
            const double w = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const double rad = i % 2 ? innen : aussen;
            const QPointF q(m.x() + rad * std::cos(w), m.y() + rad * std::sin(w));
            i ? stern.lineTo(q) : stern.moveTo(q);
        }
        stern.closeSubpath();
        p.setPen(QPen(QColor(150, 100, 0), 1));
        p.setBrush(QColor(250, 200, 20));
        p.drawPath(stern);
        break;
    }
    case 4: { // flag
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(r.left() + 2, r.top()), QPointF(r.left() + 2, r.bottom()));
        QPainterPath fahne;
        fahne.moveTo(r.left() + 2, r.top());
        fahne.lineTo(r.right(), r.top() + r.height() * 0.25);
        fahne.lineTo(r.left() + 2, r.top() + r.height() * 0.5);
        fahne.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 110, 20));
        p.drawPath(fahne);
        break;
    }
    default: { // clock
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        const QPointF m = r.center();
        p.drawLine(m, QPointF(m.x(), r.top() + r.height() * 0.2));
        p.drawLine(m, QPointF(r.right() - r.width() * 0.25, m.y()));
        break;
    }
    }
    p.restore();
}

} // namespace

// ================================================================ headings

PlanerKopf::PlanerKopf(Planer* planer, QWidget* parent) : QWidget(parent), m_planer(planer) {
    setObjectName(QStringLiteral("pl_kopf"));
}

// One text line plus 8 pixels high; the width is only a hint, since the layout stretches it.
QSize PlanerKopf::sizeHint() const { return {300, fontMetrics().height() + 8}; }

void PlanerKopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const PlanerFlaeche* f = m_planer->m_flaeche;
    const planer::Raster r = f->raster();
    // The viewport's x offset inside the scroll area's frame lines the headings up with the day
    // columns below.
    const int links = f->viewport()->x();
    const QStringList texte = m_planer->kopfTexte();
    p.setPen(palette().color(QPalette::Mid));
    for (int i = 0; i < planer::Tage; ++i) {
        const QRectF feld(links + r.spaltenX(i), 0, r.spaltenBreite, height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(feld.topLeft(), feld.bottomLeft());
        p.setPen(palette().color(QPalette::ButtonText));
        // Each heading is elided to its column width less 4 pixels; texte.value gives an empty
        // text for a missing index.
        p.drawText(feld, Qt::AlignCenter, fontMetrics().elidedText(texte.value(i), Qt::ElideRight, int(feld.width()) - 4));
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

// ================================================================ drawing area

PlanerFlaeche::PlanerFlaeche(Planer* planer, QWidget* parent) : QAbstractScrollArea(parent), m_planer(planer) {
    setObjectName(QStringLiteral("pl_termine"));
    setFocusPolicy(Qt::StrongFocus);
    // Only vertical scrolling: the seven columns always share the viewport width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(false);
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

planer::Raster PlanerFlaeche::raster() const {
    planer::Raster r;
    r.ersterTag = m_erster;
    r.zeitBreite = kZeitBreite;
    // Example: a 748-pixel viewport gives (748 − 48) / 7 = 100 per column; the width never drops
    // below 1.
    r.spaltenBreite = std::max(1.0, (viewport()->width() - kZeitBreite) / planer::Tage);
    r.zeilenHoehe = m_zeilenHoehe;
    // With the scroll value as versatz, all geometry from raster() is in viewport coordinates.
    r.versatz = verticalScrollBar()->value();
    return r;
}

double PlanerFlaeche::titelHoehe() const { return fontMetrics().height() + 2; }

void PlanerFlaeche::masseAnpassen(bool zumBereich) {
    const double alteHoehe = m_zeilenHoehe;
    // Keeps the top row across a height change: at 22 per row, scroll value 352 is row 16; at a
    // new height of 30, row 16 is set again as 480.
    const int alteZeile = alteHoehe > 0 ? int(std::lround(verticalScrollBar()->value() / alteHoehe)) : 0;
    m_zeilenHoehe = planer::Zeilenhoehe(viewport()->height(), m_bereich, m_ganzeHoehe);
    // The content is always all 48 rows, of which one viewport stays visible at the end: 48 × 22 =
    // 1056 pixels in a 400-pixel viewport scroll from 0 to 656.
    const int inhalt = int(std::ceil(planer::ZeilenProTag * m_zeilenHoehe));
    verticalScrollBar()->setRange(0, std::max(0, inhalt - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, int(m_zeilenHoehe)));
    // With zumBereich, the first row of the day range is scrolled to the top instead.
    const int zeile = zumBereich ? m_bereich.erste : alteZeile;
    verticalScrollBar()->setValue(int(std::lround(zeile * m_zeilenHoehe)));
    viewport()->update();
}

QVector<PlanerFlaeche::Gezeichnet> PlanerFlaeche::anordnen() const {
    QVector<Gezeichnet> alle;
    const planer::Raster r = raster();
    // Every drawn appointment is at least a title line plus 2 pixels tall, so zero-length ones
    // stay visible and clickable. The lanes are computed from these enlarged spans.
    const double mindest = titelHoehe() + 2;
    for (int spalte = 0; spalte < planer::Tage; ++spalte) {
        const QDate tag = m_erster.addDays(spalte);
        QVector<int> welche;
        QVector<planer::Spanne> spannen;
        for (int i = 0; i < m_termine.size(); ++i) {
            if (auto s = planer::TerminSpanne(m_termine[i], tag, r.zeilenHoehe)) {
                s->unten = std::max(s->unten, s->oben + mindest);
                // welche and spannen stay parallel: welche[k] is the index in m_termine of
                // spannen[k] and spuren[k].
                welche.append(i);
                spannen.append(*s);
            }
        }
        const QVector<planer::Spur> spuren = planer::Spuren(spannen);
        for (int k = 0; k < welche.size(); ++k) {
            // Lanes share the column equally: in a 100-pixel column with two lanes, each is 50
            // wide and lane 1 starts 50 to the right.
            const double breite = r.spaltenBreite / spuren[k].spuren;
            const double x = r.spaltenX(spalte) + spuren[k].spur * breite;
            // An appointment over several days yields one entry per day column it touches; the top
            // is moved up by versatz into viewport coordinates.
            alle.append({welche[k], spalte,
                         QRectF(x, spannen[k].oben - r.versatz, breite, spannen[k].unten - spannen[k].oben)});
        }
    }
    return alle;
}

std::optional<PlanerFlaeche::Gezeichnet> PlanerFlaeche::terminBei(QPointF p) const {
    const QVector<Gezeichnet> alle = anordnen();
    // Searched from the end, because later entries are painted over earlier ones, so a click hits
    // the topmost.
    for (auto it = alle.crbegin(); it != alle.crend(); ++it)
        if (it->rechteck.contains(p))
            return *it;
    return std::nullopt;
}

void PlanerFlaeche::terminZeichnen(QPainter& p, const PlanerTermin& t, const QRectF& ganz, bool gewaehlt) const {
    const QRectF r = ganz.adjusted(1.5, 0.5, -1.5, -0.5);
    // Rectangles too small after the inset are not drawn at all.
    if (r.width() < 2 || r.height() < 2)
        return;
    const QColor farbe = terminfarbe(t.farbe);
    const QColor rand = farbe.darker(170);
    QPainterPath umriss;
    if (t.form == 1)
        umriss.addRoundedRect(r, 5, 5);
    else
        umriss.addRect(r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(umriss, farbe);
    // Clipping to the outline keeps the title line, symbol and text inside rounded corners. It is
    // switched off before the border is drawn so the border is not cut.
    p.setClipPath(umriss);
    const double titel = std::min(titelHoehe(), r.height());
    const QRectF titelfeld(r.left(), r.top(), r.width(), titel);
    p.setPen(rand);
    if (r.height() > titel + 1)
        p.drawLine(QPointF(r.left(), titelfeld.bottom()), QPointF(r.right(), titelfeld.bottom()));
    symbolZeichnen(p, planer::GezeigtesSymbol(t.symbol), QRectF(r.left(), r.top(), titel, titel));
    p.setPen(schriftAuf(farbe));
    const QRectF textfeld = titelfeld.adjusted(titel + 1, 0, -3, 0);
    p.drawText(textfeld, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(planer::TerminTitel(t), Qt::ElideRight, int(textfeld.width())));
    // The subject is repeated in the body only when there is room below the title.
    if (r.height() > titel + 4 && !t.betreff.isEmpty())
        p.drawText(QRectF(r.left() + 4, titelfeld.bottom() + 2, r.width() - 8, r.height() - titel - 3),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t.betreff);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    // The selected appointment gets a thicker border in the highlight colour.
    p.setPen(gewaehlt ? QPen(palette().color(QPalette::Highlight), 2.5) : QPen(rand, 1));
    p.drawPath(umriss);
    p.restore();
}

void PlanerFlaeche::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const planer::Raster r = raster();
    const int h = viewport()->height();
    const int w = viewport()->width();
    const QPalette& pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    p.fillRect(QRectF(0, 0, r.zeitBreite, h), pal.color(QPalette::Button));

    const QColor stunde = pal.color(QPalette::Mid);
    const QColor halbe = pal.color(QPalette::Midlight);
    // Runs to 48 inclusive so the day's bottom edge gets a line. Rows wholly above the viewport
    // are skipped, and the loop stops at the first row below it.
    for (int zeile = 0; zeile <= planer::ZeilenProTag; ++zeile) {
        const double y = r.zeilenY(zeile);
        if (y + r.zeilenHoehe < 0)
            continue;
        if (y > h)
            break;
        p.setPen(zeile % 2 ? halbe : stunde);
        // Hour lines cross the time column, while half-hour lines start right of it; hour labels
        // span two rows.
        p.drawLine(QPointF(zeile % 2 ? r.zeitBreite : 0, y), QPointF(w, y));
        if (zeile % 2 == 0 && zeile < planer::ZeilenProTag) {
            p.setPen(pal.color(QPalette::ButtonText));
            p.drawText(QRectF(0, y + 1, r.zeitBreite - 4, r.zeilenHoehe * 2 - 2), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("%1:00").arg(zeile / 2, 2, 10, QLatin1Char('0')));
        }
    }
    p.setPen(stunde);
    for (int spalte = 0; spalte <= planer::Tage; ++spalte)
        p.drawLine(QPointF(r.spaltenX(spalte), 0), QPointF(r.spaltenX(spalte), h));

    if (m_auswahl) {
        // The selection may run upward or downward from the pressed row, so its ends are ordered
        // first.
        const int von = std::min(m_auswahl->zeile, m_auswahlEnde), bis = std::max(m_auswahl->zeile, m_auswahlEnde);
        QColor markiert = pal.color(QPalette::Highlight);
        markiert.setAlpha(110);
        p.fillRect(QRectF(r.spaltenX(m_auswahl->spalte) + 1, r.zeilenY(von) + 1, r.spaltenBreite - 1,
                          (bis - von + 1) * r.zeilenHoehe - 1),
                   markiert);
    }

    // Only entries reaching into the viewport are painted; their order decides which one lies on
    // top.
    for (const Gezeichnet& g : anordnen())
        if (g.rechteck.bottom() >= 0 && g.rechteck.top() <= h)
            terminZeichnen(p, m_termine[g.index], g.rechteck, m_termine[g.index].schluessel == m_gewaehlt);

    if (m_gezogen && m_ziel) {
        if (const auto z = zielZeiten()) {
            // The dashed drop frame is placed from the target day's midnight, so a start moved
            // onto the previous day lies above row 0. It is at least a title line high.
            const double oben = r.zeilenY(0) + QDateTime(m_erster.addDays(m_ziel->spalte), QTime(0, 0)).secsTo(z->start) *
                                                   r.zeilenHoehe / 1800.0;
            const double hoehe = std::max(z->start.secsTo(z->ende) * r.zeilenHoehe / 1800.0, titelHoehe());
            p.setPen(QPen(pal.color(QPalette::Highlight), 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(r.spaltenX(m_ziel->spalte) + 2, oben, r.spaltenBreite - 4, hoehe));
        }
    }
}

void PlanerFlaeche::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // In full-height mode a resize rescales the rows and returns to the day range; otherwise it
    // keeps the top row. The headings are repainted because the column widths change.
    masseAnpassen(m_ganzeHoehe);
    m_planer->m_kopf->update();
}

// Everything is drawn from the current scroll value, so a repaint is all scrolling needs.
void PlanerFlaeche::scrollContentsBy(int, int) { viewport()->update(); }

std::optional<planer::Zeitraum> PlanerFlaeche::zielZeiten() const {
    if (!m_ziel)
        return std::nullopt;
    const PlanerTermin* t = m_planer->termin(m_ziehen);
    if (!t)
        return std::nullopt;
    const planer::Zeitraum alt = planer::Bereinigt(t->start, t->ende);
    // m_griff keeps the grip point. Pressed at 09:00 on an appointment starting 08:30 (m_griff
    // 1800) and dropped on the 14:00 slot, it starts at 13:30 with its old length.
    const QDateTime feld = planer::BereichZeiten(m_erster.addDays(m_ziel->spalte), m_ziel->zeile, m_ziel->zeile).start;
    const QDateTime start = feld.addSecs(-m_griff);
    return planer::Zeitraum{start, start.addSecs(alt.start.secsTo(alt.ende))};
}

void PlanerFlaeche::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    const auto treffer = terminBei(pos);
    // Other buttons only select the appointment under the cursor (such as a right click before the
    // context menu). They start no selection or drag, and on empty space they keep the current
    // selection.
    if (event->button() != Qt::LeftButton) {
        if (treffer)
            m_gewaehlt = m_termine[treffer->index].schluessel;
        viewport()->update();
        return;
    }
    // A left press always ends any earlier row selection and drag state.
    m_auswahl.reset();
    m_ziehen.clear();
    m_gezogen = false;
    if (treffer) {
        const PlanerTermin& t = m_termine[treffer->index];
        m_gewaehlt = t.schluessel;
        viewport()->update();
        if (planer::TeilAn(treffer->rechteck, pos, titelHoehe()) == planer::Teil::Symbol) {
            // a copy: the owner hands over new appointments while handling it
            const QString schluessel = t.schluessel;
            emit m_planer->symbolGeklickt(schluessel);
            return;
        }
        // A drag is prepared only when the press lies on a day slot. The press point is kept for
        // the drag-distance test, and m_griff for where the appointment is held.
        if (const auto feld = planer::FeldAn(raster(), pos)) {
            m_ziehen = t.schluessel;
            m_druck = event->position().toPoint();
            const QDateTime gedrueckt =
                planer::BereichZeiten(m_erster.addDays(feld->spalte), feld->zeile, feld->zeile).start;
            m_griff = planer::Bereinigt(t.start, t.ende).start.secsTo(gedrueckt);
        }
        return;
    }
    // A press on empty space unselects the appointment and starts a row selection at the pressed
    // slot.
    m_gewaehlt.clear();
    if (const auto feld = planer::FeldAn(raster(), pos)) {
        m_auswahl = feld;
        m_auswahlEnde = feld->zeile;
        m_waehlt = true;
    }
    viewport()->update();
}

void PlanerFlaeche::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (m_waehlt && m_auswahl) {
        // While selecting, the end row follows the mouse, held inside the day; the column stays
        // the pressed one.
        m_auswahlEnde = planer::ZeileBei(raster(), pos.y());
        viewport()->update();
        return;
    }
    if (m_ziehen.isEmpty() || !(event->buttons() & Qt::LeftButton))
        return;
    // Until the mouse has moved the system drag distance from the press, nothing moves, so a plain
    // click does not start a move.
    if (!m_gezogen && (event->position().toPoint() - m_druck).manhattanLength() < QApplication::startDragDistance())
        return;
    m_gezogen = true;
    const planer::Raster r = raster();
    // x is held inside the day columns, so dragging over the time column or past the last column
    // targets the first or last day.
    const double x = std::clamp(pos.x(), r.zeitBreite, r.spaltenX(planer::Tage) - 1);
    m_ziel = planer::Feld{std::clamp(int((x - r.zeitBreite) / r.spaltenBreite), 0, planer::Tage - 1),
                          planer::ZeileBei(r, pos.y())};
    viewport()->update();
}

void PlanerFlaeche::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_waehlt && m_auswahl) {
        m_auswahlEnde = planer::ZeileBei(raster(), event->position().y());
        viewport()->update();
    }
    m_waehlt = false;
    if (!m_ziehen.isEmpty() && m_gezogen) {
        // The key and target times are taken before the drag state is cleared, because zielZeiten
        // reads m_ziel and m_ziehen.
        const QString schluessel = m_ziehen;
        const auto z = zielZeiten();
        m_ziehen.clear();
        m_gezogen = false;
        m_ziel.reset();
        viewport()->update();
        const PlanerTermin* t = m_planer->termin(schluessel);
        // A move is asked for only when the start changes. The appointment is drawn at its old
        // place until a new list arrives through setTermine.
        if (z && t && z->start != t->start)
            emit m_planer->verschiebenGewuenscht(schluessel, z->start, z->ende);
        return;
    }
    m_ziehen.clear();
    m_gezogen = false;
    m_ziel.reset();
}

void PlanerFlaeche::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto treffer = terminBei(event->position());
    if (!treffer || event->button() != Qt::LeftButton)
        return;
    // The first press of the double click prepared a drag, which is dropped here; only a double
    // click on the title text opens the editor.
    m_ziehen.clear();
    if (planer::TeilAn(treffer->rechteck, event->position(), titelHoehe()) == planer::Teil::Titel) {
        const QString schluessel = m_termine[treffer->index].schluessel;
        m_planer->textBearbeiten(schluessel);
    }
}

void PlanerFlaeche::contextMenuEvent(QContextMenuEvent* event) {
    const auto treffer = terminBei(event->pos());
    if (!treffer)
        return;
    const QString schluessel = m_termine[treffer->index].schluessel;
    m_gewaehlt = schluessel;
    viewport()->update();
    QMenu menue(this);
    menue.setObjectName(QStringLiteral("mn_termin"));
    QAction* farbe = menue.addAction(QStringLiteral("Color"));
    farbe->setObjectName(QStringLiteral("mi_color"));
    // The menu runs modally; the colour is requested only when its action was chosen.
    if (menue.exec(event->globalPos()) == farbe)
        emit m_planer->farbeGewuenscht(schluessel);
}

void PlanerFlaeche::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert) {
        // Insert requests the times of the selected rows; without a selection it does nothing.
        if (m_auswahl) {
            const planer::Zeitraum z =
                planer::BereichZeiten(m_erster.addDays(m_auswahl->spalte), m_auswahl->zeile, m_auswahlEnde);
            emit m_planer->einfuegenGewuenscht(z.start, z.ende);
        }
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        const QString schluessel = m_gewaehlt;
        // Delete is requested only for a selected key still among the current appointments.
        if (!schluessel.isEmpty() && m_planer->termin(schluessel))
            emit m_planer->loeschenGewuenscht(schluessel);
        return;
    }
    // Other keys, such as scrolling keys, go to the scroll area.
    QAbstractScrollArea::keyPressEvent(event);
}

// ================================================================ the planner

Planer::Planer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("planer"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto* leiste = new QWidget(this);
    leiste->setObjectName(QStringLiteral("pn_titel"));
    leiste->setAutoFillBackground(true);
    QPalette pal = leiste->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
    leiste->setPalette(pal);
    auto* zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(4, 2, 4, 2);
    m_zurueck = new QToolButton(leiste);
    m_zurueck->setObjectName(QStringLiteral("btn_zurueck"));
    m_zurueck->setArrowType(Qt::LeftArrow);
    m_zurueck->setAutoRaise(true);
    m_zurueck->setToolTip(QStringLiteral("Sieben Tage zurück"));
    m_titel = new QLabel(titel(), leiste);
    m_titel->setObjectName(QStringLiteral("lb_titel"));
    m_vor = new QToolButton(leiste);
    m_vor->setObjectName(QStringLiteral("btn_vor"));
    m_vor->setArrowType(Qt::RightArrow);
    m_vor->setAutoRaise(true);
    m_vor->setToolTip(QStringLiteral("Sieben Tage vor"));
    zeile->addWidget(m_zurueck);
    zeile->addWidget(m_titel, 1);
    zeile->addWidget(m_vor);
    spalte->addWidget(leiste);

    m_kopf = new PlanerKopf(this, this);
    m_flaeche = new PlanerFlaeche(this, this);
    spalte->addWidget(m_kopf);
    spalte->addWidget(m_flaeche, 1);
    // Focus given to the planner goes to the drawing area, so Insert and Delete reach its key
    // handler.
    setFocusProxy(m_flaeche);

    connect(m_zurueck, &QToolButton::clicked, this, [this] { blaettern(-planer::Tage); });
    connect(m_vor, &QToolButton::clicked, this, [this] { blaettern(planer::Tage); });
    // The planner starts at today. The scroll range is set only by a resize or setTageszeit.
    m_flaeche->m_erster = QDate::currentDate();
}

Planer::~Planer() = default;

QString Planer::titel() {
    return QStringLiteral(" Termine  (für neuen Eintrag Taste Einf drücken - Entf um Eintrag zu löschen)");
}

void Planer::setTermine(const QList<PlanerTermin>& termine) {
    m_flaeche->m_termine = termine;
    // The selection is dropped when its key is missing from the new list.
    if (!m_flaeche->m_gewaehlt.isEmpty() && !termin(m_flaeche->m_gewaehlt))
        m_flaeche->m_gewaehlt.clear();
    m_flaeche->viewport()->update();
    m_kopf->update();
}

const QList<PlanerTermin>& Planer::termine() const { return m_flaeche->m_termine; }

const PlanerTermin* Planer::termin(const QString& schluessel) const {
    for (const PlanerTermin& t : m_flaeche->m_termine)
        if (t.schluessel == schluessel)
            return &t;
    return nullptr;
}

void Planer::setErsterTag(const QDate& tag) {
    // An invalid date is ignored. A valid one drops the row selection, whose column referred to
    // the old week.
    if (!tag.isValid())
        return;
    m_flaeche->m_erster = tag;
    m_flaeche->m_auswahl.reset();
    m_flaeche->viewport()->update();
    m_kopf->update();
}

QDate Planer::ersterTag() const { return m_flaeche->m_erster; }

void Planer::blaettern(int tage) {
    setErsterTag(ersterTag().addDays(tage));
    // The signal follows the change and carries the new first day.
    emit tageGewechselt(ersterTag());
}

void Planer::setTageszeit(int stundeAb, int stundeBis, bool ganzeHoehe) {
    m_flaeche->m_bereich = planer::SichtbareZeilen(stundeAb, stundeBis);
    m_flaeche->m_ganzeHoehe = ganzeHoehe;
    // Always scrolls to the first row of the new range.
    m_flaeche->masseAnpassen(true);
}

planer::Zeilenbereich Planer::sichtbareZeilen() const { return m_flaeche->m_bereich; }

int Planer::ersteGezeigteZeile() const {
    // The row at the top of the view, rounded: scroll value 363 at 22 per row is 16.5, which gives
    // 17.
    return int(std::lround(m_flaeche->verticalScrollBar()->value() / m_flaeche->m_zeilenHoehe));
}

double Planer::zeilenhoehe() const { return m_flaeche->m_zeilenHoehe; }

QString Planer::gewaehlterTermin() const { return m_flaeche->m_gewaehlt; }

void Planer::setGewaehlterTermin(const QString& schluessel) {
    m_flaeche->m_gewaehlt = schluessel;
    m_flaeche->viewport()->update();
}

std::optional<planer::Zeitraum> Planer::auswahl() const {
    if (!m_flaeche->m_auswahl)
        return std::nullopt;
    return planer::BereichZeiten(ersterTag().addDays(m_flaeche->m_auswahl->spalte), m_flaeche->m_auswahl->zeile,
                                 m_flaeche->m_auswahlEnde);
}

void Planer::auswahlAufheben() {
    m_flaeche->m_auswahl.reset();
    m_flaeche->viewport()->update();
}

QRect Planer::feldRechteck(int spalte, int zeile) const {
    const planer::Raster r = m_flaeche->raster();
    const QRectF f(r.spaltenX(spalte), r.zeilenY(zeile), r.spaltenBreite, r.zeilenHoehe);
    // Clipped to the viewport, so a cell scrolled out of view gives an empty rectangle.
    const QRect ganz = f.toAlignedRect().intersected(m_flaeche->viewport()->rect());
    return ganz;
}

QRect Planer::terminRechteck(const QString& schluessel, int spalte) const {
    // Only the piece in the given day column counts; an appointment not drawn there gives an empty
    // rectangle.
    for (const PlanerFlaeche::Gezeichnet& g : m_flaeche->anordnen())
        if (g.spalte == spalte && m_flaeche->m_termine[g.index].schluessel == schluessel)
            return g.rechteck.toRect().intersected(m_flaeche->viewport()->rect());
    return {};
}

QWidget* Planer::flaeche() const { return m_flaeche->viewport(); }

QStringList Planer::kopfTexte() const {
    QStringList texte;
    const QChar trenner = planer::Datumstrenner();
    for (int i = 0; i < planer::Tage; ++i)
        texte << planer::TagesKopf(ersterTag().addDays(i), trenner);
    return texte;
}

void Planer::textBearbeiten(const QString& schluessel) {
    const PlanerTermin* t = termin(schluessel);
    if (!t)
        return;
    // The dialog works on copies. The planner's own list is not changed here; the edited texts are
    // only emitted.
    QString betreff = t->betreff, notizen = t->notizen;
    if (TerminTextBearbeiten(this, betreff, notizen)) {
        emit textGeaendert(schluessel, betreff, notizen);
        m_kopf->update();
    }
}

// ================================================================ month calendar

void MonatskalenderEinrichten(QCalendarWidget* kalender) {
    // German weekday and month names, weeks from Monday, and no week-number column.
    kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    kalender->setFirstDayOfWeek(Qt::Monday);
    kalender->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar's internal table, if found, gets a delegate that wraps its existing delegate;
    // without such a table the calendar keeps its default headings.
    if (auto* tabelle = kalender->findChild<QTableView*>())
        tabelle->setItemDelegate(new WochentagKopf(kalender, tabelle->itemDelegate(), tabelle));
}

WochentagKopf::WochentagKopf(QCalendarWidget* kalender, QAbstractItemDelegate* eigener, QObject* parent)
    : QItemDelegate(parent), m_kalender(kalender), m_eigener(eigener) {}

QString WochentagKopf::text(const QModelIndex& index) const {
    // Row 0 holds the weekday headings. With a week-number column shown, the day columns start one
    // further right.
    if (index.row() != 0 || m_kalender->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader)
        return {};
    const int spalte = index.column() - (m_kalender->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1);
    if (spalte < 0 || spalte > 6)
        return {};
    // Example: weeks from Monday (1), column 6 gives (0 + 6) % 7 + 1 = 7, "So"; weeks from Sunday
    // (7), column 1 gives 1, "Mo".
    return planer::Wochentag((m_kalender->firstDayOfWeek() - 1 + spalte) % 7 + 1);
}

void WochentagKopf::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString kopf = text(index);
    // Cells that are not weekday headings are painted by the calendar's own delegate, when there
    // is one.
    if (kopf.isEmpty() && m_eigener) {
        m_eigener->paint(painter, option, index);
        return;
    }
    // The base paint takes its text from the model, so the heading is passed to drawDisplay
    // through m_kopf and cleared afterwards. That way other cells show their model text again.
    m_kopf = kopf;
    QItemDelegate::paint(painter, option, index);
    m_kopf.clear();
}

QSize WochentagKopf::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (m_eigener && text(index).isEmpty())
        return m_eigener->sizeHint(option, index);
    return QItemDelegate::sizeHint(option, index);
}

void WochentagKopf::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                const QString& text) const {
    QItemDelegate::drawDisplay(painter, option, rect, m_kopf.isEmpty() ? text : m_kopf);
}

// ================================================================ the small editor

bool TerminTextBearbeiten(QWidget* parent, QString& betreff, QString& notizen) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("dlg_termintext"));
    d.setWindowTitle(QStringLiteral("Termin"));
    auto* form = new QFormLayout;
    auto* ed_betreff = new QLineEdit(betreff, &d);
    ed_betreff->setObjectName(QStringLiteral("ed_betreff"));
    // The subject is limited to 50 characters.
    ed_betreff->setMaxLength(50);
    auto* me_notizen = new QPlainTextEdit(notizen, &d);
    me_notizen->setObjectName(QStringLiteral("me_notizen"));
    form->addRow(QStringLiteral("Betreff:"), ed_betreff);
    form->addRow(QStringLiteral("Notizen:"), me_notizen);
    auto* knoepfe = new QDialogButtonBox(&d);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btn_ok"));
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("btn_abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* spalte = new QVBoxLayout(&d);
    spalte->addLayout(form);
    spalte->addWidget(knoepfe);
    d.resize(420, 260);
    // On cancel, both strings are left untouched; they are written back only on OK.
    if (d.exec() != QDialog::Accepted)
        return false;
    betreff = ed_betreff->text();
    notizen = me_notizen->toPlainText();
    return true;
}

} // namespace zelvano
