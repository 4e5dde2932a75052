/*
 * Turns a typed object number, or a description of a row of objects, into object rows on a plan
 * tab plus the contingent rows their types carry. ObjektHinzufuegen and ReiheAnlegen each open one
 * transaction on the main connection through inEinerTransaktion, build a TObjektSchreiber inside
 * it, call schreiben once per object and abschliessen once at the end. The writer caches types,
 * articles and its prepared insert, and it only collects article counts while writing, so
 * abschliessen must run before the commit. A DbError anywhere inside rolls the work back and
 * reaches the caller as ObjektErzeugenFehler. ObjektEingabePruefen and ReihePruefen check the
 * input before any of this runs.
 */
#include "plan/objekterzeugung_logik.h"

#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/seams.h"

#include <QSqlError>

namespace zelvano {

namespace {

// This is the connection every transaction here runs on, so dm_datenbank must already exist before
// anything is written.
Connection& hauptverbindung() { return dm_datenbank->Datenbank_Verbindung; }

// Picks the most specific text it can: the engine's own message, then Qt's combined error text,
// then a fixed German fallback. This way a DbError never carries an empty message.
[[noreturn]] void scheitern(const QSqlQuery& q) {
    QString text = q.lastError().databaseText().trimmed();
    if (text.isEmpty())
        text = q.lastError().text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unbekannter Datenbankfehler");
    throw DbError(text);
}

// Binds the values by position from 0 upward, each converted by toDb, so their order must match
// the ? placeholders of the prepared statement. A failed exec throws.
void ausfuehren(QSqlQuery& q, Connection& db, const QVariantList& werte) {
    for (int i = 0; i < werte.size(); ++i)
        q.bindValue(i, db.toDb(werte.at(i)));
    if (!q.exec())
        scheitern(q);
}

} // namespace

// The checks run in the dialog's order, so the first one that fails picks both the message and the
// field that gets the focus back. A text that is not a whole number is reported before a missing
// type, and a missing type before a number outside 1 to 1000.
int ObjektEingabePruefen(const QString& nummerText, int typ) {
    using F = ObjektEingabeFehler::Feld;
    int nummer = 0;
    if (!IstGanzzahl(nummerText, &nummer))
        throw ObjektEingabeFehler(objekttexte::KeineErlaubteZahl, F::Nummer);
    if (typ < 0)
        throw ObjektEingabeFehler(objekttexte::KeinObjekttyp, F::Typ);
    if (nummer < KleinsteObjektnummer || nummer > GroessteObjektnummer)
        throw ObjektEingabeFehler(objekttexte::NummerAusserhalb, F::Nummer);
    return nummer;
}

TObjektSchreiber::TObjektSchreiber(Connection& db, int vorgang, int ort) : m_db(db), m_vorgang(vorgang), m_ort(ort) {}

TObjektSchreiber::~TObjektSchreiber() = default;

// Prepares the statement on first use and keeps it in q. Later calls reuse it and ignore sql, so
// each unique_ptr slot must only ever serve one statement.
QSqlQuery& TObjektSchreiber::vorbereitet(std::unique_ptr<QSqlQuery>& q, const QString& sql) {
    if (!q) {
        q = std::make_unique<QSqlQuery>(m_db.database());
        if (!q->prepare(sql))
            scheitern(*q);
    }
    return *q;
}

// Returns the cached type, reading Bezeichnung and Format from the database only on the first
// request for each type number. An unknown number throws before anything is cached.
TObjektSchreiber::Typ& TObjektSchreiber::typLesen(int typ) {
    auto it = m_typen.find(typ);
    if (it != m_typen.end())
        return *it;
    QSqlQuery q = m_db.query(QStringLiteral("select Bezeichnung, Format from GastroObjektTypen where ID_TypNr =:pID_TypNr"),
                             {{QStringLiteral("pID_TypNr"), typ}});
    // A type deleted at another workstation since the list was read.
    if (!q.next())
        throw DbError(QStringLiteral("Der Objekttyp %1 ist nicht vorhanden.").arg(typ));
    // gelesen starts empty; schreiben fills it after the first object of this type has been
    // written.
    return *m_typen.insert(typ, Typ{q.value(0).toString(), q.value(1).toInt(), std::nullopt});
}

// Reads each code once per writer. A code that is not found is cached as nullptr, so a missing
// article costs one lookup and then returns null every time after.
const TArtikelDaten* TObjektSchreiber::artikel(const QString& code) {
    auto it = m_artikel.constFind(code);
    if (it == m_artikel.constEnd()) {
        auto daten = std::make_shared<TArtikelDaten>(ArtikelDatenLesen(code));
        it = m_artikel.insert(code, daten->Gefunden ? daten : nullptr);
    }
    return it->get();
}

// Writes one object row and counts its type's articles. The returned data is the first object of
// this type as read back in this writer, so later objects of the type return that same copy; the
// callers here only take its Format.
TObjektDaten TObjektSchreiber::schreiben(int tischnummer, int typ, const QPoint& gespeichertePosition) {
    Typ& t = typLesen(typ);
    // The number is not looked up first: the key (ID_VG, Ort, Tischnummer)
    // refuses a number taken on the tab.
    ausfuehren(vorbereitet(m_objekt, QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, "
                                                   "XPosition, YPosition, XPositionMobile, YPositionMobile, Status, "
                                                   "Gesperrt, Geblockt, GuthabenAktiv, Guthaben) "
                                                   "values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0)")),
               m_db,
               {m_vorgang, m_ort, tischnummer, typ, t.Bezeichnung, gespeichertePosition.x(), gespeichertePosition.y()});

