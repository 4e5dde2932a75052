/*
 * Keeps the archive of issued documents on the main connection. Every query finds a document by
 * four key columns, using schluesselParams and kSchluesselBedingung, whose parameter names must
 * match. BelegAenderungBeginnen writes a Belegaenderungen row, which raises the current version by
 * one. The next BelegArchivieren then writes that version's PDF beneath the program folder and
 * inserts a Belegarchiv row holding its bytes and SHA-256. It refuses a version that already has a
 * row. ArchivInhalt and ArchivKopie read back the file or the stored copy and refuse bytes whose
 * hash no longer matches the row.
 */
#include "documents/belegarchiv.h"

#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/database.h"
#include "platform/pdfseiten.h"
#include "platform/reportoutput.h"
#include "platform/seams.h"
#include "platform/textcut.h"

#include <QCryptographicHash>
#include <QMap>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace zelvano {

namespace {

// Every function here goes through the global data module, which is dereferenced unchecked, so
// dm_datenbank must be created before any archive call.
Connection& haupt() { return dm_datenbank->Datenbank_Verbindung; }

// The document type goes into the query as BelegartKuerzel, not as the enum value. Queries that
// also filter by version add pversion to the returned Params.
Params schluesselParams(const TBelegSchluessel& b) {
    return {{QStringLiteral("pfirma"), b.firma},
            {QStringLiteral("part"), BelegartKuerzel(b.art)},
            {QStringLiteral("pperiode"), b.periode},
            {QStringLiteral("pnummer"), b.nummer}};
}

const QString kSchluesselBedingung = QStringLiteral(
    "Firma = :pfirma and Belegart = :part and Periode = :pperiode and Nummer = :pnummer");

// The column names must match the insert in BelegArchivieren. The stored bytes in Inhalt are not
// copied into the entry, so listing versions never carries file contents.
TArchivEintrag eintragAus(const QSqlQuery& q) {
    TArchivEintrag e;
    e.version = q.value(QStringLiteral("Version")).toInt();
    e.datei = q.value(QStringLiteral("Datei")).toString();
    e.sha256 = q.value(QStringLiteral("SHA256")).toString();
    e.erstellt = toDateTime(q.value(QStringLiteral("Erstellt")));
    e.benutzer = q.value(QStringLiteral("Benutzer")).toString();
    e.gesamtbetrag = q.value(QStringLiteral("Gesamtbetrag")).toDouble();
    return e;
}

// Keeps NULL apart from zero. BetragNeu stays NULL until BelegAenderungAbschliessen has run, and
// the versions list then shows no amount instead of 0.
std::optional<double> betragAus(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// Runs `arbeit` in the connection's open transaction or in one of its own.
template <typename F>
auto inTransaktion(Connection& c, F&& arbeit) {
    // A transaction the caller already opened is joined, so the work commits or fails together
    // with the caller's other writes and no second Transaction is started.
    if (c.inTransaction())
        return arbeit();
    Transaction t(c);
    auto ergebnis = arbeit();
    // Commit is reached only when arbeit returns normally; an exception thrown by arbeit skips it.
    t.commit();
    return ergebnis;
}

// Rounds to whole cents with std::round, e.g. 19.996 becomes 1999.6, then 2000, then 20.0. Both
// the archive row and the change rows store amounts rounded this way.
double aufCent(double betrag) { return std::round(betrag * 100.0) / 100.0; }

} // namespace

// datei is relative, so the same row resolves against each workstation's own program folder.
QString TArchivEintrag::pfad() const { return Programmordner() + datei; }

int AktuelleBelegversion(const TBelegSchluessel& beleg) {
    const QVariant v = haupt().scalar(
        QStringLiteral("select max(Version) from Belegaenderungen where ") + kSchluesselBedingung, schluesselParams(beleg));
    // Without any change row, max() yields NULL and the version is 1. With change rows for
    // versions 2 and 3 the result is 3. std::max also keeps a stored 0 from giving a version below
    // 1.
    return v.isNull() ? 1 : std::max(1, v.toInt());
}

std::optional<TArchivEintrag> ArchivEintragLesen(const TBelegSchluessel& beleg, int version) {
    Params p = schluesselParams(beleg);
    p.set(QStringLiteral("pversion"), version);
    QSqlQuery q = haupt().query(
        QStringLiteral("select * from Belegarchiv where ") + kSchluesselBedingung + QStringLiteral(" and Version = :pversion"), p);
    // Only the first matching row is read; nullopt means this version was never archived.
    if (!q.next())
        return std::nullopt;
    return eintragAus(q);
}

QString ArchivDateiname(const TBelegSchluessel& beleg, int version) {
    // Only Rechnung is named as such; every other type is named "Anmeldung". Example: invoice of
    // period 2026, number 7, version 2 gives "Rechnung_2026_7_v2.pdf".
    return QStringLiteral("%1_%2_%3_v%4.pdf")
        .arg(beleg.art == Belegart::Rechnung ? QStringLiteral("Rechnung") : QStringLiteral("Anmeldung"))
        .arg(beleg.periode)
        .arg(beleg.nummer)
        .arg(version);
}

QString DateiSha256(const QString& pfad) {
    QFile f(pfad);
    // Failing either to open or to read the file gives the same empty string.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

TArchivEintrag BelegArchivieren(const TBelegSchluessel& beleg, const report::RenderedReport& seiten, double gesamtbetrag,
                                const QString& titel, const report::PdfAnhang* anhang) {
    // Checked before the transaction, so an empty report writes neither file nor row.
    if (seiten.pageCount() == 0)
        throw BelegFehler(QStringLiteral("Ein Beleg ohne Seiten kann nicht archiviert werden."));
    Connection& c = haupt();
    return inTransaktion(c, [&] {
        TArchivEintrag e;
        e.version = AktuelleBelegversion(beleg);
        e.erstellt = seam::now();
        // Cut to 50 with cutToWidth, the same limit BelegAenderungBeginnen uses for its Benutzer
        // column.
        e.benutzer = cutToWidth(Sitzung.BenutzerName, 50);
        e.gesamtbetrag = aufCent(gesamtbetrag);
        // Each version gets at most one archive row; a second issue of an already archived version
        // must print the copy instead.
        if (ArchivEintragLesen(beleg, e.version))
            throw BelegFehler(QStringLiteral("Version %1 dieses Belegs ist bereits archiviert.").arg(e.version));

        // The year folder comes from the moment of archiving, not from the document's period, so a
        // 2025 invoice first issued in 2026 lands in the 2026 folder.
        const QString jahr = QString::number(e.erstellt.date().year());
        const QString unterordner = QString::fromLatin1(kArchivUnterordner) + jahr + QLatin1Char('/');
        if (!QDir().mkpath(Programmordner() + unterordner))
            throw BelegFehler(
                QStringLiteral("Der Archivordner \"%1\" konnte nicht angelegt werden.").arg(Programmordner() + unterordner));
        // A name that is taken stays with its file: the new file gets the
        // next free name beside it. Creating the file exclusively closes the
        // gap between looking and writing.
        const QString name = ArchivDateiname(beleg, e.version);
        // Drops the four characters of ".pdf"; the stem names the numbered alternatives and is the
        // PDF title when none is given.
        const QString stamm = name.left(name.size() - 4);
        QString pfad;
        // Tries the plain name, then "<stem>_2.pdf" up to "<stem>_999.pdf". Example: with
        // Rechnung_2026_7_v1.pdf present, the file becomes Rechnung_2026_7_v1_2.pdf. NewOnly fails
        // on an existing file, so no existing file is ever opened for writing.
        for (int n = 1; n < 1000 && pfad.isEmpty(); ++n) {
            const QString kandidat = unterordner + (n == 1 ? name : QStringLiteral("%1_%2.pdf").arg(stamm).arg(n));
            QFile f(Programmordner() + kandidat);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                f.close();
                e.datei = kandidat;
                pfad = Programmordner() + kandidat;
            }
        }
        if (pfad.isEmpty())
            throw BelegFehler(QStringLiteral("Im Archivordner \"%1\" ist kein freier Dateiname für %2 zu finden.")
                                  .arg(Programmordner() + unterordner, name));
        try {
            // With structured data the hybrid writer embeds it; otherwise a plain PDF is written.
            // Output errors become BelegFehler, so callers handle one exception type.
            if (anhang)
                report::writeHybridPdf(seiten, pfad, titel.isEmpty() ? stamm : titel, *anhang);
            else
                report::writePdf(seiten, pfad, titel.isEmpty() ? stamm : titel, true);
        } catch (const report::OutputError& fehler) {
            throw BelegFehler(fehler.message());
        }
        QByteArray daten;
        {
            QFile f(pfad);
            // The hash and the stored copy are taken from the bytes read back from disk, not from
            // the rendered pages, so they describe exactly what the file holds.
            if (f.open(QIODevice::ReadOnly))
                daten = f.readAll();
        }
        // An unreadable or zero-byte file stops here, before the row is inserted.
        if (daten.isEmpty())
            throw BelegFehler(QStringLiteral("Die Archivdatei \"%1\" konnte nicht gelesen werden.").arg(pfad));
        // toHex gives lower-case digits, the form TArchivEintrag documents.
        e.sha256 = QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex());

        Params p = schluesselParams(beleg);
        p.set(QStringLiteral("pversion"), e.version);
        p.set(QStringLiteral("pdatei"), e.datei);
        p.set(QStringLiteral("psha"), e.sha256);
        p.set(QStringLiteral("perstellt"), e.erstellt);
        p.set(QStringLiteral("pbenutzer"), e.benutzer);
        p.set(QStringLiteral("pbetrag"), e.gesamtbetrag);
        p.set(QStringLiteral("pinhalt"), daten);
        // Inhalt keeps the complete file so ArchivInhalt can still serve it on a workstation whose
        // folder lacks it.
        c.execute(QStringLiteral("insert into Belegarchiv (Firma, Belegart, Periode, Nummer, Version, Datei, SHA256, "
                                 "Erstellt, Benutzer, Gesamtbetrag, Inhalt) values (:pfirma, :part, :pperiode, :pnummer, "
                                 ":pversion, :pdatei, :psha, :perstellt, :pbenutzer, :pbetrag, :pinhalt)"),
                  p);
        // The protocol line names only the file, without its year folder, together with the full
        // hash.
        Protokoll(QStringLiteral("%1 %2 Version %3 archiviert: %4 SHA-256 %5")
                      .arg(beleg.art == Belegart::Rechnung ? QStringLiteral("Rechnung") : QStringLiteral("Anmeldung"))
                      .arg(beleg.nummer)
                      .arg(e.version)
                      .arg(QFileInfo(e.datei).fileName(), e.sha256));
        return e;
    });
}

