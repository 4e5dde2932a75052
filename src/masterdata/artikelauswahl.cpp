/*
 * Lists the caller codes that hand over an article, and takes each receiver off the receiver list
 * when it is destroyed.
 */
#include "masterdata/artikelauswahl.h"

namespace zelvano {

namespace artikelauswahl {

QStringList alle() { return {Rechnung, Kontingent, Objekttyp1, Objekttyp2, Objekttyp3, Objekttyp4}; }

bool istAufruferCode(const QString& code) { return alle().contains(code); }

} // namespace artikelauswahl

ArtikelEmpfaenger::~ArtikelEmpfaenger() { ArtikelEmpfaengerListe::remove(this); }

} // namespace zelvano
