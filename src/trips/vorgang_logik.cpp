#include "trips/vorgang_logik.h"

#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/dataset.h"
#include "platform/seams.h"

namespace zelvano {

namespace {
Connection& db() { return dm_datenbank->Datenbank_Verbindung; }

int maxPlusEins(const QString& sql) {
    const QVariant v = db().scalar(sql);
    return (v.isNull() ? 0 : v.toInt()) + 1;
}

// Appends a copy of every row of `tabelle` with ID_VG = quelle under `ziel`,
// `anpassen` changing each copy before it is written.
void ZeilenKopieren(const QString& tabelle, int quelle, int ziel, const std::function<void(DataSet&)>& anpassen = {}) {
    DataSet alt(db());
    alt.setSql(QStringLiteral("select * from %1 where ID_VG =:pID_VG").arg(tabelle));
    alt.setParam(QStringLiteral("pID_VG"), quelle);
    alt.open();
    DataSet neu(db());
    neu.setSql(QStringLiteral("select * from %1 where 1 = 0").arg(tabelle));
    neu.open();
    alt.fetchAll();
    for (int r = 0; r < alt.fetchedCount(); ++r) {
        neu.append();
        for (int f = 0; f < alt.fieldNames().size(); ++f)
            neu.setValue(alt.fieldNames().at(f), alt.rowValue(r, f));
        neu.setValue(QStringLiteral("ID_VG"), ziel);
        if (anpassen)
            anpassen(neu);
        neu.post();
    }
}
} // namespace

TPreisDaten PreisDatenLesen(const QString& artikel, int vorgang) {
    TPreisDaten p;
    QSqlQuery q = db().query(sql::artikelVorgangsPreise,
                             {{QStringLiteral("pvorgang"), vorgang}, {QStringLiteral("partikel"), artikel}});
    if (!q.next()) {
        q = db().query(sql::artikel, {{QStringLiteral("partikel"), artikel}});
        if (!q.next())
            return p;
    }
    p.Preis1 = q.value(QStringLiteral("Preis1")).toDouble();
    p.Preis2 = q.value(QStringLiteral("Preis2")).toDouble();
    p.Preis3 = q.value(QStringLiteral("Preis3")).toDouble();
    return p;
}

bool KontingentVerringern(int vorgang, const QString& artikel, double menge) {
    return db().execute(QStringLiteral("update KontingentZuVorgang set Verfuegbar = coalesce(Verfuegbar, 0) - :pMenge "
                                       "where ID_VG =:pID_VG and Artikel =:pArtikel"),
                        {{QStringLiteral("pMenge"), menge},
                         {QStringLiteral("pID_VG"), vorgang},
                         {QStringLiteral("pArtikel"), artikel}}) > 0;
}

int AnzahlKundenAufLasche(int firma, int vorgang, int ort) {
    return db()
        .scalar(QStringLiteral("select count(*) from KundenZuVorgangsObjekt z join GastroObjekte g on g.ID_VG = z.ID_VG "
                               "and g.Ort = z.Ort and g.Tischnummer = z.Tischnummer "
                               "where z.Firma =:pfirma and z.ID_VG =:pID_VG and z.Ort =:pOrt"),
                {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pID_VG"), vorgang}, {QStringLiteral("pOrt"), ort}})
        .toInt();
}

QString VorgangslisteSql() {
    return QStringLiteral(
        "select v.*, t.Text_kurz as VorgangstypSTR, "
        "coalesce(k.L1, 0) as KundenLasche1, coalesce(k.L2, 0) as KundenLasche2, coalesce(k.L3, 0) as KundenLasche3 "
        "from Vorgaenge v left join Vorgangstypen t on t.Vorgangstyp = v.Vorgangstyp "
        "left join (select z.ID_VG, "
        "sum(case when z.Ort = 1 then 1 else 0 end) as L1, "
        "sum(case when z.Ort = 2 then 1 else 0 end) as L2, "
        "sum(case when z.Ort = 3 then 1 else 0 end) as L3 "
        "from KundenZuVorgangsObjekt z join GastroObjekte g on g.ID_VG = z.ID_VG and g.Ort = z.Ort "
        "and g.Tischnummer = z.Tischnummer where z.Firma =:pfirma group by z.ID_VG) k on k.ID_VG = v.ID_VG");
}

int NeueVorgangsnummer() { return maxPlusEins(QStringLiteral("select MAX(ID_VG) as Letzter_Vorgang from Vorgaenge")); }

int NeueVorgangstypnummer() {
    return maxPlusEins(QStringLiteral("select MAX(Vorgangstyp) as Letzter_Vorgangstyp from Vorgangstypen"));
}

int ErsterVorgangstyp() {
    const QVariant v = db().scalar(QStringLiteral("select MIN(Vorgangstyp) from Vorgangstypen"));
    return v.isNull() ? -1 : v.toInt();
}

int VorgangKopieren(int quelle) {
    Transaction t(db());
    db().lockSeries(0x56470000); // trip numbers
    const int neu = NeueVorgangsnummer();
    ZeilenKopieren(QStringLiteral("Vorgaenge"), quelle, neu, [](DataSet& d) {
        d.setValue(QStringLiteral("Sichtbar"), 1);
        d.setValue(QStringLiteral("DatumZeit"), QDateTime(seam::today(), QTime(0, 0)));
    });
    ZeilenKopieren(QStringLiteral("GastroObjekte"), quelle, neu, [](DataSet& d) { d.setValue(QStringLiteral("Status"), 0); });
    ZeilenKopieren(QStringLiteral("KontingentZuVorgang"), quelle, neu);
    t.commit();
    return neu;
}

void VorgangLoeschen(int vorgang) {
    Protokoll(QStringLiteral("Vorgang gelöscht: %1").arg(vorgang));
    db().execute(QStringLiteral("delete from Vorgaenge where ID_VG =:pID_VG"), {{QStringLiteral("pID_VG"), vorgang}});
}

bool VorgangstypLoeschen(int typ) {
    if (db().scalar(QStringLiteral("select count(*) from Vorgangstypen")).toInt() <= 1)
        return false;
    Protokoll(QStringLiteral("Vorgangstyp gelöscht: %1").arg(typ));
    db().execute(QStringLiteral("delete from Vorgangstypen where Vorgangstyp =:ptyp"), {{QStringLiteral("ptyp"), typ}});
    return true;
}

} // namespace zelvano
