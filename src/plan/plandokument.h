#pragma once
// The plan document of one trip: every plan object of the trip with its
// type, where each stands on its tab, the positions of the three background
// pictures, and the edits made to them, each one undoable.
//
// The document knows no widgets. A canvas shows its objects and re-reads an
// object whenever the document signals a change; what the user does on the
// canvas reaches the document as edits (QUndoCommand on the document's
// undo stack).
//
// What reaches the database when:
// - moving objects and background pictures changes only the document; the
//   positions are written by speichern(), in one transaction;
// - a status change and a delete (and undoing or redoing them) are written
//   at once, as the plan window always did: other workstations see a red
//   seat or a removed table immediately.

#include "plan/objekt_logik.h"
#include "platform/fehler.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QUndoStack>
#include <QVariant>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>

namespace zelvano {

class Connection;

// An edit the database refuses, with the message for the user ("Objekt kann
// nicht gefunden werden!", "Objekt ist aktiv und kann nicht gelöscht werden!").
class PlanFehler : public Fehler {
public:
    explicit PlanFehler(const QString& message) : Fehler(message) {}
};

// Undoing a delete found the number on its tab taken meanwhile (another
// workstation created an object with it); the deleted object stays deleted.
class PlanKonflikt : public PlanFehler {
public:
    explicit PlanKonflikt(const QString& message) : PlanFehler(message) {}
};

// An object within its trip: the tab and its number there.
struct TObjektSchluessel {
    int Ort = 0;
    int Tischnummer = 0;
    friend bool operator==(const TObjektSchluessel&, const TObjektSchluessel&) = default;
};

inline size_t qHash(const TObjektSchluessel& k, size_t seed = 0) { return qHashMulti(seed, k.Ort, k.Tischnummer); }

// One plan object with its type. Fields named after their columns hold the
// values as read from the database; Position and AnzahlKunden are what the
// plan shows.
struct TPlanObjekt {
    // GastroObjekte
    int ID_VG = 0;
    int Ort = 0;
    int Tischnummer = 0;
    int ID_TypNr = KeinObjekttyp;
    QString Titel;
    int XPosition = 0; // as stored
    int YPosition = 0;
    int XPositionMobile = 0;
    int YPositionMobile = 0;
    int Status = StatusNormal;
    int Gesperrt = 0;
    int Geblockt = 0;
    int GuthabenAktiv = 0;
    double Guthaben = 0;
    int IstAktiv = 0; // above 0: the object must not be deleted

    // GastroObjektTypen
    QString Bezeichnung;
    QString Bildpfad;
    int Format = 0;
    qint32 ObjektTypFarbe = 0;
    bool BeiXKundenAufRot = false;
    int AnzahlRotKunden = 0;
    QString Artikel[5];

    // On the plan
    QPoint Position;      // left and top of the object's visual on its tab
    int AnzahlKunden = 0; // customers of the company assigned to the object

    TObjektSchluessel schluessel() const { return {Ort, Tischnummer}; }
    // The stored colour the object is drawn in (type colour or status colour).
    qint32 farbWert() const { return ObjektFarbWert(ObjektTypFarbe, Status); }
};

// One object's move: where to put it.
using TObjektVerschiebung = std::pair<TObjektSchluessel, QPoint>;

class TPlanDokument : public QObject {
    Q_OBJECT
public:
    // Works on the main connection (dm_datenbank->Datenbank_Verbindung).
    explicit TPlanDokument(QObject* parent = nullptr);
    ~TPlanDokument() override;

    // Reads every object of the trip whose type exists (an object whose
    // type row is missing is left out and listed in objekteOhneTyp()), the
    // customer counts of the company and the background picture positions.
    // Empties the undo stack and clears PositionenGeaendert. Emits geladen().
    void laden(int idVg, int firma);

    int vorgang() const { return m_vorgang; }
    int firma() const { return m_firma; }
    // The objects' keys in the order of the rows (the drawing order).
    QList<TObjektSchluessel> schluessel() const { return m_reihenfolge; }
    int anzahl() const { return static_cast<int>(m_reihenfolge.size()); }
    bool enthaelt(const TObjektSchluessel& k) const { return m_objekte.count(k) > 0; }
    // The object, or nullptr. The pointer stays valid until this object is
    // removed or the document is loaded again.
    const TPlanObjekt* objekt(const TObjektSchluessel& k) const;
    // Objects of the trip that name a type that does not exist (for the
    // message "Objekt nicht gefunden!" at opening and closing).
    QList<TObjektSchluessel> objekteOhneTyp() const { return m_ohneTyp; }

    // Background picture of tab 1 to 3: its left and top.
    QPoint bildPosition(int lasche) const;
    // Moves a background picture (written by speichern()).
    void bildVerschieben(int lasche, const QPoint& position);

