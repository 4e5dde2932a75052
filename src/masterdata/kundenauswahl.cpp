/*
 * Answers questions about the caller codes of the customer pick, builds the town line used in
 * letters, and takes a receiver out of the receiver list when it is destroyed.
 */
#include "masterdata/kundenauswahl.h"

namespace zelvano {

namespace kundenauswahl {

QStringList alle() { return {Kundenbriefe, Rechnung, Objektbuchung, Rechnungsempfaenger, Vermittler}; }

bool istAufruferCode(const QString& code) { return alle().contains(code); }

bool schliesstImmer(const QString& code) { return code == Kundenbriefe || code == Rechnung || code == Objektbuchung; }

} // namespace kundenauswahl

QString KundenOrtZeile(const TKundenDaten& kunde) { return (kunde.PLZ + u' ' + kunde.Ort).trimmed(); }

KundenEmpfaenger::~KundenEmpfaenger() { KundenEmpfaengerListe::remove(this); }

} // namespace zelvano
