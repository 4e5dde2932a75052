/*
 * Shows a Fehler's message as an error box through the message seam.
 */
#include "platform/fehler.h"

#include "platform/seams.h"

namespace zelvano {

void FehlerZeigen(const Fehler& f, QWidget* fenster) { seam::error(f.message(), fenster); }

} // namespace zelvano
