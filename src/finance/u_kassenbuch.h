#pragma once
// KASSENBUCH: the cash book. Created anew for each opening and freed when
// it closes; several may be open at once. The main menu opens it modally
// for browsing (menueOeffnen); the invoice lists and the plan window start
// a payment or refund in a cash book of its own that does not block them
// (buchungBeginnen), which also takes clicks while its caller runs modally.

#include "finance/kassenbuch_logik.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace zelvano {

// What a caller fills into the entry it starts; empty fields stay as a new
// entry has them.
struct TBuchungsVorgabe {
    std::optional<int> ID_VG;
    std::optional<int> Periode;
    std::optional<int> Rechnungsnummer;
};

class Tfrm_kassenbuch : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection).
    explicit Tfrm_kassenbuch(QWidget* parent = nullptr);
    ~Tfrm_kassenbuch() override;

    // A cash book freed on closing, not shown yet.
    static Tfrm_kassenbuch* erzeugen(QWidget* parent);
    // The main menu: shown modally, returns when it was closed.
    static void menueOeffnen(QWidget* parent);
    // Another screen books a payment: a cash book shown without blocking,
    // with a new income or expense started and the caller's fields set. The
    // user completes the amount and saves. Returns the window (freed when it
    // closes).
    static Tfrm_kassenbuch* buchungBeginnen(Buchungsart art, const TBuchungsVorgabe& vorgabe, QWidget* aufrufer);

    // Told when a cash book closes (the plan window reads its trip's
    // entries again). Process-wide; empty for none.
    static void setBeimSchliessen(std::function<void()> f);
    // Further screens told when any cash book closes, each beside the
    // others: signing on gives the number to sign off with (before the
    // screen goes).
    static int beimSchliessenAnmelden(std::function<void()> f);
    static void beimSchliessenAbmelden(int nummer);

    // "neue Einnahme" / "neue Ausgabe"; false (with the message shown) when
    // no entry was started.
    bool neueBuchung(Buchungsart art);
    // Sets fields of the pending entry (after neueBuchung).
    void vorgabeSetzen(const TBuchungsVorgabe& vorgabe);
    // "Übernehmen": false (with the message shown) when the entry could not
    // be saved and stays pending.
    bool speichern();

    // The year the chart shows.
    int statistikJahr() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Private;

    void anbinden();
    void oeffnen();
    void schliessen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    void auswahllistenFuellen();
    void listeOeffnen();
    void formAnpassen();
    void zahlenfelderLaden();
    void zahlenfelderUebernehmen();
    void statistikZeichnen(int jahr);

    void btn_neue_einnahmeClick();
    void btn_neue_ausgabeClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_anzeigenClick();
    void btn_alleClick();
    void btn_summenClick();
    void btn_exportClick();

    std::unique_ptr<Private> d;
};

} // namespace zelvano