    // Set by moving objects, by the fix switch and by creating an object;
    // when set, speichern() writes every object's position.
    bool positionenGeaendert() const { return m_positionenGeaendert; }
    void setPositionenGeaendert(bool wert);

    QUndoStack* undoStack() { return &m_undo; }

    // Edits, each pushed onto the undo stack.
    // Moves objects on the plan; keys not in the document are skipped.
    void verschieben(const QList<TObjektVerschiebung>& ziele);
    void verschieben(const TObjektSchluessel& k, const QPoint& position);
    // Sets the status (0 normal, 1 green, 2 yellow, 3 red) and writes it
    // at once. Throws PlanFehler: "Objekt kann nicht gefunden werden!" when
    // the row is missing, "Objekt nicht gefunden!" when for the normal
    // status the object's type is missing; nothing is changed then.
    void statusSetzen(const TObjektSchluessel& k, int status);
    // Deletes the object's row at once with the protocol row "Objekt: <n>
    // wurde gelöscht", in one transaction. Customer assignments and the
    // trip's contingent stay. Throws PlanFehler: "Objekt kann nicht gefunden
    // werden!", "Objekt ist aktiv und kann nicht gelöscht werden!".
    void objektLoeschen(const TObjektSchluessel& k);

    // Undo and redo of the stack that throw what went wrong: PlanKonflikt
    // when an undone delete finds its number taken, PlanFehler or DbError
    // otherwise. A failed step is dropped from the stack; the document stays
    // as the database is. (Undo actions bound to the stack directly report
    // the same through befehlFehlgeschlagen.)
    void rueckgaengig();
    void wiederholen();

    // Takes in an object another part of the window has just stored (a new
    // object): read with its type, placed where a new object appears, with
    // no customers. Sets PositionenGeaendert. False when it cannot be read
    // (no such row or its type is missing).
    bool neuesObjektAufnehmen(const TObjektSchluessel& k);
    // Counts the object's customers again (after a booking).
    void anzahlKundenAktualisieren(const TObjektSchluessel& k);
    // Takes a status already written by another routine (the red rule)
    // into the document, without an undo step.
    void statusUebernehmen(const TObjektSchluessel& k, int status);

    // Writes, in one transaction on the main connection: when
    // PositionenGeaendert is set, the position of every large and small
    // object (a coordinate only when 0 < p < 3000, the stored one stays
    // otherwise); always the three background picture positions of the
    // trip. Afterwards PositionenGeaendert is cleared and the undo stack is
    // clean. Throws DbError; nothing is written then.
    void speichern();

signals:
    void geladen();
    void objektHinzugefuegt(const TObjektSchluessel& k);
    void objektGeaendert(const TObjektSchluessel& k);
    void objektEntfernt(const TObjektSchluessel& k);
    void bildPositionGeaendert(int lasche);
    void positionenGeaendertChanged(bool wert);
    void gespeichert();
    // An undo or redo step failed (its message); the step is dropped.
    void befehlFehlgeschlagen(const QString& meldung);

private:
    friend class TVerschiebenBefehl;
    friend class TStatusBefehl;
    friend class TLoeschenBefehl;

    // A stored object row, every column with its value.
    using TZeile = QList<std::pair<QString, QVariant>>;

    Connection& db() const;
    // Reads one object with its type; false when there is none.
    bool objektLesen(const TObjektSchluessel& k, TPlanObjekt& o) const;
    void aufnehmen(const TPlanObjekt& o);
    void positionSetzen(const TObjektSchluessel& k, const QPoint& p);
    void statusSchreiben(const TObjektSchluessel& k, int status);
    TZeile loeschenAusfuehren(const TObjektSchluessel& k);
    // Puts a deleted row back; `vorher` is the object as the plan showed it
    // (nullptr when the plan did not hold it).
    void wiederherstellen(const TObjektSchluessel& k, const TZeile& zeile, const TPlanObjekt* vorher);
    // Runs one undo or redo step; a failure makes the step obsolete (the
    // stack drops it) and is kept for rueckgaengig()/wiederholen().
    void schrittAusfuehren(QUndoCommand* befehl, const std::function<void()>& schritt);
    void fehlerWeitergeben();

    int m_vorgang = 0;
    int m_firma = 0;
    struct Hasher {
        size_t operator()(const TObjektSchluessel& k) const { return qHash(k); }
    };
    // Node-based, so that objekt() pointers survive other objects coming and going.
    std::unordered_map<TObjektSchluessel, TPlanObjekt, Hasher> m_objekte;
    QList<TObjektSchluessel> m_reihenfolge;
    QList<TObjektSchluessel> m_ohneTyp;
    QPoint m_bilder[3];
    bool m_positionenGeaendert = false;
    QUndoStack m_undo;
    std::exception_ptr m_schrittFehler;
};

} // namespace zelvano

Q_DECLARE_METATYPE(zelvano::TObjektSchluessel)
