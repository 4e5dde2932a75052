#pragma once
// The workstation's settings, declared once with their keys and defaults.
// Stored ones live in the settings store under the group "frm_einstellungen"
// and survive a restart; the others start with their values at every run.
// The settings screen edits these values and other screens read them through
// the typed accessors here, never through the screen's widgets.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelvano {

class TEinstellungen {
public:
    static TEinstellungen& instanz();

    // Every stored key with its default ("ed_mwst_a.Text" -> "19").
    static const QList<QPair<QString, QVariant>>& gespeicherteSchluessel();

    // Loads the stored values (start-up); then an empty printer becomes
    // "Default", an empty paper "A4", an empty paper bin "Default".
    void wiederherstellen();
    // Writes the stored values back to the settings store.
    void speichern() const;
    // Every value back to its default (tests, a new workstation). The
    // invoice and registration periods default to the current year.
    void zuruecksetzen();

    QVariant wert(const QString& key) const;
    // Also keeps the session's currency (Sitzung.Waehrung) in step with the
    // currency setting, so that every screen and report shows the same one.
    void setWert(const QString& key, const QVariant& value);
    QString text(const QString& key) const { return wert(key).toString(); }
    QStringList zeilen(const QString& key) const;

    // Typed accessors of the values other screens read.
    QString druckerRe() const { return text(QStringLiteral("cb_drucker_re.Text")); }
    QString papierRe() const { return text(QStringLiteral("cb_papier_re.Text")); }
    QString zufuhrRe() const { return text(QStringLiteral("cb_zufuhr_re.Text")); }
    int anzahlRe() const { return wert(QStringLiteral("ed_anzahl_re.Value")).toInt(); }
    QString pdfAblage() const { return text(QStringLiteral("ed_pdf_ablage_faktura.Text")); }
    QString waehrung() const { return text(QStringLiteral("ed_waehrung.Text")); }
    QString periodeRe() const { return text(QStringLiteral("ed_periode_re.Text")); }
    QString periodeAn() const { return text(QStringLiteral("ed_periode_an.Text")); }
    QStringList laender() const { return zeilen(QStringLiteral("me_laender.Lines")); }
    QString mwstText(int gruppe) const; // 1..4 = A..D
    static QString mwstSchluessel(int gruppe); // "ed_mwst_a.Text"; empty outside 1..4
    bool rappenrundung() const { return wert(QStringLiteral("cb_rappenrundung.Checked")).toBool(); }
    QString sicherungsort() const { return text(QStringLiteral("ed_sicherungsort.Text")); }
    bool buslistePdfOeffnen() const { return wert(QStringLiteral("cb_buslistepdfoeffnen.Checked")).toBool(); }
    QString betreffRe() const { return text(QStringLiteral("ed_subject_re.Text")); }
    QStringList textRe() const { return zeilen(QStringLiteral("me_body_re.Lines")); }
    QString betreffAn() const { return text(QStringLiteral("ed_subject_an.Text")); }
    QStringList textAn() const { return zeilen(QStringLiteral("me_body_an.Lines")); }
    QString betreffKb() const { return text(QStringLiteral("ed_subject_kb.Text")); }
    QStringList textKb() const { return zeilen(QStringLiteral("me_body_kb.Lines")); }
    QStringList kopftextVorschlagAn() const { return zeilen(QStringLiteral("re_kopftextvorschlag_an.Lines")); }
    QStringList fusstextVorschlagAn() const { return zeilen(QStringLiteral("re_fusstextvorschlag_an.Lines")); }
    QStringList kopftextVorschlagRe() const { return zeilen(QStringLiteral("re_kopftextvorschlag_re.Lines")); }
    QStringList fusstextVorschlagRe() const { return zeilen(QStringLiteral("re_fusstextvorschlag_re.Lines")); }
    QString gutschrifttextRe() const { return text(QStringLiteral("ed_gutschrifttext_re.Text")); }
    QString ueberschriftArtikel() const { return text(QStringLiteral("ed_ueberschriftartikel.Text")); }
    QString ueberschriftArtikelbezeichnung() const {
        return text(QStringLiteral("ed_ueberschriftartikelbezeichnung.Text"));
    }
    bool bildEinsZuEins() const { return wert(QStringLiteral("cb_bildeinszueins.Checked")).toBool(); }
    bool firmenkopfRe() const { return wert(QStringLiteral("cb_firmenkopf_re.Checked")).toBool(); }
    bool smtpVoranstellen() const { return wert(QStringLiteral("cb_gsmtpvoranstellen.Checked")).toBool(); }
    QString sqlMonitorBefehl() const { return zeilen(QStringLiteral("me_befehl.Lines")).join(u'\n'); }

    // The PDF folder is left empty until the settings screen is first shown;
    // then an empty one becomes the program's folder + "Rechnungen_PDF".
    static QString pdfAblageVorgabe();
    void pdfAblageVorgabeSetzen();

    // The settings whose values must have a form: the VAT rates (0 to 100,
    // at most two decimals) and the periods (a year of four digits).
    static bool wirdGeprueft(const QString& key);
    // Empty when `text` is a good value for the setting `key`, else the
    // German message naming the setting. Keys without a check accept all.
    static QString pruefen(const QString& key, const QString& text);
    // The caption the settings screen shows for a setting ("MwSt A").
    static QString beschriftung(const QString& key);

private:
    TEinstellungen();
    void vorgabenSetzen();
    // The session values that mirror settings follow them.
    void sitzungAbgleichen() const;
    QHash<QString, QVariant> m_werte;
};

} // namespace zelvano
