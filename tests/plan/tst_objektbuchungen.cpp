// The booking dialog of a plan object as a user works it: run modally as
// the plan window runs it, controls clicked and typed into by name, the
// customer master picked from above it, document entry opened from it,
// questions answered through the scripted seams; then the rows written.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "documents/erfassung_logik.h"
#include "documents/u_rechnungen.h"
#include "masterdata/u_kundenstammdaten.h"
#include "plan/belegung_logik.h"
#include "plan/objektbuchungen_logik.h"
#include "plan/u_objektbuchungen.h"
#include "platform/betrag.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "support/belege.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {

constexpr int Reise = 9;

void zuordnen(Connection& c, int tisch, int kunde, int re, int verm = -1) {
    c.execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, "
                             "Vermittler) values (1, 9, 1, :t, :k, :r, :v)"),
              {{QStringLiteral("t"), tisch}, {QStringLiteral("k"), kunde}, {QStringLiteral("r"), re}, {QStringLiteral("v"), verm}});
}

// Over the demo data: trip 9 with seats 11 to 16 of type 1 (coach seat),
// its contingent of a coach seat (type 1), a double room (type 2) and an
// excursion for the seats whose article no longer exists;
// Reiser Rita (901) pays for herself on 11, for Bauer Ben (902) on 12 and
// for Cerny Clara (903) on 13.
void fahrt(TestUmgebung& u) {
    Connection& c = u.db();
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), QStringLiteral("2027"));
    TEinstellungen::instanz().setWert(QStringLiteral("me_laender.Lines"), QStringLiteral("A\nD\nI"));
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz, Vorgangstyp, Buchungsnummer) values (9, 'Testfahrt', 1, 'T-9')"));
    for (int tisch = 11; tisch <= 16; ++tisch)
        c.execute(QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status) "
                                 "values (9, 1, :t, 1, 'Busplatz', :x, 50, 0)"),
                  {{QStringLiteral("t"), tisch}, {QStringLiteral("x"), 60 * tisch}});
    c.execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Einkaufspreis, MWST, Menge1, Verfuegbar, "
                             "Tischtyp) values (9, 'BUS01', 'Busplatz Standard', 149.5, 52, 2, 1, 20, 1)"));
    c.execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Einkaufspreis, MWST, Menge1, Verfuegbar, "
                             "Tischtyp) values (9, 'DZ-HP', 'Doppelzimmer', 84, 55, 2, 5, 6, 2)"));
    // an article gone from the article master gives no position
    c.execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Einkaufspreis, MWST, Menge1, Verfuegbar, "
                             "Tischtyp) values (9, 'ZZ-WEG', 'Ausflug', 20, 5, 2, 1, 9, 1)"));
    const QList<QStringList> kunden = {{"901", "Reiser Rita", "Hauptstraße 1", "4020"},
                                       {"902", "Bauer Ben", "Gasse 2", "1010"},
                                       {"903", "Cerny Clara", "Weg 3", "8010"}};
    for (const QStringList& k : kunden)
        c.execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Strasse_Hnr, PLZ, Ort, Kundengruppe) "
                                 "values (1, :k, :n, :s, :p, 'Linz', 1)"),
                  {{QStringLiteral("k"), k[0].toInt()}, {QStringLiteral("n"), k[1]}, {QStringLiteral("s"), k[2]}, {QStringLiteral("p"), k[3]}});
    zuordnen(c, 11, 901, 901);
    zuordnen(c, 12, 902, 901);
    zuordnen(c, 13, 903, 901);
}

