/*
 * Splits stored header and footer text into lines, joins them back, and writes a module's text
 * into the current position.
 */
#include "documents/texte_logik.h"

#include "documents/positionen.h"
#include "platform/dataset.h"

namespace zelvano {

QStringList TextZeilen(const QString& text) {
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList zeilen = t.split(u'\n');
    // Example: "a\r\nb\r\n" becomes "a\nb\n", splits into a, b and an empty part, and the empty
    // part is dropped; a text of only "\n" keeps one empty line.
    if (zeilen.size() > 1 && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QString ZeilenVerbinden(const QStringList& zeilen) { return zeilen.join(u'\n'); }

void BausteinEinsetzen(DataSet& positionen, const QString& bausteinText) {
    if (!positionen.isOpen() || positionen.currentIndex() < 0)
        throw BelegFehler(QStringLiteral("Es ist keine Position gewählt."));
    // An edit already in progress is kept, so other typed changes are stored together with the
    // module text.
    if (!positionen.isEditing())
        positionen.edit();
    positionen.setValue(QStringLiteral("Zusatztext1"), bausteinText);
}

} // namespace zelvano
