// The cash-book screen driven as a user drives it: clicks and keys on its
// controls, the list, its footer sums, the two forms, the chart, the
// settings tab, and a payment started from a caller that runs modally.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "finance/u_kassenbuch.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace zelvano;
using namespace zelvano::test;

namespace {


// Clicks the centre of the row's cell in column 1 after scrolling it into view, so the current row
// changes through the view as with a real mouse.
void zeileKlicken(DataGrid* grid, int zeile) {
    QTableView* v = grid->view();
    const QModelIndex idx = v->model()->index(zeile, 1);
    v->scrollTo(idx);
    mausklick(v->viewport(), v->visualRect(idx).center());
}

// Replaces the text of a field by typing, as a user selects and overwrites.
void tippen(QWidget* feld, const QString& text) {
    mausklick(feld);
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(feld, Qt::Key_Delete);
    schreiben(feld, text);
}

// Typ 1 puts the amount into Einnahme; any other Typ puts it into Ausgabe, and the other column
// gets 0. Konto is always 'Kassa', and a default QVariant leaves ID_VG unset.
void eintragen(Connection& db, int firma, int jahr, int id, const QDate& datum, int typ, double betrag, double mwst,
               const QString& text = QString(), const QVariant& vorgang = QVariant()) {
    db.execute(QStringLiteral("insert into Kassenbuch (Firma, WirtschaftsJahr, ID, Datum, Typ, Einnahme, Ausgabe, MwSt, "
                              "Buchungstext, ID_VG, Konto) values (:f, :j, :i, :d, :t, :e, :a, :m, :b, :v, 'Kassa')"),
               {{QStringLiteral("f"), firma},
                {QStringLiteral("j"), jahr},
                {QStringLiteral("i"), id},
                {QStringLiteral("d"), datum.startOfDay()},
                {QStringLiteral("t"), typ},
                {QStringLiteral("e"), typ == 1 ? betrag : 0.0},
                {QStringLiteral("a"), typ == 1 ? 0.0 : betrag},
                {QStringLiteral("m"), mwst},
                {QStringLiteral("b"), text},
                {QStringLiteral("v"), vorgang}});
}

// Reads one column of company 1's entry for a given year and ID. The column name is pasted into
// the SQL text, while year and ID are bound.
QVariant feld(TestUmgebung& u, int jahr, int id, const QString& spalte) {
    return u.db().scalar(QStringLiteral("select %1 from Kassenbuch where Firma = 1 and WirtschaftsJahr = :j and ID = :i")
                             .arg(spalte),
                         {{QStringLiteral("j"), jahr}, {QStringLiteral("i"), id}});
}

// Bildschirm wrapper with shortcuts to the cash-book list, its data set, footer sums by column
// title, the two form panels and the chart.
struct Fenster : Bildschirm<Tfrm_kassenbuch> {
    DataGrid* liste() const { return w<DataGrid>(QStringLiteral("gr_kassenbuch")); }
    DataSet& kb() const { return *liste()->dataSet(); }
    // The footer is looked up by the column's title, so the checks survive columns being
    // reordered.
    QString fuss(const QString& titel) const { return liste()->footerText(rasterTitel(liste()).indexOf(titel)); }
    bool einnahmeSichtbar() const { return w(QStringLiteral("pn_einnahme"))->isVisible(); }
    bool ausgabeSichtbar() const { return w(QStringLiteral("pn_ausgabe"))->isVisible(); }
    void knopf(const QString& name) const { mausklick(w(name)); }
    QChart* chart() const { return w<QChartView>(QStringLiteral("ch_statistik"))->chart(); }
    // Returns the y values of the line series with that name, in point order, or an empty list
    // when no series has that name.
    QList<double> linie(const QString& name) const {
        for (QAbstractSeries* r : chart()->series())
            if (r->name() == name) {
                QList<double> y;
                for (const QPointF& p : static_cast<QLineSeries*>(r)->points())
                    y << p.y();
                return y;
            }
        return {};
    }
};

// Builds twelve months of zeros and sets the given one-based months, e.g. {{3, 50}} gives 50 at
// index 2 and 0 elsewhere.
QList<double> monate(std::initializer_list<std::pair<int, double>> werte) {
    QList<double> l(12, 0.0);
    for (const auto& [m, w] : werte)
        l[m - 1] = w;
    return l;
}

} // namespace

