/*
 * Reads, numbers, saves and sums cash-book entries, and keeps the cash book's settings. Settings
 * come from the settings store, with built-in defaults for anything not stored. Typed numbers and
 * amounts are parsed here before they reach a row. A new entry is appended with a number drawn
 * from the highest stored one. BuchungSpeichern checks that number again under a per-company
 * series lock inside a transaction, and draws a new one if another workstation took it. The chart
 * reads one grouped statement per line and year, and the export passes the list's columns and
 * their kinds to the shared export.
 */
#include "finance/kassenbuch_logik.h"

#include "platform/betrag.h"
#include "platform/dataset.h"
#include "platform/settingsstore.h"

#include <QRegularExpression>
#include <cmath>

namespace zelvano {

namespace kassenbuchsql {
// The division is guarded: a rate of -100 would divide by zero.
const QString liste = QStringLiteral(
    "select Kassenbuch.*, case when Kassenbuch.Typ = 1 then Kassenbuch.Einnahme * coalesce(Kassenbuch.MwSt, 0) / "
    "nullif(coalesce(Kassenbuch.MwSt, 0) + 100, 0) else -Kassenbuch.Ausgabe * coalesce(Kassenbuch.MwSt, 0) / "
    "nullif(coalesce(Kassenbuch.MwSt, 0) + 100, 0) end as Umsatzsteuer, substr(Kassenbuch.Buchungstext, 1, 200) "
    "as Geschaeftsvorfall, (select Vorgaenge.Text_kurz from Vorgaenge where Vorgaenge.ID_VG = Kassenbuch.ID_VG) "
    "as VorgangStr from Kassenbuch where Kassenbuch.Firma =:pfirma and Kassenbuch.Datum >=:pvondatum and "
    "Kassenbuch.Datum <:pbisdatum");
// The highest number in a company's business year, or NULL when the year has none;
// NaechsteBuchungsnummer turns NULL into a first number of 1.
const QString letzteId = QStringLiteral(
    "select MAX(ID) as MaxAusgabenNummer from Kassenbuch where Firma =:pFirma and WirtschaftsJahr =:pJahr");
// SUM over no matching rows is NULL, not 0, so every caller must map NULL itself.
const QString summeZahlungen = QStringLiteral(
    "select Sum(Einnahme-Ausgabe) as SummeZahlungen from Kassenbuch where Firma =:pfirma and Periode =:pperiode_re "
    "and Rechnungsnummer =:prechnung_nr");
// Only trips marked visible, newest first, with the short name breaking ties.
const QString sichtbareVorgaenge =
    QStringLiteral("select * from Vorgaenge where Sichtbar = 1 order by DatumZeit desc,Text_kurz");
} // namespace kassenbuchsql

namespace {

// Serialises the drawing of entry numbers per company between workstations.
qint64 buchungsSerie(int firma) { return 0x4B420000LL + firma; }

// The two amount column names, used to read and write an amount and to pick the other kind's
// column.
const QString kEinnahme = QStringLiteral("Einnahme");
const QString kAusgabe = QStringLiteral("Ausgabe");

// The largest amount the columns hold (twelve digits, two of them decimals).
constexpr double kHoechstbetrag = 9999999999.99;

} // namespace

// ---------------------------------------------------------------- settings

TKassenbuchEinstellungen TKassenbuchEinstellungen::Vorgaben(const QDate& heute) {
    // KontenAusgaben stays an empty list; only the income accounts and the payment kinds get
    // preset entries.
    TKassenbuchEinstellungen e;
    e.Wirtschaftsjahr = QString::number(heute.year());
    e.KontenEinnahmen = {QStringLiteral("Hausbank 12345678"), QStringLiteral("Sparkasse 87654321")};
    e.Zahlungsarten = {QStringLiteral("Bar"),         QStringLiteral("Banküberweisung"), QStringLiteral("Bankomatkarte"),
                       QStringLiteral("Kreditkarte"), QStringLiteral("Rechnung"),        QStringLiteral("Bankeinzug"),
                       QStringLiteral("Guthaben")};
    e.AuszugsnummerBezeichnung = QStringLiteral("Auszugsnummer");
    return e;
}

// Each key falls back to the value Vorgaben gave, so a key never stored keeps its default.
TKassenbuchEinstellungen TKassenbuchEinstellungen::lesen(const QDate& heute) {
    namespace k = kassenbucheinstellungen;
    TKassenbuchEinstellungen e = Vorgaben(heute);
    auto s = openSettings();
    s->beginGroup(k::Gruppe);
    e.Wirtschaftsjahr = s->value(k::Wirtschaftsjahr, e.Wirtschaftsjahr).toString();
    e.KontenAusgaben = s->value(k::KontenAusgaben, e.KontenAusgaben).toStringList();
    e.KontenEinnahmen = s->value(k::KontenEinnahmen, e.KontenEinnahmen).toStringList();
    e.Zahlungsarten = s->value(k::Zahlungsarten, e.Zahlungsarten).toStringList();
    e.AuszugsnummerBezeichnung = s->value(k::AuszugsnummerBezeichnung, e.AuszugsnummerBezeichnung).toString();
    s->endGroup();
    return e;
}

// Uses the same group and keys as lesen, so writing and then reading gives back all five fields.
void TKassenbuchEinstellungen::schreiben() const {
    namespace k = kassenbucheinstellungen;
    auto s = openSettings();
    s->beginGroup(k::Gruppe);
    s->setValue(k::Wirtschaftsjahr, Wirtschaftsjahr);
    s->setValue(k::KontenAusgaben, KontenAusgaben);
    s->setValue(k::KontenEinnahmen, KontenEinnahmen);
    s->setValue(k::Zahlungsarten, Zahlungsarten);
    s->setValue(k::AuszugsnummerBezeichnung, AuszugsnummerBezeichnung);
    s->endGroup();
}

// Keeps the order of the lines. Example: {" Bar ", "", "   "} gives {"Bar"}.
QStringList Listeneintraege(const QStringList& zeilen) {
    QStringList out;
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty())
            out << z.trimmed();
    return out;
}

