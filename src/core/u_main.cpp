/*
 * Builds the main window: a login card, six menu buttons and a help button, with the user's name
 * in the status bar. The constructor creates the widgets with the menu hidden and disabled. The
 * first showEvent runs FormShow once, which sets session defaults, restores the settings, opens
 * the connections, prunes the protocol and fills the login list. btn_okClick checks user and PIN
 * through AnmeldungPruefen and enables the menu. A menu button becomes visible only once some
 * screen registers an opener through setOeffner. The first closeEvent runs FormClose once, which
 * writes settings back, makes the weekday backup and releases the help.
 */
#include "core/u_main.h"
#include "core/u_main_p.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/oberflaeche.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/database.h"
#include "platform/fehler.h"
#include "platform/fieldstyle.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace zelvano {

// Set by the first window constructed and cleared by that window's destructor; later windows leave
// it alone.
Tfrm_main* frm_main = nullptr;

// ================================================================ start-up

void StartwerteSetzen() {
    // FormShow calls this before restoring the settings. Each call also draws a new session
    // string.
    Sitzung.Rappenrundung = false;
    Sitzung.BenutzerSession = BenutzerSessionErzeugen();
    Sitzung.Katalogname = QStringLiteral("ZELVANOBASE");
    Sitzung.Datenbankdatei = QStringLiteral("ZELVANOBASE");
    Sitzung.AutoSicherung = true;
    Sitzung.AktuelleFirma = 1;
    Sitzung.Fokusfarbe = QColor(0, 255, 255);
    Sitzung.Waehrung = QStringLiteral("EUR");
    Sitzung.BenutzerName = QStringLiteral("kein Benutzer");
}

// The boundary is midnight 730 days before the given day; the date is a parameter so the cut-off
// can be computed for any day.
QDateTime ProtokollGrenze(const QDate& heute) { return QDateTime(heute.addDays(-730), QTime(0, 0)); }

int ProtokollBereinigen(Connection& db, const QDate& heute) {
    // Returns whatever execute reports for the delete statement.
    return db.execute(sql::protokoll_loeschen, {{QStringLiteral("pdatum"), ProtokollGrenze(heute)}});
}

QStringList Anmeldeliste(Connection& db) {
    // Names are kept in query order, duplicates included.
    QSqlQuery q = db.query(sql::angestellte);
    QStringList namen;
    while (q.next())
        namen << q.value(QStringLiteral("BenutzerLogin")).toString();
    return namen;
}

// ================================================================ login

TAnmeldung AnmeldungPruefen(Connection& db, const QString& benutzer, const QString& pin) {
    // A blank user is reported before the PIN is looked at, and neither of the first two outcomes
    // touches the database.
    TAnmeldung a;
    if (benutzer.trimmed().isEmpty()) {
        a.ergebnis = Anmeldeergebnis::KeinBenutzer;
        return a;
    }
    int pinZahl = 0;
    // The PIN is compared as a number, so "0042" and "42" are the same PIN, while "12a" is
    // UngueltigePin.
    if (!IstGanzzahl(pin, &pinZahl)) {
        a.ergebnis = Anmeldeergebnis::UngueltigePin;
        return a;
    }
    // The login name goes in as typed: " admin" is not "admin".
    QSqlQuery q = db.query(sql::anmeldung_checken,
                           {{QStringLiteral("pBenutzer"), benutzer}, {QStringLiteral("pPin"), pinZahl}});
    if (!q.next()) {
        a.ergebnis = Anmeldeergebnis::Fehlgeschlagen;
        return a;
    }
    TAngestellteDaten& b = a.benutzer;
    b.ID_Ang = q.value(QStringLiteral("ID_Ang")).toInt();
    b.Name = q.value(QStringLiteral("Name")).toString();
    // Rights are a small number; a value outside 0..255 must not wrap
    // around to 0 (full rights), it stays restricted, and so does a row
    // without a value: full rights are only ever granted explicitly.
    const QVariant rechteWert = q.value(QStringLiteral("RechteStatus"));
    // Worked cases: 300 becomes 255, -5 becomes 1, a null becomes 1, and only a stored 0 stays 0.
    const int rechte = rechteWert.isNull() ? 1 : rechteWert.toInt();
    b.RechteStatus = rechte == 0 ? 0 : quint8(std::clamp(rechte, 1, 255));
    b.BenutzerLogin = q.value(QStringLiteral("BenutzerLogin")).toString();
    b.PIN = q.value(QStringLiteral("PIN")).toString();
    b.Anrede = q.value(QStringLiteral("Anrede")).toString();
    b.Telefon = q.value(QStringLiteral("Telefon")).toString();
    b.Email = q.value(QStringLiteral("Email")).toString();
    b.Berufsbezeichnung = q.value(QStringLiteral("Berufsbezeichnung")).toString();
    a.ergebnis = Anmeldeergebnis::Angemeldet;
    return a;
}

