#pragma once
// The day planner: seven day columns of half-hour rows under a title bar
// with arrows, each column headed by its date, appointments drawn in their
// colour with a title (symbol, time and subject) and an outline.
//
// The planner keeps no data of its own: its owner hands it the appointments
// of the shown days and answers its requests (insert a selected range,
// delete, move, next symbol, colour, new text) by saving and handing the
// appointments back. Keys: Insert turns the selected range into a request
// for a new appointment, Delete asks to delete the selected one.

#include "platform/planer_logik.h"

#include <QItemDelegate>
#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class QToolButton;

namespace zelvano {

class PlanerFlaeche;
class PlanerKopf;

class Planer : public QWidget {
    Q_OBJECT
public:
    explicit Planer(QWidget* parent = nullptr);
    ~Planer() override;

    // The appointments of the shown days (others are simply not drawn).
    void setTermine(const QList<PlanerTermin>& termine);
    const QList<PlanerTermin>& termine() const;
    // The appointment with this key among the shown ones (nullptr if none).
    const PlanerTermin* termin(const QString& schluessel) const;

    // The first of the seven shown days.
    void setErsterTag(const QDate& tag);
    QDate ersterTag() const;

    // The display settings: rows from `stundeAb` to `stundeBis` o'clock are
    // brought into view, filling the height when `ganzeHoehe`.
    void setTageszeit(int stundeAb, int stundeBis, bool ganzeHoehe);
    planer::Zeilenbereich sichtbareZeilen() const;
    // The first row scrolled into view and the height of a row.
    int ersteGezeigteZeile() const;
    double zeilenhoehe() const;

    QString gewaehlterTermin() const;
    void setGewaehlterTermin(const QString& schluessel);
    // The selected time range, if one is selected.
    std::optional<planer::Zeitraum> auswahl() const;
    void auswahlAufheben();

    // Where a slot and an appointment are drawn, in the coordinates of the
    // drawing area (flaeche()); empty when not in view.
    QRect feldRechteck(int spalte, int zeile) const;
    QRect terminRechteck(const QString& schluessel, int spalte) const;
    QWidget* flaeche() const;
    // The heading texts of the seven columns as drawn.
    QStringList kopfTexte() const;

    // The title bar's text.
    static QString titel();

signals:
    // Insert pressed over a selected range.
    void einfuegenGewuenscht(const QDateTime& start, const QDateTime& ende);
    // Delete pressed with an appointment selected.
    void loeschenGewuenscht(const QString& schluessel);
    // An appointment dragged to another time.
    void verschiebenGewuenscht(const QString& schluessel, const QDateTime& start, const QDateTime& ende);
    // The symbol of an appointment clicked.
    void symbolGeklickt(const QString& schluessel);
    // "Color" chosen from an appointment's context menu.
    void farbeGewuenscht(const QString& schluessel);
    // The small editor of an appointment closed with OK.
    void textGeaendert(const QString& schluessel, const QString& betreff, const QString& notizen);
    // The arrows moved the seven-day view.
    void tageGewechselt(const QDate& ersterTag);

private:
    friend class PlanerFlaeche;
    friend class PlanerKopf;
    void blaettern(int tage);
    void textBearbeiten(const QString& schluessel);

    QLabel* m_titel = nullptr;
    QToolButton* m_zurueck = nullptr;
    QToolButton* m_vor = nullptr;
    PlanerKopf* m_kopf = nullptr;
    PlanerFlaeche* m_flaeche = nullptr;
};

// A month calendar as the program shows one: German month names, weeks from
// Monday, the weekdays headed "Mo" .. "So" (the locale's short names carry a
// full stop).
void MonatskalenderEinrichten(QCalendarWidget* kalender);

// Draws the weekday row of a month calendar with our names and hands every
// other cell to the calendar's own delegate.
class WochentagKopf : public QItemDelegate {
    Q_OBJECT
public:
    WochentagKopf(QCalendarWidget* kalender, QAbstractItemDelegate* eigener, QObject* parent);
    // The heading drawn for a cell of the weekday row (empty elsewhere).
    QString text(const QModelIndex& index) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override;

private:
    QCalendarWidget* m_kalender;
    QPointer<QAbstractItemDelegate> m_eigener;
    mutable QString m_kopf; // the heading being drawn
};

// The small editor for an appointment's subject (at most 50 characters)
// and notes; true when closed with OK.
bool TerminTextBearbeiten(QWidget* parent, QString& betreff, QString& notizen);

} // namespace zelvano
