/*
 * Checks IBAN and BIC input and builds the SEPA payment code text for invoices. IbanNormalisieren
 * removes whitespace and uppercases, and the checks and the code builder run on that form.
 * IbanPruefen tests, in order, emptiness, allowed characters, country, length and check digits,
 * and returns the first failing message. EpcNutzdaten checks all fields again, joins the eleven
 * lines and rejects the result if it is too long in bytes.
 */
#include "core/bankverbindung.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace zelvano {

namespace {

// Length of the IBAN in the countries of the SEPA area.
const QHash<QString, int>& ibanLaengen() {
    // Built once, on the first call.
    static const QHash<QString, int> laengen = {
        {QStringLiteral("AD"), 24}, {QStringLiteral("AL"), 28}, {QStringLiteral("AT"), 20}, {QStringLiteral("BE"), 16},
        {QStringLiteral("BG"), 22}, {QStringLiteral("CH"), 21}, {QStringLiteral("CY"), 28}, {QStringLiteral("CZ"), 24},
        {QStringLiteral("DE"), 22}, {QStringLiteral("DK"), 18}, {QStringLiteral("EE"), 20}, {QStringLiteral("ES"), 24},
        {QStringLiteral("FI"), 18}, {QStringLiteral("FR"), 27}, {QStringLiteral("GB"), 22}, {QStringLiteral("GI"), 23},
        {QStringLiteral("GR"), 27}, {QStringLiteral("HR"), 21}, {QStringLiteral("HU"), 28}, {QStringLiteral("IE"), 22},
        {QStringLiteral("IS"), 26}, {QStringLiteral("IT"), 27}, {QStringLiteral("LI"), 21}, {QStringLiteral("LT"), 20},
        {QStringLiteral("LU"), 20}, {QStringLiteral("LV"), 21}, {QStringLiteral("MC"), 27}, {QStringLiteral("MD"), 24},
        {QStringLiteral("ME"), 22}, {QStringLiteral("MK"), 19}, {QStringLiteral("MT"), 31}, {QStringLiteral("NL"), 18},
        {QStringLiteral("NO"), 15}, {QStringLiteral("PL"), 28}, {QStringLiteral("PT"), 25}, {QStringLiteral("RO"), 24},
        {QStringLiteral("SE"), 24}, {QStringLiteral("SI"), 19}, {QStringLiteral("SK"), 24}, {QStringLiteral("SM"), 27},
        {QStringLiteral("VA"), 22},
    };
    return laengen;
}

bool istAsciiAlnum(QChar c) {
    // Only ASCII capitals and digits pass, because QChar::isDigit would also accept digits of
    // other scripts. Lowercase cannot reach this point after normalising.
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The IBAN with its first four characters moved to the end, letters as
// numbers (A = 10 .. Z = 35), modulo 97, digit by digit.
int mod97(const QString& iban) {
    // "AT611904300234573201" becomes "1904300234573201AT61".
    const QString umgestellt = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (QChar c : umgestellt) {
        const int wert = c.isDigit() ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        // A letter gives a two-digit value, so the remainder shifts by 100 instead of 10. rest
        // stays below 97, so rest*100+35 is at most 9635 and never overflows. A valid IBAN leaves
        // 1.
        rest = wert >= 10 ? (rest * 100 + wert) % 97 : (rest * 10 + wert) % 97;
    }
    return rest;
}

// Control characters (line breaks above all) would break the lines of the
// code apart: they become blanks. Cut to `max` characters.
QString zeilenText(const QString& text, int max) {
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        t += c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar(u' ') : c;
    t = t.trimmed();
    // Counting in UCS-4 measures code points, so the cut at max never splits a surrogate pair.
    // Trimming again drops a blank left at the cut.
    const QList<uint> zeichen = t.toUcs4();
    if (zeichen.size() > max)
        t = QString::fromUcs4(reinterpret_cast<const char32_t*>(zeichen.constData()), max).trimmed();
    return t;
}

} // namespace

QString IbanNormalisieren(const QString& eingabe) {
    QString s = eingabe;
    // \s removes tabs and line breaks as well as blanks.
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s.toUpper();
}

QString IbanGruppiert(const QString& iban) {
    const QString s = IbanNormalisieren(iban);
    QStringList bloecke;
    // The last block can be shorter: a 22-character IBAN gives five blocks of four and one of two.
    for (int i = 0; i < s.size(); i += 4)
        bloecke << s.mid(i, 4);
    return bloecke.join(u' ');
}

QString IbanPruefen(const QString& eingabe) {
    const QString iban = IbanNormalisieren(eingabe);
    if (iban.isEmpty())
        return QStringLiteral("Bitte eine IBAN eingeben.");
    for (QChar c : iban)
        if (!istAsciiAlnum(c))
            return QStringLiteral("Die IBAN darf nur Buchstaben, Ziffern und Leerzeichen enthalten.");
    const QString land = iban.left(2);
    const auto laenge = ibanLaengen().constFind(land);
    // left(2) of a one-character string is that character, which is no key, so the size test here
    // only adds clarity.
    if (iban.size() < 2 || laenge == ibanLaengen().constEnd())
        return QStringLiteral("Die IBAN beginnt nicht mit dem Ländercode eines SEPA-Landes (z. B. AT, DE, CH): „%1“.")
            .arg(land);
    if (iban.size() != *laenge)
        return QStringLiteral("Eine IBAN aus %1 hat %2 Stellen, eingegeben wurden %3.").arg(land).arg(*laenge).arg(iban.size());
    // Positions 2 and 3 must be digits, and the remainder must be 1, as ISO 13616 requires.
    if (!iban.at(2).isDigit() || !iban.at(3).isDigit() || mod97(iban) != 1)
        return QStringLiteral("Die Prüfziffern der IBAN stimmen nicht. Bitte die IBAN noch einmal vergleichen.");
    return {};
}

QString BicPruefen(const QString& eingabe) {
    // Six letters, two alphanumerics and an optional three more. Normalising first also accepts
    // blanks and lowercase.
    static const QRegularExpression muster(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    if (!muster.match(IbanNormalisieren(eingabe)).hasMatch())
        return QStringLiteral("Der BIC hat 8 oder 11 Stellen: Bankcode, Ländercode, Ortscode und wahlweise die Filiale "
                              "(z. B. BKAUATWW).");
    return {};
}

QString EpcBetrag(double betrag) {
    // 12.5 gives 1250 cents and "EUR12.50". 3.07 gives 307 cents, and the padding writes
    // "EUR3.07".
    const qint64 cent = std::llround(betrag * 100.0);
    return QStringLiteral("EUR%1.%2").arg(cent / 100).arg(cent % 100, 2, 10, QLatin1Char('0'));
}

QByteArray EpcNutzdaten(const TUeberweisung& u) {
    const QString name = zeilenText(u.empfaenger, kEpcNameMax);
    const QString iban = IbanNormalisieren(u.iban);
    const QString bic = IbanNormalisieren(u.bic);
    const qint64 cent = std::llround(u.betrag * 100.0);
    // An empty BIC is allowed. 1..99999999999 cents is 0.01..999,999,999.99 euros.
    if (name.isEmpty() || !IbanGueltig(iban) || (!bic.isEmpty() && !BicPruefen(bic).isEmpty()) || cent < 1 ||
        cent > 99999999999LL)
        return {};
    const QStringList zeilen = {QStringLiteral("BCD"),
                                QStringLiteral("002"),
                                QStringLiteral("1"), // UTF-8
                                QStringLiteral("SCT"),
                                bic,
                                name,
                                iban,
                                EpcBetrag(u.betrag),
                                QString(), // purpose
                                QString(), // structured reference
                                zeilenText(u.verwendungszweck, kEpcVerwendungMax)};
    const QByteArray daten = zeilen.join(u'\n').toUtf8();
    // The limit counts UTF-8 bytes, so an umlaut counts twice: 140 of them in the remittance take
    // 280 bytes.
    if (daten.size() > kEpcBytesMax)
        return {};
    return daten;
}

} // namespace zelvano
