/*
 * Holds the logic behind entering an invoice or another document type: the positions are edited in
 * a local scratch table, and saving copies them, checked, into the main database's
 * Artikelpositionen under a document number. A save runs vorbereiten outside any transaction, then
 * draws ids and a number, writes the rows with zeilenSchreiben, books the contingent and, for a
 * changed invoice, closes a new archive version before the commit. The preview writes the same
 * rows into ArtikelpositionenVorschau, lays out the report and deletes them again within one
 * transaction. RechnungAendernLaden fills the scratch table from a stored invoice, and the
 * field-exit handlers check header and position input while it is typed.
 */
#include "documents/erfassung_logik.h"

#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "documents/belegarchiv.h"
#include "documents/udm_rechnung_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "platform/betrag.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/seams.h"
#include "platform/textcut.h"
#include "trips/vorgang_logik.h"

#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <memory>
#include <optional>

namespace zelvano {

namespace {

// Looks the key up in frm_strings; the key must be Latin-1.
QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// The main database, where documents are stored; lokal() is the local database that holds the
// scratch table of positions being entered.
Connection& haupt() { return dm_datenbank->Datenbank_Verbindung; }
Connection& lokal() { return dm_datenbank->Datenbank_Verbindung_Lokal; }

// The current firm as text, the form KundenDatenLesen takes it in.
QString firmaText() { return QString::number(Sitzung.AktuelleFirma); }

// Sets a field only when its value changes, so that a row nobody touched
// is not put into edit.
void setzen(DataSet& ds, const QString& feld, const QVariant& wert) {
    // Both set: a double on either side compares as a number, so a stored 2.0 and a new int 2
    // count as equal and nothing is set; other types compare by their text. A change between null
    // and a value always sets.
    const QVariant alt = ds.value(feld);
    if (!alt.isNull() && !wert.isNull()) {
        if (wert.metaType().id() == QMetaType::Double || alt.metaType().id() == QMetaType::Double) {
            if (alt.toDouble() == wert.toDouble())
                return;
        } else if (alt.toString() == wert.toString()) {
            return;
        }
    } else if (alt.isNull() && wert.isNull()) {
        return;
    }
    ds.setValue(feld, wert);
}

// The exception text read as UTF-8.
QString fehlertext(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A typed null, so that PostgreSQL takes it for any column type.
QVariant nullWert() { return QVariant(QMetaType(QMetaType::Int)); }

// One position of the local scratch table as the save reads it.
struct LokaleZeile {
    QString artikel;
    QString artikelName;
    double menge = 0;
    double preis = 0;
    double rabatt = 0;
    double einkaufspreis = 0;
    int mwst = 1;
    QString text;
    QString info;
    QString zusatztext;
};

// Reads the scratch table in the order of LokalePositionenSql, that is by ID_Artikelposition, with
// each column index looked up once by name before the loop.
QList<LokaleZeile> lokaleZeilenLesen() {
    QList<LokaleZeile> zeilen;
    QSqlQuery q = lokal().query(LokalePositionenSql());
    const QSqlRecord r = q.record();
    // indexOf gives -1 for a column the table lacks; QSqlQuery::value(-1) then yields an invalid
    // QVariant, so such a field reads as empty text or 0.
    const int iArtikel = r.indexOf(QStringLiteral("Artikel"));
    const int iName = r.indexOf(QStringLiteral("ArtikelName"));
    const int iMenge = r.indexOf(QStringLiteral("Menge"));
    const int iPreis = r.indexOf(QStringLiteral("Preis"));
    const int iRabatt = r.indexOf(QStringLiteral("Rabatt"));
    const int iEinkauf = r.indexOf(QStringLiteral("Einkaufspreis"));
    const int iMwst = r.indexOf(QStringLiteral("MWST"));
    const int iText = r.indexOf(QStringLiteral("Text"));
    const int iInfo = r.indexOf(QStringLiteral("Info"));
    const int iZusatz = r.indexOf(QStringLiteral("Zusatztext1"));
    while (q.next()) {
        LokaleZeile z;
        z.artikel = q.value(iArtikel).toString();
        z.artikelName = q.value(iName).toString();
        z.menge = q.value(iMenge).toDouble();
        z.preis = q.value(iPreis).toDouble();
        z.rabatt = q.value(iRabatt).toDouble();
        z.einkaufspreis = q.value(iEinkauf).toDouble();
        // MWST is read as a double and truncated, so 1.9 becomes 1.
        z.mwst = static_cast<int>(q.value(iMwst).toDouble());
        z.text = q.value(iText).toString();
        z.info = q.value(iInfo).toString();
        z.zusatztext = q.value(iZusatz).toString();
        zeilen << z;
    }
    return zeilen;
}

// What the save and the preview check before their transaction.
struct Vorbereitung {
    int periode = 0;
    TMwStSaetze saetze;
    QList<LokaleZeile> zeilen;
};

// Runs the checks in this order, each throwing BelegFehler: no rows at all, no row with a
// non-blank article, no firm data, a period setting that is no whole number, and VAT rates that
// cannot be converted. Nothing has been written yet, so a failure here needs no rollback.
Vorbereitung vorbereiten(Belegart art, bool vorschau) {
    Vorbereitung v;
    v.zeilen = lokaleZeilenLesen();
    if (v.zeilen.isEmpty())
        throw BelegFehler(tx("sm_25"));
    // Counts only rows whose trimmed article is not empty, so a document made of text rows alone
    // is refused.
    if (lokal()
            .scalar(QStringLiteral("select count(*) from (select Artikelpositionen.* from Artikelpositionen where "
                                   "RTRIM(LTRIM(Artikelpositionen.Artikel))<> '') gueltig"))
            .toInt() == 0)
        throw BelegFehler(tx("sm_26"));
    if (!FirmenDatenLesen(Sitzung.AktuelleFirma).Gefunden)
        throw BelegFehler(vorschau ? tx("sm_42") : tx("sm_34") + QStringLiteral("\r\r") + tx("sm_35"));
    TEinstellungen& e = TEinstellungen::instanz();
    // An invoice takes the invoice period setting, every other document type the registration
    // period.
    const QString periode = art == Belegart::Rechnung ? e.periodeRe() : e.periodeAn();
    if (!IstGanzzahl(periode, &v.periode))
        throw BelegFehler(art == Belegart::Rechnung ? tx("sm_36") : erfassungstexte::KeineAnmeldeperiode);
    try {
        v.saetze = MwStSaetzeLesen();
    } catch (const KonvertierungsFehler& f) {
        throw BelegFehler(f.message());
    }
    return v;
}

// The values of one row by column name, in the order the columns were first
// set; setting a column again replaces its value.
class Feldwerte {
public:
    // Returns itself so calls can be chained; a column set a second time keeps its first place in
    // felder().
    Feldwerte& setzen(const QString& feld, const QVariant& wert) {
        const auto it = m_index.constFind(feld);
        if (it != m_index.constEnd()) {
            m_werte[*it] = wert;
        } else {
            // The new column's index is the count before appending, so m_index, m_felder and
            // m_werte stay aligned.
            m_index.insert(feld, static_cast<int>(m_felder.size()));
            m_felder << feld;
            m_werte << wert;
        }
        return *this;
    }
    const QStringList& felder() const { return m_felder; }
    bool enthaelt(const QString& feld) const { return m_index.contains(feld); }
    // An unknown column gives index -1, and QList::value(-1) returns a default, invalid QVariant.
    QVariant wert(const QString& feld) const { return m_werte.value(m_index.value(feld, -1)); }

private:
    QStringList m_felder;
    QVariantList m_werte;
    QHash<QString, int> m_index;
};

// One insert statement for the columns of a first row, prepared once and
// run for every row; each row's values are bound by their column names.
class Einfueger {
public:
    // Builds the statement with one positional placeholder per column, in the order of spalten;
    // the table and column names are spliced into the text, only the values are bound.
    Einfueger(Connection& c, const QString& tabelle, const QStringList& spalten)
        : m_c(c), m_q(c.database()), m_spalten(spalten) {
        QStringList fragen;
        for (int i = 0; i < spalten.size(); ++i)
            fragen << QStringLiteral("?");
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(tabelle, spalten.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", ")));
        if (!m_q.prepare(sql))
            throw DbError(text(m_q.lastError()));
    }
    // Binds position i to the row's value of spalten[i]; columns the row holds beyond the
    // statement's are ignored, and a column it lacks throws before anything is run.
    void ausfuehren(const Feldwerte& zeile) {
        for (int i = 0; i < m_spalten.size(); ++i) {
            // every row sets the columns of the statement; a row that does not is a fault here
            if (!zeile.enthaelt(m_spalten.at(i)))
                throw DbError(QStringLiteral("Spalte %1 ohne Wert").arg(m_spalten.at(i)));
            m_q.bindValue(i, m_c.toDb(zeile.wert(m_spalten.at(i))));
        }
        if (!m_q.exec())
            throw DbError(text(m_q.lastError()));
    }

private:
    // The server's own message when it gives one, otherwise Qt's combined text.
    static QString text(const QSqlError& e) {
        const QString t = e.databaseText().trimmed();
        return t.isEmpty() ? e.text().trimmed() : t;
    }
    Connection& m_c;
    QSqlQuery m_q;
    QStringList m_spalten;
};

// Whether an article exists in the master (what the save needs of
// ArtikelDatenLesen), with one prepared statement for every article.
class Artikelpruefung {
public:
    // Prepared once per save and run for each distinct article.
    explicit Artikelpruefung(Connection& c) : m_c(c), m_q(c.database()) {
        if (!m_q.prepare(QStringLiteral("select count(*) from Artikelstamm where Artikel = ?")))
            throw DbError(m_q.lastError().text());
    }
    // Returns whether the count is above zero; finish() releases the result so the same prepared
    // query can run again for the next article.
    bool vorhanden(const QString& artikel) {
        m_q.bindValue(0, m_c.toDb(artikel));
        if (!m_q.exec() || !m_q.next())
            throw DbError(m_q.lastError().text());
        const bool ja = m_q.value(0).toInt() > 0;
        m_q.finish();
        return ja;
    }

private:
    Connection& m_c;
    QSqlQuery m_q;
};

// The quantities an invoice takes from (or a change gives back to) the
// contingent, summed per trip and article and booked with one
// KontingentVerringern each: the same availability as one call per
// position, with one statement per article instead of one per position.
class Kontingentbuchung {
public:
    // Sums per pair of trip and article and remembers the order in which each pair first appeared.
    // Example: on trip 7 the rows A 2, B 1 and A 3 become A 5 and B 1, booked in that order.
    void nehmen(int vorgang, const QString& artikel, double menge) {
        const auto schluessel = qMakePair(vorgang, artikel);
        if (!m_mengen.contains(schluessel))
            m_reihenfolge << schluessel;
        m_mengen[schluessel] += menge;
    }
    // One KontingentVerringern per pair in first-seen order, then empties both containers, so a
    // second call books nothing.
    void buchen() {
        for (const auto& k : std::as_const(m_reihenfolge))
            KontingentVerringern(k.first, k.second, m_mengen.value(k));
        m_reihenfolge.clear();
        m_mengen.clear();
    }

private:
    // The pairs in the order of their first nehmen.
    QList<QPair<int, QString>> m_reihenfolge;
    // The summed quantity per pair.
    QHash<QPair<int, QString>, double> m_mengen;
};

// Blank text, "0" or anything that is no whole number becomes the typed null; " 12 " becomes 12
// and "abc" null.
QVariant objektWert(const QString& text) {
    const QString t = text.trimmed();
    int wert = 0;
    if (t.isEmpty() || t == QLatin1String("0") || !IstGanzzahl(t, &wert))
        return nullWert();
    return wert;
}

// Writes the document rows of the local positions: every row counts for
// Position_X, rows without an article are skipped, each article must
// exist. Stored rows reduce the trip's contingent for an invoice; preview
// rows carry the session and status -1.
void zeilenSchreiben(const TBelegKopf& kopf, const TBelegNummer& nr, bool vorschau, int ersteId,
                     const QList<LokaleZeile>& zeilen, const Fortschritt& fortschritt) {
    // Every column of a row must appear in the first row, because the insert is prepared from that
    // row's column list; the column set therefore depends only on vorschau and not on the single
    // position.
    Connection& c = haupt();
    const bool re = kopf.art == Belegart::Rechnung;
    const QDateTime jetzt = seam::now();
    // The document date at midnight, used for the invoice, value and delivery date columns alike.
    const QDateTime datum(kopf.datum, QTime(0, 0));
    const QDateTime nullDatum(QDate(1899, 12, 30), QTime(0, 0));
    int kunde = 0, vorgang = 0;
    IstGanzzahl(kopf.kunde, &kunde);
    IstGanzzahl(kopf.vorgang, &vorgang);

    // The values every row of the document shares.
    Feldwerte kopfwerte;
    // An invoice fills Periode_re and Rechnung_nr and leaves Angebot_nr 0; any other type leaves
    // the invoice columns 0 and puts its number into Angebot_nr.
    kopfwerte.setzen(QStringLiteral("Firma"), Sitzung.AktuelleFirma)
        .setzen(QStringLiteral("Periode_re"), re ? nr.periode : 0)
        .setzen(QStringLiteral("Rechnung_nr"), re ? nr.nummer : 0)
        .setzen(QStringLiteral("Angebot_nr"), re ? 0 : nr.nummer)
        .setzen(QStringLiteral("Kunde"), kunde)
        .setzen(QStringLiteral("ID_VG"), vorgang)
        .setzen(QStringLiteral("Buchungsnummer"), kopf.buchungsnummer)
        .setzen(QStringLiteral("Kopftext"), kopf.kopftext)
        .setzen(QStringLiteral("Fusstext"), kopf.fusstext)
        .setzen(QStringLiteral("Rechnungsdatum"), datum)
        .setzen(QStringLiteral("Valutadatum"), datum)
        .setzen(QStringLiteral("Lieferdatum"), datum)
        .setzen(QStringLiteral("Angebotsdatum"), nullDatum)
        .setzen(QStringLiteral("Status"), vorschau ? Positionsstatus::Vorschau : Positionsstatus::Beleg)
        .setzen(QStringLiteral("Identifikation"), BelegIdentifikation(kopf.art))
        .setzen(QStringLiteral("ZahlungsStatus"), kKeineZahlung)
        .setzen(QStringLiteral("Rechnungsbetrag"), 0.0)
        .setzen(QStringLiteral("Aktionen"), QString())
        .setzen(QStringLiteral("Leistungszeitraum"), QString())
        .setzen(QStringLiteral("Erfassungzeit"), jetzt)
        .setzen(QStringLiteral("Benutzerdatum"), jetzt)
        .setzen(QStringLiteral("BereitsGeliefert"), 0.0)
        .setzen(QStringLiteral("BereitsVerrechnet"), 0.0)
        .setzen(QStringLiteral("LS_RE_TeilMenge"), 0.0);
    // The invoice of a preview leaves the registration period empty.
    if (!vorschau || !re)
        kopfwerte.setzen(QStringLiteral("Periode_an"), re ? 0 : nr.periode);
    // Preview rows carry the user's session; stored rows instead set the columns below to 0 or
    // empty, which preview rows leave out.
    if (vorschau) {
        kopfwerte.setzen(QStringLiteral("BenutzerSession"), Sitzung.BenutzerSession);
    } else {
        for (const char* s : {"Periode_ls", "Lieferschein_nr", "Periode_bv", "Barverkauf_nr", "Periode_au_merken",
                              "Auftrag_nr_merken"})
            kopfwerte.setzen(QString::fromLatin1(s), 0);
        // The quantity columns Menge1 to Menge30 start at 0 on every stored row.
        for (int i = 1; i <= 30; ++i)
            kopfwerte.setzen(QStringLiteral("Menge%1").arg(i), 0.0);
        // Only the change of an invoice keeps the paid amount and date recorded before the change;
        // a new document starts with 0 and a null date.
        const bool geaendert = re && kopf.aenderung;
        kopfwerte.setzen(QStringLiteral("Objektnummer"), objektWert(kopf.objektnummer))
            .setzen(QStringLiteral("OrtObjekt"), objektWert(kopf.ort))
            .setzen(QStringLiteral("Rechnungsbetrag_Bezahlt"), geaendert ? kopf.bezahltMerken : 0.0)
            .setzen(QStringLiteral("BezahltAm"),
                    geaendert && kopf.bezahltAmMerken.isValid() ? QVariant(kopf.bezahltAmMerken) : nullWert())
            .setzen(QStringLiteral("Hinweis"), kopf.hinweis);
        for (const char* s : {"Benutzer", "BenutzerSession", "Name_EKU", "Strasse_Hnr_EKU", "PLZ_EKU", "Ort_EKU",
                              "Lieferadresse_EKU"})
            kopfwerte.setzen(QString::fromLatin1(s), QString());
    }

    // The preview writes to its own table, so stored documents are never touched by it.
    const QString tabelle = vorschau ? QStringLiteral("ArtikelpositionenVorschau") : QStringLiteral("Artikelpositionen");
    // Prepared for the columns of the first row; every row sets the same ones.
    std::optional<Einfueger> einfueger;
    Kontingentbuchung kontingent;
    // Each article is looked up once; a document repeats its articles.
    QHash<QString, bool> artikelVorhanden;
    Artikelpruefung artikelPruefung(c);
    const int anzahl = static_cast<int>(zeilen.size());
    // Reports (0, total) first and then after every position, skipped ones included, so the count
    // reaches the total.
    if (fortschritt)
        fortschritt(0, anzahl);
    // The id advances only on written rows, while Position_X counts every row: for the rows A,
    // text only, B the ids are ersteId and ersteId+1 and Position_X is 1 and 3.
    int id = ersteId;
    int zaehler = 0;
    for (const LokaleZeile& z : zeilen) {
        ++zaehler;
        // Rows without an article are text rows in the scratch table; they are not stored.
        if (!z.artikel.trimmed().isEmpty()) {
            auto it = artikelVorhanden.constFind(z.artikel);
            if (it == artikelVorhanden.constEnd())
                it = artikelVorhanden.insert(z.artikel, artikelPruefung.vorhanden(z.artikel));
            // An unknown article throws in the middle of the loop; the rows already inserted are
            // undone by the caller's rollback.
            if (!*it)
                throw BelegFehler(tx("ex_5") + z.artikel);
            // Each row starts from a copy of the shared values and then sets its own columns.
            Feldwerte w = kopfwerte;
            w.setzen(QStringLiteral("ID_Artikelpositionen"), id++)
                .setzen(QStringLiteral("Position_X"), zaehler)
                .setzen(QStringLiteral("Artikel"), z.artikel)
                .setzen(QStringLiteral("ArtikelName"), z.artikelName)
                .setzen(QStringLiteral("Menge"), z.menge)
                .setzen(QStringLiteral("Preis"), z.preis)
                .setzen(QStringLiteral("Rabatt"), z.rabatt)
                .setzen(QStringLiteral("Einkaufspreis"), z.einkaufspreis)
                .setzen(QStringLiteral("MWST"), z.mwst)
                .setzen(QStringLiteral("Text"), z.text)
                .setzen(QStringLiteral("Zusatztext1"), z.zusatztext);
            // Info is kept only on stored rows.
            if (!vorschau)
                w.setzen(QStringLiteral("Info"), z.info);
            // Only stored invoices take from the contingent; previews and other document types
            // leave it unchanged.
            if (!vorschau && re)
                kontingent.nehmen(vorgang, z.artikel, z.menge);
            if (!einfueger)
                einfueger.emplace(c, tabelle, w.felder());
            // Runs the prepared insert with this row's values.
            einfueger->ausfuehren(w);
        }
        if (fortschritt)
            fortschritt(zaehler, anzahl);
    }
    // Booked after every row is inserted; when an insert or the article check throws, this
    // function books no contingent at all.
    kontingent.buchen();
}

// Rolls back, writes the protocol row and turns any failure into a
// TransaktionsFehler with its own text.
[[noreturn]] void transaktionGescheitert(const std::exception& e) {
    // Rolls back first, then writes a protocol entry cut to 150 characters and rethrows with the
    // original text.
    haupt().rollback();
    const QString m = fehlertext(e);
    Protokoll(cutToWidth(tx("ps_13") + m, 150));
    throw TransaktionsFehler(m);
}

// Picks the invoice key or the other key by document type and reads that setting as text.
QString einstellungsText(Belegart art, const char* re, const char* an) {
    return TEinstellungen::instanz().text(QString::fromLatin1(art == Belegart::Rechnung ? re : an));
}

// The same choice of key, read as a list of lines.
QStringList einstellungsZeilen(Belegart art, const char* re, const char* an) {
    return TEinstellungen::instanz().zeilen(QString::fromLatin1(art == Belegart::Rechnung ? re : an));
}

} // namespace

