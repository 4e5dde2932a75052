// The day planner's arithmetic without a display: visible rows, the slot
// under the mouse, the times of a selected range, overlaps, where odd
// stored appointments lie in a day column, lanes, the symbol cycle and
// the texts of headings and titles.
#include "platform/planer_logik.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::planer;

namespace {
// Parses "yyyy-MM-dd HH:mm"; text that does not match gives an invalid QDateTime.
QDateTime zeit(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm")); }

// A null ende leaves the end invalid, as for rows stored without one.
PlanerTermin termin(const char* start, const char* ende, const QString& schluessel = QStringLiteral("k")) {
    PlanerTermin t;
    t.schluessel = schluessel;
    t.start = zeit(start);
    t.ende = ende ? zeit(ende) : QDateTime();
    return t;
}
} // namespace

class tst_planerlogik : public QObject {
    Q_OBJECT
private slots:
    void sichtbareZeilen_data() {
        QTest::addColumn<int>("ab");
        QTest::addColumn<int>("bis");
        QTest::addColumn<int>("erste");
        QTest::addColumn<int>("letzte");
        // Rows are half hours, 48 a day, so hour h begins at row 2h: 8 to 18 covers rows 16 to 35
        // and 0 to 24 rows 0 to 47; an end before the start keeps only the start's row, and values
        // outside 0 to 24 are clamped, so ab 24 gives row 47.
        QTest::newRow("8 bis 18: 08:00 to 18:00, twenty half hours") << 8 << 18 << 16 << 35;
        QTest::newRow("whole day") << 0 << 24 << 0 << 47;
        QTest::newRow("one hour") << 7 << 8 << 14 << 15;
        QTest::newRow("end before start keeps one row") << 18 << 8 << 36 << 36;
        QTest::newRow("ab 24 is the last row") << 24 << 24 << 47 << 47;
        QTest::newRow("outside 0..24") << -3 << 30 << 0 << 47;
    }
    void sichtbareZeilen() {
        QFETCH(int, ab);
        QFETCH(int, bis);
        const Zeilenbereich z = SichtbareZeilen(ab, bis);
        QTEST(z.erste, "erste");
        QTEST(z.letzte, "letzte");
        QCOMPARE(z.anzahl(), z.letzte - z.erste + 1);
        if (ab == 8 && bis == 18)
            QCOMPARE(z.anzahl(), 20);
    }

    void zeilenhoehe() {
        const Zeilenbereich acht = SichtbareZeilen(8, 18);
        // With the whole height the rows share it: 400 / 20 rows = 20; 100 / 20 would be 5, which
        // is lifted to 10.
        QCOMPARE(Zeilenhoehe(400, acht, true), 20.0);
        QCOMPARE(Zeilenhoehe(100, acht, true), 10.0); // never below the least height
        // Without the whole height a row is 22 high whatever height is passed.
        QCOMPARE(Zeilenhoehe(400, acht, false), 22.0);
    }

    void feldAn_data() {
        QTest::addColumn<QPointF>("punkt");
        QTest::addColumn<int>("spalte"); // -1: no slot
        QTest::addColumn<int>("zeile");
        // time column 48 wide, columns 100 wide, rows 20 high, scrolled to row 16
        QTest::newRow("time column") << QPointF(47, 0) << -1 << 0;
        // Column is (x - 48) / 100 and row (y + 320) / 20, both rounded down: (48, 0) gives column
        // 0, row 16, and (148, 19.9) is still row 16 since 339.9 / 20 is below 17.
        QTest::newRow("first slot in view") << QPointF(48, 0) << 0 << 16;
        QTest::newRow("bottom edge of a row") << QPointF(148, 19.9) << 1 << 16;
        QTest::newRow("last column") << QPointF(747, 20) << 6 << 17;
        // x = 748 would be column 7, past the seventh column, so there is no slot.
        QTest::newRow("right of the columns") << QPointF(748, 0) << -1 << 0;
        QTest::newRow("above midnight") << QPointF(60, -321) << -1 << 0;
        // y = 625 gives (625 + 320) / 20 = 47.25, the last row; y = 640 gives 48, past the end of
        // the day.
        QTest::newRow("last row") << QPointF(60, 47 * 20 - 320 + 5) << 0 << 47;
        QTest::newRow("below the day") << QPointF(60, 48 * 20 - 320) << -1 << 0;
    }
    void feldAn() {
        QFETCH(QPointF, punkt);
        QFETCH(int, spalte);
        QFETCH(int, zeile);
        Raster r;
        r.zeitBreite = 48;
        r.spaltenBreite = 100;
        r.zeilenHoehe = 20;
        r.versatz = 320;
        const auto f = FeldAn(r, punkt);
        if (spalte < 0) {
            QVERIFY(!f);
        } else {
            QVERIFY(f);
            QCOMPARE(*f, (Feld{spalte, zeile}));
        }
        // Unlike FeldAn, ZeileBei clamps to rows 0 to 47 instead of reporting no slot.
        QCOMPARE(ZeileBei(r, -5000), 0);
        QCOMPARE(ZeileBei(r, 5000), 47);
    }

