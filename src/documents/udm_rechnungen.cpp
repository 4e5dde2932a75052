/*
 * Builds, totals and outputs invoices and registrations from the rows of Artikelpositionen.
 * BelegRendern loads one document's rows with RechnungsberichtSql, and rp_rechnung turns them into
 * a report whose band callbacks all share one Lauf object, filled once before the first pass. The
 * totals band computes the figures with BelegSummenAusNetto and sets Gutschriftkennzeichen and
 * Gesamtbetrag, which the captions and belegDrucken read afterwards. Outside preview, the totals
 * band also writes the figures back through SummenZurueckschreiben. belegDrucken either reuses an
 * archived version or renders and archives a new one, then prints it and writes PDFs to the PDF
 * folder and the EMAILS folder. PdfPerEmailSenden picks the PDF from that folder by its name
 * prefix and hands it to the mail client.
 */
#include "documents/udm_rechnungen.h"

#include "core/bankverbindung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/u_strings.h"
#include "core/udm_main.h"
#include "documents/belegarchiv.h"
#include "documents/erechnung.h"
#include "documents/seitenfuss.h"
#include "platform/dataset.h"
#include "platform/qrcode.h"
#include "platform/reportlayout.h"
#include "platform/reportoutput.h"
#include "platform/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocumentFragment>
#include <algorithm>
#include <memory>
#include <optional>

