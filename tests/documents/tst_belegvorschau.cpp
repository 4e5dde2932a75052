// The preview work area: the positions being entered become preview rows of
// this program run, laid out with the number the next save would draw and
// deleted again before the report is shown; other sessions' rows are never
// seen or touched; nothing is held while the window is open; the twin report
// keeps the VAT on the cent under the Swiss rounding; and the failures clean
// up after themselves.
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/erfassung_logik.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnung_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "platform/reportoutput.h"
#include "support/belege.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

const QString kSitzung = QStringLiteral("123456789012345");
const QString kFremd = QStringLiteral("999999999999999");

TLokalePosition pos(const QString& artikel, double menge, double preis, int mwst = 2) {
    return belegPosition(artikel, menge, preis, 0, mwst);
}

TBelegKopf kopf(Belegart art = Belegart::Rechnung) {
    return belegKopf(art, QStringLiteral("Kopf"), QStringLiteral("Fuss"));
}

// What the preview window was given, and what the database held meanwhile.
struct Gesehen {
    int mal = 0;
    int seiten = 0;
    QString nummer;
    QString beschriftung;
    QStringList texte;
    int eigeneZeilen = -1;       // this session's preview rows while the window is open
    int geschriebeneZeilen = -1; // and once the last one was written
    bool transaktionOffen = true;
    std::function<void()> waehrenddessen; // while the window is open
    std::function<void()> geschrieben;    // after the last preview row was written
};

int sitzungsZeilen(TestUmgebung& u) {
    return u.anzahl(QStringLiteral("select * from ArtikelpositionenVorschau where BenutzerSession = :s and Status = -1"),
                    {{QStringLiteral("s"), kSitzung}});
}

// Puts a display in place of the modal window for the lifetime of a test.
class Anzeige {
public:
    explicit Anzeige(TestUmgebung& u, Gesehen& g) {
        m_vorher = Tfrm_vorschau::setAnzeige([&u, &g](const report::RenderedReport& r, QWidget*) {
            ++g.mal;
            g.seiten = r.pageCount();
            g.nummer = r.elementText(0, QStringLiteral("fld_nummer"));
            g.beschriftung = r.elementText(0, QStringLiteral("lbl_rechnungnr"));
            g.texte = r.pageTexts(0);
            g.eigeneZeilen = sitzungsZeilen(u);
            g.transaktionOffen = u.db().inTransaction();
            if (g.waehrenddessen)
                g.waehrenddessen();
        });
    }
    ~Anzeige() { Tfrm_vorschau::setAnzeige(m_vorher); }

private:
    Tfrm_vorschau::Anzeige m_vorher;
};

// The preview as the entry form runs it: the logic lays the report out,
// the screen shows it.
TBelegVorschau vorschauZeigen(TestUmgebung& u, Gesehen& g, const TBelegKopf& k, const Fortschritt& fortschritt = {}) {
    TBelegVorschau v = BelegVorschau(k, [&](int position, int anzahl) {
        if (fortschritt)
            fortschritt(position, anzahl);
        if (position == anzahl) {
            g.geschriebeneZeilen = sitzungsZeilen(u);
            if (g.geschrieben)
                g.geschrieben();
        }
    });
    Tfrm_vorschau::anzeigen(v.bericht);
    return v;
}

TDruckauftrag beleg(int firma, int periode, int nummer) {
    TDruckauftrag a;
    a.firma = firma;
    a.periode = periode;
    a.nummer = nummer;
    return a;
}

void einrichten() {
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), QStringLiteral("2027"));
    Sitzung.BenutzerSession = kSitzung;
    Sitzung.Waehrung = QStringLiteral("€");
    Sitzung.ZweiDurchlaeufe = true;
}

int vorschauZeilen(TestUmgebung& u, const QString& session) {
    return u.anzahl(QStringLiteral("select * from ArtikelpositionenVorschau where BenutzerSession = :s"),
                    {{QStringLiteral("s"), session}});
}