// The dialog of a seat, run modally as the plan window runs it; `schritte`
// works it meanwhile. Typed positions left in document entry are dropped
// so that the dialog can close.
void buchen(int tisch, const std::function<void(Tfrm_objektbuchungen&)>& schritte) {
    Tfrm_objektbuchungen f(Reise, 1, tisch, QStringLiteral("T-9"));
    bool durchlaufen = false;
    QTimer::singleShot(0, &f, [&] {
        if (QTest::qWaitForWindowExposed(&f)) {
            schritte(f);
            durchlaufen = true;
        }
        if (f.belegformular())
            f.belegformular()->erfassungAbbrechen();
        f.close();
    });
    f.exec();
    QVERIFY(durchlaufen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void klick(QWidget* f, const char* name) { mausklick(kind<QWidget>(f, QString::fromLatin1(name))); }
QString text(QWidget* f, const char* name) { return kind<QLineEdit>(f, QString::fromLatin1(name))->text(); }
QString label(QWidget* f, const char* name) { return kind<QLabel>(f, QString::fromLatin1(name))->text(); }

void tippen(QWidget* f, const char* name, const QString& t) {
    auto* e = kind<QLineEdit>(f, QString::fromLatin1(name));
    mausklick(e);
    e->selectAll();
    schreiben(e, t);
}

// The scratch positions document entry holds: article, name, text,
// quantity, price, total, unit.
QStringList positionen() {
    QStringList l;
    QSqlQuery q = dm_datenbank->Datenbank_Verbindung_Lokal.query(
        QStringLiteral("select Artikel, ArtikelName, Text, Menge, Preis, Gesamt, Einheit, Einkaufspreis, MWST from "
                       "Artikelpositionen order by ID_Artikelposition"));
    while (q.next())
        l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                 .arg(q.value(3).toDouble())
                 .arg(q.value(4).toDouble())
                 .arg(q.value(5).toDouble())
                 .arg(q.value(6).toString())
                 .arg(q.value(7).toDouble())
                 .arg(q.value(8).toInt());
    return l;
}

QString zuordnung(TestUmgebung& u, int tisch, int kunde) {
    QSqlQuery q = u.db().query(QStringLiteral("select Rechnungsempfaenger, Vermittler from KundenZuVorgangsObjekt where Firma = 1 "
                                              "and ID_VG = 9 and Ort = 1 and Tischnummer = :t and Kunde = :k"),
                               {{QStringLiteral("t"), tisch}, {QStringLiteral("k"), kunde}});
    return q.next() ? q.value(0).toString() + u'/' + q.value(1).toString() : QStringLiteral("keine");
}

int kundenAnzahl(TestUmgebung& u, const QString& bedingung) {
    return u.db().scalar(QStringLiteral("select count(*) from Kundenstamm where Firma = 1 and ") + bedingung).toInt();
}

} // namespace

class tst_objektbuchungen : public QObject {
    Q_OBJECT
private slots:
    void positionstexte() {
        // the number padded to ten, the whole line cut to 200
        QCOMPARE(KundeZeile(902, QStringLiteral("Bauer Ben"), QStringLiteral("Gasse 2")),
                 QStringLiteral("Kunde: 902       Bauer Ben   Strasse: Gasse 2"));
        QCOMPARE(KundeZeile(1, QString(250, u'x'), QStringLiteral("Weg")).size(), 200);
        QCOMPARE(ArtikelNameMitObjekt(QStringLiteral("Busplatz Standard"), 11), QStringLiteral("Busplatz Standard 11"));
        // a name at the column's length gives way to the seat number
        const QString lang(50, u'n');
        QCOMPARE(ArtikelNameMitObjekt(lang, 123), QString(46, u'n') + QStringLiteral(" 123"));
        QCOMPARE(ArtikelNameMitObjekt(QString(), 7), QStringLiteral("7"));
        TKundenDaten k;
        k.Gefunden = true;
        k.Name_KU = QStringLiteral("Reiser Rita");
        k.Strasse_Hnr = QStringLiteral("Hauptstraße 1");
        k.PLZ = QStringLiteral("4020");
        QVERIFY(GleicheAdresse(k, QStringLiteral("Reiser Rita "), QStringLiteral("Hauptstraße 1"), QStringLiteral("4020")));
        QVERIFY(!GleicheAdresse(k, QStringLiteral("Reiser Rita"), QStringLiteral("Hauptstraße 2"), QStringLiteral("4020")));
        QVERIFY(!GleicheAdresse(k, QStringLiteral("Reiser Rita"), QStringLiteral("Hauptstraße 1"), QStringLiteral("4021")));
        k.Gefunden = false;
        QVERIFY(!GleicheAdresse(k, QStringLiteral("Reiser Rita"), QStringLiteral("Hauptstraße 1"), QStringLiteral("4020")));
        QCOMPARE(KundennummerFeld(QStringLiteral(" -1 ")), std::optional<int>(-1));
        QCOMPARE(KundennummerFeld(QStringLiteral("17")), std::optional<int>(17));
        QVERIFY(!KundennummerFeld(QStringLiteral("-2")));
        QVERIFY(!KundennummerFeld(QStringLiteral("x")));
        QVERIFY(!KundennummerFeld(QString()));
    }

    // Three seats paid by Reiser Rita: the invoice from her row and from
    // Bauer Ben's row gives one position per seat, the latter with the
    // "Kunde:" text of each seat's customer; the registration the same
    // positions without seat numbers for the row's customer. Document entry
    // takes clicks above the modal dialog; a second hand-over asks first.
    void rechnungUndAnmeldungDerBuchung() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        fahrt(u);
        const QString ohneText = QStringLiteral("BUS01|Busplatz Standard %1||1|149.5|149.5|Pers.|52|2");
        buchen(11, [&](Tfrm_objektbuchungen& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Objektbuchungen"));
            QCOMPARE(label(&f, "lbl_ueberschrift"), QStringLiteral("Kunden zu Objekt Nr.: 11"));
            auto* liste = kind<DataGrid>(&f, QStringLiteral("gr_kunden"));
            QCOMPARE(rasterTitel(liste).mid(1, 3), (QStringList{"KGR", " Kunde Nr.", "Kundenname 1"}));
            QCOMPARE(rasterZeile(liste, 0).mid(2, 2), (QStringList{"901", "Reiser Rita"}));
            QCOMPARE(text(&f, "ed_rechnungsempfaenger"), QStringLiteral("901"));
            QCOMPARE(label(&f, "lbl_rechnungsempfaenger"), QStringLiteral("Reiser Rita"));
            QCOMPARE(text(&f, "ed_vermittler"), QStringLiteral("-1"));
            QCOMPARE(label(&f, "lbl_vermittler"), QStringLiteral("kein Vermittler"));
            QCOMPARE(QApplication::focusWidget(), kind<QWidget>(&f, QStringLiteral("btn_kundeneu")));
            klick(&f, "btn_hilfe");
            QCOMPARE(s.helpTopics, QList<int>{3000});

            klick(&f, "btn_neuerechnung");
            QPointer<Tfrm_rechnungen> beleg = f.belegformular();
            QVERIFY(beleg && beleg->isVisible());
            QCOMPARE(beleg->belegart(), Belegart::Rechnung);
            QVERIFY(beleg->positionserfassung());
            QCOMPARE(text(beleg, "ed_kunde_re"), QStringLiteral("901"));
            QCOMPARE(beleg->zustand().objektnummer, 11);
            QCOMPARE(positionen(), (QStringList{ohneText.arg(11), ohneText.arg(12), ohneText.arg(13)}));
            // it takes clicks while the dialog runs modally
            auto* artikel = kind<QLineEdit>(beleg, QStringLiteral("ed_artikel"));
            mausklick(artikel);
            QCOMPARE(QApplication::focusWidget(), artikel);

            // a second hand-over asks; "Nein" keeps the typed document
            klick(&f, "btn_anmeldebestaetigung");
            QCOMPARE(s.questions.size(), 1);
            QCOMPARE(s.questions.last().text, objektbuchungstexte::BelegVerwerfen);
            QCOMPARE(f.belegformular(), beleg.data());
            QCOMPARE(positionen().size(), 3);
            s.answers.enqueue(true);
            klick(&f, "btn_anmeldebestaetigung");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!beleg);
            QCOMPARE(f.belegformular()->belegart(), Belegart::Anmeldung);
            QCOMPARE(text(f.belegformular(), "ed_kunde_re"), QStringLiteral("901"));
            const QString anmeldung = QStringLiteral("BUS01|Busplatz Standard||1|149.5|149.5|Pers.|52|2");
            QCOMPARE(positionen(), (QStringList{anmeldung, anmeldung, anmeldung}));
            // closing asks too; "Nein" keeps both open
            klick(&f, "btn_schliessen");
            QCOMPARE(s.questions.last().text, objektbuchungstexte::BelegSchliessen);
            QVERIFY(f.isVisible() && f.belegformular() && f.belegformular()->isVisible());
        });
        s.clear();
        buchen(12, [&](Tfrm_objektbuchungen& f) {
            QCOMPARE(label(&f, "lbl_rechnungsempfaenger"), QStringLiteral("Reiser Rita"));
            klick(&f, "btn_neuerechnung");
            QCOMPARE(text(f.belegformular(), "ed_kunde_re"), QStringLiteral("901"));
            const QString mitText = QStringLiteral("BUS01|Busplatz Standard %1|Kunde: %2%3|1|149.5|149.5|Pers.|52|2");
            QCOMPARE(positionen(),
                     (QStringList{mitText.arg(11).arg(QStringLiteral("901       "), QStringLiteral("Reiser Rita   Strasse: Hauptstraße 1")),
                                  mitText.arg(12).arg(QStringLiteral("902       "), QStringLiteral("Bauer Ben   Strasse: Gasse 2")),
                                  mitText.arg(13).arg(QStringLiteral("903       "), QStringLiteral("Cerny Clara   Strasse: Weg 3"))}));
            s.answers.enqueue(true);
            klick(&f, "btn_anmeldebestaetigung");
            QCOMPARE(text(f.belegformular(), "ed_kunde_re"), QStringLiteral("902"));
            const QString anmeldung = QStringLiteral("BUS01|Busplatz Standard||1|149.5|149.5|Pers.|52|2");
            QCOMPARE(positionen(), (QStringList{anmeldung, anmeldung, anmeldung}));
        });
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
    }

    // The invoice of a booking is stored with the seat numbers in its
    // article names, also after the cursor passed through the article field
    // (leaving it with the code unchanged keeps the handed-over name).
    void gespeicherteRechnungBehaeltSitznummern() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        fahrt(u);
        buchen(11, [&](Tfrm_objektbuchungen& f) {
            klick(&f, "btn_neuerechnung");
            QPointer<Tfrm_rechnungen> beleg = f.belegformular();
            QVERIFY(beleg);
            mausklick(kind<QLineEdit>(beleg, QStringLiteral("ed_artikel")));
            mausklick(kind<QWidget>(beleg, QStringLiteral("btn_ohnedruck")));
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Rechnung wurde abgespeichert.")});
            s.answers.enqueue(true);
        });
        QSqlQuery q = u.db().query(QStringLiteral("select ArtikelName from Artikelpositionen where Rechnung_nr <> 0 "
                                                  "and Kunde = 901 order by ArtikelName"));
        QStringList namen;
        while (q.next())
            namen << q.value(0).toString();
        QCOMPARE(namen, (QStringList{"Busplatz Standard 11", "Busplatz Standard 12", "Busplatz Standard 13"}));
    }

    // A bill recipient gone from the customer master stops the invoice with
    // a message; "Rechnung ändern" without an invoice says so in document
    // entry.
    void fehlenderRechnungsempfaengerUndKeineRechnung() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        fahrt(u);
        zuordnen(u.db(), 16, 903, 999);
        buchen(16, [&](Tfrm_objektbuchungen& f) {
            QCOMPARE(label(&f, "lbl_rechnungsempfaenger"), QStringLiteral("Kunde Nr. 999 fehlt im Kundenstamm"));
            klick(&f, "btn_neuerechnung");
            QCOMPARE(s.messageTexts(), QStringList{objektbuchungstexte::RechnungsempfaengerFehlt(999)});
            QVERIFY(!f.belegformular());
            // the registration is the customer's own and goes ahead
            klick(&f, "btn_anmeldebestaetigung");
            QVERIFY(f.belegformular());
            QCOMPARE(text(f.belegformular(), "ed_kunde_re"), QStringLiteral("903"));
            QCOMPARE(positionen(), QStringList{QStringLiteral("BUS01|Busplatz Standard||1|149.5|149.5|Pers.|52|2")});
            s.clear();
            s.answers.enqueue(true);
            klick(&f, "btn_rechnungaendern");
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Rechnung konnte nicht gefunden werden!")});
            QVERIFY(f.belegformular() && f.belegformular()->isVisible());
            QCOMPARE(f.belegformular()->belegart(), Belegart::Rechnung);
        });
    }

    // The customer's registrations and invoices in the trip, one row per
    // document, newest first; "Rechnung ändern" loads the selected invoice
    // into document entry.
    void belegeDesKunden() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2027, 3, 15), QTime(10, 0));
        fahrt(u);
        auto speichern = [](Belegart art, double preis) {
            LokalePositionenSchreiben({belegPosition(QStringLiteral("BUS01"), 1, preis)});
            TBelegKopf k = belegKopf(art, QStringLiteral("Kopf"), QStringLiteral("Fuss"));
            k.kunde = QStringLiteral("901");
            k.vorgang = QStringLiteral("9");
            k.buchungsnummer = QStringLiteral("T-9");
            k.objektnummer = QStringLiteral("11");
            k.ort = QStringLiteral("1");
            return BelegSpeichern(k).nummer;
        };
        const int re1 = speichern(Belegart::Rechnung, 149.5);
        const int re2 = speichern(Belegart::Rechnung, 99);
        const int an1 = speichern(Belegart::Anmeldung, 149.5);
        // the totals the printing writes into every row of a document
        u.db().execute(QStringLiteral("update Artikelpositionen set Rechnungsbetrag = 99 where Rechnung_nr = :n"),
                       {{QStringLiteral("n"), re2}});
        buchen(11, [&](Tfrm_objektbuchungen& f) {
            auto* rechnungen = kind<DataGrid>(&f, QStringLiteral("gr_rechnungen"));
            QCOMPARE(rasterTitel(rechnungen),
                     (QStringList{"M", "Datum", "Rech.Nr.", "Vorgang", "BuchNr", "Kunde", "Kundename", "Re.betrag", "Hinweis",
                                  "Objekt", "Ort"}));
            QCOMPARE(rechnungen->model()->rowCount(), 2);
            const QStringList neueste = rasterZeile(rechnungen, 0);
            QCOMPARE(neueste.mid(1, 7), (QStringList{"15.03.2027", QString::number(re2), "Testfahrt", "T-9", "901", "Reiser Rita",
                                                     formatBetrag(99)}));
            QCOMPARE(neueste.mid(9, 2), (QStringList{"11", "1"}));
            auto* anmeldungen = kind<DataGrid>(&f, QStringLiteral("gr_anmeldungen"));
            QCOMPARE(rasterTitel(anmeldungen).mid(2, 1), QStringList{"Anm.Nr."});
            QCOMPARE(rasterTitel(anmeldungen).at(7), QStringLiteral("An.betrag"));
            QCOMPARE(anmeldungen->model()->rowCount(), 1);
            QCOMPARE(rasterZeile(anmeldungen, 0).mid(1, 2), (QStringList{"15.03.2027", QString::number(an1)}));

            // the older invoice, changed in document entry
            QTableView* v = rechnungen->view();
            mausklick(v->viewport(), v->visualRect(rechnungen->model()->index(1, 2)).center());
            klick(&f, "btn_rechnungaendern");
            QVERIFY(f.belegformular());
            QVERIFY(f.belegformular()->aenderungsmodus());
            QCOMPARE(f.belegformular()->zustand().geaendert->nummer, re1);
            QCOMPARE(text(f.belegformular(), "ed_kunde_re"), QStringLiteral("901"));
        });
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
    }

    // "Kunde holen" through the customer master shown above the dialog:
    // the customer pays for himself, no intermediary. "Vermittler" picked
    // the same way is written by "Speichern".
    void kundeHolenUndVermittler() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        fahrt(u);
        auto* kunden = new Tfrm_kundenstammdaten;
        frm_kundenstammdaten = kunden;
        buchen(14, [&](Tfrm_objektbuchungen& f) {
            QCOMPARE(kind<DataGrid>(&f, QStringLiteral("gr_kunden"))->model()->rowCount(), 0);
            bool gewaehlt = false;
            QTimer::singleShot(0, [&] {
                QCOMPARE(QApplication::activeModalWidget(), kunden);
                QVERIFY(QTest::qWaitForWindowExposed(kunden));
                QVERIFY(kunden->kundePositionieren(903));
                mausklick(kind<QPushButton>(kunden, QStringLiteral("btn_uebergeben")));
                gewaehlt = true;
            });
            klick(&f, "btn_kundeholen");
            QVERIFY(gewaehlt);
            QVERIFY(!kunden->isVisible());
            QCOMPARE(zuordnung(u, 14, 903), QStringLiteral("903/-1"));
            QCOMPARE(rasterZeile(kind<DataGrid>(&f, QStringLiteral("gr_kunden")), 0).mid(2, 2),
                     (QStringList{"903", "Cerny Clara"}));
            QCOMPARE(text(&f, "ed_kunde"), QStringLiteral("903"));
            QCOMPARE(text(&f, "ed_rechnungsempfaenger"), QStringLiteral("903"));
            QCOMPARE(text(&f, "ed_vermittler"), QStringLiteral("-1"));

            // the intermediary from the master, which takes clicks above the dialog
            klick(&f, "btn_vermittler");
            QVERIFY(QTest::qWaitForWindowExposed(kunden));
            QVERIFY(kunden->kundePositionieren(902));
            mausklick(kind<QPushButton>(kunden, QStringLiteral("btn_uebergeben")));
            QVERIFY(!kunden->isVisible());
            QCOMPARE(text(&f, "ed_vermittler"), QStringLiteral("902"));
            QCOMPARE(label(&f, "lbl_vermittler"), QStringLiteral("Bauer Ben"));
            klick(&f, "btn_speichern");
            QCOMPARE(zuordnung(u, 14, 903), QStringLiteral("903/902"));
            // fetched again: nothing is added twice
            QTimer::singleShot(0, [&] {
                QVERIFY(QTest::qWaitForWindowExposed(kunden));
                QVERIFY(kunden->kundePositionieren(903));
                mausklick(kind<QPushButton>(kunden, QStringLiteral("btn_uebergeben")));
            });
            klick(&f, "btn_kundeholen");
            QCOMPARE(zuordnung(u, 14, 903), QStringLiteral("903/902"));
        });
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
        delete kunden;
        frm_kundenstammdaten = nullptr;
    }

    // "Löschen" asks, and asks again when the bill recipient has an invoice
    // in the trip; "Nein" to either changes nothing. "Ja" to both removes
    // the assignment and the customer asked about, not the one the list
    // shows next.
    void loeschenFragtZweimal() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        fahrt(u);
        zuordnen(u.db(), 12, 903, 903);
        u.db().execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Kunde, ID_VG, "
                                      "Status, Artikel) values (90001, 1, 2027, 77, 901, 9, 50, 'BUS01')"));
        const QString rechnungFrage = QStringLiteral("Es existiert eine Rechnung mit Nr 77 zum Kunden\r\rKunde wirklich entfernen?");
        buchen(12, [&](Tfrm_objektbuchungen& f) {
            auto* liste = kind<DataGrid>(&f, QStringLiteral("gr_kunden"));
            QCOMPARE(rasterZeile(liste, 0).at(3), QStringLiteral("Bauer Ben"));
            QCOMPARE(text(&f, "ed_kunde"), QStringLiteral("902"));
            for (const QList<bool>& antworten : {QList<bool>{false}, QList<bool>{true, false}}) {
                s.clear();
                for (bool a : antworten)
                    s.answers.enqueue(a);
                klick(&f, "btn_loeschen");
                QStringList fragen;
                for (const AskedQuestion& q : s.questions)
                    fragen << q.text;
                QCOMPARE(fragen, (QStringList{objektbuchungstexte::KundeEntfernen, rechnungFrage}.mid(0, antworten.size())));
                QCOMPARE(zuordnung(u, 12, 902), QStringLiteral("901/-1"));
                QCOMPARE(kundenAnzahl(u, QStringLiteral("Kunde = 902")), 1);
            }
            s.clear();
            s.answers << true << true;
            klick(&f, "btn_loeschen");
            QCOMPARE(s.questions.size(), 2);
            QCOMPARE(zuordnung(u, 12, 902), QStringLiteral("keine"));
            QCOMPARE(kundenAnzahl(u, QStringLiteral("Kunde = 902")), 0);
            QCOMPARE(kundenAnzahl(u, QStringLiteral("Kunde in (901, 903)")), 2);
            QCOMPARE(zuordnung(u, 12, 903), QStringLiteral("903/-1"));
            QCOMPARE(protokoll(u).last().section(u'|', 1), QStringLiteral("Kunde wurde gelöscht 902"));
            QCOMPARE(text(&f, "ed_kunde"), QStringLiteral("903"));
        });
    }

    // "Speichern" of a changed customer whose assignment has no bill
    // recipient stores his own number; a number that is no customer is
    // refused. A note gets the time it was added.
    void speichernUndHistorie() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2027, 3, 4), QTime(10, 11, 12));
        fahrt(u);
        zuordnen(u.db(), 15, 903, -1);
        buchen(15, [&](Tfrm_objektbuchungen& f) {
            QCOMPARE(text(&f, "ed_rechnungsempfaenger"), QStringLiteral("-1"));
            QCOMPARE(label(&f, "lbl_rechnungsempfaenger"), QStringLiteral("kein Rechnungsempfänger"));
            tippen(&f, "ed_telefonprivat", QStringLiteral("0664 12"));
            // the field with the focus takes the focus colour; the number and
            // the names go back to money green, the others to the window colour
            auto grund = [&](const char* name) { return kind<QWidget>(&f, QString::fromLatin1(name))->palette().color(QPalette::Base); };
            QCOMPARE(grund("ed_telefonprivat"), Sitzung.Fokusfarbe);
            mausklick(kind<QWidget>(&f, QStringLiteral("ed_name_ku")));
            QCOMPARE(grund("ed_name_ku"), Sitzung.Fokusfarbe);
            mausklick(kind<QWidget>(&f, QStringLiteral("ed_ort")));
            QCOMPARE(grund("ed_name_ku"), QColor(0xC0, 0xDC, 0xC0));
            QCOMPARE(grund("ed_telefonprivat"), f.palette().color(QPalette::Base));
            QCOMPARE(grund("ed_kunde"), QColor(0xC0, 0xDC, 0xC0));
            klick(&f, "btn_speichern");
            QCOMPARE(zuordnung(u, 15, 903), QStringLiteral("903/-1"));
            QCOMPARE(u.db().scalar(QStringLiteral("select TelefonPrivat from Kundenstamm where Kunde = 903")).toString(),
                     QStringLiteral("0664 12"));
            QCOMPARE(QApplication::focusWidget(), kind<QWidget>(&f, QStringLiteral("btn_neuerechnung")));

            for (const auto& [eingabe, meldung] :
                 {std::pair{QStringLiteral("x"), objektbuchungstexte::KeineKundennummer(QStringLiteral("Vermittler"))},
                  std::pair{QStringLiteral("999"), objektbuchungstexte::KundeFehlt(QStringLiteral("Vermittler"), 999)}}) {
                s.clear();
                tippen(&f, "ed_vermittler", eingabe);
                klick(&f, "btn_speichern");
                QCOMPARE(s.messageTexts(), QStringList{meldung});
                QCOMPARE(zuordnung(u, 15, 903), QStringLiteral("903/-1"));
            }
            klick(&f, "btn_abbrechen");
            QCOMPARE(text(&f, "ed_vermittler"), QStringLiteral("-1"));

            s.clear();
            mausklick(kind<QToolButton>(&f, QStringLiteral("btn_historie_einfuegen")));
            auto* notiz = kind<QPlainTextEdit>(&f, QStringLiteral("me_historie"));
            QCOMPARE(QApplication::focusWidget(), notiz);
            schreiben(notiz, QStringLiteral("Fensterplatz gewünscht"));
            mausklick(kind<QToolButton>(&f, QStringLiteral("btn_historie_speichern")));
            QSqlQuery q = u.db().query(QStringLiteral("select DatumZeit, Text_lang, Firma from Kundenhistorie where Kunde = 903"));
            QVERIFY(q.next());
            QCOMPARE(toDateTime(q.value(0)), s.clock);
            QCOMPARE(q.value(1).toString(), QStringLiteral("Fensterplatz gewünscht"));
            QCOMPARE(rasterZeile(kind<DataGrid>(&f, QStringLiteral("gr_historie")), 0).at(1),
                     QStringLiteral("Fensterplatz gewünscht"));
        });
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
    }

    // "Kunde neu" draws the next number and makes him his own bill
    // recipient; when another workstation saved that number meanwhile he
    // gets the next one, and stays his own recipient. A new customer equal
    // to an existing one in name, street and postcode is asked about.
    void neuerKunde() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        fahrt(u);
        const int n = u.db().scalar(QStringLiteral("select max(Kunde) from Kundenstamm where Firma = 1")).toInt() + 1;
        buchen(16, [&](Tfrm_objektbuchungen& f) {
            klick(&f, "btn_kundeneu");
            QCOMPARE(text(&f, "ed_kunde"), QString::number(n));
            QCOMPARE(text(&f, "ed_rechnungsempfaenger"), QString::number(n));
            QCOMPARE(text(&f, "ed_vermittler"), QStringLiteral("-1"));
            QCOMPARE(QApplication::focusWidget(), kind<QWidget>(&f, QStringLiteral("ed_name_ku")));
            // another workstation takes the number
            u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU) values (1, :k, 'Anderswo')"),
                           {{QStringLiteral("k"), n}});
            schreiben(kind<QLineEdit>(&f, QStringLiteral("ed_name_ku")), QStringLiteral("Neu Nora"));
            tippen(&f, "ed_strasse_hnr", QStringLiteral("Ring 5"));
            klick(&f, "btn_speichern");
            QCOMPARE(kundenAnzahl(u, QStringLiteral("Kunde = %1 and Name_KU = 'Neu Nora' and Land = 'A' and Kundengruppe = 1").arg(n + 1)), 1);
            QCOMPARE(zuordnung(u, 16, n + 1), QStringLiteral("%1/-1").arg(n + 1));
            QCOMPARE(text(&f, "ed_kunde"), QString::number(n + 1));

            // the same name, street and postcode as Reiser Rita: "Ja" drops him
            for (bool abbrechen : {true, false}) {
                s.clear();
                s.answers.enqueue(abbrechen);
                klick(&f, "btn_kundeneu");
                schreiben(kind<QLineEdit>(&f, QStringLiteral("ed_name_ku")), QStringLiteral("Reiser Rita"));
                tippen(&f, "ed_strasse_hnr", QStringLiteral("Hauptstraße 1"));
                tippen(&f, "ed_plz", QStringLiteral("4020"));
                klick(&f, "btn_speichern");
                QCOMPARE(s.questions.size(), 1);
                QCOMPARE(s.questions.last().text,
                         QStringLiteral("Kunde mit diesen Namen und Adresse existiert bereit!\r\rKundenanlage abbrechen?"));
                QCOMPARE(kundenAnzahl(u, QStringLiteral("Name_KU = 'Reiser Rita'")), abbrechen ? 1 : 2);
                QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where ID_VG = 9 and Tischnummer = 16")),
                         abbrechen ? 1 : 2);
            }
        });
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
    }
};

QTEST_MAIN(tst_objektbuchungen)
#include "tst_objektbuchungen.moc"