// ---------------------------------------------------------------- texts

namespace erfassungstexte {
QString KeineGueltigeKundeneingabe() { return tx("sm_20"); }
QString KundeNichtGefunden() { return tx("sm_21"); }
QString FirmaExistiertNicht() { return tx("sm_17"); }
QString GueltigenKundenEingeben() { return tx("sm_18"); }
QString ArtikelNichtImArtikelstamm() { return tx("sm_23"); }
// Two texts joined by a blank line.
QString KundeWaehrendErfassung() { return tx("sm_9") + QStringLiteral("\r\r") + tx("sm_10"); }
QString ArtikelNichtUebergebbar() { return tx("sm_11") + QStringLiteral("\r\r") + tx("sm_12"); }
QString TransaktionZurueckgesetzt() { return tx("sm_38"); }
QString RechnungAendernFrage(int nummer) {
    // A fixed German question, e.g. "Rechnung 17 ändern ?".
    return QStringLiteral("Rechnung ") + QString::number(nummer) + QStringLiteral(" ändern ?");
}
// A fixed German protocol line for a changed invoice.
QString RechnungGeaendertProtokoll(int nummer) {
    return QStringLiteral("Rechnung Nr: ") + QString::number(nummer) + QStringLiteral(" wurde geändert");
}
// Names the offending value and the range from -kPositionsGrenze to kPositionsGrenze, both
// formatted as amounts.
QString ZahlAusserhalb(const QString& was) {
    return was + QStringLiteral(" muss zwischen ") + formatBetrag(-kPositionsGrenze) + QStringLiteral(" und ") +
           formatBetrag(kPositionsGrenze) + QStringLiteral(" liegen.");
}
QString PositionGeloeschtProtokoll(int nummer) {
    return QStringLiteral("Rechnung Nr: ") + QString::number(nummer) + QStringLiteral(".Position wurde gelöscht!");
}
// Lists the missing articles comma-separated, with a warning that their positions would be lost on
// saving.
QString ArtikelFehlenFuerAenderung(int nummer, const QStringList& artikel) {
    return QStringLiteral("Rechnung ") + QString::number(nummer) +
           QStringLiteral(" kann nicht geändert werden!\r\rDiese Artikel gibt es im Artikelstamm nicht mehr: ") +
           artikel.join(QStringLiteral(", ")) +
           QStringLiteral("\r\rLegen sie die Artikel wieder an, sonst gingen ihre Positionen beim Speichern verloren.");
}
} // namespace erfassungstexte