// ---------------------------------------------------------------- numbers

int GanzzahlLesen(const QString& text) {
    int v = 0;
    // The message quotes the text exactly as typed.
    if (!IstGanzzahl(text, &v))
        throw KonvertierungsFehler(QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(text));
    return v;
}

std::optional<int> GanzzahlOderLeerLesen(const QString& text) {
    // Only a blank text gives nothing; any other text must parse, or GanzzahlLesen throws.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return GanzzahlLesen(text);
}

double BetragLesen(const QString& text, const QString& feld) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // An optional sign, then either groups of three digits joined by points or plain digits, then
    // optionally a comma and one or two decimals. "1.234,5" gives sign "", whole part "1.234" and
    // cents "5". "1.23" and "1,234" do not match.
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,2}))?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        throw KonvertierungsFehler(
            QStringLiteral("\"%1\" ist kein gültiger Betrag für \"%2\".\r\rErlaubt ist ein Betrag mit höchstens zwei "
                           "Nachkommastellen, zum Beispiel 1.234,50.")
                .arg(text, feld));
    QString ganz = m.captured(2);
    ganz.remove(u'.');
    // Leading zeros are dropped, keeping at least one digit, so the ten-digit length test counts
    // only significant digits: "00000000001" is 1.
    while (ganz.size() > 1 && ganz.startsWith(u'0'))
        ganz.remove(0, 1);
    // A single decimal is padded on the right: "5" becomes "50" cents.
    const QString cent = m.captured(3).leftJustified(2, u'0');
    // Whole cents, then once divided: "0,10" is exactly what 0.1 stores.
    const double wert = ganz.size() > 10 ? kHoechstbetrag + 1 : (ganz.toDouble() * 100.0 + cent.toDouble()) / 100.0;
    // More than ten whole digits are never converted: they are set just above the limit, so such
    // input always fails here. Example: "1.234,5" gives (1234×100+50)/100 = 1234.5, which passes.
    if (wert > kHoechstbetrag)
        throw KonvertierungsFehler(QStringLiteral("\"%1\" ist zu groß für \"%2\": höchstens %3 sind möglich.")
                                       .arg(text, feld, formatBetrag(kHoechstbetrag)));
    // The sign is applied only after the check, so negative amounts have the same limit as
    // positive ones.
    return m.captured(1) == QLatin1String("-") ? -wert : wert;
}

