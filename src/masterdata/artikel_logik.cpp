/*
 * Builds the article screen's database work as free functions over the DataSet, Connection or
 * widget they are given. A new article gets a fixed list of field values, which
 * NeuenArtikelBelegen writes onto the current row. Group numbers come from the maximum stored in
 * Artikelgruppen. List filters are built through the shared search-filter helpers. Articles and
 * groups are deleted by writing a protocol row first and removing the stored row after it. The VAT
 * helpers format the rates from the settings with a German locale, and the picture helpers compare
 * a chosen file with the BilderArchiv folder.
 */
#include "masterdata/artikel_logik.h"

#include "core/pfade.h"
#include "core/u_funktionen.h"
#include "core/u_strings.h"
#include "platform/searchfilter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLocale>

namespace zelvano {

namespace artikeleinstellungen {

// The number is put in by %1 substitution, so 3 gives "ed_bezeichnung_sonstiges3.Text"; nothing
// here limits it to 1..5.
QString BezeichnungSonstiges(int nummer) { return QStringLiteral("ed_bezeichnung_sonstiges%1.Text").arg(nummer); }

QStringList StandardEinheiten() {
    return {QStringLiteral("stk"), QStringLiteral("kg"), QStringLiteral("dag"), QStringLiteral("g"),  QStringLiteral("m"),
            QStringLiteral("m²"),  QStringLiteral("m³"), QStringLiteral("to"),  QStringLiteral("lfm")};
}

QString StandardBezeichnungSonstiges(int nummer) { return QStringLiteral("Sonstiges  %1").arg(nummer); }

} // namespace artikeleinstellungen

// Only the value 0 passes; every other rights value refuses saving.
bool ArtikelSpeichernErlaubt(const TAngestellteDaten& benutzer) { return benutzer.RechteStatus == 0; }

// Pairs come back in a fixed order, and NeuenArtikelBelegen writes them in that order. Text fields
// get the empty string `leer` instead of being left unset.
QList<QPair<QString, QVariant>> ArtikelAnfangswerte(const QVariant& artikelgruppe, const QDateTime& jetzt) {
    const QString leer = QStringLiteral("");
    QList<QPair<QString, QVariant>> w = {
        {QStringLiteral("Artikel"), leer},
        {QStringLiteral("Artikelgruppe"), artikelgruppe},
        {QStringLiteral("Preis1"), 0.0},
        {QStringLiteral("Preis2"), 0.0},
        {QStringLiteral("Preis3"), 0.0},
        {QStringLiteral("Einkaufspreis"), 0.0},
        {QStringLiteral("MWST"), 1},
        {QStringLiteral("Einheit"), leer},
        {QStringLiteral("Suchbegriff"), leer},
        {QStringLiteral("Sichtbar"), 1},
        {QStringLiteral("Bildpfad"), leer},
        {QStringLiteral("BildAufRechnung"), 0},
        {QStringLiteral("Skontofaehig"), 1},
        {QStringLiteral("Markierung"), 0},
        {QStringLiteral("Anlagedatum"), jetzt},
        // Fields this screen does not edit.
        {QStringLiteral("Preis4"), 0.0},
        {QStringLiteral("Preis5"), 0.0},
        {QStringLiteral("Preis6"), 0.0},
        {QStringLiteral("Rabattfaehig"), 1},
        {QStringLiteral("Lagerbestand"), 0.0},
        {QStringLiteral("Mindestbestand"), 1.0},
        {QStringLiteral("Lagerfuehrung"), 1},
        {QStringLiteral("Lagerort"), leer},
        {QStringLiteral("BenutzerSession"), leer},
        {QStringLiteral("ErloesKontoInland"), leer},
        {QStringLiteral("ErloesKontoAusland"), leer},
        {QStringLiteral("ErloesKontoEU"), leer},
        {QStringLiteral("Seriennummer"), QStringLiteral("0")},
        {QStringLiteral("HatSeriennummern"), 0},
        {QStringLiteral("EANCode"), leer},
        {QStringLiteral("BildAufLieferschein"), 0},
        {QStringLiteral("BildAufAuftrag"), 0},
        {QStringLiteral("BildAufAngebot"), 0},
        {QStringLiteral("BildAufBestellung"), 0},
        {QStringLiteral("BildAufKasse"), 0},
        {QStringLiteral("Lieferant1"), 0},
        {QStringLiteral("Lieferant2"), 0},
        {QStringLiteral("Lieferant1Name"), leer},
        {QStringLiteral("Lieferant2Name"), leer},
        {QStringLiteral("FremdartikelnummerLieferant1"), leer},
        {QStringLiteral("FremdartikelnummerLieferant2"), leer},
        {QStringLiteral("Lieferant1Einkaufspreis"), 0.0},
        {QStringLiteral("Lieferant2Einkaufspreis"), 0.0},
        {QStringLiteral("Name_AR_e"), leer},
        {QStringLiteral("Name_AR_f"), leer},
        {QStringLiteral("Name_AR_s"), leer},
        {QStringLiteral("Name_AR_n"), leer},
        {QStringLiteral("Beschreibung_AR_e"), leer},
        {QStringLiteral("Beschreibung_AR_f"), leer},
        {QStringLiteral("Beschreibung_AR_s"), leer},
        {QStringLiteral("Beschreibung_AR_n"), leer},
        {QStringLiteral("Hauptnummer"), leer},
        {QStringLiteral("Subnummer"), leer},
        {QStringLiteral("ID_GS"), -1},
        {QStringLiteral("IstKuechenArtikel"), 0},
        {QStringLiteral("IstSchankArtikel"), 0},
        {QStringLiteral("IstKassaArtikel"), 0},
        {QStringLiteral("IstBeilage"), 0},
        {QStringLiteral("IstFavorit"), 0},
        {QStringLiteral("Favoritenreihenfolge"), -1},
        {QStringLiteral("ReihenfolgeInGruppe"), -1},
        {QStringLiteral("ButtonFarbe"), 12632256}, // silver, C0C0C0
        {QStringLiteral("Buttontext1"), leer},
        {QStringLiteral("Buttontext2"), leer},
        {QStringLiteral("OrderManFarbe"), 0},
        {QStringLiteral("Aktiv"), 1},
        {QStringLiteral("SammelArtikelUmrechnung"), 0.0},
        {QStringLiteral("BestandSammelArtikel"), leer},
        {QStringLiteral("UmrechnungAEHinWEH"), 1.0},
        {QStringLiteral("NichtSteuerpflichtig"), 0},
        {QStringLiteral("PLU"), 0},
        {QStringLiteral("PreisAenderbar"), 1},
        {QStringLiteral("AnzahlTickets"), 0},
        {QStringLiteral("Preiskalkulation"), 0},
    };
    // The loops append 49 numbered fields after the fixed list: Betrag_ and Menge_Verminderung
    // 1..3 in pairs, Sonstiges1..5, Lager1..30, then SammelArtikelUmrechnung and
    // BestandSammelArtikel 2..5 in pairs. These sit beside the unnumbered pair already in the
    // list.
    for (int i = 1; i <= 3; ++i) {
        w.push_back({QStringLiteral("Betrag_Verminderung_%1").arg(i), 0.0});
        w.push_back({QStringLiteral("Menge_Verminderung_%1").arg(i), 0.0});
    }
    for (int i = 1; i <= 5; ++i)
        w.push_back({QStringLiteral("Sonstiges%1").arg(i), leer});
    for (int i = 1; i <= 30; ++i)
        w.push_back({QStringLiteral("Lager%1").arg(i), 0.0});
    for (int i = 2; i <= 5; ++i) {
        w.push_back({QStringLiteral("SammelArtikelUmrechnung%1").arg(i), 0.0});
        w.push_back({QStringLiteral("BestandSammelArtikel%1").arg(i), leer});
    }
    return w;
}

// Each pair from ArtikelAnfangswerte becomes one setValue on the current row of `artikel`.
void NeuenArtikelBelegen(DataSet& artikel, const QVariant& artikelgruppe, const QDateTime& jetzt) {
    for (const auto& [feld, wert] : ArtikelAnfangswerte(artikelgruppe, jetzt))
        artikel.setValue(feld, wert);
}

// MAX over an empty table is null and counts as 0, so the first group gets 1. With groups 1, 2 and
// 7 stored, the result is 8, so gaps are not reused.
int NaechsteArtikelgruppe(Connection& db) {
    const QVariant letzte =
        db.scalar(QStringLiteral("select MAX(Artikelgruppe) as Letzte_Artikelgruppe from Artikelgruppen"));
    return (letzte.isNull() ? 0 : letzte.toInt()) + 1;
}

// The group column with its number and Suchbegriff with the text go to searchFilter, which builds
// the clause.
QString ArtikelFilter(int artikelgruppe, const QString& suchtext) {
    return searchFilter(QStringLiteral("Artikelgruppe"), artikelgruppe, QStringLiteral("Suchbegriff"), suchtext);
}

// The label of the "all groups" entry is read from string key sk_6, so it follows the loaded
// texts.
QString ArtikelgruppenFilterSql() {
    return groupListSql(QStringLiteral("Artikelgruppen"), QStringLiteral("Artikelgruppe"), QStringLiteral("Name_AG"),
                        frm_strings.text(QStringLiteral("sk_6")));
}

// Signals of the box are blocked while it is cleared and refilled, so handlers on its selection do
// not react to the changes in between. The box is cleared before the rates are read, so a throw
// from MwStSaetzeLesen leaves it empty. Each entry stores its group number 1..4 as item data.
void MwStAuswahlFuellen(QComboBox* box) {
    const QSignalBlocker b(box);
    box->clear();
    const TMwStSaetze s = MwStSaetzeLesen();
    for (int gruppe = 1; gruppe <= 4; ++gruppe)
        box->addItem(MwStAnzeige(s.satz(gruppe)), gruppe);
}

// The German locale gives a decimal comma with two places, so 7.5 becomes "7,50%". The locale
// object is built once, on the first call.
QString MwStAnzeige(double satz) {
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toString(satz, 'f', 2) + u'%';
}

// A row that is still being inserted was never stored, so cancel alone discards it and no protocol
// is written.
void ArtikelLoeschen(DataSet& artikel) {
    if (artikel.state() == DataSet::State::Insert) {
        artikel.cancel();
        return;
    }
    // The protocol names the stored number, not one typed but not saved.
    artikel.cancel();
    // The prefix is read from string key ps_2, and the number is appended directly after it.
    Protokoll(frm_strings.text(QStringLiteral("ps_2")) + artikel.asString(QStringLiteral("Artikel")));
    // The protocol row is written before remove, so it stays even when remove throws.
    artikel.remove();
}

// Same order as ArtikelLoeschen, with string key ps_1 and the group number.
void ArtikelgruppeLoeschen(DataSet& gruppen) {
    if (gruppen.state() == DataSet::State::Insert) {
        gruppen.cancel();
        return;
    }
    gruppen.cancel();
    Protokoll(frm_strings.text(QStringLiteral("ps_1")) + gruppen.asString(QStringLiteral("Artikelgruppe")));
    gruppen.remove();
}

// Exactly one row counts as the last; an empty table gives false.
bool LetzteArtikelgruppe(DataSet& gruppen) { return gruppen.recordCount() == 1; }

// Joined as text, with no separator added between the parts or after them.
QString BilderArchivOrdner() { return Programmordner() + QStringLiteral("BilderArchiv"); }

// QFileInfo::path() is the folder without a trailing separator and is compared as text. So
// BilderArchivOrdner() + "/auto.jpg" stores "auto.jpg", while a file in a subfolder of
// BilderArchiv keeps its full path.
QString BildpfadFuerDatei(const QString& datei) {
    const QFileInfo info(datei);
    if (info.path() == BilderArchivOrdner())
        return info.fileName();
    return datei;
}

} // namespace zelvano
