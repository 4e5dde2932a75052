#pragma once
// Electronic invoices: an invoice as structured data in the UN/CEFACT Cross
// Industry Invoice syntax (CII), profile EN 16931. Business customers (a VAT
// number, or marked for e-invoices) get it embedded in their invoice PDF
// (PDF/A-3, "factur-x.xml"); public-sector customers can be sent the same
// data as a separate XRechnung file with their Leitweg-ID.
//
// The amounts follow the calculation rules of EN 16931: the sum of the lines
// is the net total, the VAT of each rate is its basis times the rate rounded
// to the cent, gross = net + VAT and the amount due = gross - paid + rounding.
// A credit note (negative total) is type 381 with the signs turned round.

#include "platform/pdfanhang.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace zelvano {

struct TERechnungsPartei {
    QString id;        // the seller's customer number of the buyer
    QString name, kontakt, strasse, plz, ort, land; // land: ISO 3166 code
    QString uid;       // VAT identification number
    QString email, telefon;
};

struct TERechnungsZeile {
    QString artikel, name, einheit; // einheit: UN/ECE Rec. 20 code
    double menge = 0;      // with the sign of the line
    double preis = 0;      // net price of one unit before the discount, never negative
    double nettopreis = 0; // after the discount
    double rabatt = 0;     // percent
    double betrag = 0;     // line net amount
    QString kategorie;     // VAT category code: S, Z, E, AE
    double satz = 0;
};

struct TERechnungsSteuer {
    QString kategorie;
    double satz = 0;
    double basis = 0;
    double betrag = 0;
    QString befreiungsgrund; // for the categories without VAT
};

struct TERechnung {
    int firma = 0, periode = 0, nummer = 0, kunde = 0;
    bool eRechnungsKunde = false; // the customer gets the data with the PDF
    QString leitwegId;
    bool gutschrift = false;
    QDate datum, faelligAm, lieferdatum;
    QString waehrung = QStringLiteral("EUR");
    TERechnungsPartei verkaeufer, kaeufer;
    QString iban, bic, konto; // konto: an account number that is no IBAN
    QList<TERechnungsZeile> zeilen;
    QList<TERechnungsSteuer> steuern;
    double zeilensumme = 0, steuersumme = 0, brutto = 0, rundung = 0, bezahlt = 0, zahlbetrag = 0;
};

enum class ERechnungsFormat { EN16931, XRechnung };

// A customer who gets invoices as e-invoices: marked so, or with a VAT number.
bool IstERechnungsKunde(int firma, int kunde);

// The e-invoice of a stored invoice. Throws BelegFehler when there is no
// such invoice.
TERechnung ERechnungLesen(int firma, int periode, int nummer);

// The CII document (UTF-8). XRechnung adds the identifiers, the buyer
// reference and the contact data that the German public sector requires;
// without a Leitweg-ID it throws BelegFehler.
QByteArray CiiXml(const TERechnung& r, ERechnungsFormat format = ERechnungsFormat::EN16931);

// What the invoice PDF embeds: the CII file "factur-x.xml" and the XMP
// properties naming it.
report::PdfAnhang FacturXAnhang(const TERechnung& r);

// The XRechnung file of an invoice in a folder: "<period>XRechnung <number>.xml".
QString XRechnungDateiname(const QString& ordner, int periode, int nummer);

// Writes the XRechnung file of an invoice into `ordner` and returns its path.
// Throws BelegFehler when the folder is missing, the invoice does not exist,
// the customer has no Leitweg-ID or the file cannot be written.
QString XRechnungSchreiben(int firma, int periode, int nummer, const QString& ordner);

// Helpers of the data, open for tests.
bool IstGueltigeIban(const QString& iban);
QString LaenderCode(const QString& land);   // "Österreich" -> "AT", "" when unknown
QString EinheitenCode(const QString& einheit); // "Stk" -> "H87", default "C62"
QString WaehrungsCode(const QString& kuerzel); // "€" -> "EUR"

} // namespace zelvano
