// The history of the current customer: its entries on the detail page
// "Historie", newest first, added, edited and deleted there.
#include "masterdata/u_kundenstammdaten_p.h"

#include "masterdata/kunden_logik.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/seams.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace zelvano {

namespace {

// Index of the history page in pc_details; historieOeffnen compares the current page with it, so
// moving that page to another position keeps the table closed.
constexpr int kDetailHistorie = 2;

} // namespace

// Closes tbl_historie unless the screen is open, the customer table is open and the history page
// is shown or auchVerdeckt is set; otherwise it binds the table to the current customer's Firma
// and Kunde and reopens it.
void Tfrm_kundenstammdaten::historieOeffnen(bool auchVerdeckt) {
    // A pending edit is posted before the table is closed or reparameterised; if posting fails,
    // the edit is dropped, so neither path meets a table still in edit state.
    if (d->tbl_historie->isEditing() && !historieSpeichern())
        d->tbl_historie->cancel();
    const bool sichtbar = d->pc_details->currentIndex() == kDetailHistorie;
    if (!m_zustand.offen || !d->tbl_kunden->isOpen() || !(sichtbar || auchVerdeckt)) {
        d->tbl_historie->close();
        return;
    }
    // Linked to the current customer; a customer without a row has none.
    d->tbl_historie->setParam(QStringLiteral("pfirma"), d->tbl_kunden->value(QStringLiteral("Firma")));
    d->tbl_historie->setParam(QStringLiteral("pkunde"), d->tbl_kunden->value(QStringLiteral("Kunde")));
    // The result is not checked here; historieEinfuegen tests isOpen afterwards instead.
    abfangen(this, [&] { d->tbl_historie->open(); });
}

// True when nothing is being edited; otherwise abfangen's result for the post decides, so callers
// stop on a failed save.
bool Tfrm_kundenstammdaten::historieSpeichern() {
    if (!d->tbl_historie->isEditing())
        return true;
    return abfangen(this, [&] { d->tbl_historie->post(); });
}

void Tfrm_kundenstammdaten::historieEinfuegen() {
    if (!d->tbl_kunden->isOpen() || d->tbl_kunden->currentIndex() < 0)
        return;
    // An untouched new customer is no customer yet.
    if (d->tbl_kunden->state() == DataSet::State::Insert && !m_zustand.neuerKundeBearbeitet)
        return;
    // The entry belongs to a stored customer.
    if (!kundeSpeichern() || !historieSpeichern())
        return;
    // auchVerdeckt opens the table even while another detail page is shown; the second isOpen test
    // covers an open that failed.
    if (!d->tbl_historie->isOpen())
        historieOeffnen(true);
    if (!d->tbl_historie->isOpen())
        return;
    if (!abfangen(this, [&] {
            // The new entry gets the stored customer's Firma and Kunde and the time from
            // seam::now.
            HistorieEinfuegen(*d->tbl_historie, d->tbl_kunden->asInt(QStringLiteral("Firma")),
                              d->tbl_kunden->asInt(QStringLiteral("Kunde")), seam::now());
        }))
        return;
    d->me_historie->setFocus();
}

void Tfrm_kundenstammdaten::historieLoeschen() {
    if (!d->tbl_historie->isOpen() || d->tbl_historie->currentIndex() < 0)
        return;
    // A row that was never posted is simply cancelled, without a question, since nothing of it is
    // stored.
    if (d->tbl_historie->state() == DataSet::State::Insert) {
        d->tbl_historie->cancel();
        return;
    }
    if (!seam::ask(kundentexte::HistorieLoeschen, QString(), this))
        return;
    abfangen(this, [&] {
        // A pending edit of the row is discarded first, then the row itself is removed.
        d->tbl_historie->cancel();
        d->tbl_historie->remove();
    });
}

void Tfrm_kundenstammdaten::historieBearbeiten() {
    if (!d->tbl_historie->isOpen() || d->tbl_historie->currentIndex() < 0)
        return;
    if (!abfangen(this, [&] { d->tbl_historie->edit(); }))
        return;
    d->me_historie->setFocus();
}

} // namespace zelvano
