/*
 * Holds the program's settings in one instance of TEinstellungen, as QVariant values keyed by
 * names such as "ed_waehrung.Text". vorgabenSetzen fills the map from two default lists: keys that
 * are stored, and keys that start fresh at every run. wiederherstellen lays the stored values from
 * the settings group over those defaults, and speichern writes back only the stored keys. The
 * currency is mirrored into Sitzung.Waehrung whenever it is restored, reset or set. The second
 * part checks entered text for tax rates and years: pruefen returns an empty string or a message
 * for the user.
 */
#include "core/einstellungen.h"

#include "core/pfade.h"
#include "core/sitzung.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QRegularExpression>

namespace zelvano {

namespace {
// Every stored key is read and written inside this settings group.
const QString kGruppe = QStringLiteral("frm_einstellungen");
const QString kWaehrung = QStringLiteral("ed_waehrung.Text");
const QString kPeriodeRe = QStringLiteral("ed_periode_re.Text");
const QString kPeriodeAn = QStringLiteral("ed_periode_an.Text");

// Turns UTF-8 literals, which hold umlauts, into a QStringList for multi-line values.
QStringList lines(std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Values that start fresh at every run.
const QList<QPair<QString, QVariant>>& ungespeicherte() {
    // These keys are not in gespeicherteSchluessel, so speichern never writes them and
    // wiederherstellen never reads them.
    static const QList<QPair<QString, QVariant>> l = {
        {QStringLiteral("cb_rappenrundung.Checked"), false},
        {QStringLiteral("cb_bildeinszueins.Checked"), false},
        {QStringLiteral("re_kopftextvorschlag_re.Lines"),
         lines({"Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen."})},
        {QStringLiteral("re_fusstextvorschlag_re.Lines"), lines({"Bitte den Betrag innerhalb von 14 Tagen überweisen"})},
        {QStringLiteral("cb_firmenkopf_re.Checked"), true},
        {QStringLiteral("cb_gsmtpvoranstellen.Checked"), false},
    };
    return l;
}
} // namespace

const QList<QPair<QString, QVariant>>& TEinstellungen::gespeicherteSchluessel() {
    // Each default also serves wiederherstellen as the type to expect, and serves speichern as the
    // value to write when a key is missing from the map.
    static const QList<QPair<QString, QVariant>> l = {
        {QStringLiteral("cb_drucker_re.Text"), QStringLiteral("Default")},
        {QStringLiteral("cb_papier_re.Text"), QStringLiteral("A4")},
        {QStringLiteral("cb_zufuhr_re.Text"), QStringLiteral("Default")},
        {QStringLiteral("ed_anzahl_re.Value"), 1},
        // Filled with the program's folder + "Rechnungen_PDF" once the
        // settings screen has been shown.
        {QStringLiteral("ed_pdf_ablage_faktura.Text"), QString()},
        {QStringLiteral("cb_buslistepdfoeffnen.Checked"), false},
        {QStringLiteral("ed_subject_re.Text"), QStringLiteral("Rechnung von Firma QUENDOR")},
        {QStringLiteral("me_body_re.Lines"), lines({"Hiermit übersenden wir ihnen die Rechnung zu ihrer Bestellung.", "", ""})},
        {QStringLiteral("ed_waehrung.Text"), QStringLiteral("€")},
        // Both periods become the current year when the values are reset
        // (vorgabenSetzen); a fixed year here would file a new workstation's
        // first documents under a year long gone.
        {QStringLiteral("ed_periode_re.Text"), QString()},
        {QStringLiteral("ed_periode_an.Text"), QString()},
        {QStringLiteral("me_laender.Lines"), lines({"Österreich", "Deutschland", "Schweiz", "Italien"})},
        {QStringLiteral("ed_mwst_a.Text"), QStringLiteral("19")},
        {QStringLiteral("ed_mwst_b.Text"), QStringLiteral("7")},
        {QStringLiteral("ed_mwst_c.Text"), QStringLiteral("5")},
        {QStringLiteral("ed_mwst_d.Text"), QStringLiteral("0")},
        {QStringLiteral("ed_subject_an.Text"), QStringLiteral("Angebot von Firma QUENDOR")},
        {QStringLiteral("me_body_an.Lines"), lines({"Hiermit übersenden wir ihnen das gewünschte Angebot.", "", ""})},
        {QStringLiteral("re_kopftextvorschlag_an.Lines"),
         lines({"Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen."})},
        {QStringLiteral("re_fusstextvorschlag_an.Lines"), lines({"Herzlichen Dank für ihr Interesse an unseren Produkten."})},
        {QStringLiteral("ed_subject_kb.Text"), QStringLiteral("Benachrichtigung zu Veranstaltung/Vorgang ")},
        {QStringLiteral("me_body_kb.Lines"),
         lines({"Sehr geehrter Kunde,", "",
                "wir möchten sie darauf hinweisen,daß die Veranstaltung/Vorgang wie geplant stattfindet.", "",
                "Veranstaltungsdaten:", "", "", "", ""})},
        {QStringLiteral("ed_gutschrifttext_re.Text"), QStringLiteral("Gutschrift Nr.")},
        {QStringLiteral("ed_ueberschriftartikel.Text"), QStringLiteral("Artikel")},
        {QStringLiteral("ed_ueberschriftartikelbezeichnung.Text"), QStringLiteral("Artikelbezeichnung")},
        {QStringLiteral("sw_client_server.StateOn"), false},
        {QStringLiteral("ed_servername.Text"), QString()},
        {QStringLiteral("ed_benutzer.Text"), QStringLiteral("SA")},
        {QStringLiteral("ed_passwort.Text"), QString()},
        {QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"), 0},
        {QStringLiteral("ed_connection.Text"), QString()},
        {QStringLiteral("ed_netzlaufwerkordner.Text"), QString()},
        {QStringLiteral("rg_mehrbenutzer_access.ItemIndex"), 0},
        {QStringLiteral("ed_sicherungsort.Text"), QString()},
        {QStringLiteral("me_befehl.Lines"), QStringList()},
    };
    return l;
}

TEinstellungen& TEinstellungen::instanz() {
    // A function-local static is created on first use. Its constructor fills the defaults, so wert
    // answers even before wiederherstellen.
    static TEinstellungen e;
    return e;
}

TEinstellungen::TEinstellungen() { vorgabenSetzen(); }

// Stored defaults go in first, then the session-only ones. Last, both periods get the current
// four-digit year from seam::today(), replacing their empty defaults.
void TEinstellungen::vorgabenSetzen() {
    m_werte.clear();
    for (const auto& [k, v] : gespeicherteSchluessel())
        m_werte.insert(k, v);
    for (const auto& [k, v] : ungespeicherte())
        m_werte.insert(k, v);
    const QString jahr = QString::number(seam::today().year());
    m_werte.insert(kPeriodeRe, jahr);
    m_werte.insert(kPeriodeAn, jahr);
}

void TEinstellungen::zuruecksetzen() {
    vorgabenSetzen();
    // vorgabenSetzen alone does not touch Sitzung, so the reset also brings the currency there
    // back to its default.
    sitzungAbgleichen();
}

void TEinstellungen::sitzungAbgleichen() const { Sitzung.Waehrung = waehrung(); }

void TEinstellungen::wiederherstellen() {
    vorgabenSetzen();
    auto s = openSettings();
    s->beginGroup(kGruppe);
    for (const auto& [k, def] : gespeicherteSchluessel()) {
        // A key missing from the store keeps the default that vorgabenSetzen just set.
        if (!s->contains(k))
            continue;
        QVariant v = s->value(k);
        // When the store gives back something other than a list for a list key, it is wrapped: ""
        // becomes an empty list, and "abc" becomes a list with "abc".
        if (def.metaType().id() == QMetaType::QStringList && v.metaType().id() != QMetaType::QStringList)
            v = v.toString().isEmpty() ? QStringList() : QStringList{v.toString()};
        m_werte.insert(k, v);
    }
    s->endGroup();
    // An empty stored printer, paper or feed value is replaced by its default again.
    if (druckerRe().isEmpty())
        setWert(QStringLiteral("cb_drucker_re.Text"), QStringLiteral("Default"));
    if (papierRe().isEmpty())
        setWert(QStringLiteral("cb_papier_re.Text"), QStringLiteral("A4"));
    if (zufuhrRe().isEmpty())
        setWert(QStringLiteral("cb_zufuhr_re.Text"), QStringLiteral("Default"));
    // The currency is read here, once at start, for every screen and report.
    sitzungAbgleichen();
}

void TEinstellungen::speichern() const {
    auto s = openSettings();
    s->beginGroup(kGruppe);
    for (const auto& [k, def] : gespeicherteSchluessel())
        s->setValue(k, m_werte.value(k, def));
    s->endGroup();
    s->sync();
}

QVariant TEinstellungen::wert(const QString& key) const { return m_werte.value(key); }

void TEinstellungen::setWert(const QString& key, const QVariant& value) {
    m_werte.insert(key, value);
    // Only the currency key is mirrored into Sitzung when it is set.
    if (key == kWaehrung)
        sitzungAbgleichen();
}

QStringList TEinstellungen::zeilen(const QString& key) const {
    const QVariant v = wert(key);
    // Accepts a list or newline-separated text. Empty text gives an empty list, not a list with
    // one empty line.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList();
    const QString t = v.toString();
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

QString TEinstellungen::pdfAblageVorgabe() { return Programmordner() + QStringLiteral("Rechnungen_PDF"); }

void TEinstellungen::pdfAblageVorgabeSetzen() {
    // Fills the folder only when it is blank, so a folder the user chose is kept.
    if (pdfAblage().trimmed().isEmpty())
        setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), pdfAblageVorgabe());
}

// Groups 1 to 4 map to the keys A to D. Any other number gives an empty key, and mwstText then
// gives empty text.
QString TEinstellungen::mwstSchluessel(int gruppe) {
    static const char* keys[] = {"ed_mwst_a.Text", "ed_mwst_b.Text", "ed_mwst_c.Text", "ed_mwst_d.Text"};
    if (gruppe < 1 || gruppe > 4)
        return {};
    return QString::fromLatin1(keys[gruppe - 1]);
}

QString TEinstellungen::mwstText(int gruppe) const {
    const QString key = mwstSchluessel(gruppe);
    return key.isEmpty() ? QString() : text(key);
}

// ---------------------------------------------------------------- checked values

namespace {

enum class Form { Keine, Steuersatz, Jahr };

// Decides which check a key gets: the two periods are years, the four VAT keys are tax rates, and
// every other key is unchecked.
Form formVon(const QString& key) {
    if (key == kPeriodeRe || key == kPeriodeAn)
        return Form::Jahr;
    for (int g = 1; g <= 4; ++g)
        if (key == TEinstellungen::mwstSchluessel(g))
            return Form::Steuersatz;
    return Form::Keine;
}

// 0 to 100 with at most two decimals after a comma or a point ("7,5",
// "19.00"); blanks around it are allowed, as the readers trim.
bool istSteuersatz(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,3})(?:[.,](\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const int ganz = m.captured(1).toInt();
    const int nachkomma = m.captured(2).toInt();
    // A missing decimal part reads as 0. Examples: "7,5" and "99.99" pass, "100" passes, "100,5"
    // fails (100 with decimals 5), and "1000" already fails the pattern.
    return ganz < 100 || (ganz == 100 && nachkomma == 0);
}

bool istJahr(const QString& text) {
    // Exactly four digits, with no blanks allowed, unlike the tax rate; "0999" also passes.
    static const QRegularExpression form(QStringLiteral("^\\d{4}$"));
    return form.match(text).hasMatch();
}

} // namespace

bool TEinstellungen::wirdGeprueft(const QString& key) { return formVon(key) != Form::Keine; }

QString TEinstellungen::beschriftung(const QString& key) {
    if (key == kPeriodeRe)
        return QStringLiteral("Rechnungsjahr (JJJJ)");
    if (key == kPeriodeAn)
        return QStringLiteral("Anmeldungsjahr (JJJJ)");
    // The letter is counted from 'A': group 3 gives "MwSt C".
    for (int g = 1; g <= 4; ++g)
        if (key == mwstSchluessel(g))
            return QStringLiteral("MwSt ") + QChar(u'A' + g - 1);
    if (key == kWaehrung)
        return QStringLiteral("Währungskürzel");
    // Other keys show the part before the first dot: "ed_subject_re.Text" gives "ed_subject_re".
    return key.section(u'.', 0, 0);
}

// An empty result means the key is unchecked or the text is valid. Example: "25" for
// "ed_periode_re.Text" gives "\"25\" ist kein gültiger Wert für die Einstellung \"Rechnungsjahr
// (JJJJ)\": …", while blank text gets the "ist leer" message instead.
QString TEinstellungen::pruefen(const QString& key, const QString& text) {
    const Form form = formVon(key);
    if (form == Form::Keine)
        return {};
    if (form == Form::Steuersatz ? istSteuersatz(text) : istJahr(text))
        return {};
    const QString erlaubt = form == Form::Steuersatz
                                ? QStringLiteral("erlaubt ist ein Steuersatz von 0 bis 100 mit höchstens zwei Nachkommastellen.")
                                : QStringLiteral("erlaubt ist eine Jahreszahl mit vier Ziffern.");
    if (text.trimmed().isEmpty())
        return QStringLiteral("Die Einstellung \"%1\" ist leer: %2").arg(beschriftung(key), erlaubt);
    return QStringLiteral("\"%1\" ist kein gültiger Wert für die Einstellung \"%2\": %3").arg(text, beschriftung(key), erlaubt);
}

} // namespace zelvano
