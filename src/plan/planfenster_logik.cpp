/*
 * Checks the plan window's current object before a click or menu command runs, places the ruler
 * guides and clamps dragged arrows and pictures, strips a stored picture path, and runs two
 * queries on the shared database connection. Each check returns an empty text when the command may
 * go on, and otherwise the message to show.
 */
#include "plan/planfenster_logik.h"

#include "core/udm_main.h"

#include <algorithm>

namespace zelvano {

namespace {
Connection& db() { return dm_datenbank->Datenbank_Verbindung; }

// Accepts 1 to 1000 inclusive, so 0 and 1001 fail.
bool imBereich(int nummer) { return nummer >= 1 && nummer <= HoechsteObjektnummer; }
} // namespace

// An object with no number gets the first message; a number of 0 or 1001 gets the second.
QString KlickPruefen(const TAktuellesObjekt& a) {
    if (!a.Nummer)
        return planfenstertexte::KeineErlaubteNummer;
    if (!imBereich(*a.Nummer))
        return planfenstertexte::NummerLiegen;
    return QString();
}

// The number is checked before the format, so a missing number is reported even when the format is
// wrong too.
QString MenuePruefen(const TAktuellesObjekt& a, bool formatPruefen) {
    if (!a.Nummer)
        return planfenstertexte::KeineGueltigeNummer;
    if (!imBereich(*a.Nummer))
        return planfenstertexte::NummerSein;
    if (formatPruefen && a.Format != FormatGross && a.Format != FormatKlein)
        return planfenstertexte::FormatUnbekannt;
    return QString();
}

QRect SenkrechteHilfslinie(int pfeilLinks, const QSize& plan) {
    // Example: pfeilLinks 100 on a 400×300 plan gives QRect(107, 17, 1, 283); a plan shorter than
    // the ruler gives height 0 instead of a negative one.
    return QRect(pfeilLinks + 7, LinealBreite, 1, std::max(0, plan.height() - LinealBreite));
}

QRect WaagerechteHilfslinie(int pfeilOben, const QSize& plan) {
    return QRect(LinealBreite, pfeilOben + 24, std::max(0, plan.width() - LinealBreite), 1);
}

int ObererPfeilZiehen(int links, int versatz, const QSize& plan) {
    // The end is raised to at least the minimum so that std::clamp always gets a low bound no
    // greater than its high bound. Example: width 400 gives end 384, so 380 + 10 ends at 384;
    // width 20 gives end 9.
    const int ende = std::max(ObererPfeilMinimum, plan.width() - PfeilGroesse);
    return std::clamp(links + versatz, ObererPfeilMinimum, ende);
}

int LinkerPfeilZiehen(int oben, int versatz, const QSize& plan) {
    // Example: height 300 gives end 300 − 17 − 16 = 267.
    const int ende = std::max(LinkerPfeilMinimum, plan.height() - LinealBreite - PfeilGroesse);
    return std::clamp(oben + versatz, LinkerPfeilMinimum, ende);
}

QPoint BildZiehenBegrenzen(const QPoint& position) { return {std::max(0, position.x()), std::max(2, position.y())}; }

QString GrafikDatei(const QString& gespeichert) {
    // Trimming runs before the quotes come off, so spaces inside the quotes stay: ` "a b.jpg" `
    // becomes `a b.jpg`.
    QString pfad = gespeichert.trimmed();
    if (pfad.startsWith(u'"'))
        pfad.remove(0, 1);
    if (pfad.endsWith(u'"'))
        pfad.chop(1);
    return pfad;
}

bool ObjektVorhanden(int idVg, int ort, int tischnummer) {
    return db()
               .scalar(QStringLiteral("select count(*) from GastroObjekte where ID_VG =:pID_VG and Ort =:pOrt "
                                      "and Tischnummer =:pTischnummer"),
                       {{QStringLiteral("pID_VG"), idVg}, {QStringLiteral("pOrt"), ort}, {QStringLiteral("pTischnummer"), tischnummer}})
               .toInt() > 0;
}

QString VorgangstypName(int idVg) {
    return db()
        .scalar(QStringLiteral("select Vorgangstypen.Text_kurz from Vorgaenge, Vorgangstypen where Vorgaenge.ID_VG =:pID_VG "
                               "and Vorgangstypen.Vorgangstyp = Vorgaenge.Vorgangstyp"),
                {{QStringLiteral("pID_VG"), idVg}})
        .toString();
}

} // namespace zelvano
