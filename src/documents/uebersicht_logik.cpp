#include "documents/uebersicht_logik.h"

#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/database.h"
#include "platform/textcut.h"

#include <QSet>

namespace zelvano {

namespace {

Connection& haupt() { return dm_datenbank->Datenbank_Verbindung; }

// The statement of one kind: the document's period and number columns.
struct Nummernspalten {
    QString periode;
    QString nummer;
};

Nummernspalten spalten(Belegart art) {
    if (art == Belegart::Rechnung)
        return {QStringLiteral("Periode_re"), QStringLiteral("Rechnung_nr")};
    return {QStringLiteral("Periode_an"), QStringLiteral("Angebot_nr")};
}

// The lines of the overview, one per document and VAT group.
QString gruppierteBelege(Belegart art) {
    const Nummernspalten n = spalten(art);
    const QString gruppe =
        // The document's key first: the engine can group along the index on
        // it instead of sorting every position.
        QStringLiteral("Artikelpositionen.Firma, Artikelpositionen.%1, Artikelpositionen.%2, Artikelpositionen.MWST, "
                       "Artikelpositionen.Rechnungsdatum, Artikelpositionen.Kunde, Artikelpositionen.Name_EKU, "
                       "Artikelpositionen.Status, Artikelpositionen.ZahlungsStatus, Artikelpositionen.Hinweis, "
                       "Artikelpositionen.Farbmarkierung, Artikelpositionen.Buchungsnummer, "
                       "Artikelpositionen.Objektnummer, Artikelpositionen.OrtObjekt")
            .arg(n.periode, n.nummer);
    return QStringLiteral("select ") + gruppe +
           QStringLiteral(", MAX(Artikelpositionen.ZahlungBis) as ZahlungBis, "
                          "MAX(Artikelpositionen.Rechnungsbetrag) as Rechnungsbetrag, "
                          "MAX(Artikelpositionen.Rechnungsbetrag_Bezahlt) as Rechnungsbetrag_Bezahlt, "
                          "MAX(Artikelpositionen.BezahltAm) as BezahltAm, Kundenstamm.Name_KU, "
                          "RTRIM(LTRIM(coalesce(Artikelpositionen.Name_EKU, ''))) || "
                          "RTRIM(LTRIM(coalesce(Kundenstamm.Name_KU, ''))) as KANU, "
                          "Vorgaenge.ID_VG, Vorgaenge.Text_kurz "
                          "from Artikelpositionen "
                          "inner join Kundenstamm on Kundenstamm.Firma = Artikelpositionen.Firma "
                          "and Kundenstamm.Kunde = Artikelpositionen.Kunde "
                          "inner join Vorgaenge on Vorgaenge.ID_VG = Artikelpositionen.ID_VG "
                          "where Artikelpositionen.Firma = :pfirma and Artikelpositionen.") +
           n.nummer +
           QStringLiteral(" <> 0 and Artikelpositionen.Status >= 50 and Artikelpositionen.Rechnungsdatum >= :pdatum "
                          "group by ") +
           gruppe + QStringLiteral(", Vorgaenge.ID_VG, Vorgaenge.Text_kurz, Kundenstamm.Name_KU");
}

} // namespace

namespace uebersichtstexte {
QString AnmeldungPdfAbgelegt(const QString& ordner) {
    return QStringLiteral("PDf Anmeldebestätigung im Ordner ") + ordner + QStringLiteral(" erstellt!");
}
} // namespace uebersichtstexte

QString UebersichtSql(Belegart art) {
    const Nummernspalten n = spalten(art);
    const QString kundenname =
        QStringLiteral("case when b.Kunde <> 0 then b.Name_KU else b.Name_EKU end as Kundenname");
    const QString ordnung = QStringLiteral(" order by b.Firma, b.%1 desc, b.%2 desc, b.MWST").arg(n.periode, n.nummer);
    if (art == Belegart::Anmeldung)
        return QStringLiteral("select b.*, ") + kundenname +
               QStringLiteral(", cast(null as double precision) as BezahltLautKasse, "
                              "cast(null as double precision) as Restbetrag from (") +
               gruppierteBelege(art) + QStringLiteral(") b") + ordnung;
    // The payments of every invoice of the company in one grouped read,
    // joined to the lines: no statement per line.
    return QStringLiteral("select b.*, ") + kundenname +
           QStringLiteral(", coalesce(k.SummeZahlungen, 0) as BezahltLautKasse, "
                          "b.Rechnungsbetrag - coalesce(k.SummeZahlungen, 0) as Restbetrag from (") +
           gruppierteBelege(art) +
           QStringLiteral(") b left join (select Firma, Periode, Rechnungsnummer, "
                          "cast(Sum(Einnahme - Ausgabe) as double precision) as SummeZahlungen from Kassenbuch "
                          "where Firma = :pfirma group by Firma, Periode, Rechnungsnummer) k "
                          "on k.Firma = b.Firma and k.Periode = b.Periode_re and k.Rechnungsnummer = b.Rechnung_nr") +
           ordnung;
}

QDateTime BelegUebersichtAbDatum(bool alle, const QDate& heute) {
    if (alle)
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return QDateTime(heute.addDays(-180), QTime(0, 0));
}

int FarbmarkierungSetzen(const TBelegSchluessel& beleg, int wert) {
    const Belegart art = beleg.art;
    const Nummernspalten n = spalten(art);
    Connection& c = haupt();
    Transaction t(c);
    const int zeilen = c.execute(QStringLiteral("update Artikelpositionen set Farbmarkierung = :pwert "
                                                "where Firma = :pfirma and %1 = :pperiode and %2 = :pnummer")
                                     .arg(n.periode, n.nummer),
                                 {{QStringLiteral("pwert"), wert},
                                  {QStringLiteral("pfirma"), beleg.firma},
                                  {QStringLiteral("pperiode"), beleg.periode},
                                  {QStringLiteral("pnummer"), beleg.nummer}});
    t.commit();
    return zeilen;
}

namespace {

// Columns a cancellation turns negative.
QStringList negierteSpalten() {
    QStringList s{QStringLiteral("Menge"), QStringLiteral("Rechnungsbetrag"), QStringLiteral("Rechnungsbetrag_Bezahlt")};
    for (int i = 1; i <= 30; ++i)
        s << QStringLiteral("Menge%1").arg(i);
    for (const char g : {'A', 'B', 'C', 'D'}) {
        s << QStringLiteral("MWST%1Betrag").arg(QLatin1Char(g));
        s << QStringLiteral("MWST%1Betrag_O").arg(QLatin1Char(g));
    }
    return s;
}

QString fehlertext(const std::exception& e) {
    if (const auto* f = dynamic_cast<const Fehler*>(&e))
        return f->message();
    return QString::fromUtf8(e.what());
}

} // namespace

int StornoErzeugen(const TBelegSchluessel& rechnung, const QDate& heute) {
    Connection& c = haupt();
    const bool eigene = !c.inTransaction();
    try {
        if (eigene)
            c.begin();
        // Number and row ids are drawn with the series locked, so two
        // workstations cancelling at once never share a number. The number
        // belongs to the invoice's own period, whatever period the settings
        // name now.
        const int nummer = LetzteRechnungsnummer(rechnung.firma, rechnung.periode);
        if (nummer == -1)
            throw BelegFehler(uebersichtstexte::NummerGescheitert);
        // The ids are the highest plus one; the series stays locked until the
        // commit, so counting on from the first drawn id gives what drawing
        // one for each row would.
        const int id = NeueIdArtikelpositionen();
        if (id == -1)
            throw BelegFehler(uebersichtstexte::NummerGescheitert);

        // Every column of the table by name, copied from the invoice's row
        // unless the cancellation sets or negates it; the rows in the order
        // of the invoice's positions. One statement writes them all.
        const bool pg = c.engine() == Engine::Postgres;
        // PostgreSQL types a bare parameter in a select list as text.
        auto als = [pg](const QString& parameter, const char* typ) {
            return pg ? QStringLiteral("cast(%1 as %2)").arg(parameter, QLatin1String(typ)) : parameter;
        };
        QSet<QString> negiert;
        for (const QString& s : negierteSpalten())
            negiert.insert(s.toLower());
        const QStringList tabellenspalten = c.tableColumns(QStringLiteral("Artikelpositionen"));
        QStringList werte;
        for (const QString& spalte : tabellenspalten) {
            const QString klein = spalte.toLower();
            if (klein == QLatin1String("id_artikelpositionen"))
                werte << als(QStringLiteral(":pid"), "integer") + QStringLiteral(" + zq_nr - 1");
            else if (klein == QLatin1String("rechnung_nr"))
                werte << als(QStringLiteral(":pnummer"), "integer");
            else if (klein == QLatin1String("rechnungsdatum") || klein == QLatin1String("valutadatum"))
                werte << als(QStringLiteral(":pheute"), "timestamp");
            else if (klein == QLatin1String("hinweis"))
                werte << als(QStringLiteral(":phinweis"), "varchar");
            else if (klein == QLatin1String("status"))
                werte << QString::number(Positionsstatus::Storno);
            else if (negiert.contains(klein))
                werte << QStringLiteral("-") + spalte;
            else
                werte << spalte;
        }
        const int zeilen = c.execute(
            QStringLiteral("insert into Artikelpositionen (") + tabellenspalten.join(QStringLiteral(", ")) +
                QStringLiteral(") select ") + werte.join(QStringLiteral(", ")) +
                QStringLiteral(" from (select Artikelpositionen.*, row_number() over (order by Position_X, "
                               "ID_Artikelpositionen) as zq_nr from Artikelpositionen where Artikelpositionen.Firma = "
                               ":pfirma and Artikelpositionen.Periode_re = :pperiode and Artikelpositionen.Rechnung_nr "
                               "= :prechnung) zq order by zq_nr"),
            {{QStringLiteral("pid"), id},
             {QStringLiteral("pnummer"), nummer},
             {QStringLiteral("pheute"), QDateTime(heute, QTime(0, 0))},
             {QStringLiteral("phinweis"), uebersichtstexte::StornoHinweis + QString::number(rechnung.nummer)},
             {QStringLiteral("pfirma"), rechnung.firma},
             {QStringLiteral("pperiode"), rechnung.periode},
             {QStringLiteral("prechnung"), rechnung.nummer}});
        // An invoice another workstation deleted in the meantime gives no
        // cancellation, and saying it was made would be wrong.
        if (zeilen == 0)
            throw BelegFehler(uebersichtstexte::StornoBelegFehlt);
        if (eigene)
            c.commit();
        return nummer;
    } catch (const std::exception& e) {
        if (c.inTransaction())
            c.rollback();
        const QString m = fehlertext(e);
        Protokoll(cutToWidth(uebersichtstexte::StornoProtokoll + m, 150));
        throw BelegFehler(uebersichtstexte::TransaktionZurueckgesetzt + m);
    }
}

} // namespace zelvano