    // Only the first object of each type is read back, which saves one select per object in a long
    // row of the same type.
    if (!t.gelesen) {
        const TObjektDaten gelesen = ObjektDatenLesen(m_vorgang, m_ort, tischnummer);
        if (!gelesen.Gefunden)
            throw DbError(QStringLiteral("Das Objekt %1 wurde nach dem Speichern nicht gefunden.").arg(tischnummer));
        t.gelesen = gelesen;
    }
    const TObjektDaten& o = *t.gelesen;

    // Artikel1 to Artikel5 are walked in order. Index 0 matters below, because only a row first
    // created for Artikel1 is booked with the type.
    const QString codes[5] = {o.Artikel1, o.Artikel2, o.Artikel3, o.Artikel4, o.Artikel5};
    for (int i = 0; i < 5; ++i) {
        const QString code = codes[i].trimmed();
        if (code.isEmpty())
            continue;
        const TArtikelDaten* a = artikel(code);
        if (!a)
            continue; // an article that does not exist is skipped
        // A type naming an article twice counts it twice.
        auto it = m_zaehlerIndex.constFind(a->Artikel);
        if (it == m_zaehlerIndex.constEnd()) {
            // Only a row made for the first article is booked with the type.
            it = m_zaehlerIndex.insert(a->Artikel, m_zaehler.size());
            // Counters are keyed by the article's code as read, not by the text typed in the type.
            // Example: a type with Artikel1 "X" and Artikel2 "Y", written three times, gives X
            // count 3 booked with the type and Y count 3 with KeinObjekttyp.
            m_zaehler.append({a, 0, i == 0 ? o.ID_TypNr : KeinObjekttyp});
        }
        // m_zaehler holds values, so the count is raised through the stored index rather than
        // through a pointer into the list.
        ++m_zaehler[*it].anzahl;
    }
    return o;
}

// When nothing was counted, no statement runs at all. Otherwise there is one upsert per counted
// article. Menge1, Menge2 and VerfuegbarVorlage only apply to a new row, because the conflict
// branch changes Verfuegbar alone. Both counter containers are cleared afterwards, so a second
// call does not write the same counts again.
void TObjektSchreiber::abschliessen() {
    if (m_zaehler.isEmpty())
        return;
    QSqlQuery q(m_db.database());
    // One more per object on the trip's row with exactly this code (the key
    // compares case-sensitively), or a new row; one statement, so that
    // objects made at two workstations at once both count.
    if (!q.prepare(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, "
                                  "Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, "
                                  "Tischtyp) values (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, ?, 0, ?, ?) "
                                  "on conflict (ID_VG, Artikel) do update set "
                                  "Verfuegbar = coalesce(KontingentZuVorgang.Verfuegbar, 0) + excluded.Verfuegbar")))
        scheitern(q);
    // Every row written by this call gets the same timestamp.
    const QDateTime jetzt = seam::now();
    // The bound values follow the eleven placeholders in order: trip, code, name, three prices,
    // purchase price, VAT, count as double, time, type.
    for (const Zaehler& z : std::as_const(m_zaehler)) {
        const TArtikelDaten* a = z.artikel;
        ausfuehren(q, m_db,
                   {m_vorgang, a->Artikel, a->Name_AR, a->Preis[0], a->Preis[1], a->Preis[2], a->Einkaufspreis, a->MWST,
                    static_cast<double>(z.anzahl), jetzt, z.tischtyp});
    }
    m_zaehler.clear();
    m_zaehlerIndex.clear();
}

