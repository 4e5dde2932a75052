/*
 * Pure calculations behind the day planner: hours to half-hour rows, pixels to slots and rows,
 * rows to times, and appointments to clipped vertical spans and side-by-side lanes, plus the
 * symbol cycle and heading texts. Bereinigt is the first step of every time calculation, so an
 * appointment with a missing or reversed end is treated everywhere as zero length at its start.
 */
#include "platform/planer_logik.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zelvano::planer {

Zeilenbereich SichtbareZeilen(int stundeAb, int stundeBis) {
    const int ab = std::clamp(stundeAb, 0, 24);
    const int bis = std::clamp(stundeBis, 0, 24);
    Zeilenbereich z;
    // Each hour is two rows, so 8 to 18 o'clock gives rows 16 to 35. With ab 24 the first row is
    // held at 47. A bis before ab, such as 10 to 5, clamps letzte up to erste and gives the single
    // row 20.
    z.erste = std::min(ab * 2, ZeilenProTag - 1);
    z.letzte = std::clamp(bis * 2 - 1, z.erste, ZeilenProTag - 1);
    return z;
}

double Zeilenhoehe(int verfuegbar, const Zeilenbereich& bereich, bool ganzeHoehe, double standard, double minimum) {
    if (!ganzeHoehe || bereich.anzahl() <= 0)
        return standard;
    // Example: 440 pixels over the default 20 rows gives 22 per row; 100 pixels gives 5, which is
    // raised to the minimum 10.
    return std::max(minimum, static_cast<double>(verfuegbar) / bereich.anzahl());
}

std::optional<Feld> FeldAn(const Raster& r, QPointF p) {
    if (r.spaltenBreite <= 0 || r.zeilenHoehe <= 0 || p.x() < r.zeitBreite)
        return std::nullopt;
    // Versatz is added back because the rows are scrolled up by it. With time column 48, column
    // width 100, row height 22 and versatz 352, the point (160, 10) is column 1, row 16.
    const int spalte = static_cast<int>(std::floor((p.x() - r.zeitBreite) / r.spaltenBreite));
    const int zeile = static_cast<int>(std::floor((p.y() + r.versatz) / r.zeilenHoehe));
    if (spalte >= Tage || zeile < 0 || zeile >= ZeilenProTag)
        return std::nullopt;
    return Feld{spalte, zeile};
}

int ZeileBei(const Raster& r, double y) {
    if (r.zeilenHoehe <= 0)
        return 0;
    return std::clamp(static_cast<int>(std::floor((y + r.versatz) / r.zeilenHoehe)), 0, ZeilenProTag - 1);
}

Zeitraum BereichZeiten(const QDate& tag, int zeileA, int zeileB) {
    const int von = std::clamp(std::min(zeileA, zeileB), 0, ZeilenProTag - 1);
    const int bis = std::clamp(std::max(zeileA, zeileB), 0, ZeilenProTag - 1);
    const QDateTime mitternacht(tag, QTime(0, 0));
    // Each row is 1800 seconds: rows 16 and 18 give 08:00 to 09:30, and row 47 ends at the next
    // day's midnight.
    return {mitternacht.addSecs(von * 1800), mitternacht.addSecs((bis + 1) * 1800)};
}

Zeitraum Bereinigt(const QDateTime& start, const QDateTime& ende) {
    if (!start.isValid())
        return {};
    if (!ende.isValid() || ende < start)
        return {start, start};
    return {start, ende};
}

bool Ueberschneiden(const Zeitraum& a, const Zeitraum& b) {
    const Zeitraum x = Bereinigt(a.start, a.ende);
    const Zeitraum y = Bereinigt(b.start, b.ende);
    if (!x.start.isValid() || !y.start.isValid())
        return false;
    // A zero-length range acts as a point inside start <= point < end. A point at another range's
    // end does not overlap it, and two points never overlap each other.
    if (x.start == x.ende)
        return y.start <= x.start && x.start < y.ende;
    if (y.start == y.ende)
        return x.start <= y.start && y.start < x.ende;
    return x.start < y.ende && y.start < x.ende;
}

QString Ueberschneidung(const QList<PlanerTermin>& termine, const Zeitraum& bereich, const QString& ohne) {
    for (const PlanerTermin& t : termine)
        if (t.schluessel != ohne && Ueberschneiden({t.start, t.ende}, bereich))
            return t.schluessel;
    return {};
}

