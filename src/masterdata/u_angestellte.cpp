#include "masterdata/u_angestellte.h"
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

Tfrm_angestellte* frm_angestellte = nullptr;

namespace {

// The date the birthday field shows as blank: no birthday.
const QDate kKeinDatum(1900, 1, 1);

// Shows every typed PIN character as "*" whatever the platform's style
// would draw.
class SternchenStil : public QProxyStyle {
public:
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
    ZahlenBindung(QLineEdit* feld, DataSet* ds, const QString& spalte, std::function<void()> bearbeitet)
        : QObject(feld), m_feld(feld), m_ds(ds), m_spalte(spalte), m_bearbeitet(std::move(bearbeitet)) {
        connect(ds, &DataSet::currentChanged, this, [this] { laden(); });
        connect(ds, &DataSet::opened, this, [this] { laden(); });
        connect(ds, &DataSet::closed, this, [this] { laden(); });
        connect(ds, &DataSet::stateChanged, this, [this](DataSet::State s) {
            if (s == DataSet::State::Browse)
                laden();
        });
        connect(ds, &DataSet::rowChanged, this, [this](int row) {
            if (!m_speichern && row == m_ds->currentIndex())
                laden();
        });
        connect(feld, &QLineEdit::textEdited, this, [this](const QString& t) { speichern(t); });
        laden();
    }

private:
    void laden() {
        const bool zeile = m_ds->isOpen() && m_ds->currentIndex() >= 0 && m_ds->hasField(m_spalte);
        const QVariant v = zeile ? m_ds->value(m_spalte) : QVariant();
        const QString text = v.isNull() ? QString() : QString::number(v.toLongLong());
        if (m_feld->text() != text)
            m_feld->setText(text);
    }
    void speichern(const QString& text) {
        if (!m_ds->isOpen() || m_ds->currentIndex() < 0)
            return;
        bool ok = false;
        const int zahl = text.toInt(&ok);
        const QVariant neu = text.isEmpty() || !ok ? QVariant() : QVariant(zahl);
        const QVariant alt = m_ds->value(m_spalte);
        if (alt.isNull() == neu.isNull() && (neu.isNull() || alt.toLongLong() == neu.toLongLong()))
            return;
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

} // namespace

Tfrm_angestellte::Tfrm_angestellte(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_angestellte"));
    setWindowTitle(QStringLiteral("ANGESTELLTE"));
    if (!dm_datenbank)
        throw std::logic_error("frm_angestellte needs dm_datenbank");
    tbl_angestellte = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    tbl_angestellte->setObjectName(QStringLiteral("tbl_angestellte"));
    tbl_angestellte->setTable(QStringLiteral("Angestellte"));

    aufbauen();

    tbl_angestellte->onNewRecord = [](DataSet& ds) {
        NeuenAngestelltenBelegen(ds, StandardLand(TEinstellungen::instanz().laender()));
    };
    // Every way of saving passes here: the buttons, the navigator, the grid,
    // the search and closing check first and show the message.
    tbl_angestellte->beforePost = [](DataSet& ds) {
        if (!AngestellteSpeichernErlaubt(Sitzung.AktuellerBenutzer))
            throw DbError(angestelltentexte::KeineBerechtigung);
        if (ds.isNull(QStringLiteral("ID_Ang")))
            throw DbError(angestelltentexte::NummerFehlt);
        const QDateTime geburtstag = ds.asDateTime(QStringLiteral("Geburtstag"));
        if (geburtstag.isValid() && geburtstag.date() <= kKeinDatum)
            ds.setValue(QStringLiteral("Geburtstag"), QVariant());
        AngestelltenNameSetzen(ds);
    };

    auto bearbeitet = [this] { m_neuBearbeitet = true; };
    new ZahlenBindung(ed_id_ang, tbl_angestellte, QStringLiteral("ID_Ang"), bearbeitet);
    new ZahlenBindung(ed_pin, tbl_angestellte, QStringLiteral("PIN"), bearbeitet);
    m_binder = new FieldBinder(tbl_angestellte, this);
    m_binder->bind(ed_benutzerlogin, QStringLiteral("BenutzerLogin"));
    m_binder->bind(ed_strasse, QStringLiteral("Strasse"));
    m_binder->bind(cb_land, QStringLiteral("Land"));
    m_binder->bind(ed_plz, QStringLiteral("PLZ"));
    m_binder->bind(ed_ort, QStringLiteral("Ort"));
    m_binder->bind(ed_telefon, QStringLiteral("Telefon"));
    m_binder->bind(ed_email, QStringLiteral("Email"));
    m_binder->bind(ed_geburtstag, QStringLiteral("Geburtstag"));
    m_binder->bind(cb_kassaeingeschraenkt, QStringLiteral("KassaEingeschraenkt"));
    for (int i = 0; i < 5; ++i)
        m_binder->bind(ed_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    m_binder->bind(ed_blz, QStringLiteral("BLZ"));
    m_binder->bind(ed_bankname, QStringLiteral("Bankname"));
    m_binder->bind(ed_kontonummer, QStringLiteral("Kontonummer"));
    m_binder->bind(ed_iban, QStringLiteral("IBAN"));
    m_binder->bind(ed_swift, QStringLiteral("SWIFT"));
    connect(m_binder, &FieldBinder::fieldEdited, this, bearbeitet);
    connect(tbl_angestellte, &DataSet::stateChanged, this, [this] { m_neuBearbeitet = false; });

    gr_angestellte->setDataSet(tbl_angestellte);
    gr_angestellte->setColumns({{QStringLiteral("ID_Ang"), QStringLiteral("Nummer"), {}, {}},
                                {QStringLiteral("BenutzerLogin"), QStringLiteral("Name"), {}, {}},
                                {QStringLiteral("Telefon"), QStringLiteral("Telefon"), {}, {}},
                                {QStringLiteral("Geburtstag"), QStringLiteral("Geburtstag"), nurDatum, {}}});
    gr_angestellte->setColumnWidths({70, 180, 150});
    gr_angestellte->setSaveHook([this] { return angestelltenSpeichern(); });

    nav_angestellte->setDataSet(tbl_angestellte);
    nav_angestellte->setCopyVisible(true);
    nav_angestellte->setSaveHook([this] { return angestelltenSpeichern(); });
    nav_angestellte->afterCopy = [this](DataSet&) {
        m_neuBearbeitet = true;
        ed_id_ang->setFocus();
        ed_id_ang->selectAll();
    };

    connect(ed_suchen, &QLineEdit::textChanged, this, [this] { suchen(); });
    connect(btn_alle, &QPushButton::clicked, this, [this] { btn_alleClick(); });
    pn_buchstaben->setSearchField(ed_suchen);
    // The PIN field takes digits only; anything else is refused with a message.
    connect(ed_pin, &QLineEdit::inputRejected, this, [this] { fehler(angestelltentexte::PinNurZiffern); });
    connect(btn_email, &QPushButton::clicked, this, [this] { btn_emailClick(); });
    connect(btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(btn_uebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(btn_hilfe, hilfethema::Stammdaten);

    m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    m_feldstil->setKeyField(ed_id_ang);
    installNewSaveKeys(this, btn_neu, btn_uebernehmen);
}

Tfrm_angestellte::~Tfrm_angestellte() {
    if (frm_angestellte == this)
        frm_angestellte = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- layout

void Tfrm_angestellte::aufbauen() {
    auto* haupt = new QVBoxLayout(this);

    // The list, beside it the search, on the right the letter bar.
    auto* oben = new QHBoxLayout;
    gr_angestellte = new DataGrid(this);
    gr_angestellte->setObjectName(QStringLiteral("gr_angestellte"));
    oben->addWidget(gr_angestellte, 1);
    auto* suche = new QVBoxLayout;
    suche->addWidget(new QLabel(QStringLiteral("Namen eingeben"), this));
    ed_suchen = textFeld(QStringLiteral("ed_suchen"), 0, this);
    suche->addWidget(ed_suchen);
    btn_alle = knopf(QStringLiteral("btn_alle"), QStringLiteral("alle Angest."), this);
    suche->addWidget(btn_alle);
    suche->addStretch(1);
    oben->addLayout(suche);
    pn_buchstaben = new LetterBar(Qt::Vertical, this);
    pn_buchstaben->setObjectName(QStringLiteral("pn_buchstaben"));
    oben->addWidget(pn_buchstaben);
    haupt->addLayout(oben, 1);

    pc_angestellte = new QTabWidget(this);
    pc_angestellte->setObjectName(QStringLiteral("pc_angestellte"));
    auto* ts_angestelltendaten = new QWidget;
    ts_angestelltendaten->setObjectName(QStringLiteral("ts_angestelltendaten"));
    pc_angestellte->addTab(ts_angestelltendaten, QStringLiteral("Angestelltendaten"));
    haupt->addWidget(pc_angestellte, 1);

    auto* daten = new QGridLayout(ts_angestelltendaten);
    auto* links = new QFormLayout;
    ed_id_ang = textFeld(QStringLiteral("ed_id_ang"), 9, ts_angestelltendaten);
    ed_id_ang->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,9}$")), ed_id_ang));
    ed_id_ang->setMaximumWidth(120);
    links->addRow(QStringLiteral("Angest. Nr."), ed_id_ang);
    ed_benutzerlogin = textFeld(QStringLiteral("ed_benutzerlogin"), 255, ts_angestelltendaten);
    links->addRow(QStringLiteral("Name"), ed_benutzerlogin);
    ed_strasse = textFeld(QStringLiteral("ed_strasse"), 255, ts_angestelltendaten);
    links->addRow(QStringLiteral("Straße/Haus Nr."), ed_strasse);
    auto* landZeile = new QHBoxLayout;
    cb_land = new QComboBox(ts_angestelltendaten);
    cb_land->setObjectName(QStringLiteral("cb_land"));
    cb_land->setMinimumContentsLength(12);
    ed_plz = textFeld(QStringLiteral("ed_plz"), 255, ts_angestelltendaten);
    ed_plz->setMaximumWidth(80);
    ed_ort = textFeld(QStringLiteral("ed_ort"), 255, ts_angestelltendaten);
    landZeile->addWidget(cb_land);
    landZeile->addWidget(ed_plz);
    landZeile->addWidget(ed_ort, 1);
    links->addRow(QStringLiteral("Land-PLZ/Ort"), landZeile);
    daten->addLayout(links, 0, 0);

    auto* rechts = new QFormLayout;
    ed_telefon = textFeld(QStringLiteral("ed_telefon"), 255, ts_angestelltendaten);
    rechts->addRow(QStringLiteral("Telefon"), ed_telefon);
    auto* mailZeile = new QHBoxLayout;
    ed_email = textFeld(QStringLiteral("ed_email"), 255, ts_angestelltendaten);
    btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("@"), ts_angestelltendaten);
    btn_email->setToolTip(QStringLiteral("E-Mail schreiben"));
    mailZeile->addWidget(ed_email, 1);
    mailZeile->addWidget(btn_email);
    rechts->addRow(QStringLiteral("EMail 1"), mailZeile);
    ed_geburtstag = new QDateEdit(ts_angestelltendaten);
    ed_geburtstag->setObjectName(QStringLiteral("ed_geburtstag"));
    ed_geburtstag->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ed_geburtstag->setCalendarPopup(true);
    ed_geburtstag->setMinimumDate(kKeinDatum);
    // The smallest date stands for "no birthday" and shows blank.
    ed_geburtstag->setSpecialValueText(QStringLiteral(" "));
    rechts->addRow(QStringLiteral("Geburtstag"), ed_geburtstag);
    ed_pin = textFeld(QStringLiteral("ed_pin"), 9, ts_angestelltendaten);
    ed_pin->setStyle(sternchenStil());
    ed_pin->setEchoMode(QLineEdit::Password);
    ed_pin->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,9}$")), ed_pin));
    ed_pin->setMaximumWidth(120);
    rechts->addRow(QStringLiteral("PIN"), ed_pin);
    cb_kassaeingeschraenkt = new QCheckBox(QStringLiteral("Benutzer ist eingeschränkt"), ts_angestelltendaten);
    cb_kassaeingeschraenkt->setObjectName(QStringLiteral("cb_kassaeingeschraenkt"));
    rechts->addRow(QString(), cb_kassaeingeschraenkt);
    daten->addLayout(rechts, 0, 1);

    pc_details = new QTabWidget(ts_angestelltendaten);
    pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    auto* ts_kontodaten = new QWidget;
    ts_kontodaten->setObjectName(QStringLiteral("ts_kontodaten"));
    pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    pc_details->addTab(ts_kontodaten, QStringLiteral("Kontodaten"));
    daten->addWidget(pc_details, 1, 0, 1, 2);
    daten->setRowStretch(1, 1);

    auto* sonst = new QGridLayout(ts_sonstiges);
    for (int i = 0; i < 5; ++i) {
        // The labels are named by the user: they are typed over in place.
        ed_bezeichnung_sonstiges[i] =
            textFeld(QStringLiteral("ed_bezeichnung_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        ed_bezeichnung_sonstiges[i]->setFrame(false);
        ed_bezeichnung_sonstiges[i]->setToolTip(QStringLiteral("Bezeichnung des Feldes"));
        ed_sonstiges[i] = textFeld(QStringLiteral("ed_sonstiges%1").arg(i + 1), 255, ts_sonstiges);
        sonst->addWidget(ed_bezeichnung_sonstiges[i], i, 0);
        sonst->addWidget(ed_sonstiges[i], i, 1);
    }
    auto* hinweis = new QLabel(angestelltentexte::Hinweis, ts_sonstiges);
    hinweis->setObjectName(QStringLiteral("lbl_hinweis"));
    sonst->addWidget(hinweis, 0, 2, 2, 1, Qt::AlignTop);
    sonst->setColumnStretch(1, 1);

    auto* konto = new QFormLayout(ts_kontodaten);
    ed_blz = textFeld(QStringLiteral("ed_blz"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("BLZ"), ed_blz);
    ed_bankname = textFeld(QStringLiteral("ed_bankname"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("Bankname"), ed_bankname);
    ed_kontonummer = textFeld(QStringLiteral("ed_kontonummer"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("Kontonr."), ed_kontonummer);
    ed_iban = textFeld(QStringLiteral("ed_iban"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("IBAN"), ed_iban);
    ed_swift = textFeld(QStringLiteral("ed_swift"), 255, ts_kontodaten);
    konto->addRow(QStringLiteral("SWIFT/BIC"), ed_swift);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(this, QStringLiteral("neuer Angestellter"), QStringLiteral("Übernehmen"),
                                                            QStringLiteral("Angest. löschen"), QStringLiteral("Abbrechen"));
    btn_neu = bk.neu;
    btn_uebernehmen = bk.uebernehmen;
    btn_loeschen = bk.loeschen;
    btn_abbrechen = bk.abbrechen;
    nav_angestellte = new Navigator(this);
    nav_angestellte->setObjectName(QStringLiteral("nav_angestellte"));
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    haupt->addLayout(knopfzeile({btn_neu, btn_uebernehmen, btn_loeschen, btn_abbrechen, nav_angestellte},
                                {btn_hilfe, btn_schliessen}));
    resize(900, 680);
}

// ---------------------------------------------------------------- show and close

void Tfrm_angestellte::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ersteAnzeige(event, m_offen))
        oeffnen();
}

void Tfrm_angestellte::oeffnen() {
    m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    einstellungenLesen();
    laenderFuellen();
    pc_angestellte->setCurrentIndex(0);
    pc_details->setCurrentIndex(0);
    {
        const QSignalBlocker b(ed_suchen);
        ed_suchen->clear();
    }
    gr_angestellte->clearColumnFilters(false);
    try {
        gr_angestellte->applyFilter(QString());
        tbl_angestellte->setSort(QStringLiteral("Name"));
        tbl_angestellte->open();
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_angestellte::done(int result) {
    if (m_offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_angestellte::schliessen() {
    m_offen = false;
    if (tbl_angestellte->isEditing() && !angestelltenSpeichern())
        tbl_angestellte->cancel();
    einstellungenSchreiben();
    tbl_angestellte->close();
}

void Tfrm_angestellte::einstellungenLesen() {
    auto s = openSettings();
    s->beginGroup(angestellteneinstellungen::Gruppe);
    for (int i = 0; i < 5; ++i)
        ed_bezeichnung_sonstiges[i]->setText(s->value(angestellteneinstellungen::BezeichnungSonstiges(i + 1),
                                                      angestellteneinstellungen::StandardBezeichnungSonstiges(i + 1))
                                                 .toString());
    if (s->contains(QStringLiteral("Left")) && s->contains(QStringLiteral("Width")))
        setGeometry(s->value(QStringLiteral("Left")).toInt(), s->value(QStringLiteral("Top")).toInt(),
                    s->value(QStringLiteral("Width")).toInt(), s->value(QStringLiteral("Height")).toInt());
    s->endGroup();
}

void Tfrm_angestellte::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(angestellteneinstellungen::Gruppe);
    for (int i = 0; i < 5; ++i)
        s->setValue(angestellteneinstellungen::BezeichnungSonstiges(i + 1), ed_bezeichnung_sonstiges[i]->text());
    s->setValue(QStringLiteral("Left"), geometry().x());
    s->setValue(QStringLiteral("Top"), geometry().y());
    s->setValue(QStringLiteral("Width"), geometry().width());
    s->setValue(QStringLiteral("Height"), geometry().height());
    s->endGroup();
}

void Tfrm_angestellte::laenderFuellen() {
    {
        const QSignalBlocker b(cb_land);
        cb_land->clear();
        cb_land->addItems(AngestelltenLaender(TEinstellungen::instanz().laender()));
    }
    m_binder->load();
}

// ---------------------------------------------------------------- saving

bool Tfrm_angestellte::angestelltenSpeichern() {
    if (!tbl_angestellte->isEditing())
        return true;
    if (tbl_angestellte->state() == DataSet::State::Insert && !m_neuBearbeitet) {
        tbl_angestellte->cancel();
        return true;
    }
    if (!AngestellteSpeichernErlaubt(Sitzung.AktuellerBenutzer)) {
        fehler(angestelltentexte::KeineBerechtigung);
        return false;
    }
    if (tbl_angestellte->isNull(QStringLiteral("ID_Ang"))) {
        fehler(angestelltentexte::NummerFehlt);
        ed_id_ang->setFocus();
        return false;
    }
    try {
        tbl_angestellte->post();
        return true;
    } catch (const DbError& e) {
        fehler(e.message());
        return false;
    }
}

void Tfrm_angestellte::fehler(const QString& text) { seam::message(text, this); }

// ---------------------------------------------------------------- buttons

void Tfrm_angestellte::btn_neuClick() {
    if (!tbl_angestellte->isOpen() || !angestelltenSpeichern())
        return;
    btn_alleClick();
    try {
        tbl_angestellte->append();
    } catch (const DbError& e) {
        fehler(e.message());
        return;
    }
    ed_id_ang->setFocus();
}

void Tfrm_angestellte::btn_uebernehmenClick() {
    if (!tbl_angestellte->isEditing())
        return;
    if (angestelltenSpeichern())
        btn_neu->setFocus();
}

void Tfrm_angestellte::btn_abbrechenClick() {
    if (tbl_angestellte->isEditing())
        tbl_angestellte->cancel();
}

void Tfrm_angestellte::btn_loeschenClick() {
    if (!tbl_angestellte->isOpen() || tbl_angestellte->isEmpty())
        return;
    if (!seam::ask(angestelltentexte::LoeschenFrage, QString(), this))
        return;
    try {
        AngestelltenLoeschen(*tbl_angestellte);
    } catch (const DbError& e) {
        fehler(e.message());
    }
}

void Tfrm_angestellte::btn_alleClick() {
    {
        const QSignalBlocker b(ed_suchen);
        ed_suchen->clear();
    }
    gr_angestellte->clearColumnFilters(false);
    suchen();
}

void Tfrm_angestellte::suchen() { gr_angestellte->applyFilter(AngestelltenFilter(ed_suchen->text())); }

void Tfrm_angestellte::btn_emailClick() {
    if (!tbl_angestellte->isOpen() || tbl_angestellte->currentIndex() < 0)
        return;
    const QUrl url = MailAdresse(tbl_angestellte->asString(QStringLiteral("Email")));
    if (!url.isEmpty())
        seam::openUrl(url);
}

} // namespace zelvano
