/*
 * Holds what the booking dialog of a plan object runs on the database: its message texts, the
 * statements of its lists, the positions a booking hands to document entry, and small checks of
 * typed customer data. BuchungsPositionen() runs the artikel statement for a bill recipient, reads
 * every row first, then looks each article up once, and builds the positions with KundeZeile() and
 * ArtikelNameMitObjekt(). GleicheAdresse() and KundennummerFeld() compare and parse input and do
 * not touch the database.
 */
#include "plan/objektbuchungen_logik.h"

#include "core/udm_main.h"
#include "platform/database.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zelvano {

namespace objektbuchungstexte {
// The field's caption is quoted in the message.
QString KeineKundennummer(const QString& feld) {
    return QStringLiteral("Bitte bei \"%1\" eine Kundennummer eingeben (-1 für keinen)!").arg(feld);
}
QString KundeFehlt(const QString& feld, int kunde) {
    return QStringLiteral("Kunde Nr. %1 bei \"%2\" existiert nicht im Kundenstamm!").arg(kunde).arg(feld);
}
QString RechnungsempfaengerFehlt(int kunde) {
    return QStringLiteral("Der Rechnungsempfänger Nr. %1 existiert nicht mehr im Kundenstamm.\r\rBitte bei diesem "
                          "Kunden einen anderen Rechnungsempfänger wählen und speichern!")
        .arg(kunde);
}
} // namespace objektbuchungstexte

namespace objektbuchungssql {
// The assignment's tab is renamed OrtLasche because Kundenstamm.* already brings a column named
// Ort.
const QString kunden = QStringLiteral(
    "select Kundenstamm.* ,KundenZuVorgangsObjekt.ID_VG,KundenZuVorgangsObjekt.Tischnummer,"
    "KundenZuVorgangsObjekt.Rechnungsempfaenger ,KundenZuVorgangsObjekt.Vermittler,KundenZuVorgangsObjekt.Ort as "
    "OrtLasche from KundenZuVorgangsObjekt,Kundenstamm where KundenZuVorgangsObjekt.Firma =:pfirma and "
    "KundenZuVorgangsObjekt.ID_VG =:pID_VG and KundenZuVorgangsObjekt.Ort =:pOrt and "
    "KundenZuVorgangsObjekt.Tischnummer =:pTischnummer and Kundenstamm.Firma = KundenZuVorgangsObjekt.Firma and "
    "Kundenstamm.Kunde = KundenZuVorgangsObjekt.Kunde");

// The company too: customer numbers are counted per company.
const QString kunde = QStringLiteral("select * from Kundenstamm where Firma =:pfirma and Kunde =:pKunde");

// An assignment stored without a bill recipient (-1) pays for itself.
const QString artikel = QStringLiteral(
    "select KontingentZuVorgang.*,Kundenstamm.Kunde,Kundenstamm.Name_KU,Kundenstamm.PLZ,Kundenstamm.Ort,"
    "Kundenstamm.Strasse_Hnr, GastroObjekte.Tischnummer from KundenZuVorgangsObjekt,Kundenstamm,GastroObjekte,"
    "KontingentZuVorgang where KundenZuVorgangsObjekt.Firma =:pfirma and KundenZuVorgangsObjekt.ID_VG =:pID_VG and "
    "(KundenZuVorgangsObjekt.Rechnungsempfaenger=:pKunde or (KundenZuVorgangsObjekt.Rechnungsempfaenger = -1 and "
    "KundenZuVorgangsObjekt.Kunde =:pKunde)) and Kundenstamm.Firma = KundenZuVorgangsObjekt.Firma and "
    "Kundenstamm.Kunde = KundenZuVorgangsObjekt.Kunde and GastroObjekte.ID_VG= KundenZuVorgangsObjekt.ID_VG and "
    "GastroObjekte.Ort = KundenZuVorgangsObjekt.Ort and GastroObjekte.Tischnummer = "
    "KundenZuVorgangsObjekt.Tischnummer and KontingentZuVorgang.ID_VG = GastroObjekte.ID_VG and "
    "KontingentZuVorgang.Tischtyp = GastroObjekte.ID_TypNr order by KontingentZuVorgang.Artikel, "
    "GastroObjekte.Ort, GastroObjekte.Tischnummer");

namespace {
// One row per document: every column that is not the key is taken as its
// largest value, so that positions differing in a note still give one row.
// Registrations carry their date in Rechnungsdatum too.
QString belege(const QString& periode, const QString& nummer) {
    // %1 is the period column and %2 the document number column; the grouping is by company,
    // period and number. Rows whose number is 0 and rows below status 50 are left out.
    return QStringLiteral(
               "select Artikelpositionen.Firma, Artikelpositionen.%1, Artikelpositionen.%2, "
               "MAX(Artikelpositionen.Rechnungsdatum) as Datum, MAX(Artikelpositionen.FarbMarkierung) as FarbMarkierung, "
               "MAX(Vorgaenge.Text_kurz) as Text_kurz, MAX(Artikelpositionen.Buchungsnummer) as Buchungsnummer, "
               "MAX(Artikelpositionen.Kunde) as Kunde, MAX(Kundenstamm.Name_KU) as Name_KU, "
               "MAX(Artikelpositionen.Rechnungsbetrag) as Rechnungsbetrag, MAX(Artikelpositionen.Hinweis) as Hinweis, "
               "MAX(Artikelpositionen.Objektnummer) as Objektnummer, MAX(Artikelpositionen.OrtObjekt) as OrtObjekt "
               "from Artikelpositionen left join Vorgaenge on Vorgaenge.ID_VG = Artikelpositionen.ID_VG "
               "left join Kundenstamm on Kundenstamm.Firma = Artikelpositionen.Firma and Kundenstamm.Kunde = "
               "Artikelpositionen.Kunde where Artikelpositionen.Firma =:pfirma and Artikelpositionen.ID_VG =:pID_VG "
               "and Artikelpositionen.Kunde =:pKunde and Artikelpositionen.%2 <> 0 and Artikelpositionen.Status >= 50 "
               "group by Artikelpositionen.Firma, Artikelpositionen.%1, Artikelpositionen.%2")
        .arg(periode, nummer);
}
} // namespace

// Registrations are grouped by Periode_an and Angebot_nr, invoices by Periode_re and Rechnung_nr.
const QString anmeldungen = belege(QStringLiteral("Periode_an"), QStringLiteral("Angebot_nr"));
const QString rechnungen = belege(QStringLiteral("Periode_re"), QStringLiteral("Rechnung_nr"));
} // namespace objektbuchungssql

