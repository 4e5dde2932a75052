/*
 * Builds the customer-letter layout in code, reads a stored letter together with its company
 * columns, merges one customer's row into it and renders, prints or mails the result.
 * BriefAusgeben drives the path: BriefLesen fetches the row, BriefRendern builds a fresh layout
 * through rp_kundenbrief for each output and renders it from a one-row source, and the pages go to
 * the printer hook, the caller or a PDF. Inside one layout, a shared Lauf carries the settings and
 * the company logo to the band callbacks. The one global instance keeps the printer hook across
 * calls.
 */
#include "letters/udm_briefe.h"

#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "documents/seitenfuss.h"
#include "platform/dataset.h"
#include "platform/reportlayout.h"
#include "platform/seams.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <memory>

namespace zelvano {

using namespace report;

// The single shared instance; a hook set with setDrucker stays in force for every later output
// until it is replaced.
Tdm_briefe dm_briefe;

namespace {

// Every query here runs on dm_datenbank's main connection, so that module must exist before any
// letter is read or rendered.
Connection& haupt() { return dm_datenbank->Datenbank_Verbindung; }

// Joins the letter to its company by Firma and adds the company's address, name, street, postcode,
// town and several sets of footer texts; BriefLesen reads only the first row it returns.
const QString kBriefSql = QStringLiteral(
    "select Kundenbriefe.*, Firmenstamm.Anschrift_FI, Firmenstamm.Fusstext1, Firmenstamm.Fusstext2, "
    "Firmenstamm.Fusstext3, Firmenstamm.Fusstext4, Firmenstamm.Fusstext1_e, Firmenstamm.Fusstext2_e, "
    "Firmenstamm.Fusstext3_e, Firmenstamm.Fusstext4_e, Firmenstamm.Fusstext1_f, Firmenstamm.Fusstext2_f, "
    "Firmenstamm.Fusstext3_f, Firmenstamm.Fusstext4_f, Firmenstamm.Fusstext1_s, Firmenstamm.Fusstext2_s, "
    "Firmenstamm.Fusstext3_s, Firmenstamm.Fusstext4_s, Firmenstamm.Fusstext1_n, Firmenstamm.Fusstext2_n, "
    "Firmenstamm.Fusstext3_n, Firmenstamm.Fusstext4_n, Firmenstamm.Name_FI, Firmenstamm.Strasse_FI, "
    "Firmenstamm.PLZ_FI, Firmenstamm.Ort_FI from Kundenbriefe,Firmenstamm where Kundenbriefe.ID_KB = :pbriefnummer "
    "and Firmenstamm.Firma =Kundenbriefe.Firma");

// Besides Kundenstamm.* it adds aliases (Kunden_Strasse, Kunden_PLZ, Kunden_Ort, Name_LA and
// others) that the header band reads by name; Kundenstamm.* also brings columns such as Firma and
// Kunde that the letter row already has.
const QString kKundeSql = QStringLiteral(
    "select Kundenstamm.*, Kundenstamm.Strasse_Hnr as Kunden_Strasse, Kundenstamm.PLZ as Kunden_PLZ, Kundenstamm.Ort "
    "as Kunden_Ort, Kundenstamm.Land as Name_LA, Kundenstamm.Lieferadresse as Kunden_Lieferadresse, "
    "Kundenstamm.Sonstiges1 AS KuSonstiges1, Kundenstamm.Sonstiges2 AS KuSonstiges2, Kundenstamm.Sonstiges3 AS "
    "KuSonstiges3, Kundenstamm.Sonstiges4 AS KuSonstiges4, Kundenstamm.Sonstiges5 AS KuSonstiges5 from Kundenstamm "
    "where Kundenstamm.Firma =:pfirma and Kundenstamm.Kunde =:pkunde");

// The fields of a query's current row; names as the engine reports them
// (the report's row source matches them without regard to case).
void felderUebernehmen(const QSqlQuery& q, QVariantMap& felder) {
    const QSqlRecord r = q.record();
    // QVariantMap keys are case-sensitive, so names that differ only by case become separate
    // entries, while a repeated exact name keeps the later column's value.
    for (int i = 0; i < r.count(); ++i)
        felder.insert(r.fieldName(i), q.value(i));
}

// Splits on any run of CR and LF, trims each piece and drops blank ones; for example "12\r\n\r\n 7
// \n" gives ["12", "7"].
QStringList zeilen(const QString& text) {
    QStringList l;
    for (const QString& z : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        if (!z.trimmed().isEmpty())
            l << z.trimmed();
    return l;
}

// The elements of the customer parts: hidden together.
const QStringList kKundenteile = {
    QStringLiteral("fld_kunde_zeile1"), QStringLiteral("fld_kunde_zeile2"), QStringLiteral("fld_kunde_strasse"),
    QStringLiteral("fld_kunde_ort"),    QStringLiteral("fld_kunde_land"),   QStringLiteral("lbl_kundendaten"),
    QStringLiteral("lbl_kunde"),        QStringLiteral("fld_kunde"),        QStringLiteral("lbl_telefon"),
    QStringLiteral("fld_telefon"),      QStringLiteral("lbl_email"),        QStringLiteral("fld_email"),
    QStringLiteral("lbl_uid"),          QStringLiteral("fld_uid"),          QStringLiteral("fld_firma_kurz")};

// Shared through a shared_ptr by every callback of one layout; the logo is reloaded at each pass,
// while the other values are fixed when the layout is built.
struct Lauf {
    QImage logo;
    QString bearbeiter;
    bool bearbeiterZeigen = false;
    bool firmenkopf = true;
    bool kundenteile = true;
};

// Sets the size and the boldness together and returns the element, so it can wrap a builder call;
// since fett defaults to false, every call without it also clears bold.
Element& groesse(Element& e, double pt, bool fett = false) {
    e.font.pointSize = pt;
    e.font.bold = fett;
    return e;
}

} // namespace

// A letter that does not exist comes back with gefunden false and every other member left at its
// default; a column missing from the record gives index -1 and an invalid value, so it reads as 0
// or empty text.
TGespeicherterBrief Tdm_briefe::BriefLesen(int nummer) {
    TGespeicherterBrief b;
    QSqlQuery q = haupt().query(kBriefSql, {{QStringLiteral("pbriefnummer"), nummer}});
    if (!q.next())
        return b;
    b.gefunden = true;
    felderUebernehmen(q, b.felder);
    const QSqlRecord r = q.record();
    auto wert = [&](const char* name) { return q.value(r.indexOf(QLatin1String(name))); };
    b.nummer = wert("ID_KB").toInt();
    b.firma = wert("Firma").toInt();
    b.variante = wert("Variante").toInt();
    // The customer list is kept as text lines; BriefAusgeben turns each into a number, and a line
    // that is not a number becomes 0, which renders the letter without customer data.
    b.kunden = zeilen(wert("KundenListe").toString());
    b.emails = zeilen(wert("EmailAdressen").toString());
    return b;
}

report::Report Tdm_briefe::rp_kundenbrief(const TBriefEinstellungen& einstellungen, bool kundenteile) {
    auto lauf = std::make_shared<Lauf>();
    lauf->bearbeiter = einstellungen.druckBearbeiter();
    // The operator rows show when a name is typed or the login name is to be used; the printed
    // text itself comes from druckBearbeiter.
    lauf->bearbeiterZeigen = !einstellungen.bearbeiter.trimmed().isEmpty() || einstellungen.bearbeiterVonLogin;
    lauf->firmenkopf = einstellungen.firmenkopf;
    lauf->kundenteile = kundenteile;

    Report r;
    r.name = QStringLiteral("rp_kundenbrief");
    // 210 × 297 is the A4 size, in the same units as every rectangle below.
    r.pageSize = QSizeF(210, 297);
    r.margins = QMarginsF(10, 10, 10, 8);
    r.fontSize = 10;
    r.printIfEmpty = true;
    // The logo is cleared before it is loaded, so a company without a logo, or with one that fails
    // to load, does not print the logo of an earlier pass.
    r.beforePass = [lauf](const Context& c) {
        lauf->logo = QImage();
        const TFirmenDaten firma = FirmenDatenLesen(c.value(QStringLiteral("Firma")).toInt());
        if (firma.Gefunden)
            ReportBildLaden(firma.LogoPfad, lauf->logo);
    };

    // ------------------------------------------------ first page: sender, address, data
    Band kopf(QStringLiteral("kopf"), 95);
    // Returning false drops the band, so sender, address and data appear only on page 1; all
    // visibilities are set again on each call from Lauf and the current row.
    kopf.beforePrint = [lauf](const Context& c, Band& b) {
        if (c.page > 1)
            return false;
        b.element(QStringLiteral("re_anschrift_fi"))->visible = lauf->firmenkopf;
        b.element(QStringLiteral("im_logo"))->visible = !lauf->logo.isNull();
        for (const QString& n : kKundenteile)
            b.element(n)->visible = lauf->kundenteile;
        // no empty line above the name when there is no additional name
        if (lauf->kundenteile)
            b.element(QStringLiteral("fld_kunde_zeile1"))->visible =
                !c.text(QStringLiteral("Zusatzname_KU")).trimmed().isEmpty();
        b.element(QStringLiteral("lbl_bearbeiter"))->visible = lauf->bearbeiterZeigen;
        b.element(QStringLiteral("fld_bearbeiter"))->visible = lauf->bearbeiterZeigen;
        return true;
    };
    kopf.picture(QStringLiteral("im_logo"), QRectF(140, 0, 50, 24), [lauf](const Context&) { return lauf->logo; })
        .alignment = Qt::AlignRight | Qt::AlignTop;
    kopf.richText(QStringLiteral("re_anschrift_fi"), QRectF(15, 0, 115, 24), [](const Context& c) {
        return c.text(QStringLiteral("Anschrift_FI"));
    }).autoHeight = false;
    // The five address lines step down by 4.5 from 52.7: 52.7, 57.2, 61.7, 66.2 and 70.7.
    const double ay = 52.7, zl = 4.5;
    groesse(kopf.field(QStringLiteral("fld_kunde_zeile1"), QRectF(15, ay, 85, zl),
                       [](const Context& c) { return c.text(QStringLiteral("Name_KU")); }),
            10);
    groesse(kopf.field(QStringLiteral("fld_kunde_zeile2"), QRectF(15, ay + zl, 85, zl), [](const Context& c) {
        const QString zusatz = c.text(QStringLiteral("Zusatzname_KU"));
        return zusatz.trimmed().isEmpty() ? c.text(QStringLiteral("Name_KU")) : zusatz;
    }), 10);
    groesse(kopf.field(QStringLiteral("fld_kunde_strasse"), QRectF(15, ay + 2 * zl, 85, zl),
                       [](const Context& c) { return c.text(QStringLiteral("Kunden_Strasse")); }),
            10);
    groesse(kopf.field(QStringLiteral("fld_kunde_ort"), QRectF(15, ay + 3 * zl, 85, zl), [](const Context& c) {
        const QString plz = c.text(QStringLiteral("Kunden_PLZ")).trimmed();
        const QString ort = c.text(QStringLiteral("Kunden_Ort"));
        // Without a postcode only the town prints, untrimmed; with one, postcode "1234" and town "
        // X" give "1234 X".
        return plz.isEmpty() ? ort : plz + QLatin1Char(' ') + ort.trimmed();
    }), 10);
    groesse(kopf.field(QStringLiteral("fld_kunde_land"), QRectF(15, ay + 4 * zl, 85, zl),
                       [](const Context& c) { return c.text(QStringLiteral("Name_LA")); }),
            10);

    // Labels sit at x 115 with width 25 and values at x 140 with width 50; row i is at y 45.5 +
    // 4.2·i, so the six rows end where fld_firma_kurz starts, at 45.5 + 6·4.2 = 70.7.
    const double ix = 115, iw = 25, vx = 140, vw = 50, iy = 40, il = 4.2;
    groesse(kopf.label(QStringLiteral("lbl_kundendaten"), QRectF(ix, iy, 75, 5), QStringLiteral("Kundendaten")), 9, true);
    struct Info {
        const char* lbl;
        const char* fld;
        const char* text;
        std::function<QString(const Context&)> wert;
    };
    const QList<Info> infos = {
        {"lbl_kunde", "fld_kunde", "Kunden Nr.:", [](const Context& c) { return c.text(QStringLiteral("Kunde")); }},
        {"lbl_telefon", "fld_telefon", "Telefon:", [](const Context& c) { return c.text(QStringLiteral("TelefonPrivat")); }},
        {"lbl_email", "fld_email", "Email:", [](const Context& c) { return c.text(QStringLiteral("EMail1")); }},
        {"lbl_uid", "fld_uid", "Kunden UID:", [](const Context& c) { return c.text(QStringLiteral("UIDNummer")); }},
        {"lbl_datum", "fld_datum", "Datum:",
         [](const Context& c) {
             // A missing or unreadable timestamp prints an empty date rather than a default one.
             const QDateTime d = toDateTime(c.value(QStringLiteral("ZeitStempel")));
             return d.isNull() ? QString() : d.date().toString(QStringLiteral("dd.MM.yyyy"));
         }},
        {"lbl_bearbeiter", "fld_bearbeiter", "Bearbeiter:", [lauf](const Context&) { return lauf->bearbeiter; }},
    };
    for (int i = 0; i < infos.size(); ++i) {
        const double y = iy + 5.5 + i * il;
        // Element names are plain ASCII; the label texts go through fromUtf8 so non-ASCII text
        // would come through intact.
        groesse(kopf.label(QString::fromLatin1(infos[i].lbl), QRectF(ix, y, iw, il), QString::fromUtf8(infos[i].text)), 8);
        groesse(kopf.field(QString::fromLatin1(infos[i].fld), QRectF(vx, y, vw, il), infos[i].wert), 8);
    }
    groesse(kopf.field(QStringLiteral("fld_firma_kurz"), QRectF(ix, iy + 5.5 + infos.size() * il, 75, il),
                       [](const Context& c) { return c.text(QStringLiteral("Name_FI")); }),
            8);
    r.pageHeader.push_back(kopf);

    // ------------------------------------------------ the letter text, as stored
    Band text(QStringLiteral("detail_brieftext"), 5);
    Element& brieftext = text.richText(QStringLiteral("re_brieftext"), QRectF(15, 0, 175, 5),
                                       [](const Context& c) { return c.text(QStringLiteral("BriefText")); });
    // The band starts 5 high and grows to the height of the stored rich text, so a long letter
    // runs on over further pages.
    brieftext.autoHeight = true;
    r.detail.push_back(text);

    // ------------------------------------------------ page footer
    Band fuss = seitenfussMitFusstexten();
    // Prints "Seite 3" on page 3; the second argument of the callback is not used.
    Element& seite = groesse(fuss.pageNumber(QStringLiteral("lbl_seite"), QRectF(100, 22, 90, 4),
                                             [](int p, int) { return QStringLiteral("Seite %1").arg(p); }),
                             8);
    seite.alignment = Qt::AlignRight | Qt::AlignTop;
    r.pageFooter.push_back(fuss);

    // Applied last, after every band and element above has been added to the report.
    applyLayoutFile(r, Programmordner() + QStringLiteral("Reports/Kundenbrief.ini"));
    return r;
}

// Works on a copy of the letter's fields; customer 0 skips the lookup, and an unknown customer
// leaves the letter's own fields as they are.
report::RenderedReport Tdm_briefe::BriefRendern(const TGespeicherterBrief& brief, int kunde,
                                                const TBriefEinstellungen& einstellungen, bool kundenteile) {
    QVariantMap zeile = brief.felder;
    if (kunde != 0) {
        QSqlQuery q = haupt().query(kKundeSql, {{QStringLiteral("pfirma"), brief.firma}, {QStringLiteral("pkunde"), kunde}});
        if (q.next()) {
            QVariantMap kundenfelder;
            felderUebernehmen(q, kundenfelder);
            // the letter's own columns (Firma, Kunde ...) give way to the customer's
            for (auto it = kundenfelder.cbegin(); it != kundenfelder.cend(); ++it) {
                for (auto alt = zeile.begin(); alt != zeile.end();)
                    alt = alt.key().compare(it.key(), Qt::CaseInsensitive) == 0 ? zeile.erase(alt) : std::next(alt);
            }
            // Inserting the map overwrites any equal keys that are left, so the customer's value
            // wins on every shared name.
            zeile.insert(kundenfelder);
            // the company stays the letter's (it is the customer's too)
        }
    }
    Report r = rp_kundenbrief(einstellungen, kundenteile);
    // One row, so the layout's detail band, and with it the letter text, is rendered once.
    RowListSource quelle;
    quelle.append(zeile);
    return render(r, quelle);
}

QString Tdm_briefe::EmailDateiname(int nummer) {
    return Programmordner() + QStringLiteral("EMAILS/BriefNummer_") + QString::number(nummer) + QStringLiteral(".pdf");
}

// Swaps the hook and hands back the old one so a caller can put it back afterwards; an empty hook
// sends pages to the real printer.
Tdm_briefe::Drucker Tdm_briefe::setDrucker(Drucker drucker) {
    Drucker alt = std::move(m_drucker);
    m_drucker = std::move(drucker);
    return alt;
}

// Only saving returns before the letter is read; a letter that is not found returns a result
// holding only its number.
TBriefErgebnis Tdm_briefe::BriefAusgeben(int nummer, BriefAusgabeArt art, const TBriefEinstellungen& e) {
    TBriefErgebnis ergebnis;
    ergebnis.nummer = nummer;
    if (art == BriefAusgabeArt::NurSpeichern)
        return ergebnis;
    const TGespeicherterBrief brief = BriefLesen(nummer);
    if (!brief.gefunden)
        return ergebnis;
    // An empty customer list gives 0, so the preview and the mail then render without customer
    // data.
    const int erster = brief.kunden.isEmpty() ? 0 : brief.kunden.first().toInt();
    try {
        switch (art) {
        case BriefAusgabeArt::Drucken: {
            PrintSettings ps;
            ps.printer = e.drucker;
            ps.paper = e.papier;
            ps.bin = e.zufuhr;
            ps.copies = e.anzahl;
            // The same settings serve every job and only the job name changes, for example
            // "BriefNummer_12_Kunde_3"; an empty customer list prints nothing and gedruckt stays
            // 0.
            for (const QString& kunde : brief.kunden) {
                // one job per letter, named so that the queue shows whose it is
                ps.jobName = QStringLiteral("BriefNummer_%1_Kunde_%2").arg(nummer).arg(kunde);
                const RenderedReport seiten = BriefRendern(brief, kunde.toInt(), e, e.kundendaten);
                if (m_drucker)
                    m_drucker(seiten, ps);
                else
                    print(seiten, ps);
                ++ergebnis.gedruckt;
            }
            break;
        }
        case BriefAusgabeArt::Vorschau:
            // Only the first customer is rendered; the rest of the list plays no part in the
            // preview.
            ergebnis.anzeige = BriefRendern(brief, erster, e, e.kundendaten);
            break;
        case BriefAusgabeArt::Email: {
            // A letter whose variante is not 0 is rendered for customer 0 and without customer
            // parts, whatever the settings say.
            const bool kundenteile = e.kundendaten && brief.variante == 0;
            const QString datei = EmailDateiname(nummer);
            // Clears any file left from an earlier run so that the exists check below reflects
            // this write only.
            QFile::remove(datei);
            // the PDF goes whatever becomes of the mail
            struct Aufraeumen {
                QString datei;
                ~Aufraeumen() { QFile::remove(datei); }
            } aufraeumen{datei};
            writePdf(BriefRendern(brief, brief.variante == 0 ? erster : 0, e, kundenteile), datei,
                     QStringLiteral("BriefNummer_") + QString::number(nummer));
            // If no PDF came out, nothing is mailed and gemailt stays false.
            if (!QFileInfo::exists(datei))
                break;
            // When the setting is on, every address is trimmed and then prefixed with "smtp:".
            const QString praefix =
                TEinstellungen::instanz().smtpVoranstellen() ? QStringLiteral("smtp:") : QString();
            MailMessage m;
            for (const QString& adresse : brief.emails)
                m.to << praefix + adresse.trimmed();
            m.subject = e.betreff;
            m.body = e.body.join(u'\n');
            m.attachments << datei;
            seam::sendMail(m); // a mail client that fails is not the letter's failure
            ergebnis.gemailt = true;
            break;
        }
        case BriefAusgabeArt::NurSpeichern:
            break;
        }
    } catch (const OutputError& f) {
        throw BriefFehler(f.message());
    }
    return ergebnis;
}

} // namespace zelvano
