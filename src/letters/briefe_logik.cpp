/*
 * Holds the logic of the customer-letter screen as free functions on the main database connection.
 * The settings go through the settings store. Customer lists and recipients are read from
 * Kundenstamm. Letters are saved into Kundenbriefe and output through dm_briefe. Templates live in
 * KundenbriefeVorlagen. Saving is the one multi-step path: it draws or reuses a number, replaces
 * the stored row, outputs the letter and commits, and it rolls all of that back together on any
 * failure.
 */
#include "letters/briefe_logik.h"

#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "letters/udm_briefe.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"
#include "platform/textcut.h"

#include <optional>

namespace zelvano {

namespace {

// Every query in this file goes through this connection, so a transaction opened on it by a caller
// also covers the saves here.
Connection& haupt() { return dm_datenbank->Datenbank_Verbindung; }

// Advisory lock key of the letter numbers (PostgreSQL).
constexpr qint64 kSerieKundenbriefe = 0x5A454C564B0001;

// The zero date of the overview's "Alle Briefe".
const QDate kNullDatum(1899, 12, 30);

// Midnight of the day; the saved ZeitStempel and the cutoff of BriefeAelterAlsLoeschen both use
// it, so only the date part of a letter's stamp counts.
QDateTime tagesbeginn(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

// ---------------------------------------------------------------- settings

QStringList TBriefEinstellungen::standardBody() {
    // The empty QString entries become blank lines in the default letter body.
    return {QStringLiteral("Sehr geehrte Damen und Herren,"), QString(),
            QStringLiteral("anbei ein Brief der Firma MUSTERFIRMA für sie."), QString(), QStringLiteral("mfg."),
            QString(), QString(), QStringLiteral("Schlosserei MUSTERFIRMA ")};
}

// Each value falls back to the struct's own default when its key is absent.
TBriefEinstellungen TBriefEinstellungen::laden() {
    TBriefEinstellungen e;
    auto s = openSettings();
    s->beginGroup(gruppe());
    auto text = [&](const char* key, const QString& vorgabe) {
        const QString v = s->value(QLatin1String(key), vorgabe).toString();
        // A stored empty string is treated like a missing one, so printer, paper and bin never
        // come back blank; the subject below does not use this and may stay empty.
        return v.isEmpty() ? vorgabe : v;
    };
    e.drucker = text("cb_drucker.Text", e.drucker);
    e.papier = text("cb_papier.Text", e.papier);
    e.zufuhr = text("cb_zufuhr.Text", e.zufuhr);
    bool ok = false;
    const int anzahl = s->value(QStringLiteral("ed_anzahl.Value"), 1).toInt(&ok);
    // A non-numeric value or one outside 1..10 becomes 1; a stored 0 or 11 both give 1.
    e.anzahl = ok && anzahl >= 1 && anzahl <= 10 ? anzahl : 1;
    e.betreff = s->value(QStringLiteral("ed_subject.Text"), e.betreff).toString();
    // Only an existing key replaces the default body, so a stored empty list stays empty while a
    // missing key keeps standardBody().
    if (s->contains(QStringLiteral("me_body.Lines")))
        e.body = s->value(QStringLiteral("me_body.Lines")).toStringList();
    e.bearbeiter = s->value(QStringLiteral("ed_bearbeiter.Text")).toString();
    e.firmenkopf = s->value(QStringLiteral("cb_firmenkopf.Checked"), true).toBool();
    e.kundendaten = s->value(QStringLiteral("cb_kundendaten.Checked"), true).toBool();
    e.bearbeiterVonLogin = s->value(QStringLiteral("cb_BearbeitervonLogin.Checked"), false).toBool();
    s->endGroup();
    return e;
}

// Uses the same keys and group that laden() reads, so a round trip restores every field.
void TBriefEinstellungen::speichern() const {
    auto s = openSettings();
    s->beginGroup(gruppe());
    s->setValue(QStringLiteral("cb_drucker.Text"), drucker);
    s->setValue(QStringLiteral("cb_papier.Text"), papier);
    s->setValue(QStringLiteral("cb_zufuhr.Text"), zufuhr);
    s->setValue(QStringLiteral("ed_anzahl.Value"), anzahl);
    s->setValue(QStringLiteral("ed_subject.Text"), betreff);
    s->setValue(QStringLiteral("me_body.Lines"), body);
    s->setValue(QStringLiteral("ed_bearbeiter.Text"), bearbeiter);
    s->setValue(QStringLiteral("cb_firmenkopf.Checked"), firmenkopf);
    s->setValue(QStringLiteral("cb_kundendaten.Checked"), kundendaten);
    s->setValue(QStringLiteral("cb_BearbeitervonLogin.Checked"), bearbeiterVonLogin);
    s->endGroup();
}

// The login flag takes precedence; the typed clerk name is then ignored.
QString TBriefEinstellungen::druckBearbeiter() const {
    if (bearbeiterVonLogin)
        return Sitzung.BenutzerName;
    return bearbeiter.trimmed();
}

// ---------------------------------------------------------------- customers

QList<TBriefKunde> BriefKundenLaden(int firma, int gruppe) {
    // With kAlleGruppen the range spans 0..32767; for group 3 it becomes "between 3 and 3", a
    // single group.
    const int von = gruppe == kAlleGruppen ? 0 : gruppe;
    const int bis = gruppe == kAlleGruppen ? 32767 : gruppe;
    QSqlQuery q = haupt().query(
        QStringLiteral("select Kunde, Name_KU, Kundengruppe, EMail1, EMail2, Suchbegriff from Kundenstamm where Firma "
                       "=:pfirma and Kundengruppe between :pvonkundengruppe and :pbiskundengruppe and Kunde <> 0 order "
                       "by Name_KU"),
        {{QStringLiteral("pfirma"), firma},
         {QStringLiteral("pvonkundengruppe"), von},
         {QStringLiteral("pbiskundengruppe"), bis}});
    QList<TBriefKunde> liste;
    while (q.next()) {
        TBriefKunde k;
        k.kunde = q.value(0).toInt();
        k.name = q.value(1).toString();
        k.gruppe = q.value(2).toInt();
        k.email1 = q.value(3).toString();
        k.email2 = q.value(4).toString();
        k.suchbegriff = q.value(5).toString();
        liste << k;
    }
    return liste;
}

QList<QPair<int, QString>> BriefKundengruppen() {
    // The "all groups" entry is placed first, before the database rows.
    QList<QPair<int, QString>> liste{{kAlleGruppen, brieftexte::AlleGruppen}};
    QSqlQuery q = haupt().query(QStringLiteral("select Kundengruppe,Name_KG from Kundengruppen order by Kundengruppe"));
    while (q.next())
        liste.append({q.value(0).toInt(), q.value(1).toString()});
    return liste;
}

// A linear scan in list order, so with the list sorted by name the alphabetically first match
// wins.
int BriefKundeSuchen(const QList<TBriefKunde>& kunden, const QString& text) {
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < kunden.size(); ++i)
        if (kunden[i].suchbegriff.startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

// ---------------------------------------------------------------- recipients

TBriefEmpfaenger EinzelEmpfaenger(int firma, const QString& kundenfeld) {
    // The company is checked before the customer, so a bad company reports FirmaNichtGefunden even
    // when the customer field is also wrong.
    if (!FirmenDatenLesen(firma).Gefunden)
        throw BriefFehler(brieftexte::FirmaNichtGefunden);
    const TKundenDaten k = KundenDatenLesen(QString::number(firma), kundenfeld.trimmed());
    if (!k.Gefunden)
        throw BriefFehler(brieftexte::KundeNichtGefunden);
    TBriefEmpfaenger e;
    e.kunden << QString::number(k.Kunde);
    // Only Email1 is used; a blank one leaves the customer in kunden without an address.
    if (!k.EMail1.trimmed().isEmpty())
        e.emails << k.EMail1.trimmed();
    return e;
}

TBriefEmpfaenger MehrfachEmpfaenger(const QList<TBriefKunde>& kunden) {
    TBriefEmpfaenger e;
    for (const TBriefKunde& k : kunden) {
        // Unticked rows are skipped, so an empty or fully unticked list gives empty recipients.
        if (!k.wahl)
            continue;
        e.kunden << QString::number(k.kunde);
        if (!k.email1.trimmed().isEmpty())
            e.emails << k.email1.trimmed();
    }
    return e;
}

// ---------------------------------------------------------------- saving

QString BriefSpeicherFehlertext(const QString& fehler) {
    // The "\r\r" pairs separate the message into paragraphs.
    return QStringLiteral("Ein Fehler ist aufgetreten!\r\rFehler: ") + fehler + QStringLiteral("\r\r") +
           QStringLiteral("Transaktion wurde zurückgesetzt.");
}

QString BriefSpeicherProtokoll(const QString& fehler) {
    // Limited to 150 characters by cutToWidth before it reaches the protocol.
    return cutToWidth(QStringLiteral("Fehler Briefspeicherung: ") + fehler, 150);
}

int NaechsteBriefnummer() {
    Connection& db = haupt();
    // The series lock is taken only inside a transaction, and before the maximum is read; outside
    // one, no lock is requested.
    if (db.inTransaction())
        db.lockSeries(kSerieKundenbriefe);
    const QVariant max = db.scalar(QStringLiteral("select Max(ID_KB) as MaxBriefNummer from Kundenbriefe"));
    // An empty table gives a null maximum and thus 1; a maximum of 41 gives 42.
    return max.isNull() ? 1 : max.toInt() + 1;
}

TBriefErgebnis BriefSpeichern(TBrief& brief, BriefAusgabeArt art, const TBriefEinstellungen& einstellungen) {
    Connection& db = haupt();
    // A transaction is owned here only when none is open; an outer one is left for its owner to
    // commit.
    std::optional<Transaction> t;
    if (!db.inTransaction())
        t.emplace(db);
    // Declared to return TBriefErgebnis so the catch blocks can return it, but it always throws.
    auto scheitern = [&](const QString& fehler) -> TBriefErgebnis {
        // the protocol row must not go down with the rolled-back save
        t.reset();
        Protokoll(BriefSpeicherProtokoll(fehler));
        throw BriefFehler(BriefSpeicherFehlertext(fehler));
    };
    try {
        // A letter that already has a number keeps it; a new one draws inside this transaction.
        const int nummer = brief.nummer ? *brief.nummer : NaechsteBriefnummer();
        if (nummer <= 0)
            throw BriefFehler(brieftexte::KeineBriefnummer);
        const Params nr{{QStringLiteral("pbriefnummer"), nummer}};
        // Deleting first and then inserting replaces an earlier save of the same number.
        db.execute(QStringLiteral("delete from Kundenbriefe where ID_KB =:pbriefnummer"), nr);
        db.execute(QStringLiteral("insert into Kundenbriefe (ID_KB, Firma, ZeitStempel, Variante, Brieftitel, BriefText, "
                                  "KundenListe, EmailAdressen, Benutzer, Benutzerdatum, Benutzersession) values "
                                  "(:pid, :pfirma, :pzeit, :pvariante, :ptitel, :ptext, :pkunden, :pemails, :pbenutzer, "
                                  ":pbenutzerdatum, '')"),
                   {{QStringLiteral("pid"), nummer},
                    {QStringLiteral("pfirma"), Sitzung.AktuelleFirma},
                    {QStringLiteral("pzeit"), tagesbeginn(brief.datum)},
                    {QStringLiteral("pvariante"), static_cast<int>(brief.variante)},
                    {QStringLiteral("ptitel"), cutToWidth(brief.titel, 200)},
                    {QStringLiteral("ptext"), brief.text},
                    {QStringLiteral("pkunden"), brief.empfaenger.kunden.join(u'\n')},
                    {QStringLiteral("pemails"), brief.empfaenger.emails.join(u'\n')},
                    {QStringLiteral("pbenutzer"), cutToWidth(Sitzung.AktuellerBenutzer.BenutzerLogin, 50)},
                    {QStringLiteral("pbenutzerdatum"), seam::now()}});
        // Output happens before the commit, so a failed print or mail rolls back the save as well.
        TBriefErgebnis ergebnis = dm_briefe.BriefAusgeben(nummer, art, einstellungen);
        // Commits only a transaction this call opened.
        if (t)
            t->commit();
        ergebnis.nummer = nummer;
        // The number is written back only after success, so a failed first save leaves
        // brief.nummer empty.
        brief.nummer = nummer;
        return ergebnis;
    } catch (const Fehler& f) {
        // Both error kinds lead to the same rollback, protocol row and BriefFehler.
        return scheitern(f.message());
    } catch (const std::exception& e) {
        return scheitern(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- templates

void VorlageSpeichern(const QString& titel, const QString& text) {
    const QString t = titel.trimmed();
    if (t.isEmpty())
        throw BriefFehler(brieftexte::VorlagentitelFehlt);
    // The title is trimmed, then cut to 25 characters; an equal title adds another row rather than
    // replacing one.
    haupt().execute(QStringLiteral("insert into KundenbriefeVorlagen (VorlagenTitel, BriefText) values (:ptitel, :ptext)"),
                    {{QStringLiteral("ptitel"), cutToWidth(t, 25)}, {QStringLiteral("ptext"), text}});
}

QStringList VorlagenTitel() {
    QStringList l;
    // Distinct, because several templates may share one title.
    QSqlQuery q = haupt().query(QStringLiteral("select distinct VorlagenTitel from KundenbriefeVorlagen order by VorlagenTitel"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

QString VorlagenText(const QString& titel) {
    // Reads the first row's text; when no template matches, the null result turns into an empty
    // string.
    return haupt()
        .scalar(QStringLiteral("select BriefText from KundenbriefeVorlagen where VorlagenTitel =:pvorlage"),
                {{QStringLiteral("pvorlage"), titel}})
        .toString();
}

void VorlageLoeschen(const QString& titel) {
    // The protocol row is written before the delete is attempted.
    Protokoll(QStringLiteral("Briefvorlage: ") + titel + QStringLiteral(" wurde gelöscht"));
    haupt().execute(QStringLiteral("delete from KundenbriefeVorlagen where VorlagenTitel =:pvorlage"),
                    {{QStringLiteral("pvorlage"), titel}});
}

// ---------------------------------------------------------------- overview

QDate UebersichtAbDatum(bool alle, const QDate& heute) { return alle ? kNullDatum : heute.addDays(-180); }

// Any positive variant counts as a mass letter: 1 (Mehrfach) and above give Massenbrief, 0 gives
// Einzelbrief.
QString VarianteText(int variante) { return variante > 0 ? brieftexte::Massenbrief : brieftexte::Einzelbrief; }

QString BriefTextLesen(int nummer) {
    return haupt()
        .scalar(QStringLiteral("select BriefText from Kundenbriefe where ID_KB =:pbriefnummer"),
                {{QStringLiteral("pbriefnummer"), nummer}})
        .toString();
}

// Unlike VorlageLoeschen, the protocol row follows the delete, so a failing delete writes no row.
void BriefLoeschen(int nummer) {
    haupt().execute(QStringLiteral("delete from Kundenbriefe where ID_KB =:pbriefnummer"),
                    {{QStringLiteral("pbriefnummer"), nummer}});
    Protokoll(QStringLiteral("Brief ") + QString::number(nummer) + QStringLiteral(" wurde gelöscht"));
}

// A date 100 days back gives 100 < 360 and asks twice; a future date gives a negative count and
// also asks twice.
bool BriefeLoeschenFragtZweimal(const QDate& datum, const QDate& heute) { return datum.daysTo(heute) < 360; }

int BriefeAelterAlsLoeschen(const QDate& datum, const QString& datumText) {
    // The protocol row comes first; the delete has no company condition, so it removes older
    // letters of every company.
    Protokoll(QStringLiteral("Briefe älter als ") + datumText + QStringLiteral(" wurden gelöscht"));
    return haupt().execute(QStringLiteral("delete from Kundenbriefe where ZeitStempel < :pdatum"),
                           {{QStringLiteral("pdatum"), tagesbeginn(datum)}});
}

} // namespace zelvano