class tst_kassenbuch : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh session with user admin, so no setting leaks from the previous
    // test.
    void init() {
        Sitzung = TSitzung();
        Sitzung.BenutzerName = QStringLiteral("admin");
    }

    // Opening lists this year's entries and 1 January of the next one, with
    // the unrounded VAT summed in the footer; the visible form follows the
    // current row; the chart shows the year, its previous year and empty
    // months as 0.
    void oeffnenListeFusszeileUndStatistik() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // The fixed clock makes the default range 1 January 2026 to 1 January 2027.
        s.clock = QDateTime(QDate(2026, 5, 6), QTime(10, 0));
        eintragen(u.db(), 1, 2026, 1, QDate(2026, 1, 1), 1, 100, 20, QStringLiteral("Anzahlung\nGardasee"), 1);
        eintragen(u.db(), 1, 2026, 2, QDate(2026, 3, 5), 0, 50, 20, QStringLiteral("Büromaterial"));
        eintragen(u.db(), 1, 2027, 1, QDate(2027, 1, 1), 1, 10, 0);
        // Booked to business year 2026, it is still left out of the list by its date. It appears
        // in the chart as December 2025, so the chart groups entries by date, not by business
        // year.
        eintragen(u.db(), 1, 2026, 3, QDate(2025, 12, 31), 1, 77, 0);  // before the dates shown
        eintragen(u.db(), 2, 2026, 1, QDate(2026, 2, 1), 1, 999, 19); // another company
        Fenster f;
        QCOMPARE(f.f->windowTitle(), QStringLiteral("Kassenbuch"));
        auto* pc = f.w<QTabWidget>(QStringLiteral("pc_kassenbuch"));
        QCOMPARE(QStringList({pc->tabText(0), pc->tabText(1)}), QStringList({"Erfassung", "Einstellungen"}));
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_vondatum"))->date(), QDate(2026, 1, 1));
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_bisdatum"))->date(), QDate(2027, 1, 1));
        QCOMPARE(rasterTitel(f.liste()),
                 QStringList({"M", "Jahr", "ID", "Datum", "Geschäftsvorfall", "Konto", "Steuersatz", "Einnahme",
                              "Ausgabe", "Umsatzsteuer", "Auszug Nr", "Re.Jahr", "Rechnung Nr", "Vorgang", "Zahlungsart"}));
        // Three rows are listed: the two 2026 entries inside the range and the one dated 1 January
        // 2027.
        QCOMPARE(f.kb().recordCount(), 3);
        // VAT is derived from the gross amount and is negative for expenses: 50 − 50 / 1.2 =
        // 8.333, shown as -8,33.
        QCOMPARE(rasterZeile(f.liste(), 0),
                 QStringList({"Ausgabe", "2026", "2", "05.03.2026", "Büromaterial", "Kassa", "20,00", "0,00", "50,00",
                              "-8,33", "", "", "", "", ""}));
        QCOMPARE(rasterZeile(f.liste(), 1).mid(1, 3), QStringList({"2027", "1", "01.01.2027"}));
        // A line break in the text shows as a space, and trip 1 appears by its name. VAT is 100 −
        // 100 / 1.2 = 16.67.
        QCOMPARE(rasterZeile(f.liste(), 2),
                 QStringList({"Einnahme", "2026", "1", "01.01.2026", "Anzahlung Gardasee", "Kassa", "20,00", "100,00",
                              "0,00", "16,67", "", "", "", "Gardasee Frühlingsreise", ""}));
        QCOMPARE(f.fuss(QStringLiteral("Einnahme")), QStringLiteral("110,00"));
        QCOMPARE(f.fuss(QStringLiteral("Ausgabe")), QStringLiteral("50,00"));
        // The unrounded values are summed: 16.666… − 8.333… = 8.333…, shown as 8,33. Summing the
        // rounded cells would give 16.67 − 8.33 = 8,34.
        QCOMPARE(f.fuss(QStringLiteral("Umsatzsteuer")), QStringLiteral("8,33"));

        // The form follows Typ of the row clicked.
        QVERIFY(f.ausgabeSichtbar() && !f.einnahmeSichtbar());
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_ausgabe"))->text(), QStringLiteral("50,00"));
        zeileKlicken(f.liste(), 2);
        QCOMPARE(f.kb().asInt(QStringLiteral("ID")), 1);
        QVERIFY(f.einnahmeSichtbar() && !f.ausgabeSichtbar());
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_einnahme"))->text(), QStringLiteral("100,00"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_vorgang_e"))->currentText(), QStringLiteral("Gardasee Frühlingsreise"));
        // the trip can be taken off the entry again
        auto* vorgang = f.w<QComboBox>(QStringLiteral("cb_vorgang_e"));
        vorgang->setFocus();
        // Up is pressed until the combo reaches index 0, its empty entry, as a user would with the
        // keyboard.
        while (vorgang->currentIndex() > 0)
            QTest::keyClick(vorgang, Qt::Key_Up);
        QCOMPARE(vorgang->currentText(), QString());
        f.knopf(QStringLiteral("btn_uebernehmen"));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
        // Saving with the empty entry stores NULL in ID_VG and gives no message.
        QVERIFY(u.db().scalar(QStringLiteral("select ID_VG from Kassenbuch where Firma = 1 and WirtschaftsJahr = 2026 and ID = 1")).isNull());
        // After the save the combo stays empty rather than showing the old trip again.
        QCOMPARE(vorgang->currentText(), QString());
        zeileKlicken(f.liste(), 0);
        QVERIFY(f.ausgabeSichtbar() && !f.einnahmeSichtbar());

        // The filter bar narrows the rows and their sums; "Alle Einträge"
        // shows every row again.
        QLineEdit* datumsfilter = f.liste()->filterEdit(3);
        // "01.01" in the date filter matches 01.01.2026 and 01.01.2027. QTRY_COMPARE waits until
        // the filter has taken effect.
        tippen(datumsfilter, QStringLiteral("01.01"));
        QTRY_COMPARE(f.kb().recordCount(), 2);
        // The footer follows the filter: 100 + 10 = 110 income, no expense, VAT 16,67 from the
        // first entry alone.
        QCOMPARE(f.fuss(QStringLiteral("Einnahme")), QStringLiteral("110,00"));
        QCOMPARE(f.fuss(QStringLiteral("Ausgabe")), QStringLiteral("0,00"));
        QCOMPARE(f.fuss(QStringLiteral("Umsatzsteuer")), QStringLiteral("16,67"));
        f.knopf(QStringLiteral("btn_alle"));
        // "Alle Einträge" also empties the filter field, not only the row set.
        QCOMPARE(f.kb().recordCount(), 3);
        QVERIFY(datumsfilter->text().isEmpty());
        QCOMPARE(f.fuss(QStringLiteral("Ausgabe")), QStringLiteral("50,00"));

        // The chart of this year beside the previous one.
        auto* jahr = f.w<QComboBox>(QStringLiteral("cb_jahr"));
        // Six years are offered, from the clock's year 2026 down to 2021.
        QCOMPARE(jahr->count(), 6);
        QCOMPARE(jahr->itemText(0), QStringLiteral("2026"));
        QCOMPARE(jahr->itemText(5), QStringLiteral("2021"));
        QCOMPARE(f.chart()->title(), QStringLiteral("Kassenbuch Statistik 2026"));
        // Each line holds twelve months, with 0 where nothing was booked. The 10 dated 2027 does
        // not count for 2026.
        QCOMPARE(f.linie(QStringLiteral("Einnahmen")), monate({{1, 100}}));
        QCOMPARE(f.linie(QStringLiteral("Ausgaben")), monate({{3, 50}}));
        QCOMPARE(f.linie(QStringLiteral("Einnahmen Vorjahr")), monate({{12, 77}}));
        QStringList farben;
        for (QAbstractSeries* r : f.chart()->series())
            farben << r->name() + u' ' + static_cast<QLineSeries*>(r)->pen().color().name();
        QCOMPARE(farben, QStringList({"Einnahmen #00a000", "Ausgaben #dc0000", "Einnahmen Vorjahr #e6c800"}));
        auto* achse = qobject_cast<QBarCategoryAxis*>(f.chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(achse);
        // The axis labels are compared literally as the code sets them.
        QCOMPARE(achse->categories(),
                 QStringList({"Jä", "Fe", "Mä", "Ap", "Ma", "Ju", "Jl", "Au", "Se", "Ok", "No", "De"}));
        // After the click, the keys go to whatever has focus, the open list. Down and Return pick
        // the year below, 2025.
        mausklick(jahr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // For 2025 the December entry becomes the current year, and its own previous year, 2024,
        // is all zeros.
        QTRY_COMPARE(f.chart()->title(), QStringLiteral("Kassenbuch Statistik 2025"));
        QCOMPARE(f.linie(QStringLiteral("Einnahmen")), monate({{12, 77}}));
        QCOMPARE(f.linie(QStringLiteral("Einnahmen Vorjahr")), monate({}));
        QVERIFY(!f.w<QChartView>(QStringLiteral("ch_statistik"))->grab().isNull());

        // "Anzeigen" reads another range, both days included.
        f.w<QDateEdit>(QStringLiteral("ed_vondatum"))->setDate(QDate(2025, 12, 31));
        f.w<QDateEdit>(QStringLiteral("ed_bisdatum"))->setDate(QDate(2026, 1, 1));
        f.knopf(QStringLiteral("btn_anzeigen"));
        QCOMPARE(f.kb().recordCount(), 2);
        QCOMPARE(f.fuss(QStringLiteral("Einnahme")), QStringLiteral("177,00"));

        f.knopf(QStringLiteral("btn_hilfe"));
        // The help button passes topic 7000 and nothing else.
        QCOMPARE(s.helpTopics, QList<int>({7000}));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
    }

    // New entries through the buttons: presets, the amount typed in German
    // notation, bad amounts refused with the entry kept, cancel and delete.
    void buchungenErfassenUndLoeschen() {
        // Without demo data the cash book starts empty, and the period preset comes from the
        // settings.
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 5, 6), QTime(10, 0));
        const int periode = TEinstellungen::instanz().periodeRe().toInt();
        Fenster f;
        QVERIFY(f.kb().isEmpty());
        f.knopf(QStringLiteral("btn_neue_einnahme"));
        QCOMPARE(f.kb().state(), DataSet::State::Insert);
        QVERIFY(f.einnahmeSichtbar() && !f.ausgabeSichtbar());
        // A new income puts focus on the amount field, so the schreiben below types there.
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("ed_einnahme")));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_mwst_e"))->currentText(), QStringLiteral("19,00"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_konto_e"))->currentText(), QStringLiteral("Hausbank 12345678"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_zahlungsart_e"))->currentText(), QStringLiteral("Bar"));
        // Today's date comes from the fixed clock.
        QCOMPARE(f.w<QDateEdit>(QStringLiteral("ed_datum_e"))->date(), QDate(2026, 5, 6));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_periode_e"))->text(), QString::number(periode));
        // German notation: "119,50" is stored as 119.5.
        schreiben(QApplication::focusWidget(), QStringLiteral("119,50"));
        tippen(f.w(QStringLiteral("me_buchungstext_e")), QStringLiteral("Zahlung Müller"));
        tippen(f.w(QStringLiteral("ed_rechnungsnummer_e")), QStringLiteral("17"));
        f.knopf(QStringLiteral("btn_uebernehmen"));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
        QCOMPARE(f.kb().state(), DataSet::State::Browse);
        QCOMPARE(feld(u, 2026, 1, QStringLiteral("Einnahme")).toDouble(), 119.5);
        QCOMPARE(feld(u, 2026, 1, QStringLiteral("Ausgabe")).toDouble(), 0.0);
        QCOMPARE(feld(u, 2026, 1, QStringLiteral("Typ")).toInt(), 1);
        QCOMPARE(feld(u, 2026, 1, QStringLiteral("MwSt")).toDouble(), 19.0);
        QCOMPARE(feld(u, 2026, 1, QStringLiteral("Periode")).toInt(), periode);
        QCOMPARE(feld(u, 2026, 1, QStringLiteral("Rechnungsnummer")).toInt(), 17);
        QCOMPARE(feld(u, 2026, 1, QStringLiteral("Buchungstext")).toString(), QStringLiteral("Zahlung Müller"));
        // After saving, focus returns to the button that started the entry, ready for the next
        // one.
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("btn_neue_einnahme")));
        QCOMPARE(f.fuss(QStringLiteral("Einnahme")), QStringLiteral("119,50"));
        // 119.5 − 119.5 / 1.19 = 19.0798, shown as 19,08 in both the footer and the row.
        QCOMPARE(f.fuss(QStringLiteral("Umsatzsteuer")), QStringLiteral("19,08"));
        QCOMPARE(rasterZeile(f.liste(), 0).at(9), QStringLiteral("19,08"));
        QCOMPARE(f.linie(QStringLiteral("Einnahmen")), monate({{5, 119.5}})); // the chart follows the save

        // An expense: bad amounts and numbers are refused, the entry stays.
        f.knopf(QStringLiteral("btn_neue_ausgabe"));
        QVERIFY(f.ausgabeSichtbar() && !f.einnahmeSichtbar());
        // This environment has no expense accounts, so the expense account combo stays empty.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_konto_a"))->currentText(), QString()); // no expense accounts
        // Each case gives the field, the text typed and the one exact message it must produce.
        const struct {
            QString feld, text, meldung;
        } falsch[] = {
            {QStringLiteral("ed_ausgabe"), QStringLiteral("12a"),
             QStringLiteral("\"12a\" ist kein gültiger Betrag für \"Ausgabe\".\r\rErlaubt ist ein Betrag mit höchstens "
                            "zwei Nachkommastellen, zum Beispiel 1.234,50.")},
            {QStringLiteral("ed_ausgabe"), QStringLiteral("1,234"),
             QStringLiteral("\"1,234\" ist kein gültiger Betrag für \"Ausgabe\".\r\rErlaubt ist ein Betrag mit höchstens "
                            "zwei Nachkommastellen, zum Beispiel 1.234,50.")},
            {QStringLiteral("ed_periode_a"), QStringLiteral("20x4"), QStringLiteral("\"20x4\" ist kein gültiger Integerwert")},
        };
        for (const auto& fall : falsch) {
            // Clearing first leaves only this case's message in messageTexts.
            s.clear();
            tippen(f.w(fall.feld), fall.text);
            f.knopf(QStringLiteral("btn_uebernehmen"));
            QCOMPARE(s.messageTexts(), QStringList({fall.meldung}));
            QCOMPARE(f.kb().state(), DataSet::State::Insert);
            // A refusal keeps the entry in Insert, leaves the typed text in the field and writes
            // nothing; only the earlier income is in the table.
            QCOMPARE(f.w<QLineEdit>(fall.feld)->text(), fall.text);
            QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch")), 1);
            // The amount is emptied for the next case. The period gets 2025, which the expense
            // saved below carries.
            tippen(f.w(fall.feld), fall.feld == QLatin1String("ed_periode_a") ? QStringLiteral("2025") : QString());
        }
        // A thousands dot with one decimal is accepted: "1.234,5" becomes 1234.5.
        tippen(f.w(QStringLiteral("ed_ausgabe")), QStringLiteral("1.234,5"));
        f.knopf(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(f.kb().state(), DataSet::State::Browse);
        QCOMPARE(feld(u, 2026, 2, QStringLiteral("Ausgabe")).toDouble(), 1234.5);
        QCOMPARE(feld(u, 2026, 2, QStringLiteral("Einnahme")).toDouble(), 0.0);
        QCOMPARE(feld(u, 2026, 2, QStringLiteral("Periode")).toInt(), 2025);
        QCOMPARE(QApplication::focusWidget(), f.w(QStringLiteral("btn_neue_ausgabe")));
        QCOMPARE(f.fuss(QStringLiteral("Ausgabe")), QStringLiteral("1.234,50"));

        // Cancel throws the started entry away.
        f.knopf(QStringLiteral("btn_neue_einnahme"));
        // Focus is on the new income's amount, so "5" goes there before Cancel drops the whole
        // entry.
        schreiben(QApplication::focusWidget(), QStringLiteral("5"));
        f.knopf(QStringLiteral("btn_abbrechen"));
        QCOMPARE(f.kb().state(), DataSet::State::Browse);
        QCOMPARE(f.kb().recordCount(), 2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch")), 2);

        // Delete asks first; No keeps the entry.
        zeileKlicken(f.liste(), 0);
        const int id = f.kb().asInt(QStringLiteral("ID"));
        s.clear();
        // The queued false answers the delete question with No.
        s.answers.enqueue(false);
        f.knopf(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Buchung wirklich löschen?"));
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch")), 2);
        s.answers.enqueue(true);
        f.knopf(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch where ID = :i"), {{QStringLiteral("i"), id}}), 0);
        QCOMPARE(f.kb().recordCount(), 1);
        // Deleting ID 2, the expense, leaves 0,00 in the expense footer. Deleting ID 1, the
        // income, keeps 1.234,50 and empties the chart's income line.
        QCOMPARE(f.fuss(QStringLiteral("Ausgabe")), id == 2 ? QStringLiteral("0,00") : QStringLiteral("1.234,50"));
        QCOMPARE(f.linie(QStringLiteral("Einnahmen")), id == 1 ? monate({}) : monate({{5, 119.5}}));
        QVERIFY(s.messages.isEmpty());
    }

    // The settings tab: a business year that is no whole number starts no
    // entry; empty lists preset nothing; the values and the renamed label
    // come back in the next cash book.
    void einstellungen() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 5, 6), QTime(10, 0));
        {
            Fenster f;
            auto* pc = f.w<QTabWidget>(QStringLiteral("pc_kassenbuch"));
            // The business year defaults to the clock's year.
            QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_wirtschaftsjahr"))->text(), QStringLiteral("2026"));
            QCOMPARE(f.w<QPlainTextEdit>(QStringLiteral("me_zahlungsarten"))->toPlainText(),
                     QStringLiteral("Bar\nBanküberweisung\nBankomatkarte\nKreditkarte\nRechnung\nBankeinzug\nGuthaben"));
            pc->setCurrentIndex(1);
            // A business year that is no whole number is only refused when an entry is started,
            // with the integer message. No entry is created then.
            tippen(f.w(QStringLiteral("ed_wirtschaftsjahr")), QStringLiteral("20x4"));
            pc->setCurrentIndex(0);
            f.knopf(QStringLiteral("btn_neue_einnahme"));
            QCOMPARE(s.messageTexts(), QStringList({"\"20x4\" ist kein gültiger Integerwert"}));
            QCOMPARE(f.kb().state(), DataSet::State::Browse);
            QVERIFY(f.kb().isEmpty());

            pc->setCurrentIndex(1);
            tippen(f.w(QStringLiteral("ed_wirtschaftsjahr")), QStringLiteral("2030"));
            // An empty account list and a payment list of blank lines preset nothing, so Konto and
            // Zahlungsart stay NULL in the new entry.
            f.w<QPlainTextEdit>(QStringLiteral("me_konten_einnahmen"))->clear();
            f.w<QPlainTextEdit>(QStringLiteral("me_zahlungsarten"))->setPlainText(QStringLiteral("\n  \n"));
            tippen(f.w(QStringLiteral("ed_bezeichnung_auszugsnummer")), QStringLiteral("Beleg Nr"));
            // The renamed label applies only to the expense form; the income form keeps
            // "Auszugsnummer".
            QCOMPARE(f.w<QLabel>(QStringLiteral("lbl_auszugsnummer_a"))->text(), QStringLiteral("Beleg Nr"));
            QCOMPARE(f.w<QLabel>(QStringLiteral("lbl_auszugsnummer_e"))->text(), QStringLiteral("Auszugsnummer"));
            pc->setCurrentIndex(0);
            s.clear();
            f.knopf(QStringLiteral("btn_neue_einnahme"));
            QCOMPARE(f.kb().state(), DataSet::State::Insert);
            QCOMPARE(f.kb().asInt(QStringLiteral("WirtschaftsJahr")), 2030);
            QVERIFY(f.kb().isNull(QStringLiteral("Konto")));
            QVERIFY(f.kb().isNull(QStringLiteral("Zahlungsart")));
            // The VAT preset of 19 does not depend on these lists.
            QCOMPARE(f.kb().asDouble(QStringLiteral("MwSt")), 19.0);
            // closing does not save the pending entry
            f.f->close();
            QCOMPARE(u.anzahl(QStringLiteral("select * from Kassenbuch")), 0);
        }
        // A new window reads back what the previous one changed: the year, the label and the empty
        // account list.
        Fenster g;
        QCOMPARE(g.w<QLineEdit>(QStringLiteral("ed_wirtschaftsjahr"))->text(), QStringLiteral("2030"));
        QCOMPARE(g.w<QLabel>(QStringLiteral("lbl_auszugsnummer_a"))->text(), QStringLiteral("Beleg Nr"));
        QCOMPARE(g.w<QComboBox>(QStringLiteral("cb_konto_e"))->count(), 0);
        QVERIFY(s.messages.isEmpty());
    }

    // A payment started while its caller runs modally: the cash book opens
    // beside it with a started income, takes clicks and keys, and saves the
    // caller's trip, period and invoice number with the amount.
    void buchungNebenModalemAufrufer() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        int geschlossen = 0;
        // The static close hook counts closings. It is reset at the end so later tests are not
        // affected.
        Tfrm_kassenbuch::setBeimSchliessen([&] { ++geschlossen; });
        // The caller runs modally via exec below. The work is scheduled inside that loop, so the
        // cash book must work beside a modal window.
        QDialog aufrufer;
        aufrufer.resize(300, 200);
        // The QPointer becomes null once the cash book deletes itself after closing, which the
        // test checks after the deferred deletes.
        QPointer<Tfrm_kassenbuch> kasse;
        bool gespeichert = false;
        auto arbeit = [&] {
            TBuchungsVorgabe v;
            v.ID_VG = 2;
            v.Periode = 2024;
            v.Rechnungsnummer = 17;
            // The presets are trip 2, period 2024 and invoice 17, with the income form already
            // started.
            kasse = Tfrm_kassenbuch::buchungBeginnen(Buchungsart::Einnahme, v, &aufrufer);
            QVERIFY(QTest::qWaitForWindowExposed(kasse));
            // Not modal, so the cash book takes input while the caller's modal loop is running.
            QVERIFY(!kasse->isModal());
            QCOMPARE(kasse->findChild<QWidget*>(QStringLiteral("pn_einnahme"))->isVisible(), true);
            auto* betrag = kasse->findChild<QLineEdit*>(QStringLiteral("ed_einnahme"));
            QCOMPARE(kasse->findChild<QComboBox*>(QStringLiteral("cb_vorgang_e"))->currentText(),
                     QStringLiteral("Wien Adventzauber"));
            QCOMPARE(kasse->findChild<QLineEdit*>(QStringLiteral("ed_periode_e"))->text(), QStringLiteral("2024"));
            QCOMPARE(kasse->findChild<QLineEdit*>(QStringLiteral("ed_rechnungsnummer_e"))->text(), QStringLiteral("17"));
            mausklick(betrag);
            schreiben(betrag, QStringLiteral("200"));
            mausklick(kasse->findChild<QPushButton*>(QStringLiteral("btn_uebernehmen")));
            // Read right after the save click, before the window closes.
            gespeichert = u.anzahl(QStringLiteral("select * from Kassenbuch")) == 1;
            mausklick(kasse->findChild<QPushButton*>(QStringLiteral("btn_schliessen")));
        };
        // Whatever the checks find, both windows close, so nothing hangs.
        QTimer::singleShot(0, &aufrufer, [&] {
            arbeit();
            if (kasse)
                kasse->close();
            aufrufer.accept();
        });
        aufrufer.exec();
        QVERIFY(gespeichert);
        // Flushing the deferred deletions lets the closed cash book be freed before the pointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!kasse); // freed on closing
        QCOMPARE(geschlossen, 1);
        Tfrm_kassenbuch::setBeimSchliessen({});
        QSqlQuery q = u.db().query(QStringLiteral("select ID_VG, Periode, Rechnungsnummer, Einnahme, Typ from Kassenbuch"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 2024);
        QCOMPARE(q.value(2).toInt(), 17);
        QCOMPARE(q.value(3).toDouble(), 200.0);
        // Typ 1 marks an income, as in eintragen.
        QCOMPARE(q.value(4).toInt(), 1);
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messageTexts().join(u'\n')));
    }

    // "Export" hands the listed rows to the export dialog.
    void exportOeffnetDenDialog() {
        TestUmgebung u;
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 5, 6), QTime(10, 0));
        Fenster f;
        // With no rows listed no dialog opens. No timer is armed yet, so a modal dialog here would
        // block the test.
        f.knopf(QStringLiteral("btn_export")); // nothing listed: nothing opens
        eintragen(u.db(), 1, 2026, 1, QDate(2026, 2, 1), 1, 1234.5, 19);
        // The entry is inserted after opening, so "Anzeigen" has to read it in.
        f.knopf(QStringLiteral("btn_anzeigen"));
        QString name, zeilen;
        // Fires inside the export dialog's modal loop, records its name and row label, and rejects
        // it so the click returns.
        QTimer::singleShot(0, f.f.get(), [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                name = dialog->objectName();
                if (auto* l = dialog->findChild<QLabel*>(QStringLiteral("lbl_zeilen")))
                    zeilen = l->text();
                dialog->reject();
            }
        });
        f.knopf(QStringLiteral("btn_export"));
        QCOMPARE(name, QStringLiteral("frm_export"));
        QCOMPARE(zeilen, QStringLiteral("1 Zeilen"));
        // The export is built from the listed data set: one row, 15 columns as in the list.
        // Amounts get thousands separators and the currency, and dates use German order.
        const ExportTabelle t = KassenbuchExport(f.kb());
        QCOMPARE(t.zeilen, 1);
        QCOMPARE(t.spalten.size(), 15);
        QCOMPARE(exportText(t.wert(0, 7), t.spalten.at(7).art), QStringLiteral("1.234,50 €"));
        QCOMPARE(exportText(t.wert(0, 3), t.spalten.at(3).art), QStringLiteral("01.02.2026"));
    }
};

QTEST_MAIN(tst_kassenbuch)
#include "tst_kassenbuch.moc"