// ---------------------------------------------------------------- header

TFeldPruefung KundeFeldVerlassen(const QString& text) {
    // Empty input returns the default result with gesetzt false. Input that is no whole number
    // shows a message, puts it into the name and asks to clear the field. A number of an unknown
    // customer shows KundeNichtGefunden but keeps the field and puts the invalid-input text as the
    // name. A known customer only fills the name.
    TFeldPruefung p;
    if (text.trimmed().isEmpty())
        return p;
    p.gesetzt = true;
    if (!IstGanzzahl(text)) {
        p.meldung = erfassungstexte::KeineGueltigeKundeneingabe();
        p.name = p.meldung;
        p.feldLeeren = true;
        return p;
    }
    const TKundenDaten k = KundenDatenLesen(firmaText(), text);
    if (k.Gefunden) {
        p.name = k.Name_KU;
    } else {
        p.meldung = erfassungstexte::KundeNichtGefunden();
        p.name = erfassungstexte::KeineGueltigeKundeneingabe();
    }
    return p;
}

// Follows KundeFeldVerlassen for the trip field, except that an unknown trip puts the same message
// into the name.
TFeldPruefung VorgangFeldVerlassen(const QString& text) {
    TFeldPruefung p;
    if (text.trimmed().isEmpty())
        return p;
    p.gesetzt = true;
    if (!IstGanzzahl(text)) {
        p.meldung = erfassungstexte::VorgangKeineZahl;
        p.name = p.meldung;
        p.feldLeeren = true;
        return p;
    }
    const TVorgangsDaten v = VorgangsDatenLesen(text);
    if (v.Gefunden) {
        p.name = v.Text_kurz;
    } else {
        p.meldung = erfassungstexte::KeineVorgangsdaten;
        p.name = p.meldung;
    }
    return p;
}

