// The texts of a document: the header and closing text written in
// frm_kopftext (handed over or left as they were), the additional text of
// a position in frm_texteerfassen with a text module dropped in, the tab
// "Textbausteine" that keeps the modules, and what of it all the saved
// invoice or registration prints.
#include "core/einstellungen.h"
#include "core/udm_main.h"
#include "documents/texte_logik.h"
#include "documents/u_rechnungen.h"
#include "documents/udm_rechnungen.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/navigator.h"
#include "platform/richtexteditor.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <type_traits>

using namespace zelvano;
using namespace zelvano::test;

namespace {

const QString kKopfVorschlag = QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen.");
const QString kFussVorschlag = QStringLiteral("Bitte den Betrag innerhalb von 14 Tagen überweisen");

QString pdfText(const QString& datei) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void doppelklick(DataGrid* grid, int zeile) {
    QTableView* v = grid->view();
    const QModelIndex idx = v->model()->index(zeile, 0);
    v->scrollTo(idx);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
}

// Clicks `knopf`, which opens a modal dialog of type D, and runs `im` on
// that dialog while the caller waits in exec(). A dialog still open after
// `im` is closed with Escape, as a user would.
template <typename D = QDialog>
bool imDialog(QWidget* knopf, const std::type_identity_t<std::function<void(D*)>>& im) {
    bool gesehen = false;
    QTimer::singleShot(0, knopf, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<D*>(modal);
        if (d && modal->window() != knopf->window()) {
            gesehen = true;
            im(d);
        }
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != knopf->window())
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    mausklick(knopf);
    return gesehen;
}

class Fenster {
public:
    explicit Fenster(bool rechnungen = true) : f(Tfrm_rechnungen::erzeugen(rechnungen)) {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.data()));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.data()));
    }
    ~Fenster() {
        delete f.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Tfrm_rechnungen* operator->() const { return f.data(); }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.data(), name);
    }
    DataSet& pos() const { return *w<DataSet>("tbl_positionen"); }
    // The header of customer 3 on trip 1, accepted, and one position typed.
    void beleg(const QString& artikel) const {
        w<QLineEdit>("ed_kunde_re")->setText(QStringLiteral("3"));
        w<QLineEdit>("ed_vorgang")->setText(QStringLiteral("1"));
        w<QLineEdit>("ed_buchungsnummer")->setText(QStringLiteral("GS-2027-01"));
        mausklick(w("btn_kopfdaten"));
        auto* ed = w<QLineEdit>("ed_artikel");
        ed->setFocus();
        schreiben(ed, artikel);
        QTest::keyClick(ed, Qt::Key_Tab);
        w<QDoubleSpinBox>("ed_menge")->setValue(2);
        w<QLineEdit>("ed_text")->setFocus();
    }

    QPointer<Tfrm_rechnungen> f;
};

void einrichten() {
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), QStringLiteral("2027"));
}

QStringList spalte(DataGrid* grid) {
    QStringList l;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        l << grid->model()->index(r, 0).data().toString();
    return l;
}

} // namespace

