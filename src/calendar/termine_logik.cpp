/*
 * Reads and writes rows of the Schedules table. The read functions select rows that touch a
 * half-open day range (kImZeitraum) and map each row to a PlanerTermin through terminAus, which
 * reads columns by position. Creating and changing both open a Transaction, take the series lock,
 * run the overlap query and only then insert or update and commit, so the check sees rows another
 * workstation committed before. felder binds the same parameters for insert and update, and
 * deleting runs on its own without lock or transaction.
 */
#include "calendar/termine_logik.h"

#include <QUuid>
#include <algorithm>

namespace zelvano {

namespace {

// Serialises the overlap check and the write between workstations.
constexpr qint64 kTerminSperre = 0x53434844; // "SCHD"

// terminAus reads these columns by index 0 to 7, so any new column must go at the end or the
// indices there must move with it.
const QString kSpalten =
    QStringLiteral("select KEYFIELD, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, SHAPE from Schedules ");
// Rows touching [pvon, pbis): started before its end and either starting
// inside or ending after its start (a row without end, or with its end
// before its start, lies at its start).
const QString kImZeitraum = QStringLiteral("where STARTTIME < :pbis and (STARTTIME >= :pvon or ENDTIME > :pvon) ");

// NULL columns get fixed defaults: a NULL colour becomes planer::Standardfarbe, a NULL image
// becomes -1 and a NULL shape becomes 1.
PlanerTermin terminAus(const QSqlQuery& q) {
    PlanerTermin t;
    t.schluessel = q.value(0).toString();
    t.start = toDateTime(q.value(1));
    t.ende = toDateTime(q.value(2));
    t.betreff = q.value(3).toString();
    t.notizen = q.value(4).toString();
    // 32-bit colours; a value written unsigned elsewhere (4294967295) wraps.
    t.farbe = q.value(5).isNull() ? planer::Standardfarbe : static_cast<qint32>(q.value(5).toLongLong());
    t.symbol = q.value(6).isNull() ? -1 : q.value(6).toInt();
    t.form = q.value(7).isNull() ? 1 : q.value(7).toInt();
    return t;
}

// Both bounds are midnight, so `bis` is excluded whole: von 1 March and bis 2 March give [1 March
// 00:00, 2 March 00:00), which is one day.
Params zeitraum(const QDate& von, const QDate& bis) {
    return {{QStringLiteral("pvon"), QDateTime(von, QTime(0, 0))}, {QStringLiteral("pbis"), QDateTime(bis, QTime(0, 0))}};
}

// An end equal to the start passes. The subject limit counts QString units (UTF-16), not visible
// characters.
void pruefen(const PlanerTermin& t) {
    if (!t.start.isValid() || !t.ende.isValid() || t.ende < t.start)
        throw TerminFehler(termintexte::KeineZeit);
    if (t.betreff.size() > 50)
        throw TerminFehler(termintexte::BetreffZuLang);
}

// Refuses `t` when a stored appointment other than itself overlaps it; runs
// inside the writing transaction.
void ueberschneidungPruefen(Connection& db, const PlanerTermin& t) {
    // Excluding its own key lets a changed appointment ignore its stored self. The inclusive
    // bounds only narrow the candidate rows; planer::Ueberschneiden decides whether a candidate
    // actually overlaps.
    QSqlQuery q = db.query(QStringLiteral("select KEYFIELD, STARTTIME, ENDTIME from Schedules where KEYFIELD <> :pkey "
                                          "and STARTTIME <= :pende and (ENDTIME >= :pstart or STARTTIME >= :pstart)"),
                           {{QStringLiteral("pkey"), t.schluessel},
                            {QStringLiteral("pstart"), t.start},
                            {QStringLiteral("pende"), t.ende}});
    while (q.next())
        if (planer::Ueberschneiden({toDateTime(q.value(1)), toDateTime(q.value(2))}, {t.start, t.ende}))
            throw TerminFehler(termintexte::Ueberschneidung);
}

// A missing time stays NULL (rows from elsewhere may lack one).
QVariant zeit(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The insert and the update both bind these values, and in the update pkey selects the row.
Params felder(const PlanerTermin& t) {
    return {{QStringLiteral("pkey"), t.schluessel},
            {QStringLiteral("pstart"), zeit(t.start)},
            {QStringLiteral("pende"), zeit(t.ende)},
            {QStringLiteral("pbetreff"), t.betreff},
            {QStringLiteral("pnotizen"), t.notizen},
            {QStringLiteral("pfarbe"), t.farbe},
            {QStringLiteral("psymbol"), t.symbol},
            {QStringLiteral("pform"), t.form}};
}

} // namespace

QList<PlanerTermin> TermineLesen(Connection& db, const QDate& von, const QDate& bis) {
    QList<PlanerTermin> termine;
    QSqlQuery q = db.query(kSpalten + kImZeitraum + QStringLiteral("order by STARTTIME"), zeitraum(von, bis));
    while (q.next())
        termine.append(terminAus(q));
    return termine;
}

QSet<QDate> TageMitTerminen(Connection& db, const QDate& von, const QDate& bis) {
    QSet<QDate> tage;
    QSqlQuery q = db.query(QStringLiteral("select STARTTIME, ENDTIME from Schedules ") + kImZeitraum,
                           zeitraum(von, bis));
    while (q.next()) {
        const planer::Zeitraum z = planer::Bereinigt(toDateTime(q.value(0)), toDateTime(q.value(1)));
        if (!z.start.isValid())
            continue;
        // The last day is the one of its last second (an end at midnight
        // does not reach into the next day).
        const QDate letzter = z.ende > z.start ? z.ende.addSecs(-1).date() : z.start.date();
        // Example: a row from 3 March 10:00 to 5 March 00:00 gives letzter = 4 March. With von 1
        // March and bis 4 March, the loop starts at 3 March and stops before 4 March, so it marks
        // only 3 March.
        for (QDate d = std::max(z.start.date(), von); d <= letzter && d < bis; d = d.addDays(1))
            tage.insert(d);
    }
    return tage;
}

std::optional<PlanerTermin> TerminLesen(Connection& db, const QString& schluessel) {
    QSqlQuery q = db.query(kSpalten + QStringLiteral("where KEYFIELD = :pkey"), {{QStringLiteral("pkey"), schluessel}});
    if (!q.next())
        return std::nullopt;
    return terminAus(q);
}

PlanerTermin NeuerTermin(const QDateTime& start, const QDateTime& ende) {
    PlanerTermin t;
    // Each new appointment gets a fresh UUID without braces. Nothing is written until
    // TerminAnlegen runs.
    t.schluessel = QUuid::createUuid().toString(QUuid::WithoutBraces);
    t.start = start;
    t.ende = ende;
    t.symbol = 0;
    t.form = 1;
    t.farbe = planer::Standardfarbe;
    return t;
}

void TerminAnlegen(Connection& db, const PlanerTermin& t) {
    pruefen(t);
    Transaction tr(db);
    // The lock must come before the overlap check; otherwise two workstations could both pass the
    // check and then both write overlapping rows.
    db.lockSeries(kTerminSperre);
    ueberschneidungPruefen(db, t);
    db.execute(QStringLiteral("insert into Schedules (KEYFIELD, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, "
                              "CAPTION, SHAPE) values (:pkey, :pstart, :pende, :pbetreff, :pnotizen, :pfarbe, "
                              ":psymbol, 1, :pform)"),
               felder(t));
    tr.commit();
}

PlanerTermin TerminAendern(Connection& db, const QString& schluessel,
                           const std::function<void(PlanerTermin&)>& aendern) {
    Transaction tr(db);
    db.lockSeries(kTerminSperre);
    // The row is read after taking the lock, so `aendern` gets the current stored values, not a
    // copy the caller held.
    const std::optional<PlanerTermin> alt = TerminLesen(db, schluessel);
    if (!alt)
        throw TerminFehler(termintexte::Geloescht);
    PlanerTermin t = *alt;
    aendern(t);
    // The key is reset after the callback, so `aendern` cannot point the update at a different
    // row.
    t.schluessel = schluessel;
    // Only a change of times runs the full check, so a stored row with a missing or reversed time
    // can still have its text edited. The subject length is checked either way.
    const bool zeitGeaendert = t.start != alt->start || t.ende != alt->ende;
    if (zeitGeaendert) {
        pruefen(t);
        ueberschneidungPruefen(db, t);
    } else if (t.betreff.size() > 50) {
        throw TerminFehler(termintexte::BetreffZuLang);
    }
    db.execute(QStringLiteral("update Schedules set STARTTIME = :pstart, ENDTIME = :pende, SUBJECT = :pbetreff, "
                              "NOTES = :pnotizen, COLOR = :pfarbe, IMAGE = :psymbol, CAPTION = 1, SHAPE = :pform "
                              "where KEYFIELD = :pkey"),
               felder(t));
    tr.commit();
    return t;
}

// An unknown key deletes nothing and raises no error.
void TerminLoeschen(Connection& db, const QString& schluessel) {
    db.execute(QStringLiteral("delete from Schedules where KEYFIELD = :pkey"), {{QStringLiteral("pkey"), schluessel}});
}

} // namespace zelvano
