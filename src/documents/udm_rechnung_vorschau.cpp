#include "documents/udm_rechnung_vorschau.h"

#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"

#include <memory>

namespace zelvano {

namespace {

bool vorschauZeigen(Belegart art, int firma, int periode, int nummer, const QString& session) {
    TBerichtsOptionen optionen;
    optionen.vorschau = true;
    optionen.session = session;
    report::RenderedReport seiten = dm_rechnungen.BelegRendern(art, firma, periode, nummer, optionen);
    if (seiten.pageCount() == 0)
        return false;
    Tfrm_vorschau::anzeigen(std::move(seiten));
    return true;
}

} // namespace

bool VorschauRechnungDrucken(int firma, int periode, int nummer, const QString& session, int, const QString&,
                             const QString&, const QString&) {
    return vorschauZeigen(Belegart::Rechnung, firma, periode, nummer, session);
}

bool VorschauAnmeldungDrucken(int firma, int periode, int nummer, const QString& session, int, const QString&,
                              const QString&, const QString&) {
    return vorschauZeigen(Belegart::Anmeldung, firma, periode, nummer, session);
}

int VorschauSitzungLoeschen() {
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    std::unique_ptr<Transaction> t;
    if (!c.inTransaction())
        t = std::make_unique<Transaction>(c);
    const int n = c.execute(
        QStringLiteral("delete from ArtikelpositionenVorschau where Status = -1 and BenutzerSession =:pbenutzersession"),
        {{QStringLiteral("pbenutzersession"), Sitzung.BenutzerSession}});
    if (t)
        t->commit();
    return n;
}

} // namespace zelvano
