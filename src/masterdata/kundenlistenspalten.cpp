/*
 * Sets the columns of a data grid for a customer list or for a customer's history notes. Each call
 * passes a fixed list of field names and header texts to the grid in the order shown.
 */
#include "masterdata/kundenlistenspalten.h"

#include "platform/datagrid.h"

namespace zelvano {

void KundenlisteSpaltenSetzen(DataGrid* liste) {
    // Each entry is a field name, its header text and two empty settings. The headers are shown
    // exactly as written, so the phone column reads TelefonPrivat under the header "Telefon
    // Firma".
    liste->setColumns({{QStringLiteral("Markierung"), QStringLiteral("M"), {}, {}},
                       {QStringLiteral("Kundengruppe"), QStringLiteral("KGR"), {}, {}},
                       {QStringLiteral("Kunde"), QStringLiteral(" Kunde Nr."), {}, {}},
                       {QStringLiteral("Name_KU"), QStringLiteral("Kundenname 1"), {}, {}},
                       {QStringLiteral("Zusatzname_KU"), QStringLiteral("Kundenname 2"), {}, {}},
                       {QStringLiteral("PLZ"), QStringLiteral("PLZ"), {}, {}},
                       {QStringLiteral("Ort"), QStringLiteral("Ort"), {}, {}},
                       {QStringLiteral("Strasse_Hnr"), QStringLiteral("Strasse_Hnr"), {}, {}},
                       {QStringLiteral("TelefonPrivat"), QStringLiteral("Telefon Firma"), {}, {}},
                       {QStringLiteral("EMail1"), QStringLiteral("EMail"), {}, {}}});
    liste->setMarkerColumn(QStringLiteral("Markierung"));
}

void KundenhistorieSpaltenSetzen(DataGrid* liste) {
    liste->setColumns({{QStringLiteral("DatumZeit"), QStringLiteral("Zeit"), {}, {}},
                       {QStringLiteral("Text_lang"), QStringLiteral("Text lang"), {}, {}}});
}

} // namespace zelvano
