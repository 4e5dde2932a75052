#pragma once
// The document report rp_rechnung of the data module dm_rechnungen: one
// layout for invoices and registration confirmations, on the printer, in the
// preview window or as a PDF file. It computes the net amounts, the VAT per
// group and the total, decides whether an invoice is a credit note, writes
// total, VAT and due date back into the document's rows, and hands PDFs to
// the mail client.
//
// The totals are plain functions (BelegSummenBerechnen) so that they are
// tested without painting anything; the report's footer calls them.

#include "core/u_funktionen.h"
#include "documents/positionen.h"
#include "platform/report.h"

#include <QDateTime>
#include <QStringList>

namespace zelvano {

class DataSet;

// ---------------------------------------------------------------- totals

// The amount of a report row: (100 - discount) x (price x quantity) / 100,
// rounded to the cent.
double ReportBetrag(double preisU, double menge, double rabatt);

// One position as the totals see it: its VAT group (1..4 = A..D) and amount.
struct TBelegPosition {
    int mwst = 1;
    double betrag = 0;
};

struct TBelegSummen {
    bool mwstFaehig = true;       // the customer's documents show VAT
    double satz[4] = {};          // rates of A..D in percent
    double netto[4] = {};         // net sum of each group
    double mwst[4] = {};          // VAT of each group (0 where not computed)
    bool blockGezeigt[4] = {};    // the group's block is shown (net sum not 0)
    // The shown groups (0..3) in the order they take the slots: the first
    // takes slot 1, the right-most.
    QList<int> slotGruppen;
    double nettoSumme = 0;        // every position's amount (the net-only block)
    double gesamt = 0;            // the total as printed
    bool gutschrift = false;      // total below zero: a credit note
};

// The totals of one document from its positions. With `rappenrundung` the
// VAT amounts and the total are rounded to 0.05; `mwstNurAufCent` keeps the
// VAT on the cent while the total is still rounded to 0.05 (the preview).
TBelegSummen BelegSummenBerechnen(const QList<TBelegPosition>& positionen, const TMwStSaetze& saetze, bool mwstFaehig,
                                 bool rappenrundung, bool mwstNurAufCent = false);
// The same from the sums the report collects: the net sum per group and
// the sum over all positions.
TBelegSummen BelegSummenAusNetto(const double netto[4], double nettoSumme, const TMwStSaetze& saetze, bool mwstFaehig,
                                bool rappenrundung, bool mwstNurAufCent = false);

// The VAT caption of a group: "MwSt 19,00%".
QString MwStBeschriftung(double satz);

// Left edges (mm from the band's left edge) of the VAT block slots 1..4.
struct TMwStSlot {
    double beschriftung;
    double netto;
    double mwst;
};
TMwStSlot MwStSlotPosition(int slot);

// Writes total, VAT amounts and due date into the rows of a document:
// nothing when the stored total already equals it and a due date is set;
// otherwise only the values that differ, on every row of the document (and
// of no other). The due date is set only when it is empty and `nettotage`
// is not 0. Returns the number of rows changed. Runs in a transaction of
// its own unless one is open.
int SummenZurueckschreiben(Belegart art, int firma, int periode, int nummer, const TBelegSummen& summen, int nettotage);

// ---------------------------------------------------------------- payment code

// What decides the payment code beside the footer text of a document.
struct TZahlcodeBeleg {
    Belegart art = Belegart::Rechnung;
    int periode = 0;
    int nummer = 0;
    double gesamt = 0;    // the total as printed
    double bezahlt = 0;   // already paid on it
    QString waehrung;     // the currency abbreviation of the settings
    QString firmenname;   // the account holder
    QString iban, bic;    // Firmenstamm.Bankkontonummer, Firmenstamm.Bankleitzahl
};

// The text of the invoice's payment code (a SEPA credit transfer of the
// amount still due, remittance "Rechnung <Periode>/<Nr>"), or empty when no
// code prints: registrations, nothing left to pay (credit notes too),
// another currency than the euro, no good IBAN of the company.
QByteArray ZahlcodeText(const TZahlcodeBeleg& b);

// ---------------------------------------------------------------- data

// The statement the report reads (inner joins with articles, customers,
// company and trips), for the stored documents or for the preview table
// (then with the condition on :psession).
QString RechnungsberichtSql(Belegart art, bool vorschau = false);

// ---------------------------------------------------------------- mail folder

// A list of the files of a folder (the settings' hidden file list that the
// document form points at the "EMAILS" folder).
struct TDateiliste {
    QString Verzeichnis;
    QStringList Dateien; // file names, sorted
    void aktualisieren();
};
extern TDateiliste fl_emailpdfs;

// Points fl_emailpdfs at the program's "EMAILS" folder (when the document
// form opens). Writes the protocol row "Emailpfad für PDFs zuordnen " and
// returns false when the folder does not exist.
bool EmailPfadZuordnen();

// ---------------------------------------------------------------- the report

struct TBerichtsOptionen {
    bool vorschau = false;    // the preview table: no write-back, VAT on the cent
    QString session;          // BenutzerSession of the preview rows
};

// One print run of an invoice or registration: which document, which
// outputs, and the printer settings of the printed output.
struct TDruckauftrag {
    int firma = 0;
    int periode = 0;
    int nummer = 0;
    bool inEmailOrdner = false; // write the PDF into the program's "EMAILS" folder
    bool amBildschirm = false;  // together with drucken: the report to show instead of printing
    bool drucken = false;       // print (or show)
    bool kopieSuffix = true;    // the PDF folder's file ends in "_w.pdf" instead of ".pdf"
    bool inPdfOrdner = false;   // write the PDF into pdfOrdner
    QString pdfOrdner{};
    int kopien = 1;
    QString zufuhr{}, papier{}, drucker{}; // paper bin, paper and printer names
};

// A print run of the document (AktuelleFirma, periode, nummer) with the
// invoice printer, paper, bin, copies and PDF folder of the settings; no
// output chosen yet.
TDruckauftrag DruckauftragNachEinstellungen(int periode, int nummer);

// What a print run produced: the report for the screen to show (with
// amBildschirm and drucken; otherwise no pages) and the PDF files written,
// in the order they were written.
struct TDruckergebnis {
    report::RenderedReport anzeige;
    QStringList dateien;
};

class Tdm_rechnungen {
public:
    // State of a print run.
    bool Gutschriftkennzeichen = false;
    double Gesamtbetrag = 0; // the total of the last document laid out
    QString lbl_markierung; // "RE" or "AN"