namespace zelvano {

using namespace zelvano::report;

// Single shared instance; the report callbacks capture it as this and use its
// Gutschriftkennzeichen and Gesamtbetrag members.
Tdm_rechnungen dm_rechnungen;
// List of files in the EMAILS folder; it stays empty until EmailPfadZuordnen points it at that
// folder.
TDateiliste fl_emailpdfs;

// ---------------------------------------------------------------- totals

double ReportBetrag(double preisU, double menge, double rabatt) {
    // Applies the discount percentage to price times quantity, then passes the result through
    // AufCentRunden. Example: price 10, quantity 3, discount 15 gives 85 * 30 / 100 = 25.5 before
    // rounding. The detail line and the group sums both call this, so the printed line amounts and
    // the totals agree.
    return AufCentRunden((100.0 - rabatt) * (preisU * menge) / 100.0);
}

// The four tax groups use indexes 0..3 and take their rates from saetze.satz(1..4). With tax, each
// group's tax is its net times its rate, and the total adds net plus tax over the four groups
// only. Without tax, the total is nettoSumme alone. Example: net 100 in group 0 at 20 % gives tax
// 20 and total 120; a total below zero marks the document as a credit note.
TBelegSummen BelegSummenAusNetto(const double netto[4], double nettoSumme, const TMwStSaetze& saetze, bool mwstFaehig,
                                bool rappenrundung, bool mwstNurAufCent) {
    TBelegSummen s;
    s.mwstFaehig = mwstFaehig;
    s.nettoSumme = nettoSumme;
    for (int g = 0; g < 4; ++g) {
        s.satz[g] = saetze.satz(g + 1);
        s.netto[g] = netto[g];
    }
    if (mwstFaehig) {
        double gesamt = 0;
        for (int g = 0; g < 4; ++g) {
            // Any non-zero net shows a block, including a negative one; a group with zero net gets
            // no block and no slot.
            s.blockGezeigt[g] = s.netto[g] != 0;
            double mwst = AufCentRunden(s.netto[g] * (s.satz[g] / 100.0));
            // Rappen rounding of each group's tax happens only when mwstNurAufCent is off;
            // rp_rechnung passes its preview flag here, so in preview the tax stays at
            // AufCentRunden.
            if (rappenrundung && !mwstNurAufCent)
                mwst = AufFuenfRappenRunden(mwst);
            s.mwst[g] = mwst;
            gesamt = gesamt + s.netto[g] + s.mwst[g];
            // slotGruppen lists the shown groups in ascending order; the totals band gives the
            // first of them slot 1, the rightmost position.
            if (s.blockGezeigt[g])
                s.slotGruppen << g;
        }
        // The total is rounded again after summing, so the rappen rounding applies to the sum and
        // not only to its parts.
        s.gesamt = rappenrundung ? AufFuenfRappenRunden(gesamt) : gesamt;
    } else {
        s.gesamt = rappenrundung ? AufFuenfRappenRunden(nettoSumme) : nettoSumme;
    }
    s.gutschrift = s.gesamt < 0;
    return s;
}

// Sums each position's betrag into the group of its mwst code 1..4. A position with any other code
// counts only toward the overall net sum, so with tax it adds nothing to the total.
TBelegSummen BelegSummenBerechnen(const QList<TBelegPosition>& positionen, const TMwStSaetze& saetze, bool mwstFaehig,
                                 bool rappenrundung, bool mwstNurAufCent) {
    double netto[4] = {};
    double summe = 0;
    for (const TBelegPosition& p : positionen) {
        if (p.mwst >= 1 && p.mwst <= 4)
            netto[p.mwst - 1] += p.betrag;
        summe += p.betrag;
    }
    return BelegSummenAusNetto(netto, summe, saetze, mwstFaehig, rappenrundung, mwstNurAufCent);
}

// Tax caption built from the frm_strings entry, the rate with two decimals, and a percent sign.
QString MwStBeschriftung(double satz) {
    return frm_strings.text(QStringLiteral("sko_1")) + QLatin1Char(' ') + formatZahl(satz, 2) + QLatin1Char('%');
}

// Three x coordinates in mm for each of up to four tax blocks: slot 1 sits furthest right and slot
// 4 furthest left. Slot numbers outside 1..4 are clamped, so 0 gives slot 1 and 7 gives slot 4.
TMwStSlot MwStSlotPosition(int slot) {
    static const TMwStSlot lagen[4] = {
        {157.427, 173.038, 178.065},
        {112.184, 127.529, 132.557},
        {66.94, 82.021, 87.048},
        {21.696, 36.512, 41.539},
    };
    return lagen[std::clamp(slot, 1, 4) - 1];
}

QString Betragstext(double betrag) { return formatBetrag(betrag); }

// ---------------------------------------------------------------- write-back

namespace {

// Selects all positions of one document by company, period and number. Rechnung uses
// Periode_re/Rechnung_nr; every other kind uses Periode_an/Angebot_nr.
QString belegSchluesselSql(Belegart art) {
    return art == Belegart::Rechnung
               ? QStringLiteral("select * from Artikelpositionen where Artikelpositionen.Firma =:pfirma and "
                                "Artikelpositionen.Periode_re =:pperiode and Artikelpositionen.Rechnung_nr =:prechnung")
               : QStringLiteral("select * from Artikelpositionen where Artikelpositionen.Firma =:pfirma and "
                                "Artikelpositionen.Periode_an =:pperiode and Artikelpositionen.Angebot_nr =:pangebot");
}

// The third parameter name switches with the kind in the same way as belegSchluesselSql, so the
// two must stay in step.
Params belegSchluessel(Belegart art, int firma, int periode, int nummer) {
    return Params{{QStringLiteral("pfirma"), firma},
                  {QStringLiteral("pperiode"), periode},
                  {art == Belegart::Rechnung ? QStringLiteral("prechnung") : QStringLiteral("pangebot"), nummer}};
}

// Both sides go through AufCentRunden, so float noise below a cent does not count as a change. A
// null database value never matches, so a missing amount is always written.
bool gleich(const QVariant& v, double d) { return !v.isNull() && AufCentRunden(v.toDouble()) == AufCentRunden(d); }

} // namespace

// Writes the document total, the four tax amounts and a missing due date into every position row
// of the document, and returns how many rows were updated. All rows are read into memory first and
// the query is closed before any update runs. Each row's update sets only the columns that differ.
int SummenZurueckschreiben(Belegart art, int firma, int periode, int nummer, const TBelegSummen& summen, int nettotage) {
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    const double gesamt = AufCentRunden(summen.gesamt);
    struct Zeile {
        QVariant id, betrag, zahlungBis, valuta;
        QVariant mwst[4];
    };
    QList<Zeile> zeilen;
    {
        QSqlQuery q = c.query(belegSchluesselSql(art), belegSchluessel(art, firma, periode, nummer));
        const QSqlRecord rec = q.record();
        const int iId = rec.indexOf(QStringLiteral("ID_Artikelpositionen"));
        const int iBetrag = rec.indexOf(QStringLiteral("Rechnungsbetrag"));
        const int iBis = rec.indexOf(QStringLiteral("ZahlungBis"));
        const int iValuta = rec.indexOf(QStringLiteral("Valutadatum"));
        const int iMwst[4] = {rec.indexOf(QStringLiteral("MWSTABetrag_O")), rec.indexOf(QStringLiteral("MWSTBBetrag_O")),
                              rec.indexOf(QStringLiteral("MWSTCBetrag_O")), rec.indexOf(QStringLiteral("MWSTDBetrag_O"))};
        while (q.next()) {
            Zeile z;
            z.id = q.value(iId);
            z.betrag = q.value(iBetrag);
            z.zahlungBis = q.value(iBis);
            z.valuta = q.value(iValuta);
            for (int g = 0; g < 4; ++g)
                z.mwst[g] = q.value(iMwst[g]);
            zeilen << z;
        }
    }
    // Printed before with this total and a due date: nothing to do.
    const bool unveraendert = std::all_of(zeilen.begin(), zeilen.end(), [&](const Zeile& z) {
        return gleich(z.betrag, gesamt) && !toDateTime(z.zahlungBis).isNull();
    });
    // No rows, or nothing to do, returns 0 without opening a transaction.
    if (zeilen.isEmpty() || unveraendert)
        return 0;
    // Same order as iMwst and summen.mwst: index g always refers to one group.
    static const char* mwstSpalten[4] = {"MWSTABetrag_O", "MWSTBBetrag_O", "MWSTCBetrag_O", "MWSTDBetrag_O"};
    // A transaction is opened and committed here only when the caller has none running; otherwise
    // the updates join the caller's transaction.
    std::unique_ptr<Transaction> t;
    if (!c.inTransaction())
        t = std::make_unique<Transaction>(c);
    int geaendert = 0;
    for (const Zeile& z : zeilen) {
        QStringList set;
        Params p{{QStringLiteral("pid"), z.id}};
        // Every row gets the document total, not its own line amount.
        if (!gleich(z.betrag, gesamt)) {
            set << QStringLiteral("Rechnungsbetrag = :pbetrag");
            p.set(QStringLiteral("pbetrag"), gesamt);
        }
        for (int g = 0; g < 4; ++g) {
            const double mwst = AufCentRunden(summen.mwst[g]);
            if (!gleich(z.mwst[g], mwst)) {
                // Parameter names pmwst0..pmwst3 follow the group index, so one statement can hold
                // several tax columns.
                set << QStringLiteral("%1 = :pmwst%2").arg(QLatin1String(mwstSpalten[g])).arg(g);
                p.set(QStringLiteral("pmwst%1").arg(g), mwst);
            }
        }
        const QDateTime valuta = toDateTime(z.valuta);
        // An existing due date is never overwritten. A missing one becomes Valutadatum plus
        // nettotage, for example valuta plus 14 days. With zero net days or no valuta, it stays
        // empty.
        if (toDateTime(z.zahlungBis).isNull() && nettotage != 0 && !valuta.isNull()) {
            set << QStringLiteral("ZahlungBis = :pbis");
            p.set(QStringLiteral("pbis"), c.toDb(valuta.addDays(nettotage)));
        }
        // Rows that already match are skipped and not counted.
        if (set.isEmpty())
            continue;
        c.execute(QStringLiteral("update Artikelpositionen set %1 where ID_Artikelpositionen = :pid").arg(set.join(QStringLiteral(", "))), p);
        ++geaendert;
    }
    if (t)
        t->commit();
    return geaendert;
}

// ---------------------------------------------------------------- payment code

QByteArray ZahlcodeText(const TZahlcodeBeleg& b) {
    // Returns the transfer data for a payment code, or an empty array when no code applies. No
    // code is produced for anything but an invoice, for a currency other than EUR or €
    // (case-insensitive, trimmed), or for an open amount below 0.01. Example: total 120.00 with
    // 100.00 paid leaves 20.00; fully paid or negative totals give nothing.
    if (b.art != Belegart::Rechnung)
        return {};
    const QString w = b.waehrung.trimmed();
    if (w.compare(QStringLiteral("EUR"), Qt::CaseInsensitive) != 0 && w != QStringLiteral("€"))
        return {};
    const double offen = AufCentRunden(AufCentRunden(b.gesamt) - AufCentRunden(b.bezahlt));
    if (offen < 0.01)
        return {};
    TUeberweisung u;
    u.bic = b.bic;
    u.empfaenger = b.firmenname;
    u.iban = b.iban;
    u.betrag = offen;
    // The purpose text carries period and number, e.g. "Rechnung 3/15".
    u.verwendungszweck = QStringLiteral("Rechnung %1/%2").arg(b.periode).arg(b.nummer);
    return EpcNutzdaten(u);
}

// ---------------------------------------------------------------- statement

QString RechnungsberichtSql(Belegart art, bool vorschau) {
    QString sql = QStringLiteral(
        "select Artikelpositionen.*, (Artikelpositionen.Preis*1) AS PreisU, Artikelstamm.Name_AR, Artikelstamm.Einheit, "
        "Artikelstamm.Beschreibung_AR, Artikelstamm.Skontofaehig, Artikelstamm.Bildpfad, Artikelstamm.BildAufRechnung, "
        "Artikelstamm.Sonstiges1, Artikelstamm.Sonstiges2, Artikelstamm.Sonstiges3, Artikelstamm.Sonstiges4, "
        "Artikelstamm.Sonstiges5, KS.TelefonPrivat, KS.EMail1, KS.UIDNummer, KS.Steuernummer, KS.Skontotage, "
        "KS.Nettotage, KS.Skontoprozent, KS.MWST AS MWST_Faehig, KS.Name_KU, KS.Zusatzname_KU, KS.Strasse_Hnr as "
        "Kunden_Strasse, KS.PLZ as Kunden_PLZ, KS.Ort as Kunden_Ort, KS.Land as Kunden_Land, KS.InnerGemLieferung, "
        "KS.Sonstiges1 AS KuSonstiges1, KS.Sonstiges2 AS KuSonstiges2, KS.Sonstiges3 AS KuSonstiges3, KS.Sonstiges4 AS "
        "KuSonstiges4, KS.Sonstiges5 AS KuSonstiges5, KS.Anrede, KS.Titel, Firmenstamm.Anschrift_FI, Firmenstamm.Name_FI, "
        "Firmenstamm.Fusstext1, Firmenstamm.Fusstext2, Firmenstamm.Fusstext3, Firmenstamm.Fusstext4, "
        "Firmenstamm.Bankleitzahl, Firmenstamm.Bankkontonummer, Firmenstamm.Strasse_FI, Firmenstamm.PLZ_FI, "
        "Firmenstamm.Ort_FI, Vorgaenge.Text_kurz from Artikelpositionen,Firmenstamm,Artikelstamm,Kundenstamm AS "
        "KS,Vorgaenge where Artikelpositionen.Firma =:pfirma and Artikelpositionen.Periode_re =:pperiode_re and "
        "Artikelpositionen.Rechnung_nr =:prechnung_nr and Firmenstamm.Firma =Artikelpositionen.Firma and "
        "Artikelstamm.Artikel = Artikelpositionen.Artikel and KS.Firma = Artikelpositionen.Firma and KS.Kunde = "
        "Artikelpositionen.Kunde and Vorgaenge.ID_VG = Artikelpositionen.ID_VG order by "
        "Artikelpositionen.Firma,Artikelpositionen.Periode_re,Artikelpositionen.Rechnung_nr,Artikelpositionen.Periode_ls,"
        "Artikelpositionen.Lieferschein_nr,Artikelpositionen.Periode_an,Artikelpositionen.Angebot_nr,Artikelpositionen."
        "Position_X");
    // Only registrations swap to Periode_an/Angebot_nr; the parameter names stay
    // pperiode_re/prechnung_nr, so BelegRendern binds the same names for both kinds. This must run
    // before the preview replacement, which would otherwise rename the text it looks for.
    if (art == Belegart::Anmeldung)
        sql.replace(QStringLiteral("Artikelpositionen.Periode_re =:pperiode_re and Artikelpositionen.Rechnung_nr =:prechnung_nr"),
                    QStringLiteral("Artikelpositionen.Periode_an =:pperiode_re and Artikelpositionen.Angebot_nr =:prechnung_nr"));
    if (vorschau) {
        // Every occurrence of the table name is replaced, including column prefixes and the select
        // list, so the preview table needs the same columns.
        sql.replace(QStringLiteral("Artikelpositionen"), QStringLiteral("ArtikelpositionenVorschau"));
        // The session filter is inserted just before " order by", so only this user's preview rows
        // are read.
        sql.replace(QStringLiteral(" order by "),
                    QStringLiteral(" and ArtikelpositionenVorschau.Benutzersession = :psession order by "));
    }
    return sql;
}

// ---------------------------------------------------------------- mail folder

void TDateiliste::aktualisieren() {
    // The list is cleared first, so a blank or missing folder leaves it empty. Otherwise it holds
    // file names only (hidden and system files included, no folders), sorted by name.
    Dateien.clear();
    if (Verzeichnis.isEmpty())
        return;
    QDir d(Verzeichnis);
    if (!d.exists())
        return;
    Dateien = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool EmailPfadZuordnen() {
    // The folder is the EMAILS subfolder of Programmordner(). If it is missing, a message is
    // logged and fl_emailpdfs keeps its old folder.
    const QString ordner = Programmordner() + QStringLiteral("EMAILS");
    if (!QFileInfo(ordner).isDir()) {
        Protokoll(frm_strings.text(QStringLiteral("ps_12")));
        return false;
    }
    fl_emailpdfs.Verzeichnis = ordner;
    fl_emailpdfs.aktualisieren();
    return true;
}

void Tdm_rechnungen::EmailOrdnerLeeren(TDateiliste& liste) {
    // Only a list whose folder path contains EMAILS is emptied; any other list is left untouched.
    if (!liste.Verzeichnis.contains(QStringLiteral("EMAILS")))
        return;
    liste.aktualisieren();
    const QDir d(liste.Verzeichnis);
    for (const QString& f : liste.Dateien) {
        const QString pfad = d.filePath(f);
        // A file that cannot be removed gets owner read/write permission and one more try. A
        // second failure is ignored, and the closing refresh shows what remains.
        if (!QFile::remove(pfad)) {
            QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(pfad);
        }
    }
    liste.aktualisieren();
}

bool Tdm_rechnungen::PdfPerEmailSenden(int firma, int kunde, const QString& betreff, TDateiliste& liste,
                                       const QString& body) {
    // With the session setting on, each address gets an "smtp:" prefix.
    const QString praefix = Sitzung.SmtpVoranstellen ? QStringLiteral("smtp:") : QString();
    QString name;
    if (liste.Verzeichnis.contains(QStringLiteral("EMAILS"))) {
        liste.aktualisieren();
        // Takes the first file in name order whose upper-cased name starts with RECHNUNG, INVOICE
        // or ANMELDUN. EmailDateiname's "AnmeldungNr_…" matches the last of these.
        for (const QString& f : liste.Dateien) {
            const QString gross = f.toUpper();
            if (gross.startsWith(QStringLiteral("RECHNUNG")) || gross.startsWith(QStringLiteral("INVOICE")) ||
                gross.startsWith(QStringLiteral("ANMELDUN"))) {
                name = f;
                break;
            }
        }
    }
    // The path is built from Programmordner() and not from liste.Verzeichnis. A list for another
    // folder leaves name empty, which leads to the throw below.
    const QString datei = Programmordner() + QStringLiteral("EMAILS/") + name;
    // A folder is no attachment: without a matching name there is no PDF.
    if (name.isEmpty() || !QFileInfo(datei).isFile())
        throw BelegFehler(frm_strings.text(QStringLiteral("ex_2")));
    // Customer not found throws ex_1. A customer without EMail1 still gets a message, just with no
    // recipient.
    const TKundenDaten k = KundenDatenLesen(QString::number(firma), QString::number(kunde));
    if (!k.Gefunden)
        throw BelegFehler(frm_strings.text(QStringLiteral("ex_1")));
    MailMessage m;
    if (!k.EMail1.trimmed().isEmpty())
        m.to << praefix + k.EMail1.trimmed();
    m.subject = betreff;
    m.body = body;
    m.attachments << datei;
    seam::sendMail(m); // a failing mail client is not the save's failure
    return true;
}

// ---------------------------------------------------------------- layout

namespace {

// Blank text is empty and plain text with content is not. Rich text is converted to plain text
// first, so markup holding only tags and spaces, such as "<p> </p>", counts as empty.
bool leer(const QString& text) {
    if (text.trimmed().isEmpty())
        return true;
    if (!Qt::mightBeRichText(text))
        return false;
    return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed().isEmpty();
}

QString datumText(const QVariant& v) {
    // A null value gives an empty string; otherwise only the date part is shown as dd.MM.yyyy.
    const QDateTime d = toDateTime(v);
    return d.isNull() ? QString() : d.date().toString(QStringLiteral("dd.MM.yyyy"));
}

// What one run needs beyond the rows.
struct Lauf {
    Belegart art = Belegart::Rechnung;
    TBerichtsOptionen optionen;
    TMwStSaetze saetze;
    bool rappen = false;
    bool bildEinsZuEins = false;
    bool firmenkopf = true;
    QImage logo;
    QString bearbeiter;
    QString waehrung;
    QString ueberschriftArtikel, ueberschriftBezeichnung, gutschriftText;
    QDate druckdatum;
    // A path whose image fails to load is cached as a null image and not retried within the run.
    QHash<QString, QImage> bilder; // position pictures by path, loaded once
    QImage zahlcode;               // the payment code of the document, if any
    // -1 means not yet captured; the first footer print stores the layout width, so later
    // narrowing starts from the original width rather than compounding.
    double fusstextBreite = -1;    // width of the footer text beside no code
};

constexpr double kBreite = 190; // band width in mm (A4 less 10 mm each side)

// Returns the same element so calls can be chained with groesse.
Element& rechts(Element& e) {
    e.alignment = Qt::AlignRight | Qt::AlignTop;
    return e;
}

// Also resets bold when fett is omitted.
Element& groesse(Element& e, double pt, bool fett = false) {
    e.font.pointSize = pt;
    e.font.bold = fett;
    return e;
}

// Maps group index 0..3 to the element suffixes a..d.
QString gruppenName(int g) { return QString(QChar(u'a' + g)); }

} // namespace

// Builds the layout for one run; nothing is read from the database here. Callbacks look elements
// up by name, so those names must survive the layout file applied at the end. The header captions
// and the credit-note band read the member Gutschriftkennzeichen, which the totals band sets.
report::Report Tdm_rechnungen::rp_rechnung(Belegart art, const TBerichtsOptionen& optionen) {
    auto lauf = std::make_shared<Lauf>();
    lauf->art = art;
    lauf->optionen = optionen;
    const bool re = art == Belegart::Rechnung;
    const QString nrFeld = re ? QStringLiteral("Rechnung_nr") : QStringLiteral("Angebot_nr");

    Report r;
    r.name = QStringLiteral("rp_rechnung");
    r.pageSize = QSizeF(210, 297);
    r.margins = QMarginsF(10, 10, 10, 8);
    r.fontSize = 9;
    // One or two passes, by session setting; everything computed before the first pass is reused
    // by the second.
    r.passes = Sitzung.ZweiDurchlaeufe ? 2 : 1;
    r.keepDetailTogether = true;

    // Before the run: settings, company and user.
    r.beforePass = [this, lauf](const Context& c) {
        // Settings, company data and the print date are read once per run, on the first pass only.
        if (c.pass > 1)
            return;
        TEinstellungen& e = TEinstellungen::instanz();
        lauf->saetze = MwStSaetzeLesen();
        lauf->rappen = e.rappenrundung();
        // Also stores the rounding choice in the session, a side effect outside this report.
        Sitzung.Rappenrundung = lauf->rappen;
        lauf->bildEinsZuEins = e.wert(QStringLiteral("cb_bildeinszueins.Checked")).toBool();
        lauf->firmenkopf = e.wert(QStringLiteral("cb_firmenkopf_re.Checked")).toBool();
        lauf->waehrung = Sitzung.Waehrung;
        lauf->bearbeiter = Sitzung.AktuellerBenutzer.BenutzerLogin.trimmed();
        lauf->druckdatum = seam::today();
        lauf->ueberschriftArtikel = e.text(QStringLiteral("ed_ueberschriftartikel.Text"));
        if (lauf->ueberschriftArtikel.isEmpty())
            lauf->ueberschriftArtikel = QStringLiteral("Artikel");
        lauf->ueberschriftBezeichnung = e.text(QStringLiteral("ed_ueberschriftartikelbezeichnung.Text"));
        if (lauf->ueberschriftBezeichnung.isEmpty())
            lauf->ueberschriftBezeichnung = QStringLiteral("Artikelbezeichnung");
        lauf->gutschriftText = e.text(QStringLiteral("ed_gutschrifttext_re.Text"));
        const TFirmenDaten firma = FirmenDatenLesen(c.value(QStringLiteral("Firma")).toInt());
        // The logo is cleared before loading, so a missing company or a failed load prints no
        // logo.
        lauf->logo = QImage();
        if (firma.Gefunden)
            ReportBildLaden(firma.LogoPfad, lauf->logo);
        lbl_markierung = BelegartKuerzel(lauf->art);
    };

    // ------------------------------------------------ page header, first page of a document
    Band kopf(QStringLiteral("kopf"), 95);
    // Visibility is set each time the band prints. The band itself prints only on the first page
    // of a document.
    kopf.beforePrint = [lauf](const Context& c, Band& b) {
        b.element(QStringLiteral("re_anschrift_fi"))->visible = lauf->firmenkopf;
        b.element(QStringLiteral("im_kopf"))->ownSize = lauf->bildEinsZuEins;
        const bool zusatz = !c.text(QStringLiteral("Zusatzname_KU")).trimmed().isEmpty();
        b.element(QStringLiteral("fld_kunde_zeile1"))->visible = zusatz;
        const bool bearbeiter = !lauf->bearbeiter.isEmpty();
        b.element(QStringLiteral("lbl_bearbeiter"))->visible = bearbeiter;
        b.element(QStringLiteral("fld_bearbeiter"))->visible = bearbeiter;
        return c.pageInGroup <= 1;
    };
    kopf.picture(QStringLiteral("im_kopf"), QRectF(140, 0, 50, 24), [lauf](const Context&) { return lauf->logo; }).alignment =
        Qt::AlignRight | Qt::AlignTop;
    kopf.richText(QStringLiteral("re_anschrift_fi"), QRectF(15, 0, 115, 24), [](const Context& c) {
        return c.text(QStringLiteral("Anschrift_FI"));
    }).autoHeight = false;
    // the sender line above the address in the envelope window (DIN 5008, form B)
    groesse(kopf.field(QStringLiteral("lbl_name_fi"), QRectF(15, 36, 85, 4), [](const Context& c) {
        // Sender line joined with " · ", e.g. "Name · Street · PLZ Ort". Blank street or place is
        // left out. With no PLZ, the place is trimmed of the leading space.
        QStringList teile{c.text(QStringLiteral("Name_FI")).trimmed()};
        const QString strasse = c.text(QStringLiteral("Strasse_FI")).trimmed();
        const QString ort = (c.text(QStringLiteral("PLZ_FI")).trimmed() + QLatin1Char(' ') + c.text(QStringLiteral("Ort_FI")).trimmed()).trimmed();
        if (!strasse.isEmpty())
            teile << strasse;
        if (!ort.isEmpty())
            teile << ort;
        teile.removeAll(QString());
        return teile.join(QStringLiteral(" · "));
    }), 7).font.underline = true;
    // the customer's address
    const double ay = 52.7;
    const double zl = 4.5;
    groesse(kopf.field(QStringLiteral("fld_kunde_zeile1"), QRectF(15, ay, 85, zl), [](const Context& c) {
        return c.text(QStringLiteral("Name_KU"));
    }), 10);
    groesse(kopf.field(QStringLiteral("fld_kunde_zeile2"), QRectF(15, ay + zl, 85, zl), [](const Context& c) {
        const QString zusatz = c.text(QStringLiteral("Zusatzname_KU"));
        return zusatz.trimmed().isEmpty() ? c.text(QStringLiteral("Name_KU")) : zusatz;
    }), 10);
    groesse(kopf.field(QStringLiteral("fld_kunde_strasse"), QRectF(15, ay + 2 * zl, 85, zl), [](const Context& c) {
        return c.text(QStringLiteral("Kunden_Strasse"));
    }), 10);
    groesse(kopf.field(QStringLiteral("fld_kunde_ort"), QRectF(15, ay + 3 * zl, 85, zl), [](const Context& c) {
        const QString plz = c.text(QStringLiteral("Kunden_PLZ")).trimmed();
        const QString ort = c.text(QStringLiteral("Kunden_Ort")).trimmed();
        // Without PLZ the place is printed as stored, untrimmed.
        return plz.isEmpty() ? c.text(QStringLiteral("Kunden_Ort")) : plz + QLatin1Char(' ') + ort;
    }), 10);
    groesse(kopf.field(QStringLiteral("fld_kunde_land"), QRectF(15, ay + 4 * zl, 85, zl), [](const Context& c) {
        return c.text(QStringLiteral("Kunden_Land"));
    }), 10);
    // the information block beside the address
    const double ix = 115, iw = 25, vx = 140, vw = 50, iy = 40, il = 4.2;
    groesse(kopf.label(QStringLiteral("lbl_kundendaten"), QRectF(ix, iy, 75, 5), QStringLiteral("Kundendaten")), 9, true);
    struct Info {
        const char* lbl;
        const char* fld;
        const char* text;
        std::function<QString(const Context&)> wert;
    };
    const QList<Info> infos = {
        {"lbl_kunde", "fld_kunde", "Kunden Nr.:",
         [](const Context& c) {
             const int k = c.value(QStringLiteral("Kunde")).toInt();
             // Customer number 0 prints as blank.
             return k == 0 ? QString() : QString::number(k);
         }},
        {"lbl_telefon", "fld_telefon", "Telefon:", [](const Context& c) { return c.text(QStringLiteral("TelefonPrivat")); }},
        {"lbl_email", "fld_email", "Email:", [](const Context& c) { return c.text(QStringLiteral("EMail1")); }},
        {"lbl_uid", "fld_uid", "Kunden UID:", [](const Context& c) { return c.text(QStringLiteral("UIDNummer")); }},
        {"lbl_datum", "fld_datum", "Datum:",
         [lauf](const Context&) { return lauf->druckdatum.toString(QStringLiteral("dd.MM.yyyy")); }},
        {"lbl_bearbeiter", "fld_bearbeiter", "Bearbeiter:", [lauf](const Context&) { return lauf->bearbeiter; }},
    };
    for (int i = 0; i < infos.size(); ++i) {
        const double y = iy + 5.5 + i * il;
        groesse(kopf.label(QString::fromLatin1(infos[i].lbl), QRectF(ix, y, iw, il), QString::fromUtf8(infos[i].text)), 8);
        groesse(kopf.field(QString::fromLatin1(infos[i].fld), QRectF(vx, y, vw, il), infos[i].wert), 8);
    }
    // folding and punch marks, hidden unless a layout file shows them
    kopf.line(QStringLiteral("lin_falzmarke1"), QRectF(-6, 95, 4, 0), 0.2).visible = false;
    kopf.line(QStringLiteral("lin_lochmarke"), QRectF(-6, 138.5, 6, 0), 0.2).visible = false;
    kopf.line(QStringLiteral("lin_falzmarke2"), QRectF(-6, 200, 4, 0), 0.2).visible = false;
    kopf.label(QStringLiteral("lbl_markierung"), QRectF(0, 0, 10, 4), QString()).visible = false;
    // document number and date
    groesse(kopf.field(QStringLiteral("lbl_rechnungnr"), QRectF(15, 86, 50, 7), [this, lauf](const Context&) {
        // Registrations always say Anmeldung. Invoices switch to the credit-note text from the
        // settings when Gutschriftkennzeichen is set: it holds the value last set by the totals
        // band, or false after the reset in BelegRendern and belegDrucken.
        if (lauf->art == Belegart::Anmeldung)
            return QStringLiteral("Anmeldung Nr.");
        return Gutschriftkennzeichen ? lauf->gutschriftText : QStringLiteral("Rechnung Nr.");
    }), 14, true);
    groesse(kopf.field(QStringLiteral("fld_nummer"), QRectF(57, 86, 40, 7), [nrFeld](const Context& c) {
        return c.text(nrFeld);
    }), 14, true);
    groesse(rechts(kopf.label(QStringLiteral("lbl_rechnungsdatum"), QRectF(115, 87.5, 45, 5),
                              re ? QStringLiteral("Rechnungsdatum") : QStringLiteral("Anmeldedatum"))), 9);
    groesse(rechts(kopf.field(QStringLiteral("fld_rechnungsdatum"), QRectF(160, 87.5, 30, 5), [](const Context& c) {
        return datumText(c.value(QStringLiteral("Rechnungsdatum")));
    })), 9, true);
    r.pageHeader.push_back(kopf);

    // following pages of a document: a short header
    Band folge(QStringLiteral("kopf_folgeseite"), 12);
    // Printed only from page 2 of a document on, where the full header is suppressed.
    folge.beforePrint = [](const Context& c, Band&) { return c.pageInGroup > 1; };
    groesse(folge.field(QStringLiteral("fld_f_firma"), QRectF(15, 0, 90, 5), [](const Context& c) {
        return c.text(QStringLiteral("Name_FI"));
    }), 9, true);
    groesse(rechts(folge.field(QStringLiteral("fld_f_beleg"), QRectF(100, 0, 90, 5), [this, lauf, nrFeld](const Context& c) {
        QString caption = lauf->art == Belegart::Anmeldung ? QStringLiteral("Anmeldung Nr.")
                          : Gutschriftkennzeichen          ? lauf->gutschriftText
                                                           : QStringLiteral("Rechnung Nr.");
        return caption + QLatin1Char(' ') + c.text(nrFeld) + QStringLiteral(" vom ") +
               datumText(c.value(QStringLiteral("Rechnungsdatum")));
    })), 9, true);
    r.pageHeader.push_back(folge);

    // note, service period, booking and trip, header text: each only when there is something
    Band hinweis(QStringLiteral("kopf_hinweis"), 5);
    // Only on a document's first page, and only when the note is not blank.
    hinweis.beforePrint = [](const Context& c, Band&) { return c.pageInGroup <= 1 && !c.text(QStringLiteral("Hinweis")).trimmed().isEmpty(); };
    Element& h = hinweis.field(QStringLiteral("fld_hinweis"), QRectF(15, 0, 175, 4.5), [](const Context& c) {
        return c.text(QStringLiteral("Hinweis"));
    });
    h.wordWrap = h.autoHeight = true;
    h.font.bold = true;
    r.pageHeader.push_back(hinweis);

    Band leistung(QStringLiteral("kopf_leistungszeitraum"), 5);
    leistung.beforePrint = [](const Context& c, Band&) {
        return c.pageInGroup <= 1 && !c.text(QStringLiteral("Leistungszeitraum")).trimmed().isEmpty();
    };
    leistung.label(QStringLiteral("lbl_leistungszeitraum"), QRectF(15, 0, 32, 4.5), QStringLiteral("Leistungszeitraum:"));
    leistung.field(QStringLiteral("fld_leistungszeitraum"), QRectF(47, 0, 143, 4.5), [](const Context& c) {
        return c.text(QStringLiteral("Leistungszeitraum"));
    });
    r.pageHeader.push_back(leistung);

    Band vorgang(QStringLiteral("kopf_vorgang"), 5);
    vorgang.beforePrint = [](const Context& c, Band&) { return c.pageInGroup <= 1; };
    vorgang.field(QStringLiteral("fld_vorgang"), QRectF(15, 0, 175, 4.5), [](const Context& c) {
        QString t;
        const QString buchung = c.text(QStringLiteral("Buchungsnummer")).trimmed();
        if (!buchung.isEmpty())
            t = QStringLiteral("Buchung Nr.: ") + buchung + QStringLiteral(" \\ ");
        return t + QStringLiteral("Vorgang: ") + c.text(QStringLiteral("ID_VG")) + QLatin1Char(' ') +
               c.text(QStringLiteral("Text_kurz")).trimmed();
    });
    r.pageHeader.push_back(vorgang);

    Band kopftext(QStringLiteral("kopf_kopftext"), 8);
    // Uses leer so rich text that is empty after conversion prints no band.
    kopftext.beforePrint = [](const Context& c, Band&) { return c.pageInGroup <= 1 && !leer(c.text(QStringLiteral("Kopftext"))); };
    kopftext.richText(QStringLiteral("re_kopftext"), QRectF(15, 2, 175, 4.5), [](const Context& c) {
        return c.text(QStringLiteral("Kopftext"));
    });
    r.pageHeader.push_back(kopftext);

    // column captions on every page
    Band spalten(QStringLiteral("kopf_spalten"), 9);
    // The captions are set at print time because lauf is only filled in beforePass, after this
    // layout has been built.
    spalten.beforePrint = [lauf](const Context&, Band& b) {
        b.element(QStringLiteral("lbl_artikel"))->text = lauf->ueberschriftArtikel;
        b.element(QStringLiteral("lbl_artikelbezeichnung"))->text = lauf->ueberschriftBezeichnung;
        return true;
    };
    groesse(spalten.label(QStringLiteral("lbl_artikel"), QRectF(15, 3, 23, 4.5), QString()), 8, true);
    groesse(spalten.label(QStringLiteral("lbl_artikelbezeichnung"), QRectF(38, 3, 62, 4.5), QString()), 8, true);
    groesse(rechts(spalten.label(QStringLiteral("lbl_menge"), QRectF(100, 3, 16, 4.5), QStringLiteral("Menge"))), 8, true);
    groesse(spalten.label(QStringLiteral("lbl_eh"), QRectF(118, 3, 10, 4.5), QStringLiteral("EH")), 8, true);
    groesse(rechts(spalten.label(QStringLiteral("lbl_preis"), QRectF(128, 3, 22, 4.5), QStringLiteral("Preis"))), 8, true);
    groesse(rechts(spalten.label(QStringLiteral("lbl_rabatt"), QRectF(150, 3, 14, 4.5), QStringLiteral("Rabatt"))), 8, true);
    groesse(rechts(spalten.label(QStringLiteral("lbl_betrag"), QRectF(164, 3, 26, 4.5), QStringLiteral("Betrag"))), 8, true);
    // Hidden, sharing the amount column's place; a layout file may show it.
    groesse(spalten.label(QStringLiteral("lbl_mwst_spalte"), QRectF(164, 3, 10, 4.5), QStringLiteral("MWST")), 8, true).visible = false;
    spalten.line(QStringLiteral("lin_spalten"), QRectF(15, 8, 175, 0), 0.3);
    spalten.fixedHeight = true;
    r.pageHeader.push_back(spalten);

    // ------------------------------------------------ groups: one document per page run
    const QStringList gruppen = {QStringLiteral("Firma"), QStringLiteral("Periode_re"), QStringLiteral("Rechnung_nr"),
                                 QStringLiteral("Periode_ls"), QStringLiteral("Lieferschein_nr")};
    for (int g = 0; g < gruppen.size(); ++g) {
        Group grp;
        grp.name = gruppen[g];
        grp.fields = {gruppen[g]};
        // a registration is one document too: its number decides
        if (g == 2)
            grp.fields << QStringLiteral("Periode_an") << QStringLiteral("Angebot_nr");
        grp.newPage = g == 2;
        r.groups.push_back(grp);
    }
    constexpr int kBelegGruppe = 2;
    // Betrag_A..Betrag_D are each group's net by MWST code 1..4, computed with the same
    // ReportBetrag as the detail line.
    for (int g = 0; g < 4; ++g)
        r.addSum(QStringLiteral("Betrag_") + QChar(u'A' + g),
                 [g](const Context& c) {
                     const int m = c.value(QStringLiteral("MWST")).toInt();
                     return m == g + 1 ? ReportBetrag(c.number(QStringLiteral("PreisU")), c.number(QStringLiteral("Menge")),
                                                      c.number(QStringLiteral("Rabatt")))
                                       : 0.0;
                 },
                 kBelegGruppe);
    // The overall net includes positions with codes outside 1..4.
    r.addSum(QStringLiteral("Betrag"),
             [](const Context& c) {
                 return ReportBetrag(c.number(QStringLiteral("PreisU")), c.number(QStringLiteral("Menge")),
                                     c.number(QStringLiteral("Rabatt")));
             },
             kBelegGruppe);

    // ------------------------------------------------ detail
    Band zeile(QStringLiteral("detail"), 5);
    zeile.beforePrint = [](const Context& c, Band& b) {
        // The discount column is hidden on lines with zero discount.
        b.element(QStringLiteral("fld_rabatt"))->visible = c.number(QStringLiteral("Rabatt")) != 0;
        // text-only articles print no line of their own
        return c.text(QStringLiteral("Name_AR")) != QStringLiteral(".");
    };
    zeile.field(QStringLiteral("fld_artikel"), QRectF(15, 0.5, 23, 4.5), [](const Context& c) { return c.text(QStringLiteral("Artikel")); });
    // A non-blank ArtikelName on the position overrides the article's Name_AR.
    Element& bez = zeile.field(QStringLiteral("fld_artikelname"), QRectF(38, 0.5, 62, 4.5), [](const Context& c) {
        const QString n = c.text(QStringLiteral("ArtikelName"));
        return n.trimmed().isEmpty() ? c.text(QStringLiteral("Name_AR")) : n;
    });
    bez.wordWrap = bez.autoHeight = true;
    rechts(zeile.field(QStringLiteral("fld_menge"), QRectF(100, 0.5, 16, 4.5), [](const Context& c) {
        return formatBetrag(c.number(QStringLiteral("Menge")));
    }));
    zeile.field(QStringLiteral("fld_einheit"), QRectF(118, 0.5, 10, 4.5), [](const Context& c) { return c.text(QStringLiteral("Einheit")); });
    rechts(zeile.field(QStringLiteral("fld_preis"), QRectF(128, 0.5, 22, 4.5), [](const Context& c) {
        return formatBetrag(c.number(QStringLiteral("PreisU")));
    }));
    rechts(zeile.field(QStringLiteral("fld_rabatt"), QRectF(150, 0.5, 14, 4.5), [](const Context& c) {
        return formatZahl(c.number(QStringLiteral("Rabatt")), 2) + QLatin1Char('%');
    }));
    rechts(zeile.field(QStringLiteral("fld_betrag"), QRectF(164, 0.5, 26, 4.5), [](const Context& c) {
        return formatBetrag(ReportBetrag(c.number(QStringLiteral("PreisU")), c.number(QStringLiteral("Menge")),
                                         c.number(QStringLiteral("Rabatt"))));
    }));
    r.detail.push_back(zeile);

    Band beschreibung(QStringLiteral("detail_beschreibung"), 4);
    beschreibung.beforePrint = [](const Context& c, Band&) { return !leer(c.text(QStringLiteral("Beschreibung_AR"))); };
    Element& besch = beschreibung.richText(QStringLiteral("re_beschreibung"), QRectF(38, 0, 112, 4), [](const Context& c) {
        return c.text(QStringLiteral("Beschreibung_AR"));
    });
    besch.font.pointSize = 8;
    besch.color = QColor(0x40, 0x40, 0x40);
    r.detail.push_back(beschreibung);

    Band text(QStringLiteral("detail_text"), 4.5);
    text.beforePrint = [](const Context& c, Band&) { return !c.text(QStringLiteral("Text")).trimmed().isEmpty(); };
    Element& tx = text.field(QStringLiteral("fld_text"), QRectF(38, 0, 112, 4), [](const Context& c) { return c.text(QStringLiteral("Text")); });
    tx.wordWrap = tx.autoHeight = true;
    tx.font.pointSize = 8;
    r.detail.push_back(text);

    Band bild(QStringLiteral("detail_bild"), 32);
    // Printed only for articles flagged 1 for invoice pictures and having a non-blank path.
    bild.beforePrint = [](const Context& c, Band&) {
        return c.value(QStringLiteral("BildAufRechnung")).toInt() == 1 && !c.text(QStringLiteral("Bildpfad")).trimmed().isEmpty();
    };
    bild.picture(QStringLiteral("im_position"), QRectF(38, 1, 45, 30), [lauf](const Context& c) {
        const QString pfad = c.text(QStringLiteral("Bildpfad"));
        // Each path is loaded once per run; repeated articles reuse the cached image.
        auto it = lauf->bilder.constFind(pfad);
        if (it != lauf->bilder.constEnd())
            return *it;
        QImage img;
        ReportBildLaden(pfad, img);
        lauf->bilder.insert(pfad, img);
        return img;
    }).autoHeight = true;
    r.detail.push_back(bild);

    Band zusatz(QStringLiteral("detail_zusatztext"), 4);
    zusatz.beforePrint = [](const Context& c, Band&) { return !leer(c.text(QStringLiteral("Zusatztext1"))); };
    zusatz.richText(QStringLiteral("re_zusatztext"), QRectF(38, 0, 112, 4), [](const Context& c) {
        return c.text(QStringLiteral("Zusatztext1"));
    }).font.pointSize = 8;
    r.detail.push_back(zusatz);

    // ------------------------------------------------ document footer: totals
    Band summen(QStringLiteral("fuss_summen"), 24);
    summen.keepTogether = true;
    // Recomputes the totals from the group sums, lays out the tax blocks, and publishes the
    // figures as report variables for the field callbacks. Outside preview, it also writes them
    // back. It runs on every print of the band, including the second pass, and
    // SummenZurueckschreiben returns 0 when nothing changed.
    summen.beforePrint = [this, lauf, nrFeld](const Context& c, Band& b) {
        double netto[4];
        for (int g = 0; g < 4; ++g)
            netto[g] = c.sum(QStringLiteral("Betrag_") + QChar(u'A' + g));
        const bool mwstFaehig = c.value(QStringLiteral("MWST_Faehig")).toInt() == 1;
        const TBelegSummen s = BelegSummenAusNetto(netto, c.sum(QStringLiteral("Betrag")), lauf->saetze, mwstFaehig,
                                                   lauf->rappen, lauf->optionen.vorschau);
        // All group elements are hidden first, so a group that is empty in this document leaves
        // nothing from an earlier one.
        for (int g = 0; g < 4; ++g)
            for (const char* n : {"lbl_netto_", "fld_netto_", "lbl_mwst_", "fld_mwst_"})
                b.element(QLatin1String(n) + gruppenName(g))->visible = false;
        b.element(QStringLiteral("lbl_netto_ohne"))->visible = !mwstFaehig;
        b.element(QStringLiteral("fld_netto_ohne"))->visible = !mwstFaehig;
        if (mwstFaehig) {
            // Slots are filled right to left in group order. Example with two groups: slot 2 runs
            // from x 112.184 to 157.427 - 2 = 155.427, and slot 1 runs from 157.427 to 190.
            for (int slot = 1; slot <= s.slotGruppen.size(); ++slot) {
                const int g = s.slotGruppen[slot - 1];
                const TMwStSlot pos = MwStSlotPosition(slot);
                // each slot ends where the next one to its right begins
                const double ende = slot == 1 ? kBreite : MwStSlotPosition(slot - 1).beschriftung - 2;
                auto setze = [&](const char* n, double x, const QString& t) {
                    Element* e = b.element(QLatin1String(n) + gruppenName(g));
                    e->visible = true;
                    e->rect = QRectF(x, e->rect.y(), ende - x, e->rect.height());
                    if (!t.isNull())
                        e->text = t;
                };
                setze("lbl_netto_", pos.beschriftung, QStringLiteral("Netto"));
                setze("lbl_mwst_", pos.beschriftung, MwStBeschriftung(s.satz[g]));
                setze("fld_netto_", pos.netto, QString());
                setze("fld_mwst_", pos.mwst, QString());
                // The caption widths are narrowed after setze so each caption ends where its value
                // column begins.
                b.element(QStringLiteral("lbl_netto_") + gruppenName(g))->rect.setWidth(pos.netto - pos.beschriftung);
                b.element(QStringLiteral("lbl_mwst_") + gruppenName(g))->rect.setWidth(pos.mwst - pos.beschriftung);
            }
        }
        c.setVar(QStringLiteral("summen_gesamt"), s.gesamt);
        for (int g = 0; g < 4; ++g) {
            c.setVar(QStringLiteral("summen_netto_") + gruppenName(g), s.netto[g]);
            c.setVar(QStringLiteral("summen_mwst_") + gruppenName(g), s.mwst[g]);
        }
        c.setVar(QStringLiteral("summen_nettosumme"), s.nettoSumme);
        // Gesamtbetrag is later passed to BelegArchivieren by belegDrucken.
        Gutschriftkennzeichen = s.gutschrift;
        Gesamtbetrag = s.gesamt;
        if (!lauf->optionen.vorschau) {
            const bool re = lauf->art == Belegart::Rechnung;
            // Registrations are keyed by Periode_an, matching belegSchluesselSql. Nettotage comes
            // from the customer join.
            SummenZurueckschreiben(lauf->art, c.value(QStringLiteral("Firma")).toInt(),
                                   c.value(re ? QStringLiteral("Periode_re") : QStringLiteral("Periode_an")).toInt(),
                                   c.value(nrFeld).toInt(), s, c.value(QStringLiteral("Nettotage")).toInt());
        }
        return true;
    };
    summen.line(QStringLiteral("lin_summen"), QRectF(15, 1, 175, 0), 0.3);
    for (int g = 0; g < 4; ++g) {
        const QString n = gruppenName(g);
        // Created hidden at x 0; the totals band gives them their position and width.
        groesse(summen.label(QStringLiteral("lbl_netto_") + n, QRectF(0, 2.5, 15, 4), QString()), 8).visible = false;
        groesse(rechts(summen.field(QStringLiteral("fld_netto_") + n, QRectF(0, 2.5, 15, 4), [n](const Context& c) {
            return formatBetrag(c.var(QStringLiteral("summen_netto_") + n).toDouble());
        })), 8).visible = false;
        groesse(summen.label(QStringLiteral("lbl_mwst_") + n, QRectF(0, 6.5, 15, 4), QString()), 8).visible = false;
        groesse(rechts(summen.field(QStringLiteral("fld_mwst_") + n, QRectF(0, 6.5, 15, 4), [n](const Context& c) {
            return formatBetrag(c.var(QStringLiteral("summen_mwst_") + n).toDouble());
        })), 8).visible = false;
    }
    // Without tax, the single net line uses slot 1's columns.
    const TMwStSlot s1 = MwStSlotPosition(1);
    groesse(summen.label(QStringLiteral("lbl_netto_ohne"), QRectF(s1.beschriftung, 2.5, s1.netto - s1.beschriftung, 4),
                         QStringLiteral("Netto ")), 8);
    groesse(rechts(summen.field(QStringLiteral("fld_netto_ohne"), QRectF(s1.netto, 2.5, kBreite - s1.netto, 4),
                                [](const Context& c) { return formatBetrag(c.var(QStringLiteral("summen_nettosumme")).toDouble()); })),
            8);
    groesse(rechts(summen.field(QStringLiteral("lbl_gesamtbetrag"), QRectF(95, 13, 65, 6), [lauf](const Context&) {
        return QStringLiteral("Gesamtbetrag") + QLatin1Char(' ') + lauf->waehrung;
    })), 11, true);
    groesse(rechts(summen.field(QStringLiteral("fld_gesamtbetrag"), QRectF(160, 13, 30, 6), [](const Context& c) {
        return formatBetrag(c.var(QStringLiteral("summen_gesamt")).toDouble());
    })), 11, true);
    summen.line(QStringLiteral("lin_gesamt1"), QRectF(140, 19.5, 50, 0), 0.3);
    summen.line(QStringLiteral("lin_gesamt2"), QRectF(140, 20.2, 50, 0), 0.3);
    r.groups[kBelegGruppe].footer.push_back(summen);

    // ------------------------------------------------ summary
    // The footer text holds the terms of payment; an invoice with an amount
    // due in euros gets the payment code beside it.
    Band fusstext(QStringLiteral("summe_fusstext"), 8);
    fusstext.keepTogether = true;
    // Builds the payment code for each document at print time and shows it only when the image is
    // not null. Example: text at x 15, width 175, code at x 158 narrows the text to min(175, 158 -
    // 3 - 15) = 140. The band is skipped when there is neither text nor code.
    fusstext.beforePrint = [lauf, nrFeld](const Context& c, Band& b) {
        TZahlcodeBeleg z;
        z.art = lauf->art;
        z.periode = c.value(lauf->art == Belegart::Rechnung ? QStringLiteral("Periode_re") : QStringLiteral("Periode_an")).toInt();
        z.nummer = c.value(nrFeld).toInt();
        z.gesamt = c.var(QStringLiteral("summen_gesamt")).toDouble();
        // The paid amount is subtracted so the code asks only for what is still open.
        z.bezahlt = c.number(QStringLiteral("Rechnungsbetrag_Bezahlt"));
        z.waehrung = lauf->waehrung;
        z.firmenname = c.text(QStringLiteral("Name_FI"));
        z.iban = c.text(QStringLiteral("Bankkontonummer"));
        z.bic = c.text(QStringLiteral("Bankleitzahl"));
        lauf->zahlcode = QrCodeBild(ZahlcodeText(z));
        const bool code = !lauf->zahlcode.isNull();
        const bool text = !leer(c.text(QStringLiteral("Fusstext")));
        Element* re = b.element(QStringLiteral("re_fusstext"));
        Element* bild = b.element(QStringLiteral("im_zahlcode"));
        // the width the layout (or a layout file) gives the text, narrowed
        // to end before the code
        if (lauf->fusstextBreite < 0)
            lauf->fusstextBreite = re->rect.width();
        re->visible = text;
        re->rect.setWidth(code ? std::min(lauf->fusstextBreite, bild->rect.left() - 3 - re->rect.left())
                               : lauf->fusstextBreite);
        bild->visible = code;
        b.element(QStringLiteral("lbl_zahlcode"))->visible = code;
        return text || code;
    };
    fusstext.richText(QStringLiteral("re_fusstext"), QRectF(15, 3, 175, 4.5), [](const Context& c) {
        return c.text(QStringLiteral("Fusstext"));
    });
    Element& code = fusstext.picture(QStringLiteral("im_zahlcode"), QRectF(158, 3, 32, 32), [lauf](const Context&) {
        return lauf->zahlcode;
    });
    // Drawn without smoothing so the code's modules stay sharp.
    code.sharpPixels = true;
    code.alignment = Qt::AlignRight | Qt::AlignTop;
    Element& unter = groesse(fusstext.label(QStringLiteral("lbl_zahlcode"), QRectF(158, 35, 32, 4), QStringLiteral("Zahlen mit Code")), 8);
    unter.alignment = Qt::AlignHCenter | Qt::AlignTop;
    r.summary.push_back(fusstext);

    Band innergem(QStringLiteral("summe_innergem"), 8);
    // Printed only for customers flagged 1 for intra-community supply.
    innergem.beforePrint = [](const Context& c, Band&) { return c.value(QStringLiteral("InnerGemLieferung")).toInt() == 1; };
    Element& ig = innergem.label(QStringLiteral("lbl_innergem"), QRectF(15, 3, 175, 4.5),
                                 QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung. Die Steuerschuld geht auf den "
                                                "Leistungsempfänger über (Reverse Charge)."));
    ig.wordWrap = ig.autoHeight = true;
    r.summary.push_back(innergem);

    Band gutschrift(QStringLiteral("summe_gutschrift"), 8);
    // Shown when the totals band marked the document as a credit note.
    gutschrift.beforePrint = [this](const Context&, Band&) { return Gutschriftkennzeichen; };
    Element& gs = gutschrift.label(QStringLiteral("lbl_gutschrift"), QRectF(15, 3, 175, 4.5),
                                   QStringLiteral("Der Betrag dieser Gutschrift wird Ihnen erstattet oder mit offenen "
                                                  "Rechnungen verrechnet."));
    gs.wordWrap = gs.autoHeight = true;
    r.summary.push_back(gutschrift);

    // ------------------------------------------------ page footer
    Band fuss = seitenfussMitFusstexten();
    // The page number text has the form "Seite 2 von 3".
    groesse(rechts(fuss.pageNumber(QStringLiteral("lbl_seite"), QRectF(100, 22, 90, 4), [](int p, int n) {
        return QStringLiteral("Seite %1 von %2").arg(p).arg(n);
    })), 8);
    r.pageFooter.push_back(fuss);

    // Applied last, so the file may move, resize or show any element named above.
    applyLayoutFile(r, Programmordner() + QStringLiteral("Reports/Rechnung.ini"));
    return r;
}

// ---------------------------------------------------------------- running

report::RenderedReport Tdm_rechnungen::BelegRendern(Belegart art, int firma, int periode, int nummer,
                                                    const TBerichtsOptionen& optionen) {
    // In preview the rows come from the preview table, filtered by the session from the options.
    DataSet daten(dm_datenbank->Datenbank_Verbindung);
    daten.setSql(RechnungsberichtSql(art, optionen.vorschau));
    daten.setParam(QStringLiteral("pfirma"), firma);
    daten.setParam(QStringLiteral("pperiode_re"), periode);
    daten.setParam(QStringLiteral("prechnung_nr"), nummer);
    if (optionen.vorschau)
        daten.setParam(QStringLiteral("psession"), optionen.session);
    daten.open();
    daten.fetchAll();
    // No rows yield an empty result with no pages; belegDrucken then outputs nothing unless an
    // archived copy exists.
    if (daten.isEmpty())
        return {};
    // each run starts as an invoice; the totals of the (first) pass decide
    Gutschriftkennzeichen = false;
    Report r = rp_rechnung(art, optionen);
    DataSetSource quelle(daten);
    return render(r, quelle);
}

// No separator between period and text. Example for a registration, period 3, number 15:
// "3Anmeldebestaetigung 15.pdf", or "…15_w.pdf" with the copy suffix.
QString Tdm_rechnungen::PdfOrdnerDateiname(Belegart art, const QString& ordner, int periode, int nummer, bool kopieSuffix) {
    const QString ende = kopieSuffix ? QStringLiteral("_w.pdf") : QStringLiteral(".pdf");
    const QString name = art == Belegart::Rechnung
                             ? QString::number(periode) + frm_strings.text(QStringLiteral("sk_18")) + QString::number(nummer) + ende
                             : QString::number(periode) + QStringLiteral("Anmeldebestaetigung ") + QString::number(nummer) + ende;
    return QDir(ordner).filePath(name);
}

// The registration name, e.g. "AnmeldungNr_15.pdf", begins with the ANMELDUN prefix
// PdfPerEmailSenden looks for.
QString Tdm_rechnungen::EmailDateiname(Belegart art, int nummer) {
    return Programmordner() + QStringLiteral("EMAILS/") +
           (art == Belegart::Rechnung ? frm_strings.text(QStringLiteral("sk_17")) : QStringLiteral("AnmeldungNr_")) +
           QString::number(nummer) + QStringLiteral(".pdf");
}

// Used as print job name and as the title passed to writePdf and BelegArchivieren.
QString Tdm_rechnungen::Auftragsname(Belegart art, int nummer) {
    return (art == Belegart::Rechnung ? frm_strings.text(QStringLiteral("sk_17")) : QStringLiteral("Anmeldebestaetigung ")) +
           QString::number(nummer);
}

// Takes the company from the session and the invoice printer, paper, tray, copies and PDF folder
// from the settings. The output switches such as drucken or inPdfOrdner are left at the defaults
// of TDruckauftrag.
TDruckauftrag DruckauftragNachEinstellungen(int periode, int nummer) {
    TEinstellungen& e = TEinstellungen::instanz();
    TDruckauftrag a;
    a.firma = Sitzung.AktuelleFirma;
    a.periode = periode;
    a.nummer = nummer;
    a.pdfOrdner = e.pdfAblage();
    a.kopien = e.anzahlRe();
    a.zufuhr = e.zufuhrRe();
    a.papier = e.papierRe();
    a.drucker = e.druckerRe();
    return a;
}

TDruckergebnis Tdm_rechnungen::RechnungDrucken(const TDruckauftrag& auftrag) {
    return belegDrucken(Belegart::Rechnung, auftrag);
}

TDruckergebnis Tdm_rechnungen::AnmeldungDrucken(const TDruckauftrag& auftrag) {
    return belegDrucken(Belegart::Anmeldung, auftrag);
}

// Outputs one document to any mix of printer, screen, PDF folder and EMAILS folder, and returns
// the written files plus the pages for the screen.
TDruckergebnis Tdm_rechnungen::belegDrucken(Belegart art, const TDruckauftrag& a) {
    const QString ordner = AnfuehrungszeichenEntfernen(a.pdfOrdner);
    // The PDF folder is checked only when a file is requested there; a blank or missing folder
    // throws ex_3 before anything is rendered.
    if (a.inPdfOrdner && (ordner.trimmed().isEmpty() || !QFileInfo(ordner).isDir()))
        throw BelegFehler(frm_strings.text(QStringLiteral("ex_3")));
    Gutschriftkennzeichen = false;
    // One layout run feeds every output, so printer, preview and files show the same.
    // A version already archived is output from its archived file, marked
    // as a copy; the first issue of a version archives it before any output.
    const TBelegSchluessel beleg{a.firma, art, a.periode, a.nummer};
    // True for any output besides the screen. A screen-only view of a new version is rendered but
    // not archived.
    const bool ausgabe = (a.drucken && !a.amBildschirm) || a.inPdfOrdner || a.inEmailOrdner;
    const QString auftrag = Auftragsname(art, a.nummer);
    RenderedReport seiten;
    // the file just archived: the PDF outputs of the first issue are copies of it
    QByteArray archiviert;
    // a version issued before: its PDF outputs are the archived file marked as a copy
    QByteArray kopieVon;
    // An archived version is not rendered again, so no totals are written back and
    // Gutschriftkennzeichen stays false.
    if (const std::optional<TArchivEintrag> archiv = ArchivEintragLesen(beleg, AktuelleBelegversion(beleg))) {
        // the pages are drawn back only for the printer and the preview
        if (a.drucken)
            seiten = ArchivKopie(beleg, *archiv);
        if (a.inPdfOrdner || a.inEmailOrdner)
            kopieVon = ArchivInhalt(beleg, *archiv);
    } else {
        seiten = BelegRendern(art, a.firma, a.periode, a.nummer);
        if (ausgabe && seiten.pageCount() > 0) {
            // A business customer's invoice is issued (and archived) with the
            // invoice as structured data in its PDF, read after the layout run
            // above has written the totals back.
            std::optional<PdfAnhang> eRechnung;
            if (art == Belegart::Rechnung) {
                const TERechnung daten = ERechnungLesen(a.firma, a.periode, a.nummer);
                if (daten.eRechnungsKunde)
                    eRechnung = FacturXAnhang(daten);
            }
            // Archiving happens before any output, so printer and files show exactly what was
            // archived.
            archiviert = ArchivInhalt(beleg, BelegArchivieren(beleg, seiten, Gesamtbetrag, auftrag,
                                                              eRechnung ? &*eRechnung : nullptr));
        }
    }
    TDruckergebnis ergebnis;
    // Nothing rendered and no archived file: an empty result, with no files and no display.
    if (seiten.pageCount() == 0 && kopieVon.isEmpty())
        return ergebnis;
    // Three cases: an archived earlier version is stamped as a copy; a fresh version that was not
    // archived is written from the pages; a version just archived is written byte for byte from
    // the archive.
    auto pdf = [&](const QString& datei) {
        if (!kopieVon.isEmpty()) {
            pdfVermerkStempeln(kopieVon, datei, QString::fromLatin1(kKopieVermerk));
        } else if (archiviert.isEmpty()) {
            writePdf(seiten, datei, auftrag);
        } else {
            QFile f(datei);
            // A short write counts as failure, just like a failed open or flush.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(archiviert) != archiviert.size() ||
                !f.flush())
                throw OutputError(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(datei));
        }
        ergebnis.dateien << datei;
    };
    try {
        // The printer runs before the files; an output error stops the steps after it and surfaces
        // as BelegFehler.
        if (a.drucken && !a.amBildschirm) {
            PrintSettings ps;
            ps.printer = a.drucker;
            ps.paper = a.papier;
            ps.bin = a.zufuhr;
            ps.copies = a.kopien;
            ps.jobName = auftrag;
            print(seiten, ps);
        }
        if (a.inPdfOrdner)
            pdf(PdfOrdnerDateiname(art, ordner, a.periode, a.nummer, a.kopieSuffix));
        if (a.inEmailOrdner)
            pdf(EmailDateiname(art, a.nummer));
    } catch (const OutputError& e) {
        throw BelegFehler(e.message());
    }
    // The pages are moved out last, because print and writePdf above still need them.
    if (a.drucken && a.amBildschirm)
        ergebnis.anzeige = std::move(seiten);
    return ergebnis;
}

} // namespace zelvano
