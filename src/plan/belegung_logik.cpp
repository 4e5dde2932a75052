/*
 * Reads and writes the rows of KundenZuVorgangsObjekt on dm_datenbank's Datenbank_Verbindung
 * through db(). schluessel and schluesselBedingung share the five key parameter names, and
 * alleFelder adds the two value columns for insert and update. ZuordnungHinzufuegen and
 * ZuordnungSchreiben run their lookup and their write in one Transaction, committed only after the
 * write. Besides that, the file finds a customer's first stored invoice in a trip and raises an
 * object's status to 3 once enough customers sit on it.
 */
#include "plan/belegung_logik.h"

#include "core/udm_main.h"
#include "plan/objekt_logik.h"
#include "plan/plandokument.h"

namespace zelvano {

namespace {

Connection& db() { return dm_datenbank->Datenbank_Verbindung; }

// Placeholder names must match the keys that schluessel binds, since both statements that append
// this clause pass schluessel's or alleFelder's parameters.
const QString schluesselBedingung = QStringLiteral(
    " where KundenZuVorgangsObjekt.Firma =:pFirma and KundenZuVorgangsObjekt.ID_VG =:pID_VG "
    "and KundenZuVorgangsObjekt.Ort =:pOrt and KundenZuVorgangsObjekt.Tischnummer =:pTischnummer "
    "and KundenZuVorgangsObjekt.Kunde =:pKunde");

Params schluessel(const TZuordnung& z) {
    return {{QStringLiteral("pFirma"), z.Firma},
            {QStringLiteral("pID_VG"), z.ID_VG},
            {QStringLiteral("pOrt"), z.Ort},
            {QStringLiteral("pTischnummer"), z.Tischnummer},
            {QStringLiteral("pKunde"), z.Kunde}};
}

// The update needs the two value columns as well as the key, and the insert needs all seven, so
// both use this set.
Params alleFelder(const TZuordnung& z) {
    Params p = schluessel(z);
    p.set(QStringLiteral("pRechnungsempfaenger"), z.Rechnungsempfaenger);
    p.set(QStringLiteral("pVermittler"), z.Vermittler);
    return p;
}

void einfuegen(const TZuordnung& z) {
    db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, "
                                "Rechnungsempfaenger, Vermittler) values (:pFirma, :pID_VG, :pOrt, :pTischnummer, "
                                ":pKunde, :pRechnungsempfaenger, :pVermittler)"),
                 alleFelder(z));
}

} // namespace

bool ZuordnungVorhanden(const TZuordnung& z) {
    return db().query(QStringLiteral("select Kunde from KundenZuVorgangsObjekt") + schluesselBedingung, schluessel(z)).next();
}

bool ZuordnungHinzufuegen(const TZuordnung& z) {
    // Looked up and added in one transaction, so that two drops of the same
    // customer at once add one row (the key refuses the second anyway).
    Transaction t(db());
    // Returning before commit leaves the transaction uncommitted, so nothing is written for an
    // existing assignment.
    if (ZuordnungVorhanden(z))
        return false;
    einfuegen(z);
    t.commit();
    return true;
}

void ZuordnungSchreiben(TZuordnung z) {
    // Only the bill recipient gets a default: Kunde 17 with Rechnungsempfaenger -1 is written with
    // 17, while a Vermittler of -1 is stored as -1.
    if (z.Rechnungsempfaenger == -1)
        z.Rechnungsempfaenger = z.Kunde;
    Transaction t(db());
    // Updates the existing row or inserts a new one, inside one transaction.
    if (ZuordnungVorhanden(z))
        db().execute(QStringLiteral("update KundenZuVorgangsObjekt set Rechnungsempfaenger =:pRechnungsempfaenger, "
                                    "Vermittler =:pVermittler") +
                         schluesselBedingung,
                     alleFelder(z));
    else
        einfuegen(z);
    t.commit();
}

// The parameters come in the order company, trip, tab, customer, object number, which differs from
// the key order used by TZuordnung.
int ZuordnungLoeschen(int firma, int idVg, int ort, int kunde, int tischnummer) {
    return db().execute(QStringLiteral("delete from KundenZuVorgangsObjekt where KundenZuVorgangsObjekt.Firma =:pFirma "
                                       "and KundenZuVorgangsObjekt.ID_VG =:pID_VG and KundenZuVorgangsObjekt.Ort =:pOrt "
                                       "and KundenZuVorgangsObjekt.Kunde =:pKunde "
                                       "and KundenZuVorgangsObjekt.Tischnummer =:pTischnummer"),
                        {{QStringLiteral("pFirma"), firma},
                         {QStringLiteral("pID_VG"), idVg},
                         {QStringLiteral("pOrt"), ort},
                         {QStringLiteral("pKunde"), kunde},
                         {QStringLiteral("pTischnummer"), tischnummer}});
}

// Sorting by Periode_re and then Rechnung_nr makes the first row the earliest invoice; Rechnung_nr
// <> 0 in the filter keeps 0 free to mean that there is none.
int RechnungZumKundenImVorgang(int firma, int idVg, int kunde) {
    QSqlQuery q = db().query(QStringLiteral("select Artikelpositionen.Rechnung_nr from Artikelpositionen "
                                            "where Artikelpositionen.Firma =:pfirma and Artikelpositionen.ID_VG =:pID_VG "
                                            "and Artikelpositionen.Rechnung_nr <> 0 and Artikelpositionen.Status >= 50 "
                                            "and Artikelpositionen.Kunde=:pKunde "
                                            "order by Artikelpositionen.Periode_re, Artikelpositionen.Rechnung_nr"),
                             {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pID_VG"), idVg}, {QStringLiteral("pKunde"), kunde}});
    return q.next() ? q.value(0).toInt() : 0;
}

QString RechnungVorhandenFrage(int rechnungNr) {
    return QStringLiteral("Es existiert eine Rechnung mit Nr %1 zum Kunden\r\rKunde wirklich entfernen?").arg(rechnungNr);
}

bool ObjektRotPruefenDaten(int firma, int idVg, int ort, int tischnummer) {
    const TObjektDaten o = ObjektDatenLesen(idVg, ort, tischnummer);
    // Missing object, a status other than StatusNormal or a type without the flag ends the check
    // early.
    if (!o.Gefunden || o.Status != StatusNormal || !o.BeiXKundenAufRot)
        return false;
    // With AnzahlRotKunden 4, three customers on the object return false and four continue to the
    // update.
    if (AnzahlKundenAufObjekt(firma, idVg, ort, tischnummer) < o.AnzahlRotKunden)
        return false;
    // Only from status 0: a status another workstation set meanwhile stays.
    const int n = db().execute(QStringLiteral("update GastroObjekte set Status = 3 where ID_VG =:pID_VG and Ort =:pOrt "
                                              "and Tischnummer =:pTischnummer and Status = 0"),
                               {{QStringLiteral("pID_VG"), idVg}, {QStringLiteral("pOrt"), ort}, {QStringLiteral("pTischnummer"), tischnummer}});
    // No row changed: if the object cannot be read any more it is reported as gone; otherwise its
    // status was no longer 0 and nothing is set.
    if (n == 0) {
        if (!ObjektDatenLesen(idVg, ort, tischnummer).Gefunden)
            throw PlanFehler(QStringLiteral("Objekt kann nicht gefunden werden!"));
        return false;
    }
    return true;
}

} // namespace zelvano
