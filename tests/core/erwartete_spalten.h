/*
 * Declares one constant list that a schema check can walk: each entry names a table, marks which
 * of the two databases holds it, and lists the column names expected in that table. The array is
 * an inline variable, so every translation unit that includes the header shares one definition.
 * All its names are string literals with static storage. One table name appears with both values
 * of the database flag, so an entry is identified by its name and flag together, not by its name
 * alone.
 */
#pragma once

// The tables and columns the program works with by name: every table of the
// main database, and the scratch table of the local database. A schema test
// checks that each of them exists on every engine the installation provides.
// Columns of our own choosing (the surrogate key of Textbausteine, the columns
// of the three tables that are only ever emptied) are not listed.

#include <initializer_list>

// A plain aggregate with no constructor, filled by brace initialisation in the array below, so
// each entry gives its three members in declaration order: name, database flag, columns.
struct ErwarteteTabelle {
    // Table name as spelled in the schema. It is not unique on its own: Artikelpositionen is
    // listed once with lokal false and once with lokal true, and only the flag tells those two
    // entries apart.
    const char* name;
    // False for every entry except the last one, the scratch table Artikelpositionen. That entry
    // shares its name with a main-database table, so a check that ignored this flag would compare
    // the two against the same column list.
    bool lokal;  // true: the local database of the workstation
    // Column names in the spelling the schema uses. An empty list, as for Angebotevorlagen,
    // Angebotspositionen and Ausgaben, names no column, so only the table itself is expected. Each
    // list's backing array is created during the aggregate initialisation of the static array, so
    // it lives as long as that array does.
    std::initializer_list<const char*> spalten;
};

