/*
 * Serves the shared texts by key from a fixed array of key/text pairs. The array is turned into a
 * hash once, on the first lookup, and every later call of text or contains reads that same hash.
 * keys() lists the keys straight from the array, in array order. The single instance frm_strings
 * is const and holds no state of its own, so any number of callers can share it.
 */
#include "core/u_strings.h"

#include <QHash>
#include <stdexcept>

namespace zelvano {

namespace {

// One row of the table: a key and its text, both UTF-8 string literals that live for the whole
// run.
struct Entry {
    const char* key;
    const char* text;
};

// Texts are UTF-8; several end with a blank because callers append a
// number or a name.
constexpr Entry kEntries[] = {
    {"am_1", "Artikel wirklich löschen?"},
    {"am_2", "Artikelgruppe wirklich löschen?"},
    {"am_3", "Kunde wirklich löschen ?"},
    {"am_4", "Kundengruppe wirklich löschen ?"},
    {"am_5", "Storno-Generierung starten?"},
    {"ex_1", "Kundendaten für PDF nicht gefunden!"},
    {"ex_2", "Rechnung PDF nicht gefunden!"},
    {"ex_3", "Pfad für PDF Ablage nicht gefunden!"},
    {"ex_4", "Rechnungsnummer ermitteln gescheitert!"},
    {"ex_5", "Artikel nicht vorhanden!Transaktion wird abgebrochen  "},
    {"ex_6", "Rechnungsnummer ermitteln gescheitert!"},
    {"ex_8", "Rechnungsnummer ermitteln gescheitert!"},
    {"ps_1", "Artikelgruppe wurde gelöscht "},
    {"ps_2", "Artikel wurde gelöscht "},
    {"ps_10", "Kundengruppe wurde gelöscht "},
    {"ps_11", "Kunde wurde gelöscht "},
    {"ps_12", "Emailpfad für PDFs zuordnen "},
    {"ps_13", "Fehler Rechnungspeicherung: "},
    {"ps_14", "Fehler Rechnungsstorno: "},
    {"sk_2", "Kopftext erstellen"},
    {"sk_3", "K O P F T E X T    Ü B E R G E B E N"},
    {"sk_4", "Abschlusstext erstellen'"},
    {"sk_5", "F U S S T E X T    Ü B E R G E B E N"},
    {"sk_6", "Alle Gruppen"},
    {"sk_7", "neue Gruppe"},
    {"sk_8", "Übernehmen"},
    {"sk_9", "Gruppe löschen"},
    {"sk_10", "Abbrechen"},
    {"sk_11", "neuer Artikel"},
    {"sk_12", "Artikel löschen"},
    {"sk_13", "neuer Kunde"},
    {"sk_14", "Kunde löschen"},
    {"sk_15", "Storno von Rechnung Nr. "},
    {"sk_16", "Rechnung Nr. "},
    {"sk_17", "RechnungNr_"},
    {"sk_18", "_RechnungNr_"},
    {"sko_1", "MwSt"},
    {"sm_1", "mindestens eine Artikelgruppe muß verbleiben!"},
    {"sm_4", "mindestens eine Kundengruppe muß verbleiben!"},
    {"sm_5", "Kundentabelle nicht offen!"},
    {"sm_6", "Kundentabelle ist leer!"},
    {"sm_9", "Während der Erfassung kann der Kunde nicht geändert werden!"},
    {"sm_10", "Neuerfassung anklicken um eine neue Erfassung mit anderen Kunden zu beginnen."},
    {"sm_11", "Artikel kann nicht übergeben werden!"},
    {"sm_12", "Zuerst Kopfdaten OK Knopf anklicken."},
    {"sm_17", "Firma existiert nicht!"},
    {"sm_18", "gültigen Kunden eingeben!"},
    {"sm_19", "Es wurde keine Rechnungsnummernperiode gefunden!"},
    {"sm_20", "Keine gültige Kundeneingabe!"},
    {"sm_21", "eingegebener Kunde wurde nicht gefunden"},
    {"sm_23", "Artikel im Artikelstamm nicht vorhanden!"},
    {"sm_24", "Tabelle für Artikelpositionen nicht geöffnet!"},
    {"sm_25", "keine Artikelpositionen zu speichern!"},
    {"sm_26", "keine gültigen Artikelpositionen zu speichern!"},
    {"sm_34", "Firma nicht gefunden!"},
    {"sm_35", "überprüfen sie die Firmeneingabe."},
    {"sm_36", "Periode muß Zahl sein!"},
    {"sm_38", "Transaktion wurde zurückgesetzt!Fehler "},
    {"sm_39", "Tabelle für Artikelpositionen nicht geöffnet!"},
    {"sm_40", "keine Artikelpositionen zu speichern!"},
    {"sm_41", "keine gültigen Artikelpositionen zu speichern!"},
    {"sm_42", "Firma nicht gefunden!Überprüfen sie die Firmeneingabe."},
    {"sm_45", "Fehler Rechnungspeicherung: "},
    {"sm_46", "PDF wurde im Ordner abgelegt "},
    {"sm_47", "Stornogenerierung abgeschlossen."},
    {"sm_55", "Position kann nicht abgespeichert werde!Artikel existiert nicht."},
};

// The lambda initializes a function-local static, so the UTF-8 conversion runs once, on the first
// call, and C++ makes that first initialization thread-safe. Were a key in the array twice,
// QHash::insert would keep the later text, while keys() would list the key twice.
const QHash<QString, QString>& table() {
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        for (const Entry& e : kEntries)
            h.insert(QString::fromUtf8(e.key), QString::fromUtf8(e.text));
        return h;
    }();
    return t;
}

} // namespace

const Tfrm_strings frm_strings;

// Looks the key up once and compares against constEnd of the same static table. A missing key
// throws instead of returning an empty string, so a mistyped key in a caller shows up at its first
// use.
QString Tfrm_strings::text(const QString& key) const {
    const auto it = table().constFind(key);
    if (it == table().constEnd())
        throw std::logic_error("unknown text key: " + key.toStdString());
    return *it;
}

bool Tfrm_strings::contains(const QString& key) const { return table().contains(key); }

// Walks the array rather than the hash, so the list keeps the order of kEntries (am_1 first, sm_55
// last) instead of hash order.
QStringList Tfrm_strings::keys() const {
    QStringList k;
    for (const Entry& e : kEntries)
        k << QString::fromUtf8(e.key);
    return k;
}

} // namespace zelvano
