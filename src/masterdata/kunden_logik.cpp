/*
 * Carries out the customer screen's database work as free functions over the DataSet and
 * Connection they are given. A new customer starts with Kunde -1 and a number drawn by
 * NaechsteKundennummer. KundeSpeichern later posts it inside a transaction that holds a
 * per-company series lock, and takes the next number if the drawn one was stored meanwhile. The
 * other functions build the list filters, delete with a protocol row, append history entries, and
 * read the current invoice row into a document key or payment defaults. They also turn typed text
 * into mail and web addresses.
 */
#include "masterdata/kunden_logik.h"

#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "platform/searchfilter.h"

namespace zelvano {

namespace kundeneinstellungen {

QString BezeichnungSonstiges(int nummer) { return QStringLiteral("ed_bezeichnung_sonstiges%1.Text").arg(nummer); }

QString StandardBezeichnungSonstiges(int nummer) { return QStringLiteral("Sonstiges  %1").arg(nummer); }

} // namespace kundeneinstellungen

namespace kundensql {
// Positions are grouped by invoice, so each invoice gives one row. ZahlungBis, both amounts and
// BezahltAm may differ between positions and are reduced with MAX.
const QString rechnungen = QStringLiteral(
    "select Artikelpositionen.Firma , Artikelpositionen.Rechnungsdatum, Artikelpositionen.Periode_re, "
    "Artikelpositionen.Rechnung_nr, Artikelpositionen.Kunde , Artikelpositionen.Name_EKU , Artikelpositionen.Status, "
    "Artikelpositionen.ZahlungsStatus, MAX(Artikelpositionen.ZahlungBis) as ZahlungBis, Artikelpositionen.Hinweis, "
    "Artikelpositionen.FarbMarkierung, Artikelpositionen.ID_VG, MAX(Artikelpositionen.Rechnungsbetrag) as "
    "Rechnungsbetrag, MAX(Artikelpositionen.Rechnungsbetrag_Bezahlt) as Rechnungsbetrag_Bezahlt, "
    "MAX(Artikelpositionen.BezahltAm) as BezahltAm from Artikelpositionen where Artikelpositionen.Firma =:Firma and "
    "Artikelpositionen.Kunde =:Kunde and Artikelpositionen.Rechnung_nr <> 0 and Artikelpositionen.Status >= 50 group "
    "by Artikelpositionen.Firma , Artikelpositionen.Rechnungsdatum, Artikelpositionen.Periode_re, "
    "Artikelpositionen.Rechnung_nr, Artikelpositionen.Kunde , Artikelpositionen.Name_EKU , Artikelpositionen.Status, "
    "Artikelpositionen.ZahlungsStatus, Artikelpositionen.Hinweis, Artikelpositionen.FarbMarkierung, "
    "Artikelpositionen.ID_VG order by Artikelpositionen.Firma,Artikelpositionen.Periode_re desc, "
    "Artikelpositionen.Rechnung_nr desc");
} // namespace kundensql

namespace {
// Serialises the drawing of customer numbers per company between workstations.
qint64 kundenSerie(int firma) { return 0x4B550000LL + firma; }
} // namespace

// Firma comes from the caller, so the row belongs to that company. The loop adds Sonstiges1..5 as
// empty texts.
QList<QPair<QString, QVariant>> KundenAnfangswerte(int firma, const QVariant& kundengruppe, const QDateTime& jetzt) {
    const QString leer = QStringLiteral("");
    QList<QPair<QString, QVariant>> w = {
        {QStringLiteral("Firma"), firma},
        {QStringLiteral("Kunde"), -1},
        {QStringLiteral("Zusatzname_KU"), leer},
        {QStringLiteral("Land"), leer},
        {QStringLiteral("Kundengruppe"), kundengruppe},
        {QStringLiteral("Suchbegriff"), leer},
        {QStringLiteral("Markierung"), 0},
        {QStringLiteral("EMail1"), leer},
        {QStringLiteral("EMail2"), leer},
        {QStringLiteral("Homepage"), leer},
        {QStringLiteral("MWST"), 1},
        {QStringLiteral("Sichtbar"), 1},
        {QStringLiteral("Anlagedatum"), jetzt},
        {QStringLiteral("Preisliste"), 1},
        {QStringLiteral("Rabatt"), 0.0},
        {QStringLiteral("Zahlschein"), 0},
        {QStringLiteral("Skonto"), 1},
        {QStringLiteral("Skontotage"), 0},
        {QStringLiteral("Skontoprozent"), 0.0},
        {QStringLiteral("Nettotage"), 0},
        {QStringLiteral("Mahnung"), 1},
        {QStringLiteral("InnerGemLieferung"), 0},
        {QStringLiteral("Uebersetzung"), 0},
        {QStringLiteral("Bruttobetraganzeigen"), 0},
        {QStringLiteral("BenutzerSession"), leer},
    };
    for (int i = 1; i <= 5; ++i)
        w.push_back({QStringLiteral("Sonstiges%1").arg(i), leer});
    return w;
}

// Each pair from KundenAnfangswerte becomes one setValue on the current row of `kunden`.
void NeuenKundenBelegen(DataSet& kunden, int firma, const QVariant& kundengruppe, const QDateTime& jetzt) {
    for (const auto& [feld, wert] : KundenAnfangswerte(firma, kundengruppe, jetzt))
        kunden.setValue(feld, wert);
}

// Only the given company's customers count. With customers 1..40 in company 1 and 1..5 in company
// 2, firma 2 gives 6.
int NaechsteKundennummer(Connection& db, int firma) {
    const QVariant letzter = db.scalar(kundensql::letzterKunde, {{QStringLiteral("pfirma"), firma}});
    return (letzter.isNull() ? 0 : letzter.toInt()) + 1;
}

// The query has no company parameter, so group numbers run across the whole table.
int NaechsteKundengruppe(Connection& db) {
    const QVariant letzte = db.scalar(kundensql::letzteKundengruppe);
    return (letzte.isNull() ? 0 : letzte.toInt()) + 1;
}

// Returns at once when no edit is pending.
void KundeSpeichern(DataSet& kunden, std::optional<int> gezogeneNummer) {
    if (!kunden.isEditing())
        return;
    // Only an insert whose Kunde still equals the drawn number takes the locked path. If 41 was
    // drawn and kept, the locked path runs; a typed 50, an edit of a stored customer, a null Kunde
    // or no drawn number are posted directly.
    const bool gezogen = kunden.state() == DataSet::State::Insert && gezogeneNummer &&
                         !kunden.isNull(QStringLiteral("Kunde")) && kunden.asInt(QStringLiteral("Kunde")) == *gezogeneNummer;
    if (!gezogen) {
        kunden.post();
        return;
    }
    Connection& db = kunden.connection();
    const int firma = kunden.asInt(QStringLiteral("Firma"));
    // The lock is taken inside the transaction with a key per company (kundenSerie adds firma to a
    // fixed base). The check for a taken number and the post both run after the lock is held.
    Transaction t(db);
    db.lockSeries(kundenSerie(firma));
    const bool vergeben =
        db.scalar(QStringLiteral("select count(*) from Kundenstamm where Firma =:pfirma and Kunde =:pkunde"),
                  {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pkunde"), *gezogeneNummer}})
            .toInt() > 0;
    // A taken number is replaced under the lock: if 41 was drawn and another workstation saved 41,
    // the highest is now 41 and the row gets 42.
    if (vergeben)
        kunden.setValue(QStringLiteral("Kunde"), NaechsteKundennummer(db, firma));
    try {
        kunden.post();
    } catch (...) {
        // The row stays in edit with the number it was drawn with.
        if (vergeben)
            kunden.setValue(QStringLiteral("Kunde"), *gezogeneNummer);
        // The rethrow skips t.commit(), so the caller sees the database error.
        throw;
    }
    t.commit();
}

// Company 1 gives "Firma=1", with no parentheses; KundenFilter wraps it in parentheses only when
// it joins other parts.
QString FirmenFilter(int firma) { return QStringLiteral("Firma=") + QString::number(firma); }

QString KundenFilter(int firma, int kundengruppe, const QString& suchtext) {
    // Trimming first makes "  mei " filter like "mei", and a text of blanks counts as empty.
    const QString t = suchtext.trimmed();
    const QString firmaTeil = u'(' + FirmenFilter(firma) + u')';
    const QString suchTeil = u'(' + likePrefix(QStringLiteral("Suchbegriff"), t) + u')';
    if (kundengruppe == kAllGroups)
        return t.isEmpty() ? FirmenFilter(firma) : suchTeil + QStringLiteral(" and ") + firmaTeil;
    const QString gruppenTeil = QStringLiteral("(Kundengruppe = ") + QString::number(kundengruppe) + u')';
    if (t.isEmpty())
        return gruppenTeil + QStringLiteral(" and ") + firmaTeil;
    return gruppenTeil + QStringLiteral(" and ") + suchTeil + QStringLiteral(" and ") + firmaTeil;
}

// The label of the "all groups" entry is read from string key sk_6.
QString KundengruppenFilterSql() {
    return groupListSql(QStringLiteral("Kundengruppen"), QStringLiteral("Kundengruppe"), QStringLiteral("Name_KG"),
                        frm_strings.text(QStringLiteral("sk_6")));
}

void KundeLoeschen(DataSet& kunden) {
    // A row that is only being inserted is dropped by cancel, with no protocol row.
    if (kunden.state() == DataSet::State::Insert) {
        kunden.cancel();
        return;
    }
    // The protocol names the stored number, not one typed but not saved.
    kunden.cancel();
    // The prefix is read from string key ps_11. The protocol is written before remove, so it stays
    // even when remove throws.
    Protokoll(frm_strings.text(QStringLiteral("ps_11")) + kunden.asString(QStringLiteral("Kunde")));
    kunden.remove();
}

void KundengruppeLoeschen(DataSet& gruppen) {
    if (gruppen.state() == DataSet::State::Insert) {
        gruppen.cancel();
        return;
    }
    gruppen.cancel();
    // Same order as KundeLoeschen, with string key ps_10 and the group number.
    Protokoll(frm_strings.text(QStringLiteral("ps_10")) + gruppen.asString(QStringLiteral("Kundengruppe")));
    gruppen.remove();
}

// Exactly one row counts as the last; an empty table gives false.
bool LetzteKundengruppe(DataSet& gruppen) { return gruppen.recordCount() == 1; }

void HistorieEinfuegen(DataSet& historie, int firma, int kunde, const QDateTime& jetzt) {
    // Whole seconds, so that the entry reads back alike on both engines.
    QDateTime zeit = jetzt;
    // Rebuilding the time from hour, minute and second drops the milliseconds, so 14:05:09.734
    // becomes 14:05:09; the date stays.
    zeit.setTime(QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second()));
    // No post follows here; saving the new entry is left to the caller.
    historie.append();
    historie.setValue(QStringLiteral("DatumZeit"), zeit);
    historie.setValue(QStringLiteral("Firma"), firma);
    historie.setValue(QStringLiteral("Kunde"), kunde);
}

std::optional<TRechnungsSchluessel> RechnungsSchluessel(const DataSet& rechnungen) {
    // The fields are read only after this check, so a closed or empty list never reaches asInt.
    if (!rechnungen.isOpen() || rechnungen.currentIndex() < 0)
        return std::nullopt;
    TRechnungsSchluessel s;
    s.Firma = rechnungen.asInt(QStringLiteral("Firma"));
    s.Periode_re = rechnungen.asInt(QStringLiteral("Periode_re"));
    s.Rechnung_nr = rechnungen.asInt(QStringLiteral("Rechnung_nr"));
    return s;
}

std::optional<TZahlungsVorgabe> ZahlungsVorgabe(const DataSet& rechnungen) {
    if (!rechnungen.isOpen() || rechnungen.currentIndex() < 0)
        return std::nullopt;
    TZahlungsVorgabe z;
    z.ID_VG = rechnungen.asInt(QStringLiteral("ID_VG"));
    z.Periode = rechnungen.asInt(QStringLiteral("Periode_re"));
    // The number is formatted from the integer, so 1042 becomes "1042".
    z.Rechnungsnummer = QString::number(rechnungen.asInt(QStringLiteral("Rechnung_nr")));
    return z;
}

QUrl MailAdresse(const QString& adresse) {
    const QString a = adresse.trimmed();
    if (a.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // As the path only: a "?" is encoded and starts no query.
    url.setPath(a, QUrl::DecodedMode);
    return url;
}

QUrl HomepageAdresse(const QString& homepage) {
    const QString h = homepage.trimmed();
    if (h.isEmpty())
        return {};
    const QUrl url = QUrl::fromUserInput(h);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return {};
    return url;
}

} // namespace zelvano