// The first failing check decides both the message and the field that gets the focus; an empty
// result means the header is valid.
TKopfPruefung KopfPruefen(const QString& kunde, const QString& vorgang) {
    if (!FirmenDatenLesen(Sitzung.AktuelleFirma).Gefunden)
        return {erfassungstexte::FirmaExistiertNicht(), KopfFokus::Keiner};
    // Sitzung.Waehrung is refreshed from the settings before the customer check, so it is set even
    // when that check fails.
    Sitzung.Waehrung = TEinstellungen::instanz().waehrung();
    if (!KundenDatenLesen(firmaText(), kunde).Gefunden)
        return {erfassungstexte::GueltigenKundenEingeben(), KopfFokus::Kunde};
    if (!VorgangsDatenLesen(vorgang).Gefunden)
        return {erfassungstexte::KeinGueltigerVorgang, KopfFokus::Vorgang};
    return {};
}

bool BuchungsnummerFehlt(const QString& buchungsnummer) { return buchungsnummer.trimmed().isEmpty(); }

// Returns -1 when the setting is no whole number, the same value PeriodeFehltText's caller would
// see for a setting holding -1.
int PeriodeEinstellung(Belegart art) {
    TEinstellungen& e = TEinstellungen::instanz();
    int periode = -1;
    if (!IstGanzzahl(art == Belegart::Rechnung ? e.periodeRe() : e.periodeAn(), &periode))
        return -1;
    return periode;
}