QByteArray ArchivInhalt(const TBelegSchluessel& beleg, const TArchivEintrag& eintrag) {
    const QString pfad = eintrag.pfad();
    QByteArray daten;
    // A regular file on disk wins. The database copy is used only when no such file exists, so a
    // file that exists but cannot be opened throws instead of falling back.
    if (QFileInfo(pfad).isFile()) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            throw BelegFehler(QStringLiteral("Die archivierte Datei \"%1\" konnte nicht gelesen werden.").arg(pfad));
        daten = f.readAll();
    } else {
        Params p = schluesselParams(beleg);
        p.set(QStringLiteral("pversion"), eintrag.version);
        daten = haupt()
                    .scalar(QStringLiteral("select Inhalt from Belegarchiv where ") + kSchluesselBedingung +
                                QStringLiteral(" and Version = :pversion"),
                            p)
                    .toByteArray();
        // A NULL or empty Inhalt converts to an empty array and counts as not found.
        if (daten.isEmpty())
            throw BelegFehler(QStringLiteral("Die archivierte Datei \"%1\" wurde nicht gefunden.").arg(pfad));
    }
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex());
    // Both sources face the same hash check. The case-insensitive comparison also accepts a stored
    // hash written in upper case.
    if (sha.compare(eintrag.sha256, Qt::CaseInsensitive) != 0)
        throw BelegFehler(
            QStringLiteral("Die archivierte Datei \"%1\" wurde verändert und wird nicht ausgegeben.").arg(pfad));
    return daten;
}