// Only the session is changed; callers refresh the status bar themselves.
void Anmelden(const TAngestellteDaten& benutzer) {
    Sitzung.AktuellerBenutzer = benutzer;
    Sitzung.BenutzerName = benutzer.Name;
}

// ================================================================ main window

namespace {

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

// One instance for the run; it belongs to the application so that it
// outlives every widget using it.
QStyle* sternchenStil() {
    // The QPointer notices if the application deletes the style, and the next call then creates a
    // new one.
    static QPointer<SternchenStil> stil;
    if (!stil) {
        stil = new SternchenStil;
        stil->setParent(qApp);
    }
    return stil;
}

// Larger text in the regular weight: a bold face would be one more font to
// load before the window first shows.
QLabel* textLabel(const QString& text, QWidget* parent, qreal scale) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    // Scales the inherited point size, so 2.0 doubles it.
    f.setPointSizeF(f.pointSizeF() * scale);
    l->setFont(f);
    return l;
}

// Enter in the PIN logs in. Installed after the field style, so it sees the
// key first: the field style would move on to the next field instead.
class EnterMeldetAn : public QObject {
public:
    EnterMeldetAn(QObject* parent, std::function<void()> anmelden) : QObject(parent), m_anmelden(std::move(anmelden)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            // The keypad modifier is masked out so the keypad Enter counts too. Shift or Ctrl with
            // Enter passes through to the other handlers.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                m_anmelden();
                // Returning true consumes the key press, so no later handler sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_anmelden;
};

} // namespace