// The invoice text comes from the string table, the other one is a fixed text.
QString PeriodeFehltText(Belegart art) {
    return art == Belegart::Rechnung ? tx("sm_19") : erfassungstexte::AnmeldungsperiodeFehlt;
}

// Setting keys ending in ".Lines" hold multi-line texts, read here as a list.
QStringList KopftextVorschlag(Belegart art) {
    return einstellungsZeilen(art, "re_kopftextvorschlag_re.Lines", "re_kopftextvorschlag_an.Lines");
}

QStringList FusstextVorschlag(Belegart art) {
    return einstellungsZeilen(art, "re_fusstextvorschlag_re.Lines", "re_fusstextvorschlag_an.Lines");
}

// ---------------------------------------------------------------- local positions

QString LokalePositionenSql() { return QStringLiteral("select * from Artikelpositionen order by ID_Artikelposition"); }

// Empties the whole scratch table.
void LokaleTabelleLeeren() { lokal().execute(QStringLiteral("delete from Artikelpositionen")); }

// Replaces the scratch table in one local transaction: delete everything, then insert the
// positions in list order with consecutive ids from NeueIdArtikelpositionenLokal. Gesamt is
// computed with PositionsBetrag and never taken from the caller. An empty list leaves the table
// empty and never builds the insert.
void LokalePositionenSchreiben(const QList<TLokalePosition>& positionen) {
    Connection& c = lokal();
    Transaction t(c);
    c.execute(QStringLiteral("delete from Artikelpositionen"));
    std::optional<Einfueger> einfueger;
    int id = NeueIdArtikelpositionenLokal();
    for (const TLokalePosition& p : positionen) {
        Feldwerte w;
        w.setzen(QStringLiteral("ID_Artikelposition"), id++)
            .setzen(QStringLiteral("Artikel"), p.artikel)
            .setzen(QStringLiteral("ArtikelName"), p.artikelName)
            .setzen(QStringLiteral("Einheit"), p.einheit)
            .setzen(QStringLiteral("Menge"), p.menge)
            .setzen(QStringLiteral("Preis"), p.preis)
            .setzen(QStringLiteral("Rabatt"), p.rabatt)
            .setzen(QStringLiteral("Gesamt"), PositionsBetrag(p.preis, p.menge, p.rabatt))
            .setzen(QStringLiteral("Einkaufspreis"), p.einkaufspreis)
            .setzen(QStringLiteral("MWST"), p.mwst)
            .setzen(QStringLiteral("Text"), p.text)
            .setzen(QStringLiteral("Info"), p.info)
            .setzen(QStringLiteral("Zusatztext1"), p.zusatztext);
        if (!einfueger)
            einfueger.emplace(c, QStringLiteral("Artikelpositionen"), w.felder());
        einfueger->ausfuehren(w);
    }
    t.commit();
}

// The defaults of a new scratch row: empty texts, quantity 1, VAT code 1 and zeros elsewhere;
// bereichPruefen resets an unstored row to the same quantity, price and discount.
void LokaleZeileVorbelegen(DataSet& ds, int id) {
    ds.setValue(QStringLiteral("ID_Artikelposition"), id);
    for (const char* f : {"Artikel", "ArtikelName", "Text", "Einheit", "Info", "Zusatztext1", "Kopftext", "Fusstext",
                          "Baustein", "Formel", "Seriennummer", "Groessenbezeichnung"})
        ds.setValue(QString::fromLatin1(f), QString());
    ds.setValue(QStringLiteral("Menge"), 1.0);
    for (const char* f : {"Preis", "Rabatt", "Gesamt", "Einkaufspreis"})
        ds.setValue(QString::fromLatin1(f), 0.0);
    ds.setValue(QStringLiteral("MWST"), 1);
    ds.setValue(QStringLiteral("FormelDrucken"), 0);
    for (int i = 1; i <= 30; ++i)
        ds.setValue(QStringLiteral("Menge%1").arg(i), 0.0);
    ds.setValue(QStringLiteral("Groesse"), 0);
    ds.setValue(QStringLiteral("AnzahlTickets"), 0);
}

// An unknown article returns false and changes nothing. A known one replaces the typed article
// with the master's spelling and sets name, unit and VAT code through setzen, so unchanged values
// leave the row untouched.
bool ArtikelFeldVerlassen(DataSet& ds, int vorgang) {
    const TArtikelDaten a = ArtikelDatenLesen(ds.asString(QStringLiteral("Artikel")));
    if (!a.Gefunden)
        return false;
    // A row that was typed into is in edit (rows are posted as they are added).
    const bool inBearbeitung = ds.state() == DataSet::State::Edit;
    setzen(ds, QStringLiteral("Artikel"), a.Artikel);
    setzen(ds, QStringLiteral("ArtikelName"), a.Name_AR);
    setzen(ds, QStringLiteral("Einheit"), a.Einheit);
    setzen(ds, QStringLiteral("MWST"), a.MWST);
    // Price and total are only recalculated for a row already in edit with a non-zero quantity.
    if (inBearbeitung && ds.asDouble(QStringLiteral("Menge")) != 0)
        MengeVerlassen(ds, vorgang);
    return true;
}

