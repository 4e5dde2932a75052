// Customer letters without a screen: recipients, saving with a number of
// its own, output per recipient, the mailed PDF (read back with
// pdftotext), the layout rules, templates and deleting.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "letters/briefe_logik.h"
#include "letters/udm_briefe.h"
#include "platform/reportoutput.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Runs pdftotext with "-layout" and "-" as the output file, so the text arrives on standard
// output. If the process does not finish within 30 seconds, the result is an empty string, and the
// callers' contains checks then fail with that empty text printed.
QString pdfText(const QString& datei) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    // Decoded as UTF-8 so that names with umlauts can be compared against QString literals.
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Keeps what the mail client was handed: the attachment is deleted as soon
// as the hand-over returns.
class MailSeams : public ScriptedSeams {
public:
    // The copies live in a temporary directory that goes away with this object. Each copy is named
    // by its position in anhaenge, so the first one is 0.pdf and the third is 2.pdf.
    QTemporaryDir ablage;
    QStringList anhaenge; // copies of the attachments
    // Copies every attachment before handing the mail to the base class, because the output code
    // deletes the attachment once the hand-over returns; the mail test checks that it is gone.
    // Without the copy, pdfText would have nothing to read.
    bool sendMail(const MailMessage& mail) override {
        for (const QString& a : mail.attachments) {
            // The count taken before the append becomes the file name, so anhaenge[i] always names
            // i.pdf.
            const QString kopie = ablage.filePath(QString::number(anhaenge.size()) + QStringLiteral(".pdf"));
            QFile::copy(a, kopie);
            anhaenge << kopie;
        }
        // The base class still gets the mail, and the tests read the message from its mails list
        // afterwards.
        return ScriptedSeams::sendMail(mail);
    }
};

// The printed letters, in order.
struct Druckfang {
    // The two lists are parallel: einstellungen[i] holds the print settings that came with
    // briefe[i].
    QList<report::RenderedReport> briefe;
    QList<report::PrintSettings> einstellungen;
    // Routes every print request of the global dm_briefe into this object instead of a printer.
    // The lambda captures this, so the object must outlive any printing that happens while it is
    // installed.
    Druckfang() {
        dm_briefe.setDrucker([this](const report::RenderedReport& r, const report::PrintSettings& ps) {
            briefe << r;
            einstellungen << ps;
        });
    }
    // Removes the callback again so that a later test does not call into the lambda of an object
    // that has already been destroyed.
    ~Druckfang() { dm_briefe.setDrucker({}); }
};

// Joins the texts of every page, pages separated by a newline, so one contains check covers the
// whole letter whatever page the text lands on.
QString seitenText(const report::RenderedReport& r) {
    QStringList t;
    for (int i = 0; i < r.pageCount(); ++i)
        t << r.pageTexts(i);
    return t.join(u'\n');
}

// A customer row as the selection list would hold it; wahl is the tick that decides whether the
// customer takes part.
TBriefKunde kunde(int nummer, const QString& email, bool wahl = true) {
    TBriefKunde k;
    k.kunde = nummer;
    k.email1 = email;
    k.wahl = wahl;
    return k;
}

// The fixed date 15.03.2027 is what the PDF and layout checks look for, and the ZeitStempel check
// expects the same date at midnight.
TBrief brief(const QString& text, const TBriefEmpfaenger& empfaenger, BriefVariante variante) {
    TBrief b;
    b.datum = QDate(2027, 3, 15);
    b.variante = variante;
    b.titel = QStringLiteral("Reiseinformation Gardasee");
    b.text = text;
    b.empfaenger = empfaenger;
    return b;
}

// The column name is put into the statement text, so it must be a plain column name supplied by
// the test; the letter number goes in as a bound parameter.
QVariant feld(TestUmgebung& u, int nummer, const QString& spalte) {
    return u.db().scalar(QStringLiteral("select %1 from Kundenbriefe where ID_KB = :pnr").arg(spalte),
                         {{QStringLiteral("pnr"), nummer}});
}

} // namespace