QString BetragText(const QVariant& betrag) {
    // An invalid or NULL value gives an empty text, so an unset amount shows as blank.
    if (!betrag.isValid() || betrag.isNull())
        return {};
    return formatZahl(betrag.toDouble(), 2);
}

double Umsatzsteuer(Buchungsart art, double betrag, double mwst) {
    // A rate of -100 would divide by zero, so it yields 0 instead. Example: 119 at rate 19 gives
    // 119×19/119 = 19, and -19 for an expense.
    if (mwst + 100.0 == 0.0)
        return 0.0;
    const double steuer = betrag * mwst / (mwst + 100.0);
    return art == Buchungsart::Einnahme ? steuer : -steuer;
}

// ---------------------------------------------------------------- reading

double SummeZahlungenErmitteln(Connection& db, int firma, int periode, int rechnungsnummer) {
    const QVariant summe = db.scalar(kassenbuchsql::summeZahlungen, {{QStringLiteral("pfirma"), firma},
                                                                     {QStringLiteral("pperiode_re"), periode},
                                                                     {QStringLiteral("prechnung_nr"), rechnungsnummer}});
    // No entries gives 0.
    return summe.isNull() ? 0.0 : summe.toDouble();
}

int NaechsteBuchungsnummer(Connection& db, int firma, int wirtschaftsjahr) {
    const QVariant letzte = db.scalar(kassenbuchsql::letzteId,
                                      {{QStringLiteral("pFirma"), firma}, {QStringLiteral("pJahr"), wirtschaftsjahr}});
    // Example: highest 41 gives 42, and no entries gives 1. The number is only a proposal until
    // BuchungSpeichern checks it under the lock.
    return (letzte.isNull() ? 0 : letzte.toInt()) + 1;
}

// ---------------------------------------------------------------- entries

int NeueBuchungBeginnen(DataSet& kb, const TNeueBuchung& neu) {
    // Both numbers are checked before anything is appended.
    const int jahr = GanzzahlLesen(neu.wirtschaftsjahr);
    const int periode = GanzzahlLesen(neu.periode);
    // The number comes only from stored rows, so two workstations starting entries at once can
    // draw the same one; BuchungSpeichern settles this when saving.
    const int id = NaechsteBuchungsnummer(kb.connection(), neu.firma, jahr);
    kb.append();
    kb.setValue(QStringLiteral("Firma"), neu.firma);
    kb.setValue(QStringLiteral("WirtschaftsJahr"), jahr);
    kb.setValue(QStringLiteral("ID"), id);
    // The date is today at 00:00.
    kb.setValue(QStringLiteral("Datum"), neu.heute.startOfDay());
    kb.setValue(QStringLiteral("Periode"), periode);
    // Stored as the enum's value: 1 for income, 0 for an expense.
    kb.setValue(QStringLiteral("Typ"), static_cast<int>(neu.art));
    // The other kind's amount reads 0, as the database stores it.
    kb.setValue(neu.art == Buchungsart::Einnahme ? kAusgabe : kEinnahme, 0.0);
    // MwSt, Konto and Zahlungsart are set only when given; otherwise they stay as the append left
    // them.
    if (neu.mwst)
        kb.setValue(QStringLiteral("MwSt"), *neu.mwst);
    if (!neu.konto.isEmpty())
        kb.setValue(QStringLiteral("Konto"), neu.konto);
    if (!neu.zahlungsart.isEmpty())
        kb.setValue(QStringLiteral("Zahlungsart"), neu.zahlungsart);
    return id;
}

