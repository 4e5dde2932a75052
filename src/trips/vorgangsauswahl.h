#pragma once
// The trip screen as a picker (document entry). A screen that takes trips
// implements VorgangEmpfaenger and registers under its caller code while it
// exists; it shows the trip screen with
// Tfrm_vorgaenge::alsAuswahlZeigen(code, its trip number). "Vorgang
// übergeben" hands the current trip to the receiver of the code and closes
// the trip screen. Whenever the trip screen closes, every registered
// receiver is told to read its trip list again, since trips may have
// changed.

#include "platform/pickerlink.h"

#include <QString>

namespace zelvano {

namespace vorgangsauswahl {
inline const QString Rechnung = QStringLiteral("RS"); // document entry: its trip number and name
} // namespace vorgangsauswahl

class VorgangEmpfaenger {
public:
    // Leaves the list of receivers.
    virtual ~VorgangEmpfaenger();

    // The chosen trip: its number and name go into the receiver's fields.
    virtual void vorgangUebernehmen(int ID_VG, const QString& Text_kurz) = 0;
    // The trip screen was closed: new and changed trips should appear.
    virtual void vorgangslisteNeuLaden() {}
};

using VorgangEmpfaengerListe = PickerReceivers<VorgangEmpfaenger>;

} // namespace zelvano
