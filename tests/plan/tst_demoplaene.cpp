// The plans of the demo trips as a fresh provisioning leaves them: a coach,
// a hotel floor, a restaurant and a ship's cabin deck with their pictures in
// BilderArchiv, every object of a known type, inside its plan, clear of the
// rulers and of its neighbours.
#include "core/einrichtung.h"
#include "plan/objekt_logik.h"
#include "support/testumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The plan area of the window: 974 wide, about 600 high; rulers 17 pixels
// along its top and left edges.
const QSize Plan(974, 600);
constexpr int Lineal = 17;

QSize Groesse(int format) { return format == FormatGross ? QSize(75, 87) : QSize(35, 35); }

struct Objekt {
    int vg, ort, nummer, format, status;
    QRect flaeche;
};

QList<Objekt> objekte(Connection& c) {
    QList<Objekt> out;
    QSqlQuery q = c.query(QStringLiteral("select o.ID_VG, o.Ort, o.Tischnummer, t.Format, o.XPosition, o.YPosition, o.Status "
                                         "from GastroObjekte o, GastroObjektTypen t where o.ID_TypNr = t.ID_TypNr "
                                         "order by o.ID_VG, o.Ort, o.Tischnummer"));
    while (q.next()) {
        const int format = q.value(3).toInt();
        out << Objekt{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), format, q.value(6).toInt(),
                      QRect(QPoint(q.value(4).toInt(), q.value(5).toInt()), Groesse(format))};
    }
    return out;
}

QString text(Connection& c, const QString& sql) { return c.scalar(sql).toString(); }

} // namespace

class tst_demoplaene : public QObject {
    Q_OBJECT

private slots:
    void firstTripHasCoachHotelAndRestaurant() {
        TestUmgebung u(Daten::Demo);
        auto zahl = [&](const QString& bedingung) {
            return u.anzahl(QStringLiteral("select * from GastroObjekte o, GastroObjektTypen t "
                                           "where o.ID_TypNr = t.ID_TypNr and o.ID_VG = 1 and ") + bedingung);
        };
        QCOMPARE(zahl(QStringLiteral("o.Ort = 1 and t.Bezeichnung = 'Busplatz' and t.Format = 2")), 50);
        QCOMPARE(zahl(QStringLiteral("o.Ort = 1")), 50);
        QVERIFY(zahl(QStringLiteral("o.Ort = 2 and t.Bezeichnung = 'Doppelzimmer' and t.Format = 1")) >= 4);
        QVERIFY(zahl(QStringLiteral("o.Ort = 2 and t.Bezeichnung = 'Einzelzimmer' and t.Format = 1")) >= 2);
        QVERIFY(zahl(QStringLiteral("o.Ort = 3 and t.Bezeichnung = 'Tisch 4 Personen' and t.Format = 1")) >= 2);
        QVERIFY(zahl(QStringLiteral("o.Ort = 3 and t.Bezeichnung = 'Tisch 8 Personen' and t.Format = 1")) >= 2);
        QCOMPARE(zahl(QStringLiteral("o.Ort = 2 and t.Format <> 1")) + zahl(QStringLiteral("o.Ort = 3 and t.Format <> 1")), 0);
        QCOMPARE(text(u.db(), QStringLiteral("select BezeichnungLasche1 from Vorgaenge where ID_VG = 1")), QStringLiteral("Bus"));
        QCOMPARE(text(u.db(), QStringLiteral("select BezeichnungLasche2 from Vorgaenge where ID_VG = 1")), QStringLiteral("Hotel"));
        QCOMPARE(text(u.db(), QStringLiteral("select BezeichnungLasche3 from Vorgaenge where ID_VG = 1")),
                 QStringLiteral("Restaurant"));
        // every status colour shows somewhere on the first trip
        for (int status = StatusNormal; status <= StatusRot; ++status)
            QVERIFY2(zahl(QStringLiteral("o.Status = %1").arg(status)) > 0, qPrintable(QString::number(status)));
        // the second trip travels in the same coach
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 2 and Ort = 1")), 50);
    }

