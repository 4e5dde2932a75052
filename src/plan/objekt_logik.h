#pragma once
// Plan objects and their types: reading one object with its type, the
// customers on an object, and the rules by which an object is coloured and
// placed on its tab. No widgets: the plan window and its canvas build on it.

#include <QPoint>
#include <QSize>
#include <QString>

namespace zelvano {

// The type number that stands for "no object type".
inline constexpr int KeinObjekttyp = -17;

// Formats of an object type.
inline constexpr int FormatGross = 1; // large visual with picture, title and customer count
inline constexpr int FormatKlein = 2; // small square with the number only

// Object statuses; the colours are fixed, their names come from the trip.
inline constexpr int StatusNormal = 0;
inline constexpr int StatusGruen = 1;
inline constexpr int StatusGelb = 2;
inline constexpr int StatusRot = 3;

// Positions outside 0 < p < 3000 are never written back to an object row.
inline constexpr int PositionGrenze = 3000;

// Where a new object appears before it is dragged into place.
inline constexpr QPoint NeuesGrossesObjekt{7, 78};
inline constexpr QPoint NeuesKleinesObjekt{0, 0};

// One object with its type, as the shared reader returns it.
struct TObjektDaten {
    bool Gefunden = false;
    int Ort = -1;
    QString Titel;
    bool Gesperrt = false;
    bool BeiXKundenAufRot = false;
    int AnzahlRotKunden = 0;
    int Status = 0;
    int Format = 0;
    QString Artikel1, Artikel2, Artikel3, Artikel4, Artikel5;
    int ID_TypNr = KeinObjekttyp;
};

// Reads the object (trip, tab, number) with its type. An object whose type
// row is missing is not found. Throws DbError only on a database failure.
TObjektDaten ObjektDatenLesen(int idVg, int ort, int tischnummer);

// Customers of the company assigned to the object.
int AnzahlKundenAufObjekt(int firma, int idVg, int ort, int tischnummer);

// The stored colour (0x00BBGGRR or a system colour) an object is drawn in:
// green, yellow or red for the statuses 1 to 3, the type's colour otherwise.
qint32 ObjektFarbWert(qint32 typFarbe, int status);

// Where a stored object stands on its tab (left, top). A large object takes
// a coordinate only in 1 to 2999 and stands at 0 otherwise; a small object
// (and any other format) takes the stored values as they are.
QPoint AnzeigePosition(int format, int xPosition, int yPosition);

// Bounds a dragged object to the plan area: top at least 2, left at least 0,
// and the right and bottom margins of its format (large 83 and 87, small 73
// and 98) measured from the plan's width and height.
QPoint ZiehenBegrenzen(const QPoint& position, int format, const QSize& planFlaeche);

} // namespace zelvano
