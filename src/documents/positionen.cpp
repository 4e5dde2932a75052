/*
 * Draws the next document numbers and row ids as the current maximum plus one, keeps the user's
 * labels of the colour marks in the settings store, and computes and checks the amount and article
 * of a local position. Draws on the main connection call serieSperren before reading the maximum
 * (the two number functions only when sperren is true), so inside a write transaction the series
 * lock covers the read. The local id functions use the local connection and take no lock. Each
 * colour-mark function first checks the value against FarbmarkierungWerte, and that check also
 * guards the table lookup in markierungsSchluessel.
 */
#include "documents/positionen.h"

#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "platform/dataset.h"
#include "platform/settingsstore.h"

namespace zelvano {

namespace {

// Advisory lock keys of the number series (PostgreSQL). One key for every
// write to the stored documents, so numbers and row ids of one save are
// drawn together; another for the preview rows.
constexpr qint64 kSerieArtikelpositionen = 0x5A454C564E0001;
constexpr qint64 kSerieVorschau = 0x5A454C564E0002;

// The program's main connection; every number and id draw except the local ones goes through it.
Connection& haupt() { return dm_datenbank->Datenbank_Verbindung; }

// The maximum read by the statement plus one: 1 over no rows, -1 when the
// statement gives no row at all.
int maximumPlusEins(Connection& c, const QString& sql, const Params& params) {
    QSqlQuery q = c.query(sql, params);
    if (!q.next())
        return -1;
    const QVariant v = q.value(0);
    // MAX over an empty set still yields one row holding NULL, so an empty table or period starts
    // at 1; a stored maximum of 41 gives 42.
    if (v.isNull())
        return 1;
    return v.toInt() + 1;
}

// Called before the maximum is read, so the lock covers both the read and the insert that follows
// it in the same transaction.
void serieSperren(Connection& c, qint64 key) {
    // Outside a transaction the number is only shown, never stored.
    if (c.inTransaction())
        c.lockSeries(key);
}

// The labels are stored under the names of the edit boxes beside the marks
// (the plan window's invoice list reads the invoice labels from there too).
const QString markierungsGruppe = QStringLiteral("Tfrm_rechnungen");

// Only valid for values FarbmarkierungWerte offers: namen has eight entries indexed directly by
// wert, and every public caller checks the value first. Registrations build the key from the
// number itself, e.g. value 5 gives ed_anmarker5_Text.
QString markierungsSchluessel(Belegart art, int wert) {
    if (art == Belegart::Anmeldung)
        return QStringLiteral("ed_anmarker%1_Text").arg(wert);
    static const char* namen[] = {"ed_markerneutral_Text", "ed_markergruen_Text", "ed_markerrot1_Text", "ed_markerrot2_Text",
                                  "ed_markerrot3_Text",    "ed_markerrot_Text",   "ed_markergelb_Text", "ed_markerblau_Text"};
    return QString::fromLatin1(namen[wert]);
}

} // namespace

QString BelegartKuerzel(Belegart art) { return art == Belegart::Rechnung ? QStringLiteral("RE") : QStringLiteral("AN"); }

QString BelegIdentifikation(Belegart art) {
    return art == Belegart::Rechnung ? QStringLiteral("RECHNUNG") : QStringLiteral("ANMELDUNG");
}

QList<int> FarbmarkierungWerte(Belegart art) {
    if (art == Belegart::Rechnung)
        return {0, 1, 2, 3, 4, 5, 6, 7};
    return {0, 1, 5};
}

// Value 0 is "Neutral" for both kinds. A registration's 1 is accepted and its 5 rejected. Any
// other invoice value is read from texte, whose empty first entry is never reached because 0
// returns earlier.
QString FarbmarkierungStandardtext(Belegart art, int wert) {
    if (!FarbmarkierungWerte(art).contains(wert))
        return {};
    if (wert == 0)
        return QStringLiteral("Neutral");
    if (art == Belegart::Anmeldung)
        return wert == 1 ? QStringLiteral("Angenommen") : QStringLiteral("Abgelehnt");
    static const char* texte[] = {"", "Bezahlt", "1 Mahnung", "2 Mahnung", "3 Mahnung", "Uneinbringbar", "Sonstiges 1",
                                  "Sonstiges 2"};
    return QString::fromUtf8(texte[wert]);
}

// A stored label wins; without one under the key the default text comes back. An unknown value
// gives an empty string without opening the settings.
QString FarbmarkierungText(Belegart art, int wert) {
    if (!FarbmarkierungWerte(art).contains(wert))
        return {};
    auto s = openSettings();
    s->beginGroup(markierungsGruppe);
    return s->value(markierungsSchluessel(art, wert), FarbmarkierungStandardtext(art, wert)).toString();
}

// An unknown value is ignored silently; sync writes the label out at once rather than when the
// handle is released.
void FarbmarkierungTextSetzen(Belegart art, int wert, const QString& text) {
    if (!FarbmarkierungWerte(art).contains(wert))
        return;
    auto s = openSettings();
    s->beginGroup(markierungsGruppe);
    s->setValue(markierungsSchluessel(art, wert), text);
    s->endGroup();
    s->sync();
}

// Despite the name it returns the next free number: with invoice numbers up to 12 in this company
// and period it returns 13. With sperren false the lock is skipped, so the value is only a guess
// that another save may take first.
int LetzteRechnungsnummer(int firma, int periode, bool sperren) {
    Connection& c = haupt();
    if (sperren)
        serieSperren(c, kSerieArtikelpositionen);
    return maximumPlusEins(c,
                           QStringLiteral("select Max(Rechnung_nr) as LetzteRENummer from Artikelpositionen where Firma "
                                          "=:pfirma and Periode_re =:pperiode"),
                           {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pperiode"), periode}});
}

// The same draw over Angebot_nr and Periode_an, sharing one series lock with invoices and row ids.
int LetzteAngebotsnummer(int firma, int periode, bool sperren) {
    Connection& c = haupt();
    if (sperren)
        serieSperren(c, kSerieArtikelpositionen);
    return maximumPlusEins(c,
                           QStringLiteral("select Max(Angebot_nr) as LetzteANNummer from Artikelpositionen where Firma "
                                          "=:pfirma and Periode_an =:pperiode"),
                           {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pperiode"), periode}});
}

// Ids are drawn over the whole table, not per company or period; outside a transaction no lock is
// taken and the id is only provisional.
int NeueIdArtikelpositionen() {
    Connection& c = haupt();
    serieSperren(c, kSerieArtikelpositionen);
    return maximumPlusEins(c, QStringLiteral("SELECT MAX(ID_Artikelpositionen) AS MaxNummer FROM Artikelpositionen"), {});
}

// The preview table has its own lock key, so building a preview waits only on other previews,
// never on a document save.
int NeueIdArtikelpositionenVorschau() {
    Connection& c = haupt();
    serieSperren(c, kSerieVorschau);
    return maximumPlusEins(c, QStringLiteral("select MAX(ID_Artikelpositionen) as MaxNummer from ArtikelpositionenVorschau"), {});
}

// The workstation's own table needs no lock; its id column is ID_Artikelposition, without the
// plural.
int NeueIdArtikelpositionenLokal() {
    return maximumPlusEins(dm_datenbank->Datenbank_Verbindung_Lokal,
                           QStringLiteral("select MAX(ID_Artikelposition) as MaxNummer from Artikelpositionen"), {});
}

void LueckeFuerPositionLokal(int aktuellePosition) {
    Connection& c = dm_datenbank->Datenbank_Verbindung_Lokal;
    QList<int> ids;
    {
        // All ids are collected before any update, so the rows changed below cannot disturb the
        // result being read. Example: ids 5, 6, 7 after position 4 become 8, 7, 6 in that order,
        // freeing 5; moving 5 first would briefly give two rows with id 6.
        QSqlQuery q = c.query(QStringLiteral("select ID_Artikelposition from Artikelpositionen where ID_Artikelposition > "
                                             ":pAktuellePosition order by ID_Artikelposition desc"),
                              {{QStringLiteral("pAktuellePosition"), aktuellePosition}});
        while (q.next())
            ids << q.value(0).toInt();
    }
    // Highest first: every intermediate state is free of duplicate ids.
    for (int id : ids)
        c.execute(QStringLiteral("update Artikelpositionen set ID_Artikelposition = :pneu where ID_Artikelposition = :palt"),
                  {{QStringLiteral("pneu"), id + 1}, {QStringLiteral("palt"), id}});
}

// Discount is a percentage: price 10, quantity 3, discount 10 gives 30 x 90 / 100 = 27 before
// AufCentRunden; discount 100 gives 0.
double PositionsBetrag(double preis, double menge, double rabatt) {
    return AufCentRunden(preis * menge * (100.0 - rabatt) / 100.0);
}

// Reads Preis, Menge and Rabatt of the current row; a null, closed or rowless table gives 0
// instead of throwing.
double PositionsbetragBerechnen(const DataSet* lokaleTabelle) {
    if (!lokaleTabelle || !lokaleTabelle->isOpen() || lokaleTabelle->currentIndex() < 0)
        return 0;
    return PositionsBetrag(lokaleTabelle->asDouble(QStringLiteral("Preis")), lokaleTabelle->asDouble(QStringLiteral("Menge")),
                           lokaleTabelle->asDouble(QStringLiteral("Rabatt")));
}

void LokalePositionPruefen(const DataSet& lokaleTabelle) {
    const QString artikel = lokaleTabelle.asString(QStringLiteral("Artikel"));
    // A code of only spaces counts as blank and passes; otherwise the code is looked up as typed,
    // untrimmed.
    if (artikel.trimmed().isEmpty())
        return;
    if (!ArtikelDatenLesen(artikel).Gefunden)
        throw BelegFehler(frm_strings.text(QStringLiteral("sm_55")));
}

void LokalePositionenPruefungEinrichten(DataSet& lokaleTabelle) {
    // Assigning replaces any earlier beforePost hook of the table; the BelegFehler thrown by the
    // check is what stops the post.
    lokaleTabelle.beforePost = [](DataSet& ds) { LokalePositionPruefen(ds); };
}

} // namespace zelvano
