/*
 * Holds the trip screen's database work, all of it over the single connection that db() returns.
 * It reads trip prices, falling back from the trip's contingent row to the article itself. It
 * adjusts and fills contingents, counts customers per plan and builds the trip list statement in
 * an engine-specific wording. New trip and type numbers are drawn as maximum plus one. Trips and
 * types are copied or deleted either by number or on a screen's current DataSet row.
 * VorgangKopieren takes the trip-number series lock, draws the number and copies its rows inside
 * one transaction that it commits only at the end.
 */
#include "trips/vorgang_logik.h"

#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/dataset.h"
#include "platform/seams.h"

namespace zelvano {

namespace vorgangseinstellungen {

QString BezeichnungSonstiges(int nummer) { return QStringLiteral("ed_sonstiges%1.Text").arg(nummer); }

QString StandardBezeichnungSonstiges(int nummer) { return QStringLiteral("Sonstiges  %1").arg(nummer); }

// The marker is clamped to 1..4 before indexing, so 0 gives the green field and 7 the blue one.
// For example, marker 3 gives index 2, which is "ed_markergelb".
QString MarkerLegendenFeld(int marker) {
    static const char* const farben[] = {"gruen", "rot", "gelb", "blau"};
    return QStringLiteral("ed_marker") + QString::fromLatin1(farben[qBound(1, marker, 4) - 1]);
}

QString MarkerLegende(int marker) { return MarkerLegendenFeld(marker) + QStringLiteral(".Text"); }

// This is not clamped, unlike MarkerLegende: marker 9 gives "Markierung 9" while its key is the
// blue field's.
QString StandardMarkerLegende(int marker) { return QStringLiteral("Markierung %1").arg(marker); }

} // namespace vorgangseinstellungen

namespace {
// Every statement here runs on this connection, so the copies in VorgangKopieren fall inside the
// transaction opened on it.
Connection& db() { return dm_datenbank->Datenbank_Verbindung; }

// A NULL result, which MAX gives over no rows, counts as 0, so an empty table yields 1. A maximum
// of 41 yields 42.
int maxPlusEins(const QString& sql) {
    const QVariant v = db().scalar(sql);
    return (v.isNull() ? 0 : v.toInt()) + 1;
}

// Appends a copy of every row of `tabelle` with ID_VG = quelle under `ziel`,
// `anpassen` changing each copy before it is written.
void ZeilenKopieren(const QString& tabelle, int quelle, int ziel, const std::function<void(DataSet&)>& anpassen = {}) {
    // The source rows are read in full before any copy is posted.
    DataSet alt(db());
    alt.setSql(QStringLiteral("select * from %1 where ID_VG =:pID_VG").arg(tabelle));
    alt.setParam(QStringLiteral("pID_VG"), quelle);
    alt.open();
    DataSet neu(db());
    // A query that matches no row gives the target set the table's columns without loading
    // anything.
    neu.setSql(QStringLiteral("select * from %1 where 1 = 0").arg(tabelle));
    neu.open();
    // The loop is bounded by fetchedCount, so every source row is fetched first.
    alt.fetchAll();
    for (int r = 0; r < alt.fetchedCount(); ++r) {
        neu.append();
        // Every column is copied by name, so the copy differs from its source only where ID_VG and
        // anpassen change it.
        for (int f = 0; f < alt.fieldNames().size(); ++f)
            neu.setValue(alt.fieldNames().at(f), alt.rowValue(r, f));
        // ID_VG is set after the column copy so that it replaces the source number, and anpassen
        // runs after that.
        neu.setValue(QStringLiteral("ID_VG"), ziel);
        if (anpassen)
            anpassen(neu);
        neu.post();
    }
}
} // namespace

// The fallback query reuses q, so the three prices are read the same way from whichever query gave
// a row. Both queries must therefore name their columns Preis1 to Preis3.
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

// coalesce counts a NULL availability as 0, so lowering it by 2 gives -2. The result comes from
// the affected row count, so a missing (ID_VG, Artikel) row changes nothing and returns false.
bool KontingentVerringern(int vorgang, const QString& artikel, double menge) {
    return db().execute(QStringLiteral("update KontingentZuVorgang set Verfuegbar = coalesce(Verfuegbar, 0) - :pMenge "
                                       "where ID_VG =:pID_VG and Artikel =:pArtikel"),
                        {{QStringLiteral("pMenge"), menge},
                         {QStringLiteral("pID_VG"), vorgang},
                         {QStringLiteral("pArtikel"), artikel}}) > 0;
}

// The join counts only assignments whose object still exists in GastroObjekte with the same trip,
// plan and table number.
int AnzahlKundenAufLasche(int firma, int vorgang, int ort) {
    return db()
        .scalar(QStringLiteral("select count(*) from KundenZuVorgangsObjekt z join GastroObjekte g on g.ID_VG = z.ID_VG "
                               "and g.Ort = z.Ort and g.Tischnummer = z.Tischnummer "
                               "where z.Firma =:pfirma and z.ID_VG =:pID_VG and z.Ort =:pOrt"),
                {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pID_VG"), vorgang}, {QStringLiteral("pOrt"), ort}})
        .toInt();
}

QString VorgangslisteSql(Engine engine) {
    // %1 takes the three KundenLasche columns, so both wordings share this select list and type
    // join.
    const QString vorgaenge = QStringLiteral(
        "select v.*, t.Text_kurz as VorgangstypSTR, %1 from Vorgaenge v "
        "left join Vorgangstypen t on t.Vorgangstyp = v.Vorgangstyp");
    // This ends with the firm filter, so the per-row form appends its own conditions with "and".
    const QString zuordnungen = QStringLiteral(
        "from KundenZuVorgangsObjekt z join GastroObjekte g on g.ID_VG = z.ID_VG and g.Ort = z.Ort "
        "and g.Tischnummer = z.Tischnummer where z.Firma =:pfirma");
    if (engine == Engine::Postgres) {
        // The server hands the list out through a cursor that keeps the
        // whole result: every trip is counted on opening, and one grouped
        // pass over the assignments does that fastest.
        return vorgaenge.arg(QStringLiteral("coalesce(k.L1, 0) as KundenLasche1, coalesce(k.L2, 0) as KundenLasche2, "
                                            "coalesce(k.L3, 0) as KundenLasche3")) +
               QStringLiteral(" left join (select z.ID_VG, sum(case when z.Ort = 1 then 1 else 0 end) as L1, "
                              "sum(case when z.Ort = 2 then 1 else 0 end) as L2, "
                              "sum(case when z.Ort = 3 then 1 else 0 end) as L3 ") +
               zuordnungen + QStringLiteral(" group by z.ID_VG) k on k.ID_VG = v.ID_VG");
    }
    // SQLite steps the statement as rows are wanted: counted per row from
    // the assignments' key, the first page costs only its own rows (sorting
    // by a count still counts every trip, in the same statement).
    QStringList anzahl;
    // For ort 2 this yields "(select count(*) from ... where z.Firma =:pfirma and z.ID_VG =
    // v.ID_VG and z.Ort = 2) as KundenLasche2".
    for (int ort = 1; ort <= 3; ++ort)
        anzahl << QStringLiteral("(select count(*) %1 and z.ID_VG = v.ID_VG and z.Ort = %2) as KundenLasche%2")
                      .arg(zuordnungen)
                      .arg(ort);
    return vorgaenge.arg(anzahl.join(QStringLiteral(", ")));
}

void VorgangslisteEinrichten(DataSet& vorgaenge) {
    // The engine is taken from the data set's own connection, so a set on another connection gets
    // that connection's wording.
    vorgaenge.setSql(VorgangslisteSql(vorgaenge.connection().engine()));
    vorgaenge.setUpdateTable(QStringLiteral("Vorgaenge"));
}

int NeueVorgangsnummer() {
    // A deleted trip leaves its objects, contingent, assignments, documents
    // and cash entries behind under its number: a new trip drawing that
    // number would inherit them. So the number goes past every row that
    // carries one.
    static const char* const tabellen[] = {"Vorgaenge",         "GastroObjekte",     "KontingentZuVorgang",
                                           "KundenZuVorgangsObjekt", "Artikelpositionen", "ArtikelpositionenVorschau",
                                           "Kassenbuch"};
    QStringList teile;
    for (const char* t : tabellen)
        teile << QStringLiteral("select MAX(ID_VG) as n from %1").arg(QLatin1String(t));
    // MAX over the union skips NULLs. With Vorgaenge at 10, Kassenbuch at 14 and the other tables
    // empty, the result is 14 + 1 = 15. With every table empty, MAX gives NULL and the result is
    // 1.
    return maxPlusEins(QStringLiteral("select MAX(n) as Letzter_Vorgang from (") +
                       teile.join(QStringLiteral(" union all ")) + QStringLiteral(") alle"));
}

int NeueVorgangstypnummer() {
    return maxPlusEins(QStringLiteral("select MAX(Vorgangstyp) as Letzter_Vorgangstyp from Vorgangstypen"));
}

int ErsterVorgangstyp() {
    const QVariant v = db().scalar(QStringLiteral("select MIN(Vorgangstyp) from Vorgangstypen"));
    return v.isNull() ? -1 : v.toInt();
}

void NeuenVorgangBelegen(DataSet& vorgaenge, int nummer, int typ, const QDate& heute) {
    // Text fields get an empty string rather than NULL.
    const QString leer = QStringLiteral("");
    vorgaenge.setValue(QStringLiteral("ID_VG"), nummer);
    vorgaenge.setValue(QStringLiteral("Vorgangstyp"), typ);
    vorgaenge.setValue(QStringLiteral("Sichtbar"), 1);
    vorgaenge.setValue(QStringLiteral("DatumZeit"), QDateTime(heute, QTime(0, 0)));
    vorgaenge.setValue(QStringLiteral("Markierung"), 0);
    vorgaenge.setValue(QStringLiteral("IstKontingentVorlage"), 0);
    QStringList texte = {QStringLiteral("Text_kurz"), QStringLiteral("Text_lang"), QStringLiteral("Buchungsnummer")};
    // There are seventeen text fields in all: three fixed ones, Sonstiges1 to 5, and a name,
    // picture path and status name for each of the plans 1 to 3.
    for (int i = 1; i <= 5; ++i)
        texte << QStringLiteral("Sonstiges%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        texte << QStringLiteral("BezeichnungLasche%1").arg(i) << QStringLiteral("GrafikPfadLasche%1").arg(i)
              << QStringLiteral("Status%1Bezeichnung").arg(i);
    for (const QString& f : texte)
        vorgaenge.setValue(f, leer);
    // The list's counts: a new trip has no customers yet.
    for (int i = 1; i <= 3; ++i)
        if (vorgaenge.hasField(QStringLiteral("KundenLasche%1").arg(i)))
            vorgaenge.setValue(QStringLiteral("KundenLasche%1").arg(i), 0);
}

int VorgangKopieren(int quelle) {
    // Everything from the series lock to the last copy runs in this transaction, which is
    // committed only after all three tables are copied.
    Transaction t(db());
    int neu = 0;
    try {
        // The lock is taken before the number is read. A DbError from either step is rethrown as
        // VorgangsnummerFehler, so callers can tell a failed draw from a failed copy.
        db().lockSeries(0x56470000); // trip numbers
        neu = NeueVorgangsnummer();
    } catch (const DbError& e) {
        throw VorgangsnummerFehler(e.message());
    }
    // The trip row is copied first, made visible and dated today at midnight.
    ZeilenKopieren(QStringLiteral("Vorgaenge"), quelle, neu, [](DataSet& d) {
        d.setValue(QStringLiteral("Sichtbar"), 1);
        d.setValue(QStringLiteral("DatumZeit"), QDateTime(seam::today(), QTime(0, 0)));
    });
    // Only objects and contingent rows follow the trip; assignments, documents and cash entries
    // are not copied.
    ZeilenKopieren(QStringLiteral("GastroObjekte"), quelle, neu, [](DataSet& d) { d.setValue(QStringLiteral("Status"), 0); });
    ZeilenKopieren(QStringLiteral("KontingentZuVorgang"), quelle, neu);
    t.commit();
    return neu;
}

// Only the Vorgaenge row goes. The rows of other tables keep its number, which is why
// NeueVorgangsnummer looks past them. The protocol row is written before the delete runs.
void VorgangLoeschen(int vorgang) {
    Protokoll(QStringLiteral("Vorgang gelöscht: %1").arg(vorgang));
    db().execute(QStringLiteral("delete from Vorgaenge where ID_VG =:pID_VG"), {{QStringLiteral("pID_VG"), vorgang}});
}

void VorgangLoeschen(DataSet& vorgaenge) {
    // A never-saved row has no stored number: it is discarded and nothing is logged.
    if (vorgaenge.state() == DataSet::State::Insert) {
        vorgaenge.cancel();
        return;
    }
    // The cancel comes before ID_VG is read, so the protocol names the stored number rather than
    // an edited one.
    vorgaenge.cancel();
    Protokoll(QStringLiteral("Vorgang gelöscht: %1").arg(vorgaenge.asString(QStringLiteral("ID_VG"))));
    vorgaenge.remove();
}

bool LetzterVorgangstyp(DataSet& typen) {
    // recordCount includes a pending insert, which is not stored. Two records, one of them being
    // inserted, means one stored type, so this returns true.
    const int gespeichert = typen.recordCount() - (typen.state() == DataSet::State::Insert ? 1 : 0);
    return gespeichert <= 1;
}

void VorgangstypLoeschen(DataSet& typen) {
    if (typen.state() == DataSet::State::Insert) {
        typen.cancel();
        return;
    }
    // The cancel comes first for the same reason as in VorgangLoeschen: the log names the stored
    // type number.
    typen.cancel();
    Protokoll(QStringLiteral("Vorgangstyp gelöscht: %1").arg(typen.asString(QStringLiteral("Vorgangstyp"))));
    typen.remove();
}

// The affected row count decides the result: the key conflict writes nothing, so an article
// already present gives false.
bool KontingentArtikelAufnehmen(int vorgang, const TArtikelDaten& artikel) {
    // An unfound article or one without a key fails with a DbError before any statement runs.
    if (!artikel.Gefunden || artikel.Artikel.isEmpty())
        throw DbError(QStringLiteral("Der Artikel wurde nicht gefunden."));
    // The key (ID_VG, Artikel) decides: an article already in the trip's
    // contingent leaves its row untouched, without a key error that would
    // also spoil a surrounding PostgreSQL transaction.
    return db().execute(
               QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, "
                              "Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp) "
                              "values (:pID_VG, :pArtikel, :pName, :pPreis1, :pPreis2, :pPreis3, :pEinkaufspreis, "
                              ":pMWST, 1, 1, 0, 0, :pDatumZeit, -17) on conflict (ID_VG, Artikel) do nothing"),
               {{QStringLiteral("pID_VG"), vorgang},
                {QStringLiteral("pArtikel"), artikel.Artikel},
                {QStringLiteral("pName"), artikel.Name_AR},
                {QStringLiteral("pPreis1"), artikel.Preis[0]},
                {QStringLiteral("pPreis2"), artikel.Preis[1]},
                {QStringLiteral("pPreis3"), artikel.Preis[2]},
                {QStringLiteral("pEinkaufspreis"), artikel.Einkaufspreis},
                {QStringLiteral("pMWST"), artikel.MWST},
                {QStringLiteral("pDatumZeit"), seam::now()}}) > 0;
}

int KontingentFuerNeuesObjekt(int vorgang, int objekttyp) {
    QSqlQuery q = db().query(QStringLiteral("select Artikel1, Artikel2, Artikel3, Artikel4, Artikel5 from GastroObjektTypen "
                                            "where ID_TypNr =:pID_TypNr"),
                             {{QStringLiteral("pID_TypNr"), objekttyp}});
    // An unknown object type counts nothing.
    if (!q.next())
        return 0;
    QStringList artikel;
    // The columns are read by position, in the select's order Artikel1 to Artikel5.
    for (int i = 0; i < 5; ++i)
        artikel << q.value(i).toString();
    // This frees the type query's result before the loop runs its own statements.
    q.finish();
    int gezaehlt = 0;
    QStringList gesehen;
    // i is the column position, so the Tischtyp choice below tests Artikel1 itself, and an empty
    // Artikel1 puts the type on no row. For Artikel1 "A", Artikel2 "A" and Artikel3 "B", A gets
    // the type, B gets -17, and the result is 2.
    for (int i = 0; i < artikel.size(); ++i) {
        const QString& a = artikel.at(i);
        // An article named twice by one type still counts the object once.
        if (a.isEmpty() || gesehen.contains(a))
            continue;
        gesehen << a;
        // An article missing from the master data is skipped uncounted but stays in gesehen, so
        // its repeats are skipped too.
        const TArtikelDaten daten = ArtikelDatenLesen(a);
        if (!daten.Gefunden)
            continue;
        // A new row, or one more on the trip's row: one statement, so that
        // two workstations creating objects at once both count.
        db().execute(
            QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, "
                           "MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp) "
                           "values (:pID_VG, :pArtikel, :pName, :pPreis1, :pPreis2, :pPreis3, :pEinkaufspreis, :pMWST, "
                           "1, 1, 1, 0, :pDatumZeit, :pTischtyp) "
                           "on conflict (ID_VG, Artikel) do update set "
                           "Verfuegbar = coalesce(KontingentZuVorgang.Verfuegbar, 0) + 1"),
            {{QStringLiteral("pID_VG"), vorgang},
             {QStringLiteral("pArtikel"), daten.Artikel},
             {QStringLiteral("pName"), daten.Name_AR},
             {QStringLiteral("pPreis1"), daten.Preis[0]},
             {QStringLiteral("pPreis2"), daten.Preis[1]},
             {QStringLiteral("pPreis3"), daten.Preis[2]},
             {QStringLiteral("pEinkaufspreis"), daten.Einkaufspreis},
             {QStringLiteral("pMWST"), daten.MWST},
             {QStringLiteral("pDatumZeit"), seam::now()},
             // Only the row made for the first article is invoiced with the type.
             {QStringLiteral("pTischtyp"), i == 0 ? objekttyp : -17}});
        // The article is counted whether the statement inserted a row or raised Verfuegbar. On a
        // conflict, Tischtyp is left unchanged.
        ++gezaehlt;
    }
    return gezaehlt;
}

bool VorgangstypLoeschen(int typ) {
    // The count covers all stored types, so with one left nothing is deleted or logged. A number
    // that does not exist is still logged and returns true when two or more types are stored.
    if (db().scalar(QStringLiteral("select count(*) from Vorgangstypen")).toInt() <= 1)
        return false;
    Protokoll(QStringLiteral("Vorgangstyp gelöscht: %1").arg(typ));
    db().execute(QStringLiteral("delete from Vorgangstypen where Vorgangstyp =:ptyp"), {{QStringLiteral("ptyp"), typ}});
    return true;
}

} // namespace zelvano
