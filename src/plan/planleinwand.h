#pragma once
// The canvas of the plan window: one graphics view per tab over the plan
// document of the trip. Each object of the document is an item that
// re-reads its object whenever the document reports a change; dragging an
// object ends in a move command on the document. The rulers with their
// arrows and guides and the background pictures belong to each tab's view.
//
// The canvas keeps what the plan window's handlers share between events:
// the current object (last under the pointer), the grab points and the fix
// switch. What a click or a right click on an object leads to is the
// window's business; the canvas reports it through its signals.

#include "plan/planfenster_logik.h"
#include "plan/plandokument.h"

#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QHash>
#include <QPixmap>
#include <QPointer>

class QGraphicsRectItem;

namespace zelvano {

class TPlanLeinwand;
class TObjektItem;
class TBildItem;
class TPfeilItem;

// The background colours of the three plan areas.
QColor PlanHintergrund(int lasche);

// The visual of one object: large (75 x 87, picture, title, number and
// customer count) or small (35 x 35, the number only). Its tag is the
// object number, its hint the format ("1" or "2").
class TObjektItem : public QGraphicsItem {
public:
    TObjektItem(TPlanLeinwand& leinwand, const TObjektSchluessel& k);

    TObjektSchluessel schluessel() const { return m_schluessel; }
    int format() const { return m_format; }
    int tag() const { return m_schluessel.Tischnummer; }
    QString hint() const { return QString::number(m_format); }
    QColor farbe() const { return m_farbe; }
    QString titel() const { return m_titel; }
    QString kunden() const { return QString::number(m_kunden); }
    bool hatBild() const { return !m_bild.isNull(); }
    // Reads its object from the document again.
    void aktualisieren();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    TPlanLeinwand& m_leinwand;
    TObjektSchluessel m_schluessel;
    int m_format = 0;
    QColor m_farbe;
    QString m_titel;
    int m_kunden = 0;
    QPixmap m_bild;
    bool m_gezogen = false;
};

// The background picture of a tab: hidden until loaded, dragged like an
// object while positions are not fixed.
class TBildItem : public QGraphicsPixmapItem {
public:
    TBildItem(TPlanLeinwand& leinwand, int lasche);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    TPlanLeinwand& m_leinwand;
    int m_lasche;
};

// One tab's plan area.
class TPlanAnsicht : public QGraphicsView {
    Q_OBJECT
public:
    TPlanAnsicht(TPlanLeinwand& leinwand, int lasche, QWidget* parent = nullptr);

    int lasche() const { return m_lasche; }
    // The plan area's size (the part of the tab the objects are drawn in).
    QSize flaeche() const;

    // The ruler arrows: the top one's left, the left one's top inside its
    // ruler.
    int obererPfeil() const { return m_obererPfeil; }
    int linkerPfeil() const { return m_linkerPfeil; }
    void setObererPfeil(int links);
    void setLinkerPfeil(int oben);
    // Guides while an arrow is held; hidden otherwise.
    QGraphicsRectItem* senkrechteHilfslinie() const { return m_senkrecht; }
    QGraphicsRectItem* waagerechteHilfslinie() const { return m_waagerecht; }
    TBildItem* bild() const { return m_bild; }
    // Where an arrow is drawn, in the view's coordinates.
    QRect obererPfeilRechteck() const;
    QRect linkerPfeilRechteck() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class TPfeilItem;
    void pfeilGedrueckt(bool oben);
    void pfeilGezogen(bool oben, int versatz);
    void pfeilLosgelassen(bool oben);
    void linealeAnpassen();

    TPlanLeinwand& m_leinwand;
    int m_lasche;
    int m_obererPfeil = ObererPfeilStart;
    int m_linkerPfeil = LinkerPfeilStart;
    QGraphicsRectItem* m_oberesLineal = nullptr;
    QGraphicsRectItem* m_linkesLineal = nullptr;
    TPfeilItem* m_oben = nullptr;
    TPfeilItem* m_links = nullptr;
    QGraphicsRectItem* m_senkrecht = nullptr;
    QGraphicsRectItem* m_waagerecht = nullptr;
    TBildItem* m_bild = nullptr;
};

class TPlanLeinwand : public QObject {
    Q_OBJECT
public:
    explicit TPlanLeinwand(TPlanDokument& dokument, QObject* parent = nullptr);
    ~TPlanLeinwand() override;

    TPlanDokument& dokument() { return m_dokument; }
    // The views of the tabs 1 to 3 (the window puts them into its tabs).
    TPlanAnsicht* ansicht(int lasche) const;
    // The plan size every bound is measured in: that of tab 1.
    QSize planFlaeche() const;

    // The fix switch: while on, nothing is dragged.
    bool fixiert() const { return m_fixiert; }
    void setFixiert(bool fixiert) { m_fixiert = fixiert; }

    const TAktuellesObjekt& aktuelles() const { return m_aktuelles; }
    void setAktuelles(int nummer, int format);
    void aktuellesLeeren() { m_aktuelles.leeren(); }
    QPoint objektGreifpunkt;
    QPoint hintergrundGreifpunkt;

    // The visual tables: the large or small visual of an object, or nullptr.
    TObjektItem* grossesObjekt(int lasche, int nummer) const;
    TObjektItem* kleinesObjekt(int lasche, int nummer) const;
    TObjektItem* objektItem(const TObjektSchluessel& k) const;
    int anzahlGezeichnet() const { return static_cast<int>(m_items.size()); }

    // Draws (or draws again) one object of the document; false when it is
    // not drawn (no such object, a format other than 1 or 2, a tab outside
    // 1 to 3, a number outside 1 to 10000).
    bool zeichnen(const TObjektSchluessel& k);

    // Loads the background pictures from the trip's three graphic paths:
    // a file that does not exist or cannot be read leaves the picture
    // hidden, without a message.
    void bilderLaden(const QString& pfad1, const QString& pfad2, const QString& pfad3);

    // The picture of an object type stretched to the picture box (null when
    // there is none); read once per file.
    QPixmap typBild(const QString& bildpfad);

signals:
    // A left click on an object (the current object is set).
    void objektGeklickt();
    // A right click on an object, at this place of the screen.
    void objektMenue(const QPoint& bildschirmPos);

private:
    friend class TObjektItem;
    void allesZeichnen();
    void entfernen(const TObjektSchluessel& k);

    TPlanDokument& m_dokument;
    QPointer<TPlanAnsicht> m_ansichten[3];
    QHash<TObjektSchluessel, TObjektItem*> m_items;
    QHash<QString, QPixmap> m_bilder;
    TAktuellesObjekt m_aktuelles;
    bool m_fixiert = true;
};

} // namespace zelvano
