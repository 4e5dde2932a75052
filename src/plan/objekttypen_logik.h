#pragma once
// Object types (GastroObjektTypen): the next type number and the values a
// new type starts with. The page "Objekttypen" of the plan window builds on
// these.

#include <QString>

namespace zelvano {

class DataSet;

// The colour a new type starts with: the button face (0x8000000F).
inline constexpr qint32 NeueObjekttypFarbe = static_cast<qint32>(0x8000000Fu);

// The highest type number plus one; 1 for an empty table.
int NeueObjekttypnummer();

// Fills a row just appended to the type table: the next number, format 1
// (large), the button-face colour, red at 1 customer but switched off,
// every text empty.
void NeuenObjekttypBelegen(DataSet& typen);

// "1 Kunde", "2 Kunden" ... "10 Kunden": the choices of the customer count
// at which an object turns red.
QString RotKundenText(int anzahl);
inline constexpr int MaxRotKunden = 10;

} // namespace zelvano
