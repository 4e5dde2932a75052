/*
 * Implements the employee master dialog over the Angestellte table. The constructor creates the
 * data set, builds the widgets, attaches the new-record and before-save hooks, and binds every
 * field. The grid, the navigator and the buttons all save through angestelltenSpeichern, which
 * reads the shared flag m_zustand.neuBearbeitet. That flag is set by any user edit and cleared on
 * every state change of the data set. The first show runs oeffnen, which reads settings, fills the
 * countries and opens the table. done runs schliessen, which saves or drops a pending edit, writes
 * settings and closes the table.
 */
#include "masterdata/u_angestellte.h"
#include "masterdata/u_angestellte_p.h"
#include "masterdata/stammdatenlayout.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "masterdata/angestellte_logik.h"
#include "masterdata/kunden_logik.h"
#include "platform/datagrid.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/schluesselfeld.h"
#include "platform/letterbar.h"
#include "platform/navigator.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

namespace zelvano {

// The destructor clears this only while it still points to the instance being destroyed.
Tfrm_angestellte* frm_angestellte = nullptr;

namespace {

// The date the birthday field shows as blank: no birthday.
const QDate kKeinDatum(1900, 1, 1);

// Shows every typed PIN character as "*" whatever the platform's style
// would draw.
class SternchenStil : public QProxyStyle {
public:
    // Only the password-character hint is replaced; every other hint falls through to the proxied
    // style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One instance for the run, owned by the application so that it outlives
// every widget using it.
QStyle* sternchenStil() {
    // A QPointer turns null if the style is ever destroyed, so the next call would build a new one
    // instead of returning a dangling pointer.
    static QPointer<SternchenStil> stil;
    if (!stil) {
        stil = new SternchenStil;
        stil->setParent(qApp);
    }
    return stil;
}

// A line edit for a whole-number field: digits only, blank is null. The
// field binder would write the typed text, not a number.
class ZahlenBindung : public QObject {
public:
    // The binding is parented to the line edit, so it dies with it. Only textEdited is connected,
    // which fires for typing and not for setText, so reloading never writes back into the data
    // set.
    ZahlenBindung(QLineEdit* feld, DataSet* ds, const QString& spalte, std::function<void()> bearbeitet)
        : QObject(feld), m_feld(feld), m_ds(ds), m_spalte(spalte), m_bearbeitet(std::move(bearbeitet)) {
        connect(ds, &DataSet::currentChanged, this, [this] { laden(); });
        connect(ds, &DataSet::opened, this, [this] { laden(); });
        connect(ds, &DataSet::closed, this, [this] { laden(); });
        connect(ds, &DataSet::stateChanged, this, [this](DataSet::State s) {
            if (s == DataSet::State::Browse)
                laden();
        });
        // Skipped while speichern is writing, so the typed text is not rewritten under the cursor.
        // Typing "007" stores 7, and a reload at that moment would turn the field into "7".
        connect(ds, &DataSet::rowChanged, this, [this](int row) {
            if (!m_speichern && row == m_ds->currentIndex())
                laden();
        });
        connect(feld, &QLineEdit::textEdited, this, [this](const QString& t) { speichern(t); });
        laden();
    }

private:
    // The field is blank when no table is open, no row is current, the column is missing or the
    // value is null; otherwise it shows the number in decimal.
    void laden() {
        const bool zeile = m_ds->isOpen() && m_ds->currentIndex() >= 0 && m_ds->hasField(m_spalte);
        const QVariant v = zeile ? m_ds->value(m_spalte) : QVariant();
        const QString text = v.isNull() ? QString() : QString::number(v.toLongLong());
        // The text is set only when it differs, which leaves the cursor alone when the value did
        // not really change.
        if (m_feld->text() != text)
            m_feld->setText(text);
    }
    // Text that is empty or does not parse as an int is stored as null. The validators allow at
    // most nine digits, and 999999999 fits in an int.
    void speichern(const QString& text) {
        if (!m_ds->isOpen() || m_ds->currentIndex() < 0)
            return;
        bool ok = false;
        const int zahl = text.toInt(&ok);
        const QVariant neu = text.isEmpty() || !ok ? QVariant() : QVariant(zahl);
        const QVariant alt = m_ds->value(m_spalte);
        // An unchanged value is neither written nor marked as edited. For example, an old null
        // with empty text, or an old 42 with typed "042", returns here.
        if (alt.isNull() == neu.isNull() && (neu.isNull() || alt.toLongLong() == neu.toLongLong()))
            return;
        // The flag brackets setValue so that the rowChanged handler above skips its reload.
        m_speichern = true;
        m_ds->setValue(m_spalte, neu);
        m_speichern = false;
        if (m_bearbeitet)
            m_bearbeitet();
    }