// The main-database entries come first, sorted by name without regard to case, so
// KundenZuVorgangsObjekt follows Kundenstamm; the single local entry comes last. The Schedules
// columns are the ones the appointment calendar writes and reads by name: IMAGE holds the symbol,
// CAPTION and SHAPE are written as 1, and ENDTIME may be null. ArtikelpositionenVorschau repeats
// the main Artikelpositionen columns name for name. The local Artikelpositionen has its own set of
// columns; for example, its key is ID_Artikelposition, where the main table's key is
// ID_Artikelpositionen.
inline const ErwarteteTabelle erwarteteTabellen[] = {
    {"Angebotevorlagen", false, {}},
    {"Angebotspositionen", false, {}},
    {"Angestellte", false, {
        "ID_Ang", "Name", "BenutzerLogin", "PIN", "RechteStatus", "Anrede",
        "Berufsbezeichnung", "Telefon", "Email", "Strasse", "PLZ", "Ort", "Land", "Geburtstag",
        "KassaVollzugriff", "KassaEingeschraenkt", "KassaEingeschraenktPlus", "Sonstiges1",
        "Sonstiges2", "Sonstiges3", "Sonstiges4", "Sonstiges5", "BLZ", "Bankname",
        "Kontonummer", "Kontoinhaber", "IBAN", "SWIFT"}},
    {"Artikelgruppen", false, {
        "Artikelgruppe", "Name_AG"}},
    {"Artikelpositionen", false, {
        "ID_Artikelpositionen", "Firma", "Periode_re", "Rechnung_nr", "Periode_an",
        "Angebot_nr", "Periode_ls", "Lieferschein_nr", "Periode_bv", "Barverkauf_nr",
        "Periode_au_merken", "Auftrag_nr_merken", "Position_X", "Kunde", "ID_VG",
        "Buchungsnummer", "Objektnummer", "OrtObjekt", "Artikel", "ArtikelName", "Menge",
        "Preis", "Rabatt", "Einkaufspreis", "MWST", "Text", "Info", "Zusatztext1", "Kopftext",
        "Fusstext", "Rechnungsdatum", "Valutadatum", "Lieferdatum", "Angebotsdatum",
        "ZahlungBis", "Status", "Identifikation", "ZahlungsStatus", "Rechnungsbetrag",
        "Rechnungsbetrag_Bezahlt", "BezahltAm", "MWSTABetrag_O", "MWSTBBetrag_O",
        "MWSTCBetrag_O", "MWSTDBetrag_O", "MWSTABetrag", "MWSTBBetrag", "MWSTCBetrag",
        "MWSTDBetrag", "Menge1", "Menge2", "Menge3", "Menge4", "Menge5", "Menge6", "Menge7",
        "Menge8", "Menge9", "Menge10", "Menge11", "Menge12", "Menge13", "Menge14", "Menge15",
        "Menge16", "Menge17", "Menge18", "Menge19", "Menge20", "Menge21", "Menge22", "Menge23",
        "Menge24", "Menge25", "Menge26", "Menge27", "Menge28", "Menge29", "Menge30", "Hinweis",
        "Farbmarkierung", "Leistungszeitraum", "Aktionen", "Erfassungzeit", "Benutzer",
        "Benutzerdatum", "BenutzerSession", "Name_EKU", "Strasse_Hnr_EKU", "PLZ_EKU",
        "Ort_EKU", "Lieferadresse_EKU", "Rechnungsempfaenger", "BereitsGeliefert",
        "BereitsVerrechnet", "LS_RE_TeilMenge"}},
    {"ArtikelpositionenVorschau", false, {
        "ID_Artikelpositionen", "Firma", "Periode_re", "Rechnung_nr", "Periode_an",
        "Angebot_nr", "Periode_ls", "Lieferschein_nr", "Periode_bv", "Barverkauf_nr",
        "Periode_au_merken", "Auftrag_nr_merken", "Position_X", "Kunde", "ID_VG",
        "Buchungsnummer", "Objektnummer", "OrtObjekt", "Artikel", "ArtikelName", "Menge",
        "Preis", "Rabatt", "Einkaufspreis", "MWST", "Text", "Info", "Zusatztext1", "Kopftext",
        "Fusstext", "Rechnungsdatum", "Valutadatum", "Lieferdatum", "Angebotsdatum",
        "ZahlungBis", "Status", "Identifikation", "ZahlungsStatus", "Rechnungsbetrag",
        "Rechnungsbetrag_Bezahlt", "BezahltAm", "MWSTABetrag_O", "MWSTBBetrag_O",
        "MWSTCBetrag_O", "MWSTDBetrag_O", "MWSTABetrag", "MWSTBBetrag", "MWSTCBetrag",
        "MWSTDBetrag", "Menge1", "Menge2", "Menge3", "Menge4", "Menge5", "Menge6", "Menge7",
        "Menge8", "Menge9", "Menge10", "Menge11", "Menge12", "Menge13", "Menge14", "Menge15",
        "Menge16", "Menge17", "Menge18", "Menge19", "Menge20", "Menge21", "Menge22", "Menge23",
        "Menge24", "Menge25", "Menge26", "Menge27", "Menge28", "Menge29", "Menge30", "Hinweis",
        "Farbmarkierung", "Leistungszeitraum", "Aktionen", "Erfassungzeit", "Benutzer",
        "Benutzerdatum", "BenutzerSession", "Name_EKU", "Strasse_Hnr_EKU", "PLZ_EKU",
        "Ort_EKU", "Lieferadresse_EKU", "Rechnungsempfaenger", "BereitsGeliefert",
        "BereitsVerrechnet", "LS_RE_TeilMenge"}},
    {"Artikelstamm", false, {
        "Artikel", "Name_AR", "Beschreibung_AR", "Artikelgruppe", "Preis1", "Preis2", "Preis3",
        "Einkaufspreis", "MWST", "Einheit", "Suchbegriff", "Sichtbar", "Bildpfad",
        "BildAufRechnung", "Skontofaehig", "Sonstiges1", "Sonstiges2", "Sonstiges3",
        "Sonstiges4", "Sonstiges5", "Markierung", "Anlagedatum", "Benutzerdatum", "Preis4",
        "Preis5", "Preis6", "Rabattfaehig", "Betrag_Verminderung_1", "Betrag_Verminderung_2",
        "Betrag_Verminderung_3", "Menge_Verminderung_1", "Menge_Verminderung_2",
        "Menge_Verminderung_3", "Lagerbestand", "Mindestbestand", "Lagerfuehrung", "Lagerort",
        "Lager1", "Lager2", "Lager3", "Lager4", "Lager5", "Lager6", "Lager7", "Lager8",
        "Lager9", "Lager10", "Lager11", "Lager12", "Lager13", "Lager14", "Lager15", "Lager16",
        "Lager17", "Lager18", "Lager19", "Lager20", "Lager21", "Lager22", "Lager23", "Lager24",
        "Lager25", "Lager26", "Lager27", "Lager28", "Lager29", "Lager30", "BenutzerSession",
        "ErloesKontoInland", "ErloesKontoAusland", "ErloesKontoEU", "Seriennummer",
        "HatSeriennummern", "EANCode", "BildAufLieferschein", "BildAufAuftrag",
        "BildAufAngebot", "BildAufBestellung", "BildAufKasse", "Lieferant1", "Lieferant2",
        "Lieferant1Name", "Lieferant2Name", "FremdartikelnummerLieferant1",
        "FremdartikelnummerLieferant2", "Lieferant1Einkaufspreis", "Lieferant2Einkaufspreis",
        "Name_AR_e", "Name_AR_f", "Name_AR_s", "Name_AR_n", "Beschreibung_AR_e",
        "Beschreibung_AR_f", "Beschreibung_AR_s", "Beschreibung_AR_n", "Hauptnummer",
        "Subnummer", "ID_GS", "IstKuechenArtikel", "IstSchankArtikel", "IstKassaArtikel",
        "IstBeilage", "IstFavorit", "Favoritenreihenfolge", "ReihenfolgeInGruppe",
        "ButtonFarbe", "Buttontext1", "Buttontext2", "OrderManFarbe", "Aktiv",
        "SammelArtikelUmrechnung", "SammelArtikelUmrechnung2", "SammelArtikelUmrechnung3",
        "SammelArtikelUmrechnung4", "SammelArtikelUmrechnung5", "BestandSammelArtikel",
        "BestandSammelArtikel2", "BestandSammelArtikel3", "BestandSammelArtikel4",
        "BestandSammelArtikel5", "UmrechnungAEHinWEH", "NichtSteuerpflichtig", "PLU",
        "PreisAenderbar", "AnzahlTickets", "Preiskalkulation"}},
    {"Ausgaben", false, {}},
    {"Belegaenderungen", false, {
        "Firma", "Belegart", "Periode", "Nummer", "Version", "Zeitpunkt", "Benutzer", "BetragAlt",
        "BetragNeu", "SHA256Alt"}},
    {"Belegarchiv", false, {
        "Firma", "Belegart", "Periode", "Nummer", "Version", "Datei", "SHA256", "Erstellt",
        "Benutzer", "Gesamtbetrag", "Inhalt"}},
    {"Firmenstamm", false, {
        "Firma", "Name_FI", "Anschrift_FI", "Strasse_FI", "PLZ_FI", "Ort_FI", "Bankleitzahl",
        "Bankkontonummer", "Fusstext1", "Fusstext2", "Fusstext3", "Fusstext4", "Fusstext1_e",
        "Fusstext2_e", "Fusstext3_e", "Fusstext4_e", "Fusstext1_f", "Fusstext2_f",
        "Fusstext3_f", "Fusstext4_f", "Fusstext1_s", "Fusstext2_s", "Fusstext3_s",
        "Fusstext4_s", "Fusstext1_n", "Fusstext2_n", "Fusstext3_n", "Fusstext4_n", "LogoPfad",
        "Waehrungskuerzel", "EMAIL1", "UIDNummer_FI"}},
    {"GastroObjekte", false, {
        "ID_VG", "Ort", "Tischnummer", "ID_TypNr", "Titel", "XPosition", "YPosition",
        "XPositionMobile", "YPositionMobile", "Status", "Gesperrt", "Geblockt",
        "GuthabenAktiv", "Guthaben", "IstAktiv"}},
    {"GastroObjektTypen", false, {
        "ID_TypNr", "Bezeichnung", "Bildpfad", "Format", "ObjektTypFarbe", "BeiXKundenAufRot",
        "AnzahlRotKunden", "Artikel1", "Artikel2", "Artikel3", "Artikel4", "Artikel5"}},
    {"Kassenbuch", false, {
        "Firma", "ID", "WirtschaftsJahr", "Datum", "Typ", "Einnahme", "Ausgabe", "MwSt",
        "Konto", "Zahlungsart", "Buchungstext", "Auszugsnummer", "ID_VG", "Periode",
        "Rechnungsnummer", "Kontoauszug", "Kassenbestand", "Sonstiges1", "Sonstiges2",
        "Sonstiges3", "Sonstiges4"}},
    {"KontingentZuVorgang", false, {
        "ID_VG", "Artikel", "Name", "Preis1", "Preis2", "Preis3", "Einkaufspreis", "MWST",
        "Menge1", "Menge2", "Verfuegbar", "VerfuegbarVorlage", "DatumZeit", "Tischtyp"}},
    {"Kundenbriefe", false, {
        "ID_KB", "Firma", "ZeitStempel", "Variante", "Brieftitel", "BriefText", "KundenListe",
        "EmailAdressen", "Benutzer", "Benutzerdatum", "Benutzersession", "Kunde"}},
    {"KundenbriefeVorlagen", false, {
        "VorlagenTitel", "BriefText"}},
    {"Kundengruppen", false, {
        "Kundengruppe", "Name_KG"}},
    {"Kundenhistorie", false, {
        "Firma", "Kunde", "DatumZeit", "Text_kurz", "Text_lang"}},
    {"Kundenstamm", false, {
        "Firma", "Kunde", "Name_KU", "Zusatzname_KU", "Strasse_Hnr", "Land", "PLZ", "Ort",
        "Kundengruppe", "Suchbegriff", "Markierung", "TelefonPrivat", "TelefonFirma",
        "MobilTelefon", "FaxNummer", "EMail1", "EMail2", "Homepage", "MWST", "Steuernummer",
        "UIDNummer", "Anmerkung", "Sonstiges1", "Sonstiges2", "Sonstiges3", "Sonstiges4",
        "Sonstiges5", "Sichtbar", "Anlagedatum", "Benutzerdatum", "Preisliste", "Rabatt",
        "Zahlschein", "Skonto", "Skontotage", "Skontoprozent", "Nettotage", "Mahnung",
        "InnerGemLieferung", "Uebersetzung", "Bruttobetraganzeigen", "BenutzerSession",
        "Anrede", "Titel", "Lieferadresse", "ERechnung", "LeitwegID"}},
    {"KundenZuVorgangsObjekt", false, {
        "Firma", "ID_VG", "Ort", "Tischnummer", "Kunde", "Rechnungsempfaenger", "Vermittler"}},
    {"Protokoll", false, {
        "DatumZeit", "Benutzer", "Aufzeichnung"}},
    {"Schedules", false, {
        "KEYFIELD", "STARTTIME", "ENDTIME", "SUBJECT", "NOTES", "COLOR", "IMAGE", "CAPTION",
        "SHAPE"}},
    {"Textbausteine", false, {
        "Baustein", "B_Text"}},
    {"Vorgaenge", false, {
        "ID_VG", "Text_kurz", "Text_lang", "Vorgangstyp", "DatumZeit", "DatumZeitBis",
        "Buchungsnummer", "Sichtbar", "Markierung", "IstKontingentVorlage", "Sonstiges1",
        "Sonstiges2", "Sonstiges3", "Sonstiges4", "Sonstiges5", "BezeichnungLasche1",
        "BezeichnungLasche2", "BezeichnungLasche3", "GrafikPfadLasche1", "GrafikPfadLasche2",
        "GrafikPfadLasche3", "XPositionImage1", "YPositionImage1", "XPositionImage2",
        "YPositionImage2", "XPositionImage3", "YPositionImage3", "Status1Bezeichnung",
        "Status2Bezeichnung", "Status3Bezeichnung"}},
    {"Vorgangstypen", false, {
        "Vorgangstyp", "Text_kurz"}},
    {"Artikelpositionen", true, {
        "ID_Artikelposition", "Artikel", "ArtikelName", "Menge", "Preis", "Rabatt", "Gesamt",
        "Text", "Einheit", "Einkaufspreis", "MWST", "Info", "Zusatztext1", "Kopftext",
        "Fusstext", "Baustein", "Formel", "FormelDrucken", "Menge1", "Menge2", "Menge3",
        "Menge4", "Menge5", "Menge6", "Menge7", "Menge8", "Menge9", "Menge10", "Menge11",
        "Menge12", "Menge13", "Menge14", "Menge15", "Menge16", "Menge17", "Menge18", "Menge19",
        "Menge20", "Menge21", "Menge22", "Menge23", "Menge24", "Menge25", "Menge26", "Menge27",
        "Menge28", "Menge29", "Menge30", "Seriennummer", "Groesse", "Groessenbezeichnung",
        "AnzahlTickets"}},
};
