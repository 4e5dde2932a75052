#pragma once
// Data maintenance: the SQL monitor and the clearing of whole groups of
// tables to start afresh. The settings screen's page "Datenwartungen" is a
// thin layer over these functions.

#include <QString>
#include <QStringList>

namespace zelvano {

class DataSet;

// The protocol text of a monitor statement: "SQL abgesetzt: " and the first
// 100 characters of its first line.
QString SqlMonitorProtokolltext(const QString& befehl);

// "Select ausführen": writes the protocol row (the logged-in employee's
// Name, now) and opens the statement in the data set. Throws DbError.
void SqlSelectAusfuehren(const QString& befehl, DataSet& ergebnis);
// "Update/Insert ausführen": the protocol row, then executes the statement.
// Throws DbError.
void SqlBefehlAusfuehren(const QString& befehl);

enum class Leerung { Rechnungen, Vorgaenge, Kunden, Artikel };

struct TLeerung {
    QString knopf;        // caption of the button
    QString frage;        // the confirmation
    QStringList befehle;  // statements, in order
    QString meldung;      // protocol row and message afterwards
};

TLeerung LeerungBeschreibung(Leerung l);

// Runs the statements of a group in one transaction (all or none), then
// writes the protocol row. Throws DbError when a statement fails.
void DatenLeeren(Leerung l);

} // namespace zelvano