Tfrm_main::Tfrm_main(QWidget* parent) : QMainWindow(parent), d(std::make_unique<Teile>()) {
    // Runs before any Symbol lookup in the constructor.
    RessourcenLaden();
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("Reiseveranstalter - Manager"));
    const QIcon programmSymbol = Symbol(QStringLiteral("zelvano"));
    setWindowIcon(programmSymbol);
    setMinimumSize(900, 600);
    resize(940, 610);

    auto* zentral = new QWidget(this);
    zentral->setObjectName(QStringLiteral("zentral"));
    zentral->setStyleSheet(MenueStil());
    setCentralWidget(zentral);

    // Heading band
    auto* kopf = new QWidget(zentral);
    kopf->setObjectName(QStringLiteral("kopf"));
    kopf->setAttribute(Qt::WA_StyledBackground, true);
    auto* logo = new QLabel(kopf);
    logo->setPixmap(programmSymbol.pixmap(52, 52));
    auto* ueberschrift = textLabel(QStringLiteral("Reiseveranstalter Software"), kopf, 2.0);
    ueberschrift->setObjectName(QStringLiteral("lbl_ueberschrift"));
    auto* titel = textLabel(QStringLiteral("Zelvano"), kopf, 1.1);
    titel->setObjectName(QStringLiteral("lbl_titel"));
    auto* kopfTexte = new QVBoxLayout;
    kopfTexte->setSpacing(0);
    kopfTexte->addWidget(ueberschrift);
    kopfTexte->addWidget(titel);
    auto* kopfLayout = new QHBoxLayout(kopf);
    kopfLayout->setContentsMargins(24, 14, 24, 14);
    kopfLayout->setSpacing(16);
    kopfLayout->addWidget(logo);
    kopfLayout->addLayout(kopfTexte, 1);

    // Login, a card of its own
    auto* anmeldung = new QFrame(zentral);
    anmeldung->setObjectName(QStringLiteral("anmeldung"));
    auto* anmeldungTitel = textLabel(QStringLiteral("Anmeldung"), anmeldung, 1.25);
    d->ed_benutzer = new QComboBox(anmeldung);
    d->ed_benutzer->setObjectName(QStringLiteral("ed_benutzer"));
    d->ed_benutzer->setMinimumWidth(200);
    d->ed_passwort = new QLineEdit(anmeldung);
    d->ed_passwort->setObjectName(QStringLiteral("ed_passwort"));
    d->ed_passwort->setStyle(sternchenStil());
    d->ed_passwort->setEchoMode(QLineEdit::Password);
    d->btn_ok = new QPushButton(Symbol(QStringLiteral("login")), QStringLiteral("LOGIN"), anmeldung);
    d->btn_ok->setObjectName(QStringLiteral("btn_ok"));
    d->btn_ok->setIconSize(QSize(22, 22));
    d->btn_ok->setMinimumHeight(38);
    auto* form = new QFormLayout(anmeldung);
    form->setContentsMargins(18, 14, 18, 18);
    form->setSpacing(10);
    form->addRow(anmeldungTitel);
    form->addRow(QStringLiteral("Benutzer"), d->ed_benutzer);
    form->addRow(QStringLiteral("PIN"), d->ed_passwort);
    form->addRow(d->btn_ok);

    d->btn_hilfe = new QPushButton(Symbol(QStringLiteral("hilfe")), QStringLiteral("PROGRAMMHILFE"), zentral);
    d->btn_hilfe->setObjectName(QStringLiteral("btn_hilfe"));
    d->btn_hilfe->setIconSize(QSize(22, 22));
    d->btn_hilfe->setMinimumHeight(38);

    auto* links = new QVBoxLayout;
    links->setSpacing(16);
    links->addWidget(anmeldung);
    links->addStretch(1);
    links->addWidget(d->btn_hilfe);

    // Main menu, two rows
    d->btn_stammdaten =
        MenueKnopf(zentral, QStringLiteral("btn_stammdaten"), QStringLiteral("Stammdaten"), QStringLiteral("stammdaten"));
    d->btn_kalender = MenueKnopf(zentral, QStringLiteral("btn_kalender"), QStringLiteral("Termine"), QStringLiteral("termine"));
    d->btn_buchungen =
        MenueKnopf(zentral, QStringLiteral("btn_buchungen"), QStringLiteral("Vorgänge"), QStringLiteral("vorgaenge"));
    d->btn_anmeldungen = MenueKnopf(zentral, QStringLiteral("btn_anmeldungen"), QStringLiteral("Anmeldungen"),
                                 QStringLiteral("anmeldungen"));
    d->btn_rechnungen =
        MenueKnopf(zentral, QStringLiteral("btn_rechnungen"), QStringLiteral("Rechnungen"), QStringLiteral("rechnungen"));
    d->btn_auswertungen = MenueKnopf(zentral, QStringLiteral("btn_auswertungen"), QStringLiteral("Kassenbuch"),
                                  QStringLiteral("kassenbuch"));
    // The order here sets the grid: index i goes to row i / 3 and column i % 3, so Rechnungen at
    // index 4 sits in row 1, column 1.
    d->menue = {d->btn_stammdaten, d->btn_kalender, d->btn_buchungen, d->btn_anmeldungen, d->btn_rechnungen, d->btn_auswertungen};
    auto* menue = new QGridLayout;
    menue->setSpacing(16);
    for (int i = 0; i < d->menue.size(); ++i)
        menue->addWidget(d->menue.at(i), i / 3, i % 3);

    auto* inhalt = new QHBoxLayout;
    inhalt->setContentsMargins(24, 22, 24, 22);
    inhalt->setSpacing(28);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(menue);
    rechts->addStretch(1);
    inhalt->addLayout(links, 0);
    inhalt->addLayout(rechts, 1);

    auto* layout = new QVBoxLayout(zentral);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(kopf);
    layout->addLayout(inhalt, 1);

    d->statusBenutzer = new QLabel(this);
    d->statusBenutzer->setObjectName(QStringLiteral("lbl_benutzername"));
    statusBar()->addWidget(d->statusBenutzer);
    // Shows the start-up name until FormShow and a login replace it.
    BenutzerAnzeigen();

    for (QToolButton* b : std::as_const(d->menue)) {
        const QString name = b->objectName();
        // Every menu button starts hidden and, through MenueFreigeben below, disabled. The name is
        // captured by value so each lambda dispatches to its own opener.
        b->setVisible(false);
        connect(b, &QToolButton::clicked, this, [this, name] { menueClick(name); });
    }
    MenueFreigeben(false);

    setTabOrder(d->ed_benutzer, d->ed_passwort);
    setTabOrder(d->ed_passwort, d->btn_ok);
    connect(d->btn_ok, &QPushButton::clicked, this, &Tfrm_main::btn_okClick);
    connect(d->ed_passwort, &QLineEdit::returnPressed, this, &Tfrm_main::btn_okClick);
    // The login fields take the focus colour like every input field.
    d->feldstil = FieldStyle::install(anmeldung, Sitzung.Fokusfarbe);
    d->ed_passwort->installEventFilter(new EnterMeldetAn(d->ed_passwort, [this] { btn_okClick(); }));
    connect(d->btn_hilfe, &QPushButton::clicked, this, &Tfrm_main::btn_hilfeClick);

    // Only the first window registers itself.
    if (!frm_main)
        frm_main = this;
}

