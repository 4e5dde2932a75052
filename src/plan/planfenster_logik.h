#pragma once
// The rules of the plan window that need no widgets: which object the
// window is working on and whether a command may run on it, where the
// alignment commands put an object, where the rulers' guides stand, how a
// background picture's stored path is read, and the few database steps of
// the window's commands.

#include "plan/objekt_logik.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace zelvano {

namespace planfenstertexte {
inline const QString KeineErlaubteNummer = QStringLiteral("keine erlaubte Objektnummer!");
inline const QString NummerLiegen = QStringLiteral("Objektnummer muß zwischen 1 und 1000 liegen!");
inline const QString KeineGueltigeNummer = QStringLiteral("keine gültige Objektnummer!");
inline const QString NummerSein = QStringLiteral("Objektnummer muß zwischen 1 und 1000 sein!");
inline const QString FormatUnbekannt = QStringLiteral("Objektformat unbekannt!");
inline const QString NichtGefunden = QStringLiteral("Objekt kann nicht gefunden werden!");
inline const QString TypNichtGefunden = QStringLiteral("Objekt nicht gefunden!");
inline const QString LoeschenFrage = QStringLiteral("Objekt wirklich löschen?");
inline const QString Titel = QStringLiteral("Vorgangverwaltung");
inline const QString BilddateiTitel = QStringLiteral("Bilddatei auswählen");
inline const QString BilddateiFilter = QStringLiteral("Bilddateien|*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien|*.*");
inline const QString KeinObjekt = QStringLiteral("Für kein Objekt");
} // namespace planfenstertexte

// The highest object number any command of the window takes.
inline constexpr int HoechsteObjektnummer = 1000;

// The object last under the pointer: its number and its format. Empty
// (no number, format 0) after every menu command and when the pointer
// moves over the free plan area.
struct TAktuellesObjekt {
    std::optional<int> Nummer;
    int Format = 0;
    void leeren() { *this = TAktuellesObjekt(); }
};

// A click on an object: the message that stops it ("keine erlaubte
// Objektnummer!", "Objektnummer muß zwischen 1 und 1000 liegen!"), or an
// empty text when the booking may open.
QString KlickPruefen(const TAktuellesObjekt& a);
// A menu command on the current object: "keine gültige Objektnummer!",
// "Objektnummer muß zwischen 1 und 1000 sein!" and, where the command needs
// the format (status, alignment), "Objektformat unbekannt!"; empty when it
// may run.
QString MenuePruefen(const TAktuellesObjekt& a, bool formatPruefen);

// The rulers: 17 pixels along the top edge and, below it, the left edge of
// a plan area. The arrows stand at their left (top ruler) or their top
// inside the left ruler, which begins 17 pixels below the plan's top.
inline constexpr int LinealBreite = 17;
inline constexpr int PfeilGroesse = 16;
inline constexpr int ObererPfeilStart = 11;
inline constexpr int LinkerPfeilStart = 0;
inline constexpr int ObererPfeilMinimum = 9;
inline constexpr int LinkerPfeilMinimum = 2;

// The guide an arrow shows while it is held, in plan coordinates: the
// vertical one from the top ruler down, the horizontal one from the left
// ruler to the right edge.
QRect SenkrechteHilfslinie(int pfeilLinks, const QSize& plan);
QRect WaagerechteHilfslinie(int pfeilOben, const QSize& plan);
// Where the arrow of a ruler goes when dragged by `versatz` pixels: never
// below its minimum, never past the end of the ruler.
int ObererPfeilZiehen(int links, int versatz, const QSize& plan);
int LinkerPfeilZiehen(int oben, int versatz, const QSize& plan);
// "Objekt nach Oben/Unten": the object's new top, one pixel below the
// horizontal guide; "Objekt nach Links/Rechts": its new left, one pixel
// right of the vertical guide.
inline int AusrichtenOben(int linkerPfeilOben) { return linkerPfeilOben + 25; }
inline int AusrichtenLinks(int obererPfeilLinks) { return obererPfeilLinks + 8; }

// A background picture dragged: top at least 2, left at least 0.
QPoint BildZiehenBegrenzen(const QPoint& position);

// The file a stored graphic path names: trimmed, one leading and one
// trailing double quote removed; empty when nothing is left.
QString GrafikDatei(const QString& gespeichert);

// Whether the trip holds the object row (the status and delete commands
// look for it before they ask or change anything).
bool ObjektVorhanden(int idVg, int ort, int tischnummer);

// The name of the trip's type, or empty.
QString VorgangstypName(int idVg);

} // namespace zelvano
