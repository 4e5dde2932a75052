#pragma once
// The customer master as a picker. A screen that takes customers implements
// KundenEmpfaenger and registers under its caller code while it can take
// them; it then shows the customer master with
// Tfrm_kundenstammdaten::alsAuswahlZeigen(code, its customer number, modal).
// "Kunde übergeben" saves a pending edit, hands the current customer to the
// receiver of the code and closes the master. When the master closes, every
// registered receiver is told to reload its customer list, since customers
// may have changed.
//
// What each caller does with the customer it is handed:
//   "KB"       customer letters: customer-number field := Kunde, name label
//              := Name_KU, town label := KundenOrtZeile, street label :=
//              Strasse_Hnr; the cursor goes into the customer-number field.
//   "RS"       document entry: customer-number field := Kunde, customer-name
//              field := Name_KU; the cursor goes into the customer-number field.
//   "OB"       object booking (shows the master modally and goes on when it
//              closes): customer field and invoice-recipient field := Kunde.
//   "OBREEMPF" object booking: only while its customer record is open and not
//              empty, puts it into edit, invoice-recipient field := Kunde,
//              recipient label := Name_KU.
//   "OBVERM"   object booking: likewise, agent field := Kunde, agent label :=
//              Name_KU.
// The master closes after "KB", "RS" and "OB"; after "OBREEMPF" and
// "OBVERM" only when the receiver took the customer (returned true).

#include "core/u_funktionen.h"
#include "platform/pickerlink.h"

#include <QStringList>

namespace zelvano {

// The caller codes of the pick.
namespace kundenauswahl {
inline const QString Kundenbriefe = QStringLiteral("KB");
inline const QString Rechnung = QStringLiteral("RS");
inline const QString Objektbuchung = QStringLiteral("OB");
inline const QString Rechnungsempfaenger = QStringLiteral("OBREEMPF");
inline const QString Vermittler = QStringLiteral("OBVERM");
// Every code that hands over.
QStringList alle();
bool istAufruferCode(const QString& code);
// Codes after which the master closes whether or not the receiver took the
// customer ("KB", "RS", "OB").
bool schliesstImmer(const QString& code);
} // namespace kundenauswahl

// The town line of the letters: postcode, a blank and town, trimmed.
QString KundenOrtZeile(const TKundenDaten& kunde);

class KundenEmpfaenger {
public:
    // Leaves the list of receivers.
    virtual ~KundenEmpfaenger();

    // The chosen customer for `aufruferCode` (one of the codes this receiver
    // registered under). Returns whether it took the customer; a DbError is
    // shown by the master, which then stays open.
    virtual bool kundeUebernehmen(const QString& aufruferCode, const TKundenDaten& kunde) = 0;
    // The customer master was closed: new and changed customers should
    // appear (document entry closes and reopens its customer list).
    virtual void kundenlisteNeuLaden() {}
};

using KundenEmpfaengerListe = PickerReceivers<KundenEmpfaenger>;

} // namespace zelvano