// leftJustified pads without cutting, so a number longer than 10 digits stays whole. Example: 42,
// "Meier", "Hauptstr. 1" gives "Kunde: 42" with eight blanks, then "Meier   Strasse: Hauptstr. 1".
QString KundeZeile(int kunde, const QString& name, const QString& strasse) {
    const QString zeile = QStringLiteral("Kunde: ") + QString::number(kunde).leftJustified(10, u' ') + name +
                          QStringLiteral("   Strasse: ") + strasse;
    return zeile.left(200);
}

// Example: "Menü" and seat 7 give "Menü 7". A 60-character name and seat 12 give the name's first
// 47 characters, trimmed, then " 12", at most 50 in all. An empty name gives "7".
QString ArtikelNameMitObjekt(const QString& name, int tischnummer) {
    constexpr int Laenge = 50;
    const QString nummer = QString::number(tischnummer);
    const QString ganz = (name + u' ' + nummer).trimmed();
    if (ganz.size() <= Laenge)
        return ganz;
    // Too long for the position: the name gives way, the seat stays.
    return (name.left(Laenge - nummer.size() - 1).trimmed() + u' ' + nummer).trimmed();
}

QList<TLokalePosition> BuchungsPositionen(int firma, int idVg, int rechnungsempfaenger, int kundeDerZuordnung,
                                          bool rechnung) {
    QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(objektbuchungssql::artikel,
                                                          {{QStringLiteral("pfirma"), firma},
                                                           {QStringLiteral("pID_VG"), idVg},
                                                           {QStringLiteral("pKunde"), rechnungsempfaenger}});
    // Column positions are looked up once from the result's record rather than by name for every
    // row.
    const QSqlRecord r = q.record();
    const int iArtikel = r.indexOf(QStringLiteral("Artikel"));
    const int iMenge = r.indexOf(QStringLiteral("Menge1"));
    const int iPreis = r.indexOf(QStringLiteral("Preis1"));
    const int iEinkauf = r.indexOf(QStringLiteral("Einkaufspreis"));
    const int iMwst = r.indexOf(QStringLiteral("MWST"));
    const int iKunde = r.indexOf(QStringLiteral("Kunde"));
    const int iName = r.indexOf(QStringLiteral("Name_KU"));
    const int iStrasse = r.indexOf(QStringLiteral("Strasse_Hnr"));
    const int iTisch = r.indexOf(QStringLiteral("Tischnummer"));
    // The "Kunde: " text is added only on an invoice, and only when the dialog's customer is not
    // the bill recipient.
    const bool fremderKunde = rechnung && rechnungsempfaenger != kundeDerZuordnung;
    // All rows first: the article look-ups run on the same connection,
    // which on a server would discard the rest of a result still being read.
    struct Zeile {
        TLokalePosition p;
        int tischnummer = 0;
    };
    QList<Zeile> zeilen;
    while (q.next()) {
        Zeile z;
        z.p.artikel = q.value(iArtikel).toString();
        z.p.menge = q.value(iMenge).toDouble();
        z.p.preis = q.value(iPreis).toDouble();
        z.p.rabatt = 0;
        z.p.einkaufspreis = q.value(iEinkauf).toDouble();
        z.p.mwst = q.value(iMwst).toInt();
        z.tischnummer = q.value(iTisch).toInt();
        if (fremderKunde)
            z.p.text = KundeZeile(q.value(iKunde).toInt(), q.value(iName).toString(), q.value(iStrasse).toString());
        zeilen << z;
    }
    // finish() releases the result before the article look-ups use the connection.
    q.finish();
    // Each article is read at most once. Example: three seats booking the same article cause one
    // ArtikelDatenLesen() call.
    QHash<QString, TArtikelDaten> gelesen;
    QList<TLokalePosition> positionen;
    for (Zeile& z : zeilen) {
        if (!gelesen.contains(z.p.artikel))
            gelesen.insert(z.p.artikel, ArtikelDatenLesen(z.p.artikel));
        const TArtikelDaten& a = gelesen[z.p.artikel];
        // Rows whose article is no longer found are dropped, so the result can hold fewer
        // positions than the query returned.
        if (!a.Gefunden)
            continue;
        z.p.einheit = a.Einheit;
        z.p.artikelName = rechnung ? ArtikelNameMitObjekt(a.Name_AR, z.tischnummer) : a.Name_AR;
        positionen << z.p;
    }
    return positionen;
}

// An unknown existing customer never matches.
bool GleicheAdresse(const TKundenDaten& vorhanden, const QString& name, const QString& strasse, const QString& plz) {
    if (!vorhanden.Gefunden)
        return false;
    // Each part is trimmed, so "Meier ", " Hauptstr. 1" and "12345" equal "Meier", "Hauptstr. 1"
    // and "12345".
    auto zeile = [](const QString& a, const QString& b, const QString& c) {
        return a.trimmed() + u' ' + b.trimmed() + u' ' + c.trimmed();
    };
    return zeile(vorhanden.Name_KU, vorhanden.Strasse_Hnr, vorhanden.PLZ) == zeile(name, strasse, plz);
}

// Examples: " 17 " gives 17 and "-1" gives -1; "-2", and any text IstGanzzahl rejects, give
// nullopt.
std::optional<int> KundennummerFeld(const QString& text) {
    int n = 0;
    if (!IstGanzzahl(text.trimmed(), &n) || n < -1)
        return std::nullopt;
    return n;
}

} // namespace zelvano