namespace {

// NaN and infinity fail, as does any value beyond kPositionsGrenze in either direction.
bool imBereich(double zahl) { return std::isfinite(zahl) && std::abs(zahl) <= kPositionsGrenze; }

// Refuses a quantity, price or discount outside the range, or one that makes
// the total leave it: the row takes back what is stored for it (a row not
// stored yet its defaults), so neither the fields nor the total ever show a
// number that cannot be kept, and the refusal is thrown.
void bereichPruefen(DataSet& ds, double menge, double preis, double rabatt) {
    // The first failing value names the message, checked in the order quantity, price, discount,
    // and the total they give.
    QString was;
    if (!imBereich(menge))
        was = QStringLiteral("Die Menge");
    else if (!imBereich(preis))
        was = QStringLiteral("Der Einzelpreis");
    else if (!imBereich(rabatt))
        was = QStringLiteral("Der Rabatt");
    else if (!imBereich(PositionsBetrag(preis, menge, rabatt)))
        was = QStringLiteral("Der Gesamtbetrag");
    if (was.isEmpty())
        return;
    // The values of a row not yet stored in the scratch table.
    double alt[] = {1.0, 0.0, 0.0};
    // Reads the stored values by the row's id on the dataset's own connection.
    QSqlQuery q = ds.connection().query(
        QStringLiteral("select Menge, Preis, Rabatt from Artikelpositionen where ID_Artikelposition =:pid"),
        {{QStringLiteral("pid"), ds.value(QStringLiteral("ID_Artikelposition"))}});
    if (q.next())
        for (int i = 0; i < 3; ++i)
            alt[i] = q.value(i).toDouble();
    setzen(ds, QStringLiteral("Menge"), alt[0]);
    setzen(ds, QStringLiteral("Preis"), alt[1]);
    setzen(ds, QStringLiteral("Rabatt"), alt[2]);
    // Thrown only after the fields are reset, so the caller sees the old numbers along with the
    // message.
    throw BelegFehler(erfassungstexte::ZahlAusserhalb(was));
}

} // namespace

// Does nothing without an open current row or with a blank article. The price always becomes
// Preis1 of the trip's price data, replacing any typed price; the range check runs with that price
// before anything is set.
void MengeVerlassen(DataSet& ds, int vorgang) {
    if (!ds.isOpen() || ds.currentIndex() < 0)
        return;
    const QString artikel = ds.asString(QStringLiteral("Artikel"));
    if (artikel.trimmed().isEmpty())
        return;
    const double preis = PreisDatenLesen(artikel, vorgang).Preis1;
    bereichPruefen(ds, ds.asDouble(QStringLiteral("Menge")), preis, ds.asDouble(QStringLiteral("Rabatt")));
    setzen(ds, QStringLiteral("Preis"), preis);
    // Total recalculated from the dataset's values, then the row is posted.
    setzen(ds, QStringLiteral("Gesamt"), PositionsbetragBerechnen(&ds));
    ds.post();
}

// Only a row in edit is checked, recalculated and posted.
void PreisOderRabattVerlassen(DataSet& ds) {
    if (!ds.isEditing())
        return;
    bereichPruefen(ds, ds.asDouble(QStringLiteral("Menge")), ds.asDouble(QStringLiteral("Preis")),
                   ds.asDouble(QStringLiteral("Rabatt")));
    setzen(ds, QStringLiteral("Gesamt"), PositionsbetragBerechnen(&ds));
    ds.post();
}

// German format with two decimals and no group separator: 1234.5 becomes "1234,50".
QString PreisText(double preis) {
    QLocale l(QLocale::German, QLocale::Germany);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(preis, 'f', 2);
}

// The trip's three prices in order, leaving out those that are 0.
QStringList Preisliste(const QString& artikel, int vorgang) {
    const TPreisDaten p = PreisDatenLesen(artikel, vorgang);
    QStringList l;
    for (double preis : {p.Preis1, p.Preis2, p.Preis3})
        if (preis != 0)
            l << PreisText(preis);
    return l;
}

// Empty when the trip has no contingent row for the article, otherwise its available amount
// formatted.
QString Verfuegbarkeit(int vorgang, const QString& artikel) {
    QSqlQuery q = haupt().query(
        QStringLiteral("select * from KontingentZuVorgang where ID_VG =:pID_VG and Artikel =:pArtikel"),
        {{QStringLiteral("pID_VG"), vorgang}, {QStringLiteral("pArtikel"), artikel}});
    if (!q.next())
        return {};
    return formatBetrag(q.value(QStringLiteral("Verfuegbar")).toDouble());
}

// ---------------------------------------------------------------- saving

