/*
 * Takes each trip receiver off the shared receiver list when it is destroyed.
 */
#include "trips/vorgangsauswahl.h"

namespace zelvano {

VorgangEmpfaenger::~VorgangEmpfaenger() { VorgangEmpfaengerListe::remove(this); }

} // namespace zelvano
