#pragma once
// The page "Objekttypen" of the plan window's settings: the list of object
// types, one type edited at a time with a live preview of a large and a
// small object in the type's colour, and the articles a type carries into
// a trip's contingent (picked from the article master).
//
// The type table is open only while the page is shown: showing the page
// opens it, hiding it (another sub-tab, the window closing) saves a pending
// change and closes it. The plan window calls ausstehendeSpeichern() before
// it closes.

#include "masterdata/artikelauswahl.h"

#include <QWidget>
#include <memory>

namespace zelvano {

class TObjekttypenSeite : public QWidget, public ArtikelEmpfaenger {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection).
    explicit TObjekttypenSeite(QWidget* parent = nullptr);
    ~TObjekttypenSeite() override;

    bool istOffen() const;
    void oeffnen();
    // Saves a pending change (a failure is shown and the change dropped),
    // then closes the table.
    void schliessen();
    // The plan window closes: saves a pending change; a failure drops it
    // without a message.
    void ausstehendeSpeichern();

    // ArtikelEmpfaenger ("TTA1" .. "TTA4"): the chosen article goes into
    // Artikel1 .. Artikel4 of the shown type.
    void artikelUebernehmen(const QString& aufruferCode, const TArtikelDaten& artikel) override;

    // Handlers.
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_bildpfadClick();
    void pn_farbeClick();
    void btn_artikelClick(int nummer); // 1 .. 4

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Private;
    void aufbauen();
    // The shown type or one of its fields changed: picture, caption, colour.
    void vorschauZeigen();
    void formatZeigen();
    bool typSpeichern();

    std::unique_ptr<Private> d;
};

} // namespace zelvano