void fremdeZeile(TestUmgebung& u, const QString& session, int id, const QString& artikel) {
    u.db().execute(QStringLiteral("insert into ArtikelpositionenVorschau (ID_Artikelpositionen, Firma, Periode_re, "
                                  "Rechnung_nr, Angebot_nr, Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rabatt, MWST, "
                                  "Status, Identifikation, BenutzerSession) values (:id, 1, 2027, 1, 0, 1, 3, 1, :a, 1, "
                                  "59, 0, 1, -1, 'RECHNUNG', :s)"),
                   {{QStringLiteral("id"), id}, {QStringLiteral("a"), artikel}, {QStringLiteral("s"), session}});
}

// A second workstation on the same database.
std::unique_ptr<Connection> zweiteVerbindung(TestUmgebung& u) {
    auto c = std::make_unique<Connection>(QStringLiteral("zweite_arbeitsstation"));
    if (TestUmgebung::postgres())
        c->openPostgres(MitDatenbank(TestUmgebung::serverBeschreibung(), u.datenbankName()));
    else
        c->openSqlite(Tdm_datenbank::HauptdateiPfad());
    return c;
}

} // namespace

class tst_belegvorschau : public QObject {
    Q_OBJECT
private slots:
    void previewShowsTheNextNumberAndLeavesNothing() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149)});
        QCOMPARE(BelegSpeichern(kopf()).nummer, 1);
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 2, 149), pos(QString(), 1, 0),
                                   pos(QStringLiteral("KURTAXE"), 3, 2.5, 4)});
        Gesehen g;
        QList<int> positionen;
        QVariantMap zeile;
        g.geschrieben = [&] {
            QSqlQuery q = u.db().query(
                QStringLiteral("select * from ArtikelpositionenVorschau order by Position_X"));
            while (q.next()) {
                positionen << q.value(QStringLiteral("Position_X")).toInt();
                if (zeile.isEmpty())
                    for (const char* f : {"Status", "BenutzerSession", "Periode_re", "Rechnung_nr", "Angebot_nr", "Kunde",
                                          "ID_VG", "Buchungsnummer", "ZahlungsStatus", "Identifikation", "Kopftext",
                                          "Fusstext", "Rechnungsbetrag"})
                        zeile.insert(QLatin1String(f), q.value(QLatin1String(f)));
            }
        };
        Anzeige anzeige(u, g);
        QList<QPair<int, int>> schritte;
        const TBelegNummer nr = vorschauZeigen(u, g, kopf(), [&](int p, int n) { schritte << qMakePair(p, n); }).nr;
        QCOMPARE(nr, (TBelegNummer{2027, 2}));
        QCOMPARE(g.mal, 1);
        QCOMPARE(g.seiten, 1);
        QCOMPARE(g.nummer, QStringLiteral("2"));
        QCOMPARE(g.geschriebeneZeilen, 2);
        QCOMPARE(positionen, QList<int>({1, 3}));
        QCOMPARE(zeile.value(QStringLiteral("Status")).toInt(), -1);
        QCOMPARE(zeile.value(QStringLiteral("BenutzerSession")).toString(), kSitzung);
        QCOMPARE(zeile.value(QStringLiteral("Periode_re")).toInt(), 2027);
        QCOMPARE(zeile.value(QStringLiteral("Rechnung_nr")).toInt(), 2);
        QCOMPARE(zeile.value(QStringLiteral("Angebot_nr")).toInt(), 0);
        QCOMPARE(zeile.value(QStringLiteral("Kunde")).toInt(), 3);
        QCOMPARE(zeile.value(QStringLiteral("Identifikation")).toString(), QStringLiteral("RECHNUNG"));
        QCOMPARE(zeile.value(QStringLiteral("ZahlungsStatus")).toString(), QStringLiteral("Keine Zahlung"));
        QCOMPARE(zeile.value(QStringLiteral("Kopftext")).toString(), QStringLiteral("Kopf"));
        QCOMPARE(zeile.value(QStringLiteral("Rechnungsbetrag")).toDouble(), 0.0);
        QVERIFY(g.texte.contains(QStringLiteral("Busplatz Standard")));
        QVERIFY(g.texte.contains(QStringLiteral("Kurtaxe")));
        QCOMPARE(schritte.size(), 4);
        // nothing is held, and no preview row is left, while the window is open
        QVERIFY(!g.transaktionOffen);
        QCOMPARE(g.eigeneZeilen, 0);

        // afterwards: no preview rows, the stored documents, the contingent and the number untouched
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 1);
        QCOMPARE(u.db().scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = 1 and Artikel = "
                                              "'BUS01'")).toDouble(), 19.0);
        // twice in a row leaves nothing either
        QCOMPARE(vorschauZeigen(u, g, kopf()).nr.nummer, 2);
        QCOMPARE(g.mal, 2);
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
        QCOMPARE(BelegSpeichern(kopf()).nummer, 2);
        QCOMPARE(s.messages.size(), 0);
    }

    void otherWorkstationsWriteWhileThePreviewIsOpen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149)});
        auto zweite = zweiteVerbindung(u);
        Gesehen g;
        int gespeichert = -1;
        int gesehenBeimSchreiben = -1;
        // another workstation never sees the rows of a preview being laid out
        g.geschrieben = [&] {
            gesehenBeimSchreiben = zweite->scalar(QStringLiteral("select count(*) from ArtikelpositionenVorschau")).toInt();
        };
        g.waehrenddessen = [&] {
            // another workstation saves a document while this preview is shown
            Transaction t(*zweite);
            zweite->execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, "
                                           "Rechnung_nr, Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Status) values "
                                           "(50, 1, 2027, 1, 1, 3, 1, 'BUS01', 1, 149, 50)"));
            t.commit();
            // and finds no preview rows of this session left behind
            gespeichert = zweite->scalar(QStringLiteral("select count(*) from ArtikelpositionenVorschau")).toInt();
        };
        Anzeige anzeige(u, g);
        vorschauZeigen(u, g, kopf());
        QCOMPARE(g.mal, 1);
        QCOMPARE(g.geschriebeneZeilen, 1);
        QCOMPARE(gesehenBeimSchreiben, 0);
        QCOMPARE(gespeichert, 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 1);
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
    }

    void sessionsNeverSeeEachOthersRows() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        // another program run previews the same next number right now
        fremdeZeile(u, kFremd, 1, QStringLiteral("GALA"));
        // and this run left a row of an interrupted preview behind
        fremdeZeile(u, kSitzung, 2, QStringLiteral("TK-OPER"));
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149)});
        Gesehen g;
        Anzeige anzeige(u, g);
        QCOMPARE(vorschauZeigen(u, g, kopf()).nr.nummer, 1);
        QCOMPARE(g.geschriebeneZeilen, 1);
        QVERIFY(g.texte.contains(QStringLiteral("Busplatz Standard")));
        QVERIFY(!g.texte.contains(QStringLiteral("Galaabend mit Menü")));
        QVERIFY(!g.texte.contains(QStringLiteral("Staatsoper Wien Kategorie B")));
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
        QCOMPARE(vorschauZeilen(u, kFremd), 1);
        QCOMPARE(VorschauSitzungLoeschen(), 0);
        QCOMPARE(vorschauZeilen(u, kFremd), 1);
        // the other run's own preview shows only its row
        Sitzung.BenutzerSession = kFremd;
        const report::RenderedReport fremd = VorschauRechnungDrucken(beleg(1, 2027, 1), kFremd);
        QCOMPARE(fremd.pageCount(), 1);
        QVERIFY(fremd.pageTexts(0).contains(QStringLiteral("Galaabend mit Menü")));
        QVERIFY(!fremd.pageTexts(0).contains(QStringLiteral("Busplatz Standard")));
        QCOMPARE(VorschauSitzungLoeschen(), 1);
        QCOMPARE(VorschauRechnungDrucken(beleg(1, 2027, 1), kFremd).pageCount(), 0);
    }

    void swissRoundingKeepsThePreviewVatOnTheCent() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        TEinstellungen::instanz().setWert(QStringLiteral("cb_rappenrundung.Checked"), true);
        // net 10.03 at 19 % in group A, and a second group D
        LokalePositionenSchreiben({pos(QStringLiteral("HP"), 1, 10.03, 1), pos(QStringLiteral("KURTAXE"), 2, 2.5, 4)});
        QString mwstA, mwstB, nettoD, gesamt;
        // the twin report as the logic returns it
        auto vorschau = [&] {
            const TBelegVorschau v = BelegVorschau(kopf());
            const report::RenderedReport& r = v.bericht;
            mwstA = r.elementText(0, QStringLiteral("fld_mwst_a"));
            mwstB = r.elementText(0, QStringLiteral("fld_mwst_b"));
            nettoD = r.elementText(0, QStringLiteral("fld_netto_d"));
            gesamt = r.elementText(0, QStringLiteral("fld_gesamtbetrag"));
            return v.nr;
        };
        vorschau();
        QCOMPARE(mwstA, QStringLiteral("1,91"));
        QCOMPARE(mwstB, QString()); // no block for a group without positions
        QCOMPARE(nettoD, QStringLiteral("5,00"));
        QCOMPARE(gesamt, QStringLiteral("16,95")); // 10.03 + 1.91 + 5.00 + 0 = 16.94 to 0.05
        // the printed document rounds the VAT to 0.05 as well
        BelegSpeichern(kopf());
        const report::RenderedReport druck = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1);
        QCOMPARE(druck.elementText(0, QStringLiteral("fld_mwst_a")), QStringLiteral("1,90"));
        QCOMPARE(druck.elementText(0, QStringLiteral("fld_gesamtbetrag")), QStringLiteral("16,95"));
        // the preview wrote nothing back, the print did
        QCOMPARE(u.db().scalar(QStringLiteral("select max(Rechnungsbetrag) from Artikelpositionen")).toDouble(), 16.95);

        // net 10.03 at 19 % alone: VAT 1.91 in the preview, 1.90 printed, both 11.95
        LokalePositionenSchreiben({pos(QStringLiteral("HP"), 1, 10.03, 1)});
        QCOMPARE(vorschau().nummer, 2);
        QCOMPARE(mwstA, QStringLiteral("1,91"));
        QCOMPARE(gesamt, QStringLiteral("11,95"));
        BelegSpeichern(kopf());
        const report::RenderedReport zweite = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 2);
        QCOMPARE(zweite.elementText(0, QStringLiteral("fld_mwst_a")), QStringLiteral("1,90"));
        QCOMPARE(zweite.elementText(0, QStringLiteral("fld_gesamtbetrag")), QStringLiteral("11,95"));
        // without the Swiss rounding the preview and the print agree on 1.91 and 11.94
        TEinstellungen::instanz().setWert(QStringLiteral("cb_rappenrundung.Checked"), false);
        QCOMPARE(vorschau().nummer, 3);
        QCOMPARE(mwstA, QStringLiteral("1,91"));
        QCOMPARE(gesamt, QStringLiteral("11,94"));
    }

    void registrationAndChangedInvoiceShowTheNextNumber() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149)});
        QCOMPARE(BelegSpeichern(kopf(Belegart::Anmeldung)).nummer, 1);
        QCOMPARE(BelegSpeichern(kopf()).nummer, 1);
        Gesehen g;
        QVariantMap an;
        g.geschrieben = [&] {
            QSqlQuery q = u.db().query(QStringLiteral("select * from ArtikelpositionenVorschau"));
            if (q.next())
                for (const char* f : {"Periode_an", "Angebot_nr", "Periode_re", "Rechnung_nr", "Identifikation"})
                    an.insert(QLatin1String(f), q.value(QLatin1String(f)));
        };
        Anzeige anzeige(u, g);
        QCOMPARE(vorschauZeigen(u, g, kopf(Belegart::Anmeldung)).nr, (TBelegNummer{2027, 2}));
        QCOMPARE(g.nummer, QStringLiteral("2"));
        QCOMPARE(g.beschriftung, QStringLiteral("Anmeldung Nr."));
        QCOMPARE(an.value(QStringLiteral("Periode_an")).toInt(), 2027);
        QCOMPARE(an.value(QStringLiteral("Angebot_nr")).toInt(), 2);
        QCOMPARE(an.value(QStringLiteral("Periode_re")).toInt(), 0);
        QCOMPARE(an.value(QStringLiteral("Rechnung_nr")).toInt(), 0);
        QCOMPARE(an.value(QStringLiteral("Identifikation")).toString(), QStringLiteral("ANMELDUNG"));

        // a changed invoice previews under the next number of the current period, not its own
        TBelegKopf aend = kopf();
        aend.aenderung = true;
        aend.periodeMerken = 2027;
        aend.nummerMerken = 1;
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2028"));
        QCOMPARE(vorschauZeigen(u, g, aend).nr, (TBelegNummer{2028, 1}));
        QCOMPARE(g.beschriftung, QStringLiteral("Rechnung Nr."));
        // and leaves the invoice itself as it was
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 1")), 1);
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
    }

    void failuresCleanUp() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Gesehen g;
        Anzeige anzeige(u, g);
        // nothing the twin report can show: a customer that does not exist
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149)});
        TBelegKopf k = kopf();
        k.kunde = QStringLiteral("999");
        try {
            vorschauZeigen(u, g, k);
            QFAIL("nothing to show must fail");
        } catch (const TransaktionsFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("keine Daten für Anmeldebestätigung gefunden!"));
        }
        QCOMPARE(g.mal, 0);
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(),
                 QStringLiteral("Fehler Rechnungspeicherung: keine Daten für Anmeldebestätigung gefunden!"));
        // an article gone since it was typed
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149), pos(QStringLiteral("WEG"), 1, 1)});
        QVERIFY_THROWS_EXCEPTION(TransaktionsFehler, BelegVorschau(kopf()));
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
        // a failing window: the preview was already complete, nothing is left open
        LokalePositionenSchreiben({pos(QStringLiteral("BUS01"), 1, 149)});
        g.waehrenddessen = [] { throw report::OutputError(QStringLiteral("Anzeige gescheitert")); };
        QVERIFY_THROWS_EXCEPTION(report::OutputError, vorschauZeigen(u, g, kopf()));
        QCOMPARE(g.mal, 1);
        QCOMPARE(vorschauZeilen(u, kSitzung), 0);
        QVERIFY(!u.db().inTransaction());
        g.waehrenddessen = {};
        // the checks of a save, with the preview's company message
        u.db().execute(QStringLiteral("delete from Firmenstamm"));
        try {
            BelegVorschau(kopf());
            QFAIL("no company");
        } catch (const TransaktionsFehler&) {
            QFAIL("a check is no failure inside the transaction");
        } catch (const BelegFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("Firma nicht gefunden!Überprüfen sie die Firmeneingabe."));
        }
        LokaleTabelleLeeren();
        try {
            BelegVorschau(kopf());
            QFAIL("no positions");
        } catch (const BelegFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("keine Artikelpositionen zu speichern!"));
        }
        QCOMPARE(u.anzahl(QStringLiteral("select * from ArtikelpositionenVorschau")), 0);
    }
};

QTEST_MAIN(tst_belegvorschau)
#include "tst_belegvorschau.moc"
