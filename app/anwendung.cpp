#include "app/anwendung.h"

#include "calendar/u_termine.h"
#include "core/u_einstellungen.h"
#include "core/u_main.h"
#include "core/u_stammdaten.h"
#include "core/udm_main.h"
#include "documents/u_rechnungen.h"
#include "documents/u_vorschau.h"
#include "finance/u_kassenbuch.h"
#include "letters/u_kundenbriefe.h"
#include "masterdata/rechnungsvorschau.h"
#include "masterdata/u_angestellte.h"
#include "masterdata/u_artikelstammdaten.h"
#include "masterdata/u_kundenstammdaten.h"
#include "plan/u_tischerzeugen.h"
#include "plan/u_tischeverwaltung.h"
#include "trips/u_vorgaenge.h"


namespace zelvano {

namespace {

// The customer screen's invoice tab previews an invoice in print layout.
class RechnungsDruckVorschau final : public RechnungsVorschau {
public:
    void rechnungZeigen(const TRechnungsSchluessel& r, QWidget* parent) override {
        RechnungVorschauZeigen(r.Periode_re, r.Rechnung_nr, parent);
    }
};

} // namespace

TAnwendung::TAnwendung(Aufbau aufbau) {
    // 1. The main window.
    m_main = std::make_unique<Tfrm_main>();
    // 2. The main data module with both connections (a test installation
    //    brings its own).
    if (!dm_datenbank)
        m_dm = std::make_unique<Tdm_datenbank>();

    // What the menu buttons open. A screen registers its button here;
    // screens made anew for each opening (documents, cash book, letters)
    // register an opener that creates, shows and frees them. Every opener
    // first makes sure the long-lived screens exist.
    auto oeffner = [this](void (*oeffnen)(QWidget*)) {
        return [this, oeffnen](QWidget* p) {
            bildschirmeErstellen();
            oeffnen(p);
        };
    };
    m_main->setOeffner(QStringLiteral("btn_stammdaten"), oeffner([](QWidget*) {
        if (frm_stammdaten)
            frm_stammdaten->exec();
    }));
    m_main->setOeffner(QStringLiteral("btn_kalender"), oeffner([](QWidget*) {
        if (frm_termine)
            frm_termine->exec();
    }));
    m_main->setOeffner(QStringLiteral("btn_buchungen"), oeffner([](QWidget*) {
        if (frm_vorgaenge)
            frm_vorgaenge->exec();
    }));
    m_main->setOeffner(QStringLiteral("btn_anmeldungen"),
                       oeffner([](QWidget* p) { Tfrm_rechnungen::menueOeffnen(false, p); }));
    m_main->setOeffner(QStringLiteral("btn_rechnungen"),
                       oeffner([](QWidget* p) { Tfrm_rechnungen::menueOeffnen(true, p); }));
    // The cash book, for every logged-in user.
    m_main->setOeffner(QStringLiteral("btn_auswertungen"), oeffner([](QWidget* p) { Tfrm_kassenbuch::menueOeffnen(p); }));

    if (aufbau == Aufbau::Sofort)
        bildschirmeErstellen();
}

void TAnwendung::bildschirmeErstellen() {
    if (m_bildschirme)
        return;
    m_bildschirme = true;
    // 3. dm_tischeverwaltung follows here.
    // 4. Settings.
    new Tfrm_einstellungen(m_main.get());
    // 5. The appointment calendar.
    frm_termine = new Tfrm_termine(m_main.get());
    // 6.-8. dm_rechnung_vorschau, dm_rechnungen, frm_strings (a constant
    //    table) are created here, in this order, as their subsystems deliver
    //    them.
    // 9. Articles.
    frm_artikelstammdaten = new Tfrm_artikelstammdaten(m_main.get());
    // 10. Customers; their invoice tab previews an invoice in print layout.
    frm_kundenstammdaten = new Tfrm_kundenstammdaten(m_main.get());
    m_rechnungsVorschau = std::make_unique<RechnungsDruckVorschau>();
    frm_kundenstammdaten->setRechnungVorschau(m_rechnungsVorschau.get());
    // A double click on an invoice starts its payment in a cash book that
    // takes clicks beside the (modal) customer screen.
    frm_kundenstammdaten->setZahlungErfassen([](const TZahlungsVorgabe& z) {
        TBuchungsVorgabe v;
        if (z.ID_VG != 0)
            v.ID_VG = z.ID_VG;
        v.Periode = z.Periode;
        bool zahl = false;
        const int nummer = z.Rechnungsnummer.toInt(&zahl);
        if (zahl)
            v.Rechnungsnummer = nummer;
        Tfrm_kassenbuch::buchungBeginnen(Buchungsart::Einnahme, v, frm_kundenstammdaten);
    });
    // 11.-13. frm_kopftext, frm_texteerfassen and frm_vorschau are made by
    //    the document form each time it shows them.
    // 14. The master-data menu; it belongs to the main window.
    new Tfrm_stammdaten(m_main.get());
    frm_stammdaten->setOeffner(QStringLiteral("btn_artikel"), [](QWidget*) {
        if (frm_artikelstammdaten)
            frm_artikelstammdaten->exec();
    });
    frm_stammdaten->setOeffner(QStringLiteral("btn_einstellungen"), [](QWidget*) {
        if (frm_einstellungen)
            frm_einstellungen->exec();
    });
    frm_stammdaten->setOeffner(QStringLiteral("btn_kunden"), [](QWidget*) {
        if (frm_kundenstammdaten)
            frm_kundenstammdaten->exec();
    });
    // 15. Employees.
    frm_angestellte = new Tfrm_angestellte(m_main.get());
    frm_stammdaten->setOeffner(QStringLiteral("btn_angestellte"), [](QWidget*) {
        if (frm_angestellte)
            frm_angestellte->exec();
    });
    // 16. Trips.
    frm_vorgaenge = new Tfrm_vorgaenge(m_main.get());
    // "Vorgang öffnen" and a double click on a trip open its plan window.
    frm_vorgaenge->setPlanOeffner([](QWidget* p, int vorgang) { Tfrm_tischeverwaltung::oeffnen(p, vorgang); });
    // 17.-18. Customer letters: a new screen for each opening (dm_briefe
    //    lives for the whole run; the template chooser is made by the letter
    //    screen).
    frm_stammdaten->setOeffner(QStringLiteral("btn_kundenbriefe"),
                               [](QWidget* p) { Tfrm_kundenbriefe::menueOeffnen(p); });
    // 19. The plan windows' object dialog, one for the run.
    frm_tischerzeugen = new Tfrm_tischerzeugen(m_main.get());
}

TAnwendung::~TAnwendung() {
    // Reverse order: the data module, then the main window with its screens,
    // then what the screens hand over through.
    m_dm.reset();
    m_main.reset();
}

} // namespace zelvano