    QLineEdit* m_feld;
    DataSet* m_ds;
    QString m_spalte;
    std::function<void()> m_bearbeitet;
    bool m_speichern = false;
};

// The check box "volle Rechte" over RechteStatus: checked for 0, and a
// click stores 0 or 1 (an empty value reads as restricted).
class RechteBindung : public QObject {
public:
    // Unlike ZahlenBindung, this reloads on every state change and on every change to the current
    // row, because a click only ever writes once.
    RechteBindung(QCheckBox* feld, DataSet* ds, std::function<void()> bearbeitet)
        : QObject(feld), m_feld(feld), m_ds(ds), m_bearbeitet(std::move(bearbeitet)) {
        connect(ds, &DataSet::currentChanged, this, [this] { laden(); });
        connect(ds, &DataSet::opened, this, [this] { laden(); });
        connect(ds, &DataSet::closed, this, [this] { laden(); });
        connect(ds, &DataSet::stateChanged, this, [this] { laden(); });
        connect(ds, &DataSet::rowChanged, this, [this](int row) {
            if (row == m_ds->currentIndex())
                laden();
        });
        // clicked fires only for user clicks, never for setChecked; together with the signal
        // blocker in laden, this means loading never stores a value.
        connect(feld, &QCheckBox::clicked, this, [this](bool an) { speichern(an); });
        laden();
    }

private:
    void laden() {
        const bool zeile = m_ds->isOpen() && m_ds->currentIndex() >= 0 && m_ds->hasField(QStringLiteral("RechteStatus"));
        const QSignalBlocker b(m_feld);
        m_feld->setChecked(zeile && VolleRechte(*m_ds));
    }
    void speichern(bool an) {
        // With no row, the click is undone by reloading, which leaves the box unchecked.
        if (!m_ds->isOpen() || m_ds->currentIndex() < 0) {
            laden();
            return;
        }
        VolleRechteSetzen(*m_ds, an);
        if (m_bearbeitet)
            m_bearbeitet();
    }