report::RenderedReport ArchivKopie(const TBelegSchluessel& beleg, const TArchivEintrag& eintrag) {
    const QByteArray daten = ArchivInhalt(beleg, eintrag);
    try {
        // Every page carries kKopieVermerk; PDF decoding errors become BelegFehler.
        return report::pdfPages(daten, eintrag.pfad(), QString::fromLatin1(kKopieVermerk));
    } catch (const report::OutputError& fehler) {
        throw BelegFehler(fehler.message());
    }
}

int BelegAenderungBeginnen(const TBelegSchluessel& beleg, double betragAlt) {
    Connection& c = haupt();
    return inTransaktion(c, [&] {
        const int alt = AktuelleBelegversion(beleg);
        // Example: version 1 archived, so the new row is version 2 with SHA256Alt set to the hash
        // of version 1. If version 2 is changed again before it is archived, version 3 gets an
        // empty SHA256Alt.
        const std::optional<TArchivEintrag> archiv = ArchivEintragLesen(beleg, alt);
        Params p = schluesselParams(beleg);
        p.set(QStringLiteral("pversion"), alt + 1);
        p.set(QStringLiteral("pzeit"), seam::now());
        p.set(QStringLiteral("pbenutzer"), cutToWidth(Sitzung.BenutzerName, 50));
        p.set(QStringLiteral("palt"), aufCent(betragAlt));
        p.set(QStringLiteral("psha"), archiv ? archiv->sha256 : QString());
        c.execute(QStringLiteral("insert into Belegaenderungen (Firma, Belegart, Periode, Nummer, Version, Zeitpunkt, "
                                 "Benutzer, BetragAlt, SHA256Alt) values (:pfirma, :part, :pperiode, :pnummer, "
                                 ":pversion, :pzeit, :pbenutzer, :palt, :psha)"),
                  p);
        // This number is what the later BelegAenderungAbschliessen call must pass back.
        return alt + 1;
    });
}