namespace {

// What the list shows beside the stored fields, for a row about to be saved.
void anzeigeFelderSetzen(DataSet& kb) {
    // Any Typ other than 1 counts as an expense here.
    const Buchungsart art = kb.asInt(QStringLiteral("Typ")) == 1 ? Buchungsart::Einnahme : Buchungsart::Ausgabe;
    // An amount left empty is stored as 0; the list shows it so.
    for (const QString& feld : {kEinnahme, kAusgabe})
        if (kb.isNull(feld))
            kb.setValue(feld, 0.0);
    const double betrag = kb.asDouble(art == Buchungsart::Einnahme ? kEinnahme : kAusgabe);
    // The VAT is computed again from the row's kind, amount and rate, so a saved row shows the
    // list's VAT without reading the list again.
    kb.setValue(QStringLiteral("Umsatzsteuer"), Umsatzsteuer(art, betrag, kb.asDouble(QStringLiteral("MwSt"))));
    // The same 200-character cut as the list statement's substr.
    kb.setValue(QStringLiteral("Geschaeftsvorfall"), kb.asString(QStringLiteral("Buchungstext")).left(200));
    QVariant vorgang;
    // Without a trip, VorgangStr gets a NULL value, which clears any name it showed before.
    if (!kb.isNull(QStringLiteral("ID_VG")))
        vorgang = kb.connection().scalar(QStringLiteral("select Text_kurz from Vorgaenge where ID_VG =:pvorgang"),
                                         {{QStringLiteral("pvorgang"), kb.asInt(QStringLiteral("ID_VG"))}});
    kb.setValue(QStringLiteral("VorgangStr"), vorgang);
}

void datumPruefen(const DataSet& kb) {
    const QDate d = kb.asDateTime(QStringLiteral("Datum")).date();
    // An invalid date fails the same way as one out of range.
    if (!d.isValid() || d < FruehestesDatum || d > SpaetestesDatum)
        throw KonvertierungsFehler(QStringLiteral("Das Datum muss zwischen %1 und %2 liegen.")
                                       .arg(FruehestesDatum.toString(QStringLiteral("dd.MM.yyyy")),
                                            SpaetestesDatum.toString(QStringLiteral("dd.MM.yyyy"))));
}

} // namespace

void BuchungSpeichern(DataSet& kb, std::optional<int> gezogeneNummer) {
    // A row that is not being edited has nothing to save.
    if (!kb.isEditing())
        return;
    // The date is checked before any transaction or lock, so a bad date throws with nothing
    // locked.
    datumPruefen(kb);
    // Only data sets opened with the list statement have the display fields; others are posted as
    // they are.
    if (kb.hasField(QStringLiteral("Umsatzsteuer")))
        anzeigeFelderSetzen(kb);
    // The locked path runs only for a new row that still has the number drawn at start. An edited
    // row, or one whose ID was changed, is posted directly.
    const bool gezogen = kb.state() == DataSet::State::Insert && gezogeneNummer && !kb.isNull(QStringLiteral("ID")) &&
                         kb.asInt(QStringLiteral("ID")) == *gezogeneNummer;
    if (!gezogen) {
        kb.post();
        return;
    }
    Connection& db = kb.connection();
    const int firma = kb.asInt(QStringLiteral("Firma"));
    const int jahr = kb.asInt(QStringLiteral("WirtschaftsJahr"));
    Transaction t(db);
    // The lock is taken inside the transaction and before the count, so the check, the redraw and
    // the post all happen under it.
    db.lockSeries(buchungsSerie(firma));
    const bool vergeben = db.scalar(QStringLiteral("select count(*) from Kassenbuch where Firma =:pfirma and "
                                                   "WirtschaftsJahr =:pjahr and ID =:pid"),
                                    {{QStringLiteral("pfirma"), firma},
                                     {QStringLiteral("pjahr"), jahr},
                                     {QStringLiteral("pid"), *gezogeneNummer}})
                              .toInt() > 0;
    // Example: 42 was drawn, but another workstation saved 42 meanwhile; the count is 1, so the
    // row gets 43 if 42 is now the highest.
    if (vergeben)
        kb.setValue(QStringLiteral("ID"), NaechsteBuchungsnummer(db, firma, jahr));
    try {
        kb.post();
    } catch (...) {
        // The entry stays in edit with the number it was started with.
        if (vergeben)
            kb.setValue(QStringLiteral("ID"), *gezogeneNummer);
        // The transaction is left without commit.
        throw;
    }
    // Commit comes only after a successful post.
    t.commit();
}

// ---------------------------------------------------------------- chart

