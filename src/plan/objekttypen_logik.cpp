/*
 * Supplies the starting values of a new object type row and the labels for the choice of customer
 * count at which an object turns red.
 */
#include "plan/objekttypen_logik.h"

#include "core/udm_main.h"
#include "plan/objekt_logik.h"
#include "platform/dataset.h"

namespace zelvano {

int NeueObjekttypnummer() {
    const QVariant letzte = dm_datenbank->Datenbank_Verbindung.scalar(
        QStringLiteral("select MAX(ID_TypNr) as Letzte_ID_TypNr from GastroObjektTypen"));
    // MAX over an empty table gives null, which maps to 1; otherwise the result is the highest
    // number plus one, so 7 gives 8.
    return letzte.isNull() ? 1 : letzte.toInt() + 1;
}

void NeuenObjekttypBelegen(DataSet& typen) {
    typen.setValue(QStringLiteral("ID_TypNr"), NeueObjekttypnummer());
    typen.setValue(QStringLiteral("Bezeichnung"), QString());
    typen.setValue(QStringLiteral("Bildpfad"), QString());
    typen.setValue(QStringLiteral("Format"), FormatGross);
    typen.setValue(QStringLiteral("ObjektTypFarbe"), NeueObjekttypFarbe);
    // The red switch starts off, with the count already at 1.
    typen.setValue(QStringLiteral("BeiXKundenAufRot"), 0);
    typen.setValue(QStringLiteral("AnzahlRotKunden"), 1);
    for (int i = 1; i <= 5; ++i)
        typen.setValue(QStringLiteral("Artikel%1").arg(i), QString());
}

QString RotKundenText(int anzahl) {
    return anzahl == 1 ? QStringLiteral("1 Kunde") : QStringLiteral("%1 Kunden").arg(anzahl);
}

} // namespace zelvano
