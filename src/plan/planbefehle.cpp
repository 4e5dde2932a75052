/*
 * Holds the three undo commands a TPlanDokument pushes. A move remembers each object's position
 * before the move and replays either list through positionSetzen. A status change and a delete
 * skip only the first redo that QUndoStack::push triggers, because the document already wrote that
 * step; every later undo or redo runs inside schrittAusfuehren, so a database failure marks the
 * command obsolete instead of escaping the stack.
 */
#include "plan/planbefehle.h"

namespace zelvano {

TVerschiebenBefehl::TVerschiebenBefehl(TPlanDokument& dokument, QList<TObjektVerschiebung> ziele)
    : m_dokument(dokument), m_ziele(std::move(ziele)) {
    setText(m_ziele.size() == 1 ? QStringLiteral("Objekt verschieben") : QStringLiteral("Objekte verschieben"));
    for (const TObjektVerschiebung& z : std::as_const(m_ziele)) {
        const TPlanObjekt* o = m_dokument.objekt(z.first);
        // A key the document does not hold keeps its target as its before position; positionSetzen
        // ignores unknown keys anyway.
        m_vorher.append({z.first, o ? o->Position : z.second});
    }
}

void TVerschiebenBefehl::redo() {
    for (const TObjektVerschiebung& z : std::as_const(m_ziele))
        m_dokument.positionSetzen(z.first, z.second);
}

void TVerschiebenBefehl::undo() {
    for (const TObjektVerschiebung& z : std::as_const(m_vorher))
        m_dokument.positionSetzen(z.first, z.second);
}

TStatusBefehl::TStatusBefehl(TPlanDokument& dokument, TObjektSchluessel k, int vorher, int nachher)
    : m_dokument(dokument), m_schluessel(k), m_vorher(vorher), m_nachher(nachher) {
    setText(QStringLiteral("Objektstatus ändern"));
}

void TStatusBefehl::redo() {
    // std::exchange clears the flag, so only the call from push is skipped: push skips, undo
    // writes vorher, the next redo writes nachher.
    if (std::exchange(m_erledigt, false))
        return;
    m_dokument.schrittAusfuehren(this, [this] { m_dokument.statusSchreiben(m_schluessel, m_nachher); });
}

void TStatusBefehl::undo() {
    m_dokument.schrittAusfuehren(this, [this] { m_dokument.statusSchreiben(m_schluessel, m_vorher); });
}

TLoeschenBefehl::TLoeschenBefehl(TPlanDokument& dokument, TObjektSchluessel k, TPlanDokument::TZeile zeile,
                                 TPlanObjekt vorher, bool imDokument)
    : m_dokument(dokument), m_schluessel(k), m_zeile(std::move(zeile)), m_vorher(std::move(vorher)),
      m_imDokument(imDokument) {
    setText(QStringLiteral("Objekt löschen"));
}

void TLoeschenBefehl::redo() {
    if (std::exchange(m_erledigt, false))
        return;
    m_dokument.schrittAusfuehren(this, [this] {
        const TPlanObjekt* o = m_dokument.objekt(m_schluessel);
        // Captured again on each redo, since an undo may have put back a row the plan does not
        // show (its type gone); the next undo must then not restore a stale visual.
        m_imDokument = o != nullptr;
        if (o)
            m_vorher = *o;
        m_zeile = m_dokument.loeschenAusfuehren(m_schluessel);
    });
}

void TLoeschenBefehl::undo() {
    m_dokument.schrittAusfuehren(this, [this] {
        m_dokument.wiederherstellen(m_schluessel, m_zeile, m_imDokument ? &m_vorher : nullptr);
    });
}

} // namespace zelvano
