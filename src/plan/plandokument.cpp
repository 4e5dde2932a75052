/*
 * Keeps an in-memory copy of one trip's plan objects, read by laden(), and sends every edit
 * through the undo stack. Moves only change memory and set the positions-changed flag until
 * speichern() writes them in one transaction. Status changes and deletes reach the database
 * immediately and are replayed by the commands through statusSchreiben, loeschenAusfuehren and
 * wiederherstellen. Each replayed step runs inside schrittAusfuehren, which stores a failure so
 * rueckgaengig and wiederholen can rethrow it after the stack has returned. Signals carry the key
 * the canvas must re-read, add or remove.
 */
#include "plan/plandokument.h"

#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "plan/planbefehle.h"

#include <QSqlRecord>

namespace zelvano {

namespace {

// The object with its type. An inner join, as in ObjektDatenLesen: an
// object whose type row is missing is not read.
const QString objektSpalten = QStringLiteral(
    "select GastroObjekte.ID_VG, GastroObjekte.Ort, GastroObjekte.Tischnummer, GastroObjekte.ID_TypNr, "
    "GastroObjekte.Titel, GastroObjekte.XPosition, GastroObjekte.YPosition, GastroObjekte.XPositionMobile, "
    "GastroObjekte.YPositionMobile, GastroObjekte.Status, GastroObjekte.Gesperrt, GastroObjekte.Geblockt, "
    "GastroObjekte.GuthabenAktiv, GastroObjekte.Guthaben, GastroObjekte.IstAktiv, GastroObjektTypen.Bezeichnung, "
    "GastroObjektTypen.Bildpfad, GastroObjektTypen.Format, GastroObjektTypen.ObjektTypFarbe, "
    "GastroObjektTypen.BeiXKundenAufRot, GastroObjektTypen.AnzahlRotKunden, GastroObjektTypen.Artikel1, "
    "GastroObjektTypen.Artikel2, GastroObjektTypen.Artikel3, GastroObjektTypen.Artikel4, GastroObjektTypen.Artikel5 "
    "from GastroObjekte, GastroObjektTypen where GastroObjekte.ID_TypNr = GastroObjektTypen.ID_TypNr "
    "and GastroObjekte.ID_VG =:pID_VG");

// Appended to select, update and delete statements on GastroObjekte; its parameter names match
// schluesselParameter, so the two are used together.
const QString schluesselBedingung =
    QStringLiteral(" where ID_VG =:pID_VG and Ort =:pOrt and Tischnummer =:pTischnummer");

Params schluesselParameter(int vorgang, const TObjektSchluessel& k) {
    return {{QStringLiteral("pID_VG"), vorgang}, {QStringLiteral("pOrt"), k.Ort}, {QStringLiteral("pTischnummer"), k.Tischnummer}};
}

// Reads columns by name, so it serves any query selecting objektSpalten' columns. Position starts
// as what AnzeigePosition derives from format and stored coordinates; AnzahlKunden stays 0 for the
// caller to fill.
TPlanObjekt objektAusZeile(const QSqlQuery& q) {
    auto feld = [&q](const char* name) { return q.value(QString::fromLatin1(name)); };
    TPlanObjekt o;
    o.ID_VG = feld("ID_VG").toInt();
    o.Ort = feld("Ort").toInt();
    o.Tischnummer = feld("Tischnummer").toInt();
    o.ID_TypNr = feld("ID_TypNr").toInt();
    o.Titel = feld("Titel").toString();
    o.XPosition = feld("XPosition").toInt();
    o.YPosition = feld("YPosition").toInt();
    o.XPositionMobile = feld("XPositionMobile").toInt();
    o.YPositionMobile = feld("YPositionMobile").toInt();
    o.Status = feld("Status").toInt();
    o.Gesperrt = feld("Gesperrt").toInt();
    o.Geblockt = feld("Geblockt").toInt();
    o.GuthabenAktiv = feld("GuthabenAktiv").toInt();
    o.Guthaben = feld("Guthaben").toDouble();
    o.IstAktiv = feld("IstAktiv").toInt();
    o.Bezeichnung = feld("Bezeichnung").toString();
    o.Bildpfad = feld("Bildpfad").toString();
    o.Format = feld("Format").toInt();
    // Read as a 64-bit number and narrowed, keeping its lower 32 bits.
    o.ObjektTypFarbe = static_cast<qint32>(feld("ObjektTypFarbe").toLongLong());
    // Only the value 1 counts as true; any other number reads as false.
    o.BeiXKundenAufRot = feld("BeiXKundenAufRot").toInt() == 1;
    o.AnzahlRotKunden = feld("AnzahlRotKunden").toInt();
    static const char* const artikel[5] = {"Artikel1", "Artikel2", "Artikel3", "Artikel4", "Artikel5"};
    for (int i = 0; i < 5; ++i)
        o.Artikel[i] = feld(artikel[i]).toString();
    o.Position = AnzeigePosition(o.Format, o.XPosition, o.YPosition);
    return o;
}

// Used by speichern for each axis: 0, negative values and anything at or past PositionGrenze are
// not written.
bool positionSchreibbar(int p) { return p > 0 && p < PositionGrenze; }

const QString nichtGefunden = QStringLiteral("Objekt kann nicht gefunden werden!");

} // namespace

TPlanDokument::TPlanDokument(QObject* parent) : QObject(parent) {}

TPlanDokument::~TPlanDokument() {
    // The commands refer to the document: they go first.
    m_undo.clear();
}

Connection& TPlanDokument::db() const { return dm_datenbank->Datenbank_Verbindung; }

void TPlanDokument::laden(int idVg, int firma) {
    // The undo stack goes first because its commands hold keys and rows of the previous trip.
    m_undo.clear();
    m_objekte.clear();
    m_reihenfolge.clear();
    m_ohneTyp.clear();
    m_vorgang = idVg;
    m_firma = firma;
    const Params vorgang{{QStringLiteral("pID_VG"), idVg}};

    // Read before the objects so each object gets its count as it is taken in; a key with no row
    // gets 0 through QHash::value.
    QHash<TObjektSchluessel, int> kunden;
    {
        QSqlQuery q = db().query(QStringLiteral("select Ort, Tischnummer, count(Kunde) as AnzahlKunden from KundenZuVorgangsObjekt "
                                                "where Firma =:pfirma and ID_VG =:pID_VG group by Ort, Tischnummer"),
                                 {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pID_VG"), idVg}});
        while (q.next())
            kunden.insert({q.value(0).toInt(), q.value(1).toInt()}, q.value(2).toInt());
    }
    {
        // Objects are drawn in the order of the rows.
        QSqlQuery q = db().query(objektSpalten, vorgang);
        while (q.next()) {
            TPlanObjekt o = objektAusZeile(q);
            o.AnzahlKunden = kunden.value(o.schluessel());
            aufnehmen(o);
        }
    }
    {
        // The objects the inner join above skipped because their type row is missing; only their
        // keys are kept.
        QSqlQuery q = db().query(QStringLiteral("select Ort, Tischnummer from GastroObjekte where ID_VG =:pID_VG and not exists "
                                                "(select 1 from GastroObjektTypen where GastroObjektTypen.ID_TypNr = GastroObjekte.ID_TypNr)"),
                                 vorgang);
        while (q.next())
            m_ohneTyp << TObjektSchluessel{q.value(0).toInt(), q.value(1).toInt()};
    }
    // Reset first, so a trip without a Vorgaenge row shows all three pictures at (0,0) rather than
    // the previous trip's positions.
    for (QPoint& b : m_bilder)
        b = QPoint();
    {
        QSqlQuery q = db().query(QStringLiteral("select XPositionImage1, YPositionImage1, XPositionImage2, YPositionImage2, "
                                                "XPositionImage3, YPositionImage3 from Vorgaenge where ID_VG =:pID_VG"),
                                 vorgang);
        if (q.next()) {
            // Columns come as x,y pairs: picture i reads columns 2i and 2i+1, e.g. picture 2 (i=1)
            // reads columns 2 and 3.
            for (int i = 0; i < 3; ++i)
                m_bilder[i] = QPoint(q.value(2 * i).toInt(), q.value(2 * i + 1).toInt());
        }
    }
    // Positions just came from the database; the setter emits only when the flag was set before.
    setPositionenGeaendert(false);
    emit geladen();
}

const TPlanObjekt* TPlanDokument::objekt(const TObjektSchluessel& k) const {
    auto it = m_objekte.find(k);
    return it == m_objekte.end() ? nullptr : &it->second;
}

QPoint TPlanDokument::bildPosition(int lasche) const {
    // Tabs are numbered 1 to 3; any other number gives (0,0).
    return lasche >= 1 && lasche <= 3 ? m_bilder[lasche - 1] : QPoint();
}

void TPlanDokument::bildVerschieben(int lasche, const QPoint& position) {
    // An out-of-range tab or an unchanged position emits nothing.
    if (lasche < 1 || lasche > 3 || m_bilder[lasche - 1] == position)
        return;
    m_bilder[lasche - 1] = position;
    emit bildPositionGeaendert(lasche);
}

void TPlanDokument::setPositionenGeaendert(bool wert) {
    if (m_positionenGeaendert == wert)
        return;
    m_positionenGeaendert = wert;
    emit positionenGeaendertChanged(wert);
}

bool TPlanDokument::objektLesen(const TObjektSchluessel& k, TPlanObjekt& o) const {
    QSqlQuery q = db().query(objektSpalten + QStringLiteral(" and GastroObjekte.Ort =:pOrt and GastroObjekte.Tischnummer =:pTischnummer"),
                             schluesselParameter(m_vorgang, k));
    if (!q.next())
        return false;
    o = objektAusZeile(q);
    return true;
}

void TPlanDokument::aufnehmen(const TPlanObjekt& o) {
    const TObjektSchluessel k = o.schluessel();
    // A new key is appended to the drawing order; a known key keeps its place and only its data is
    // replaced, so m_reihenfolge never holds a key twice.
    if (!m_objekte.count(k))
        m_reihenfolge << k;
    m_objekte[k] = o;
}

// ---------------------------------------------------------------- edits

void TPlanDokument::verschieben(const QList<TObjektVerschiebung>& ziele) {
    // Unknown keys and moves to the current position are dropped, so a drag that ends where it
    // started pushes no command.
    QList<TObjektVerschiebung> vorhanden;
    for (const TObjektVerschiebung& z : ziele) {
        const TPlanObjekt* o = objekt(z.first);
        if (o && o->Position != z.second)
            vorhanden << z;
    }
    if (!vorhanden.isEmpty())
        m_undo.push(new TVerschiebenBefehl(*this, vorhanden));
}

void TPlanDokument::verschieben(const TObjektSchluessel& k, const QPoint& position) { verschieben(QList<TObjektVerschiebung>{{k, position}}); }

void TPlanDokument::positionSetzen(const TObjektSchluessel& k, const QPoint& p) {
    auto it = m_objekte.find(k);
    if (it == m_objekte.end())
        return;
    // Positions are the plan's business until they are saved.
    setPositionenGeaendert(true);
    // The flag is set before this check, so even a replay that changes nothing marks positions as
    // needing a save.
    if (it->second.Position == p)
        return;
    it->second.Position = p;
    emit objektGeaendert(k);
}

void TPlanDokument::statusSetzen(const TObjektSchluessel& k, int status) {
    const TPlanObjekt* o = objekt(k);
    if (!o)
        throw PlanFehler(nichtGefunden);
    // Taken before writing; if statusSchreiben throws, no command is pushed and the document stays
    // unchanged.
    const int vorher = o->Status;
    statusSchreiben(k, status);
    m_undo.push(new TStatusBefehl(*this, k, vorher, status));
}

void TPlanDokument::statusSchreiben(const TObjektSchluessel& k, int status) {
    const Params schluessel = schluesselParameter(m_vorgang, k);
    QVariant typFarbe;
    {
        // A left join, unlike objektSpalten, so an object without a type is still found and TypNr
        // comes back null.
        QSqlQuery q = db().query(QStringLiteral("select GastroObjektTypen.ID_TypNr as TypNr, GastroObjektTypen.ObjektTypFarbe "
                                                "from GastroObjekte left join GastroObjektTypen "
                                                "on GastroObjektTypen.ID_TypNr = GastroObjekte.ID_TypNr "
                                                "where GastroObjekte.ID_VG =:pID_VG and GastroObjekte.Ort =:pOrt "
                                                "and GastroObjekte.Tischnummer =:pTischnummer"),
                                 schluessel);
        if (!q.next())
            throw PlanFehler(nichtGefunden);
        // The normal status shows the type's colour: without a type there is none.
        if (status == StatusNormal && q.value(0).isNull())
            throw PlanFehler(QStringLiteral("Objekt nicht gefunden!"));
        typFarbe = q.value(1);
    }
    Params p = schluessel;
    p.set(QStringLiteral("pStatus"), status);
    // Written at once: the status is what other workstations book against.
    if (db().execute(QStringLiteral("update GastroObjekte set Status =:pStatus") + schluesselBedingung, p) == 0)
        throw PlanFehler(nichtGefunden);
    // The database row is updated even when the document does not hold the object; only the
    // in-memory copy is skipped then.
    auto it = m_objekte.find(k);
    if (it == m_objekte.end())
        return;
    it->second.Status = status;
    // Only a return to the normal status refreshes the type colour, taken from the query above.
    if (status == StatusNormal)
        it->second.ObjektTypFarbe = static_cast<qint32>(typFarbe.toLongLong());
    emit objektGeaendert(k);
}

void TPlanDokument::objektLoeschen(const TObjektSchluessel& k) {
    const TPlanObjekt* o = objekt(k);
    const bool imDokument = o != nullptr;
    // Copied before loeschenAusfuehren erases the entry o points to.
    const TPlanObjekt vorher = imDokument ? *o : TPlanObjekt();
    TZeile zeile = loeschenAusfuehren(k);
    m_undo.push(new TLoeschenBefehl(*this, k, std::move(zeile), vorher, imDokument));
}

// Returns the deleted row with every column, so wiederherstellen can insert it back unchanged.
TPlanDokument::TZeile TPlanDokument::loeschenAusfuehren(const TObjektSchluessel& k) {
    const Params schluessel = schluesselParameter(m_vorgang, k);
    TZeile zeile;
    {
        // Deleted at once, together with its protocol row.
        Transaction t(db());
        int istAktiv = 0;
        {
            // select * keeps every column the table has, in the order the record reports, which
            // the insert in wiederherstellen reuses.
            QSqlQuery q = db().query(QStringLiteral("select * from GastroObjekte") + schluesselBedingung, schluessel);
            if (!q.next())
                throw PlanFehler(nichtGefunden);
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                zeile.append({r.fieldName(i), q.value(i)});
            istAktiv = q.value(QStringLiteral("IstAktiv")).toInt();
        }
        // Thrown before the protocol row and the delete, so this call writes nothing for an active
        // object.
        if (istAktiv > 0)
            throw PlanFehler(QStringLiteral("Objekt ist aktiv und kann nicht gelöscht werden!"));
        Protokoll(QStringLiteral("Objekt: %1 wurde gelöscht").arg(k.Tischnummer));
        db().execute(QStringLiteral("delete from GastroObjekte") + schluesselBedingung, schluessel);
        t.commit();
    }
    // The in-memory copy goes only after the commit; a key the document never held emits no
    // signal.
    if (m_objekte.erase(k) > 0) {
        m_reihenfolge.removeOne(k);
        emit objektEntfernt(k);
    }
    return zeile;
}

void TPlanDokument::wiederherstellen(const TObjektSchluessel& k, const TZeile& zeile, const TPlanObjekt* vorher) {
    const Params schluessel = schluesselParameter(m_vorgang, k);
    // Asks whether the key is taken now; used before the insert and again after a failed one.
    auto vergeben = [&] {
        return db().scalar(QStringLiteral("select count(*) from GastroObjekte") + schluesselBedingung, schluessel).toInt() > 0;
    };
    bool konflikt = false;
    try {
        Transaction t(db());
        konflikt = vergeben();
        if (!konflikt) {
            // The whole row as it was, every column.
            QStringList spalten, werte;
            Params p;
            // Each column gets a numbered placeholder, e.g. columns ID_VG, Ort, Tischnummer give
            // values (:w0, :w1, :w2).
            for (int i = 0; i < zeile.size(); ++i) {
                spalten << zeile.at(i).first;
                werte << QStringLiteral(":w%1").arg(i);
                p.set(QStringLiteral("w%1").arg(i), zeile.at(i).second);
            }
            db().execute(QStringLiteral("insert into GastroObjekte (%1) values (%2)").arg(spalten.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))), p);
            Protokoll(QStringLiteral("Objekt: %1 wurde wiederhergestellt").arg(k.Tischnummer));
            t.commit();
        }
    } catch (const DbError&) {
        // Another workstation may have taken the number between our look
        // and the insert; the key refuses the second row then.
        if (!vergeben())
            throw;
        konflikt = true;
    }
    if (konflikt)
        throw PlanKonflikt(QStringLiteral("Die Objektnummer %1 ist auf Lasche %2 inzwischen wieder vergeben. "
                                          "Das gelöschte Objekt kann nicht wiederhergestellt werden!")
                               .arg(k.Tischnummer)
                               .arg(k.Ort));
    TPlanObjekt o;
    if (!objektLesen(k, o))
        return; // its type is gone meanwhile: the row is back, the plan does not show it
    // Restores the position the plan showed, which may hold unsaved moves, instead of the one
    // derived from the stored row.
    if (vorher)
        o.Position = vorher->Position;
    // The stored row holds no count, so it is counted again.
    o.AnzahlKunden = AnzahlKundenAufObjekt(m_firma, m_vorgang, k.Ort, k.Tischnummer);
    aufnehmen(o);
    emit objektHinzugefuegt(k);
}

// Only exceptions of type Fehler or derived from it are caught here.
void TPlanDokument::schrittAusfuehren(QUndoCommand* befehl, const std::function<void()>& schritt) {
    try {
        schritt();
    } catch (const Fehler& f) {
        // The step did not happen; the database decides what the plan
        // shows, so the step leaves the history.
        befehl->setObsolete(true);
        // Kept rather than rethrown, so it does not pass through QUndoStack's undo() or redo();
        // fehlerWeitergeben throws it once the stack has returned.
        m_schrittFehler = std::current_exception();
        emit befehlFehlgeschlagen(f.message());
    }
}

void TPlanDokument::fehlerWeitergeben() {
    if (!m_schrittFehler)
        return;
    // Emptied before rethrowing, so a later call finds nothing to throw.
    std::exception_ptr f = std::exchange(m_schrittFehler, nullptr);
    std::rethrow_exception(f);
}

void TPlanDokument::rueckgaengig() {
    // Cleared so a failure left from a step run through the stack's own actions is not rethrown by
    // this call.
    m_schrittFehler = nullptr;
    m_undo.undo();
    fehlerWeitergeben();
}

void TPlanDokument::wiederholen() {
    m_schrittFehler = nullptr;
    m_undo.redo();
    fehlerWeitergeben();
}

// ---------------------------------------------------------------- outside changes

bool TPlanDokument::neuesObjektAufnehmen(const TObjektSchluessel& k) {
    TPlanObjekt o;
    if (!objektLesen(k, o))
        return false;
    // A new object appears at its first place until it is dragged.
    o.Position = o.Format == FormatGross ? NeuesGrossesObjekt : NeuesKleinesObjekt;
    o.AnzahlKunden = 0;
    // Checked before aufnehmen, so the signal tells the canvas whether to update an existing
    // visual or add one.
    const bool ersetzt = enthaelt(k);
    aufnehmen(o);
    // The new object's first place is not stored yet, so the next save must write positions.
    setPositionenGeaendert(true);
    if (ersetzt)
        emit objektGeaendert(k);
    else
        emit objektHinzugefuegt(k);
    return true;
}

void TPlanDokument::anzahlKundenAktualisieren(const TObjektSchluessel& k) {
    auto it = m_objekte.find(k);
    if (it == m_objekte.end())
        return;
    // Emits only when the count changed.
    const int n = AnzahlKundenAufObjekt(m_firma, m_vorgang, k.Ort, k.Tischnummer);
    if (it->second.AnzahlKunden == n)
        return;
    it->second.AnzahlKunden = n;
    emit objektGeaendert(k);
}

void TPlanDokument::statusUebernehmen(const TObjektSchluessel& k, int status) {
    auto it = m_objekte.find(k);
    // No database write and no undo step; an unknown key or an equal status emits nothing.
    if (it == m_objekte.end() || it->second.Status == status)
        return;
    it->second.Status = status;
    emit objektGeaendert(k);
}

// ---------------------------------------------------------------- saving

void TPlanDokument::speichern() {
    // What each object's stored position becomes once the transaction holds.
    QList<std::pair<TObjektSchluessel, QPoint>> geschrieben;
    {
        Transaction t(db());
        if (m_positionenGeaendert) {
            // Once positions may have changed, every object's position is
            // written back, moved or not; a coordinate outside the plan
            // (0 or less, 3000 or more) keeps the stored one.
            for (const TObjektSchluessel& k : std::as_const(m_reihenfolge)) {
                const TPlanObjekt& o = m_objekte.at(k);
                // Objects of any other format are never written.
                if (o.Format != FormatGross && o.Format != FormatKlein)
                    continue;
                QStringList setzen;
                Params p = schluesselParameter(m_vorgang, k);
                // Starts from the stored coordinates, so an axis not written keeps them: Position
                // (0, 120) writes only YPosition = 120 and neu becomes (XPosition, 120).
                QPoint neu(o.XPosition, o.YPosition);
                if (positionSchreibbar(o.Position.x())) {
                    setzen << QStringLiteral("XPosition =:pX");
                    p.set(QStringLiteral("pX"), o.Position.x());
                    neu.setX(o.Position.x());
                }
                if (positionSchreibbar(o.Position.y())) {
                    setzen << QStringLiteral("YPosition =:pY");
                    p.set(QStringLiteral("pY"), o.Position.y());
                    neu.setY(o.Position.y());
                }
                // Both axes out of range: no update, and this object's stored values stay.
                if (setzen.isEmpty())
                    continue;
                db().execute(QStringLiteral("update GastroObjekte set ") + setzen.join(QStringLiteral(", ")) + schluesselBedingung, p);
                geschrieben.append({k, neu});
            }
        }
        // The background pictures' positions are written at every save.
        Params p{{QStringLiteral("pID_VG"), m_vorgang}};
        for (int i = 0; i < 3; ++i) {
            p.set(QStringLiteral("pX%1").arg(i + 1), m_bilder[i].x());
            p.set(QStringLiteral("pY%1").arg(i + 1), m_bilder[i].y());
        }
        db().execute(QStringLiteral("update Vorgaenge set XPositionImage1 =:pX1, YPositionImage1 =:pY1, "
                                    "XPositionImage2 =:pX2, YPositionImage2 =:pY2, "
                                    "XPositionImage3 =:pX3, YPositionImage3 =:pY3 where ID_VG =:pID_VG"),
                     p);
        t.commit();
    }
    // Stored copies are updated only after the commit, so a failed transaction leaves XPosition
    // and YPosition matching the database.
    for (const auto& [k, neu] : std::as_const(geschrieben)) {
        TPlanObjekt& o = m_objekte.at(k);
        o.XPosition = neu.x();
        o.YPosition = neu.y();
    }
    setPositionenGeaendert(false);
    // The history is kept; setClean only marks this point as the saved state.
    m_undo.setClean();
    emit gespeichert();
}

} // namespace zelvano