class tst_texte : public QObject {
    Q_OBJECT
private slots:
    void zeilen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("verbunden");
        QTest::newRow("empty: no line") << "" << QStringList() << "";
        QTest::newRow("one line") << "Danke" << QStringList{"Danke"} << "Danke";
        QTest::newRow("trailing break starts no line") << "a\nb\n" << QStringList{"a", "b"} << "a\nb";
        QTest::newRow("empty lines inside stay") << "a\n\nb" << QStringList{"a", "", "b"} << "a\n\nb";
        QTest::newRow("CR LF and CR") << "a\r\nb\rc" << QStringList{"a", "b", "c"} << "a\nb\nc";
        QTest::newRow("a single break is one empty line") << "\n" << QStringList{""} << "";
    }
    void zeilen() {
        QFETCH(QString, text);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, verbunden);
        QCOMPARE(TextZeilen(text), zeilen);
        QCOMPARE(ZeilenVerbinden(TextZeilen(text)), verbunden);
    }

    // "Kopftext" and "Abschlusstext": captions from the text table, the
    // lines of the document in the memo, Enter a new line there,
    // "Schliessen" keeps the old text, the hand-over replaces it (an empty
    // memo empties it); saved into every row and printed, an empty header
    // without its region.
    void kopfUndAbschlusstext() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        // only while positions are entered
        QVERIFY(f.w("btn_kopftext")->isVisible());
        QVERIFY(!f.w("btn_kopftext")->isEnabled());
        f.beleg(QStringLiteral("BUS01"));
        QCOMPARE(f->zustand().kopftext, kKopfVorschlag);

        // typed, then "Schliessen": nothing changes
        QVERIFY(imDialog(f.w("btn_kopftext"), [&](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frm_kopftext"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Kopftext erstellen"));
            QCOMPARE(kind<QPushButton>(d, "btn_uebergeben")->text(), QStringLiteral("K O P F T E X T    Ü B E R G E B E N"));
            QCOMPARE(kind<QPushButton>(d, "btn_schliessen")->text(), QStringLiteral("Schliessen"));
            auto* memo = kind<QPlainTextEdit>(d, "rt_text");
            QCOMPARE(d->focusWidget(), memo);
            QCOMPARE(memo->toPlainText(), kKopfVorschlag);
            memo->selectAll();
            schreiben(memo, QStringLiteral("Verworfen"));
            mausklick(kind<QPushButton>(d, "btn_schliessen"));
        }));
        QCOMPARE(f->zustand().kopftext, kKopfVorschlag);
        // Escape leaves it as well
        QVERIFY(imDialog(f.w("btn_kopftext"), [&](QDialog* d) {
            schreiben(kind<QPlainTextEdit>(d, "rt_text"), QStringLiteral("auch verworfen"));
        }));
        QCOMPARE(f->zustand().kopftext, kKopfVorschlag);

        // handed over: two lines, Enter made the break inside the memo
        QVERIFY(imDialog(f.w("btn_kopftext"), [&](QDialog* d) {
            auto* memo = kind<QPlainTextEdit>(d, "rt_text");
            QCOMPARE(memo->toPlainText(), kKopfVorschlag);
            memo->selectAll();
            schreiben(memo, QStringLiteral("Liebe Gäste,"));
            QTest::keyClick(memo, Qt::Key_Return);
            schreiben(memo, QStringLiteral("Ihre Reise nach Südtirol"));
            QVERIFY(d->isVisible());
            mausklick(kind<QPushButton>(d, "btn_uebergeben"));
        }));
        QCOMPARE(f->zustand().kopftext, QStringLiteral("Liebe Gäste,\nIhre Reise nach Südtirol"));

        // the footer: its own captions; an emptied memo empties the text
        QVERIFY(imDialog(f.w("btn_abschlusstext"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Abschlusstext erstellen'"));
            QCOMPARE(kind<QPushButton>(d, "btn_uebergeben")->text(), QStringLiteral("F U S S T E X T    Ü B E R G E B E N"));
            auto* memo = kind<QPlainTextEdit>(d, "rt_text");
            QCOMPARE(memo->toPlainText(), kFussVorschlag);
            memo->selectAll();
            QTest::keyClick(memo, Qt::Key_Delete);
            mausklick(kind<QPushButton>(d, "btn_uebergeben"));
        }));
        QCOMPARE(f->zustand().fusstext, QString());
        QCOMPARE(f->zustand().kopftext, QStringLiteral("Liebe Gäste,\nIhre Reise nach Südtirol"));
        QVERIFY(s.messages.isEmpty());

        mausklick(f.w("btn_ohnedruck"));
        QCOMPARE(s.messageTexts(), QStringList({"Rechnung wurde abgespeichert."}));
        QCOMPARE(u.db().scalar(QStringLiteral("select Kopftext from Artikelpositionen where Rechnung_nr = 1")).toString(),
                 QStringLiteral("Liebe Gäste,\nIhre Reise nach Südtirol"));
        QCOMPARE(u.db().scalar(QStringLiteral("select Fusstext from Artikelpositionen where Rechnung_nr = 1")).toString(),
                 QString());
        const QString text = pdfText(u.ordner() + QStringLiteral("EMAILS/RechnungNr_1.pdf"));
        QVERIFY2(text.contains(QStringLiteral("Liebe Gäste,")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Ihre Reise nach Südtirol")));
        QVERIFY(!text.contains(kFussVorschlag));
        QVERIFY(text.contains(QStringLiteral("Busplatz Standard")));

        // the next document starts with the proposals again; handing over an
        // empty header prints no header region
        f.beleg(QStringLiteral("BUS01"));
        QCOMPARE(f->zustand().kopftext, kKopfVorschlag);
        QVERIFY(imDialog(f.w("btn_kopftext"), [&](QDialog* d) {
            kind<QPlainTextEdit>(d, "rt_text")->clear();
            mausklick(kind<QPushButton>(d, "btn_uebergeben"));
        }));
        QCOMPARE(f->zustand().kopftext, QString());
        mausklick(f.w("btn_ohnedruck"));
        const report::RenderedReport r = dm_rechnungen.BelegRendern(Belegart::Rechnung, 1, 2027, 2);
        QCOMPARE(r.pageCount(), 1);
        QVERIFY(r.elementRectMm(0, QStringLiteral("re_kopftext")).isNull());
        QCOMPARE(r.elementText(0, QStringLiteral("re_fusstext")), kFussVorschlag);
        const QString ohneKopf = pdfText(u.ordner() + QStringLiteral("EMAILS/RechnungNr_2.pdf"));
        QVERIFY2(!ohneKopf.contains(QStringLiteral("Herzlichen Dank")), qPrintable(ohneKopf));
        QVERIFY(ohneKopf.contains(kFussVorschlag));
    }

    // The caption-less button of the position editor: the current row's
    // additional text in the editor with the bar (Arial 10 by default),
    // a module's double click replaces the text, both buttons close, the
    // focus goes to the position's text; the registration prints it.
    void zusatztextAusTextbaustein() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f(false);
        f.beleg(QStringLiteral("BUS01"));
        auto* knopf = f.w<QPushButton>("btn_zusatztext");
        QVERIFY(knopf->isVisible() && knopf->isEnabled());
        QVERIFY(knopf->text().isEmpty());
        const QString stornoBeginn = QStringLiteral("Bis 30 Tage vor Reiseantritt");

        QVERIFY(imDialog(knopf, [&](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frm_texteerfassen"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Texte erfassen"));
            auto* rt = kind<RichTextEditor>(d, "rt_text");
            QCOMPARE(d->focusWidget(), rt->editor());
            QCOMPARE(rt->editor()->toPlainText(), QString());
            // Arial, or what the system shows for it
            QCOMPARE(rt->editor()->document()->defaultFont().family(), QStringLiteral("Arial"));
            QCOMPARE(rt->fontBox()->currentFont().family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
            QCOMPARE(rt->sizeBox()->currentText(), QStringLiteral("10"));
            QVERIFY(rt->bulletsButton()->isHidden());
            QCOMPARE(kind<QPushButton>(d, "btn_uebergeben")->text(), QStringLiteral("T E X T    Ü B E R G E B E N"));
            auto* grid = kind<DataGrid>(d, "gr_bausteine");
            QVERIFY(kind<DataSet>(d, "tbl_textbausteine")->isOpen());
            QCOMPARE(rasterTitel(grid), QStringList({"Textbaustein"}));
            QCOMPARE(spalte(grid), QStringList({"Reiseunterlagen", "Stornobedingungen", "Zahlungsbedingungen"}));
            // typing writes through to the row
            schreiben(rt->editor(), QStringLiteral("Eigener Text"));
            QVERIFY(f.pos().asString(QStringLiteral("Zusatztext1")).contains(QStringLiteral("Eigener Text")));
            // the module replaces it
            doppelklick(grid, 1);
            QCOMPARE(rt->editor()->toPlainText(), stornoBeginn + QStringLiteral(
                                                      " 10 %, bis 14 Tage 30 %, danach 60 % des Reisepreises."));
            QVERIFY(f.pos().isEditing());
            mausklick(kind<QPushButton>(d, "btn_uebergeben"));
            QVERIFY(!d->isVisible());
            QVERIFY(!kind<DataSet>(d, "tbl_textbausteine")->isOpen());
        }));
        QCOMPARE(f->focusWidget(), f.w<QLineEdit>("ed_text"));
        QCOMPARE(f.pos().asString(QStringLiteral("Zusatztext1")),
                 QStringLiteral("<p>Bis 30 Tage vor Reiseantritt 10 %, bis 14 Tage 30 %, danach 60 % des "
                                "Reisepreises.</p>"));

        // opened again it shows the row's text; "Schliessen" closes as well,
        // a changed format is kept
        QVERIFY(imDialog(knopf, [&](QDialog* d) {
            auto* rt = kind<RichTextEditor>(d, "rt_text");
            QVERIFY(rt->editor()->toPlainText().startsWith(stornoBeginn));
            rt->editor()->selectAll();
            rt->boldButton()->click();
            mausklick(kind<QPushButton>(d, "btn_schliessen"));
            QVERIFY(!d->isVisible());
        }));
        QVERIFY(f.pos().asString(QStringLiteral("Zusatztext1")).contains(QStringLiteral("font-weight")));

        mausklick(f.w("btn_ohnedruck"));
        QCOMPARE(s.messageTexts(), QStringList({"Anmeldung wurde abgespeichert."}));
        const int nummer =
            u.db().scalar(QStringLiteral("select max(Angebot_nr) from Artikelpositionen where Periode_an = 2027")).toInt();
        QVERIFY(u.db()
                    .scalar(QStringLiteral("select Zusatztext1 from Artikelpositionen where Angebot_nr = :n and "
                                           "Periode_an = 2027"),
                            {{QStringLiteral("n"), nummer}})
                    .toString()
                    .contains(stornoBeginn));
        const QString text = pdfText(u.ordner() + QStringLiteral("EMAILS/AnmeldungNr_%1.pdf").arg(nummer));
        QVERIFY2(text.contains(stornoBeginn), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Anmeldung Nr.")));
        QVERIFY(text.contains(kKopfVorschlag));
        // the module itself is a copy's source only
        QCOMPARE(u.anzahl(QStringLiteral("select * from Textbausteine")), 3);
        QVERIFY(s.messages.size() == 1);
    }

    // The tab "Textbausteine": open only while shown; a new module named
    // "neuer Baustein" with its name typed into the list, "Übernehmen",
    // "Abbrechen", the question before deleting, the navigator, and a
    // pending text stored when the tab is left.
    void textbausteinePflegen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        auto* reiter = f.w<QTabWidget>("pc_rechnungen");
        auto* seite = f.w("ts_textbausteine");
        QCOMPARE(reiter->tabText(reiter->indexOf(seite)), QStringLiteral("Textbausteine"));
        auto& tabelle = *kind<DataSet>(seite, "tbl_textbausteine");
        QVERIFY(!tabelle.isOpen());
        reiter->setCurrentWidget(seite);
        QVERIFY(tabelle.isOpen());
        auto* grid = kind<DataGrid>(seite, "gr_textbausteine");
        auto* rt = kind<RichTextEditor>(seite, "re_b_text");
        QCOMPARE(rasterTitel(grid), QStringList({"Textbaustein"}));
        QCOMPARE(spalte(grid), QStringList({"Reiseunterlagen", "Stornobedingungen", "Zahlungsbedingungen"}));
        QVERIFY(rt->bulletsButton()->isVisible());
        QCOMPARE(rt->sizeBox()->currentText(), QStringLiteral("10"));
        QVERIFY(rt->editor()->toPlainText().startsWith(QStringLiteral("Ihre Reiseunterlagen")));
        for (auto [name, text] : {std::pair{"btn_neuerbaustein", "neuer Baustein"}, {"btn_bausteinuebernehmen", "Übernehmen"},
                                  {"btn_bausteinloeschen", "Baustein löschen"}, {"btn_bausteinabbrechen", "Abbrechen"}})
            QCOMPARE(kind<QPushButton>(seite, QString::fromLatin1(name))->text(), QString::fromUtf8(text));

        // the navigator
        auto* nav = kind<Navigator>(seite, "nav_textbausteine");
        mausklick(nav->button(Navigator::Button::Last));
        QCOMPARE(tabelle.currentIndex(), 2);
        QVERIFY(rt->editor()->toPlainText().startsWith(QStringLiteral("Anzahlung 20 %")));
        mausklick(nav->button(Navigator::Button::Prior));
        QCOMPARE(tabelle.asString(QStringLiteral("Baustein")), QStringLiteral("Stornobedingungen"));
        mausklick(nav->button(Navigator::Button::First));
        QCOMPARE(tabelle.currentIndex(), 0);

        // a new module: named in the list, its text in the editor, "Übernehmen"
        mausklick(kind<QPushButton>(seite, "btn_neuerbaustein"));
        QCOMPARE(tabelle.asString(QStringLiteral("Baustein")), QStringLiteral("neuer Baustein"));
        QCOMPARE(QApplication::focusWidget(), grid->view());
        QCOMPARE(grid->view()->currentIndex().row(), tabelle.currentIndex());
        // the first key opens the cell's editor, which takes the rest
        QTest::keyClick(grid->view(), 'A');
        schreiben(QApplication::focusWidget(), QStringLiteral("nreise"));
        // Enter hands the cell over once the event loop runs
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(u.db().scalar(QStringLiteral("select count(*) from Textbausteine where Baustein = 'Anreise'")).toInt(), 1);
        rt->editor()->setFocus();
        schreiben(rt->editor(), QStringLiteral("Treffpunkt Bahnhof"));
        QVERIFY(tabelle.isEditing());
        mausklick(kind<QPushButton>(seite, "btn_bausteinuebernehmen"));
        QVERIFY(!tabelle.isEditing());
        QCOMPARE(QApplication::focusWidget(), kind<QPushButton>(seite, "btn_neuerbaustein"));
        const QString gespeichert =
            u.db().scalar(QStringLiteral("select B_Text from Textbausteine where Baustein = 'Anreise'")).toString();
        QVERIFY(gespeichert.contains(QStringLiteral("Treffpunkt Bahnhof")));
        QVERIFY(gespeichert.contains(QStringLiteral("Arial")));

        // "Abbrechen" drops what was typed since
        rt->editor()->setFocus();
        schreiben(rt->editor(), QStringLiteral(" um 6 Uhr"));
        mausklick(kind<QPushButton>(seite, "btn_bausteinabbrechen"));
        QVERIFY(!tabelle.isEditing());
        QCOMPARE(rt->editor()->toPlainText(), QStringLiteral("Treffpunkt Bahnhof"));

        // deleting asks; "No" keeps the module, "Yes" deletes it
        mausklick(kind<QPushButton>(seite, "btn_bausteinloeschen"));
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions[0].text, QStringLiteral("Textbaustein wirklich löschen ?"));
        QCOMPARE(s.questions[0].title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Textbausteine")), 4);
        s.answers.enqueue(true);
        mausklick(kind<QPushButton>(seite, "btn_bausteinloeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Textbausteine where Baustein = 'Anreise'")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Textbausteine")), 3);
        // an unsaved new module is simply dropped
        mausklick(kind<QPushButton>(seite, "btn_neuerbaustein"));
        s.answers.enqueue(true);
        mausklick(kind<QPushButton>(seite, "btn_bausteinloeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Textbausteine")), 3);
        QCOMPARE(tabelle.recordCount(), 3);

        // leaving the tab stores a pending text and closes the table
        tabelle.last();
        rt->editor()->setFocus();
        rt->editor()->moveCursor(QTextCursor::End);
        schreiben(rt->editor(), QStringLiteral(" Danke."));
        reiter->setCurrentIndex(0);
        QVERIFY(!tabelle.isOpen());
        QVERIFY(u.db()
                    .scalar(QStringLiteral("select B_Text from Textbausteine where Baustein = 'Zahlungsbedingungen'"))
                    .toString()
                    .contains(QStringLiteral("ohne Abzug. Danke.")));
        QVERIFY(s.messages.isEmpty());
    }
};

QTEST_MAIN(tst_texte)
#include "tst_texte.moc"
