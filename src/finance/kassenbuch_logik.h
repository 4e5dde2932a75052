#pragma once
// The cash book: every payment in and out, numbered per company and business
// year, linked to a trip and to an invoice by its period and number. The
// work behind the cash-book screen and the payment sum of an invoice that
// the invoice lists read.

#include "core/u_funktionen.h"
#include "platform/database.h"
#include "platform/export.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zelvano {

class DataSet;

namespace kassenbuchtexte {
inline const QString Titel = QStringLiteral("Kassenbuch");
inline const QString LoeschenFrage = QStringLiteral("Buchung wirklich löschen?");
inline const QString StatistikTitel = QStringLiteral("Kassenbuch Statistik ");
// The month labels of the chart, January first.
inline const QStringList Monate = {QStringLiteral("Jä"), QStringLiteral("Fe"), QStringLiteral("Mä"),
                                   QStringLiteral("Ap"), QStringLiteral("Ma"), QStringLiteral("Ju"),
                                   QStringLiteral("Jl"), QStringLiteral("Au"), QStringLiteral("Se"),
                                   QStringLiteral("Ok"), QStringLiteral("No"), QStringLiteral("De")};
} // namespace kassenbuchtexte

namespace kassenbuchsql {
// The entries of one company between two dates, both days included
// (:pbisdatum is the day after the last one shown), with what the list
// shows beside the stored fields: the VAT contained in the amount (negative
// for an expense, unrounded), the first 200 characters of the booking text
// and the short name of the trip.
extern const QString liste;
extern const QString letzteId;
extern const QString summeZahlungen;
extern const QString sichtbareVorgaenge;
} // namespace kassenbuchsql

// Which kind of entry: `Typ` 1 is income, 0 an expense.
enum class Buchungsart { Ausgabe = 0, Einnahme = 1 };

// The settings of the cash book, per user in the settings store under the
// group "frm_kassenbuch", beside the window's position.
namespace kassenbucheinstellungen {
inline const QString Gruppe = QStringLiteral("frm_kassenbuch");
inline const QString Wirtschaftsjahr = QStringLiteral("ed_wirtschaftsjahr.Text");
inline const QString KontenAusgaben = QStringLiteral("me_konten_ausgaben.Lines");
inline const QString KontenEinnahmen = QStringLiteral("me_konten_einnahmen.Lines");
inline const QString Zahlungsarten = QStringLiteral("me_zahlungsarten.Lines");
inline const QString AuszugsnummerBezeichnung = QStringLiteral("lbl_auszugsnummer_a.Caption");
} // namespace kassenbucheinstellungen

struct TKassenbuchEinstellungen {
    QString Wirtschaftsjahr;
    QStringList KontenAusgaben;
    QStringList KontenEinnahmen;
    QStringList Zahlungsarten;
    QString AuszugsnummerBezeichnung;

    // The defaults; the business year is the year of `heute`.
    static TKassenbuchEinstellungen Vorgaben(const QDate& heute);
    // Stored values, defaults for those never stored.
    static TKassenbuchEinstellungen lesen(const QDate& heute);
    void schreiben() const;
};

// The non-blank lines of a list setting, trimmed.
QStringList Listeneintraege(const QStringList& zeilen);

// A whole number typed by the user; blanks around it are ignored. Throws
// KonvertierungsFehler ("\"20x4\" ist kein gültiger Integerwert").
int GanzzahlLesen(const QString& text);
// The same for a field that may stay empty (nothing for a blank text).
std::optional<int> GanzzahlOderLeerLesen(const QString& text);

// An amount typed by the user in German notation with at most two decimals
// ("119,50", "1.234,5", "-30"); a point alone before the last three digits
// is a thousands separator, so "1.234" is 1234. A blank text is 0. Anything
// else, or an amount of ten billion or more, throws KonvertierungsFehler
// with a message naming the field.
double BetragLesen(const QString& text, const QString& feld);
// An amount as the amount fields show it: "1234,5" -> "1.234,50".
QString BetragText(const QVariant& betrag);

// The VAT contained in an amount: income × rate / (rate + 100), for an
// expense the negative of that (input VAT). Not rounded.
double Umsatzsteuer(Buchungsart art, double betrag, double mwst);

// The paid amount of an invoice: income minus expense over the cash-book
// entries with its company, period and number; 0 without entries. Every
// invoice list reads it here.
double SummeZahlungenErmitteln(Connection& db, int firma, int periode, int rechnungsnummer);

// The next entry number of a company's business year (1 for the first).
int NaechsteBuchungsnummer(Connection& db, int firma, int wirtschaftsjahr);

// The earliest and latest booking date the cash book takes.
inline const QDate FruehestesDatum(1900, 1, 1);
inline const QDate SpaetestesDatum(2099, 12, 31);

// The values a new entry starts with. The business year and the invoice
// period come from the settings as text; one that is not a whole number
// throws KonvertierungsFehler before anything is started.
struct TNeueBuchung {
    Buchungsart art = Buchungsart::Einnahme;
    int firma = 1;
    QString wirtschaftsjahr;
    QString periode;
    QDate heute;
    // The first entries of the form's lists; an empty list presets nothing.
    std::optional<double> mwst;
    QString konto;
    QString zahlungsart;
};
// Appends the entry to `kassenbuch` (open, browsing or saving its pending
// row first) and fills it; returns the drawn entry number.
int NeueBuchungBeginnen(DataSet& kassenbuch, const TNeueBuchung& neu);

// Saves a pending entry. A new entry whose number `gezogeneNummer` was
// taken meanwhile by another workstation is saved with the next free one:
// checked and drawn inside the saving transaction, so two workstations
// saving at once both keep their entries. Throws DbError (the entry stays
// in edit) and KonvertierungsFehler for a date outside the range above.
void BuchungSpeichern(DataSet& kassenbuch, std::optional<int> gezogeneNummer);

// Monthly sums of one company and year, January first, for the chart.
struct TKassenbuchStatistik {
    int jahr = 0;
    std::array<double, 12> einnahmen{};
    std::array<double, 12> ausgaben{};
    std::array<double, 12> einnahmenVorjahr{};
};
// One statement per line of the chart; a month without entries is 0,
// February ends with the 29th in leap years.
std::array<double, 12> Monatssummen(Connection& db, int firma, int jahr, Buchungsart art);
// The statement of one line (:pfirma, the year from :pvondatum up to
// :pbisdatum), grouped by the month of the booking date.
QString MonatssummenSql(Engine engine, Buchungsart art);
TKassenbuchStatistik KassenbuchStatistik(Connection& db, int firma, int jahr);

// The list's rows as the export writes them: the grid's columns in order,
// amounts as amounts, dates as dates.
ExportTabelle KassenbuchExport(DataSet& kassenbuch);

} // namespace zelvano
