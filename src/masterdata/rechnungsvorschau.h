#pragma once
// How the customer screen's invoice tab shows an invoice in its print
// layout. Printing lives in a layer above master data, so the screen only
// knows this interface; the program registers the implementation
// (Tfrm_kundenstammdaten::setRechnungVorschau).

#include "masterdata/kunden_logik.h"

class QWidget;

namespace zelvano {

class RechnungsVorschau {
public:
    virtual ~RechnungsVorschau() = default;
    // Shows the invoice over `parent`. Throws Fehler (its message is shown
    // by the caller).
    virtual void rechnungZeigen(const TRechnungsSchluessel& rechnung, QWidget* parent) = 0;

protected:
    RechnungsVorschau() = default;
    RechnungsVorschau(const RechnungsVorschau&) = default;
    RechnungsVorschau& operator=(const RechnungsVorschau&) = default;
};

} // namespace zelvano