    // Every picture a demo row names is a copy in BilderArchiv, stored with
    // its full path, and loads; the backgrounds fit the plan where they stand.
    void picturesAreInTheArchiveAndLoad() {
        TestUmgebung u(Daten::Demo);
        const QString archiv = QDir(u.ordner() + QStringLiteral("BilderArchiv")).absolutePath();
        auto pruefen = [&](const QString& pfad, const QString& wo) {
            const QFileInfo f(pfad);
            QVERIFY2(f.isAbsolute() && f.absolutePath() == archiv, qPrintable(wo + u' ' + pfad));
            const QImage bild(pfad);
            QVERIFY2(!bild.isNull(), qPrintable(wo + u' ' + pfad));
            QVERIFY2(QFileInfo(pfad).isWritable(), qPrintable(pfad));
        };
        QSqlQuery typen = u.db().query(QStringLiteral("select Bezeichnung, Bildpfad, Format from GastroObjektTypen"));
        int anzahl = 0;
        while (typen.next()) {
            ++anzahl;
            pruefen(typen.value(1).toString(), typen.value(0).toString());
            if (typen.value(2).toInt() == FormatGross)
                QCOMPARE(QImage(typen.value(1).toString()).size(), QSize(65, 53)); // the object's picture box
        }
        QVERIFY(anzahl >= 6);

        QSqlQuery reisen = u.db().query(QStringLiteral(
            "select ID_VG, GrafikPfadLasche1, XPositionImage1, YPositionImage1, GrafikPfadLasche2, XPositionImage2, "
            "YPositionImage2, GrafikPfadLasche3, XPositionImage3, YPositionImage3 from Vorgaenge"));
        QSet<QString> hintergruende;
        while (reisen.next()) {
            for (int n = 0; n < 3; ++n) {
                const QString pfad = reisen.value(1 + 3 * n).toString();
                if (pfad.isEmpty())
                    continue;
                const QString wo = QStringLiteral("Reise %1 Lasche %2").arg(reisen.value(0).toInt()).arg(n + 1);
                pruefen(pfad, wo);
                const QRect bild(QPoint(reisen.value(2 + 3 * n).toInt(), reisen.value(3 + 3 * n).toInt()), QImage(pfad).size());
                QVERIFY2(QRect(QPoint(0, 0), Plan).contains(bild), qPrintable(wo));
                QVERIFY2(bild.left() >= Lineal && bild.top() >= Lineal, qPrintable(wo));
                hintergruende << QFileInfo(pfad).fileName();
            }
        }
        QCOMPARE(hintergruende, QSet<QString>({QStringLiteral("reisebus.png"), QStringLiteral("hotelflur.png"),
                                                QStringLiteral("restaurant.png"), QStringLiteral("schiffsdeck.png")}));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 1 and GrafikPfadLasche1 <> '' "
                                         "and GrafikPfadLasche2 <> '' and GrafikPfadLasche3 <> ''")),
                 1);
    }

    // Each object stands where the plan draws it and where dragging leaves
    // it (no jump at the first touch), clear of the rulers, and never on
    // another object of its tab; none has a missing type.
    void objectsFitTheirPlan() {
        TestUmgebung u(Daten::Demo);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte o left join GastroObjektTypen t "
                                         "on o.ID_TypNr = t.ID_TypNr where t.ID_TypNr is null")),
                 0);
        const QList<Objekt> alle = objekte(u.db());
        QCOMPARE(alle.size(), u.anzahl(QStringLiteral("select * from GastroObjekte")));
        for (qsizetype i = 0; i < alle.size(); ++i) {
            const Objekt& o = alle.at(i);
            const QString wo = QStringLiteral("Reise %1 Lasche %2 Objekt %3").arg(o.vg).arg(o.ort).arg(o.nummer);
            QVERIFY2(o.ort >= 1 && o.ort <= 3 && o.nummer >= 1 && o.nummer <= 1000, qPrintable(wo));
            QVERIFY2(o.format == FormatGross || o.format == FormatKlein, qPrintable(wo));
            QVERIFY2(o.status >= StatusNormal && o.status <= StatusRot, qPrintable(wo));
            const QPoint p = o.flaeche.topLeft();
            QCOMPARE(AnzeigePosition(o.format, p.x(), p.y()), p);
            QCOMPARE(ZiehenBegrenzen(p, o.format, Plan), p);
            QVERIFY2(p.x() >= Lineal && p.y() >= Lineal, qPrintable(wo));
            for (qsizetype j = i + 1; j < alle.size(); ++j) {
                const Objekt& n = alle.at(j);
                if (n.vg == o.vg && n.ort == o.ort)
                    QVERIFY2(!o.flaeche.intersects(n.flaeche), qPrintable(wo + QStringLiteral(" / %1").arg(n.nummer)));
            }
        }
    }

    // A picture of the same name already in BilderArchiv is the user's: a
    // new provisioning keeps it and points the demo rows at it.
    void existingPictureIsKept() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString archiv = dir.filePath(QStringLiteral("BilderArchiv"));
        QVERIFY(QDir().mkpath(archiv));
        QFile eigene(archiv + QStringLiteral("/reisebus.png"));
        QVERIFY(eigene.open(QIODevice::WriteOnly));
        eigene.write("mein Bus");
        eigene.close();

        // the server database goes again however the test ends
        struct Aufraeumen {
            QString datenbank;
            ~Aufraeumen() {
                if (!datenbank.isEmpty())
                    ServerDatenbankEntfernen(TestUmgebung::serverBeschreibung(), datenbank);
            }
        } aufraeumen;
        Connection c(QStringLiteral("tst_demoplaene"));
        if (TestUmgebung::postgres()) {
            const QString datenbank = QStringLiteral("zt_demobilder_%1").arg(QCoreApplication::applicationPid());
            aufraeumen.datenbank = datenbank;
            ServerDatenbankEinrichten(TestUmgebung::serverBeschreibung(), dir.path(), true, datenbank);
            c.openPostgres(MitDatenbank(TestUmgebung::serverBeschreibung(), datenbank));
        } else {
            DatenbankEinrichten(dir.path(), true);
            c.openSqlite(dir.filePath(QStringLiteral("ZELVANOBASE.db")));
        }
        QVERIFY(eigene.open(QIODevice::ReadOnly));
        QCOMPARE(eigene.readAll(), QByteArray("mein Bus"));
        QCOMPARE(text(c, QStringLiteral("select GrafikPfadLasche1 from Vorgaenge where ID_VG = 1")),
                 QDir(archiv).absoluteFilePath(QStringLiteral("reisebus.png")));
        QVERIFY(!QImage(text(c, QStringLiteral("select GrafikPfadLasche2 from Vorgaenge where ID_VG = 1"))).isNull());
    }
};

QTEST_MAIN(tst_demoplaene)
#include "tst_demoplaene.moc"
