#pragma once
// The letter data module dm_briefe: the letter layout rp_kundenbrief on the
// report layer and the output of a stored letter: printed once per
// recipient, the first recipient's letter for the preview, or one PDF
// mailed to every address. The layout is built in here and restyled by
// "Reports/Kundenbrief.ini" (docs/berichtslayout.md).

#include "letters/briefe_logik.h"
#include "platform/report.h"
#include "platform/reportoutput.h"

#include <functional>

namespace zelvano {

// The letter and its company as the output reads it; gefunden false when
// the letter does not exist.
struct TGespeicherterBrief {
    bool gefunden = false;
    QVariantMap felder; // Kundenbriefe.* and the company columns
    int nummer = 0;
    int firma = 0;
    int variante = 0;
    QStringList kunden;
    QStringList emails;
};

class Tdm_briefe {
public:
    // Reads a letter with its company data.
    TGespeicherterBrief BriefLesen(int nummer);

    // The layout. `kundenteile` shows the address block and the customer
    // data; the rest follows the settings.
    report::Report rp_kundenbrief(const TBriefEinstellungen& einstellungen, bool kundenteile);

    // One letter laid out for a customer (0 or unknown: no customer data).
    report::RenderedReport BriefRendern(const TGespeicherterBrief& brief, int kunde,
                                        const TBriefEinstellungen& einstellungen, bool kundenteile);

    // Output of a stored letter. Nothing happens when it does not exist.
    // Print: one letter per customer of its list, in order. Preview: the
    // first customer's letter comes back to be shown. Mail: one PDF
    // "EMAILS/BriefNummer_<n>.pdf" to every address (customer parts hidden
    // for letters to several customers), deleted afterwards; a mail client
    // that fails is ignored. Throws BriefFehler when a printer or file
    // cannot be used.
    TBriefErgebnis BriefAusgeben(int nummer, BriefAusgabeArt art, const TBriefEinstellungen& einstellungen);

    static QString EmailDateiname(int nummer);

    // Where printed letters go; the printer by default. Tests and the
    // benchmark put their own device in. Returns the previous one.
    using Drucker = std::function<void(const report::RenderedReport&, const report::PrintSettings&)>;
    Drucker setDrucker(Drucker drucker);

private:
    Drucker m_drucker;
};

extern Tdm_briefe dm_briefe;

} // namespace zelvano
