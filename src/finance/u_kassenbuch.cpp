/*
 * Runs the cash book window: one DataSet over the Kassenbuch table feeds both the list grid and
 * two entry forms, and only the form matching the current row's Typ is shown. Text and choice
 * fields go through a FieldBinder, while the amount, year and invoice-number fields are loaded and
 * taken over by hand, so a bad number throws before anything is written. Construction builds and
 * wires the widgets; the first show reads the settings, fills the drop-downs, opens the list and
 * draws the chart. Closing writes the settings back, discards a pending entry and then tells the
 * close hook and the signed-on listeners. A new entry keeps the number drawn for it until it is
 * saved, cancelled or deleted, or the list is reopened.
 */
#include "finance/u_kassenbuch_p.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "finance/kassenbuch_symbol.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/exportdialog.h"
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/formhelpers.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <map>
#include <stdexcept>

namespace zelvano {

namespace {

// One close hook for the whole process, shared by every cash book window; a function-local static,
// so it exists from its first use.
std::function<void()>& beimSchliessenHaken() {
    static std::function<void()> f;
    return f;
}

// Listeners for the whole process, keyed by their sign-on number; the std::map tells them in
// sign-on order.
std::map<int, std::function<void()>>& beimSchliessenZuhoerer() {
    static std::map<int, std::function<void()>> z;
    return z;
}

// Collapses line breaks and runs of blanks, so a multi-line business text shows as one line in its
// grid cell.
QString ersteZeile(const QVariant& v) { return v.toString().simplified(); }

// A null Typ gives an empty cell; 1 gives "Einnahme" and any other value "Ausgabe", so a Typ of 2
// would also show as an expense.
QString typText(const QVariant& v) {
    if (v.isNull())
        return {};
    return v.toInt() == 1 ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe");
}

// The year of a chart line, highest first in "Jahr auswählen".
constexpr int kJahreZurueck = 5;

} // namespace

Tfrm_kassenbuch::Tfrm_kassenbuch(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_kassenbuch"));
    setWindowTitle(kassenbuchtexte::Titel);
    // The check comes before the DataSet is created, because the DataSet needs the connection.
    if (!dm_datenbank)
        throw std::logic_error("frm_kassenbuch needs dm_datenbank");
    d->qry_kassenbuch = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    d->qry_kassenbuch->setObjectName(QStringLiteral("qry_kassenbuch"));
    d->qry_kassenbuch->setSql(kassenbuchsql::liste);
    d->qry_kassenbuch->setUpdateTable(QStringLiteral("Kassenbuch"));
    d->qry_kassenbuch->setSort(QStringLiteral("Firma;ID DESC;Datum DESC"));
    // aufbauen must run before anbinden, which binds and connects the widgets that aufbauen
    // creates.
    d->aufbauen(this);
    anbinden();

    QSize groesse(1280, 740);
    // screen() can be null before the window is placed, so the primary screen is used instead;
    // 16×48 pixels are kept free. Example: an available area of 1366×728 bounds 1280×740 to
    // 1280×680.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(s->availableGeometry().size() - QSize(16, 48));
    resize(groesse);
}

Tfrm_kassenbuch::~Tfrm_kassenbuch() { handlerTrennen(this); }

Tfrm_kassenbuch* Tfrm_kassenbuch::erzeugen(QWidget* parent) {
    auto* f = new Tfrm_kassenbuch(parent);
    // Qt frees the window once it is closed, so callers must not keep the pointer past that point.
    f->setAttribute(Qt::WA_DeleteOnClose);
    return f;
}

// exec runs the window modally; it frees itself when closed.
void Tfrm_kassenbuch::menueOeffnen(QWidget* parent) { erzeugen(parent)->exec(); }

Tfrm_kassenbuch* Tfrm_kassenbuch::buchungBeginnen(Buchungsart art, const TBuchungsVorgabe& vorgabe, QWidget* aufrufer) {
    // Parented to the caller's window: while that runs modally, a window of
    // its own takes clicks (any other window would be blocked by it).
    auto* f = erzeugen(aufrufer ? aufrufer->window() : nullptr);
    // Shown with show rather than exec, so buchungBeginnen returns at once and its caller keeps
    // running.
    f->setWindowModality(Qt::NonModal);
    f->show();
    f->raise();
    f->activateWindow();
    // The caller's fields are set only when an entry was actually started; otherwise the window is
    // shown with nothing pending.
    if (f->neueBuchung(art))
        f->vorgabeSetzen(vorgabe);
    return f;
}

void Tfrm_kassenbuch::setBeimSchliessen(std::function<void()> f) { beimSchliessenHaken() = std::move(f); }

int Tfrm_kassenbuch::beimSchliessenAnmelden(std::function<void()> f) {
    // Numbers start at 1 and are never reused within the process, so signing off an old number
    // cannot remove a later listener.
    static int letzte = 0;
    beimSchliessenZuhoerer().emplace(++letzte, std::move(f));
    return letzte;
}

// Erasing a number that is unknown or already gone does nothing.
void Tfrm_kassenbuch::beimSchliessenAbmelden(int nummer) { beimSchliessenZuhoerer().erase(nummer); }

// The year is the item data stored by oeffnen; an empty box gives 0.
int Tfrm_kassenbuch::statistikJahr() const { return d->cb_jahr->currentData().toInt(); }

// ---------------------------------------------------------------- wiring

void Tfrm_kassenbuch::anbinden() {
    DataSet* kb = d->qry_kassenbuch;
    d->binder = new FieldBinder(kb, this);
    // Both forms bind to the same columns of the one DataSet, so whichever form is visible edits
    // the current row.
    for (KassenbuchFormular* f : {&d->einnahme, &d->ausgabe}) {
        d->binder->bind(f->cb_vorgang, QStringLiteral("ID_VG"));
        d->binder->bind(f->ed_datum, QStringLiteral("Datum"));
        d->binder->bind(f->me_buchungstext, QStringLiteral("Buchungstext"));
        d->binder->bind(f->cb_mwst, QStringLiteral("MwSt"));
        d->binder->bind(f->cb_konto, QStringLiteral("Konto"));
        d->binder->bind(f->cb_zahlungsart, QStringLiteral("Zahlungsart"));
        d->binder->bind(f->ed_auszugsnummer, QStringLiteral("Auszugsnummer"));
    }
    // The number fields are not bound. Each entry names its field, its column, the label passed to
    // BetragLesen, and whether it is an amount. Periode and Rechnungsnummer appear once per form,
    // so the fields of both forms map to the same column.
    d->zahlenfelder = {{d->einnahme.ed_betrag, QStringLiteral("Einnahme"), QStringLiteral("Einnahme"), true},
                       {d->einnahme.ed_periode, QStringLiteral("Periode"), QStringLiteral("Rechnungsjahr"), false},
                       {d->einnahme.ed_rechnungsnummer, QStringLiteral("Rechnungsnummer"), QStringLiteral("Rechnungsnummer"), false},
                       {d->ausgabe.ed_betrag, QStringLiteral("Ausgabe"), QStringLiteral("Ausgabe"), true},
                       {d->ausgabe.ed_periode, QStringLiteral("Periode"), QStringLiteral("Rechnungsjahr"), false},
                       {d->ausgabe.ed_rechnungsnummer, QStringLiteral("Rechnungsnummer"), QStringLiteral("Rechnungsnummer"), false}};
    for (const Zahlenfeld& z : std::as_const(d->zahlenfelder))
        connect(z.feld, &QLineEdit::textEdited, this, [this] {
            DataSet* ds = d->qry_kassenbuch;
            if (d->zahlenLaden || !ds->isOpen() || ds->currentIndex() < 0)
                return;
            abfangen(this, [&] {
                // Typing puts the row into edit; zahlenGeaendert then makes speichern take the
                // typed numbers over.
                if (ds->state() == DataSet::State::Browse)
                    ds->edit();
                d->zahlenGeaendert = true;
            });
        });
    // The numbers and the visible form follow the current row.
    connect(kb, &DataSet::currentChanged, this, [this] {
        // Moving to another row drops the mark for typed numbers, so the fields are reloaded from
        // the new row.
        d->zahlenGeaendert = false;
        zahlenfelderLaden();
        formAnpassen();
    });
    connect(kb, &DataSet::opened, this, [this] { zahlenfelderLaden(); });
    connect(kb, &DataSet::closed, this, [this] { zahlenfelderLaden(); });
    connect(kb, &DataSet::stateChanged, this, [this](DataSet::State s) {
        // After a post or cancel the DataSet is back in Browse, and after closing it is Inactive:
        // in either case the fields show the stored values again.
        if (s == DataSet::State::Browse || s == DataSet::State::Inactive) {
            d->zahlenGeaendert = false;
            zahlenfelderLaden();
            formAnpassen();
        }
    });
    connect(kb, &DataSet::rowChanged, this, [this](int row) {
        if (row != d->qry_kassenbuch->currentIndex())
            return;
        // If a row changes while numbers are being typed, for example when the binder writes
        // another field, the typed text is kept instead of being reloaded.
        if (!d->zahlenGeaendert)
            zahlenfelderLaden();
        formAnpassen();
    });

    DataGrid* g = d->gr_kassenbuch;
    g->setDataSet(kb);
    const auto rechts = Qt::AlignRight | Qt::AlignVCenter;
    // The third entry of each column is its text function and the fourth its alignment; column 0
    // is drawn by the symbol delegate set below.
    g->setColumns({{QStringLiteral("Typ"), QStringLiteral("M"), typText, {}},
                   {QStringLiteral("WirtschaftsJahr"), QStringLiteral("Jahr"), {}, rechts},
                   {QStringLiteral("ID"), QStringLiteral("ID"), {}, rechts},
                   {QStringLiteral("Datum"), QStringLiteral("Datum"), nurDatum, {}},
                   {QStringLiteral("Geschaeftsvorfall"), QStringLiteral("Geschäftsvorfall"), ersteZeile, {}},
                   {QStringLiteral("Konto"), QStringLiteral("Konto"), {}, {}},
                   amountColumn(QStringLiteral("MwSt"), QStringLiteral("Steuersatz")),
                   amountColumn(QStringLiteral("Einnahme"), QStringLiteral("Einnahme")),
                   amountColumn(QStringLiteral("Ausgabe"), QStringLiteral("Ausgabe")),
                   amountColumn(QStringLiteral("Umsatzsteuer"), QStringLiteral("Umsatzsteuer")),
                   {QStringLiteral("Auszugsnummer"), QStringLiteral("Auszug Nr"), {}, {}},
                   {QStringLiteral("Periode"), QStringLiteral("Re.Jahr"), {}, rechts},
                   {QStringLiteral("Rechnungsnummer"), QStringLiteral("Rechnung Nr"), {}, rechts},
                   {QStringLiteral("VorgangStr"), QStringLiteral("Vorgang"), {}, {}},
                   {QStringLiteral("Zahlungsart"), QStringLiteral("Zahlungsart"), {}, {}}});
    QTableView* liste = g->view();
    // The view does not own its delegates, so the replaced delegate for column 0 is freed here;
    // the new one has the view as its parent.
    QAbstractItemDelegate* alt = liste->itemDelegateForColumn(0);
    liste->setItemDelegateForColumn(0, new BuchungsSymbolDelegate(liste));
    delete alt;
    // One width per column, fifteen in all, in the order of setColumns.
    g->setColumnWidths({26, 46, 46, 80, 200, 110, 70, 90, 90, 90, 80, 56, 80, 140, 100});
    g->setSumFields({QStringLiteral("Einnahme"), QStringLiteral("Ausgabe"), QStringLiteral("Umsatzsteuer")});
    g->setFilterRowVisible(true);
    // Saving from the grid goes through speichern, so typed numbers are taken over and the drawn
    // entry number is cleared.
    g->setSaveHook([this] { return speichern(); });

    connect(d->btn_neue_einnahme, &QPushButton::clicked, this, [this] { btn_neue_einnahmeClick(); });
    connect(d->btn_neue_ausgabe, &QPushButton::clicked, this, [this] { btn_neue_ausgabeClick(); });
    connect(d->btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(d->btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(d->btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(d->btn_anzeigen, &QPushButton::clicked, this, [this] { btn_anzeigenClick(); });
    connect(d->btn_alle, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    connect(d->btn_summen, &QPushButton::clicked, this, [this] { btn_summenClick(); });
    connect(d->btn_export, &QPushButton::clicked, this, [this] { btn_exportClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Kassenbuch);
    connect(d->cb_jahr, &QComboBox::currentIndexChanged, this, [this] {
        // d->offen is false before the first show and after closing, so filling or clearing the
        // box at those times draws nothing.
        if (d->offen)
            abfangen(this, [&] { statistikZeichnen(statistikJahr()); });
    });
    // The lists of the settings tab fill the drop-downs once the user is
    // back at the entry.
    connect(d->pc_kassenbuch, &QTabWidget::currentChanged, this, [this](int i) {
        if (d->offen && d->pc_kassenbuch->widget(i) == d->ts_erfassung)
            abfangen(this, [&] { auswahllistenFuellen(); });
    });
    connect(d->ed_bezeichnung_auszugsnummer, &QLineEdit::textChanged, this,
            [this](const QString& t) { d->ausgabe.lbl_auszugsnummer->setText(t); });

    d->feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    installNewSaveKeys(this, d->btn_neue_einnahme, d->btn_uebernehmen);
}

// ---------------------------------------------------------------- show and close

void Tfrm_kassenbuch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Opening runs once, on the first show reported by ersteAnzeige, which is given d->offen; the
    // handlers and done test the same flag.
    if (ersteAnzeige(event, d->offen))
        oeffnen();
}

void Tfrm_kassenbuch::oeffnen() {
    d->feldstil->setFocusColor(Sitzung.Fokusfarbe);
    // Settings come first, because auswahllistenFuellen reads the accounts and payment kinds from
    // the text boxes filled here.
    einstellungenLesen();
    const QDate heute = seam::today();
    {
        // Signals are blocked so that filling the box does not redraw the chart once per year; the
        // chart is drawn at the end.
        const QSignalBlocker b(d->cb_jahr);
        d->cb_jahr->clear();
        // The current year Y, then Y−1 down to Y−5: six entries, each with its year as item data.
        for (int j = heute.year(); j >= heute.year() - kJahreZurueck; --j)
            d->cb_jahr->addItem(QString::number(j), j);
        d->cb_jahr->setCurrentIndex(0);
    }
    {
        // Signals are blocked so that switching to the entry tab does not fill the drop-downs a
        // second time.
        const QSignalBlocker b(d->pc_kassenbuch);
        d->pc_kassenbuch->setCurrentWidget(d->ts_erfassung);
    }
    // The default range runs from 1 January of this year to 1 January of next year; listeOeffnen
    // adds one day, so entries dated that 1 January are listed too.
    d->ed_vondatum->setDate(QDate(heute.year(), 1, 1));
    d->ed_bisdatum->setDate(QDate(heute.year() + 1, 1, 1));
    // If filling the drop-downs fails, listeOeffnen is skipped, but the chart below is still
    // attempted.
    abfangen(this, [&] {
        auswahllistenFuellen();
        listeOeffnen();
    });
    // A chart that cannot be drawn stays empty; the cash book opens anyway.
    try {
        statistikZeichnen(heute.year());
    } catch (const Fehler&) {
    }
}

void Tfrm_kassenbuch::done(int result) {
    // close, accept and reject all end here; schliessen clears d->offen, so it runs only once per
    // window.
    if (d->offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_kassenbuch::schliessen() {
    // Cleared first, so the year and tab handlers ignore any changes made while closing.
    d->offen = false;
    // Written while the widgets still hold the user's values, before the list is closed.
    einstellungenSchreiben();
    // A pending entry is not saved on closing.
    d->qry_kassenbuch->cancel();
    d->qry_kassenbuch->close();
    // A list that cannot be refreshed does not keep the cash book open.
    if (beimSchliessenHaken()) {
        try {
            beimSchliessenHaken()();
        } catch (const Fehler&) {
        }
    }
    // A copy: a screen told may close and sign off meanwhile.
    const std::map<int, std::function<void()>> zuhoerer = beimSchliessenZuhoerer();
    for (const auto& [nummer, f] : zuhoerer) {
        // Skips listeners that an earlier listener signed off during this round.
        if (!beimSchliessenZuhoerer().count(nummer))
            continue;
        try {
            f();
        } catch (const Fehler&) {
        }
    }
}

void Tfrm_kassenbuch::einstellungenLesen() {
    const TKassenbuchEinstellungen e = TKassenbuchEinstellungen::lesen(seam::today());
    d->ed_wirtschaftsjahr->setText(e.Wirtschaftsjahr);
    d->me_konten_ausgaben->setPlainText(e.KontenAusgaben.join(u'\n'));
    d->me_konten_einnahmen->setPlainText(e.KontenEinnahmen.join(u'\n'));
    d->me_zahlungsarten->setPlainText(e.Zahlungsarten.join(u'\n'));
    d->ed_bezeichnung_auszugsnummer->setText(e.AuszugsnummerBezeichnung);
    auto s = openSettings();
    s->beginGroup(kassenbucheinstellungen::Gruppe);
    // The geometry is restored only when Left and Width were stored; a missing Top or Height reads
    // as 0.
    if (s->contains(QStringLiteral("Left")) && s->contains(QStringLiteral("Width")))
        setGeometry(s->value(QStringLiteral("Left")).toInt(), s->value(QStringLiteral("Top")).toInt(),
                    s->value(QStringLiteral("Width")).toInt(), s->value(QStringLiteral("Height")).toInt());
    s->endGroup();
}

void Tfrm_kassenbuch::einstellungenSchreiben() {
    TKassenbuchEinstellungen e;
    e.Wirtschaftsjahr = d->ed_wirtschaftsjahr->text();
    // The lists are stored line by line, the reverse of the join in einstellungenLesen.
    e.KontenAusgaben = d->me_konten_ausgaben->toPlainText().split(u'\n');
    e.KontenEinnahmen = d->me_konten_einnahmen->toPlainText().split(u'\n');
    e.Zahlungsarten = d->me_zahlungsarten->toPlainText().split(u'\n');
    e.AuszugsnummerBezeichnung = d->ed_bezeichnung_auszugsnummer->text();
    e.schreiben();
    auto s = openSettings();
    s->beginGroup(kassenbucheinstellungen::Gruppe);
    // geometry and setGeometry both use the area inside the frame, so a stored window reopens at
    // the same place and size.
    s->setValue(QStringLiteral("Left"), geometry().x());
    s->setValue(QStringLiteral("Top"), geometry().y());
    s->setValue(QStringLiteral("Width"), geometry().width());
    s->setValue(QStringLiteral("Height"), geometry().height());
    s->endGroup();
}

void Tfrm_kassenbuch::auswahllistenFuellen() {
    // The drop-downs take their entries from the text on the settings tab, not from the stored
    // settings, so edits there show before they are saved on closing.
    const QStringList kontenEin = Listeneintraege(d->me_konten_einnahmen->toPlainText().split(u'\n'));
    const QStringList kontenAus = Listeneintraege(d->me_konten_ausgaben->toPlainText().split(u'\n'));
    const QStringList zahlungsarten = Listeneintraege(d->me_zahlungsarten->toPlainText().split(u'\n'));
    // The rates A to D, two decimals and no thousands separator ("19,00").
    // Rates the settings cannot give leave the list empty: new entries then
    // start without a rate, and the cash book still opens.
    std::optional<TMwStSaetze> saetze;
    try {
        saetze = MwStSaetzeLesen();
    } catch (const KonvertierungsFehler&) {
    }
    QList<QPair<QString, int>> vorgaenge;
    {
        // The trips for the Vorgang box, as pairs of short text and ID_VG in query order.
        QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(kassenbuchsql::sichtbareVorgaenge);
        while (q.next())
            vorgaenge.push_back({q.value(QStringLiteral("Text_kurz")).toString(), q.value(QStringLiteral("ID_VG")).toInt()});
    }
    const QLocale deutsch(QLocale::German);
    for (KassenbuchFormular* f : {&d->einnahme, &d->ausgabe}) {
        // Signals are blocked so that clearing and refilling the boxes emits no change signals.
        const QSignalBlocker b1(f->cb_konto), b2(f->cb_zahlungsart), b3(f->cb_mwst), b4(f->cb_vorgang);
        f->cb_konto->clear();
        f->cb_konto->addItems(f == &d->einnahme ? kontenEin : kontenAus);
        f->cb_zahlungsart->clear();
        f->cb_zahlungsart->addItems(zahlungsarten);
        f->cb_mwst->clear();
        // The loop stops at once when no rates were read. Otherwise groups 1 to 4 give four items,
        // each with its text in German format and the rate as a double in the item data.
        for (int gruppe = 1; saetze && gruppe <= 4; ++gruppe)
            f->cb_mwst->addItem(deutsch.toString(saetze->satz(gruppe), 'f', 2), saetze->satz(gruppe));
        f->cb_vorgang->clear();
        // an entry without a trip (and the way to take one off again)
        f->cb_vorgang->addItem(QString(), QVariant(QMetaType(QMetaType::Int)));
        for (const auto& [name, id] : vorgaenge)
            f->cb_vorgang->addItem(name, id);
    }
    // Reloaded so that the refilled boxes show the values of the current row.
    d->binder->load();
}

void Tfrm_kassenbuch::listeOeffnen() {
    DataSet* kb = d->qry_kassenbuch;
    kb->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
    kb->setParam(QStringLiteral("pvondatum"), d->ed_vondatum->date().startOfDay());
    // Both days are listed: everything before the day after "bis Datum".
    kb->setParam(QStringLiteral("pbisdatum"), d->ed_bisdatum->date().addDays(1).startOfDay());
    // Reopening starts without a drawn number; a later new entry draws its own.
    d->gezogeneNummer.reset();
    kb->open();
    // After opening, the forms follow the first row, or stay disabled when the list is empty.
    formAnpassen();
}

// The visible form follows `Typ` of the current row. Without a row there
// is nothing to edit: the forms stay as they are, disabled and empty.
void Tfrm_kassenbuch::formAnpassen() {
    DataSet* kb = d->qry_kassenbuch;
    const bool zeile = kb->isOpen() && kb->currentIndex() >= 0;
    for (KassenbuchFormular* f : {&d->einnahme, &d->ausgabe}) {
        f->panel->setEnabled(zeile);
        if (!zeile) {
            // Without a row the choices are cleared with signals blocked, so nothing is written
            // back.
            for (QComboBox* c : {f->cb_vorgang, f->cb_mwst, f->cb_konto, f->cb_zahlungsart}) {
                const QSignalBlocker b(c);
                c->setCurrentIndex(-1);
            }
        }
    }
    if (!zeile || kb->isNull(QStringLiteral("Typ")))
        return;
    // Typ 1 shows the income form and any other value the expense form, so exactly one of the two
    // is visible.
    const bool ein = kb->asInt(QStringLiteral("Typ")) == 1;
    d->ausgabe.panel->setVisible(!ein);
    d->einnahme.panel->setVisible(ein);
}

void Tfrm_kassenbuch::zahlenfelderLaden() {
    DataSet* kb = d->qry_kassenbuch;
    const bool zeile = kb->isOpen() && kb->currentIndex() >= 0;
    // Set around the setText calls so that the textEdited handler ignores them.
    d->zahlenLaden = true;
    for (const Zahlenfeld& z : std::as_const(d->zahlenfelder)) {
        const QVariant v = zeile ? kb->value(z.spalte) : QVariant();
        // Amounts go through BetragText; the other fields show the whole number or nothing.
        // Example: a Rechnungsnummer of 42 shows "42", and a null one leaves the field empty.
        z.feld->setText(z.betrag ? BetragText(v) : (v.isNull() ? QString() : QString::number(v.toLongLong())));
    }
    d->zahlenLaden = false;
}

// Takes the numbers of the visible form into the entry; a bad one throws
// and the entry stays in edit.
void Tfrm_kassenbuch::zahlenfelderUebernehmen() {
    DataSet* kb = d->qry_kassenbuch;
    // Nothing is taken over unless numbers were typed and the row is being edited.
    if (!d->zahlenGeaendert || !kb->isEditing())
        return;
    // isHidden rather than isVisible, so the answer holds even while the window itself is not
    // shown.
    const bool ein = !d->einnahme.panel->isHidden();
    const KassenbuchFormular& f = ein ? d->einnahme : d->ausgabe;
    QList<QPair<QString, QVariant>> werte;
    for (const Zahlenfeld& z : std::as_const(d->zahlenfelder)) {
        // Only the three fields of the visible form count; the hidden form's fields share the same
        // columns and would otherwise overwrite them.
        if (z.feld != f.ed_betrag && z.feld != f.ed_periode && z.feld != f.ed_rechnungsnummer)
            continue;
        if (z.betrag) {
            werte.push_back({z.spalte, BetragLesen(z.feld->text(), z.beschriftung)});
        } else {
            const std::optional<int> n = GanzzahlOderLeerLesen(z.feld->text());
            // An empty optional becomes a null column value.
            werte.push_back({z.spalte, n ? QVariant(*n) : QVariant()});
        }
    }
    // All fields are read before any is written, so a bad amount leaves the row unchanged.
    for (const auto& [spalte, wert] : werte)
        kb->setValue(spalte, wert);
}

void Tfrm_kassenbuch::statistikZeichnen(int jahr) {
    // Series and axes are removed and rebuilt on each call, so repeated draws do not stack lines.
    QChart* chart = d->ch_statistik->chart();
    chart->setTitle(kassenbuchtexte::StatistikTitel + QString::number(jahr));
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a);
    const TKassenbuchStatistik s = KassenbuchStatistik(dm_datenbank->Datenbank_Verbindung, Sitzung.AktuelleFirma, jahr);
    const struct {
        QString name;
        QColor farbe;
        // Points into s, which lives until the end of this method.
        const std::array<double, 12>* werte;
    } linien[] = {{QStringLiteral("Einnahmen"), QColor(0, 160, 0), &s.einnahmen},
                  {QStringLiteral("Ausgaben"), QColor(220, 0, 0), &s.ausgaben},
                  {QStringLiteral("Einnahmen Vorjahr"), QColor(230, 200, 0), &s.einnahmenVorjahr}};
    auto* monate = new QBarCategoryAxis(chart);
    monate->append(kassenbuchtexte::Monate);
    auto* betraege = new QValueAxis(chart);
    betraege->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(monate, Qt::AlignBottom);
    chart->addAxis(betraege, Qt::AlignLeft);
    double hoechster = 0;
    for (const auto& l : linien) {
        auto* reihe = new QLineSeries(chart);
        reihe->setName(l.name);
        QPen stift(l.farbe);
        stift.setWidth(2);
        reihe->setPen(stift);
        for (int m = 0; m < 12; ++m) {
            // x runs from 0 to 11, one point per category of the month axis.
            reihe->append(m, (*l.werte)[m]);
            hoechster = qMax(hoechster, (*l.werte)[m]);
        }
        chart->addSeries(reihe);
        reihe->attachAxis(monate);
        reihe->attachAxis(betraege);
    }
    // Starts at 0, so the axis always reaches 0, and goes below it only for negative months.
    double tiefster = 0;
    for (const auto& l : linien)
        for (double w : *l.werte)
            tiefster = qMin(tiefster, w);
    // Example: a highest value of 1000 gives a top of 1100; when nothing is above 0 the axis ends
    // at 100, so an empty year still has a range.
    betraege->setRange(tiefster, hoechster > 0 ? hoechster * 1.1 : 100.0);
    betraege->applyNiceNumbers();
}

// ---------------------------------------------------------------- entries

bool Tfrm_kassenbuch::neueBuchung(Buchungsart art) {
    DataSet* kb = d->qry_kassenbuch;
    // A closed list starts nothing and returns false.
    if (!kb->isOpen())
        return false;
    // A pending entry is saved first; if that fails, it stays pending and no second entry is
    // started.
    if (!speichern())
        return false;
    const KassenbuchFormular& f = art == Buchungsart::Einnahme ? d->einnahme : d->ausgabe;
    TNeueBuchung neu;
    neu.art = art;
    neu.firma = Sitzung.AktuelleFirma;
    neu.wirtschaftsjahr = d->ed_wirtschaftsjahr->text();
    neu.periode = TEinstellungen::instanz().periodeRe();
    neu.heute = seam::today();
    // The first rate, account and payment kind of the chosen form are the defaults; an empty box
    // leaves that field of neu as it is.
    if (f.cb_mwst->count() > 0)
        neu.mwst = f.cb_mwst->itemData(0).toDouble();
    if (f.cb_konto->count() > 0)
        neu.konto = f.cb_konto->itemText(0);
    if (f.cb_zahlungsart->count() > 0)
        neu.zahlungsart = f.cb_zahlungsart->itemText(0);
    int id = 0;
    // If starting throws after the row went into insert, the half-made row is cancelled so the
    // list does not keep it.
    if (!abfangen(this, [&] { id = NeueBuchungBeginnen(*kb, neu); })) {
        if (kb->state() == DataSet::State::Insert)
            kb->cancel();
        return false;
    }
    // Kept until the entry is saved, cancelled or deleted, or the list is reopened, and handed to
    // BuchungSpeichern.
    d->gezogeneNummer = id;
    formAnpassen();
    f.ed_betrag->setFocus();
    return true;
}

void Tfrm_kassenbuch::vorgabeSetzen(const TBuchungsVorgabe& vorgabe) {
    DataSet* kb = d->qry_kassenbuch;
    // Without a pending entry nothing is set.
    if (!kb->isEditing())
        return;
    if (vorgabe.ID_VG)
        kb->setValue(QStringLiteral("ID_VG"), *vorgabe.ID_VG);
    if (vorgabe.Periode)
        kb->setValue(QStringLiteral("Periode"), *vorgabe.Periode);
    if (vorgabe.Rechnungsnummer)
        kb->setValue(QStringLiteral("Rechnungsnummer"), *vorgabe.Rechnungsnummer);
}

bool Tfrm_kassenbuch::speichern() {
    DataSet* kb = d->qry_kassenbuch;
    // Nothing pending counts as saved, so callers can save before any action.
    if (!kb->isEditing())
        return true;
    const bool ok = abfangen(this, [&] {
        zahlenfelderUebernehmen();
        // The numbers go into the row before it is saved; if either step throws, the entry stays
        // pending.
        BuchungSpeichern(*kb, d->gezogeneNummer);
    });
    if (ok)
        d->gezogeneNummer.reset();
    return ok;
}

void Tfrm_kassenbuch::btn_neue_einnahmeClick() { neueBuchung(Buchungsart::Einnahme); }

void Tfrm_kassenbuch::btn_neue_ausgabeClick() { neueBuchung(Buchungsart::Ausgabe); }

void Tfrm_kassenbuch::btn_uebernehmenClick() {
    if (!d->qry_kassenbuch->isEditing())
        return;
    if (!speichern())
        return;
    d->gr_kassenbuch->updateFooter();
    // the chart shows the year with the entry
    abfangen(this, [&] { statistikZeichnen(statistikJahr()); });
    (d->ausgabe.panel->isHidden() ? d->btn_neue_einnahme : d->btn_neue_ausgabe)->setFocus();
}

void Tfrm_kassenbuch::btn_loeschenClick() {
    DataSet* kb = d->qry_kassenbuch;
    // There is nothing to delete without an open, non-empty list and a current row.
    if (!kb->isOpen() || kb->isEmpty() || kb->currentIndex() < 0)
        return;
    if (!seam::ask(kassenbuchtexte::LoeschenFrage, QString(), this))
        return;
    abfangen(this, [&] { kb->remove(); });
    // The drawn number, the sums and the chart are refreshed after the deletion attempt.
    d->gezogeneNummer.reset();
    d->gr_kassenbuch->updateFooter();
    abfangen(this, [&] { statistikZeichnen(statistikJahr()); });
}

void Tfrm_kassenbuch::btn_abbrechenClick() {
    // Discards the pending entry and the typed numbers, then shows the stored values again.
    d->qry_kassenbuch->cancel();
    d->gezogeneNummer.reset();
    d->zahlenGeaendert = false;
    zahlenfelderLaden();
    formAnpassen();
}

void Tfrm_kassenbuch::btn_anzeigenClick() {
    // A pending entry is saved before the list is reopened with the new dates; if saving fails,
    // the list stays as it is.
    if (!speichern())
        return;
    abfangen(this, [&] { listeOeffnen(); });
}

void Tfrm_kassenbuch::btn_alleClick() {
    if (!d->qry_kassenbuch->isOpen())
        return;
    d->gr_kassenbuch->clearColumnFilters(true);
    d->gr_kassenbuch->updateFooter();
}

void Tfrm_kassenbuch::btn_summenClick() { d->gr_kassenbuch->updateFooter(); }

void Tfrm_kassenbuch::btn_exportClick() {
    DataSet* kb = d->qry_kassenbuch;
    if (!kb->isOpen() || kb->isEmpty())
        return;
    // Saved first, so the export includes the pending entry; a failed save stops the export.
    if (!speichern())
        return;
    ExportTabelle tabelle;
    // If building the table fails, no dialog is shown.
    if (!abfangen(this, [&] { tabelle = KassenbuchExport(*kb); }))
        return;
    ExportDialog dialog(tabelle, this);
    dialog.exec();
}

} // namespace zelvano
