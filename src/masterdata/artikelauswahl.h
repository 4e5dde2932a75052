#pragma once
// The article master as a picker (Artikelauswahl). A screen that takes
// articles implements ArtikelEmpfaenger and registers under its caller code
// while it can take them; it then shows the article master with
// Tfrm_artikelstammdaten::alsAuswahlZeigen(code, ...). "Artikel übergeben"
// hands the current article to the receiver of the code and closes the
// master. When the master closes, every registered receiver is told to
// reload its article list, since articles may have changed.

#include "core/u_funktionen.h"
#include "platform/pickerlink.h"

#include <QStringList>

namespace zelvano {

// The caller codes of the pick.
namespace artikelauswahl {
inline const QString Rechnung = QStringLiteral("RS");      // document entry: the position's article
inline const QString Kontingent = QStringLiteral("VK");    // contingent list of a trip: a new row
inline const QString Objekttyp1 = QStringLiteral("TTA1");  // Artikel1 .. Artikel4 of the current object type
inline const QString Objekttyp2 = QStringLiteral("TTA2");
inline const QString Objekttyp3 = QStringLiteral("TTA3");
inline const QString Objekttyp4 = QStringLiteral("TTA4");
// Every code that hands over and closes the master.
QStringList alle();
bool istAufruferCode(const QString& code);
} // namespace artikelauswahl

class ArtikelEmpfaenger {
public:
    // Leaves the list of receivers.
    virtual ~ArtikelEmpfaenger();

    // The chosen article for `aufruferCode` (one of the codes this receiver
    // registered under). The receiver decides what to do when it cannot
    // take it (its table is not open); a DbError is shown by the master.
    virtual void artikelUebernehmen(const QString& aufruferCode, const TArtikelDaten& artikel) = 0;
    // The article master was closed: new and changed articles should appear.
    virtual void artikellisteNeuLaden() {}
};

using ArtikelEmpfaengerListe = PickerReceivers<ArtikelEmpfaenger>;

} // namespace zelvano
