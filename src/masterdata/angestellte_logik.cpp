/*
 * Holds the rules of the employee master: how the rights status reads (0 is full rights, anything
 * else restricted), the guard that keeps at least one stored employee with full rights through
 * both editing and deleting, the starting values of a new row, the country list, the name filter
 * and the PIN check. The functions work on the data set's current row and its connection, so they
 * depend on which row is current and on its edit state.
 */
#include "masterdata/angestellte_logik.h"

#include "core/u_funktionen.h"

#include <QRegularExpression>

namespace zelvano {

namespace angestellteneinstellungen {

// Builds a settings key from the number, for example 3 gives "ed_bezeichnung_sonstiges3.Text".
QString BezeichnungSonstiges(int nummer) { return QStringLiteral("ed_bezeichnung_sonstiges%1.Text").arg(nummer); }

// The default label has two spaces before the number, for example "Sonstiges  2".
QString StandardBezeichnungSonstiges(int nummer) { return QStringLiteral("Sonstiges  %1").arg(nummer); }

} // namespace angestellteneinstellungen

bool AngestellteSpeichernErlaubt(const TAngestellteDaten& benutzer) { return benutzer.RechteStatus == 0; }

// Null, a value that is not a number, or any number other than 0 all give 1; "0" gives 0 and 2
// gives 1.
quint8 RechteAusWert(const QVariant& rechteStatus) {
    if (rechteStatus.isNull())
        return 1;
    bool ok = false;
    const qlonglong r = rechteStatus.toLongLong(&ok);
    return ok && r == 0 ? 0 : 1;
}

bool VolleRechte(const DataSet& angestellte) {
    return RechteAusWert(angestellte.value(QStringLiteral("RechteStatus"))) == 0;
}

void VolleRechteSetzen(DataSet& angestellte, bool voll) {
    angestellte.setValue(QStringLiteral("RechteStatus"), voll ? 0 : 1);
}

namespace {

// Whether the stored employee `id` has full rights and no other stored one has.
bool LetzterMitVollenRechten(Connection& db, const QVariant& id) {
    // A row with no number has not been stored yet, so it cannot be the last stored holder.
    if (id.isNull())
        return false;
    const Params p = {{QStringLiteral("pid"), id}};
    const bool selbst =
        db.scalar(QStringLiteral("select count(*) from Angestellte where ID_Ang =:pid and RechteStatus = 0"), p).toInt() > 0;
    return selbst &&
           db.scalar(QStringLiteral("select count(*) from Angestellte where ID_Ang <>:pid and RechteStatus = 0"), p).toInt() ==
               0;
}

} // namespace

void LetzteVolleRechtePruefen(DataSet& angestellte) {
    // A new row cannot take rights from anyone; the number of a stored row
    // cannot be changed, so it names the stored row.
    if (angestellte.state() != DataSet::State::Edit || VolleRechte(angestellte))
        return;
    if (LetzterMitVollenRechten(angestellte.connection(), angestellte.value(QStringLiteral("ID_Ang"))))
        throw DbError(angestelltentexte::LetzteVolleRechte);
}

// For example [" ", "Deutschland "] gives ["Deutschland"]; with no usable entries the list falls
// back to the single default country.
QStringList AngestelltenLaender(const QStringList& laenderliste) {
    QStringList l;
    for (const QString& land : laenderliste)
        if (!land.trimmed().isEmpty())
            l << land.trimmed();
    if (l.isEmpty())
        l << QStringLiteral("Österreich");
    return l;
}

// first() is always safe here because AngestelltenLaender never returns an empty list.
QString StandardLand(const QStringList& laenderliste) { return AngestelltenLaender(laenderliste).first(); }

QList<QPair<QString, QVariant>> AngestelltenAnfangswerte(const QString& land) {
    const QString leer = QStringLiteral("");
    QList<QPair<QString, QVariant>> w = {
        {QStringLiteral("BenutzerLogin"), leer},
        {QStringLiteral("Land"), land},
        {QStringLiteral("Email"), leer},
        {QStringLiteral("PIN"), 0},
        // Full rights are granted, never given by default.
        {QStringLiteral("RechteStatus"), 1},
        {QStringLiteral("KassaEingeschraenkt"), 0},
        {QStringLiteral("KassaVollzugriff"), 0},
        {QStringLiteral("KassaEingeschraenktPlus"), 0},
        {QStringLiteral("BLZ"), leer},
        {QStringLiteral("Bankname"), leer},
        {QStringLiteral("Kontonummer"), leer},
        {QStringLiteral("Kontoinhaber"), leer},
        {QStringLiteral("IBAN"), leer},
        {QStringLiteral("SWIFT"), leer},
    };
    // Adds Sonstiges1 to Sonstiges5, each starting empty.
    for (int i = 1; i <= 5; ++i)
        w.push_back({QStringLiteral("Sonstiges%1").arg(i), leer});
    return w;
}

void NeuenAngestelltenBelegen(DataSet& angestellte, const QString& land) {
    for (const auto& [feld, wert] : AngestelltenAnfangswerte(land))
        angestellte.setValue(feld, wert);
}

void AngestelltenNameSetzen(DataSet& angestellte) {
    angestellte.setValue(QStringLiteral("Name"), angestellte.value(QStringLiteral("BenutzerLogin")));
}

QString AngestelltenFilter(const QString& suchtext) {
    const QString t = suchtext.trimmed();
    // An empty or blank search gives an empty filter; otherwise it is a prefix match on Name
    // wrapped in parentheses.
    if (t.isEmpty())
        return {};
    return u'(' + likePrefix(QStringLiteral("Name"), t) + u')';
}

bool PinGueltig(const QString& text) {
    // The empty string matches, so a blank PIN passes; only the ASCII digits 0–9 are accepted.
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]*$"));
    return ziffern.match(text).hasMatch();
}

void AngestelltenLoeschen(DataSet& angestellte) {
    // A row that was never stored is only discarded: no rights check and no protocol entry.
    if (angestellte.state() == DataSet::State::Insert) {
        angestellte.cancel();
        return;
    }
    // The protocol names the stored name, not one typed but not saved.
    angestellte.cancel();
    // Runs after cancel, so the number checked and the name logged are the stored ones.
    if (LetzterMitVollenRechten(angestellte.connection(), angestellte.value(QStringLiteral("ID_Ang"))))
        throw DbError(angestelltentexte::LetzterMitVollenRechtenLoeschen);
    Protokoll(QStringLiteral("Angestellte: ") + angestellte.asString(QStringLiteral("Name")) +
              QStringLiteral(" wurde gelöscht"));
    angestellte.remove();
}

} // namespace zelvano
