#pragma once
// The parts of the day planner: the drawing area with its rows and
// appointments, and the row of day headings above it. Only the planner's
// own file includes this.

#include "platform/planerwidget.h"

#include <QAbstractScrollArea>

namespace zelvano {

class PlanerKopf : public QWidget {
    Q_OBJECT
public:
    PlanerKopf(Planer* planer, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Planer* m_planer;
};

class PlanerFlaeche : public QAbstractScrollArea {
    Q_OBJECT
public:
    PlanerFlaeche(Planer* planer, QWidget* parent);

    // An appointment as laid out in one day column, in viewport coordinates.
    struct Gezeichnet {
        int index = 0; // into m_termine
        int spalte = 0;
        QRectF rechteck;
    };
    QVector<Gezeichnet> anordnen() const;
    planer::Raster raster() const;
    double titelHoehe() const;
    // The appointment drawn at a point (the last drawn wins, as it lies on top).
    std::optional<Gezeichnet> terminBei(QPointF p) const;
    void masseAnpassen(bool zumBereich);

    QList<PlanerTermin> m_termine;
    QDate m_erster;
    planer::Zeilenbereich m_bereich;
    bool m_ganzeHoehe = true;
    double m_zeilenHoehe = 22.0;
    QString m_gewaehlt;

    // A range being selected or selected: its column and rows.
    std::optional<planer::Feld> m_auswahl;
    int m_auswahlEnde = 0;
    bool m_waehlt = false;

    // An appointment being dragged: its key, where the press was, how far
    // its start lies before the pressed slot, and the slot under the mouse.
    QString m_ziehen;
    QPoint m_druck;
    qint64 m_griff = 0;
    bool m_gezogen = false;
    std::optional<planer::Feld> m_ziel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void terminZeichnen(QPainter& p, const PlanerTermin& t, const QRectF& r, bool gewaehlt) const;
    // Where a dragged appointment would go: its new start and end.
    std::optional<planer::Zeitraum> zielZeiten() const;
    Planer* m_planer;
};

} // namespace zelvano