TBelegNummer BelegSpeichern(const TBelegKopf& kopf, const BelegAusgabe& ausgabe, const Fortschritt& fortschritt) {
    // The checks run before the transaction; everything after begin is undone by
    // transaktionGescheitert on any failure.
    const Vorbereitung v = vorbereiten(kopf.art, false);
    Connection& c = haupt();
    const bool re = kopf.art == Belegart::Rechnung;
    // Inside a transaction already open on the connection, the save neither begins nor commits it;
    // a failure still rolls back.
    const bool eigene = !c.inTransaction();
    try {
        if (eigene)
            c.begin();
        // Drawing the first row id takes the series lock: from here to the
        // commit no other workstation draws numbers or ids, and a change
        // sees the rows another change may just have committed.
        const int ersteId = NeueIdArtikelpositionen();
        TBelegNummer nr;
        // The colour mark set by hand on the invoice (a dunning mark) stays
        // through a change, like the paid amount.
        QVariant farbmarkierung;
        // A change keeps the number and starts the document's next version.
        std::optional<int> neueVersion;
        double betragAlt = 0;
        // A change keeps the invoice's period and number, reads its old rows, gives their
        // quantities back to the contingent and deletes them, so the new rows take their
        // quantities afresh.
        if (re && kopf.aenderung) {
            nr = {kopf.periodeMerken, kopf.nummerMerken};
            const Params schluessel{{QStringLiteral("pfirma"), Sitzung.AktuelleFirma},
                                    {QStringLiteral("pperiode"), nr.periode},
                                    {QStringLiteral("prechnung"), nr.nummer}};
            struct Alt {
                int vorgang;
                QString artikel;
                double menge;
            };
            QList<Alt> alt;
            {
                QSqlQuery q = c.query(QStringLiteral("select * from Artikelpositionen where Artikelpositionen.Firma "
                                                     "=:pfirma and Artikelpositionen.Periode_re =:pperiode and "
                                                     "Artikelpositionen.Rechnung_nr =:prechnung"),
                                      schluessel);
                while (q.next()) {
                    alt.push_back({q.value(QStringLiteral("ID_VG")).toInt(), q.value(QStringLiteral("Artikel")).toString(),
                                   q.value(QStringLiteral("Menge")).toDouble()});
                    // The stored invoice total is taken from the first old row.
                    if (alt.size() == 1)
                        betragAlt = q.value(QStringLiteral("Rechnungsbetrag")).toDouble();
                    // The first non-null colour mark among the old rows is kept.
                    if (farbmarkierung.isNull())
                        farbmarkierung = q.value(QStringLiteral("Farbmarkierung"));
                }
            }
            Kontingentbuchung zurueck;
            for (const Alt& a : alt)
                zurueck.nehmen(a.vorgang, a.artikel, -a.menge);
            zurueck.buchen();
            c.execute(QStringLiteral("delete from Artikelpositionen where Artikelpositionen.Firma =:pfirma and "
                                     "Artikelpositionen.Periode_re =:pperiode and Artikelpositionen.Rechnung_nr "
                                     "=:prechnung"),
                      schluessel);
        } else if (re) {
            nr.periode = v.periode;
            // -1 means no number could be drawn for the period.
            nr.nummer = LetzteRechnungsnummer(Sitzung.AktuelleFirma, v.periode);
            if (nr.nummer == -1)
                throw BelegFehler(tx("ex_4"));
        } else {
            nr.periode = v.periode;
            nr.nummer = LetzteAngebotsnummer(Sitzung.AktuelleFirma, v.periode);
            if (nr.nummer == -1)
                throw BelegFehler(erfassungstexte::KeineAnmeldenummer);
        }
        // The rows go in under the number just fixed, with ids starting at ersteId.
        zeilenSchreiben(kopf, nr, false, ersteId, v.zeilen, fortschritt);
        // Only a change can have read a mark, and it is written back onto all new rows of the
        // invoice.
        if (!farbmarkierung.isNull())
            c.execute(QStringLiteral("update Artikelpositionen set Farbmarkierung =:pfarbe where Firma =:pfirma and "
                                     "Periode_re =:pperiode and Rechnung_nr =:prechnung"),
                      {{QStringLiteral("pfarbe"), farbmarkierung},
                       {QStringLiteral("pfirma"), Sitzung.AktuelleFirma},
                       {QStringLiteral("pperiode"), nr.periode},
                       {QStringLiteral("prechnung"), nr.nummer}});
        const TBelegSchluessel beleg{Sitzung.AktuelleFirma, kopf.art, nr.periode, nr.nummer};
        // The new version starts with the total read from the old rows.
        if (re && kopf.aenderung)
            neueVersion = BelegAenderungBeginnen(beleg, betragAlt);
        // The caller's output runs inside the transaction, after the rows are written and before
        // the version is closed.
        if (ausgabe)
            ausgabe(nr.periode, nr.nummer);
        if (neueVersion) {
            // the total as issued, or as the rows hold it when nothing was issued
            const std::optional<TArchivEintrag> archiv = ArchivEintragLesen(beleg, *neueVersion);
            // The archived total of the new version when output archived one, otherwise the
            // largest Rechnungsbetrag among the rows.
            const double betragNeu =
                archiv ? archiv->gesamtbetrag
                       : c.scalar(QStringLiteral("select max(Rechnungsbetrag) from Artikelpositionen where Firma =:pfirma "
                                                 "and Periode_re =:pperiode and Rechnung_nr =:prechnung"),
                                  {{QStringLiteral("pfirma"), Sitzung.AktuelleFirma},
                                   {QStringLiteral("pperiode"), nr.periode},
                                   {QStringLiteral("prechnung"), nr.nummer}})
                             .toDouble();
            BelegAenderungAbschliessen(beleg, *neueVersion, betragNeu);
        }
        if (eigene)
            c.commit();
        return nr;
    } catch (const std::exception& e) {
        // Never returns, so the function needs no return after the catch.
        transaktionGescheitert(e);
    }
}

// Print sends the document to the printer; the other two modes empty the e-mail folder and produce
// the PDF there without printing, and Email then mails it with the subject and body taken from the
// settings for the document type.
void BelegAusgeben(Belegart art, Ausgabeart ausgabe, int periode, int nummer, int kunde) {
    const int firma = Sitzung.AktuelleFirma;
    // Builds the print job from the settings and picks the invoice or registration report by
    // document type.
    auto drucken = [&](bool inEmailOrdner, bool aufDrucker) {
        TDruckauftrag auftrag = DruckauftragNachEinstellungen(periode, nummer);
        auftrag.inEmailOrdner = inEmailOrdner;
        auftrag.drucken = aufDrucker;
        if (art == Belegart::Rechnung)
            dm_rechnungen.RechnungDrucken(auftrag);
        else
            dm_rechnungen.AnmeldungDrucken(auftrag);
    };
    switch (ausgabe) {
    case Ausgabeart::Drucken:
        drucken(false, true);
        break;
    case Ausgabeart::OhneDruck:
        dm_rechnungen.EmailOrdnerLeeren(fl_emailpdfs);
        drucken(true, false);
        break;
    case Ausgabeart::Email:
        dm_rechnungen.EmailOrdnerLeeren(fl_emailpdfs);
        drucken(true, false);
        dm_rechnungen.PdfPerEmailSenden(firma, kunde, einstellungsText(art, "ed_subject_re.Text", "ed_subject_an.Text"),
                                        fl_emailpdfs,
                                        einstellungsZeilen(art, "me_body_re.Lines", "me_body_an.Lines").join(u'\n'));
        break;
    }
}

// Deletes any earlier preview rows of this session first, then runs the same checks as a save.
TBelegVorschau BelegVorschau(const TBelegKopf& kopf, const Fortschritt& fortschritt) {
    VorschauSitzungLoeschen();
    const Vorbereitung v = vorbereiten(kopf.art, true);
    Connection& c = haupt();
    const bool re = kopf.art == Belegart::Rechnung;
    TBelegVorschau ergebnis;
    try {
        const bool eigene = !c.inTransaction();
        if (eigene)
            c.begin();
        // The number the next save would draw, read without holding the
        // series: nothing is reserved.
        TBelegNummer& nr = ergebnis.nr;
        nr.periode = v.periode;
        // The false argument reads the number without reserving it, so a save afterwards can still
        // draw it.
        nr.nummer = re ? LetzteRechnungsnummer(Sitzung.AktuelleFirma, v.periode, false)
                       : LetzteAngebotsnummer(Sitzung.AktuelleFirma, v.periode, false);
        if (nr.nummer == -1)
            throw BelegFehler(re ? tx("ex_4") : erfassungstexte::KeineAnmeldenummer);
        zeilenSchreiben(kopf, nr, true, NeueIdArtikelpositionenVorschau(), v.zeilen, fortschritt);
        // The twin report is laid out completely before anything is shown,
        // so the rows are gone again, and the transaction closed, before a
        // person looks at the preview: no other workstation waits for it.
        const TDruckauftrag auftrag = DruckauftragNachEinstellungen(nr.periode, nr.nummer);
        ergebnis.bericht = re ? VorschauRechnungDrucken(auftrag, Sitzung.BenutzerSession)
                              : VorschauAnmeldungDrucken(auftrag, Sitzung.BenutzerSession);
        // A report without pages is refused rather than shown empty.
        if (ergebnis.bericht.pageCount() == 0)
            throw BelegFehler(erfassungstexte::KeineVorschaudaten);
        // The preview rows are deleted again before the commit, so they never stay in the table.
        VorschauSitzungLoeschen();
        if (eigene)
            c.commit();
        return ergebnis;
    } catch (const std::exception& e) {
        // Rolls back before cleaning up, so the deletion runs outside the failed transaction; a
        // failure of the cleanup is swallowed so the original error is the one reported.
        c.rollback();
        try {
            VorschauSitzungLoeschen();
        } catch (const std::exception&) {
            // the next preview of this session removes them
        }
        transaktionGescheitert(e);
    }
}