class tst_briefausgabe : public QObject {
    Q_OBJECT
private slots:
    // Resets the global session before each test, so a login, user name or company set by one test
    // (for example AktuelleFirma in briefeLoeschen) does not carry into the next.
    void init() { Sitzung = TSitzung(); }

    // Three ticked customers, the second without an address: three numbers
    // and two addresses stored, three letters printed (each to its
    // customer), one mail to both addresses whose PDF shows no customer.
    void briefAnDreiAngehakteKunden() {
        TestUmgebung u(Daten::Demo);
        MailSeams s;
        Sitzung.AktuellerBenutzer.BenutzerLogin = QStringLiteral("sabine");
        Druckfang druck;
        // Customer 3's address has spaces around it and is stored trimmed. Customer 7 has no
        // address, and customer 4 is unticked, so it is left out completely. That yields the lists
        // "3\n7\n1" for customers and two lines for addresses.
        const QList<TBriefKunde> liste = {kunde(3, QStringLiteral(" hp.mueller@example.org ")), kunde(7, QString()),
                                          kunde(4, QStringLiteral("  "), false), kunde(1, QStringLiteral("maria@example.com"))};
        TBrief b = brief(QStringLiteral("<p>Abfahrt um 6.30 Uhr am Busbahnhof.</p>"), MehrfachEmpfaenger(liste),
                         BriefVariante::Mehrfach);
        TBriefEinstellungen e;
        // Two copies per letter; the first print setting is checked to carry copies == 2.
        e.anzahl = 2;
        const TBriefErgebnis erg = BriefSpeichern(b, BriefAusgabeArt::Drucken, e);

        // The first letter in an empty table gets number 1, and the same number is written back
        // into b.nummer.
        QCOMPARE(erg.nummer, 1);
        QCOMPARE(b.nummer, std::optional<int>(1));
        QCOMPARE(feld(u, 1, QStringLiteral("KundenListe")).toString(), QStringLiteral("3\n7\n1"));
        QCOMPARE(feld(u, 1, QStringLiteral("EmailAdressen")).toString(),
                 QStringLiteral("hp.mueller@example.org\nmaria@example.com"));
        // The multiple variant is stored as 1, which VarianteText(1) further down turns into the
        // mass-letter text.
        QCOMPARE(feld(u, 1, QStringLiteral("Variante")).toInt(), 1);
        QCOMPARE(feld(u, 1, QStringLiteral("Benutzer")).toString(), QStringLiteral("sabine"));
        // One printout for each ticked customer, in list order (3, 7, 1), which is the order of
        // namen.
        QCOMPARE(druck.briefe.size(), 3);
        QCOMPARE(druck.einstellungen.first().copies, 2);
        const QStringList namen = {QStringLiteral("Müller Hans-Peter"), QStringLiteral("Huber Theresia"),
                                   QStringLiteral("Öhlinger Maria")};
        // Each letter must show its own customer's name and neither of the other two.
        for (int i = 0; i < 3; ++i) {
            const QString text = seitenText(druck.briefe[i]);
            QVERIFY2(text.contains(namen[i]), qPrintable(text));
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    QVERIFY(!text.contains(namen[j]));
            QVERIFY(text.contains(QStringLiteral("Abfahrt um 6.30 Uhr am Busbahnhof.")));
        }
        // the printed letter as PDF: address, place line, date and page
        QTemporaryDir d;
        const QString pdf = d.filePath(QStringLiteral("brief.pdf"));
        // The first printed letter is written as a PDF to check what the page shows beyond the
        // element texts: customer 3's street, place line, the date, the page label and the bank
        // block.
        report::writePdf(druck.briefe[0], pdf);
        const QString gedruckt = pdfText(pdf);
        QVERIFY2(gedruckt.contains(QStringLiteral("Lindenweg 5")), qPrintable(gedruckt));
        QVERIFY(gedruckt.contains(QStringLiteral("83395 Freilassing")));
        QVERIFY(gedruckt.contains(QStringLiteral("15.03.2027")));
        QVERIFY(gedruckt.contains(QStringLiteral("Seite 1")));
        QVERIFY(gedruckt.contains(QStringLiteral("Bankverbindung")));

        // the mail of the stored letter
        dm_briefe.BriefAusgeben(1, BriefAusgabeArt::Email, e);
        QCOMPARE(s.mails.size(), 1);
        // The recipients are the stored addresses in list order. Customer 7 adds none.
        QCOMPARE(s.mails[0].to, QStringList({QStringLiteral("hp.mueller@example.org"), QStringLiteral("maria@example.com")}));
        QCOMPARE(s.mails[0].subject, QStringLiteral("Brief der Firma QUENDOR"));
        QCOMPARE(s.mails[0].body, TBriefEinstellungen::standardBody().join(u'\n'));
        // The attachment is written under the EMAILS folder and named by letter number. By the
        // time sendMail returns it is deleted, which is why it is read from the copy.
        QCOMPARE(s.mails[0].attachments, QStringList({u.ordner() + QStringLiteral("EMAILS/BriefNummer_1.pdf")}));
        QVERIFY(!QFile::exists(s.mails[0].attachments[0]));
        const QString gemailt = pdfText(s.anhaenge[0]);
        QVERIFY2(gemailt.contains(QStringLiteral("Abfahrt um 6.30 Uhr")), qPrintable(gemailt));
        QVERIFY(gemailt.contains(QStringLiteral("Alpenblick Reisen GmbH")));
        // The mass-mail PDF is neutral: no recipient name, no customer-number label, no street.
        for (const QString& n : namen)
            QVERIFY(!gemailt.contains(n));
        QVERIFY(!gemailt.contains(QStringLiteral("Kunden Nr.:")));
        QVERIFY(!gemailt.contains(QStringLiteral("Lindenweg")));
    }