std::optional<Spanne> TerminSpanne(const PlanerTermin& t, const QDate& tag, double zeilenHoehe) {
    const Zeitraum z = Bereinigt(t.start, t.ende);
    if (!z.start.isValid() || !tag.isValid())
        return std::nullopt;
    const QDateTime anfang(tag, QTime(0, 0));
    const QDateTime schluss(tag.addDays(1), QTime(0, 0));
    // A point shows on the day whose half-open midnight-to-midnight interval holds it. A range
    // shows where it reaches into the day, so one ending exactly at midnight is not drawn on the
    // following day.
    if (z.start == z.ende) {
        if (z.start < anfang || z.start >= schluss)
            return std::nullopt;
    } else if (z.start >= schluss || z.ende <= anfang) {
        return std::nullopt;
    }
    const double proSekunde = zeilenHoehe / 1800.0;
    const QDateTime von = std::max(z.start, anfang);
    const QDateTime bis = std::min(z.ende, schluss);
    // Heights are the seconds since midnight times zeilenHoehe/1800; at 22 per row, 08:15 gives
    // 29700 × 22 / 1800 = 363.
    return Spanne{anfang.secsTo(von) * proSekunde, anfang.secsTo(bis) * proSekunde};
}

QVector<Spur> Spuren(const QVector<Spanne>& spannen) {
    QVector<Spur> ergebnis(spannen.size());
    QVector<int> folge(spannen.size());
    for (int i = 0; i < folge.size(); ++i)
        folge[i] = i;
    std::stable_sort(folge.begin(), folge.end(), [&](int a, int b) { return spannen[a].oben < spannen[b].oben; });

    // Groups of spans that overlap one another, lane by lane: each span takes
    // the first lane that is free at its top.
    QVector<double> spurEnde;  // where each lane of the group is free again
    QVector<int> gruppe;
    double gruppenEnde = -1e300;
    auto abschliessen = [&] {
        for (int i : gruppe)
            ergebnis[i].spuren = static_cast<int>(spurEnde.size());
        gruppe.clear();
        spurEnde.clear();
    };
    // Example: spans 0–40, 20–60 and 50–70 form one group. The second takes lane 1, the third
    // finds lane 0 free at 50, and all three get spuren 2.
    for (int i : folge) {
        const Spanne& s = spannen[i];
        // A span starting at or below the group's lowest bottom overlaps none of it, so the group
        // is closed first.
        if (!gruppe.isEmpty() && s.oben >= gruppenEnde)
            abschliessen();
        int spur = 0;
        while (spur < spurEnde.size() && spurEnde[spur] > s.oben)
            ++spur;
        if (spur == spurEnde.size())
            spurEnde.append(s.unten);
        else
            spurEnde[spur] = s.unten;
        ergebnis[i].spur = spur;
        gruppe.append(i);
        gruppenEnde = gruppe.size() == 1 ? s.unten : std::max(gruppenEnde, s.unten);
    }
    abschliessen();
    return ergebnis;
}

Teil TeilAn(const QRectF& rechteck, QPointF p, double titelHoehe) {
    if (!rechteck.contains(p))
        return Teil::Keiner;
    const double titel = std::min(titelHoehe, rechteck.height());
    if (p.y() >= rechteck.top() + titel)
        return Teil::Koerper;
    if (p.x() < rechteck.left() + titel)
        return Teil::Symbol;
    return Teil::Titel;
}

int NaechstesSymbol(int symbol) {
    if (symbol < 0 || symbol >= Symbole - 1)
        return 0;
    return symbol + 1;
}

int GezeigtesSymbol(int symbol) { return symbol >= 0 && symbol < Symbole ? symbol : -1; }

QString Wochentag(int tag) {
    static const char* namen[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    if (tag < 1 || tag > 7)
        return {};
    return QString::fromLatin1(namen[tag - 1]);
}

QString TagesKopf(const QDate& tag, QChar trenner) {
    if (!tag.isValid())
        return {};
    const auto zweistellig = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return Wochentag(tag.dayOfWeek()) + QLatin1Char(' ') + zweistellig(tag.day()) + trenner + zweistellig(tag.month()) +
           trenner + QStringLiteral("%1").arg(tag.year(), 4, 10, QLatin1Char('0'));
}

QChar Datumstrenner() {
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The first character that is neither letter nor space in the short date format is the
    // separator; a format without one gives '.'.
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return c;
    return QLatin1Char('.');
}

QString TerminTitel(const PlanerTermin& t) {
    const Zeitraum z = Bereinigt(t.start, t.ende);
    if (!z.start.isValid())
        return t.betreff;
    const QString uhr = QStringLiteral("HH:mm");
    const QString mitTag = QStringLiteral("dd.MM. HH:mm");
    // An end exactly at the next midnight still counts as one day, so 22:00 to 00:00 shows without
    // dates.
    const bool einTag = z.ende.date() == z.start.date() ||
                        (z.ende.time() == QTime(0, 0) && z.ende.date() == z.start.date().addDays(1) &&
                         z.ende > z.start);
    QString zeit = einTag ? z.start.toString(uhr) + QLatin1Char('-') + z.ende.toString(uhr)
                          : z.start.toString(mitTag) + QLatin1Char('-') + z.ende.toString(mitTag);
    if (t.betreff.isEmpty())
        return zeit;
    return zeit + QLatin1Char(' ') + t.betreff;
}

} // namespace zelvano::planer
