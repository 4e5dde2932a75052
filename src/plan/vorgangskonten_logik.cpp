/*
 * Builds the SQL text behind the plan window's account lists: invoices and registration
 * confirmations of a trip, grouped to one row per document, and the trip's cash-book entries. Each
 * function only returns a statement string; the lists bind :ID_VG and run it. The invoice
 * statement nests the grouped documents and the grouped cash-book payments (VorgangszahlungenSql)
 * as subqueries, and both document statements join Vorgaenge for the tab caption of the document's
 * object.
 */
#include "plan/vorgangskonten_logik.h"

#include "platform/database.h"

namespace zelvano {

namespace {

// The columns of one document shared by both kinds, with `periode` and
// `nummer` the kind's key columns.
QString belegSpalten(const QString& periode, const QString& nummer) {
    // Every column listed here is also a group-by column in belegeGruppiert, so it has to stay a
    // value that is the same for all positions of one document.
    return QStringLiteral(
               "Artikelpositionen.Firma , Artikelpositionen.Rechnungsdatum, Artikelpositionen.%1, "
               "Artikelpositionen.%2, Artikelpositionen.Kunde , Artikelpositionen.Name_EKU , Artikelpositionen.Status, "
               "Artikelpositionen.ZahlungsStatus, Artikelpositionen.Hinweis, Artikelpositionen.FarbMarkierung, "
               "Artikelpositionen.ObjektNummer, Artikelpositionen.OrtObjekt")
        .arg(periode, nummer);
}

// The documents of the trip grouped to one row each, without ordering.
QString belegeGruppiert(const QString& periode, const QString& nummer) {
    const QString spalten = belegSpalten(periode, nummer);
    // The two-argument arg fills the lowest marker %1 with the column list (used twice) and the
    // next one, %3, with the number column, which must be non-zero. Documents whose company and
    // customer have no row in Kundenstamm drop out through the join in the where clause.
    return QStringLiteral("select %1, MAX(Artikelpositionen.ZahlungBis) as ZahlungBis, "
                          "MAX(Artikelpositionen.Rechnungsbetrag) as Rechnungsbetrag, "
                          "MAX(Artikelpositionen.Rechnungsbetrag_Bezahlt) as Rechnungsbetrag_Bezahlt, "
                          "MAX(Artikelpositionen.BezahltAm) as BezahltAm, Kundenstamm.Name_KU "
                          "from Artikelpositionen, Kundenstamm "
                          "where Artikelpositionen.ID_VG =:ID_VG and Artikelpositionen.%3 <> 0 and "
                          "Artikelpositionen.Status >= 50 and Kundenstamm.Firma = Artikelpositionen.Firma and "
                          "Kundenstamm.Kunde = Artikelpositionen.Kunde "
                          "group by %1, Kundenstamm.Name_KU")
        .arg(spalten, nummer);
}

// The caption of the plan tab of the document's object.
const QString ObjektOrt = QStringLiteral(
    "substr(case b.OrtObjekt when 1 then v.BezeichnungLasche1 when 2 then v.BezeichnungLasche2 "
    "when 3 then v.BezeichnungLasche3 else '' end, 1, 100) as ObjektOrtStr");

} // namespace

QString VorgangszahlungenSql() {
    // Payments are matched on company, period and invoice number. An invoice with income of 100
    // and an expense of 20 in the cash book gets a Summe of 80; invoices without entries get no
    // row at all.
    return QStringLiteral(
        "select k.Firma, k.Periode, k.Rechnungsnummer, sum(k.Einnahme - k.Ausgabe) as Summe "
        "from Kassenbuch k join (select distinct Firma, Periode_re, Rechnung_nr from Artikelpositionen "
        "where ID_VG =:ID_VG and Rechnung_nr <> 0 and Status >= 50) r "
        "on k.Firma = r.Firma and k.Periode = r.Periode_re and k.Rechnungsnummer = r.Rechnung_nr "
        "group by k.Firma, k.Periode, k.Rechnungsnummer");
}

QString VorgangsbelegeSql(Belegart art) {
    // Registrations skip the payment join; the left join on Vorgaenge only supplies the tab
    // captions for ObjektOrtStr, so a missing trip row leaves them null instead of removing
    // documents.
    if (art == Belegart::Anmeldung)
        return QStringLiteral("select b.*, %1 from (%2) b left join Vorgaenge v on v.ID_VG =:ID_VG "
                              "order by b.Firma, b.Periode_an desc, b.Angebot_nr desc")
            .arg(ObjektOrt, belegeGruppiert(QStringLiteral("Periode_an"), QStringLiteral("Angebot_nr")));
    // The left join keeps invoices without payments, and coalesce turns their sum into 0. An
    // invoice of 500 with 300 received shows BezahltLautKasse 300 and Restbetrag 200; without
    // payments it shows 0 and 500.
    return QStringLiteral("select b.*, coalesce(z.Summe, 0) as BezahltLautKasse, "
                          "b.Rechnungsbetrag - coalesce(z.Summe, 0) as Restbetrag, %1 "
                          "from (%2) b left join Vorgaenge v on v.ID_VG =:ID_VG "
                          "left join (%3) z on z.Firma = b.Firma and z.Periode = b.Periode_re and "
                          "z.Rechnungsnummer = b.Rechnung_nr "
                          "order by b.Firma, b.Periode_re desc, b.Rechnung_nr desc")
        .arg(ObjektOrt, belegeGruppiert(QStringLiteral("Periode_re"), QStringLiteral("Rechnung_nr")),
             VorgangszahlungenSql());
}

QString VorgangsausgabenSql() {
    // The tax is taken back out of a gross amount: income of 119 at a rate of 19 gives 119 x 19 /
    // 119 = 19, the same expense gives -19. A null rate, a rate of -100 (which would divide by
    // zero) and any type other than 0 or 1 all give 0.
    return QStringLiteral(
        "select Kassenbuch.*, "
        "case when Kassenbuch.MwSt is null or Kassenbuch.MwSt + 100 = 0 then 0 "
        "when Kassenbuch.Typ = 1 then Kassenbuch.Einnahme * Kassenbuch.MwSt / (Kassenbuch.MwSt + 100) "
        "when Kassenbuch.Typ = 0 then -Kassenbuch.Ausgabe * Kassenbuch.MwSt / (Kassenbuch.MwSt + 100) "
        "else 0 end as Umsatzsteuer, "
        "substr(Kassenbuch.Buchungstext, 1, 200) as Geschaeftsvorfall "
        "from Kassenbuch where Kassenbuch.ID_VG =:ID_VG order by Firma,ID desc,Datum desc");
}

} // namespace zelvano
