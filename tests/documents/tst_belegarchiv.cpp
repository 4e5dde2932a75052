// The archive of issued documents: the first issue writes a PDF/A file with
// its hash in the protocol, every later output prints the archived pages
// marked "Kopie" (so a changed address does not reach a reprint), a change
// of an invoice makes the next version with a trail row, and no archived
// file is ever overwritten.
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/belegarchiv.h"
#include "documents/erfassung_logik.h"
#include "documents/udm_rechnungen.h"
#include "platform/pdfseiten.h"
#include "support/belege.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

const QDateTime kJetzt(QDate(2027, 3, 15), QTime(10, 30, 15));

QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray inhalt(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file beneath the archive folder, relative to the program's folder.
QStringList archivDateien() {
    QStringList l;
    QDirIterator it(Archivordner(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next().mid(Programmordner().size());
    l.sort();
    return l;
}

QStringList protokoll(TestUmgebung& u) {
    QStringList l;
    QSqlQuery q = u.db().query(QStringLiteral("select Aufzeichnung from Protokoll order by DatumZeit"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Invoice 2027/1 for customer 3 of the demo data, stored without any output.
void rechnungSpeichern(double menge = 2) {
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), QStringLiteral("2027"));
    LokalePositionenSchreiben({belegPosition(QStringLiteral("BUS01"), menge, 149)});
    BelegSpeichern(belegKopf(Belegart::Rechnung, QStringLiteral("Herzlichen Dank."), QStringLiteral("Bitte überweisen")));
}

TDruckauftrag inPdfOrdner(const QString& ordner, int nummer = 1) {
    TDruckauftrag a;
    a.firma = 1;
    a.periode = 2027;
    a.nummer = nummer;
    a.inPdfOrdner = true;
    a.pdfOrdner = ordner;
    a.kopieSuffix = false;
    return a;
}

TDruckauftrag vorschau(int nummer = 1) {
    TDruckauftrag a;
    a.firma = 1;
    a.periode = 2027;
    a.nummer = nummer;
    a.drucken = true;
    a.amBildschirm = true;
    return a;
}

const TBelegSchluessel kRechnung1{1, Belegart::Rechnung, 2027, 1};

QImage seitenbild(const report::RenderedReport& r) {
    for (const report::PlacedItem& it : r.page(0).items)
        if (it.kind == report::Element::Kind::Picture)
            return it.image;
    return {};
}

} // namespace

class tst_belegarchiv : public QObject {
    Q_OBJECT
private slots:
    void firstIssueArchivesOnceLaterOutputsAreCopies() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        Sitzung.BenutzerName = QStringLiteral("admin");
        rechnungSpeichern();
        const QString ablage = u.ordner() + QStringLiteral("Ablage/");
        QVERIFY(QDir().mkpath(ablage));

        // the preview alone issues nothing
        QCOMPARE(dm_rechnungen.RechnungDrucken(vorschau()).anzeige.pageCount(), 1);
        QVERIFY(archivDateien().isEmpty());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Belegarchiv")), 0);

        // the first PDF issues the invoice: the archive holds version 1 as PDF/A
        const QString erste = dm_rechnungen.RechnungDrucken(inPdfOrdner(ablage)).dateien.value(0);
        const QString datei = QStringLiteral("Rechnungen_PDF/Archiv/2027/Rechnung_2027_1_v1.pdf");
        QCOMPARE(archivDateien(), QStringList{datei});
        const QByteArray archiv = inhalt(u.ordner() + datei);
        QVERIFY(archiv.contains("pdfaid:part"));
        QVERIFY(pdfText(u.ordner() + datei).contains(QStringLiteral("Müller Hans-Peter")));
        QVERIFY(!pdfText(erste).contains(QStringLiteral("Kopie")));
        // the customer's PDF of the first issue is the archived file itself
        QCOMPARE(inhalt(erste), archiv);
        const std::optional<TArchivEintrag> e = ArchivEintragLesen(kRechnung1, 1);
        QVERIFY(e);
        QCOMPARE(e->datei, datei);
        QCOMPARE(e->sha256, QString::fromLatin1(QCryptographicHash::hash(archiv, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(e->erstellt, kJetzt);
        QCOMPARE(e->benutzer, QStringLiteral("admin"));
        QCOMPARE(e->gesamtbetrag, 318.86);
        QCOMPARE(protokoll(u), QStringList{QStringLiteral("Rechnung 1 Version 1 archiviert: Rechnung_2027_1_v1.pdf SHA-256 ") +
                                           e->sha256});

        // a second PDF and the preview print the archived pages, marked as a copy
        QFile::remove(erste);
        const QString zweite = dm_rechnungen.RechnungDrucken(inPdfOrdner(ablage)).dateien.value(0);
        QVERIFY(QFileInfo(zweite).isFile());
        QVERIFY(pdfText(zweite).contains(QStringLiteral("Kopie")));
        const report::RenderedReport anzeige = dm_rechnungen.RechnungDrucken(vorschau()).anzeige;
        QCOMPARE(anzeige.pageCount(), 1);
        QCOMPARE(anzeige.elementText(0, QStringLiteral("lbl_kopie")), QStringLiteral("Kopie"));
        QCOMPARE(archivDateien(), QStringList{datei});
        QCOMPARE(inhalt(u.ordner() + datei), archiv);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Belegarchiv")), 1);
    }

    // Saving "ohne Druck" and mailing issue the document too; a registration
    // is archived under its own name.
    void savingWithoutPrintAndRegistrationsAreArchived() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        QVERIFY(EmailPfadZuordnen());
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), QStringLiteral("2027"));
        LokalePositionenSchreiben({belegPosition(QStringLiteral("BUS01"), 1, 149)});
        const auto speichern = [](Belegart art, Ausgabeart a) {
            BelegSpeichern(belegKopf(art, QStringLiteral("Danke."), QStringLiteral("Bitte überweisen")),
                           [&](int periode, int nummer) { BelegAusgeben(art, a, periode, nummer, 3); });
        };
        speichern(Belegart::Rechnung, Ausgabeart::OhneDruck);
        speichern(Belegart::Anmeldung, Ausgabeart::Email);
        QCOMPARE(archivDateien(), QStringList({"Rechnungen_PDF/Archiv/2027/Anmeldung_2027_1_v1.pdf",
                                               "Rechnungen_PDF/Archiv/2027/Rechnung_2027_1_v1.pdf"}));
        QCOMPARE(s.mails.size(), 1);
        QVERIFY(ArchivEintragLesen({1, Belegart::Anmeldung, 2027, 1}, 1));
    }

    // A reprint after the customer moved shows the address the invoice was
    // issued to; a fresh layout would show the new one.
    void reprintKeepsTheIssuedAddress() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        rechnungSpeichern();
        u.db().execute(QStringLiteral("update Kundenstamm set Strasse_Hnr = 'Alte Gasse 1' where Kunde = 3"));
        const QString ablage = u.ordner() + QStringLiteral("Ablage/");
        QVERIFY(QDir().mkpath(ablage));
        const QString erste = dm_rechnungen.RechnungDrucken(inPdfOrdner(ablage)).dateien.value(0);
        QVERIFY(pdfText(erste).contains(QStringLiteral("Alte Gasse 1")));
        const QImage vorher = seitenbild(dm_rechnungen.RechnungDrucken(vorschau()).anzeige);
        QVERIFY(!vorher.isNull());

        u.db().execute(QStringLiteral("update Kundenstamm set Strasse_Hnr = 'Neue Allee 99' where Kunde = 3"));
        u.db().execute(QStringLiteral("update Firmenstamm set Name_FI = 'Umbenannt GmbH'"));
        QVERIFY(pdfText(u.ordner() + ArchivEintragLesen(kRechnung1, 1)->datei).contains(QStringLiteral("Alte Gasse 1")));
        QCOMPARE(seitenbild(dm_rechnungen.RechnungDrucken(vorschau()).anzeige), vorher);
        QFile::remove(erste);
        const QString zweite = dm_rechnungen.RechnungDrucken(inPdfOrdner(ablage)).dateien.value(0);
        const QString text = pdfText(zweite);
        QVERIFY(text.contains(QStringLiteral("Kopie")));
        // the copy is the archived file with the mark: its text stays text
        QVERIFY(text.contains(QStringLiteral("Alte Gasse 1")));
        QVERIFY(!text.contains(QStringLiteral("Neue Allee")));
        QVERIFY(!text.contains(QStringLiteral("Umbenannt")));
        // the same pages as archived: drawn back from the reprint, they match
        // the archived file
        const QImage reprint = seitenbild(report::pdfPages(zweite));
        const QImage original = seitenbild(report::pdfPages(u.ordner() + ArchivEintragLesen(kRechnung1, 1)->datei));
        QCOMPARE(reprint.size(), original.size());
        // below the mark the pages agree (the image went through the PDF
        // once more, so allow for its rounding)
        qint64 abweichung = 0;
        const int oben = original.height() / 10;
        for (int y = oben; y < original.height(); y += 3)
            for (int x = 0; x < original.width(); x += 3)
                abweichung += std::abs(qGray(reprint.pixel(x, y)) - qGray(original.pixel(x, y)));
        const qint64 punkte = qint64((original.height() - oben) / 3) * (original.width() / 3);
        QVERIFY2(abweichung < punkte * 2, qPrintable(QString::number(double(abweichung) / double(punkte))));
    }

    // "Rechnung ändern" keeps the number: the trail records the change, the
    // next issue archives version 2, version 1 stays as it was.
    void changeMakesTheNextVersion() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        Sitzung.BenutzerName = QStringLiteral("admin");
        QVERIFY(EmailPfadZuordnen());
        rechnungSpeichern();
        const auto ohneDruck = [](int periode, int nummer) {
            BelegAusgeben(Belegart::Rechnung, Ausgabeart::OhneDruck, periode, nummer, 3);
        };
        dm_rechnungen.RechnungDrucken(inPdfOrdner(u.ordner()));
        const TArchivEintrag v1 = *ArchivEintragLesen(kRechnung1, 1);
        const QByteArray v1Inhalt = inhalt(v1.pfad());

        s.clock = kJetzt.addDays(2);
        Sitzung.BenutzerName = QStringLiteral("berta");
        const TRechnungAenderung a = RechnungAendernLaden(2027, 1);
        u.lokal().execute(QStringLiteral("update Artikelpositionen set Menge = 3 where Artikel = 'BUS01'"));
        TBelegKopf k = belegKopf(Belegart::Rechnung, a.kopftext, a.fusstext);
        k.aenderung = true;
        k.periodeMerken = a.periode;
        k.nummerMerken = a.nummer;
        QCOMPARE(BelegSpeichern(k, ohneDruck), (TBelegNummer{2027, 1}));

        QCOMPARE(AktuelleBelegversion(kRechnung1), 2);
        QSqlQuery q = u.db().query(QStringLiteral("select * from Belegaenderungen"));
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("Version")).toInt(), 2);
        QCOMPARE(q.value(QStringLiteral("Belegart")).toString(), QStringLiteral("RE"));
        QCOMPARE(toDateTime(q.value(QStringLiteral("Zeitpunkt"))), kJetzt.addDays(2));
        QCOMPARE(q.value(QStringLiteral("Benutzer")).toString(), QStringLiteral("berta"));
        QCOMPARE(q.value(QStringLiteral("BetragAlt")).toDouble(), 318.86);
        QCOMPARE(q.value(QStringLiteral("BetragNeu")).toDouble(), 478.29);
        QCOMPARE(q.value(QStringLiteral("SHA256Alt")).toString(), v1.sha256);
        QVERIFY(!q.next());
        q.finish();

        const std::optional<TArchivEintrag> v2 = ArchivEintragLesen(kRechnung1, 2);
        QVERIFY(v2);
        QCOMPARE(v2->datei, QStringLiteral("Rechnungen_PDF/Archiv/2027/Rechnung_2027_1_v2.pdf"));
        QCOMPARE(v2->gesamtbetrag, 478.29);
        QCOMPARE(v2->benutzer, QStringLiteral("berta"));
        QCOMPARE(inhalt(v1.pfad()), v1Inhalt);
        QVERIFY(pdfText(v2->pfad()).contains(QStringLiteral("478,29")));

        const QList<TBelegVersion> versionen = BelegVersionenLesen(kRechnung1);
        QCOMPARE(versionen.size(), 2);
        QCOMPARE(versionen[0].archiv->sha256, v1.sha256);
        QVERIFY(!versionen[0].geaendertAm.isValid());
        QCOMPARE(versionen[1].geaendertVon, QStringLiteral("berta"));
        QCOMPARE(versionen[1].betragAlt, std::optional<double>(318.86));

        // a change that fails leaves no trail and no new version
        u.lokal().execute(QStringLiteral("update Artikelpositionen set Menge = 4 where Artikel = 'BUS01'"));
        QVERIFY_THROWS_EXCEPTION(TransaktionsFehler,
                                 BelegSpeichern(k, [](int, int) { throw BelegFehler(QStringLiteral("kaputt")); }));
        QCOMPARE(AktuelleBelegversion(kRechnung1), 2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Belegaenderungen")), 1);
    }

    // A file where the archive wants to write is left alone: the new version
    // takes a free name beside it. A reprint refuses a missing or altered
    // archive file instead of printing something else.
    void archivedFilesAreNeverOverwritten() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        rechnungSpeichern();
        const QString ordner = Archivordner() + QStringLiteral("2027/");
        QVERIFY(QDir().mkpath(ordner));
        {
            QFile fremd(ordner + QStringLiteral("Rechnung_2027_1_v1.pdf"));
            QVERIFY(fremd.open(QIODevice::WriteOnly));
            fremd.write("liegengeblieben");
        }
        dm_rechnungen.RechnungDrucken(inPdfOrdner(u.ordner()));
        QCOMPARE(inhalt(ordner + QStringLiteral("Rechnung_2027_1_v1.pdf")), QByteArray("liegengeblieben"));
        const TArchivEintrag e = *ArchivEintragLesen(kRechnung1, 1);
        QCOMPARE(e.datei, QStringLiteral("Rechnungen_PDF/Archiv/2027/Rechnung_2027_1_v1_2.pdf"));

        // archiving a version twice is refused
        try {
            BelegArchivieren(kRechnung1, dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 1), 1);
            QFAIL("a version is archived once");
        } catch (const BelegFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Version 1 dieses Belegs ist bereits archiviert."));
        }

        // an altered archive file is not printed
        {
            QFile f(e.pfad());
            QVERIFY(f.open(QIODevice::Append));
            f.write("\n% angehängt");
        }
        try {
            dm_rechnungen.RechnungDrucken(vorschau());
            QFAIL("an altered archive file must not be printed");
        } catch (const BelegFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Die archivierte Datei \"%1\" wurde verändert und wird nicht ausgegeben.")
                                      .arg(e.pfad()));
        }
        // a workstation without the file prints the copy the database keeps
        QFile::remove(e.pfad());
        const report::RenderedReport kopie = dm_rechnungen.RechnungDrucken(vorschau()).anzeige;
        QCOMPARE(kopie.elementText(0, QStringLiteral("lbl_kopie")), QStringLiteral("Kopie"));
        QVERIFY(!QFileInfo::exists(e.pfad()));
        // without either there is nothing to reprint: no new layout takes its place
        u.db().execute(QStringLiteral("update Belegarchiv set Inhalt = null"));
        try {
            dm_rechnungen.RechnungDrucken(vorschau());
            QFAIL("a missing archive file must not be replaced by a new layout");
        } catch (const BelegFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Die archivierte Datei \"%1\" wurde nicht gefunden.").arg(e.pfad()));
        }
        QCOMPARE(u.anzahl(QStringLiteral("select * from Belegarchiv")), 1);
    }
};

QTEST_MAIN(tst_belegarchiv)
#include "tst_belegarchiv.moc"