    // The preview shows the first customer's letter only; a letter to one
    // customer is mailed with that customer's data, "smtp:" before the
    // address where the settings say so.
    void vorschauUndMailEinesEinzelbriefs() {
        TestUmgebung u(Daten::Demo);
        MailSeams s;
        TBrief mehrfach = brief(QStringLiteral("Hallo"), MehrfachEmpfaenger({kunde(5, QString()), kunde(6, QString())}),
                                BriefVariante::Mehrfach);
        // A preview of a multiple letter renders only the first customer (5), one page, and sends
        // nothing. It still saves the letter, because the single letter below gets number 2.
        const TBriefErgebnis vorschau = BriefSpeichern(mehrfach, BriefAusgabeArt::Vorschau, {});
        QCOMPARE(vorschau.anzeige.pageCount(), 1);
        const QString text = seitenText(vorschau.anzeige);
        QVERIFY(text.contains(QStringLiteral("Weiß Gertrud")));
        QVERIFY(!text.contains(QStringLiteral("Huber Johann")));
        QVERIFY(s.mails.isEmpty());

        // With this setting on, every mail address gets "smtp:" put in front of it.
        TEinstellungen::instanz().setWert(QStringLiteral("cb_gsmtpvoranstellen.Checked"), true);
        // The customer field " 3 " is trimmed to customer 3, whose address and customer-number
        // label then appear in the mailed PDF.
        TBrief einzel = brief(QStringLiteral("Ihre Buchung"), EinzelEmpfaenger(1, QStringLiteral(" 3 ")), BriefVariante::Einzel);
        const TBriefErgebnis mail = BriefSpeichern(einzel, BriefAusgabeArt::Email, {});
        QCOMPARE(mail.nummer, 2);
        QVERIFY(mail.gemailt);
        QCOMPARE(s.mails.size(), 1);
        QCOMPARE(s.mails[0].to, QStringList{QStringLiteral("smtp:hp.mueller@example.org")});
        const QString gemailt = pdfText(s.anhaenge[0]);
        QVERIFY2(gemailt.contains(QStringLiteral("Müller Hans-Peter")), qPrintable(gemailt));
        QVERIFY(gemailt.contains(QStringLiteral("Kunden Nr.:")));
        // The attachment file of letter 2 is gone after the mail, just as with letter 1.
        QVERIFY(!QFile::exists(Tdm_briefe::EmailDateiname(2)));
    }

