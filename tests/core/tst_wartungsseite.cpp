// The page "Datenwartungen" of the settings screen on both engines: the
// manual backup, the SQL monitor with its protocol rows, editable results
// and export, and the clearing of table groups with its confirmations.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/exportdialog.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"
#include "core/tst_einstellungen_fenster.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Shorthand for the settings singleton that the window reads and writes.
TEinstellungen& E() { return TEinstellungen::instanz(); }

// The logged-in employee; the monitor protocols the employee's Name, the
// other rows BenutzerName.
void anmelden() {
    Sitzung.AktuellerBenutzer.Name = QStringLiteral("Administrator");
    Sitzung.BenutzerName = QStringLiteral("admin");
}

// The engine's own text for a failing statement, opened or executed.
QString engineText(TestUmgebung& u, const QString& sql, bool oeffnen) {
    // The failing statement is run directly, by the same route the button takes: open a data set
    // for a select, or execute for update and insert. The expected text then matches whatever the
    // engine reports.
    try {
        if (oeffnen) {
            DataSet ds(u.db());
            ds.setSql(sql);
            ds.open();
        } else {
            u.db().execute(sql);
        }
    } catch (const DbError& e) {
        // PostgreSQL names the data set's cursor, which is numbered per run.
        return QString(e.message()).replace(QRegularExpression(QStringLiteral("zc_\\d+")), QStringLiteral("zc_n"));
    }
    // An empty result means the statement succeeded, so callers check that it is not empty before
    // comparing.
    return {};
}

} // namespace

class tst_wartungsseite : public QObject {
    Q_OBJECT
private slots:
    void manualBackup() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The scripted time determines the backup file name checked below.
        s.clock = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
        anmelden();
        EinstellungsFenster f;
        const QString ordner = u.ordner() + QStringLiteral("Ablage");
        if (!TestUmgebung::postgres()) {
            // no folder, then a missing one
            f.klick(QStringLiteral("btn_sichern"));
            f.setzen(QStringLiteral("ed_sicherungsort"), ordner);
            f.klick(QStringLiteral("btn_sichern"));
            QCOMPARE(s.messageTexts(), QStringList({"Ablageort existiert nicht!", "Ablageort existiert nicht!"}));
            s.clear();
        }
        QVERIFY(QDir().mkpath(ordner));
        // The quoted path is accepted, just as ManuelleSicherung accepts it.
        f.setzen(QStringLiteral("ed_sicherungsort"), QStringLiteral("\"") + ordner + QStringLiteral("\""));
        f.klick(QStringLiteral("btn_sichern"));
        // Unlike ManuelleSicherung, the page shows its result as a message, exactly one per click.
        QCOMPARE(s.messages.size(), 1);
        if (TestUmgebung::postgres()) {
            QCOMPARE(s.messages.at(0).text, QStringLiteral("Sicherung wurde erstellt."));
            QCOMPARE(s.messages.at(0).title, QStringLiteral("Sicherung"));
            QFile datei(ordner + QStringLiteral("/ZELVANOBASE_140320260926.bak"));
            QVERIFY(datei.open(QIODevice::ReadOnly));
            QCOMPARE(datei.read(5), QByteArray("PGDMP"));
            // a failing dump shows the engine's message and no success
            s.clear();
            f.klick(QStringLiteral("btn_sichern"));
            QCOMPARE(s.messages.size(), 1);
            QVERIFY(s.messages.at(0).text != QStringLiteral("Sicherung wurde erstellt."));
        } else {
            QCOMPARE(s.messages.at(0).text, QStringLiteral("Sicherungskopie wurde erstellt."));
            // The embedded mode uses a title of its own, which is different from the server's.
            QVERIFY(s.messages.at(0).title != QStringLiteral("Sicherung"));
            QVERIFY(QFile::exists(ordner + QStringLiteral("/ZELVANOBASE140320260926.db")));
            // A second click in the same scripted minute aims at the same file name and fails.
            f.klick(QStringLiteral("btn_sichern"));
            QCOMPARE(s.messages.at(1).text, QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
        }
        // The manual backup writes no protocol row.
        QCOMPARE(protokoll(u), QStringList());
    }

    void monitorSelectUpdateAndErrors() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        EinstellungsFenster f;
        // The monitor's tab is selected before its widgets are used, as a user would do.
        f.w<QTabWidget>(QStringLiteral("pc_einstellungen"))->setCurrentIndex(5);
        f.w<QTabWidget>(QStringLiteral("pc_datenwartungen"))->setCurrentIndex(1);
        auto* befehl = f.w<QPlainTextEdit>(QStringLiteral("me_befehl"));
        auto* grid = f.w<DataGrid>(QStringLiteral("gr_sqlmonitor"));