Tfrm_main::~Tfrm_main() {
    if (frm_main == this)
        frm_main = nullptr;
}

QToolButton* Tfrm_main::Teile::menueKnopf(const QString& name) const {
    // A linear scan by object name; a name that is not one of the six buttons throws a
    // logic_error.
    for (QToolButton* b : menue)
        if (b->objectName() == name)
            return b;
    throw std::logic_error("Tfrm_main: unknown menu button " + name.toStdString());
}

void Tfrm_main::setOeffner(const QString& name, Oeffner oeffner) {
    // The lookup comes first, so an unknown name throws before the map changes. A non-empty opener
    // replaces any earlier one, an empty one unregisters it, and the visibility follows.
    QToolButton* b = d->menueKnopf(name);
    if (oeffner)
        d->oeffner.insert(name, std::move(oeffner));
    else
        d->oeffner.remove(name);
    b->setVisible(hatOeffner(name));
}

bool Tfrm_main::hatOeffner(const QString& name) const { return d->oeffner.contains(name); }

void Tfrm_main::MenueFreigeben(bool frei) {
    for (QToolButton* b : std::as_const(d->menue))
        b->setEnabled(frei);
}

void Tfrm_main::BenutzerAnzeigen() {
    d->statusBenutzer->setText(QStringLiteral("Benutzer: ") + Sitzung.BenutzerName);
}

void Tfrm_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, such as restoring a minimized window, do not repeat the start-up.
    if (!m_gestartet) {
        m_gestartet = true;
        FormShow();
    }
}

