/*
 * Builds the booking list of one trip: the customers booked on its plan objects, joined with
 * object, object type, trip, company and customer master data. KundenlisteLesen turns those rows
 * into QVariantMaps with an added tab caption, KundenlisteKopfLesen gathers the heading, and
 * KundenlisteBericht lays out the printed list grouped by tab and object type; KundenlisteRendern
 * feeds rows and heading into that layout. ExcellisteSchreiben writes the same rows and heading as
 * a sheet. The file also builds file names for saved lists, places a customer on an object through
 * ZuordnungHinzufuegen, and collects the trip's e-mail addresses into one message, keeping apart
 * those that fail EmailAdresseTauglich.
 */
#include "plan/belegungsliste_logik.h"

#include "core/pfade.h"
#include "core/udm_main.h"
#include "platform/fehler.h"
#include "platform/reportlayout.h"
#include "platform/xlsxblatt.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace zelvano {

namespace {

Connection& db() { return dm_datenbank->Datenbank_Verbindung; }

// The caption of tab 1 to 3, else empty; in the statement so that the list
// sorts by it like by any other column.
const QString laschenText = QStringLiteral(
    "case GastroObjekte.Ort when 1 then Vorgaenge.BezeichnungLasche1 when 2 then Vorgaenge.BezeichnungLasche2 "
    "when 3 then Vorgaenge.BezeichnungLasche3 else '' end");

// The group by list of KundenlisteLesen; it must name every column that statement selects, so
// identical rows collapse into one.
const QString listenFelder = QStringLiteral(
    "GastroObjekte.Tischnummer, GastroObjekte.Titel, GastroObjekte.Ort, GastroObjektTypen.ID_TypNr, "
    "GastroObjektTypen.Bezeichnung, Vorgaenge.Text_kurz, Vorgaenge.Buchungsnummer, Vorgaenge.BezeichnungLasche1, "
    "Vorgaenge.BezeichnungLasche2, Vorgaenge.BezeichnungLasche3, Kundenstamm.Name_KU, Kundenstamm.Zusatzname_KU, "
    "Kundenstamm.Ort, Kundenstamm.PLZ, Kundenstamm.Strasse_Hnr, Kundenstamm.Land, Kundenstamm.TelefonPrivat, "
    "Kundenstamm.MobilTelefon, Kundenstamm.EMail1, Firmenstamm.Name_FI, KundenZuVorgangsObjekt.Rechnungsempfaenger, "
    "KundenZuVorgangsObjekt.Vermittler");

// An invalid value gives an empty string; a value at exactly 00:00 gives dd.MM.yyyy alone, while
// one at 14:30 gives dd.MM.yyyy 14:30:00.
QString datumZeitText(const QDateTime& t) {
    if (!t.isValid())
        return QString();
    // a date without a time of day is written as a date alone
    if (t.time() == QTime(0, 0))
        return t.toString(QStringLiteral("dd.MM.yyyy"));
    return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

// The statement takes the parameters pFirma, pID_VG, pVonOrt and pBisOrt. Unlike KundenlisteLesen
// it also selects Vorgaenge.ID_VG, Kundenstamm.Kunde and Firmenstamm.Firma, adds the tab caption
// as ObjektOrtStr, and filters the tab range on GastroObjekte.Ort, which the join makes equal to
// KundenZuVorgangsObjekt.Ort. The sort order is the same.
QString BelegungslisteSql() {
    return QStringLiteral(
               "select GastroObjekte.Tischnummer, GastroObjekte.Titel, GastroObjekte.Ort as ObjektOrt, "
               "GastroObjektTypen.ID_TypNr, GastroObjektTypen.Bezeichnung as Objekttypbezeichnung, Vorgaenge.ID_VG, "
               "Vorgaenge.Text_kurz, Vorgaenge.Buchungsnummer, Vorgaenge.BezeichnungLasche1, Vorgaenge.BezeichnungLasche2, "
               "Vorgaenge.BezeichnungLasche3, Kundenstamm.Kunde, Kundenstamm.Name_KU, Kundenstamm.Zusatzname_KU, "
               "Kundenstamm.Ort, Kundenstamm.PLZ, Kundenstamm.Strasse_Hnr, Kundenstamm.Land, Kundenstamm.TelefonPrivat, "
               "Kundenstamm.MobilTelefon, Kundenstamm.EMail1, Firmenstamm.Firma, Firmenstamm.Name_FI, "
               "KundenZuVorgangsObjekt.Rechnungsempfaenger, KundenZuVorgangsObjekt.Vermittler, ")
        + laschenText
        + QStringLiteral(
               " as ObjektOrtStr from Vorgaenge,KundenZuVorgangsObjekt,GastroObjekte,GastroObjektTypen,Kundenstamm,Firmenstamm "
               "where Firmenstamm.Firma =:pFirma and Vorgaenge.ID_VG =:pID_VG and KundenZuVorgangsObjekt.Firma = Firmenstamm.Firma "
               "and KundenZuVorgangsObjekt.ID_VG =Vorgaenge.ID_VG and GastroObjekte.ID_VG = KundenZuVorgangsObjekt.ID_VG "
               "and GastroObjekte.Ort = KundenZuVorgangsObjekt.Ort and GastroObjekte.Tischnummer = KundenZuVorgangsObjekt.Tischnummer "
               "and GastroObjekte.Ort between :pVonOrt and :pBisOrt and GastroObjektTypen.ID_TypNr = GastroObjekte.ID_TypNr "
               "and Kundenstamm.Firma = KundenZuVorgangsObjekt.Firma and Kundenstamm.Kunde = KundenZuVorgangsObjekt.Kunde "
               "group by GastroObjekte.Tischnummer, GastroObjekte.Titel, GastroObjekte.Ort, GastroObjektTypen.ID_TypNr, "
               "GastroObjektTypen.Bezeichnung, Vorgaenge.ID_VG, Vorgaenge.Text_kurz, Vorgaenge.Buchungsnummer, "
               "Vorgaenge.BezeichnungLasche1, Vorgaenge.BezeichnungLasche2, Vorgaenge.BezeichnungLasche3, Kundenstamm.Kunde, "
               "Kundenstamm.Name_KU, Kundenstamm.Zusatzname_KU, Kundenstamm.Ort, Kundenstamm.PLZ, Kundenstamm.Strasse_Hnr, "
               "Kundenstamm.Land, Kundenstamm.TelefonPrivat, Kundenstamm.MobilTelefon, Kundenstamm.EMail1, Firmenstamm.Firma, "
               "Firmenstamm.Name_FI, KundenZuVorgangsObjekt.Rechnungsempfaenger, KundenZuVorgangsObjekt.Vermittler "
               "order by GastroObjekte.Ort,GastroObjektTypen.ID_TypNr,GastroObjekte.Tischnummer,Kundenstamm.Name_KU");
}

// vonOrt and bisOrt are inclusive through between; one map per grouped row, sorted by tab, type
// number, object number and customer name.
QList<QVariantMap> KundenlisteLesen(int firma, int idVg, int vonOrt, int bisOrt) {
    QSqlQuery q = db().query(
        QStringLiteral(
            "select GastroObjekte.Tischnummer, GastroObjekte.Titel, GastroObjekte.Ort as ObjektOrt, GastroObjektTypen.ID_TypNr, "
            "GastroObjektTypen.Bezeichnung as Objekttypbezeichnung, Vorgaenge.Text_kurz, Vorgaenge.Buchungsnummer, "
            "Vorgaenge.BezeichnungLasche1, Vorgaenge.BezeichnungLasche2, Vorgaenge.BezeichnungLasche3, Kundenstamm.Name_KU, "
            "Kundenstamm.Zusatzname_KU, Kundenstamm.Ort, Kundenstamm.PLZ, Kundenstamm.Strasse_Hnr, Kundenstamm.Land, "
            "Kundenstamm.TelefonPrivat, Kundenstamm.MobilTelefon, Kundenstamm.EMail1, Firmenstamm.Name_FI, "
            "KundenZuVorgangsObjekt.Rechnungsempfaenger, KundenZuVorgangsObjekt.Vermittler "
            "from Firmenstamm,Vorgaenge,KundenZuVorgangsObjekt,GastroObjekte,GastroObjektTypen,Kundenstamm "
            "where Firmenstamm.Firma =:pFirma and Vorgaenge.ID_VG =:pID_VG and KundenZuVorgangsObjekt.Firma = Firmenstamm.Firma "
            "and KundenZuVorgangsObjekt.ID_VG =Vorgaenge.ID_VG and KundenZuVorgangsObjekt.Ort between :pVonOrt and :pBisOrt "
            "and GastroObjekte.ID_VG = KundenZuVorgangsObjekt.ID_VG and GastroObjekte.Tischnummer = KundenZuVorgangsObjekt.Tischnummer "
            "and GastroObjekte.Ort = KundenZuVorgangsObjekt.Ort and GastroObjektTypen.ID_TypNr = GastroObjekte.ID_TypNr "
            "and Kundenstamm.Firma = KundenZuVorgangsObjekt.Firma and Kundenstamm.Kunde = KundenZuVorgangsObjekt.Kunde group by ")
            + listenFelder
            + QStringLiteral(" order by GastroObjekte.Ort,GastroObjektTypen.ID_TypNr,GastroObjekte.Tischnummer,Kundenstamm.Name_KU"),
        {{QStringLiteral("pFirma"), firma},
         {QStringLiteral("pID_VG"), idVg},
         {QStringLiteral("pVonOrt"), vonOrt},
         {QStringLiteral("pBisOrt"), bisOrt}});
    // Field names as written above, whatever case the engine reports them in.
    static const QStringList namen{
        QStringLiteral("Tischnummer"),   QStringLiteral("Titel"),          QStringLiteral("ObjektOrt"),
        QStringLiteral("ID_TypNr"),      QStringLiteral("Objekttypbezeichnung"), QStringLiteral("Text_kurz"),
        QStringLiteral("Buchungsnummer"), QStringLiteral("BezeichnungLasche1"), QStringLiteral("BezeichnungLasche2"),
        QStringLiteral("BezeichnungLasche3"), QStringLiteral("Name_KU"),  QStringLiteral("Zusatzname_KU"),
        QStringLiteral("Ort"),           QStringLiteral("PLZ"),            QStringLiteral("Strasse_Hnr"),
        QStringLiteral("Land"),          QStringLiteral("TelefonPrivat"),  QStringLiteral("MobilTelefon"),
        QStringLiteral("EMail1"),        QStringLiteral("Name_FI"),        QStringLiteral("Rechnungsempfaenger"),
        QStringLiteral("Vermittler")};
    QList<QVariantMap> zeilen;
    while (q.next()) {
        QVariantMap z;
        // Column i of the statement is stored under namen[i], so the list must keep the select's
        // order and count of 22. "Ort" is the customer's town; the tab number is ObjektOrt.
        for (int i = 0; i < namen.size(); ++i)
            z.insert(namen.at(i), q.value(i));
        // For ObjektOrt 2 the value of BezeichnungLasche2 is copied; tab 0 or 4 gets an empty
        // caption.
        const int ort = z.value(QStringLiteral("ObjektOrt")).toInt();
        z.insert(QStringLiteral("Objektortbezeichnung"),
                 ort >= 1 && ort <= 3 ? z.value(QStringLiteral("BezeichnungLasche%1").arg(ort)).toString() : QString());
        zeilen << z;
    }
    return zeilen;
}

// Bearbeiter and Datum are passed through unchanged; when the trip has no row, its text fields and
// the three captions stay empty.
TKundenlisteKopf KundenlisteKopfLesen(int firma, int idVg, const QString& bearbeiter, const QDate& datum) {
    TKundenlisteKopf k;
    k.Bearbeiter = bearbeiter;
    k.Datum = datum;
    QSqlQuery q = db().query(QStringLiteral("select Text_kurz, Buchungsnummer, BezeichnungLasche1, BezeichnungLasche2, "
                                            "BezeichnungLasche3 from Vorgaenge where ID_VG =:pID_VG"),
                             {{QStringLiteral("pID_VG"), idVg}});
    if (q.next()) {
        k.Text_kurz = q.value(0).toString();
        k.Buchungsnummer = q.value(1).toString();
        // Result columns 2 to 4 are the captions of tabs 1 to 3, stored in Lasche[0] to Lasche[2].
        for (int i = 0; i < 3; ++i)
            k.Lasche[i] = q.value(2 + i).toString();
    }
    k.Name_FI = db().scalar(QStringLiteral("select Name_FI from Firmenstamm where Firma =:pFirma"),
                            {{QStringLiteral("pFirma"), firma}})
                    .toString();
    return k;
}

// Describes the page header, a group per tab and per object type, a compact or full detail band,
// and a page footer; the layout file is applied last, to the finished description.
report::Report KundenlisteBericht(const TKundenlisteKopf& kopf, bool kompakt) {
    using namespace report;
    Report r;
    r.name = QStringLiteral("Buchungsliste");
    r.fontSize = 10;
    // Every width that reaches the right edge is derived from this, as breite minus its left
    // position.
    const double breite = r.bodyWidth();
    auto feld = [](const QString& name) { return [name](const Context& c) { return c.text(name); }; };

    Band kopfBand(QStringLiteral("Seitenkopf"), 36);
    kopfBand.label(QStringLiteral("lbl_titel"), {0, 0, breite, 8}, QStringLiteral("Buchungen - Kundenliste")).font =
        FontSpec{{}, 14, true};
    const QStringList titel{QStringLiteral("Vorgang:"), QStringLiteral("Firma:"), QStringLiteral("Buchung Nr.:"),
                            QStringLiteral("Bearbeiter:"), QStringLiteral("Datum:")};
    const QStringList werte{kopf.Text_kurz, kopf.Name_FI, kopf.Buchungsnummer, kopf.Bearbeiter,
                            kopf.Datum.toString(QStringLiteral("dd.MM.yyyy"))};
    const QStringList namen{QStringLiteral("Vorgang"), QStringLiteral("Firma"), QStringLiteral("Buchungsnummer"),
                            QStringLiteral("Bearbeiter"), QStringLiteral("Datum")};
    for (int i = 0; i < titel.size(); ++i) {
        // Rows lie at y 10, 15, 20, 25 and 30; the fifth ends at 35, where ln_kopf runs inside the
        // 36 high band.
        const double y = 10 + i * 5;
        kopfBand.label(QStringLiteral("lbl_") + namen.at(i), {0, y, 30, 5}, titel.at(i)).font.bold = true;
        kopfBand.label(QStringLiteral("db_") + namen.at(i), {30, y, breite - 30, 5}, werte.at(i));
    }
    kopfBand.line(QStringLiteral("ln_kopf"), {0, 35, breite, 0});
    r.pageHeader.push_back(std::move(kopfBand));

    // The captions are copied here so that the field lambda captures them by value and does not
    // refer to kopf after this function returns.
    const QString lasche[3] = {kopf.Lasche[0], kopf.Lasche[1], kopf.Lasche[2]};
    Group orte;
    orte.name = QStringLiteral("Objektort");
    orte.fields = {QStringLiteral("ObjektOrt")};
    // Each tab starts on a new page under its "Liste für:" heading.
    orte.newPage = true;
    Band ortKopf(QStringLiteral("Ortkopf"), 10);
    ortKopf.label(QStringLiteral("lbl_listefuer"), {0, 2, 30, 6}, QStringLiteral("Liste für:")).font = FontSpec{{}, 12, true};
    ortKopf.field(QStringLiteral("db_objektort"), {30, 2, breite - 30, 6}, [lasche](const Context& c) {
        const int ort = c.value(QStringLiteral("ObjektOrt")).toInt();
        return ort >= 1 && ort <= 3 ? lasche[ort - 1] : QString();
    }).font = FontSpec{{}, 12, true};
    orte.header.push_back(std::move(ortKopf));
    r.groups.push_back(std::move(orte));

    Group typen;
    typen.name = QStringLiteral("Objekttyp");
    // The type group carries ObjektOrt as well as ID_TypNr, so the same type under another tab
    // gets a heading of its own.
    typen.fields = {QStringLiteral("ObjektOrt"), QStringLiteral("ID_TypNr")};
    Band typKopf(QStringLiteral("Typkopf"), 8);
    typKopf.label(QStringLiteral("lbl_objekttyp"), {0, 1, 30, 5}, QStringLiteral("Objekttyp:")).font.bold = true;
    typKopf.field(QStringLiteral("db_objekttyp"), {30, 1, breite - 30, 5}, feld(QStringLiteral("Objekttypbezeichnung"))).font.bold =
        true;
    typen.header.push_back(std::move(typKopf));
    r.groups.push_back(std::move(typen));

    if (kompakt) {
        // one line per customer
        Band d(QStringLiteral("Kompakt"), 5);
        // The fixed widths add up to 158; Objekttypbezeichnung has 0 and takes the rest, breite
        // minus 158.
        const QList<std::pair<QString, double>> spalten{
            {QStringLiteral("Name_KU"), 34},     {QStringLiteral("Zusatzname_KU"), 28}, {QStringLiteral("Strasse_Hnr"), 34},
            {QStringLiteral("Ort"), 26},         {QStringLiteral("Land"), 26},          {QStringLiteral("Tischnummer"), 10},
            {QStringLiteral("Objekttypbezeichnung"), 0}};
        double x = 0;
        for (const auto& [name, w] : spalten) {
            // Each field is drawn one unit narrower than its slot, which leaves a gap between
            // neighbouring columns.
            const double b = w > 0 ? w : breite - x;
            d.field(QStringLiteral("db_") + name, {x, 0, b - 1, 5}, feld(name));
            x += b;
        }
        r.detail.push_back(std::move(d));
    } else {
        Band d(QStringLiteral("Voll"), 32);
        d.field(QStringLiteral("db_Name_KU"), {0, 0, 90, 5}, feld(QStringLiteral("Name_KU"))).font.bold = true;
        d.field(QStringLiteral("db_Zusatzname_KU"), {0, 5, 90, 5}, feld(QStringLiteral("Zusatzname_KU")));
        d.field(QStringLiteral("db_Strasse_Hnr"), {0, 10, 90, 5}, feld(QStringLiteral("Strasse_Hnr")));
        d.field(QStringLiteral("db_Ort"), {0, 15, 90, 5}, feld(QStringLiteral("Ort")));
        d.field(QStringLiteral("db_Land"), {0, 20, 90, 5}, feld(QStringLiteral("Land")));
        const QList<std::tuple<QString, QString, double>> rechts{
            {QStringLiteral("Telefon:"), QStringLiteral("TelefonPrivat"), 0},
            {QStringLiteral("Email:"), QStringLiteral("EMail1"), 5},
            {QStringLiteral("Objekt:"), QStringLiteral("Tischnummer"), 10},
            {QStringLiteral("Objekttyp:"), QStringLiteral("Objekttypbezeichnung"), 15}};
        // Captions sit at x 95, values from 120 to the right edge, one row every 5 from the top of
        // the band.
        for (const auto& [titelText, name, y] : rechts) {
            d.label(QStringLiteral("lbl_voll_") + name, {95, y, 25, 5}, titelText);
            d.field(QStringLiteral("db_voll_") + name, {120, y, breite - 120, 5}, feld(name));
        }
        // The separator lies at 29 in the 32 high band, below the five left-hand rows that end at
        // 25.
        d.line(QStringLiteral("ln_trenner"), {0, 29, breite, 0}, 0.1);
        r.detail.push_back(std::move(d));
        r.keepDetailTogether = true;
    }

    Band fuss(QStringLiteral("Seitenfuss"), 8);
    // Only the page number is used, so page 3 reads "Seite 3", right-aligned.
    fuss.pageNumber(QStringLiteral("db_seite"), {0, 2, breite, 5},
                    [](int seite, int) { return QStringLiteral("Seite ") + QString::number(seite); })
        .alignment = Qt::AlignRight | Qt::AlignTop;
    r.pageFooter.push_back(std::move(fuss));

    // Reports/Buchungsliste.ini is read from the program folder.
    report::applyLayoutFile(r, Programmordner() + QStringLiteral("Reports/Buchungsliste.ini"));
    return r;
}

report::RenderedReport KundenlisteRendern(const TKundenlisteKopf& kopf, bool kompakt, const QList<QVariantMap>& zeilen) {
    report::Report r = KundenlisteBericht(kopf, kompakt);
    // The rows are handed to render as they come; order and grouping rely on KundenlisteLesen's
    // sort.
    report::RowListSource quelle(zeilen);
    return report::render(r, quelle);
}

// Strips at most one leading and one trailing double quote: "\"Listen\"" gives Listen, "\"Listen"
// gives Listen, and an empty setting stays empty.
QString AblageOrdner(const QString& einstellung) {
    QString s = einstellung;
    if (s.startsWith(u'"'))
        s.remove(0, 1);
    if (s.endsWith(u'"'))
        s.chop(1);
    return s;
}

QString ListenDateiname(const QString& titel, const QDateTime& zeit, const QString& endung) {
    QString t;
    t.reserve(titel.size());
    for (const QChar c : titel) {
        const bool verboten = c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
        t += verboten ? QChar(u'_') : c;
    }
    // no ".." and no hidden file
    t.replace(QStringLiteral(".."), QStringLiteral("__"));
    if (t.startsWith(u'.'))
        t[0] = u'_';
    return QStringLiteral("Liste_") + t + u'_' + zeit.toString(QStringLiteral("ddMMyyyyhhmm")) + endung;
}

void ExcellisteSchreiben(const QString& datei, const TKundenlisteKopf& kopf, const QList<QVariantMap>& zeilen) {
    QList<XlsxZeile> blatt;
    // Five heading rows, the first with the title, then one empty row before the column titles.
    blatt << XlsxZeile{{QStringLiteral("BUCHUNGEN-KUNDENLISTE"), true}} << XlsxZeile{{QStringLiteral("Vorgang: ") + kopf.Text_kurz}}
          << XlsxZeile{{QStringLiteral("Buchung Nr.: ") + kopf.Buchungsnummer}}
          << XlsxZeile{{QStringLiteral("Datum: ") + kopf.Datum.toString(QStringLiteral("dd.MM.yyyy"))}}
          << XlsxZeile{{QStringLiteral("Bearbeiter: ") + kopf.Bearbeiter}} << XlsxZeile{};
    const QStringList titel{QStringLiteral("Art"),  QStringLiteral("Kunde"),  QStringLiteral("Strasse"), QStringLiteral("Ort"),
                            QStringLiteral("Land"), QStringLiteral("Objekt"), QStringLiteral("Nummer")};
    // Each entry matches the caption at the same index in titel; Art shows the tab caption set by
    // KundenlisteLesen.
    const QStringList felder{QStringLiteral("Objektortbezeichnung"), QStringLiteral("Name_KU"), QStringLiteral("Strasse_Hnr"),
                             QStringLiteral("Ort"), QStringLiteral("Land"), QStringLiteral("Objekttypbezeichnung"),
                             QStringLiteral("Tischnummer")};
    XlsxZeile titelzeile;
    for (const QString& t : titel)
        titelzeile << XlsxZelle{t, true};
    blatt << titelzeile;
    for (const QVariantMap& z : zeilen) {
        XlsxZeile zeile;
        for (const QString& f : felder)
            zeile << XlsxZelle{f == QLatin1String("Tischnummer") ? QVariant(z.value(f).toInt()) : QVariant(z.value(f).toString())};
        blatt << zeile;
    }
    XlsxBlattSchreiben(datei, QStringLiteral("Liste"), blatt);
}

// The customer is looked up in the company first, outside the transaction of ZuordnungHinzufuegen;
// a missing customer gives KundeFehlt, otherwise Uebergeben for a new assignment and Vorhanden
// when it already exists.
AblageErgebnis KundeAblegen(const TZuordnung& z) {
    const bool kundeDa = db().query(QStringLiteral("select Kunde from Kundenstamm where Firma =:pFirma and Kunde =:pKunde"),
                                    {{QStringLiteral("pFirma"), z.Firma}, {QStringLiteral("pKunde"), z.Kunde}})
                             .next();
    if (!kundeDa)
        return AblageErgebnis::KundeFehlt;
    return ZuordnungHinzufuegen(z) ? AblageErgebnis::Uebergeben : AblageErgebnis::Vorhanden;
}

bool EmailAdresseTauglich(const QString& adresse) {
    // local@domain with nothing a mail program would read as more than a
    // recipient: no parameters, no second address, no option
    static const QRegularExpression muster(QStringLiteral("^[^\\s@?&,;:<>\"'()\\[\\]\\\\/%=-][^\\s@?&,;:<>\"'()\\[\\]\\\\/%=]*"
                                                          "@[A-Za-z0-9\\x{00C0}-\\x{024F}]([A-Za-z0-9\\x{00C0}-\\x{024F}.-]*[A-Za-z0-9])?$"));
    return muster.match(adresse).hasMatch();
}

// Gathers the distinct e-mail addresses of all customers on the trip's objects in tabs 0 to 99,
// sorted. Valid ones go to mail.to, prefixed with "smtp:" when smtpDavor is set, and the rest go
// to untauglich. Subject and body are built only when at least one address is valid.
TBenachrichtigung BenachrichtigungErstellen(int firma, int idVg, bool smtpDavor, const QString& betreff, const QString& text) {
    TBenachrichtigung b;
    const Params p{{QStringLiteral("pFirma"), firma},
                   {QStringLiteral("pID_VG"), idVg},
                   {QStringLiteral("pVonOrt"), 0},
                   {QStringLiteral("pBisOrt"), 99}};
    QSqlQuery q = db().query(
        QStringLiteral("select distinct Kundenstamm.EMail1 from Vorgaenge,KundenZuVorgangsObjekt,GastroObjekte,GastroObjektTypen,"
                       "Kundenstamm,Firmenstamm where Firmenstamm.Firma =:pFirma and Vorgaenge.ID_VG =:pID_VG "
                       "and KundenZuVorgangsObjekt.Firma = Firmenstamm.Firma and KundenZuVorgangsObjekt.ID_VG =Vorgaenge.ID_VG "
                       "and GastroObjekte.ID_VG = KundenZuVorgangsObjekt.ID_VG and GastroObjekte.Ort = KundenZuVorgangsObjekt.Ort "
                       "and GastroObjekte.Tischnummer = KundenZuVorgangsObjekt.Tischnummer "
                       "and GastroObjekte.Ort between :pVonOrt and :pBisOrt and GastroObjektTypen.ID_TypNr = GastroObjekte.ID_TypNr "
                       "and Kundenstamm.Firma = KundenZuVorgangsObjekt.Firma and Kundenstamm.Kunde = KundenZuVorgangsObjekt.Kunde "
                       "order by Kundenstamm.EMail1"),
        p);
    QSet<QString> gesehen;
    const QString praefix = smtpDavor ? QStringLiteral("smtp:") : QString();
    while (q.next()) {
        const QString adresse = q.value(0).toString().trimmed();
        // distinct compares untrimmed values, so gesehen also removes addresses that differ only
        // in surrounding spaces; empty addresses are skipped entirely.
        if (adresse.isEmpty() || gesehen.contains(adresse))
            continue;
        gesehen.insert(adresse);
        if (EmailAdresseTauglich(adresse))
            b.mail.to << praefix + adresse;
        else
            b.untauglich << adresse;
    }
    // With no usable address, subject and body stay empty, but untauglich is still filled for
    // UntauglicheAdressenMeldung.
    if (b.mail.to.isEmpty())
        return b;
    QSqlQuery v = db().query(
        QStringLiteral("select Text_kurz, DatumZeit, DatumZeitBis, Buchungsnummer from Vorgaenge where ID_VG =:pID_VG"),
        {{QStringLiteral("pID_VG"), idVg}});
    QString kurz, von, bis, buchung;
    // A missing trip row leaves the short text, both times and the booking number empty.
    if (v.next()) {
        kurz = v.value(0).toString().trimmed();
        von = datumZeitText(v.value(1).toDateTime());
        bis = datumZeitText(v.value(2).toDateTime());
        buchung = v.value(3).toString();
    }
    // betreff "Info" and kurz "Reise" give the subject "Info Reise".
    b.mail.subject = betreff + u' ' + kurz;
    // The body is the given text, a blank line, the short text, then a "Von: … Bis: …" line and a
    // "Buchungsnummer: …" line.
    b.mail.body = text + QStringLiteral("\n\n") + kurz + u'\n' + QStringLiteral("Von: ") + von + QStringLiteral(" Bis: ") + bis
                  + u'\n' + QStringLiteral("Buchungsnummer: ") + buchung;
    return b;
}

QString UntauglicheAdressenMeldung(const QStringList& adressen) {
    QStringList gezeigt;
    for (const QString& a : adressen) {
        // what cannot be shown on one line is shown without its breaks
        QString s = a;
        // A run of breaks or tabs becomes a single space, so "a\r\nb" is shown as "a b".
        s.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
        gezeigt << s;
    }
    // The heading is followed by two carriage returns, then one address per line.
    return QStringLiteral("Diese E-Mail-Adressen sind ungültig und wurden nicht übernommen:\r\r") + gezeigt.join(u'\r');
}

} // namespace zelvano