QString MonatssummenSql(Engine engine, Buchungsart art) {
    // The month of a booking date: SQLite keeps dates as text
    // "yyyy-MM-dd HH:mm:ss" (see Connection::toDb), PostgreSQL as timestamps.
    const QString monat = engine == Engine::Postgres ? QStringLiteral("cast(extract(month from Datum) as integer)")
                                                     : QStringLiteral("cast(substr(Datum, 6, 2) as integer)");
    // New rows put 0 in the other kind's column, so summing one column over all rows gives that
    // kind's total.
    const QString feld = art == Buchungsart::Einnahme ? kEinnahme : kAusgabe;
    return QStringLiteral("select %1 as Monat, sum(%2) as Monatswert from Kassenbuch where Firma =:pfirma and "
                          "Datum >= :pvondatum and Datum < :pbisdatum group by %1")
        .arg(monat, feld);
}

std::array<double, 12> Monatssummen(Connection& db, int firma, int jahr, Buchungsart art) {
    // One grouped statement for the twelve months; the year runs from its
    // first day up to the first day of the next, so 31 December (and 29
    // February in a leap year) count whatever time a row carries.
    QSqlQuery q = db.query(MonatssummenSql(db.engine(), art),
                           {{QStringLiteral("pfirma"), firma},
                            {QStringLiteral("pvondatum"), QDate(jahr, 1, 1).startOfDay()},
                            {QStringLiteral("pbisdatum"), QDate(jahr + 1, 1, 1).startOfDay()}});
    // A month with no rows stays 0 from the zero-filled array.
    std::array<double, 12> summen{};
    while (q.next()) {
        const int monat = q.value(0).toInt();
        // Months outside 1..12 and NULL sums are skipped, so an unparsable date cannot index
        // outside the array.
        if (monat >= 1 && monat <= 12 && !q.value(1).isNull())
            summen[monat - 1] = q.value(1).toDouble();
    }
    return summen;
}

TKassenbuchStatistik KassenbuchStatistik(Connection& db, int firma, int jahr) {
    TKassenbuchStatistik s;
    s.jahr = jahr;
    s.einnahmen = Monatssummen(db, firma, jahr, Buchungsart::Einnahme);
    s.ausgaben = Monatssummen(db, firma, jahr, Buchungsart::Ausgabe);
    // The third chart line is the previous year's income; the previous year's expenses are not
    // read.
    s.einnahmenVorjahr = Monatssummen(db, firma, jahr - 1, Buchungsart::Einnahme);
    return s;
}

// ---------------------------------------------------------------- export

ExportTabelle KassenbuchExport(DataSet& kb) {
    // The order of this list is the column order of the export.
    const QStringList felder = {QStringLiteral("Typ"),         QStringLiteral("WirtschaftsJahr"),
                                QStringLiteral("ID"),          QStringLiteral("Datum"),
                                QStringLiteral("Geschaeftsvorfall"), QStringLiteral("Konto"),
                                QStringLiteral("MwSt"),        kEinnahme,
                                kAusgabe,                      QStringLiteral("Umsatzsteuer"),
                                QStringLiteral("Auszugsnummer"), QStringLiteral("Periode"),
                                QStringLiteral("Rechnungsnummer"), QStringLiteral("VorgangStr"),
                                QStringLiteral("Zahlungsart")};
    // Fields missing from this map, such as Konto, Geschaeftsvorfall and Zahlungsart, get the
    // export's default kind.
    const QHash<QString, SpaltenArt> arten = {{QStringLiteral("Typ"), SpaltenArt::Ganzzahl},
                                              {QStringLiteral("WirtschaftsJahr"), SpaltenArt::Ganzzahl},
                                              {QStringLiteral("ID"), SpaltenArt::Ganzzahl},
                                              {QStringLiteral("Datum"), SpaltenArt::Datum},
                                              {QStringLiteral("MwSt"), SpaltenArt::Zahl},
                                              {kEinnahme, SpaltenArt::Betrag},
                                              {kAusgabe, SpaltenArt::Betrag},
                                              {QStringLiteral("Umsatzsteuer"), SpaltenArt::Betrag},
                                              {QStringLiteral("Periode"), SpaltenArt::Ganzzahl},
                                              {QStringLiteral("Rechnungsnummer"), SpaltenArt::Ganzzahl}};
    return exportAusDatenmenge(kb, felder, arten);
}

} // namespace zelvano
