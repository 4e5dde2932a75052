#pragma once
// What document entry remembers beside its visible fields: the kind of
// document, who opened the form, the invoice being changed, the object of
// an object booking, the header and footer texts and the availability of
// the current article.

#include "documents/erfassung_logik.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zelvano {

// The screen that opened the form. The object bookings use two marks
// besides their own: with "Objektbuchungen2" (invoices) or
// "ObjektbuchungenAB" (registrations) the positions they prepared survive
// accepting the header.
enum class Oeffnerart { Keiner, Objektbuchungen, Objektbuchungen2, ObjektbuchungenAB, Tischeverwaltung };

// The mark's name as the openers know it (oeffner::...); empty for none.
inline QString oeffnerName(Oeffnerart o) {
    switch (o) {
    case Oeffnerart::Objektbuchungen:
        return oeffner::Objektbuchungen;
    case Oeffnerart::Objektbuchungen2:
        return oeffner::Objektbuchungen2;
    case Oeffnerart::ObjektbuchungenAB:
        return oeffner::ObjektbuchungenAB;
    case Oeffnerart::Tischeverwaltung:
        return oeffner::Tischeverwaltung;
    case Oeffnerart::Keiner:
        break;
    }
    return {};
}

// The invoice loaded for a change: its key and what was paid on it, which
// the changed invoice keeps.
struct TGeaenderteRechnung {
    int periode = 0;
    int nummer = 0;
    double bezahlt = 0;
    QDateTime bezahltAm;
};

struct TBelegZustand {
    Belegart art = Belegart::Rechnung;
    // An invoice is being changed (only meaningful for invoices).
    bool aenderung = false;
    // Set when an invoice is loaded for a change; kept until the next one.
    std::optional<TGeaenderteRechnung> geaendert;
    Oeffnerart oeffner = Oeffnerart::Keiner;
    // The plan object and its place of an object booking; 0: none.
    int objektnummer = 0;
    int ort = 0;
    // The note of a changed invoice (at most 150 characters, as stored).
    QString hinweis;
    QString kopftext;
    QString fusstext;
    // The contingent's available quantity of the current article in the
    // trip (",0.00;-,0.00"), empty when the trip holds no such article.
    QString verfuegbar;
};

// What the plan screens hand over when they open the form.
struct TBelegVorgabe {
    QString kunde;
    QString vorgang;
    QString buchungsnummer;
    QString objektnummer = QStringLiteral("0");
    QString ort = QStringLiteral("0");
};

} // namespace zelvano
