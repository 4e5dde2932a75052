/*
 * Reads plan objects with their types and counts an object's customers on the database, and holds
 * the pure rules for an object's draw colour, its stored position on a tab and the bounds of a
 * drag. The readers use the main data module's connection; the other three functions only compute
 * from their arguments.
 */
#include "plan/objekt_logik.h"

#include "core/udm_main.h"

namespace zelvano {

namespace {
Connection& db() { return dm_datenbank->Datenbank_Verbindung; }
} // namespace

// Joins object and type on ID_TypNr. The type's number is also selected under the alias ID_TypNrX,
// which the result reads instead of the clashing ID_TypNr.
TObjektDaten ObjektDatenLesen(int idVg, int ort, int tischnummer) {
    TObjektDaten d;
    QSqlQuery q = db().query(
        QStringLiteral("Select GastroObjekte.*, GastroObjektTypen.*, GastroObjektTypen.ID_TypNr as ID_TypNrX "
                       "from GastroObjekte,GastroObjektTypen where GastroObjekte.ID_VG =:pID_VG "
                       "and GastroObjekte.Ort =:pOrt and GastroObjekte.Tischnummer =:ptischnummer "
                       "and GastroObjekte.ID_TypNr = GastroObjektTypen.ID_TypNr"),
        {{QStringLiteral("pID_VG"), idVg}, {QStringLiteral("pOrt"), ort}, {QStringLiteral("ptischnummer"), tischnummer}});
    // No row (no object, or no type row for it) returns the defaults with Gefunden false.
    if (!q.next())
        return d;
    auto feld = [&q](const char* name) { return q.value(QString::fromLatin1(name)); };
    d.Gefunden = true;
    d.Ort = feld("Ort").toInt();
    d.Titel = feld("Titel").toString();
    // Flags are stored as integers; only the value 1 counts as set.
    d.Gesperrt = feld("Gesperrt").toInt() == 1;
    d.BeiXKundenAufRot = feld("BeiXKundenAufRot").toInt() == 1;
    d.AnzahlRotKunden = feld("AnzahlRotKunden").toInt();
    d.Status = feld("Status").toInt();
    d.Format = feld("Format").toInt();
    d.Artikel1 = feld("Artikel1").toString();
    d.Artikel2 = feld("Artikel2").toString();
    d.Artikel3 = feld("Artikel3").toString();
    d.Artikel4 = feld("Artikel4").toString();
    d.Artikel5 = feld("Artikel5").toString();
    d.ID_TypNr = feld("ID_TypNrX").toInt();
    return d;
}

// Counts the customer numbers on the object for one company; a missing count becomes 0 through
// toInt().
int AnzahlKundenAufObjekt(int firma, int idVg, int ort, int tischnummer) {
    return db()
        .scalar(QStringLiteral("select Count(KundenZuVorgangsObjekt.Kunde) as AnzahlKunden from KundenZuVorgangsObjekt "
                               "where KundenZuVorgangsObjekt.Firma =:pfirma and KundenZuVorgangsObjekt.ID_VG =:pID_VG "
                               "and KundenZuVorgangsObjekt.Ort =:pOrt and KundenZuVorgangsObjekt.Tischnummer =:pTischnummer"),
                {{QStringLiteral("pfirma"), firma},
                 {QStringLiteral("pID_VG"), idVg},
                 {QStringLiteral("pOrt"), ort},
                 {QStringLiteral("pTischnummer"), tischnummer}})
        .toInt();
}

// The three statuses map to fixed colour values; every other status, StatusNormal included, keeps
// the type's colour.
qint32 ObjektFarbWert(qint32 typFarbe, int status) {
    switch (status) {
    case StatusGruen:
        return 0x008000;
    case StatusGelb:
        return 0x00FFFF;
    case StatusRot:
        return 0x0000FF;
    default:
        return typFarbe;
    }
}

QPoint AnzeigePosition(int format, int xPosition, int yPosition) {
    if (format != FormatGross)
        return {xPosition, yPosition};
    // Example for a large object: stored (3500, 150) gives (0, 150), and stored (0, -4) gives (0,
    // 0).
    auto imBereich = [](int p) { return p >= 1 && p < PositionGrenze ? p : 0; };
    return {imBereich(xPosition), imBereich(yPosition)};
}

// The lower bounds are applied before the upper ones. Example: a large object dragged to (900, -5)
// on an 800 by 600 plan: y becomes 2, right is 800 - 83 = 717 and bottom is 600 - 87 = 513, so the
// result is (717, 2).
QPoint ZiehenBegrenzen(const QPoint& position, int format, const QSize& planFlaeche) {
    QPoint p = position;
    if (p.y() < 2)
        p.setY(2);
    if (p.x() < 0)
        p.setX(0);
    const bool gross = format == FormatGross;
    const int rechts = planFlaeche.width() - (gross ? 83 : 73);
    const int unten = planFlaeche.height() - (gross ? 87 : 98);
    if (p.x() > rechts)
        p.setX(rechts);
    if (p.y() > unten)
        p.setY(unten);
    return p;
}

} // namespace zelvano