// ---------------------------------------------------------------- changing an invoice

bool RechnungVorhanden(int periode, int nummer) {
    // Counts only rows with a non-zero invoice number and a status of at least 50.
    return haupt()
               .scalar(QStringLiteral("select count(*) from Artikelpositionen where Firma =:pfirma and Periode_re "
                                      "=:pperiode and Rechnung_nr =:prechnung and Rechnung_nr <> 0 and Status >= 50"),
                       {{QStringLiteral("pfirma"), Sitzung.AktuelleFirma},
                        {QStringLiteral("pperiode"), periode},
                        {QStringLiteral("prechnung"), nummer}})
               .toInt() > 0;
}

// Loads an invoice for a change: it refuses when an article is missing from the master, then reads
// the header from the first row and every position, overwrites the scratch table and writes a
// protocol line.
TRechnungAenderung RechnungAendernLaden(int periode, int nummer) {
    Connection& c = haupt();
    const Params schluessel{{QStringLiteral("pfirma"), Sitzung.AktuelleFirma},
                            {QStringLiteral("pperiode"), periode},
                            {QStringLiteral("prechnung"), nummer}};
    QStringList fehlend;
    {
        // The join below drops rows whose article is gone from the master, so such invoices are
        // refused up front with the distinct missing articles, sorted.
        QSqlQuery q = c.query(
            QStringLiteral("select distinct Artikelpositionen.Artikel from Artikelpositionen where Artikelpositionen.Firma "
                           "=:pfirma and Artikelpositionen.Periode_re =:pperiode and Artikelpositionen.Rechnung_nr "
                           "=:prechnung and not exists (select 1 from Artikelstamm where Artikelstamm.Artikel = "
                           "Artikelpositionen.Artikel) order by Artikelpositionen.Artikel"),
            schluessel);
        while (q.next())
            fehlend << q.value(0).toString();
    }
    if (!fehlend.isEmpty())
        throw BelegFehler(erfassungstexte::ArtikelFehlenFuerAenderung(nummer, fehlend));

    TRechnungAenderung a;
    QList<TLokalePosition> positionen;
    {
        // The rows are joined with article, customer and trip; a row lacking any of them does not
        // appear. They are sorted by delivery note, registration and Position_X.
        QSqlQuery q = c.query(
            QStringLiteral(
                "select Artikelpositionen.*, Artikelstamm.Name_AR, Artikelstamm.Einheit, KS.Name_KU,KS.Strasse_Hnr,KS.PLZ,"
                "KS.Ort, VG.Text_kurz from Artikelpositionen,Artikelstamm,Kundenstamm KS,Vorgaenge VG where "
                "Artikelpositionen.Firma =:pfirma and Artikelpositionen.Periode_re =:pperiode and "
                "Artikelpositionen.Rechnung_nr =:prechnung and Artikelstamm.Artikel = Artikelpositionen.Artikel and "
                "KS.Firma = Artikelpositionen.Firma and KS.Kunde = Artikelpositionen.Kunde and VG.ID_VG = "
                "Artikelpositionen.ID_VG order by "
                "Artikelpositionen.Periode_ls,Lieferschein_nr,Artikelpositionen.Periode_an,Angebot_nr,Artikelpositionen."
                "Position_X"),
            schluessel);
        auto text = [&q](const char* f) { return q.value(QString::fromLatin1(f)).toString(); };
        auto zahl = [&q](const char* f) { return q.value(QString::fromLatin1(f)).toDouble(); };
        // A null object number becomes "0", which objektWert turns back into null on saving.
        auto objekt = [&q](const char* f) {
            const QVariant v = q.value(QString::fromLatin1(f));
            return v.isNull() ? QStringLiteral("0") : QString::number(v.toInt());
        };
        while (q.next()) {
            // The header fields are taken from the first row only.
            if (positionen.isEmpty()) {
                a.periode = periode;
                a.nummer = nummer;
                a.datum = toDateTime(q.value(QStringLiteral("Rechnungsdatum"))).date();
                a.kunde = QString::number(q.value(QStringLiteral("Kunde")).toInt());
                a.kundenname = text("Name_KU");
                a.vorgang = QString::number(q.value(QStringLiteral("ID_VG")).toInt());
                a.vorgangsname = text("Text_kurz");
                a.buchungsnummer = text("Buchungsnummer");
                a.hinweis = text("Hinweis");
                a.objektnummer = objekt("Objektnummer");
                a.ort = objekt("OrtObjekt");
                a.kopftext = text("Kopftext");
                a.fusstext = text("Fusstext");
                a.bezahlt = zahl("Rechnungsbetrag_Bezahlt");
                a.bezahltAm = toDateTime(q.value(QStringLiteral("BezahltAm")));
            }
            TLokalePosition p;
            p.artikel = text("Artikel");
            p.menge = zahl("Menge");
            p.preis = zahl("Preis");
            p.rabatt = zahl("Rabatt");
            p.text = text("Text");
            p.artikelName = text("ArtikelName");
            p.info = text("Info");
            p.einheit = text("Einheit");
            p.einkaufspreis = zahl("Einkaufspreis");
            p.mwst = static_cast<int>(zahl("MWST"));
            p.zusatztext = text("Zusatztext1");
            positionen << p;
        }
    }
    // No rows means no invoice to change.
    if (positionen.isEmpty())
        throw BelegFehler(erfassungstexte::KeineAenderungsdaten);
    // Replaces whatever was in the scratch table with the invoice's positions.
    LokalePositionenSchreiben(positionen);
    a.positionen = static_cast<int>(positionen.size());
    // The protocol line is written when the invoice is loaded, before any save.
    Protokoll(erfassungstexte::RechnungGeaendertProtokoll(nummer));
    return a;
}

} // namespace zelvano