void BelegAenderungAbschliessen(const TBelegSchluessel& beleg, int version, double betragNeu) {
    Params p = schluesselParams(beleg);
    p.set(QStringLiteral("pversion"), version);
    p.set(QStringLiteral("pneu"), aufCent(betragNeu));
    // Updates only the row of that exact version; a version with no change row changes nothing. It
    // runs directly on the connection, inside whatever transaction the caller has open.
    haupt().execute(QStringLiteral("update Belegaenderungen set BetragNeu = :pneu where ") + kSchluesselBedingung +
                        QStringLiteral(" and Version = :pversion"),
                    p);
}

QList<TBelegVersion> BelegVersionenLesen(const TBelegSchluessel& beleg) {
    Connection& c = haupt();
    const Params p = schluesselParams(beleg);
    // QMap orders by version, so values() comes out oldest first. Version 1 is inserted up front
    // because it never has a change row.
    QMap<int, TBelegVersion> versionen;
    versionen[1].version = 1;
    {
        QSqlQuery q = c.query(QStringLiteral("select * from Belegaenderungen where ") + kSchluesselBedingung, p);
        while (q.next()) {
            // A version may have a change row, an archive row or both. Either way operator[]
            // creates its single entry, and the two loops fill different fields of it.
            TBelegVersion& v = versionen[q.value(QStringLiteral("Version")).toInt()];
            v.version = q.value(QStringLiteral("Version")).toInt();
            v.geaendertAm = toDateTime(q.value(QStringLiteral("Zeitpunkt")));
            v.geaendertVon = q.value(QStringLiteral("Benutzer")).toString();
            v.betragAlt = betragAus(q.value(QStringLiteral("BetragAlt")));
            v.betragNeu = betragAus(q.value(QStringLiteral("BetragNeu")));
            v.sha256Vorgaenger = q.value(QStringLiteral("SHA256Alt")).toString();
        }
    }
    {
        QSqlQuery q = c.query(QStringLiteral("select * from Belegarchiv where ") + kSchluesselBedingung, p);
        while (q.next()) {
            TArchivEintrag e = eintragAus(q);
            TBelegVersion& v = versionen[e.version];
            v.version = e.version;
            v.archiv = std::move(e);
        }
    }
    return versionen.values();
}

} // namespace zelvano
