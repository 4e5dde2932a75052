#pragma once
// What the day planner computes, kept apart from drawing so that it is
// tested without a display: the half-hour rows a day is cut into, the slot
// under a mouse position, the times of a selected range, whether two
// appointments overlap, where an appointment lies in a day column (clipped
// to that day, sensible for stored rows with odd times), side-by-side lanes
// for rows that overlap anyway, the symbol cycle and the heading texts.

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <optional>

namespace zelvano {

// One appointment as the planner shows it. Colours are stored values
// (0x00BBGGRR, see platform/colors.h).
struct PlanerTermin {
    QString schluessel;
    QDateTime start;
    QDateTime ende;
    QString betreff;
    QString notizen;
    qint32 farbe = 0x00FFE1C8; // light blue
    int symbol = 0;            // -1 none, 0..5
    int form = 1;              // 0 square corners, 1 rounded
};

namespace planer {

inline constexpr int ZeilenProTag = 48; // half hours
inline constexpr int Tage = 7;          // day columns
inline constexpr int Symbole = 6;       // symbols 0..5
inline constexpr qint32 Standardfarbe = 0x00FFE1C8;

// ----------------------------------------------------------------- rows

// The first and last visible half-hour row (counted from midnight).
struct Zeilenbereich {
    int erste = 16;
    int letzte = 35;
    int anzahl() const { return letzte - erste + 1; }
};
// From "Tageszeit ab" and "Tageszeit bis" (0 to 24): the row starting at
// `ab` o'clock to the row ending at `bis` o'clock. Values outside 0..24 are
// brought inside; a range that ends before it starts keeps its first row.
Zeilenbereich SichtbareZeilen(int stundeAb, int stundeBis);
// The row height: the range fills `verfuegbar` pixels when `ganzeHoehe`,
// never less than `minimum`; otherwise `standard`.
double Zeilenhoehe(int verfuegbar, const Zeilenbereich& bereich, bool ganzeHoehe, double standard = 22.0,
                   double minimum = 10.0);

// ----------------------------------------------------------------- layout

// Where the day columns lie in the drawing area: a time column at the left,
// then seven day columns; rows scrolled up by `versatz` pixels.
struct Raster {
    QDate ersterTag;
    double zeitBreite = 48.0;
    double spaltenBreite = 100.0;
    double zeilenHoehe = 22.0;
    double versatz = 0.0;

    double spaltenX(int spalte) const { return zeitBreite + spalte * spaltenBreite; }
    double zeilenY(int zeile) const { return zeile * zeilenHoehe - versatz; }
};

struct Feld {
    int spalte = 0; // 0..6
    int zeile = 0;  // 0..47
    bool operator==(const Feld&) const = default;
};
// The slot under a point, nothing left of the day columns, beyond the
// seventh or above/below the day.
std::optional<Feld> FeldAn(const Raster& r, QPointF p);
// The row under a height, held inside the day (for dragging past its edge).
int ZeileBei(const Raster& r, double y);

// The times of the rows `a` to `b` (either order) of day `tag`: from the
// start of the earlier to the end of the later; the last row ends at the
// next midnight.
struct Zeitraum {
    QDateTime start;
    QDateTime ende;
};
Zeitraum BereichZeiten(const QDate& tag, int zeileA, int zeileB);

// Start and end as drawn: an end missing or before the start counts as the
// start (zero length). Invalid when the start is missing.
Zeitraum Bereinigt(const QDateTime& start, const QDateTime& ende);

// Whether two ranges overlap; touching ends do not. A zero-length range
// overlaps a range it lies inside.
bool Ueberschneiden(const Zeitraum& a, const Zeitraum& b);
// The key of the first appointment of `termine` that the range overlaps,
// `ohne` left out (the one being moved); empty when none.
QString Ueberschneidung(const QList<PlanerTermin>& termine, const Zeitraum& bereich, const QString& ohne = {});

// The part of day `tag` an appointment covers, as heights from the top of
// the day (row 0) at `zeilenHoehe` per row; nothing when it does not touch
// that day. An appointment over midnight or several days is cut at the
// day's edges; one of zero length (or with its end before its start) lies
// at its start with no height.
struct Spanne {
    double oben = 0;
    double unten = 0;
};
std::optional<Spanne> TerminSpanne(const PlanerTermin& t, const QDate& tag, double zeilenHoehe);

// Side by side: the lane of each span and the number of lanes of its
// group of overlapping spans. Spans are as drawn (with their least height).
struct Spur {
    int spur = 0;
    int spuren = 1;
};
QVector<Spur> Spuren(const QVector<Spanne>& spannen);

// The parts of a drawn appointment a click can hit.
enum class Teil { Keiner, Symbol, Titel, Koerper };
// The title is the top `titelHoehe` pixels; its left square is the symbol.
Teil TeilAn(const QRectF& rechteck, QPointF p, double titelHoehe);

// ----------------------------------------------------------------- texts

// The next symbol of a click: 0..4 one more, 5 back to 0; no symbol or an
// unknown value starts at 0.
int NaechstesSymbol(int symbol);
// The symbol to draw: -1 (none) for a value outside 0..5.
int GezeigtesSymbol(int symbol);

// "Mo" .. "So" for Qt::Monday .. Qt::Sunday.
QString Wochentag(int tag);
// The heading of a day column: "Mo 14.12.2026" with the given separator.
QString TagesKopf(const QDate& tag, QChar trenner);
// The system's date separator ("." in German settings).
QChar Datumstrenner();
// What an appointment's title shows: "08:00-09:30 Betreff"; when it does not
// start and end on the same day, the dates come with the times.
QString TerminTitel(const PlanerTermin& t);

} // namespace planer
} // namespace zelvano
