#pragma once
// "Belegversionen": the versions of one issued document, each with when and
// by whom it was archived, its total, the change that started it and its
// archived file, which "PDF öffnen" (or a double click) opens in the
// system's PDF viewer after checking that the file is still the one that
// was archived.

#include "documents/belegarchiv.h"

#include <QDialog>
#include <memory>

namespace zelvano {

class Tfrm_belegversionen : public QDialog {
    Q_OBJECT
public:
    Tfrm_belegversionen(const TBelegSchluessel& beleg, QWidget* parent = nullptr);
    ~Tfrm_belegversionen() override;

    // Reads the versions again (the newest is selected).
    void aktualisieren();
    // The versions as listed.
    const QList<TBelegVersion>& versionen() const { return m_versionen; }

private:
    struct Ui;
    void btn_oeffnenClick();

    std::unique_ptr<Ui> ui;
    TBelegSchluessel m_beleg;
    QList<TBelegVersion> m_versionen;
};

// Shows the versions of a document modally; the overviews call it for the
// line the user is on.
void BelegversionenZeigen(QWidget* parent, int firma, Belegart art, int periode, int nummer);

} // namespace zelvano
