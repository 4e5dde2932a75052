/*
 * Builds electronic invoices in the CII XML syntax from a stored invoice. ERechnungLesen collects
 * the positions, buyer, seller, bank data, tax breakdown and totals into a TERechnung, using the
 * invoice report query plus the customer and company rows. CiiXml then turns that record into XML
 * under either the EN 16931 or the XRechnung guideline. FacturXAnhang wraps the EN 16931 XML as a
 * PDF attachment named factur-x.xml. XRechnungSchreiben reads, converts and saves the XRechnung
 * file into a folder in one call. The helpers for country, unit and currency codes and the IBAN
 * check turn free-text master data into the codes the XML carries.
 */
#include "documents/erechnung.h"

#include "core/sitzung.h"
#include "core/u_strings.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "documents/positionen.h"
#include "documents/udm_rechnungen.h"
#include "finance/kassenbuch_logik.h"
#include "platform/database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocumentFragment>
#include <QXmlStreamWriter>
#include <cmath>

namespace zelvano {

namespace {

// The four CII namespaces. CiiXml declares them on the root with the prefixes rsm, ram, udt and
// qdt, so every element written through Cii carries one of these prefixes.
const QString kRsm = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString kRam = QStringLiteral("urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString kUdt = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString kQdt = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");

// Guideline identifiers written into ExchangedDocumentContext. The plain EN 16931 one is used for
// the Factur-X attachment and the XRechnung one for the XML file. The process identifier below is
// written only for XRechnung.
const QString kProfilEN16931 = QStringLiteral("urn:cen.eu:en16931:2017");
const QString kProfilXRechnung = QStringLiteral("urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
const QString kProzessXRechnung = QStringLiteral("urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");

// Collapses every run of whitespace, line breaks included, into one space and trims the ends, so
// multi-line master data becomes a single XML text line.
QString einfach(const QString& s) { return s.simplified(); }

// Text that Qt does not take for rich text is returned unchanged; only HTML-like text goes through
// a document fragment to strip the tags.
QString klartext(const QString& s) {
    if (!Qt::mightBeRichText(s))
        return s;
    return QTextDocumentFragment::fromHtml(s).toPlainText();
}

// Rounds to cents through the shared AufCentRunden, so the XML amounts match those of the printed
// invoice.
double cent(double v) { return AufCentRunden(v); }

// Amounts with two decimals and a point; -0.00 is 0.00.
QString betrag(double v) {
    // A rounded negative zero compares equal to 0, so it is replaced by a plain 0.0 and never
    // printed as "-0.00".
    const double r = cent(v);
    return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

// Quantities and unit prices: as many decimals as they have, at most four.
QString zahl(double v, int minStellen = 0) {
    // Rounds to four decimals, then chops trailing zeros while more than minStellen decimals
    // remain. For example, 2.5 becomes "2.5000" and then "2.5", or "2.50" with minStellen 2; 3.0
    // becomes "3." and then "3".
    QString s = QString::number(std::round(v * 10000.0) / 10000.0, 'f', 4);
    while (s.contains(u'.') && s.endsWith(u'0') && s.size() - s.indexOf(u'.') - 1 > minStellen)
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A tiny negative value rounds to "-0.0000", which ends as "-0" after chopping, and is written
    // as "0".
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s;
}

// Tax rates always keep at least two decimals, so 20 is written "20.00" and 7.7 is written "7.70".
QString satzText(double v) { return zahl(v, 2); }

// Dates from the query go through toDateTime, and only the date part is kept.
QDate datum(const QVariant& v) { return toDateTime(v).date(); }

} // namespace

// ---------------------------------------------------------------- helpers

bool IstGueltigeIban(const QString& eingabe) {
    // All whitespace is removed and the letters uppercased first, so "de12 3456…" and "DE123456…"
    // are treated alike.
    QString iban = eingabe;
    iban.remove(QRegularExpression(QStringLiteral("\\s")));
    iban = iban.toUpper();
    // Shape check: two letters, two check digits, then 11 to 30 letters or digits. Anything else
    // fails before the checksum is computed.
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    if (!form.match(iban).hasMatch())
        return false;
    // The mod-97 check moves the first four characters to the end. Letters count as 10 to 35,
    // which are two digits, so the running remainder is multiplied by 100 for them and by 10 for
    // digits. Working digit by digit keeps the number small instead of building one huge integer;
    // a valid IBAN leaves remainder 1.
    const QString umgestellt = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar ch : umgestellt) {
        const int wert = ch.isDigit() ? ch.digitValue() : ch.unicode() - 'A' + 10;
        rest = wert >= 10 ? (rest * 100 + wert) % 97 : (rest * 10 + wert) % 97;
    }
    return rest == 1;
}

// Maps a country name or code to a two-letter code. Names are matched in lowercase, and Südtirol
// maps to IT.
QString LaenderCode(const QString& land) {
    static const QHash<QString, QString> namen = {
        {QStringLiteral("österreich"), QStringLiteral("AT")},  {QStringLiteral("deutschland"), QStringLiteral("DE")},
        {QStringLiteral("schweiz"), QStringLiteral("CH")},     {QStringLiteral("liechtenstein"), QStringLiteral("LI")},
        {QStringLiteral("italien"), QStringLiteral("IT")},     {QStringLiteral("frankreich"), QStringLiteral("FR")},
        {QStringLiteral("niederlande"), QStringLiteral("NL")}, {QStringLiteral("belgien"), QStringLiteral("BE")},
        {QStringLiteral("luxemburg"), QStringLiteral("LU")},   {QStringLiteral("dänemark"), QStringLiteral("DK")},
        {QStringLiteral("polen"), QStringLiteral("PL")},       {QStringLiteral("tschechien"), QStringLiteral("CZ")},
        {QStringLiteral("slowakei"), QStringLiteral("SK")},    {QStringLiteral("ungarn"), QStringLiteral("HU")},
        {QStringLiteral("slowenien"), QStringLiteral("SI")},   {QStringLiteral("kroatien"), QStringLiteral("HR")},
        {QStringLiteral("spanien"), QStringLiteral("ES")},     {QStringLiteral("portugal"), QStringLiteral("PT")},
        {QStringLiteral("griechenland"), QStringLiteral("GR")}, {QStringLiteral("schweden"), QStringLiteral("SE")},
        {QStringLiteral("finnland"), QStringLiteral("FI")},    {QStringLiteral("irland"), QStringLiteral("IE")},
        {QStringLiteral("großbritannien"), QStringLiteral("GB")}, {QStringLiteral("vereinigtes königreich"), QStringLiteral("GB")},
        {QStringLiteral("rumänien"), QStringLiteral("RO")},    {QStringLiteral("bulgarien"), QStringLiteral("BG")},
        {QStringLiteral("norwegen"), QStringLiteral("NO")},    {QStringLiteral("südtirol"), QStringLiteral("IT")},
    };
    const QString n = land.trimmed().toLower();
    // An empty or blank entry gives an empty code, which callers treat as unknown.
    if (n.isEmpty())
        return {};
    static const QRegularExpression code(QStringLiteral("^[a-z]{2}$"));
    // Any two-letter input is taken to be a code already and only uppercased, without being
    // checked against the table; "at" becomes "AT".
    if (code.match(n).hasMatch())
        return n.toUpper();
    // Unknown names return an empty string, the QHash default.
    return namen.value(n);
}

// Maps a free-text unit to a unit code. Matching is done in lowercase after trimming.
QString EinheitenCode(const QString& einheit) {
    static const QHash<QString, QString> codes = {
        {QStringLiteral("stk"), QStringLiteral("H87")},   {QStringLiteral("stück"), QStringLiteral("H87")},
        {QStringLiteral("st"), QStringLiteral("H87")},    {QStringLiteral("pers"), QStringLiteral("IE")},
        {QStringLiteral("person"), QStringLiteral("IE")}, {QStringLiteral("personen"), QStringLiteral("IE")},
        {QStringLiteral("pax"), QStringLiteral("IE")},    {QStringLiteral("nacht"), QStringLiteral("DAY")},
        {QStringLiteral("nächte"), QStringLiteral("DAY")}, {QStringLiteral("tag"), QStringLiteral("DAY")},
        {QStringLiteral("tage"), QStringLiteral("DAY")},  {QStringLiteral("std"), QStringLiteral("HUR")},
        {QStringLiteral("stunde"), QStringLiteral("HUR")}, {QStringLiteral("stunden"), QStringLiteral("HUR")},
        {QStringLiteral("woche"), QStringLiteral("WEE")}, {QStringLiteral("monat"), QStringLiteral("MON")},
        {QStringLiteral("km"), QStringLiteral("KMT")},    {QStringLiteral("kg"), QStringLiteral("KGM")},
        {QStringLiteral("l"), QStringLiteral("LTR")},     {QStringLiteral("m"), QStringLiteral("MTR")},
        {QStringLiteral("pauschal"), QStringLiteral("LS")}, {QStringLiteral("pauschale"), QStringLiteral("LS")},
        {QStringLiteral("psch"), QStringLiteral("LS")},
    };
    QString n = einheit.trimmed().toLower();
    // Trailing dots are removed, so "Stk." and "Std." find "stk" and "std".
    while (n.endsWith(u'.'))
        n.chop(1);
    // Every unit not in the table falls back to C62.
    return codes.value(n, QStringLiteral("C62"));
}

QString WaehrungsCode(const QString& kuerzel) {
    const QString k = kuerzel.trimmed();
    // An empty symbol, "€" or "euro" in any case all mean EUR.
    if (k.isEmpty() || k == QStringLiteral("€") || k.compare(QStringLiteral("euro"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("EUR");
    if (k == QStringLiteral("$"))
        return QStringLiteral("USD");
    if (k == QStringLiteral("£"))
        return QStringLiteral("GBP");
    if (k.compare(QStringLiteral("sfr"), Qt::CaseInsensitive) == 0 || k.compare(QStringLiteral("fr."), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CHF");
    // Any other three letters are taken as a currency code and uppercased ("chf" becomes "CHF").
    // Every remaining input falls back to EUR.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{3}$"));
    return code.match(k).hasMatch() ? k.toUpper() : QStringLiteral("EUR");
}

// ---------------------------------------------------------------- reading

bool IstERechnungsKunde(int firma, int kunde) {
    // A customer counts for e-invoicing when its ERechnung flag is 1 or it has a non-blank VAT
    // number. A missing customer row gives false.
    QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
        QStringLiteral("select ERechnung, UIDNummer from Kundenstamm where Firma = :pfirma and Kunde = :pkunde"),
        {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pkunde"), kunde}});
    if (!q.next())
        return false;
    return q.value(0).toInt() == 1 || !q.value(1).toString().trimmed().isEmpty();
}

namespace {

// The seller's country: a country named in the letterhead, else the prefix
// of the VAT number, else Germany.
QString verkaeuferLand(const QString& anschrift, const QString& uid) {
    // The letterhead may be HTML, so it is reduced to plain text and split into non-empty lines.
    const QStringList zeilen = klartext(anschrift).split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    // Lines are searched from the last to the first, so a country line at the bottom wins. A line
    // must be longer than two characters after trimming, because LaenderCode would take any
    // two-letter word as a code.
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
        const QString c = LaenderCode(*it);
        if (!c.isEmpty() && it->trimmed().size() > 2)
            return c;
    }
    const QString u = uid.trimmed().left(2).toUpper();
    // Only a VAT number starting with two letters yields a country. The prefix EL is stored as GR.
    if (u.size() == 2 && u[0].isLetter() && u[1].isLetter())
        return u == QStringLiteral("EL") ? QStringLiteral("GR") : u;
    return QStringLiteral("DE");
}

QString ohneLeerzeichen(const QString& s) {
    QString r = s;
    r.remove(QRegularExpression(QStringLiteral("\\s")));
    return r;
}

} // namespace

// Reads one stored invoice of a company into a TERechnung. Amounts are cent-rounded and have their
// signs normalised for the XML. It throws BelegFehler when the report query finds nothing.
TERechnung ERechnungLesen(int firma, int periode, int nummer) {
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    TERechnung r;
    r.firma = firma;
    r.periode = periode;
    r.nummer = nummer;
    const TMwStSaetze saetze = MwStSaetzeLesen();

    QSqlQuery q = c.query(RechnungsberichtSql(Belegart::Rechnung),
                          {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pperiode_re"), periode},
                           {QStringLiteral("prechnung_nr"), nummer}});
    const QSqlRecord rec = q.record();
    // Column positions are looked up once by name from the record, so the loop reads by index.
    auto idx = [&](const char* n) { return rec.indexOf(QLatin1String(n)); };
    const int iArtikel = idx("Artikel"), iArtikelName = idx("ArtikelName"), iNameAr = idx("Name_AR"), iEinheit = idx("Einheit"),
              iMenge = idx("Menge"), iPreis = idx("PreisU"), iRabatt = idx("Rabatt"), iMwst = idx("MWST"),
              iKunde = idx("Kunde"), iDatum = idx("Rechnungsdatum"), iBis = idx("ZahlungBis"), iLiefer = idx("Lieferdatum"),
              iValuta = idx("Valutadatum"), iMwstFaehig = idx("MWST_Faehig"), iInnerGem = idx("InnerGemLieferung");

    struct Roh {
        QString artikel, name, einheit;
        double menge, preis, rabatt, betrag;
        int gruppe;
    };
    QList<Roh> roh;
    bool mwstFaehig = true, innerGem = false;
    while (q.next()) {
        // The header fields are filled from the first row that is kept. If a first row is dropped
        // as a text line, roh is still empty and the next row fills them again.
        if (roh.isEmpty()) {
            r.kunde = q.value(iKunde).toInt();
            r.datum = datum(q.value(iDatum));
            mwstFaehig = q.value(iMwstFaehig).toInt() == 1;
            innerGem = q.value(iInnerGem).toInt() == 1;
            r.kaeufer.name = einfach(q.value(idx("Name_KU")).toString());
            r.kaeufer.kontakt = einfach(q.value(idx("Zusatzname_KU")).toString());
            r.kaeufer.strasse = einfach(q.value(idx("Kunden_Strasse")).toString());
            r.kaeufer.plz = einfach(q.value(idx("Kunden_PLZ")).toString());
            r.kaeufer.ort = einfach(q.value(idx("Kunden_Ort")).toString());
            r.kaeufer.uid = ohneLeerzeichen(q.value(idx("UIDNummer")).toString()).toUpper();
            r.kaeufer.email = q.value(idx("EMail1")).toString().trimmed();
            r.kaeufer.land = LaenderCode(q.value(idx("Kunden_Land")).toString());
        }
        // The due date is the latest ZahlungBis over all rows.
        const QDate bis = datum(q.value(iBis));
        if (bis.isValid() && (!r.faelligAm.isValid() || bis > r.faelligAm))
            r.faelligAm = bis;
        // The delivery date is the first valid Lieferdatum, checked row by row. For each row
        // Valutadatum is tried when Lieferdatum is empty, so a row's Valutadatum can win over a
        // later row's Lieferdatum.
        if (!r.lieferdatum.isValid())
            r.lieferdatum = datum(q.value(iLiefer));
        if (!r.lieferdatum.isValid())
            r.lieferdatum = datum(q.value(iValuta));
        Roh z;
        z.artikel = q.value(iArtikel).toString().trimmed();
        z.name = einfach(q.value(iArtikelName).toString());
        const QString nameAr = einfach(q.value(iNameAr).toString());
        // Name fallback order: ArtikelName, then Name_AR, then the article number when the name is
        // empty or just ".".
        if (z.name.isEmpty())
            z.name = nameAr;
        if (z.name.isEmpty() || z.name == QStringLiteral("."))
            z.name = z.artikel;
        z.einheit = EinheitenCode(q.value(iEinheit).toString());
        z.menge = q.value(iMenge).toDouble();
        z.preis = q.value(iPreis).toDouble();
        z.rabatt = q.value(iRabatt).toDouble();
        z.betrag = ReportBetrag(z.preis, z.menge, z.rabatt);
        z.gruppe = q.value(iMwst).toInt();
        // a text line of the printed invoice carries no amount
        if (nameAr == QStringLiteral(".") && z.betrag == 0)
            continue;
        roh << z;
    }
    // No position was kept and no customer was read, so the query returned no usable row. If all
    // rows were text lines, the customer number is set, and an invoice without lines is built
    // instead of throwing.
    if (roh.isEmpty() && r.kunde == 0)
        throw BelegFehler(QStringLiteral("Die Rechnung %1 (%2) wurde nicht gefunden.").arg(nummer).arg(periode));

    // customer and company rows of their own
    {
        // LeitwegID is required only for XRechnung. eRechnungsKunde uses the same rule as
        // IstERechnungsKunde, but with the VAT number already read from the report.
        QSqlQuery k = c.query(QStringLiteral("select ERechnung, LeitwegID from Kundenstamm where Firma = :pfirma and Kunde = :pkunde"),
                              {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pkunde"), r.kunde}});
        if (k.next()) {
            r.leitwegId = k.value(1).toString().trimmed();
            r.eRechnungsKunde = k.value(0).toInt() == 1 || !r.kaeufer.uid.isEmpty();
        }
        r.kaeufer.id = QString::number(r.kunde);
        QSqlQuery f = c.query(QStringLiteral("select Name_FI, Anschrift_FI, Strasse_FI, PLZ_FI, Ort_FI, Bankleitzahl, Bankkontonummer, "
                                             "Waehrungskuerzel, EMAIL1, UIDNummer_FI from Firmenstamm where Firma = :pfirma"),
                              {{QStringLiteral("pfirma"), firma}});
        if (f.next()) {
            r.verkaeufer.name = einfach(f.value(0).toString());
            r.verkaeufer.strasse = einfach(f.value(2).toString());
            r.verkaeufer.plz = einfach(f.value(3).toString());
            r.verkaeufer.ort = einfach(f.value(4).toString());
            r.verkaeufer.uid = ohneLeerzeichen(f.value(9).toString()).toUpper();
            r.verkaeufer.land = verkaeuferLand(f.value(1).toString(), r.verkaeufer.uid);
            r.verkaeufer.email = f.value(8).toString().trimmed();
            r.waehrung = WaehrungsCode(f.value(7).toString());
            // The stored account number becomes an IBAN only when it passes the checksum;
            // otherwise it is kept as a proprietary account ID, and CiiXml then writes payment
            // type 30 instead of 58.
            const QString konto = ohneLeerzeichen(f.value(6).toString()).toUpper();
            if (IstGueltigeIban(konto))
                r.iban = konto;
            else
                r.konto = konto;
            const QString blz = ohneLeerzeichen(f.value(5).toString()).toUpper();
            // The bank code is kept as a BIC only when it has the 8- or 11-character BIC shape;
            // otherwise no BIC is written.
            static const QRegularExpression bic(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
            if (bic.match(blz).hasMatch())
                r.bic = blz;
        }
        // When the customer's country is unknown, the first two characters of its VAT number are
        // used if the number is longer than two and starts with a letter; otherwise the seller's
        // country is used.
        if (r.kaeufer.land.isEmpty())
            r.kaeufer.land = r.kaeufer.uid.size() > 2 && r.kaeufer.uid[0].isLetter() ? r.kaeufer.uid.left(2) : r.verkaeufer.land;
        if (r.kaeufer.land == QStringLiteral("EL"))
            r.kaeufer.land = QStringLiteral("GR");
        // the contact of the seller: the user who issues the invoice
        const TAngestellteDaten& b = Sitzung.AktuellerBenutzer;
        r.verkaeufer.kontakt = einfach(b.Name.isEmpty() ? b.BenutzerLogin : b.Name);
        r.verkaeufer.telefon = b.Telefon.trimmed();
        // The user's e-mail is used only when the company row has none.
        if (!b.Email.trimmed().isEmpty())
            r.verkaeufer.email = r.verkaeufer.email.isEmpty() ? b.Email.trimmed() : r.verkaeufer.email;
    }

    // Signs: a credit note states its amounts positive (type 381); a line
    // with a negative price states it as a negative quantity.
    double summe = 0;
    for (const Roh& z : roh)
        summe += z.betrag;
    // the VAT decides like the printed invoice: groups first, then the total
    double netto[4] = {};
    double nettoSumme = 0;
    for (const Roh& z : roh) {
        if (z.gruppe >= 1 && z.gruppe <= 4)
            netto[z.gruppe - 1] += z.betrag;
        nettoSumme += z.betrag;
    }
    // The credit-note decision goes through BelegSummenAusNetto with per-group net sums and the
    // total, as for the printed invoice. Amounts in groups outside 1 to 4 count only in the total.
    const TBelegSummen gedruckt = BelegSummenAusNetto(netto, nettoSumme, saetze, mwstFaehig, false);
    // A document also counts as a credit note when it is not VAT-liable and its line sum is
    // negative. vz then flips every line amount, quantity and payment, so the XML states positive
    // amounts.
    r.gutschrift = gedruckt.gutschrift || (!mwstFaehig && summe < 0);
    const double vz = r.gutschrift ? -1.0 : 1.0;

    QMap<QPair<QString, double>, double> basis;
    for (const Roh& z : roh) {
        TERechnungsZeile l;
        l.artikel = z.artikel;
        l.name = z.name;
        l.einheit = z.einheit;
        l.rabatt = z.rabatt;
        // The unit price is always written unsigned, and a negative price moves its sign into the
        // quantity. On an invoice, price -20 with quantity 1 becomes price 20 and quantity -1. On
        // a credit note, price 20 with quantity -1 becomes quantity 1.
        const double preisVz = z.preis < 0 ? -1.0 : 1.0;
        l.preis = std::abs(z.preis);
        l.menge = vz * preisVz * z.menge;
        // Net unit price after the line discount: price 80 with 10 % discount gives 72.
        l.nettopreis = l.preis * (100.0 - z.rabatt) / 100.0;
        l.betrag = vz * z.betrag;
        // A document without VAT uses category AE for an intra-community delivery and E otherwise,
        // both at rate 0. A VAT-liable line gets the rate of its group: S when it is above 0, Z
        // for a zero rate or a group outside 1 to 4.
        if (!mwstFaehig) {
            l.kategorie = innerGem ? QStringLiteral("AE") : QStringLiteral("E");
            l.satz = 0;
        } else {
            l.satz = (z.gruppe >= 1 && z.gruppe <= 4) ? saetze.satz(z.gruppe) : 0;
            l.kategorie = l.satz > 0 ? QStringLiteral("S") : QStringLiteral("Z");
        }
        r.zeilensumme += l.betrag;
        // Line amounts are summed per category and rate pair. The QMap keeps the breakdown sorted
        // by category, then by rate.
        basis[{l.kategorie, l.satz}] += l.betrag;
        r.zeilen << l;
    }
    r.zeilensumme = cent(r.zeilensumme);
    for (auto it = basis.cbegin(); it != basis.cend(); ++it) {
        TERechnungsSteuer s;
        s.kategorie = it.key().first;
        s.satz = it.key().second;
        s.basis = cent(it.value());
        // The tax is computed on the cent-rounded basis of each breakdown: a basis of 100.00 at
        // rate 20 gives 20.00. The total tax is the sum of these rounded amounts, not the tax on
        // the whole net sum.
        s.betrag = cent(s.basis * s.satz / 100.0);
        if (s.kategorie == QStringLiteral("AE"))
            s.befreiungsgrund = QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers (Reverse Charge)");
        else if (s.kategorie == QStringLiteral("E"))
            s.befreiungsgrund = QStringLiteral("Steuerfreie Leistung");
        r.steuersumme += s.betrag;
        r.steuern << s;
    }
    r.steuersumme = cent(r.steuersumme);
    r.brutto = cent(r.zeilensumme + r.steuersumme);
    // the printed total may be rounded to 0.05: the difference is the rounding amount
    if (Sitzung.Rappenrundung)
        r.rundung = cent(AufFuenfRappenRunden(r.brutto) - r.brutto);
    // Payments come from SummeZahlungenErmitteln and get the same sign flip as the lines, so a
    // refund on a credit note counts as prepaid.
    r.bezahlt = cent(vz * SummeZahlungenErmitteln(c, firma, periode, nummer));
    // Amount due = gross total − paid + rounding. For example, gross 119.00, paid 50.00 and no
    // rounding give 69.00. A gross of 12.33 printed as 12.35 gives rounding 0.02, and 12.35 is
    // due.
    r.zahlbetrag = cent(r.brutto - r.bezahlt + r.rundung);
    return r;
}

// ---------------------------------------------------------------- writing

namespace {

// Thin helper around a QXmlStreamWriter that writes into the caller's byte array. Every start must
// be closed by one ende in nested order, and plain text elements go into the ram namespace.
class Cii {
public:
    explicit Cii(QByteArray* ziel) : w(ziel) { w.setAutoFormatting(true); }
    QXmlStreamWriter w;

    void start(const QString& ns, const QString& name) { w.writeStartElement(ns, name); }
    void ende() { w.writeEndElement(); }
    void text(const QString& name, const QString& wert) { w.writeTextElement(kRam, name, wert); }
    // Blank or whitespace-only values leave out the whole element.
    void textWennDa(const QString& name, const QString& wert) {
        if (!wert.trimmed().isEmpty())
            text(name, wert);
    }
    // currencyID is written only when a currency is passed; CiiXml passes it only for
    // TaxTotalAmount.
    void betragElement(const QString& name, double wert, const QString& waehrung = {}) {
        start(kRam, name);
        if (!waehrung.isEmpty())
            w.writeAttribute(QStringLiteral("currencyID"), waehrung);
        w.writeCharacters(betrag(wert));
        ende();
    }
    void datumElement(const QString& name, const QDate& d) {
        start(kRam, name);
        start(kUdt, QStringLiteral("DateTimeString"));
        w.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
        // The date is written as yyyyMMdd inside a udt:DateTimeString, with the format attribute
        // the writer sets.
        w.writeCharacters(d.toString(QStringLiteral("yyyyMMdd")));
        ende();
        ende();
    }
    void kennzeichen(const QString& name, bool wert) {
        start(kRam, name);
        w.writeTextElement(kUdt, QStringLiteral("Indicator"), wert ? QStringLiteral("true") : QStringLiteral("false"));
        ende();
    }
    void idMitSchema(const QString& name, const QString& schema, const QString& wert) {
        start(kRam, name);
        w.writeAttribute(QStringLiteral("schemeID"), schema);
        w.writeCharacters(wert);
        ende();
    }

    // Writes one party in schema order: ID, name, optional contact, postal address, optional
    // e-mail URI and optional VAT registration. The contact block appears only when a person name,
    // phone or e-mail exists. Name and CountryID are written even when empty.
    void partei(const QString& element, const TERechnungsPartei& p, bool mitKontakt, bool mitEmailAdresse) {
        start(kRam, element);
        textWennDa(QStringLiteral("ID"), p.id);
        text(QStringLiteral("Name"), p.name);
        if (mitKontakt && (!p.kontakt.isEmpty() || !p.telefon.isEmpty() || !p.email.isEmpty())) {
            start(kRam, QStringLiteral("DefinedTradeContact"));
            textWennDa(QStringLiteral("PersonName"), p.kontakt);
            if (!p.telefon.isEmpty()) {
                start(kRam, QStringLiteral("TelephoneUniversalCommunication"));
                text(QStringLiteral("CompleteNumber"), p.telefon);
                ende();
            }
            if (!p.email.isEmpty()) {
                start(kRam, QStringLiteral("EmailURIUniversalCommunication"));
                text(QStringLiteral("URIID"), p.email);
                ende();
            }
            ende();
        }
        start(kRam, QStringLiteral("PostalTradeAddress"));
        textWennDa(QStringLiteral("PostcodeCode"), p.plz);
        textWennDa(QStringLiteral("LineOne"), p.strasse);
        textWennDa(QStringLiteral("CityName"), p.ort);
        text(QStringLiteral("CountryID"), p.land);
        ende();
        if (mitEmailAdresse && !p.email.isEmpty()) {
            start(kRam, QStringLiteral("URIUniversalCommunication"));
            idMitSchema(QStringLiteral("URIID"), QStringLiteral("EM"), p.email);
            ende();
        }
        if (!p.uid.isEmpty()) {
            start(kRam, QStringLiteral("SpecifiedTaxRegistration"));
            idMitSchema(QStringLiteral("ID"), QStringLiteral("VA"), p.uid);
            ende();
        }
        ende();
    }

    // The tax fields of a line. The header breakdown in CiiXml writes the same fields itself,
    // because there CalculatedAmount has to come first.
    void steuer(const QString& kategorie, double satz) {
        text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
        text(QStringLiteral("CategoryCode"), kategorie);
        text(QStringLiteral("RateApplicablePercent"), satzText(satz));
    }
};

} // namespace

// Writes the whole CII document for a TERechnung. For XRechnung a Leitweg-ID is required, and its
// absence throws BelegFehler before anything is written.
QByteArray CiiXml(const TERechnung& r, ERechnungsFormat format) {
    const bool xr = format == ERechnungsFormat::XRechnung;
    if (xr && r.leitwegId.isEmpty())
        throw BelegFehler(QStringLiteral("Für den Kunden %1 ist keine Leitweg-ID hinterlegt.\r\r"
                                         "Ohne Leitweg-ID kann keine XRechnung erzeugt werden.")
                              .arg(r.kaeufer.name));
    QByteArray out;
    Cii x(&out);
    QXmlStreamWriter& w = x.w;
    w.writeStartDocument();
    // Namespaces are declared before the root element is opened, so they land on the root and the
    // prefixes apply throughout.
    w.writeNamespace(kRsm, QStringLiteral("rsm"));
    w.writeNamespace(kRam, QStringLiteral("ram"));
    w.writeNamespace(kUdt, QStringLiteral("udt"));
    w.writeNamespace(kQdt, QStringLiteral("qdt"));
    x.start(kRsm, QStringLiteral("CrossIndustryInvoice"));

    x.start(kRsm, QStringLiteral("ExchangedDocumentContext"));
    if (xr) {
        x.start(kRam, QStringLiteral("BusinessProcessSpecifiedDocumentContextParameter"));
        x.text(QStringLiteral("ID"), kProzessXRechnung);
        x.ende();
    }
    x.start(kRam, QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
    x.text(QStringLiteral("ID"), xr ? kProfilXRechnung : kProfilEN16931);
    x.ende();
    x.ende();

    x.start(kRsm, QStringLiteral("ExchangedDocument"));
    // The document ID is the invoice number only; the period appears only in the payment
    // reference.
    x.text(QStringLiteral("ID"), QString::number(r.nummer));
    x.text(QStringLiteral("TypeCode"), r.gutschrift ? QStringLiteral("381") : QStringLiteral("380"));
    x.start(kRam, QStringLiteral("IssueDateTime"));
    x.start(kUdt, QStringLiteral("DateTimeString"));
    w.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
    w.writeCharacters(r.datum.toString(QStringLiteral("yyyyMMdd")));
    x.ende();
    x.ende();
    x.ende();

    x.start(kRsm, QStringLiteral("SupplyChainTradeTransaction"));
    int zeilenNr = 0;
    for (const TERechnungsZeile& z : r.zeilen) {
        x.start(kRam, QStringLiteral("IncludedSupplyChainTradeLineItem"));
        x.start(kRam, QStringLiteral("AssociatedDocumentLineDocument"));
        x.text(QStringLiteral("LineID"), QString::number(++zeilenNr));
        x.ende();
        x.start(kRam, QStringLiteral("SpecifiedTradeProduct"));
        x.textWennDa(QStringLiteral("SellerAssignedID"), z.artikel);
        x.text(QStringLiteral("Name"), z.name);
        x.ende();
        x.start(kRam, QStringLiteral("SpecifiedLineTradeAgreement"));
        // A gross price with an allowance is written only for a discount above 0 and up to 100 %.
        // Price 80 at 10 % writes gross 80.00, allowance 8.00 and net 72.00.
        if (z.rabatt > 0 && z.rabatt <= 100) {
            x.start(kRam, QStringLiteral("GrossPriceProductTradePrice"));
            x.text(QStringLiteral("ChargeAmount"), zahl(z.preis, 2));
            x.start(kRam, QStringLiteral("AppliedTradeAllowanceCharge"));
            x.kennzeichen(QStringLiteral("ChargeIndicator"), false);
            x.text(QStringLiteral("ActualAmount"), zahl(z.preis - z.nettopreis, 2));
            x.ende();
            x.ende();
        }
        x.start(kRam, QStringLiteral("NetPriceProductTradePrice"));
        x.text(QStringLiteral("ChargeAmount"), zahl(z.nettopreis, 2));
        x.ende();
        x.ende();
        x.start(kRam, QStringLiteral("SpecifiedLineTradeDelivery"));
        x.start(kRam, QStringLiteral("BilledQuantity"));
        w.writeAttribute(QStringLiteral("unitCode"), z.einheit);
        w.writeCharacters(zahl(z.menge));
        x.ende();
        x.ende();
        x.start(kRam, QStringLiteral("SpecifiedLineTradeSettlement"));
        x.start(kRam, QStringLiteral("ApplicableTradeTax"));
        x.steuer(z.kategorie, z.satz);
        x.ende();
        x.start(kRam, QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
        x.betragElement(QStringLiteral("LineTotalAmount"), z.betrag);
        x.ende();
        x.ende();
        x.ende();
    }

    x.start(kRam, QStringLiteral("ApplicableHeaderTradeAgreement"));
    // BuyerReference is written whenever a Leitweg-ID exists, for EN 16931 too, but it is required
    // only for XRechnung.
    if (!r.leitwegId.isEmpty())
        x.text(QStringLiteral("BuyerReference"), r.leitwegId);
    x.partei(QStringLiteral("SellerTradeParty"), r.verkaeufer, true, true);
    x.partei(QStringLiteral("BuyerTradeParty"), r.kaeufer, true, true);
    x.ende();

    x.start(kRam, QStringLiteral("ApplicableHeaderTradeDelivery"));
    if (r.lieferdatum.isValid()) {
        x.start(kRam, QStringLiteral("ActualDeliverySupplyChainEvent"));
        x.datumElement(QStringLiteral("OccurrenceDateTime"), r.lieferdatum);
        x.ende();
    }
    x.ende();

    x.start(kRam, QStringLiteral("ApplicableHeaderTradeSettlement"));
    // The payment reference is "period/number", for example "3/17".
    x.text(QStringLiteral("PaymentReference"), QStringLiteral("%1/%2").arg(r.periode).arg(r.nummer));
    x.text(QStringLiteral("InvoiceCurrencyCode"), r.waehrung);
    // Payment means are written only when the company has an IBAN or an account number.
    if (!r.iban.isEmpty() || !r.konto.isEmpty()) {
        x.start(kRam, QStringLiteral("SpecifiedTradeSettlementPaymentMeans"));
        // 58: SEPA credit transfer; 30: credit transfer to another account
        x.text(QStringLiteral("TypeCode"), r.iban.isEmpty() ? QStringLiteral("30") : QStringLiteral("58"));
        x.start(kRam, QStringLiteral("PayeePartyCreditorFinancialAccount"));
        if (!r.iban.isEmpty())
            x.text(QStringLiteral("IBANID"), r.iban);
        else
            x.text(QStringLiteral("ProprietaryID"), r.konto);
        x.ende();
        if (!r.bic.isEmpty()) {
            x.start(kRam, QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution"));
            x.text(QStringLiteral("BICID"), r.bic);
            x.ende();
        }
        x.ende();
    }
    // One ApplicableTradeTax per category and rate pair, in the sorted order built in
    // ERechnungLesen. Exemption reasons appear only for AE and E.
    for (const TERechnungsSteuer& s : r.steuern) {
        x.start(kRam, QStringLiteral("ApplicableTradeTax"));
        x.betragElement(QStringLiteral("CalculatedAmount"), s.betrag);
        x.text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
        x.textWennDa(QStringLiteral("ExemptionReason"), s.befreiungsgrund);
        x.betragElement(QStringLiteral("BasisAmount"), s.basis);
        x.text(QStringLiteral("CategoryCode"), s.kategorie);
        x.text(QStringLiteral("RateApplicablePercent"), satzText(s.satz));
        x.ende();
    }
    x.start(kRam, QStringLiteral("SpecifiedTradePaymentTerms"));
    // Without a due date the terms say payable immediately, and no due date element is written.
    if (r.faelligAm.isValid()) {
        x.text(QStringLiteral("Description"),
               QStringLiteral("Zahlbar bis %1 ohne Abzug").arg(r.faelligAm.toString(QStringLiteral("dd.MM.yyyy"))));
        x.datumElement(QStringLiteral("DueDateDateTime"), r.faelligAm);
    } else {
        x.text(QStringLiteral("Description"), QStringLiteral("Zahlbar sofort ohne Abzug"));
    }
    x.ende();
    x.start(kRam, QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
    x.betragElement(QStringLiteral("LineTotalAmount"), r.zeilensumme);
    // Header charges and allowances are always zero, since discounts are applied per line, so the
    // tax basis equals the line total.
    x.betragElement(QStringLiteral("ChargeTotalAmount"), 0);
    x.betragElement(QStringLiteral("AllowanceTotalAmount"), 0);
    x.betragElement(QStringLiteral("TaxBasisTotalAmount"), r.zeilensumme);
    x.betragElement(QStringLiteral("TaxTotalAmount"), r.steuersumme, r.waehrung);
    // RoundingAmount is written only when 0.05 rounding changed the total.
    if (r.rundung != 0)
        x.betragElement(QStringLiteral("RoundingAmount"), r.rundung);
    x.betragElement(QStringLiteral("GrandTotalAmount"), r.brutto);
    x.betragElement(QStringLiteral("TotalPrepaidAmount"), r.bezahlt);
    x.betragElement(QStringLiteral("DuePayableAmount"), r.zahlbetrag);
    x.ende();
    x.ende(); // ApplicableHeaderTradeSettlement
    x.ende(); // SupplyChainTradeTransaction
    x.ende(); // CrossIndustryInvoice
    w.writeEndDocument();
    return out;
}

// Describes the EN 16931 XML as the factur-x.xml attachment of a PDF, with the XMP extension data
// of the Factur-X schema. Because it uses the EN 16931 format, a missing Leitweg-ID does not stop
// it.
report::PdfAnhang FacturXAnhang(const TERechnung& r) {
    report::PdfAnhang a;
    a.dateiname = QStringLiteral("factur-x.xml");
    a.beschreibung = QStringLiteral("Rechnungsdaten (EN 16931) zur Rechnung %1").arg(r.nummer);
    a.mimeTyp = QStringLiteral("text/xml");
    a.beziehung = QStringLiteral("Alternative");
    a.inhalt = CiiXml(r, ERechnungsFormat::EN16931);
    a.xmpNamensraum = QStringLiteral("urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#");
    a.xmpPraefix = QStringLiteral("fx");
    a.xmpSchemaName = QStringLiteral("Factur-X PDFA Extension Schema");
    a.dokumentTyp = QStringLiteral("INVOICE");
    a.version = QStringLiteral("1.0");
    a.profil = QStringLiteral("EN 16931");
    return a;
}

// File path inside the folder: period 3 and invoice 17 give "3XRechnung 17.xml".
QString XRechnungDateiname(const QString& ordner, int periode, int nummer) {
    return QDir(ordner).filePath(QStringLiteral("%1XRechnung %2.xml").arg(periode).arg(nummer));
}

// Reads the invoice, builds its XRechnung XML and saves it into the folder; it returns the file
// path. Every failure throws BelegFehler.
QString XRechnungSchreiben(int firma, int periode, int nummer, const QString& ordner) {
    // Quotes are stripped from the entered folder before checking it. A blank folder or one that
    // is not a directory throws the ex_3 text.
    const QString o = AnfuehrungszeichenEntfernen(ordner);
    if (o.trimmed().isEmpty() || !QFileInfo(o).isDir())
        throw BelegFehler(frm_strings.text(QStringLiteral("ex_3")));
    // The invoice is read and converted before any file is touched, so a missing invoice or
    // Leitweg-ID leaves the folder unchanged.
    const QByteArray xml = CiiXml(ERechnungLesen(firma, periode, nummer), ERechnungsFormat::XRechnung);
    const QString datei = XRechnungDateiname(o, periode, nummer);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // a short write or a failed commit therefore leaves any earlier file in place and throws.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
        throw BelegFehler(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei));
    return datei;
}

} // namespace zelvano