    void bereichZeiten() {
        const QDate tag(2026, 12, 14);
        // Row 19 is included: start 16 x 30 min = 08:00, end (19 + 1) x 30 min = 10:00.
        const Zeitraum z = BereichZeiten(tag, 16, 19);
        QCOMPARE(z.start, zeit("2026-12-14 08:00"));
        QCOMPARE(z.ende, zeit("2026-12-14 10:00"));
        const Zeitraum rueckwaerts = BereichZeiten(tag, 19, 16);
        QCOMPARE(rueckwaerts.start, z.start);
        QCOMPARE(rueckwaerts.ende, z.ende);
        // Row 47 ends at the next day's midnight, and a negative row is clamped to 0.
        const Zeitraum letzte = BereichZeiten(tag, 47, 47);
        QCOMPARE(letzte.start, zeit("2026-12-14 23:30"));
        QCOMPARE(letzte.ende, zeit("2026-12-15 00:00"));
        QCOMPARE(BereichZeiten(tag, -5, 0).start, zeit("2026-12-14 00:00"));
    }

    void ueberschneiden_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("ja");
        // Ranges are half-open: touching ends do not overlap, a zero-length range counts when
        // start <= its point < end, and an end before the start is treated as the start alone.
        QTest::newRow("same") << "08:00-09:00" << "08:00-09:00" << true;
        QTest::newRow("inside") << "08:00-12:00" << "09:00-09:30" << true;
        QTest::newRow("partly") << "08:00-09:00" << "08:30-10:00" << true;
        QTest::newRow("touching") << "08:00-09:00" << "09:00-10:00" << false;
        QTest::newRow("apart") << "08:00-09:00" << "11:00-12:00" << false;
        QTest::newRow("zero length inside") << "08:00-09:00" << "08:30-08:30" << true;
        QTest::newRow("zero length at the start") << "08:00-09:00" << "08:00-08:00" << true;
        QTest::newRow("zero length at the end") << "08:00-09:00" << "09:00-09:00" << false;
        QTest::newRow("end before start counts as its start") << "08:00-09:00" << "08:30-07:00" << true;
        QTest::newRow("end before start elsewhere") << "08:00-09:00" << "10:00-08:30" << false;
    }
    void ueberschneiden() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, ja);
        const auto bereich = [](const QString& s) {
            const QStringList t = s.split(QLatin1Char('-'));
            const QDate tag(2026, 12, 14);
            return Zeitraum{QDateTime(tag, QTime::fromString(t[0], QStringLiteral("HH:mm"))),
                            QDateTime(tag, QTime::fromString(t[1], QStringLiteral("HH:mm")))};
        };
        QCOMPARE(Ueberschneiden(bereich(a), bereich(b)), ja);
        // Both orders must agree.
        QCOMPARE(Ueberschneiden(bereich(b), bereich(a)), ja);
    }

    void ueberschneidungInEinerListe() {
        const QList<PlanerTermin> liste = {termin("2026-12-14 08:00", "2026-12-14 09:00", QStringLiteral("a")),
                                           termin("2026-12-14 10:00", "2026-12-14 11:00", QStringLiteral("b"))};
        const Zeitraum neu{zeit("2026-12-14 08:30"), zeit("2026-12-14 10:30")};
        // Both a and b overlap 08:30 to 10:30; the first in list order is reported, and the third
        // argument leaves that key out.
        QCOMPARE(Ueberschneidung(liste, neu), QStringLiteral("a"));
        QCOMPARE(Ueberschneidung(liste, neu, QStringLiteral("a")), QStringLiteral("b")); // a is the one moved
        // 09:00 to 10:00 only touches both, so the result is empty.
        QCOMPARE(Ueberschneidung(liste, {zeit("2026-12-14 09:00"), zeit("2026-12-14 10:00")}), QString());
        QVERIFY(!Ueberschneiden({QDateTime(), QDateTime()}, neu)); // a row without start overlaps nothing
    }

    // Stored rows with odd times lie sensibly in the day columns.
    void terminSpanne_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ende"); // empty: none
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<double>("oben"); // -1: not in that column
        QTest::addColumn<double>("unten");
        const QDate mo(2026, 12, 14), di(2026, 12, 15), mi(2026, 12, 16);
        // rows 20 high: one hour is 40
        QTest::newRow("08:00-09:30") << "2026-12-14 08:00" << "2026-12-14 09:30" << mo << 320.0 << 380.0;
        QTest::newRow("over midnight, first day") << "2026-12-14 23:00" << "2026-12-15 01:00" << mo << 920.0 << 960.0;
        QTest::newRow("over midnight, second day") << "2026-12-14 23:00" << "2026-12-15 01:00" << di << 0.0 << 40.0;
        QTest::newRow("several days, the middle one") << "2026-12-14 12:00" << "2026-12-16 12:00" << di << 0.0 << 960.0;
        QTest::newRow("several days, the last one") << "2026-12-14 12:00" << "2026-12-16 12:00" << mi << 0.0 << 480.0;
        // An end exactly at midnight gives the next day nothing.
        QTest::newRow("ends at midnight: not in the next day") << "2026-12-14 22:00" << "2026-12-15 00:00" << di << -1.0 << 0.0;
        QTest::newRow("zero length") << "2026-12-14 10:00" << "2026-12-14 10:00" << mo << 400.0 << 400.0;
        QTest::newRow("end before start: at its start") << "2026-12-14 10:00" << "2026-12-14 06:00" << mo << 400.0 << 400.0;
        // Start on the 15th, end on the 14th: it lies only at its start, so Monday has no span.
        QTest::newRow("end before start: not on the day of its end") << "2026-12-15 10:00" << "2026-12-14 06:00" << mo << -1.0 << 0.0;
        // An empty string parses to an invalid end, handled as zero length at the start.
        QTest::newRow("no end") << "2026-12-14 10:00" << "" << mo << 400.0 << 400.0;
        QTest::newRow("another day") << "2026-12-14 08:00" << "2026-12-14 09:00" << di << -1.0 << 0.0;
    }
    void terminSpanne() {
        QFETCH(QString, start);
        QFETCH(QString, ende);
        QFETCH(QDate, tag);
        QFETCH(double, oben);
        QFETCH(double, unten);
        PlanerTermin t;
        t.start = QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd HH:mm"));
        t.ende = QDateTime::fromString(ende, QStringLiteral("yyyy-MM-dd HH:mm"));
        const auto s = TerminSpanne(t, tag, 20);
        if (oben < 0) {
            // No span: the appointment is not drawn in that column.
            QVERIFY(!s);
            return;
        }
        QVERIFY(s);
        QCOMPARE(s->oben, oben);
        QCOMPARE(s->unten, unten);
    }

    void ohneStartKeineSpanne() {
        PlanerTermin t;
        t.ende = zeit("2026-12-14 10:00");
        QVERIFY(!TerminSpanne(t, QDate(2026, 12, 14), 20));
    }

    // Overlapping rows (from an older database) stand side by side.
    void spuren() {
        // {0,100} and {50,150} overlap, so they take lanes 0 and 1; {120,200} meets only the
        // second, so lane 0 is free again, and all three share a lane count of 2. The equal pair
        // {300,400} forms its own group with lanes 0 and 1.
        const QVector<Spanne> s = {{0, 100}, {50, 150}, {120, 200}, {300, 400}, {300, 400}};
        const QVector<Spur> r = Spuren(s);
        QCOMPARE(r[0].spur, 0);
        QCOMPARE(r[1].spur, 1);
        QCOMPARE(r[2].spur, 0); // the first lane is free again
        for (int i : {0, 1, 2})
            QCOMPARE(r[i].spuren, 2);
        QCOMPARE(r[3].spur, 0);
        QCOMPARE(r[4].spur, 1);
        QCOMPARE(r[3].spuren, 2);
        // No spans give no lanes, and a lone span has one lane.
        QVERIFY(Spuren({}).isEmpty());
        QCOMPARE(Spuren({{10, 20}})[0].spuren, 1);
    }

    void teilAn() {
        const QRectF r(10, 10, 100, 60);
        // (12, 12) is 2 inside the top-left corner and gives Symbol; (40, 12) on the same top edge
        // further right gives Titel; (40, 40), 30 below the top, gives Koerper; (5, 5) lies
        // outside the rectangle.
        QCOMPARE(TeilAn(r, {12, 12}, 16), Teil::Symbol);
        QCOMPARE(TeilAn(r, {40, 12}, 16), Teil::Titel);
        QCOMPARE(TeilAn(r, {40, 40}, 16), Teil::Koerper);
        QCOMPARE(TeilAn(r, {5, 5}, 16), Teil::Keiner);
    }

    void symbole_data() {
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("naechstes");
        QTest::addColumn<int>("gezeigt");
        // Symbols run 0 to 5 and wrap, so the next after 5 is 0; -1 means none and is shown as -1;
        // any other value is also shown as -1 and steps to 0.
        QTest::newRow("5 back to 0") << 5 << 0 << 5;
        QTest::newRow("4 to 5") << 4 << 5 << 4;
        QTest::newRow("0 to 1") << 0 << 1 << 0;
        QTest::newRow("none") << -1 << 0 << -1;
        QTest::newRow("unknown value") << 17 << 0 << -1;
        QTest::newRow("negative unknown") << -7 << 0 << -1;
    }
    void symbole() {
        QFETCH(int, symbol);
        QTEST(NaechstesSymbol(symbol), "naechstes");
        QTEST(GezeigtesSymbol(symbol), "gezeigt");
    }

    void texte() {
        // A two-letter weekday, then day, month and year zero-padded with the given separator; 3
        // January 2027 is a Sunday.
        QCOMPARE(TagesKopf(QDate(2026, 12, 14), QLatin1Char('.')), QStringLiteral("Mo 14.12.2026"));
        QCOMPARE(TagesKopf(QDate(2027, 1, 3), QLatin1Char('/')), QStringLiteral("So 03/01/2027"));
        QStringList woche;
        for (int i = 1; i <= 7; ++i)
            woche << Wochentag(i);
        QCOMPARE(woche, QStringList({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));

        PlanerTermin t = termin("2026-12-14 08:00", "2026-12-14 09:30");
        t.betreff = QStringLiteral("Besprechung");
        // Start and end as HH:mm joined by "-", then a space and the subject; an empty subject
        // drops the space.
        QCOMPARE(TerminTitel(t), QStringLiteral("08:00-09:30 Besprechung"));
        t.betreff.clear();
        QCOMPARE(TerminTitel(t), QStringLiteral("08:00-09:30"));
        // Ending at the next midnight still shows only times; ending later on another day puts
        // dd.MM. before each time.
        QCOMPARE(TerminTitel(termin("2026-12-14 23:00", "2026-12-15 00:00")), QStringLiteral("23:00-00:00"));
        QCOMPARE(TerminTitel(termin("2026-12-14 23:00", "2026-12-15 01:00")),
                 QStringLiteral("14.12. 23:00-15.12. 01:00"));
        // An end before the start is shown as the start twice.
        QCOMPARE(TerminTitel(termin("2026-12-14 10:00", "2026-12-14 06:00")), QStringLiteral("10:00-10:00"));
    }
};

// No application object is created, since these functions need no display.
QTEST_APPLESS_MAIN(tst_planerlogik)
#include "tst_planerlogik.moc"
