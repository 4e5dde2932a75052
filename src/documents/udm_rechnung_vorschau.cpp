/*
 * Renders the preview rows of a session as an invoice or a registration. Both entry points share
 * vorschauRendern, which takes only the company, period and number from the print order.
 * VorschauSitzungLoeschen deletes this session's preview rows, either inside the caller's open
 * transaction or in a transaction of its own.
 */
#include "documents/udm_rechnung_vorschau.h"

#include "core/sitzung.h"
#include "core/udm_main.h"

#include <memory>

namespace zelvano {

namespace {

report::RenderedReport vorschauRendern(Belegart art, const TDruckauftrag& auftrag, const QString& session) {
    TBerichtsOptionen optionen;
    optionen.vorschau = true;
    optionen.session = session;
    return dm_rechnungen.BelegRendern(art, auftrag.firma, auftrag.periode, auftrag.nummer, optionen);
}

} // namespace

report::RenderedReport VorschauRechnungDrucken(const TDruckauftrag& auftrag, const QString& session) {
    return vorschauRendern(Belegart::Rechnung, auftrag, session);
}

report::RenderedReport VorschauAnmeldungDrucken(const TDruckauftrag& auftrag, const QString& session) {
    return vorschauRendern(Belegart::Anmeldung, auftrag, session);
}

int VorschauSitzungLoeschen() {
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    std::unique_ptr<Transaction> t;
    // When the caller already has a transaction open, the delete joins it and is committed or
    // rolled back together with the caller's work.
    if (!c.inTransaction())
        t = std::make_unique<Transaction>(c);
    const int n = c.execute(
        QStringLiteral("delete from ArtikelpositionenVorschau where Status = -1 and BenutzerSession =:pbenutzersession"),
        {{QStringLiteral("pbenutzersession"), Sitzung.BenutzerSession}});
    // Commits only the transaction opened here.
    if (t)
        t->commit();
    return n;
}

} // namespace zelvano
