/*
 * Runs SQL from the SQL monitor and empties groups of business data. Each monitor statement logs
 * its first line under the current user and is then either opened as a query in a DataSet or
 * executed on the main connection. LeerungBeschreibung supplies, per group, the button text, the
 * question, the statements and the final message. DatenLeeren runs those statements in one
 * transaction and logs the message.
 */
#include "core/datenwartung.h"

#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/dataset.h"
#include "platform/seams.h"
#include "platform/textcut.h"

namespace zelvano {

QString SqlMonitorProtokolltext(const QString& befehl) {
    QString erste = befehl;
    // CRLF and lone CR become LF first, so the first line is found for every line ending: "select
    // *\r\nfrom X" gives "select *".
    erste.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    erste = erste.section(u'\n', 0, 0);
    return QStringLiteral("SQL abgesetzt: ") + cutToWidth(erste, 100);
}

namespace {
void monitorProtokoll(const QString& befehl) {
    ProtokollSchreiben(Sitzung.AktuellerBenutzer.Name, SqlMonitorProtokolltext(befehl), seam::now());
}
} // namespace

void SqlSelectAusfuehren(const QString& befehl, DataSet& ergebnis) {
    // The log entry is written before the statement runs, so failing statements are logged as
    // well.
    monitorProtokoll(befehl);
    // The dataset is closed and its filter, sort and update table are cleared, so settings from an
    // earlier query do not apply to the new SQL.
    ergebnis.close();
    ergebnis.setFilter(QString());
    ergebnis.setSort(QString());
    ergebnis.setUpdateTable(QString());
    ergebnis.setSql(befehl);
    ergebnis.open();
}

void SqlBefehlAusfuehren(const QString& befehl) {
    monitorProtokoll(befehl);
    dm_datenbank->Datenbank_Verbindung.execute(befehl);
}

TLeerung LeerungBeschreibung(Leerung l) {
    switch (l) {
    case Leerung::Rechnungen:
        return {QStringLiteral("1 Rechnungen löschen"),
                QStringLiteral("Rechnungen wirklich löschen?"),
                {QStringLiteral("delete from Artikelpositionen"), QStringLiteral("delete from ArtikelpositionenVorschau"),
                 QStringLiteral("delete from Textbausteine"), QStringLiteral("delete from Protokoll"),
                 QStringLiteral("delete from KundenbriefeVorlagen"), QStringLiteral("delete from Kundenbriefe"),
                 QStringLiteral("delete from Ausgaben"), QStringLiteral("delete from Angebotspositionen"),
                 QStringLiteral("delete from Angebotevorlagen")},
                QStringLiteral("Erfassungsdaten wurden gelöscht")};
    case Leerung::Vorgaenge:
        return {QStringLiteral("2 Vorgänge löschen"),
                QStringLiteral("Vorgänge wirklich löschen?"),
                {QStringLiteral("delete from KontingentZuVorgang"), QStringLiteral("delete from KundenZuVorgangsObjekt"),
                 QStringLiteral("delete from Gastroobjekte"), QStringLiteral("delete from Vorgaenge")},
                QStringLiteral("Erfassungsdaten wurden gelöscht")};
    case Leerung::Kunden:
        return {QStringLiteral("3 Kunden löschen"),
                QStringLiteral("Sämtliche Kunden wirklich löschen?"),
                {QStringLiteral("delete from Kundenstamm"), QStringLiteral("delete from Kundengruppen"),
                 QStringLiteral("Insert into Kundengruppen (Kundengruppe,Name_KG) VALUES(1,'Allgemein')")},
                QStringLiteral("Kunden wurden gelöscht")};
    case Leerung::Artikel:
        return {QStringLiteral("3 Artikel löschen"),
                QStringLiteral("Sämtliche Artikel wirklich löschen?"),
                {QStringLiteral("delete from Artikelstamm"), QStringLiteral("delete from Artikelgruppen"),
                 QStringLiteral("Insert into Artikelgruppen (Artikelgruppe,Name_AG) VALUES(1,'Allgemein')")},
                QStringLiteral("Artikeln wurden gelöscht")};
    }
    return {};
}

void DatenLeeren(Leerung l) {
    const TLeerung b = LeerungBeschreibung(l);
    Connection& c = dm_datenbank->Datenbank_Verbindung;
    // All statements of a group or none: a failure half-way would leave,
    // say, customers without their groups.
    Transaction t(c);
    for (const QString& s : b.befehle)
        c.execute(s);
    t.commit();
    // Reached only after commit returns, so the message is logged only once the statements have
    // run.
    Protokoll(b.meldung);
}

} // namespace zelvano
