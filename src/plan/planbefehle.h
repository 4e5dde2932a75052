#pragma once
// The edits of a plan document as undo steps. Moves change only the
// document; a status change and a delete are written at once, so their
// first step is done by the document before the command is pushed, and
// the command only undoes and redoes it.

#include "plan/plandokument.h"

#include <QUndoCommand>

namespace zelvano {

class TVerschiebenBefehl : public QUndoCommand {
public:
    TVerschiebenBefehl(TPlanDokument& dokument, QList<TObjektVerschiebung> ziele);
    void undo() override;
    void redo() override;

private:
    TPlanDokument& m_dokument;
    QList<TObjektVerschiebung> m_ziele;
    QList<TObjektVerschiebung> m_vorher;
};

class TStatusBefehl : public QUndoCommand {
public:
    TStatusBefehl(TPlanDokument& dokument, TObjektSchluessel k, int vorher, int nachher);
    void undo() override;
    void redo() override;

private:
    TPlanDokument& m_dokument;
    TObjektSchluessel m_schluessel;
    int m_vorher;
    int m_nachher;
    bool m_erledigt = true; // the first step was done before the push
};

class TLoeschenBefehl : public QUndoCommand {
public:
    // `zeile` is the deleted row, `vorher` the object as the plan showed it
    // (`imDokument` false when the plan did not hold it).
    TLoeschenBefehl(TPlanDokument& dokument, TObjektSchluessel k, TPlanDokument::TZeile zeile, TPlanObjekt vorher,
                    bool imDokument);
    void undo() override;
    void redo() override;

private:
    TPlanDokument& m_dokument;
    TObjektSchluessel m_schluessel;
    TPlanDokument::TZeile m_zeile;
    TPlanObjekt m_vorher;
    bool m_imDokument;
    bool m_erledigt = true;
};

} // namespace zelvano