void Tfrm_main::FormShow() {
    StartwerteSetzen();
    TEinstellungen::instanz().wiederherstellen();
    // Applied after the restore so the login fields use the restored colour.
    d->feldstil->setFocusColor(Sitzung.Fokusfarbe);
    if (!Tdm_datenbank::VerbindungseinstellungenLesen())
        seam::message(QStringLiteral("Einstellungen konnten\r\rnicht gelesen werden!"), this);
    {
        auto s = openSettings();
        d->gespeicherterBenutzer = s->value(einstellungsgruppe() + u'/' + benutzerSchluessel()).toString();
    }
    BenutzerAnzeigen();

    // A failed connection has been reported; the window stays open without a
    // login list.
    if (!dm_datenbank || !dm_datenbank->VerbindungenOeffnen(this))
        return;
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    try {
        ProtokollBereinigen(db, seam::today());
    } catch (const DbError&) {
        // Housekeeping only: an old protocol row must not keep anyone from
        // logging in. The next start tries again.
    }
    QStringList namen;
    if (!abfangen(this, [&] { namen = Anmeldeliste(db); }))
        return;
    d->ed_benutzer->clear();
    d->ed_benutzer->addItems(namen);
    // When the saved name is not in the list, findText gives -1 and nothing is selected, so an
    // immediate login reports KeinBenutzer.
    d->ed_benutzer->setCurrentIndex(d->ed_benutzer->findText(d->gespeicherterBenutzer, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // m_verbunden tells FormClose that the combo box holds a real list.
    m_verbunden = true;
    d->ed_passwort->setFocus();
}

void Tfrm_main::btn_okClick() {
    if (!dm_datenbank)
        return;
    TAnmeldung a;
    // Any error caught by abfangen clears the PIN and returns without logging in.
    if (!abfangen(this, [&] {
            a = AnmeldungPruefen(dm_datenbank->Datenbank_Verbindung, d->ed_benutzer->currentText(),
                                 d->ed_passwort->text());
        })) {
        d->ed_passwort->clear();
        d->ed_passwort->setFocus();
        return;
    }
    // Each failure case keeps the menu disabled and puts the focus where the correction is needed.
    switch (a.ergebnis) {
    case Anmeldeergebnis::KeinBenutzer:
        seam::message(QStringLiteral("Sie müssen einen Benutzer auswählen!"), this);
        d->ed_benutzer->setFocus();
        return;
    case Anmeldeergebnis::UngueltigePin:
        seam::message(QStringLiteral("Geben sie bitte eine gültige PIN Zahl ein!"), this);
        d->ed_passwort->clear();
        d->ed_passwort->setFocus();
        return;
    case Anmeldeergebnis::Fehlgeschlagen:
        seam::message(QStringLiteral("Login fehlgeschlagen!\r\rÜberprüfen sie Benutzer- und Pineingabe."), this);
        d->ed_passwort->clear();
        d->ed_passwort->setFocus();
        return;
    case Anmeldeergebnis::Angemeldet:
        d->ed_passwort->clear();
        Anmelden(a.benutzer);
        // The PIN is cleared before the menu opens, so it does not stay in the field while the
        // session is in use.
        m_angemeldet = true;
        MenueFreigeben(true);
        BenutzerAnzeigen();
        return;
    }
}

void Tfrm_main::btn_hilfeClick() { HilfeZeigen(hilfethema::Hauptfenster, this); }

void Tfrm_main::menueClick(const QString& name) {
    const auto it = d->oeffner.constFind(name);
    // A button without an opener does nothing, though such buttons are normally hidden.
    if (it == d->oeffner.constEnd())
        return;
    const Oeffner oeffner = it.value(); // a copy: the screen may re-register while it runs
    oeffner(this);
    // Applied again after the screen returns, so a focus colour changed meanwhile reaches the
    // login fields.
    d->feldstil->setFocusColor(Sitzung.Fokusfarbe);
}

void Tfrm_main::closeEvent(QCloseEvent* event) {
    // The base class handler still runs on every close event, while the shutdown work runs once.
    if (!m_beendet) {
        m_beendet = true;
        FormClose();
    }
    QMainWindow::closeEvent(event);
}

void Tfrm_main::FormClose() {
    // Settings are written back only when start-up has read them; a window
    // that never started must not overwrite them with defaults.
    if (m_gestartet) {
        {
            // Without a login list the field is empty; the name of the last
            // run then stays for the next start.
            auto s = openSettings();
            s->setValue(einstellungsgruppe() + u'/' + benutzerSchluessel(),
                        m_verbunden ? d->ed_benutzer->currentText() : d->gespeicherterBenutzer);
            s->sync();
        }
        TEinstellungen::instanz().speichern();
    }
    // The backup depends only on the session flag, not on whether start-up ran.
    if (Sitzung.AutoSicherung)
        WochentagsSicherung();
    // Runs last, after the backup has finished.
    HilfeFreigeben();
}

} // namespace zelvano
