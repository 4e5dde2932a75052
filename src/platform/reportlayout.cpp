/*
 * Reads an INI file and applies its sections to a Report. readIni turns the file into ordered
 * sections of key/value entries. applyLayoutFile walks those sections in order: "Bericht" holds
 * report-wide settings, "Band.<name>" is looked up through report.band(), and any other section
 * name through report.element(). The helpers same, number and boolean match names without regard
 * to case and parse values. A key that matches no setting, or whose value fails to parse or fails
 * its range check, becomes a warning instead of a change. Entries apply in file order, so a later
 * duplicate overwrites an earlier one.
 */
#include "platform/reportlayout.h"

#include <QFileInfo>
#include <QFile>

namespace zelvano::report {

namespace {

// One key/value line with the key and value trimmed and outer quotes already removed.
struct Entry {
    QString key;
    QString value;
};
// A bracketed header and the entries that follow it. Two headers with the same name give two
// sections, and both are applied.
struct Section {
    QString name;
    QList<Entry> entries;
};

// A plain INI reader: "[Abschnitt]", "Schluessel=Wert", comments with ";"
// or "#". Values are taken as written (commas included); surrounding double
// quotes are dropped.
QList<Section> readIni(const QString& path) {
    // A missing or unreadable file yields an empty list, so nothing gets applied.
    QList<Section> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    // Each line is trimmed below, which also strips any carriage return left at its end.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // "[ Band.Kopf ]" gives the section name "Band.Kopf": the brackets are cut off, then
            // the inside is trimmed.
            out.append(Section{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        // Only the first '=' splits the line, so "Text=a=b" gives key "Text" and value "a=b".
        const int eq = line.indexOf(u'=');
        // eq is -1 when the line has no '=' and 0 when the key is empty ("=x"); both are skipped.
        // Entries that come before the first header have no section and are dropped.
        if (eq <= 0 || out.isEmpty())
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // A value needs at least two characters to lose its quotes, so a lone '"' is kept. Spaces
        // inside the quotes survive because trimming happened before this step.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        out.last().entries.append(Entry{line.left(eq).trimmed(), value});
    }
    return out;
}

// Compares a parsed key or section name with a fixed name, ignoring case.
bool same(const QString& a, const char16_t* b) { return a.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0; }

bool number(const QString& v, double& out) {
    QString t = v.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    // On failure, out keeps the caller's value.
    if (ok)
        out = d;
    return ok;
}

// Accepts "true"/"ja"/"1" and "false"/"nein"/"0", ignoring case and surrounding spaces. Any other
// text returns false and leaves out unchanged.
bool boolean(const QString& v, bool& out) {
    const QString t = v.trimmed().toLower();
    if (t == u"true" || t == u"ja" || t == u"1") {
        out = true;
        return true;
    }
    if (t == u"false" || t == u"nein" || t == u"0") {
        out = false;
        return true;
    }
    return false;
}

} // namespace

// Only a missing file returns false. A file that exists but cannot be opened, or holds no
// sections, still returns true with nothing applied.
bool applyLayoutFile(Report& report, const QString& path, QStringList* warnings) {
    if (!QFileInfo(path).isFile())
        return false;
    // Warnings are collected only when the caller passes a list; with a null pointer they are
    // dropped.
    auto warn = [&](const QString& w) {
        if (warnings)
            *warnings << w;
    };
    for (const Section& sec : readIni(path)) {
        const QString& group = sec.name;
        if (same(group, u"Bericht")) {
            for (const Entry& en : sec.entries) {
                const QString& k = en.key;
                // number() runs only after its key has matched, so d holds that key's value. The
                // font size must be positive, while margins take any number, negatives included.
                double d = 0;
                if (same(k, u"Schriftart"))
                    report.fontFamily = en.value;
                else if (same(k, u"Schriftgroesse") && number(en.value, d) && d > 0)
                    report.fontSize = d;
                else if (same(k, u"RandLinks") && number(en.value, d))
                    report.margins.setLeft(d);
                else if (same(k, u"RandRechts") && number(en.value, d))
                    report.margins.setRight(d);
                else if (same(k, u"RandOben") && number(en.value, d))
                    report.margins.setTop(d);
                else if (same(k, u"RandUnten") && number(en.value, d))
                    report.margins.setBottom(d);
                else
                    warn(QStringLiteral("[%1] %2").arg(group, k));
            }
        } else if (group.startsWith(QStringLiteral("Band."), Qt::CaseInsensitive)) {
            // mid(5) removes the "Band." prefix, so "[Band.Summe]" looks up band "Summe". An
            // unknown band gives one warning for the whole section and skips its entries.
            Band* band = report.band(group.mid(5));
            if (!band) {
                warn(QStringLiteral("[%1]").arg(group));
                continue;
            }
            for (const Entry& en : sec.entries) {
                double d = 0;
                bool b = false;
                // A height of zero is accepted; a negative height is not.
                if (same(en.key, u"Hoehe") && number(en.value, d) && d >= 0)
                    band->height = d;
                else if (same(en.key, u"Zusammenhalten") && boolean(en.value, b))
                    band->keepTogether = b;
                else
                    warn(QStringLiteral("[%1] %2").arg(group, en.key));
            }
        } else {
            // An unknown element gives one warning holding only the section name, and its entries
            // are skipped.
            Element* e = report.element(group);
            if (!e) {
                warn(QStringLiteral("[%1]").arg(group));
                continue;
            }
            for (const Entry& en : sec.entries) {
                const QString& k = en.key;
                const QString& v = en.value;
                double d = 0;
                bool b = false;
                // Left and top move the rectangle and keep its size, while width and height resize
                // it and keep its top-left corner, so the order of these keys in the file does not
                // matter. "Farbe" takes any name QColor accepts, such as "red" or "#ff0000".
                // "Text" applies only to text elements without a textFn; anywhere else it becomes
                // a warning.
                if (same(k, u"Links") && number(v, d))
                    e->rect.moveLeft(d);
                else if (same(k, u"Oben") && number(v, d))
                    e->rect.moveTop(d);
                else if (same(k, u"Breite") && number(v, d) && d >= 0)
                    e->rect.setWidth(d);
                else if (same(k, u"Hoehe") && number(v, d) && d >= 0)
                    e->rect.setHeight(d);
                else if (same(k, u"Schriftart"))
                    e->font.family = v;
                else if (same(k, u"Schriftgroesse") && number(v, d) && d > 0)
                    e->font.pointSize = d;
                else if (same(k, u"Fett") && boolean(v, b))
                    e->font.bold = b;
                else if (same(k, u"Kursiv") && boolean(v, b))
                    e->font.italic = b;
                else if (same(k, u"Unterstrichen") && boolean(v, b))
                    e->font.underline = b;
                else if (same(k, u"Farbe") && QColor::isValidColorName(v))
                    e->color = QColor::fromString(v);
                else if (same(k, u"Sichtbar") && boolean(v, b)) {
                    // "ja" also shows what the layout hides by default (folding marks)
                    e->suppressed = !b;
                    // A false value only sets suppressed and leaves visible as it was.
                    if (b)
                        e->visible = true;
                }
                else if (same(k, u"Text") && !e->textFn && e->kind == Element::Kind::Text)
                    e->text = v;
                else if (same(k, u"Ausrichtung")) {
                    // Values are lowercased first, so "Links" and "LINKS" both match; any other
                    // value becomes a warning.
                    const QString a = v.toLower();
                    // The vertical part is kept: AlignRight|AlignBottom given "zentriert" becomes
                    // AlignHCenter|AlignBottom.
                    const Qt::Alignment vert = e->alignment & Qt::AlignVertical_Mask;
                    if (a == u"links")
                        e->alignment = Qt::AlignLeft | vert;
                    else if (a == u"rechts")
                        e->alignment = Qt::AlignRight | vert;
                    else if (a == u"zentriert" || a == u"mitte")
                        e->alignment = Qt::AlignHCenter | vert;
                    else
                        warn(QStringLiteral("[%1] %2").arg(group, k));
                } else
                    warn(QStringLiteral("[%1] %2").arg(group, k));
            }
        }
    }
    // Returns true even when warnings were raised.
    return true;
}

} // namespace zelvano::report