    QCheckBox* m_feld;
    DataSet* m_ds;
    std::function<void()> m_bearbeitet;
};

} // namespace

// Fails before building anything when dm_datenbank is missing, because the data set needs its
// connection. aufbauen must run before the bindings below, since they bind to the widgets it
// creates.
Tfrm_angestellte::Tfrm_angestellte(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_angestellte"));
    setWindowTitle(QStringLiteral("ANGESTELLTE"));
    if (!dm_datenbank)
        throw std::logic_error("frm_angestellte needs dm_datenbank");
    d->tbl_angestellte = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    d->tbl_angestellte->setObjectName(QStringLiteral("tbl_angestellte"));
    d->tbl_angestellte->setTable(QStringLiteral("Angestellte"));
    d->tbl_angestellte->setCaseFoldedSearchFields({QStringLiteral("Name")});

    aufbauen();

    // A new record gets the standard country chosen from the configured countries.
    d->tbl_angestellte->onNewRecord = [](DataSet& ds) {
        NeuenAngestelltenBelegen(ds, StandardLand(TEinstellungen::instanz().laender()));
    };
    // Every way of saving passes here: the buttons, the navigator, the grid,
    // the search and closing check first and show the message.
    d->tbl_angestellte->beforePost = [](DataSet& ds) {
        // These checks repeat those in angestelltenSpeichern so that saving by any path still
        // refuses a missing right or a missing number.
        if (!AngestellteSpeichernErlaubt(Sitzung.AktuellerBenutzer))
            throw DbError(angestelltentexte::KeineBerechtigung);
        if (ds.isNull(QStringLiteral("ID_Ang")))
            throw DbError(angestelltentexte::NummerFehlt);
        LetzteVolleRechtePruefen(ds);
        // A birthday on or before 1 Jan 1900 is the date field's blank value, so it is stored as
        // null. An untouched field sitting at its minimum date therefore saves no birthday.
        const QDateTime geburtstag = ds.asDateTime(QStringLiteral("Geburtstag"));
        if (geburtstag.isValid() && geburtstag.date() <= kKeinDatum)
            ds.setValue(QStringLiteral("Geburtstag"), QVariant());
        AngestelltenNameSetzen(ds);
    };

    // Shared by all bindings: any user edit marks the record as touched, and angestelltenSpeichern
    // drops an insert that was never touched.
    auto bearbeitet = [this] { m_zustand.neuBearbeitet = true; };
    // The bindings are parented to their widgets, so they need no further owner.
    new ZahlenBindung(d->ed_id_ang, d->tbl_angestellte, QStringLiteral("ID_Ang"), bearbeitet);
    new ZahlenBindung(d->ed_pin, d->tbl_angestellte, QStringLiteral("PIN"), bearbeitet);
    new RechteBindung(d->cb_vollerechte, d->tbl_angestellte, bearbeitet);
    d->m_binder = new FieldBinder(d->tbl_angestellte, this);
    d->m_binder->bind(d->ed_benutzerlogin, QStringLiteral("BenutzerLogin"));
    d->m_binder->bind(d->ed_strasse, QStringLiteral("Strasse"));
    d->m_binder->bind(d->cb_land, QStringLiteral("Land"));
    d->m_binder->bind(d->ed_plz, QStringLiteral("PLZ"));
    d->m_binder->bind(d->ed_ort, QStringLiteral("Ort"));
    d->m_binder->bind(d->ed_telefon, QStringLiteral("Telefon"));
    d->m_binder->bind(d->ed_email, QStringLiteral("Email"));
    d->m_binder->bind(d->ed_geburtstag, QStringLiteral("Geburtstag"));
    d->m_binder->bind(d->cb_kassaeingeschraenkt, QStringLiteral("KassaEingeschraenkt"));
    // Binds the five free fields Sonstiges1 to Sonstiges5 to the edit array indices 0 to 4.
    for (int i = 0; i < 5; ++i)
        d->m_binder->bind(d->ed_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    d->m_binder->bind(d->ed_blz, QStringLiteral("BLZ"));
    d->m_binder->bind(d->ed_bankname, QStringLiteral("Bankname"));
    d->m_binder->bind(d->ed_kontonummer, QStringLiteral("Kontonummer"));
    d->m_binder->bind(d->ed_iban, QStringLiteral("IBAN"));
    d->m_binder->bind(d->ed_swift, QStringLiteral("SWIFT"));
    connect(d->m_binder, &FieldBinder::fieldEdited, this, bearbeitet);
    // Every state change clears the flag. An append therefore starts untouched, and saving or
    // cancelling resets it for the next record.
    connect(d->tbl_angestellte, &DataSet::stateChanged, this, [this] { m_zustand.neuBearbeitet = false; });

    d->gr_angestellte->setDataSet(d->tbl_angestellte);
    d->gr_angestellte->setColumns({{QStringLiteral("ID_Ang"), QStringLiteral("Nummer"), {}, {}},
                                   {QStringLiteral("BenutzerLogin"), QStringLiteral("Name"), {}, {}},
                                   {QStringLiteral("Telefon"), QStringLiteral("Telefon"), {}, {}},
                                   {QStringLiteral("Geburtstag"), QStringLiteral("Geburtstag"), nurDatum, {}}});
    d->gr_angestellte->setColumnWidths({70, 180, 150});
    // The grid and the navigator use the same save routine, so their checks and messages match the
    // buttons.
    d->gr_angestellte->setSaveHook([this] { return angestelltenSpeichern(); });

    d->nav_angestellte->setDataSet(d->tbl_angestellte);
    d->nav_angestellte->setCopyVisible(true);
    d->nav_angestellte->setSaveHook([this] { return angestelltenSpeichern(); });
    d->nav_angestellte->afterCopy = [this](DataSet& ds) {
        // A copy is a new employee: full rights are granted on their own.
        VolleRechteSetzen(ds, false);
        // Set after the copy so that saving keeps the copy even if nothing is typed; otherwise
        // angestelltenSpeichern would cancel it as an untouched insert.
        m_zustand.neuBearbeitet = true;
        d->ed_id_ang->setFocus();
        d->ed_id_ang->selectAll();
    };

    connect(d->ed_suchen, &QLineEdit::textChanged, this, [this] { suchen(); });
    connect(d->btn_alle, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    d->pn_buchstaben->setSearchField(d->ed_suchen);
    // The PIN field takes digits only; anything else is refused with a message.
    connect(d->ed_pin, &QLineEdit::inputRejected, this, [this] { fehler(angestelltentexte::PinNurZiffern); });
    connect(d->btn_email, &QPushButton::clicked, this, [this] { btn_emailClick(); });
    connect(d->btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(d->btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(d->btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(d->btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Stammdaten);

    d->m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    d->m_feldstil->setKeyField(d->ed_id_ang);
    SchluesselfeldNurNeu(d->ed_id_ang, d->tbl_angestellte);
    installNewSaveKeys(this, d->btn_neu, d->btn_uebernehmen);
}

// handlerTrennen is given this instance when it is destroyed.
Tfrm_angestellte::~Tfrm_angestellte() {
    if (frm_angestellte == this)
        frm_angestellte = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- layout

void Tfrm_angestellte::aufbauen() {
    auto* haupt = new QVBoxLayout(this);

    // The list, beside it the search, the page control below; on the right
    // of both the letter bar.
    auto* oben = new QHBoxLayout;
    d->gr_angestellte = new DataGrid(this);
    d->gr_angestellte->setObjectName(QStringLiteral("gr_angestellte"));
    oben->addWidget(d->gr_angestellte, 1);
    auto* suche = new QVBoxLayout;
    suche->addWidget(new QLabel(QStringLiteral("Namen eingeben"), this));
    d->ed_suchen = textFeld(QStringLiteral("ed_suchen"), 0, this);
    suche->addWidget(d->ed_suchen);
    d->btn_alle = knopf(QStringLiteral("btn_alle"), QStringLiteral("alle Angest."), this);
    suche->addWidget(d->btn_alle);
    suche->addStretch(1);
    oben->addLayout(suche);
    auto* spalte = new QVBoxLayout;
    spalte->addLayout(oben, 1);

    d->pc_angestellte = new QTabWidget(this);
    d->pc_angestellte->setObjectName(QStringLiteral("pc_angestellte"));
    // The returned page is the scroll area's inner widget, so the fields below are parented to it
    // and not to the tab itself.
    QWidget* ts_angestelltendaten =
        rollbareSeite(d->pc_angestellte, QStringLiteral("ts_angestelltendaten"), QStringLiteral("Angestelltendaten"));
    spalte->addWidget(d->pc_angestellte);
    auto* rumpf = new QHBoxLayout;
    rumpf->addLayout(spalte, 1);
    // The letter bar sits to the right of both the list and the page control, so the two share its
    // height.
    d->pn_buchstaben = new LetterBar(Qt::Vertical, this);
    d->pn_buchstaben->setObjectName(QStringLiteral("pn_buchstaben"));
    rumpf->addWidget(d->pn_buchstaben);
    haupt->addLayout(rumpf, 1);

    auto* daten = new QGridLayout(ts_angestelltendaten);
    auto* links = new QFormLayout;
    d->ed_id_ang = textFeld(QStringLiteral("ed_id_ang"), 9, ts_angestelltendaten);
    // Allows up to nine digits and also empty text, so the number can be cleared back to null.
    d->ed_id_ang->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,9}$")), d->ed_id_ang));
    d->ed_id_ang->setMaximumWidth(120);
    links->addRow(QStringLiteral("Angest. Nr."), d->ed_id_ang);
    d->ed_benutzerlogin = textFeld(QStringLiteral("ed_benutzerlogin"), 255, ts_angestelltendaten);
    links->addRow(QStringLiteral("Name"), d->ed_benutzerlogin);
    d->ed_strasse = textFeld(QStringLiteral("ed_strasse"), 255, ts_angestelltendaten);
    links->addRow(QStringLiteral("Straße/Haus Nr."), d->ed_strasse);
    auto* landZeile = new QHBoxLayout;
    d->cb_land = new QComboBox(ts_angestelltendaten);
    d->cb_land->setObjectName(QStringLiteral("cb_land"));
    d->cb_land->setMinimumContentsLength(12);
    d->ed_plz = textFeld(QStringLiteral("ed_plz"), 255, ts_angestelltendaten);
    d->ed_plz->setMaximumWidth(80);
    d->ed_ort = textFeld(QStringLiteral("ed_ort"), 255, ts_angestelltendaten);
    landZeile->addWidget(d->cb_land);
    landZeile->addWidget(d->ed_plz);
    landZeile->addWidget(d->ed_ort, 1);
    links->addRow(QStringLiteral("Land-PLZ/Ort"), landZeile);
    daten->addLayout(links, 0, 0);

    auto* rechts = new QFormLayout;
    d->ed_telefon = textFeld(QStringLiteral("ed_telefon"), 255, ts_angestelltendaten);
    rechts->addRow(QStringLiteral("Telefon"), d->ed_telefon);
    auto* mailZeile = new QHBoxLayout;
    d->ed_email = textFeld(QStringLiteral("ed_email"), 255, ts_angestelltendaten);
    d->btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("@"), ts_angestelltendaten);
    d->btn_email->setToolTip(QStringLiteral("E-Mail schreiben"));
    mailZeile->addWidget(d->ed_email, 1);
    mailZeile->addWidget(d->btn_email);
    rechts->addRow(QStringLiteral("EMail 1"), mailZeile);
    d->ed_geburtstag = new QDateEdit(ts_angestelltendaten);
    d->ed_geburtstag->setObjectName(QStringLiteral("ed_geburtstag"));
    d->ed_geburtstag->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->ed_geburtstag->setCalendarPopup(true);
    // Setting the minimum date to kKeinDatum, together with the special value text, makes that
    // date show as blank.
    d->ed_geburtstag->setMinimumDate(kKeinDatum);
    // The smallest date stands for "no birthday" and shows blank.
    d->ed_geburtstag->setSpecialValueText(QStringLiteral(" "));
    rechts->addRow(QStringLiteral("Geburtstag"), d->ed_geburtstag);
    d->ed_pin = textFeld(QStringLiteral("ed_pin"), 9, ts_angestelltendaten);
    // The shared style belongs to the application, not to the field, so many PIN fields can use
    // it.
    d->ed_pin->setStyle(sternchenStil());
    d->ed_pin->setEchoMode(QLineEdit::Password);
    d->ed_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,9}$")), d->ed_pin));
    d->ed_pin->setMaximumWidth(120);
    rechts->addRow(QStringLiteral("PIN"), d->ed_pin);
    d->cb_kassaeingeschraenkt = new QCheckBox(QStringLiteral("Benutzer ist eingeschränkt"), ts_angestelltendaten);
    d->cb_kassaeingeschraenkt->setObjectName(QStringLiteral("cb_kassaeingeschraenkt"));
    rechts->addRow(QString(), d->cb_kassaeingeschraenkt);
    d->cb_vollerechte = new QCheckBox(QStringLiteral("volle Rechte"), ts_angestelltendaten);
    d->cb_vollerechte->setObjectName(QStringLiteral("cb_vollerechte"));
    d->cb_vollerechte->setToolTip(QStringLiteral("darf Angestellte, Artikel und Einstellungen ändern"));
    rechts->addRow(QString(), d->cb_vollerechte);
    daten->addLayout(rechts, 0, 1);

    d->pc_details = new QTabWidget(ts_angestelltendaten);
    d->pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    auto* ts_kontodaten = new QWidget;
    ts_kontodaten->setObjectName(QStringLiteral("ts_kontodaten"));
    d->pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    d->pc_details->addTab(ts_kontodaten, QStringLiteral("Kontodaten"));
    // The details tabs span both columns in row 1; that row gets the stretch, so spare height goes
    // to them.
    daten->addWidget(d->pc_details, 1, 0, 1, 2);
    daten->setRowStretch(1, 1);

    auto* sonst = new QGridLayout(ts_sonstiges);
    // The label edits are filled from the settings in einstellungenLesen and written back in
    // einstellungenSchreiben; they are not part of the data set.
    for (int i = 0; i < 5; ++i) {
        // The labels are named by the user: they are typed over in place.
        d->ed_bezeichnung_sonstiges[i] =
            textFeld(QStringLiteral("ed_bezeichnung_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        d->ed_bezeichnung_sonstiges[i]->setFrame(false);
        d->ed_bezeichnung_sonstiges[i]->setToolTip(QStringLiteral("Bezeichnung des Feldes"));
        d->ed_sonstiges[i] = textFeld(QStringLiteral("ed_sonstiges%1").arg(i + 1), 255, ts_sonstiges);
        sonst->addWidget(d->ed_bezeichnung_sonstiges[i], i, 0);
        sonst->addWidget(d->ed_sonstiges[i], i, 1);
    }
    auto* hinweis = new QLabel(angestelltentexte::Hinweis, ts_sonstiges);
    hinweis->setObjectName(QStringLiteral("lbl_hinweis"));
    // The hint spans rows 0 and 1 of a third column and is aligned to the top.
    sonst->addWidget(hinweis, 0, 2, 2, 1, Qt::AlignTop);
    sonst->setColumnStretch(1, 1);

    auto* konto = new QFormLayout(ts_kontodaten);
    d->ed_blz = textFeld(QStringLiteral("ed_blz"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("BLZ"), d->ed_blz);
    d->ed_bankname = textFeld(QStringLiteral("ed_bankname"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("Bankname"), d->ed_bankname);
    d->ed_kontonummer = textFeld(QStringLiteral("ed_kontonummer"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("Kontonr."), d->ed_kontonummer);
    d->ed_iban = textFeld(QStringLiteral("ed_iban"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("IBAN"), d->ed_iban);
    d->ed_swift = textFeld(QStringLiteral("ed_swift"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("SWIFT/BIC"), d->ed_swift);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(this, QStringLiteral("neuer Angestellter"), QStringLiteral("Übernehmen"),
                                                            QStringLiteral("Angest. löschen"), QStringLiteral("Abbrechen"));
    d->btn_neu = bk.neu;
    d->btn_uebernehmen = bk.uebernehmen;
    d->btn_loeschen = bk.loeschen;
    d->btn_abbrechen = bk.abbrechen;
    d->nav_angestellte = new Navigator(this);
    d->nav_angestellte->setObjectName(QStringLiteral("nav_angestellte"));
    d->btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    d->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    haupt->addLayout(knopfzeile({d->btn_neu, d->btn_uebernehmen, d->btn_loeschen, d->btn_abbrechen, d->nav_angestellte},
                                {d->btn_hilfe, d->btn_schliessen}));
    // This is only the default size; einstellungenLesen replaces it when a saved geometry exists.
    resize(900, 680);
}

// ---------------------------------------------------------------- show and close

void Tfrm_angestellte::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // oeffnen runs only when ersteAnzeige reports so for this event and the open flag; schliessen
    // clears that flag again.
    if (ersteAnzeige(event, m_zustand.offen))
        oeffnen();
}

void Tfrm_angestellte::oeffnen() {
    // The focus colour is read again on each opening, taking the session's current value.
    d->m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    // Only a user with full rights grants or withdraws them.
    d->cb_vollerechte->setEnabled(AngestellteSpeichernErlaubt(Sitzung.AktuellerBenutzer));
    einstellungenLesen();
    laenderFuellen();
    d->pc_angestellte->setCurrentIndex(0);
    d->pc_details->setCurrentIndex(0);
    {
        // Blocked so that clearing the search does not run suchen before the table is open.
        const QSignalBlocker b(d->ed_suchen);
        d->ed_suchen->clear();
    }
    d->gr_angestellte->clearColumnFilters(false);
    // The filter is cleared and the sort is set before opening, so the list opens unfiltered and
    // ordered by Name. A failure is handled by abfangen, and the table may then stay closed.
    abfangen(this, [&] {
        d->gr_angestellte->applyFilter(QString());
        d->tbl_angestellte->setSort(QStringLiteral("Name"));
        d->tbl_angestellte->open();
    });
}

void Tfrm_angestellte::done(int result) {
    // Guarded by the open flag so that a second done does not save, write settings or close again.
    if (m_zustand.offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_angestellte::schliessen() {
    m_zustand.offen = false;
    // Closing is never blocked: a pending edit that cannot be saved is discarded.
    if (d->tbl_angestellte->isEditing() && !angestelltenSpeichern())
        d->tbl_angestellte->cancel();
    // Settings are written while the window still has its geometry, and before the table is
    // closed.
    einstellungenSchreiben();
    d->tbl_angestellte->close();
}

void Tfrm_angestellte::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(angestellteneinstellungen::Gruppe);
    for (int i = 0; i < 5; ++i)
        d->ed_bezeichnung_sonstiges[i]->setText(s->value(angestellteneinstellungen::BezeichnungSonstiges(i + 1),
                                                         angestellteneinstellungen::StandardBezeichnungSonstiges(i + 1))
                                                    .toString());
    // The geometry is restored only when Left and Width are stored; a missing Top or Height reads
    // as 0 through toInt.
    if (s->contains(QStringLiteral("Left")) && s->contains(QStringLiteral("Width")))
        setGeometry(s->value(QStringLiteral("Left")).toInt(), s->value(QStringLiteral("Top")).toInt(),
                    s->value(QStringLiteral("Width")).toInt(), s->value(QStringLiteral("Height")).toInt());
    s->endGroup();
}

void Tfrm_angestellte::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(angestellteneinstellungen::Gruppe);
    for (int i = 0; i < 5; ++i)
        s->setValue(angestellteneinstellungen::BezeichnungSonstiges(i + 1), d->ed_bezeichnung_sonstiges[i]->text());
    s->setValue(QStringLiteral("Left"), geometry().x());
    s->setValue(QStringLiteral("Top"), geometry().y());
    s->setValue(QStringLiteral("Width"), geometry().width());
    s->setValue(QStringLiteral("Height"), geometry().height());
    s->endGroup();
}

void Tfrm_angestellte::laenderFuellen() {
    {
        // Blocked so that refilling the list does not write a country into the current record. The
        // binder then reloads so the combo box shows the record's country again.
        const QSignalBlocker b(d->cb_land);
        d->cb_land->clear();
        d->cb_land->addItems(AngestelltenLaender(TEinstellungen::instanz().laender()));
    }
    d->m_binder->load();
}

// ---------------------------------------------------------------- saving

bool Tfrm_angestellte::angestelltenSpeichern() {
    // Returns true whenever the caller may go on. It returns false only when the save is refused
    // or fails, and the record then stays in edit.
    if (!d->tbl_angestellte->isEditing())
        return true;
    // A new record nobody typed into is dropped, not saved. For example, pressing "neuer
    // Angestellter" and then "Übernehmen" right away leaves no new row.
    if (d->tbl_angestellte->state() == DataSet::State::Insert && !m_zustand.neuBearbeitet) {
        d->tbl_angestellte->cancel();
        return true;
    }
    if (!AngestellteSpeichernErlaubt(Sitzung.AktuellerBenutzer)) {
        fehler(angestelltentexte::KeineBerechtigung);
        return false;
    }
    // This check is also done here, ahead of beforePost, so that the cursor can be moved into the
    // number field.
    if (d->tbl_angestellte->isNull(QStringLiteral("ID_Ang"))) {
        fehler(angestelltentexte::NummerFehlt);
        d->ed_id_ang->setFocus();
        return false;
    }
    // Returns abfangen's result, so an error raised by post, including one from beforePost, yields
    // false.
    return abfangen(this, [&] { d->tbl_angestellte->post(); });
}

void Tfrm_angestellte::fehler(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_angestellte::btn_neuClick() {
    // A pending edit is saved first; if that fails, no new record is started.
    if (!d->tbl_angestellte->isOpen() || !angestelltenSpeichern())
        return;
    // The search and column filters are cleared first, so the list shows every employee when the
    // row is appended.
    btn_alleClick();
    if (!abfangen(this, [&] { d->tbl_angestellte->append(); }))
        return;
    d->ed_id_ang->setFocus();
}

void Tfrm_angestellte::btn_uebernehmenClick() {
    if (!d->tbl_angestellte->isEditing())
        return;
    // After a successful save the focus moves to "neuer Angestellter", ready for the next entry.
    if (angestelltenSpeichern())
        d->btn_neu->setFocus();
}

void Tfrm_angestellte::btn_abbrechenClick() {
    if (d->tbl_angestellte->isEditing())
        d->tbl_angestellte->cancel();
}

void Tfrm_angestellte::btn_loeschenClick() {
    if (!d->tbl_angestellte->isOpen() || d->tbl_angestellte->isEmpty())
        return;
    // Nothing is deleted unless the question is answered yes; errors raised by the deletion are
    // handled by abfangen.
    if (!seam::ask(angestelltentexte::LoeschenFrage, QString(), this))
        return;
    abfangen(this, [&] { AngestelltenLoeschen(*d->tbl_angestellte); });
}

void Tfrm_angestellte::btn_alleClick() {
    {
        // Blocked so that clearing the field does not run suchen; it then runs once after the
        // column filters are cleared.
        const QSignalBlocker b(d->ed_suchen);
        d->ed_suchen->clear();
    }
    d->gr_angestellte->clearColumnFilters(false);
    suchen();
}

// The filter is rebuilt from the current search text on each call; empty text comes from
// btn_alleClick and oeffnen.
void Tfrm_angestellte::suchen() { d->gr_angestellte->applyFilter(AngestelltenFilter(d->ed_suchen->text())); }

void Tfrm_angestellte::btn_emailClick() {
    if (!d->tbl_angestellte->isOpen() || d->tbl_angestellte->currentIndex() < 0)
        return;
    const QUrl url = MailAdresse(d->tbl_angestellte->asString(QStringLiteral("Email")));
    // An empty address gives an empty URL, which is not opened.
    if (!url.isEmpty())
        seam::openUrl(url);
}

} // namespace zelvano