namespace {

// Runs the writing in one transaction on the main connection; any failure
// rolls all of it back and becomes ObjektErzeugenFehler.
template <typename Arbeit>
auto inEinerTransaktion(Arbeit&& arbeit) {
    Connection& db = hauptverbindung();
    try {
        Transaction t(db);
        auto ergebnis = arbeit(db);
        t.commit();
        return ergebnis;
    } catch (const DbError& e) {
        // Only DbError is converted here. ObjektEingabeFehler and any other exception pass through
        // unchanged.
        throw ObjektErzeugenFehler(e.message());
    }
}

// The position is passed separately from the read-back data, because a single add reports a fixed
// spot while a row of objects reports its stored one.
TNeuesObjekt neuesObjekt(int nummer, const TObjektDaten& o, const QPoint& position) {
    return {nummer, o.Format, position};
}

} // namespace

// schreiben gets no position here, so the row is stored at 0/0. The returned spot depends only on
// the type's Format.
TNeuesObjekt ObjektHinzufuegen(int vorgang, int ort, int tischnummer, int typ) {
    return inEinerTransaktion([&](Connection& db) {
        TObjektSchreiber s(db, vorgang, ort);
        const TObjektDaten o = s.schreiben(tischnummer, typ);
        s.abschliessen();
        return neuesObjekt(tischnummer, o, o.Format == FormatGross ? NeuesGrossesObjekt : NeuesKleinesObjekt);
    });
}

// Example: start 7/78, abstand 80 and i 2 give 167/78 across (Quer) or 7/238 down.
QPoint ReihenPosition(const TObjektreihe& reihe, int i) {
    const int weg = reihe.abstand * i;
    return reihe.richtung == TObjektreihe::Richtung::Quer ? reihe.start + QPoint(weg, 0) : reihe.start + QPoint(0, weg);
}

void ReihePruefen(const TObjektreihe& reihe) {
    using F = ObjektEingabeFehler::Feld;
    auto imBereich = [](int n) { return n >= KleinsteObjektnummer && n <= GroessteObjektnummer; };
    if (!imBereich(reihe.von) || !imBereich(reihe.bis))
        throw ObjektEingabeFehler(objekttexte::NummerAusserhalb, F::Nummer);
    if (reihe.bis < reihe.von)
        throw ObjektEingabeFehler(objekttexte::ReiheVerkehrt, F::Nummer);
    // This runs after the range and order checks, so bis − von is already known to be between 0
    // and 999 here.
    const QPoint letztes = ReihenPosition(reihe, reihe.bis - reihe.von);
    if (letztes.x() >= PositionGrenze || letztes.y() >= PositionGrenze)
        throw ObjektEingabeFehler(objekttexte::ReiheZuLang, F::Nummer);
    if (reihe.typ < 0)
        throw ObjektEingabeFehler(objekttexte::KeinObjekttyp, F::Typ);
}

QList<TNeuesObjekt> ReiheAnlegen(int vorgang, int ort, const TObjektreihe& reihe) {
    // The check runs before the transaction opens, so a bad row never touches the database and its
    // ObjektEingabeFehler is not turned into ObjektErzeugenFehler.
    ReihePruefen(reihe);
    return inEinerTransaktion([&](Connection& db) {
        TObjektSchreiber s(db, vorgang, ort);
        QList<TNeuesObjekt> neu;
        // ReihePruefen has assured bis ≥ von, so this reserves room for 1 to 1000 entries.
        neu.reserve(reihe.bis - reihe.von + 1);
        for (int n = reihe.von; n <= reihe.bis; ++n) {
            const QPoint p = ReihenPosition(reihe, n - reihe.von);
            // Each object returns the position it was stored with, so the points in the result
            // match the written XPosition and YPosition.
            neu << neuesObjekt(n, s.schreiben(n, reihe.typ, p), p);
        }
        // One abschliessen for the whole row writes each article's summed count with one statement
        // per article.
        s.abschliessen();
        return neu;
    });
}

} // namespace zelvano
