/*
 * Implements the stateless helpers declared in the header: number parsing, protocol rows written
 * through the main connection of dm_datenbank, SQLite backups, a random session string, readers
 * that turn the first row of a query into a plain struct, VAT rates from the settings, rounding
 * and picture loading. Every backup goes through DatenbankKopieren, which writes a VACUUM INTO
 * copy under a temporary name and renames it only once it is complete. DatenbankSichern and
 * WochentagsSicherung differ in the target folder and in what happens to older files. The readers
 * share Zeile and ersteZeile and return the default struct, with Gefunden false, when there is no
 * database, no row or a key that is not a number.
 */
#include "core/u_funktionen.h"

#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "platform/seams.h"
#include "platform/textcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace zelvano {

// ---------------------------------------------------------------- conversion

double TextZuDouble(const QString& text) {
    // Trimming lets " 7,5 " parse. German notation is tried first, so a comma is the decimal
    // separator; C notation is tried only when that fails.
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // A parsed infinity or NaN is rejected like unparsable text. The message quotes the text as it
    // was passed, blanks included.
    if (!ok || !std::isfinite(v))
        throw KonvertierungsFehler(QStringLiteral("\"%1\" ist kein gültiger Gleitkommawert").arg(text));
    return v;
}

// The value is written only on success, so a null pointer just tests the text. Text outside the
// int range gives false.
bool IstGanzzahl(const QString& text, int* value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

double TMwStSaetze::satz(int gruppe) const {
    // Group 1 gives MwStA through group 4 giving MwStD, so satz(3) is MwStC, while 0 or 5 give 0.
    switch (gruppe) {
    case 1: return MwStA;
    case 2: return MwStB;
    case 3: return MwStC;
    case 4: return MwStD;
    default: return 0;
    }
}

// ---------------------------------------------------------------- protocol

void ProtokollSchreiben(const QString& benutzer, const QString& text, const QDateTime& zeit) {
    try {
        // Without a database or an open connection the row is dropped silently, so callers may log
        // before the connection exists.
        if (!dm_datenbank || !dm_datenbank->Datenbank_Verbindung.isOpen())
            return;
        // Aufzeichnung holds 255 characters; a longer text is cut rather than lost.
        dm_datenbank->Datenbank_Verbindung.execute(
            QStringLiteral("insert into Protokoll (DatumZeit, Benutzer, Aufzeichnung) values (:pzeit, :pbenutzer, :ptext)"),
            {{QStringLiteral("pzeit"), zeit},
             {QStringLiteral("pbenutzer"), cutToWidth(benutzer, 50)},
             {QStringLiteral("ptext"), cutToWidth(text, 255)}});
    } catch (...) {
        // the protocol never interrupts its caller
    }
}

// The session user is used as it stands; before any login that is the start value set by
// StartwerteSetzen.
void Protokoll(const QString& text) { ProtokollSchreiben(Sitzung.BenutzerName, text, seam::now()); }

// ---------------------------------------------------------------- backups

namespace {

// The database file that is copied: the embedded file in use (beside the
// program or in the network folder). In server mode a file beside the program
// is copied if there is one.
QString Sicherungsquelle() {
    if (!Sitzung.SqlServerModus)
        return Tdm_datenbank::HauptdateiPfad();
    // With the start value of Datenbankdatei this is the program folder plus "ZELVANOBASE.db".
    return Programmordner() + Sitzung.Datenbankdatei + QStringLiteral(".db");
}

// A consistent copy of an SQLite file (VACUUM INTO) at `ziel`, which must
// not exist. Throws DbError.
void DatenbankKopieren(const QString& quelle, const QString& ziel) {
    // All three checks run before any connection is opened, so a missing source, an existing
    // target or a missing folder throws without touching either file.
    if (!QFileInfo(quelle).isFile())
        throw DbError(QStringLiteral("Datenbankdatei nicht gefunden: %1").arg(quelle));
    if (QFileInfo::exists(ziel))
        throw DbError(QStringLiteral("Die Datei %1 existiert bereits.").arg(ziel));
    if (!QFileInfo(QFileInfo(ziel).absolutePath()).isDir())
        throw DbError(QStringLiteral("Der Ordner %1 existiert nicht.").arg(QFileInfo(ziel).absolutePath()));
    const QString tmp = ziel + QStringLiteral(".tmp");
    // A leftover from an earlier failed run is removed first, so VACUUM INTO starts with no file
    // at that name.
    QFile::remove(tmp);
    {
        // The inner block ends the scope of the copy connection before the rename below is
        // attempted.
        Connection c(QStringLiteral("zelvano_sicherung"));
        c.openSqlite(quelle, Sitzung.DatenbankImNetz);
        try {
            c.execute(QStringLiteral("VACUUM INTO :pziel"), {{QStringLiteral("pziel"), tmp}});
        } catch (...) {
            // The connection is closed before the partial temporary file is removed, and the
            // original error is then rethrown unchanged.
            c.close();
            QFile::remove(tmp);
            throw;
        }
    }
    // The target is checked again because it may have appeared during the copy; QFile::rename does
    // not replace an existing file, so a failed rename also leaves the temporary file to delete.
    if (QFileInfo::exists(ziel) || !QFile::rename(tmp, ziel)) {
        QFile::remove(tmp);
        throw DbError(QStringLiteral("Die Sicherung %1 konnte nicht angelegt werden.").arg(ziel));
    }
}

} // namespace

QString Sicherungsdateiname(const QDateTime& zeit) {
    // The name has minute resolution, so a second backup into the same folder within the same
    // minute finds its target existing and fails.
    return QStringLiteral("ZELVANOBASE") + zeit.toString(QStringLiteral("ddMMyyyyHHmm")) + QStringLiteral(".db");
}

bool DatenbankSichern(const QString& ordner, const QDateTime& zeit) {
    QString o = ordner;
    // A blank folder, whitespace included, falls back to the program's Sicherungen folder. A
    // non-blank folder is used untrimmed, and neither kind is created here.
    if (o.trimmed().isEmpty())
        o = Programmordner() + QStringLiteral("Sicherungen");
    if (!o.endsWith(u'/'))
        o += u'/';
    try {
        DatenbankKopieren(Sicherungsquelle(), o + Sicherungsdateiname(zeit));
        return true;
    } catch (...) {
        return false;
    }
}

void SicherungMitProtokoll(const QString& ordner) {
    if (!DatenbankSichern(ordner, seam::now()))
        Protokoll(QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
}

namespace {
// Does nothing when the folder is missing. The file named ausser is skipped by exact name, and
// QDir::Files leaves sub-folders out.
void loeschen(const QString& ordner, const QString& maske, const QString& ausser) {
    QDir dir(ordner);
    if (!dir.exists())
        return;
    // "*.*" means every file, also one without an extension.
    const QString m = maske == QLatin1String("*.*") ? QStringLiteral("*") : maske;
    const QStringList dateien = dir.entryList({m}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : dateien) {
        if (name == ausser)
            continue;
        const QString pfad = dir.filePath(name);
        // A failed delete is retried once after giving the owner read and write rights, which
        // clears a read-only flag; a second failure is ignored.
        if (!QFile::remove(pfad)) {
            QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(pfad);
        }
    }
}
} // namespace

void DateienLoeschen(const QString& ordner, const QString& maske) { loeschen(ordner, maske, QString()); }

void WochentagsSicherung() {
    try {
        // The weekday sub-folder is not created here; when it is missing, DatenbankKopieren throws
        // and a protocol row is written instead.
        const QDateTime jetzt = seam::now();
        const QString ordner =
            Programmordner() + QStringLiteral("Sicherungen/") + Wochentagsname(jetzt.date().dayOfWeek()) + u'/';
        // The new copy is made first under a temporary name and the older
        // files go only once it exists, so a failed copy never costs the
        // folder its last good backup.
        const QString neuName = QStringLiteral(".neue_sicherung");
        const QString neu = ordner + neuName;
        try {
            // The fixed hidden name may remain from an interrupted run, so it is cleared before
            // copying.
            QFile::remove(neu);
            DatenbankKopieren(Sicherungsquelle(), neu);
        } catch (...) {
            QFile::remove(neu);
            Protokoll(QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
            return;
        }
        // Every other file in the weekday folder goes, so the folder is left holding just the one
        // backup made today.
        loeschen(ordner, QStringLiteral("*.*"), neuName);
        if (!QFile::rename(neu, ordner + Sicherungsdateiname(jetzt))) {
            QFile::remove(neu);
            Protokoll(QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
        }
    } catch (const std::exception& e) {
        // The exception text is cut together with its prefix to 150 characters.
        Protokoll(cutToWidth(QStringLiteral("Fehler autom. Sicherung: ") + QString::fromUtf8(e.what()), 150));
    } catch (...) {
        Protokoll(QStringLiteral("Fehler autom. Sicherung: unbekannter Fehler"));
    }
}

// ---------------------------------------------------------------- session

QString BenutzerSessionErzeugen() {
    // Fifteen decimal digits from the global generator. A leading zero is possible, so the value
    // must stay a string.
    QString s;
    s.reserve(15);
    for (int i = 0; i < 15; ++i)
        s += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return s;
}

// ---------------------------------------------------------------- readers

namespace {

// Wraps one record. i converts through double and truncates, so a stored 3.9 gives 3 and a null
// gives 0. ja is true only when that truncated value is 1, so 1.5 counts as yes and 2 as no.
struct Zeile {
    QSqlRecord rec;
    QVariant v(const char* name) const { return rec.value(QString::fromLatin1(name)); }
    QString s(const char* name) const { return v(name).toString(); }
    int i(const char* name) const { return static_cast<int>(v(name).toDouble()); }
    double d(const char* name) const { return v(name).toDouble(); }
    bool ja(const char* name) const { return i(name) == 1; }
};

// The first row of a statement, or nothing.
std::optional<Zeile> ersteZeile(const QString& statement, const Params& params) {
    if (!dm_datenbank)
        return std::nullopt;
    QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(statement, params);
    if (!q.next())
        return std::nullopt;
    return Zeile{q.record()};
}

void KundeFuellen(TKundenDaten& k, const Zeile& z) {
    k.Gefunden = true;
    k.Firma = z.i("Firma");
    k.Kunde = z.i("Kunde");
    k.Name_KU = z.s("Name_KU");
    k.Strasse_Hnr = z.s("Strasse_Hnr");
    k.PLZ = z.s("PLZ");
    k.Ort = z.s("Ort");
    k.Kundengruppe = z.i("Kundengruppe");
    k.Preisliste = z.i("Preisliste");
    k.skontotage = z.i("Skontotage");
    k.Skontoprozent = z.d("Skontoprozent");
    k.Nettotage = z.i("Nettotage");
    k.Zahlschein = z.ja("Zahlschein");
    k.EMail1 = z.s("EMail1");
    k.EMail2 = z.s("EMail2");
    k.Land = z.s("Land");
}

} // namespace

TArtikelDaten ArtikelDatenLesen(const QString& artikel) {
    TArtikelDaten a;
    // On no row the header defaults stay, for example MWST -1 and Lieferant1 -17, with Gefunden
    // false.
    const auto z = ersteZeile(sql::artikel, {{QStringLiteral("partikel"), artikel}});
    if (!z)
        return a;
    a.Gefunden = true;
    a.Artikel = z->s("Artikel");
    a.Name_AR = z->s("Name_AR");
    a.Name_AR_e = z->s("Name_AR_e");
    a.Name_AR_f = z->s("Name_AR_f");
    a.Name_AR_s = z->s("Name_AR_s");
    a.Name_AR_n = z->s("Name_AR_n");
    a.Einheit = z->s("Einheit");
    a.Artikelgruppe = z->i("Artikelgruppe");
    a.Rabattfaehig = z->ja("Rabattfaehig");
    a.ErloesKontoInland = z->s("ErloesKontoInland");
    a.ErloesKontoAusland = z->s("ErloesKontoAusland");
    a.ErloesKontoEU = z->s("ErloesKontoEU");
    a.MWST = z->i("MWST");
    a.Einkaufspreis = z->d("Einkaufspreis");
    a.Lieferant1Einkaufspreis = z->d("Lieferant1Einkaufspreis");
    a.Lieferant2Einkaufspreis = z->d("Lieferant2Einkaufspreis");
    a.Lieferant1 = z->i("Lieferant1");
    a.Lieferant2 = z->i("Lieferant2");
    a.FremdartikelnummerLieferant1 = z->s("FremdartikelnummerLieferant1");
    a.FremdartikelnummerLieferant2 = z->s("FremdartikelnummerLieferant2");
    a.Lagerbestand = z->d("Lagerbestand");
    a.ID_GS = z->i("ID_GS");
    // Columns Lager1 to Lager30 fill Lager[0] to Lager[29]. A missing column reads as an invalid
    // value and becomes 0.
    for (int i = 0; i < 30; ++i)
        a.Lager[i] = z->rec.value(QStringLiteral("Lager%1").arg(i + 1)).toDouble();
    a.IstKuechenArtikel = z->i("IstKuechenArtikel");
    a.IstSchankArtikel = z->i("IstSchankArtikel");
    a.Lagerfuehrung = z->ja("Lagerfuehrung");
    for (int i = 0; i < 6; ++i)
        a.Preis[i] = z->rec.value(QStringLiteral("Preis%1").arg(i + 1)).toDouble();
    for (int i = 0; i < 3; ++i) {
        a.Betrag_Verminderung[i] = z->rec.value(QStringLiteral("Betrag_Verminderung_%1").arg(i + 1)).toDouble();
        a.Menge_Verminderung[i] = z->rec.value(QStringLiteral("Menge_Verminderung_%1").arg(i + 1)).toDouble();
    }
    a.NichtSteuerpflichtig = z->ja("NichtSteuerpflichtig");
    a.HatSeriennummern = z->ja("HatSeriennummern");
    a.PLU = z->i("PLU");
    a.AnzahlTickets = z->i("AnzahlTickets");
    a.PreisAenderbar = z->ja("PreisAenderbar");
    a.UmrechnungAEHinWEH = z->d("UmrechnungAEHinWEH");
    return a;
}

TFirmenDaten FirmenDatenLesen(int firma) {
    TFirmenDaten f;
    const auto z = ersteZeile(sql::firmendaten, {{QStringLiteral("pfirma"), firma}});
    if (!z)
        return f;
    f.Gefunden = true;
    f.Firma = z->i("Firma");
    f.Name_FI = z->s("Name_FI");
    f.Waehrungskuerzel = z->s("Waehrungskuerzel");
    // Surrounding quotes are removed so the logo path can be passed to BildDateiFinden directly.
    f.LogoPfad = AnfuehrungszeichenEntfernen(z->s("LogoPfad"));
    f.EMAIL1 = z->s("EMAIL1");
    return f;
}

TKundenDaten KundenDatenLesen(const QString& firma, const QString& kunde) {
    TKundenDaten k;
    int nr = 0, fi = 0;
    // Not a number: no customer, and no database access.
    if (!IstGanzzahl(kunde, &nr) || !IstGanzzahl(firma, &fi))
        return k;
    const auto z = ersteZeile(sql::kunde, {{QStringLiteral("pfirma"), fi}, {QStringLiteral("pkunde"), nr}});
    if (z)
        KundeFuellen(k, *z);
    return k;
}

TKundenDaten KundenDatenNachNameLesen(int firma, const QString& kundenname) {
    TKundenDaten k;
    // The name is passed exactly as given, without trimming or a number check.
    const auto z =
        ersteZeile(sql::kundenname, {{QStringLiteral("pfirma"), firma}, {QStringLiteral("pkundenname"), kundenname}});
    if (z)
        KundeFuellen(k, *z);
    return k;
}

TVorgangsDaten VorgangsDatenLesen(const QString& vorgang) {
    TVorgangsDaten v;
    int nr = 0;
    if (!IstGanzzahl(vorgang, &nr))
        return v;
    const auto z = ersteZeile(sql::vorgang, {{QStringLiteral("pvorgang"), nr}});
    if (!z)
        return v;
    v.Gefunden = true;
    v.ID_VG = z->i("ID_VG");
    v.Text_kurz = z->s("Text_kurz");
    return v;
}

TMwStSaetze MwStSaetzeLesen() {
    const TEinstellungen& e = TEinstellungen::instanz();
    // A stored rate may predate the check at the field (an older workstation,
    // an edited settings file): the message names the setting.
    auto satz = [&e](int gruppe) {
        const QString text = e.mwstText(gruppe);
        const QString fehler = TEinstellungen::pruefen(TEinstellungen::mwstSchluessel(gruppe), text);
        if (!fehler.isEmpty())
            throw KonvertierungsFehler(fehler);
        return TextZuDouble(text);
    };
    TMwStSaetze m;
    m.MwStA = satz(1);
    m.MwStB = satz(2);
    m.MwStC = satz(3);
    m.MwStD = satz(4);
    return m;
}

// ---------------------------------------------------------------- rounding

// std::nearbyint rounds an exact half to the even neighbour.
double AufCentRunden(double betrag) { return std::nearbyint(betrag * 100.0) / 100.0; }
// Multiplying by 20 counts five-hundredths: 1.03 gives 20.6, which rounds to 21 and returns 1.05.
// For cents, 12.3456 gives 1234.56, which rounds to 1235 and returns 12.35.
double AufFuenfRappenRunden(double betrag) { return std::nearbyint(betrag * 20.0) / 20.0; }

QString AnfuehrungszeichenEntfernen(const QString& pfad) {
    // At most one quote is removed at each end; a lone quote character becomes empty.
    QString p = pfad;
    if (p.startsWith(u'"'))
        p.remove(0, 1);
    if (p.endsWith(u'"'))
        p.chop(1);
    return p;
}

// ---------------------------------------------------------------- pictures

QString BildDateiFinden(const QString& pfad) {
    const QString p = AnfuehrungszeichenEntfernen(pfad);
    if (p.trimmed().isEmpty())
        return {};
    // The path is first tried as given, relative to the working folder when it is not absolute.
    // Otherwise the whole path, not just its file name, is appended to the BilderArchiv folder.
    if (QFileInfo(p).isFile())
        return p;
    const QString archiv = Programmordner() + QStringLiteral("BilderArchiv/") + p;
    if (QFileInfo(archiv).isFile())
        return archiv;
    return {};
}

void BildLaden(const QString& pfad, QLabel* box, int maxBreite, int maxHoehe) {
    if (!box)
        return;
    // The box is cleared first, so every early return leaves it empty.
    box->clear();
    if (maxBreite <= 0 || maxHoehe <= 0)
        return;
    const QString datei = BildDateiFinden(pfad);
    if (datei.isEmpty())
        return;
    QPixmap bild;
    if (!bild.load(datei) || bild.width() <= 0 || bild.height() <= 0)
        return;
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A picture that fits both maxima is shown at its own size, unscaled.
    if (bild.width() <= maxBreite && bild.height() <= maxHoehe) {
        box->setScaledContents(false);
        box->setPixmap(bild);
        return;
    }
    // r is the picture's height per width and b the box's. When b <= r the picture is relatively
    // taller, so the height fills. An 800x600 picture in 400x400 gives r 0.75 and b 1, so w is 400
    // and h 300; 600x800 gives h 400 and w 300.
    const double r = double(bild.height()) / double(bild.width());
    const double b = double(maxHoehe) / double(maxBreite);
    int w, h;
    if (b <= r) {
        h = maxHoehe;
        w = static_cast<int>(std::lround(maxHoehe / r));
    } else {
        w = maxBreite;
        h = static_cast<int>(std::lround(r * maxBreite));
    }
    box->setScaledContents(true);
    // The fixed size makes the scaled contents stretch the pixmap to exactly w by h, which keeps
    // the aspect ratio.
    box->setFixedSize(w, h);
    box->setPixmap(bild);
}

bool ReportBildLaden(const QString& pfad, QImage& bild) {
    // The image is reset first, so false always comes with a null image.
    bild = QImage();
    const QString datei = BildDateiFinden(pfad);
    if (datei.isEmpty())
        return false;
    return bild.load(datei);
}

} // namespace zelvano