    // Loads a document and lays it out (one pass, or two with
    // Sitzung.ZweiDurchlaeufe); writes the totals back unless it is the
    // preview. An empty document gives no pages. Gutschriftkennzeichen
    // starts false: with one pass the header still reads "Rechnung Nr."
    // on a credit note, the second pass shows the credit-note caption.
    report::RenderedReport BelegRendern(Belegart art, int firma, int periode, int nummer,
                                        const TBerichtsOptionen& optionen = {});

    // The built-in layout, restyled by "Reports/Rechnung.ini" when present.
    report::Report rp_rechnung(Belegart art, const TBerichtsOptionen& optionen = {});

    // Print, preview and PDF files of an invoice or registration; outputs
    // run in the order printer, PDF folder, e-mail folder. The first output
    // of a version that is not only the preview archives it (belegarchiv.h);
    // once archived, every output shows the archived pages marked "Kopie". The preview is
    // not shown here: it comes back as the result's report for the screen
    // to show. An empty document gives no pages and writes no files. Throws
    // BelegFehler with "Pfad für PDF Ablage nicht gefunden!" when the PDF
    // folder is missing, and when a printer or file cannot be used.
    TDruckergebnis RechnungDrucken(const TDruckauftrag& auftrag);
    TDruckergebnis AnmeldungDrucken(const TDruckauftrag& auftrag);

    // The file names the print run writes.
    static QString PdfOrdnerDateiname(Belegart art, const QString& ordner, int periode, int nummer, bool kopieSuffix);
    static QString EmailDateiname(Belegart art, int nummer);
    static QString Auftragsname(Belegart art, int nummer);

    // Deletes the files of the list when it points at the "EMAILS" folder.
    void EmailOrdnerLeeren(TDateiliste& liste);
    // Hands the first invoice or registration PDF of the e-mail folder to
    // the mail client, addressed to the customer. Throws BelegFehler with
    // "Rechnung PDF nicht gefunden!" or "Kundendaten für PDF nicht
    // gefunden!"; a failing mail client is ignored. Returns true.
    bool PdfPerEmailSenden(int firma, int kunde, const QString& betreff, TDateiliste& liste, const QString& body);

private:
    TDruckergebnis belegDrucken(Belegart art, const TDruckauftrag& auftrag);
};

extern Tdm_rechnungen dm_rechnungen;

// German amount format of the documents: 1.234,50.
QString Betragstext(double betrag);

} // namespace zelvano
