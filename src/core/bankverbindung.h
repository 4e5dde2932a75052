#pragma once
// The company's bank account and the payment code of its invoices: checking
// an IBAN and a BIC as they are typed, and the text of a SEPA credit
// transfer that a banking app reads from the QR code on an invoice (the
// "BCD" format of the European Payments Council, version 002, UTF-8).
//
// Firmenstamm.Bankkontonummer holds the IBAN, Firmenstamm.Bankleitzahl the
// BIC, both without blanks and in capitals.

#include <QByteArray>
#include <QString>

namespace zelvano {

// Without blanks and in capitals: "at61 1904 3002 3457 3201" gives
// "AT611904300234573201".
QString IbanNormalisieren(const QString& eingabe);
// In blocks of four for reading: "AT61 1904 3002 3457 3201".
QString IbanGruppiert(const QString& iban);

// Checks an IBAN (blanks allowed): known country of the SEPA area, its
// length, only letters and digits, the check digits (modulo 97). Returns
// the German message for the user, empty when the IBAN is good.
QString IbanPruefen(const QString& eingabe);
inline bool IbanGueltig(const QString& eingabe) { return IbanPruefen(eingabe).isEmpty(); }

// Checks a BIC (8 or 11 characters: bank, country, place, branch). Returns
// the German message, empty when the BIC is good.
QString BicPruefen(const QString& eingabe);

// A SEPA credit transfer in euros as the payment code carries it.
struct TUeberweisung {
    QString bic;           // optional
    QString empfaenger;    // account holder, at most 70 characters
    QString iban;
    double betrag = 0;     // euros, 0.01 .. 999,999,999.99
    QString verwendungszweck; // unstructured remittance, at most 140 characters
};

constexpr int kEpcNameMax = 70;
constexpr int kEpcVerwendungMax = 140;
constexpr int kEpcBytesMax = 331;

// The text of the payment code, lines joined by LF without a final one:
//   BCD / 002 / 1 / SCT / BIC / name / IBAN / EUR12.50 / purpose (empty) /
//   reference (empty) / remittance.
// Name and remittance are cut to their limits and line breaks in them become
// blanks. Empty when no code can be made: no name, a bad IBAN or BIC, an
// amount out of range, or more than 331 bytes.
QByteArray EpcNutzdaten(const TUeberweisung& u);

// The amount as the code writes it: "EUR12.50".
QString EpcBetrag(double betrag);

} // namespace zelvano