    // Saving a letter again replaces it; a new letter draws the next number.
    void zweimalSpeichernErsetztDenBrief() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        TBrief b = brief(QStringLiteral("erster Text"), EinzelEmpfaenger(1, QStringLiteral("3")), BriefVariante::Einzel);
        BriefSpeichern(b, BriefAusgabeArt::NurSpeichern, {});
        b.text = QStringLiteral("zweiter Text");
        b.titel = QStringLiteral("geändert");
        // b now carries number 1 from the first save, so this save replaces that row instead of
        // adding one.
        BriefSpeichern(b, BriefAusgabeArt::NurSpeichern, {});
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenbriefe")), 1);
        QCOMPARE(feld(u, 1, QStringLiteral("BriefText")).toString(), QStringLiteral("zweiter Text"));
        QCOMPARE(feld(u, 1, QStringLiteral("Brieftitel")).toString(), QStringLiteral("geändert"));
        // A fresh TBrief has no number, so it draws the next one, 2.
        TBrief neu = brief(QStringLiteral("anderer"), b.empfaenger, BriefVariante::Einzel);
        BriefSpeichern(neu, BriefAusgabeArt::NurSpeichern, {});
        QCOMPARE(neu.nummer, std::optional<int>(2));
        QCOMPARE(toDateTime(feld(u, 2, QStringLiteral("ZeitStempel"))), QDateTime(QDate(2027, 3, 15), QTime(0, 0)));
    }

    // A save that fails on its way out leaves nothing behind: no letter,
    // no number, the message and the protocol row.
    void gescheitertesSpeichernRolltZurueck() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // Without the EMAILS folder the mail PDF cannot be written after the row is saved. This is
        // the failure on the way out that must be undone.
        QVERIFY(QDir(u.ordner() + QStringLiteral("EMAILS")).removeRecursively());
        TBrief b = brief(QStringLiteral("Text"), EinzelEmpfaenger(1, QStringLiteral("3")), BriefVariante::Einzel);
        try {
            BriefSpeichern(b, BriefAusgabeArt::Email, {});
            QFAIL("saved without its mail folder");
        } catch (const BriefFehler& f) {
            // The message is framed by a fixed start and a line saying the transaction was rolled
            // back, with the engine's error in between.
            QVERIFY2(f.message().startsWith(QStringLiteral("Ein Fehler ist aufgetreten!\r\rFehler: ")), qPrintable(f.message()));
            QVERIFY(f.message().endsWith(QStringLiteral("\r\rTransaktion wurde zurückgesetzt.")));
        }
        // No number is handed back into b, no transaction stays open, and no row remains.
        QVERIFY(!b.nummer);
        QVERIFY(!u.db().inTransaction());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenbriefe")), 0);
        const QStringList p = protokoll(u);
        QVERIFY(!p.isEmpty());
        // section(u'|', 1) takes everything after the first '|' of the protocol line. That text
        // starts with the save-error prefix and is at most 150 characters long.
        QVERIFY2(p.last().section(u'|', 1).startsWith(QStringLiteral("Fehler Briefspeicherung: ")), qPrintable(p.last()));
        QVERIFY(p.last().section(u'|', 1).size() <= 150);
        QVERIFY(s.mails.isEmpty());
    }

    // Customer numbers are trimmed. An unknown number and an empty field both give
    // KundeNichtGefunden, company 99 gives FirmaNichtGefunden, and customer 2 is found but has no
    // address, so the list is empty.
    void einzelempfaenger_data() {
        QTest::addColumn<int>("firma");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QStringList>("emails");
        QTest::newRow("mit Adresse") << 1 << QStringLiteral(" 1 ") << QString() << QStringList{QStringLiteral("maria.oehlinger@example.com")};
        QTest::newRow("ohne Adresse") << 1 << QStringLiteral("2") << QString() << QStringList();
        QTest::newRow("unbekannt") << 1 << QStringLiteral("9999") << brieftexte::KundeNichtGefunden << QStringList();
        QTest::newRow("leer") << 1 << QString() << brieftexte::KundeNichtGefunden << QStringList();
        QTest::newRow("keine Firma") << 99 << QStringLiteral("1") << brieftexte::FirmaNichtGefunden << QStringList();
    }
    void einzelempfaenger() {
        QFETCH(int, firma);
        QFETCH(QString, feld);
        QFETCH(QString, fehler);
        QFETCH(QStringList, emails);
        TestUmgebung u(Daten::Demo);
        try {
            const TBriefEmpfaenger e = EinzelEmpfaenger(firma, feld);
            QVERIFY2(fehler.isEmpty(), "no failure");
            // A single recipient lists just the trimmed field as its only customer.
            QCOMPARE(e.kunden, QStringList{feld.trimmed()});
            QCOMPARE(e.emails, emails);
        } catch (const BriefFehler& f) {
            QCOMPARE(f.message(), fehler);
        }
    }

    // Customer 0 is never listed; a group lists its customers only.
    void kundenliste() {
        // Customer 0 is put into group 2 so the loaded list can be checked to leave it out.
        TestUmgebung u(Daten::Demo);
        u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Kundengruppe, Suchbegriff) values "
                                      "(1, 0, 'Barverkauf', 2, 'Barverkauf')"));
        const QList<TBriefKunde> alle = BriefKundenLaden(1, kAlleGruppen);
        QVERIFY(alle.size() > 3);
        for (const TBriefKunde& k : alle) {
            QVERIFY(k.kunde != 0);
            QVERIFY(!k.wahl);
        }
        // Adjacent names must be in order, either plainly or by locale-aware comparison, so
        // umlauts may sort by either rule.
        for (int i = 1; i < alle.size(); ++i)
            QVERIFY(alle[i - 1].name <= alle[i].name || alle[i - 1].name.localeAwareCompare(alle[i].name) <= 0);
        // Group 3 returns a proper subset of the customers, every one in group 3.
        const QList<TBriefKunde> firmen = BriefKundenLaden(1, 3);
        QVERIFY(firmen.size() < alle.size());
        for (const TBriefKunde& k : firmen)
            QCOMPARE(k.gruppe, 3);
        const auto gruppen = BriefKundengruppen();
        QCOMPARE(gruppen.first(), (QPair<int, QString>(kAlleGruppen, QStringLiteral("Alle Gruppen"))));
        // The search "öhl" must find the same index as the first entry whose suchbegriff starts
        // with "Öhlinger", which shows the prefix match ignores case. The lambda gives -1 if no
        // such entry exists.
        QCOMPARE(BriefKundeSuchen(alle, QStringLiteral("öhl")), [&] {
            for (int i = 0; i < alle.size(); ++i)
                if (alle[i].suchbegriff.startsWith(QStringLiteral("Öhlinger")))
                    return i;
            return -1;
        }());
        QCOMPARE(BriefKundeSuchen(alle, QStringLiteral("xyz")), -1);
    }

    // The layout's rules: name lines without a gap, the place line, the
    // clerk, the company block, the customer parts, pages numbered.
    void layout() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        u.db().execute(QStringLiteral("update Kundenstamm set Zusatzname_KU = 'z. H. Frau Ingrid', PLZ = '' where Kunde = 4"));
        QString lang;
        // 120 paragraphs push the text onto at least two pages, so the first-page-only fields and
        // the page numbering can be checked.
        for (int i = 0; i < 120; ++i)
            lang += QStringLiteral("<p>Absatz %1 des Briefes</p>").arg(i);
        TBrief b = brief(lang, MehrfachEmpfaenger({kunde(3, QString()), kunde(4, QString())}), BriefVariante::Mehrfach);
        BriefSpeichern(b, BriefAusgabeArt::NurSpeichern, {});
        const TGespeicherterBrief g = dm_briefe.BriefLesen(1);
        QVERIFY(g.gefunden);
        QCOMPARE(g.kunden, QStringList({QStringLiteral("3"), QStringLiteral("4")}));

        TBriefEinstellungen e;
        Sitzung.BenutzerName = QStringLiteral("Sabine Hofbauer");
        report::RenderedReport r = dm_briefe.BriefRendern(g, 3, e, true);
        QVERIFY(r.pageCount() >= 2);
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde_zeile1")), QString());
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde_zeile2")), QStringLiteral("Müller Hans-Peter"));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde_ort")), QStringLiteral("83395 Freilassing"));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde")), QStringLiteral("3"));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_datum")), QStringLiteral("15.03.2027"));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_bearbeiter")), QString()); // no clerk set
        QVERIFY(!r.elementText(0, QStringLiteral("re_anschrift_fi")).isEmpty());
        // The address block appears on page 1 only, while the page label counts on: "Seite 1",
        // "Seite 2".
        QCOMPARE(r.elementText(1, QStringLiteral("fld_kunde_zeile2")), QString()); // first page only
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_seite")), QStringLiteral("Seite 1"));
        QCOMPARE(r.elementText(1, QStringLiteral("lbl_seite")), QStringLiteral("Seite 2"));
        QVERIFY(seitenText(r).contains(QStringLiteral("Absatz 119 des Briefes")));

        r = dm_briefe.BriefRendern(g, 4, e, true);
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde_zeile1")), QStringLiteral("Müller Ingrid"));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde_zeile2")), QStringLiteral("z. H. Frau Ingrid"));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde_ort")), QStringLiteral("Freilassing"));

        // The typed clerk is trimmed. With firmenkopf off and the last argument false, the company
        // block, address line and customer-data label all come out empty.
        e.bearbeiter = QStringLiteral("  sabine ");
        e.firmenkopf = false;
        r = dm_briefe.BriefRendern(g, 3, e, false);
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_bearbeiter")), QStringLiteral("Bearbeiter:"));
        QCOMPARE(r.elementText(0, QStringLiteral("fld_bearbeiter")), QStringLiteral("sabine"));
        QCOMPARE(r.elementText(0, QStringLiteral("re_anschrift_fi")), QString());
        QCOMPARE(r.elementText(0, QStringLiteral("fld_kunde_zeile2")), QString());
        QCOMPARE(r.elementText(0, QStringLiteral("lbl_kundendaten")), QString());
        // With this flag, the session's user name replaces the typed clerk.
        e.bearbeiterVonLogin = true;
        r = dm_briefe.BriefRendern(g, 3, e, true);
        QCOMPARE(r.elementText(0, QStringLiteral("fld_bearbeiter")), QStringLiteral("Sabine Hofbauer"));

        // An unknown number is reported as not found, and its output renders zero pages.
        QVERIFY(!dm_briefe.BriefLesen(77).gefunden);
        QCOMPARE(dm_briefe.BriefAusgeben(77, BriefAusgabeArt::Vorschau, e).anzeige.pageCount(), 0);
    }

    // Titles are stored trimmed; several templates may share a title and
    // go together.
    void vorlagen() {
        TestUmgebung u;
        ScriptedSeams s;
        // Titles are trimmed, so both saves share "Weihnachten". The title list shows it once, and
        // deleting it removes both templates.
        VorlageSpeichern(QStringLiteral("  Weihnachten  "), QStringLiteral("<p>Frohe Feste</p>"));
        VorlageSpeichern(QStringLiteral("Weihnachten"), QStringLiteral("<p>zweite</p>"));
        VorlageSpeichern(QStringLiteral("Angebot"), QStringLiteral("<p>Angebot</p>"));
        QCOMPARE(VorlagenTitel(), QStringList({QStringLiteral("Angebot"), QStringLiteral("Weihnachten")}));
        try {
            // A title of spaces only is empty after trimming and is refused.
            VorlageSpeichern(QStringLiteral("   "), QStringLiteral("x"));
            QFAIL("a template without title was stored");
        } catch (const BriefFehler& f) {
            QCOMPARE(f.message(), brieftexte::VorlagentitelFehlt);
        }
        VorlageLoeschen(QStringLiteral("Weihnachten"));
        QCOMPARE(VorlagenTitel(), QStringList{QStringLiteral("Angebot")});
        QCOMPARE(VorlagenText(QStringLiteral("Angebot")), QStringLiteral("<p>Angebot</p>"));
        QVERIFY(protokoll(u).last().endsWith(QStringLiteral("|Briefvorlage: Weihnachten wurde gelöscht")));
    }

    // Deleting by date takes the letters of every company before it.
    void briefeLoeschen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        const QDate heute(2027, 6, 1);
        // 359 days back still needs a second confirmation; 360 days back does not.
        QVERIFY(BriefeLoeschenFragtZweimal(heute.addDays(-359), heute));
        QVERIFY(!BriefeLoeschenFragtZweimal(heute.addDays(-360), heute));
        // With the flag true, the overview starts at 30.12.1899; otherwise it starts 180 days
        // before today.
        QCOMPARE(UebersichtAbDatum(true, heute), QDate(1899, 12, 30));
        QCOMPARE(UebersichtAbDatum(false, heute), heute.addDays(-180));
        // Three letters for two companies. Deleting by date removes the two from 2026 whatever
        // their company, leaving only the 2027 letter, number 3.
        for (const auto& [datum, firma] : QList<QPair<QDate, int>>{{QDate(2026, 1, 1), 1}, {QDate(2026, 1, 2), 2}, {QDate(2027, 1, 1), 1}}) {
            Sitzung.AktuelleFirma = firma;
            // A letter with no recipients can still be saved when nothing is output.
            TBrief b = brief(QStringLiteral("x"), {}, BriefVariante::Einzel);
            b.datum = datum;
            BriefSpeichern(b, BriefAusgabeArt::NurSpeichern, {});
        }
        QCOMPARE(BriefeAelterAlsLoeschen(QDate(2026, 12, 31), QStringLiteral("31.12.2026")), 2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenbriefe")), 1);
        QVERIFY(protokoll(u).last().endsWith(QStringLiteral("|Briefe älter als 31.12.2026 wurden gelöscht")));
        BriefLoeschen(3);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenbriefe")), 0);
        QVERIFY(protokoll(u).last().endsWith(QStringLiteral("|Brief 3 wurde gelöscht")));
        QCOMPARE(VarianteText(0), QStringLiteral("Einzel-Kundenbrief"));
        QCOMPARE(VarianteText(1), QStringLiteral("Massen-Kundenbrief"));
    }

    // Stored values and their defaults.
    void einstellungen() {
        TestUmgebung u;
        TBriefEinstellungen e = TBriefEinstellungen::laden();
        QCOMPARE(e.drucker, QStringLiteral("Default"));
        QCOMPARE(e.papier, QStringLiteral("A4"));
        QCOMPARE(e.anzahl, 1);
        QCOMPARE(e.body.last(), QStringLiteral("Schlosserei MUSTERFIRMA "));
        QVERIFY(e.firmenkopf && e.kundendaten && !e.bearbeiterVonLogin);
        // Cleared printer and paper values come back as "Default" and "A4" when loaded, while the
        // copies, subject and customer-data flag keep what was stored.
        e.drucker.clear();
        e.papier.clear();
        e.anzahl = 4;
        e.betreff = QStringLiteral("Reisebrief");
        e.kundendaten = false;
        e.speichern();
        const TBriefEinstellungen g = TBriefEinstellungen::laden();
        QCOMPARE(g.drucker, QStringLiteral("Default"));
        QCOMPARE(g.papier, QStringLiteral("A4"));
        QCOMPARE(g.anzahl, 4);
        QCOMPARE(g.betreff, QStringLiteral("Reisebrief"));
        QVERIFY(!g.kundendaten);
    }
};

QTEST_MAIN(tst_briefausgabe)
#include "tst_briefausgabe.moc"