        // The statement spans two lines, and the protocol row keeps only the first line, so "order
        // by Kunde" is missing from it.
        befehl->setPlainText(QStringLiteral("select Kunde, Name_KU from Kundenstamm\norder by Kunde"));
        f.klick(QStringLiteral("btn_select_ausfuehren"));
        QVERIFY(s.messages.isEmpty());
        const int kunden = u.anzahl(QStringLiteral("select * from Kundenstamm"));
        QVERIFY(kunden > 0);
        // All rows are fetched first, so that the model's row count equals the table's full count.
        grid->dataSet()->fetchAll();
        QCOMPARE(grid->model()->rowCount(), kunden);
        QCOMPARE(grid->model()->columnCount(), 2);
        // The header is compared in lower case because PostgreSQL folds unquoted names to lower
        // case.
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString().toLower(), QStringLiteral("name_ku"));
        QCOMPARE(protokoll(u), QStringList({"Administrator|SQL abgesetzt: select Kunde, Name_KU from Kundenstamm"}));

        // "Update/Insert ausführen" runs the statement and shows no rows.
        befehl->setPlainText(QStringLiteral("update Kundenstamm set Ort = 'Graz' where Kunde = 1"));
        // The update button executes the statement, reports "Befehl ausgeführt" and leaves the
        // grid empty, even when the statement is a select.
        f.klick(QStringLiteral("btn_update_ausfuehren"));
        QCOMPARE(s.messageTexts(), QStringList({"Befehl ausgeführt"}));
        QCOMPARE(u.db().scalar(QStringLiteral("select Ort from Kundenstamm where Kunde = 1")).toString(), QStringLiteral("Graz"));
        QCOMPARE(grid->model()->rowCount(), 0);
        befehl->setPlainText(QStringLiteral("select * from Artikelstamm"));
        f.klick(QStringLiteral("btn_update_ausfuehren"));
        QCOMPARE(s.messageTexts(), QStringList({"Befehl ausgeführt", "Befehl ausgeführt"}));
        QCOMPARE(grid->model()->rowCount(), 0);

        // Errors show the engine's text; the protocol row is written all the same.
        s.clear();
        const QString falsch = QStringLiteral("select * from GibtsNicht");
        befehl->setPlainText(falsch);
        f.klick(QStringLiteral("btn_select_ausfuehren"));
        f.klick(QStringLiteral("btn_update_ausfuehren"));
        QVERIFY(!engineText(u, falsch, true).isEmpty());
        QStringList gezeigt = s.messageTexts();
        // The cursor number in the shown texts is normalised, as engineText does.
        gezeigt.replaceInStrings(QRegularExpression(QStringLiteral("zc_\\d+")), QStringLiteral("zc_n"));
        QCOMPARE(gezeigt, QStringList({QStringLiteral("SQL Error ") + engineText(u, falsch, true),
                                                QStringLiteral("SQL Error ") + engineText(u, falsch, false)}));
        // a first line longer than 100 characters is cut
        const QString lang = QStringLiteral("select Kunde from Kundenstamm where Name_KU <> '") + QString(80, u'x') +
                             QStringLiteral("'\nand 1 = 1");
        // The first line is 129 characters: 48 before the x's, 80 x's and the closing quote. The
        // protocol keeps its first 100.
        befehl->setPlainText(lang);
        f.klick(QStringLiteral("btn_select_ausfuehren"));
        const QStringList p = protokoll(u);
        // Six protocol rows: one select, two update-button runs, the failing select and update,
        // and this long select.
        QCOMPARE(p.size(), 6);
        QCOMPARE(p.last(), QStringLiteral("Administrator|SQL abgesetzt: ") + lang.left(100));
    }

    void editableResultIsSavedBack() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        EinstellungsFenster f;
        f.w<QTabWidget>(QStringLiteral("pc_einstellungen"))->setCurrentIndex(5);
        f.w<QTabWidget>(QStringLiteral("pc_datenwartungen"))->setCurrentIndex(1);
        auto* grid = f.w<DataGrid>(QStringLiteral("gr_sqlmonitor"));
        QTableView* view = grid->view();
        f.setzen(QStringLiteral("me_befehl"), QStringList{"select Artikel, Name_AR from Artikelstamm order by Artikel"});
        f.klick(QStringLiteral("btn_select_ausfuehren"));
        const QModelIndex name = grid->model()->index(0, 1);
        // The article number of the first row is kept so that the edit can be checked in the
        // database afterwards.
        const QString artikel = grid->model()->index(0, 0).data().toString();
        const QString alt = name.data().toString();
        // read-only while "Daten veränderbar" is not ticked
        QVERIFY(!(grid->model()->flags(name) & Qt::ItemIsEditable));
        view->setCurrentIndex(name);
        // QAbstractItemView::edit prints this warning when the cell cannot be edited, and the test
        // would otherwise report it as unexpected.
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        view->edit(name);
        QVERIFY(!view->viewport()->findChild<QLineEdit*>());

        // Once the box is ticked and the select is run again, the result can be edited.
        f.setzen(QStringLiteral("cb_daten_veraenderbar"), true);
        f.klick(QStringLiteral("btn_select_ausfuehren"));
        // The view needs focus so that the key clicks reach the editor.
        view->setFocus();
        view->setCurrentIndex(name);
        view->edit(name);
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Neuer Name"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits after the key
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_AR from Artikelstamm where Artikel = :a"), {{QStringLiteral("a"), artikel}})
                     .toString(),
                 QStringLiteral("Neuer Name"));
        QVERIFY(alt != QStringLiteral("Neuer Name"));
        QVERIFY(s.messages.isEmpty());

        // A change the database refuses (a second article with the same
        // number) is reported and the row shows its stored values again.
        const QModelIndex nummer = grid->model()->index(1, 0);
        const QString zweiter = nummer.data().toString();
        // Copying the first row's article number into the second row must be refused. setData
        // returns false, one "SQL Error" message is shown, the cell shows its stored value again,
        // and the data set is not left in edit mode.
        QVERIFY(!grid->model()->setData(nummer, artikel));
        QCOMPARE(s.messages.size(), 1);
        QVERIFY(s.messages.at(0).text.startsWith(QStringLiteral("SQL Error ")));
        QCOMPARE(nummer.data().toString(), zweiter);
        QVERIFY(!grid->dataSet()->isEditing());

        // unticked again: read-only
        f.setzen(QStringLiteral("cb_daten_veraenderbar"), false);
        QVERIFY(!(grid->model()->flags(name) & Qt::ItemIsEditable));
    }

    void statementIsRememberedAcrossRuns() {
        TestUmgebung u;
        ScriptedSeams s;
        {
            EinstellungsFenster f;
            QCOMPARE(f.w<QPlainTextEdit>(QStringLiteral("me_befehl"))->toPlainText(), QString());
            f.w<QPlainTextEdit>(QStringLiteral("me_befehl"))->setPlainText(QStringLiteral("select *\nfrom Protokoll"));
            // Closing the window stores the statement. Resetting and then restoring the settings
            // acts like a new program run, and the line break survives it.
            f.schliessen();
        }
        E().zuruecksetzen();
        E().wiederherstellen();
        EinstellungsFenster f;
        QCOMPARE(f.w<QPlainTextEdit>(QStringLiteral("me_befehl"))->toPlainText(), QStringLiteral("select *\nfrom Protokoll"));
    }

    void exportOfTheResult() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        EinstellungsFenster f;
        int gezeigt = 0;
        const QString datei = u.ordner() + QStringLiteral("gruppen.csv");
        // This hook replaces the export dialog. It counts how often the dialog is shown, chooses
        // text format and the target file, and runs the export.
        f.f->exportDialogZeigen = [&](ExportDialog& d) {
            ++gezeigt;
            d.setFormat(ExportFormat::Text);
            d.setDatei(datei);
            QVERIFY(d.btn_exportierenClick());
        };
        // nothing to export before a select
        f.klick(QStringLiteral("btn_export"));
        // There is no result before the first select, so no dialog is shown.
        QCOMPARE(gezeigt, 0);
        // nor from an empty result
        f.setzen(QStringLiteral("me_befehl"), QStringList{"select * from Artikelgruppen where 1 = 2"});
        f.klick(QStringLiteral("btn_select_ausfuehren"));
        f.klick(QStringLiteral("btn_export"));
        QCOMPARE(gezeigt, 0);

        f.setzen(QStringLiteral("me_befehl"),
                 QStringList{"select Artikelgruppe, Name_AG from Artikelgruppen where Artikelgruppe <= 2 order by Artikelgruppe"});
        f.klick(QStringLiteral("btn_select_ausfuehren"));
        f.klick(QStringLiteral("btn_export"));
        QCOMPARE(gezeigt, 1);
        QFile csv(datei);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Lines are split on CRLF or LF, and empty lines are skipped.
        const QStringList zeilen = QString::fromUtf8(csv.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        QSqlQuery q = u.db().query(QStringLiteral("select Name_AG from Artikelgruppen where Artikelgruppe <= 2 order by Artikelgruppe"));
        QStringList namen;
        while (q.next())
            namen << q.value(0).toString();
        // no title row: the first line is the first group
        QCOMPARE(zeilen.size(), namen.size());
        QVERIFY2(zeilen.at(0).startsWith(QStringLiteral("1")) && zeilen.at(0).contains(namen.at(0)), qPrintable(zeilen.at(0)));
        QCOMPARE(s.messageTexts(), QStringList({QStringLiteral("Export abgeschlossen: ") + datei}));
    }

    void clearing_data() {
        QTest::addColumn<int>("leerung");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("geleert");
        // Each row gives the clearing kind, its button and caption, the question and its title,
        // the message, and one table that must be empty afterwards. For invoices that table is
        // Textbausteine.
        QTest::newRow("1") << int(Leerung::Rechnungen) << "btn_rechnungen_loeschen" << "1 Rechnungen löschen"
                           << "Rechnungen wirklich löschen?" << "Bestätigen" << "Erfassungsdaten wurden gelöscht"
                           << "Textbausteine";
        QTest::newRow("2") << int(Leerung::Vorgaenge) << "btn_vorgaenge_loeschen" << "2 Vorgänge löschen"
                           << "Vorgänge wirklich löschen?" << "Bestätigen" << "Erfassungsdaten wurden gelöscht" << "Vorgaenge";
        QTest::newRow("3 Kunden") << int(Leerung::Kunden) << "btn_kunden_loeschen" << "3 Kunden löschen"
                                  << "Sämtliche Kunden wirklich löschen?" << "" << "Kunden wurden gelöscht" << "Kundenstamm";
        QTest::newRow("3 Artikel") << int(Leerung::Artikel) << "btn_artikel_loeschen" << "3 Artikel löschen"
                                   << "Sämtliche Artikel wirklich löschen?" << "" << "Artikeln wurden gelöscht" << "Artikelstamm";
    }
    void clearing() {
        QFETCH(int, leerung);
        QFETCH(QString, knopf);
        QFETCH(QString, beschriftung);
        QFETCH(QString, frage);
        QFETCH(QString, titel);
        QFETCH(QString, meldung);
        QFETCH(QString, geleert);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // An older protocol row is added, so the protocol holds one row before the clearing and it
        // is visible whether the protocol itself gets emptied.
        u.db().execute(QStringLiteral("insert into Protokoll (DatumZeit, Benutzer, Aufzeichnung) values (:t, 'x', 'alt')"),
                       {{QStringLiteral("t"), QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
        const QString zaehlen = QStringLiteral("select * from ") + geleert;
        const int vorher = u.anzahl(zaehlen);
        QVERIFY(vorher > 0);
        // Every clearing kind leaves the process types untouched, which is checked at the end.
        const int typen = u.anzahl(QStringLiteral("select * from Vorgangstypen"));
        EinstellungsFenster f;
        QCOMPARE(f.w<QPushButton>(knopf)->text(), beschriftung);

        // No: nothing happens.
        f.klick(knopf);
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, frage);
        QCOMPARE(s.questions.at(0).title, titel);
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(u.anzahl(zaehlen), vorher);
        QCOMPARE(protokoll(u).size(), 1);

        // Yes: cleared, protocol row and message.
        s.answers.enqueue(true);
        f.klick(knopf);
        QCOMPARE(s.messageTexts(), QStringList({meldung}));
        QCOMPARE(u.anzahl(zaehlen), 0);
        const QStringList p = protokoll(u);
        // The clearing row is written with BenutzerName, not the employee's Name that the monitor
        // uses.
        QCOMPARE(p.last(), QStringLiteral("admin|") + meldung);
        if (static_cast<Leerung>(leerung) == Leerung::Rechnungen)
            QCOMPARE(p.size(), 1); // the protocol was emptied before its own row
        else
            QCOMPARE(p.size(), 2);
        // Clearing customers keeps one default customer group, and clearing articles keeps one
        // article group.
        if (static_cast<Leerung>(leerung) == Leerung::Kunden)
            QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen where Kundengruppe = 1 and Name_KG = 'Allgemein'")), 1);
        if (static_cast<Leerung>(leerung) == Leerung::Artikel)
            QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelgruppen")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), typen);
    }

    void failedClearingShowsTheEngineMessage() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        const int kunden = u.anzahl(QStringLiteral("select * from Kundenstamm"));
        // Without the customer-group table the clearing fails. Its message names the table, and
        // the customers stay.
        u.db().execute(QStringLiteral("drop table Kundengruppen"));
        EinstellungsFenster f;
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_kunden_loeschen"));
        QCOMPARE(s.messages.size(), 1);
        QVERIFY(s.messages.at(0).text.contains(QStringLiteral("kundengruppen"), Qt::CaseInsensitive));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm")), kunden);
        // A failed clearing writes no protocol row.
        QCOMPARE(protokoll(u), QStringList());
    }
};

QTEST_MAIN(tst_wartungsseite)
#include "tst_wartungsseite.moc"
