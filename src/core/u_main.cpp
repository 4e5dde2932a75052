#include "core/u_main.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/oberflaeche.h"
#include "core/u_funktionen.h"
#include "core/u_einstellungen.h"
#include "core/u_stammdaten.h"
#include "masterdata/u_angestellte.h"
#include "documents/u_rechnungen.h"
#include "masterdata/u_artikelstammdaten.h"
#include "trips/u_vorgaenge.h"
#include "masterdata/u_kundenstammdaten.h"
#include "documents/positionen.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "core/udm_main.h"
#include "platform/database.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QFrame>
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
#include <stdexcept>

namespace zelvano {

Tfrm_main* frm_main = nullptr;

// ================================================================ start-up

void StartwerteSetzen() {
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

QDateTime ProtokollGrenze(const QDate& heute) { return QDateTime(heute.addDays(-730), QTime(0, 0)); }

int ProtokollBereinigen(Connection& db, const QDate& heute) {
    return db.execute(sql::protokoll_loeschen, {{QStringLiteral("pdatum"), ProtokollGrenze(heute)}});
}

QStringList Anmeldeliste(Connection& db) {
    QSqlQuery q = db.query(sql::angestellte);
    QStringList namen;
    while (q.next())
        namen << q.value(QStringLiteral("BenutzerLogin")).toString();
    return namen;
}

// ================================================================ login

TAnmeldung AnmeldungPruefen(Connection& db, const QString& benutzer, const QString& pin) {
    TAnmeldung a;
    if (benutzer.trimmed().isEmpty()) {
        a.ergebnis = Anmeldeergebnis::KeinBenutzer;
        return a;
    }
    int pinZahl = 0;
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
    // around to 0 (full rights), it stays restricted.
    const int rechte = q.value(QStringLiteral("RechteStatus")).toInt();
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
    f.setPointSizeF(f.pointSizeF() * scale);
    l->setFont(f);
    return l;
}

} // namespace

Tfrm_main::Tfrm_main(QWidget* parent) : QMainWindow(parent) {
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
    ed_benutzer = new QComboBox(anmeldung);
    ed_benutzer->setObjectName(QStringLiteral("ed_benutzer"));
    ed_benutzer->setMinimumWidth(200);
    ed_passwort = new QLineEdit(anmeldung);
    ed_passwort->setObjectName(QStringLiteral("ed_passwort"));
    ed_passwort->setStyle(sternchenStil());
    ed_passwort->setEchoMode(QLineEdit::Password);
    btn_ok = new QPushButton(Symbol(QStringLiteral("login")), QStringLiteral("LOGIN"), anmeldung);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setIconSize(QSize(22, 22));
    btn_ok->setMinimumHeight(38);
    auto* form = new QFormLayout(anmeldung);
    form->setContentsMargins(18, 14, 18, 18);
    form->setSpacing(10);
    form->addRow(anmeldungTitel);
    form->addRow(QStringLiteral("Benutzer"), ed_benutzer);
    form->addRow(QStringLiteral("PIN"), ed_passwort);
    form->addRow(btn_ok);

    btn_hilfe = new QPushButton(Symbol(QStringLiteral("hilfe")), QStringLiteral("PROGRAMMHILFE"), zentral);
    btn_hilfe->setObjectName(QStringLiteral("btn_hilfe"));
    btn_hilfe->setIconSize(QSize(22, 22));
    btn_hilfe->setMinimumHeight(38);

    auto* links = new QVBoxLayout;
    links->setSpacing(16);
    links->addWidget(anmeldung);
    links->addStretch(1);
    links->addWidget(btn_hilfe);

    // Main menu, two rows
    btn_stammdaten =
        MenueKnopf(zentral, QStringLiteral("btn_stammdaten"), QStringLiteral("Stammdaten"), QStringLiteral("stammdaten"));
    btn_kalender = MenueKnopf(zentral, QStringLiteral("btn_kalender"), QStringLiteral("Termine"), QStringLiteral("termine"));
    btn_buchungen =
        MenueKnopf(zentral, QStringLiteral("btn_buchungen"), QStringLiteral("Vorgänge"), QStringLiteral("vorgaenge"));
    btn_anmeldungen = MenueKnopf(zentral, QStringLiteral("btn_anmeldungen"), QStringLiteral("Anmeldungen"),
                                 QStringLiteral("anmeldungen"));
    btn_rechnungen =
        MenueKnopf(zentral, QStringLiteral("btn_rechnungen"), QStringLiteral("Rechnungen"), QStringLiteral("rechnungen"));
    btn_auswertungen = MenueKnopf(zentral, QStringLiteral("btn_auswertungen"), QStringLiteral("Kassenbuch"),
                                  QStringLiteral("kassenbuch"));
    m_menue = {btn_stammdaten, btn_kalender, btn_buchungen, btn_anmeldungen, btn_rechnungen, btn_auswertungen};
    auto* menue = new QGridLayout;
    menue->setSpacing(16);
    for (int i = 0; i < m_menue.size(); ++i)
        menue->addWidget(m_menue.at(i), i / 3, i % 3);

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

    m_statusBenutzer = new QLabel(this);
    m_statusBenutzer->setObjectName(QStringLiteral("lbl_benutzername"));
    statusBar()->addWidget(m_statusBenutzer);
    BenutzerAnzeigen();

    for (QToolButton* b : std::as_const(m_menue)) {
        const QString name = b->objectName();
        b->setVisible(false);
        connect(b, &QToolButton::clicked, this, [this, name] { menueClick(name); });
    }
    MenueFreigeben(false);

    setTabOrder(ed_benutzer, ed_passwort);
    setTabOrder(ed_passwort, btn_ok);
    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_main::btn_okClick);
    connect(ed_passwort, &QLineEdit::returnPressed, this, &Tfrm_main::btn_okClick);
    connect(btn_hilfe, &QPushButton::clicked, this, &Tfrm_main::btn_hilfeClick);

    if (!frm_main)
        frm_main = this;
}

Tfrm_main::~Tfrm_main() {
    if (frm_main == this)
        frm_main = nullptr;
}

QToolButton* Tfrm_main::menueKnopf(const QString& name) const {
    for (QToolButton* b : m_menue)
        if (b->objectName() == name)
            return b;
    throw std::logic_error("Tfrm_main: unknown menu button " + name.toStdString());
}

void Tfrm_main::setOeffner(const QString& name, Oeffner oeffner) {
    QToolButton* b = menueKnopf(name);
    if (oeffner)
        m_oeffner.insert(name, std::move(oeffner));
    else
        m_oeffner.remove(name);
    b->setVisible(hatOeffner(name));
}

bool Tfrm_main::hatOeffner(const QString& name) const { return m_oeffner.contains(name); }

void Tfrm_main::MenueFreigeben(bool frei) {
    for (QToolButton* b : std::as_const(m_menue))
        b->setEnabled(frei);
}

void Tfrm_main::BenutzerAnzeigen() {
    m_statusBenutzer->setText(QStringLiteral("Benutzer: ") + Sitzung.BenutzerName);
}

void Tfrm_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_gestartet) {
        m_gestartet = true;
        FormShow();
    }
}

void Tfrm_main::FormShow() {
    StartwerteSetzen();
    TEinstellungen::instanz().wiederherstellen();
    if (!Tdm_datenbank::VerbindungseinstellungenLesen())
        seam::message(QStringLiteral("Einstellungen konnten\r\rnicht gelesen werden!"), this);
    {
        auto s = openSettings();
        m_gespeicherterBenutzer = s->value(einstellungsgruppe() + u'/' + benutzerSchluessel()).toString();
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
    try {
        namen = Anmeldeliste(db);
    } catch (const DbError& e) {
        seam::error(e.message(), this);
        return;
    }
    ed_benutzer->clear();
    ed_benutzer->addItems(namen);
    ed_benutzer->setCurrentIndex(ed_benutzer->findText(m_gespeicherterBenutzer, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_verbunden = true;
    ed_passwort->setFocus();
}

void Tfrm_main::btn_okClick() {
    if (!dm_datenbank)
        return;
    TAnmeldung a;
    try {
        a = AnmeldungPruefen(dm_datenbank->Datenbank_Verbindung, ed_benutzer->currentText(), ed_passwort->text());
    } catch (const DbError& e) {
        ed_passwort->clear();
        seam::error(e.message(), this);
        ed_passwort->setFocus();
        return;
    }
    switch (a.ergebnis) {
    case Anmeldeergebnis::KeinBenutzer:
        seam::message(QStringLiteral("Sie müssen einen Benutzer auswählen!"), this);
        ed_benutzer->setFocus();
        return;
    case Anmeldeergebnis::UngueltigePin:
        seam::message(QStringLiteral("Geben sie bitte eine gültige PIN Zahl ein!"), this);
        ed_passwort->clear();
        ed_passwort->setFocus();
        return;
    case Anmeldeergebnis::Fehlgeschlagen:
        seam::message(QStringLiteral("Login fehlgeschlagen!\r\rÜberprüfen sie Benutzer- und Pineingabe."), this);
        ed_passwort->clear();
        ed_passwort->setFocus();
        return;
    case Anmeldeergebnis::Angemeldet:
        ed_passwort->clear();
        Anmelden(a.benutzer);
        m_angemeldet = true;
        MenueFreigeben(true);
        BenutzerAnzeigen();
        return;
    }
}

void Tfrm_main::btn_hilfeClick() { HilfeZeigen(hilfethema::Hauptfenster, this); }

void Tfrm_main::menueClick(const QString& name) {
    const auto it = m_oeffner.constFind(name);
    if (it == m_oeffner.constEnd())
        return;
    const Oeffner oeffner = it.value(); // a copy: the screen may re-register while it runs
    oeffner(this);
}

void Tfrm_main::closeEvent(QCloseEvent* event) {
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
                        m_verbunden ? ed_benutzer->currentText() : m_gespeicherterBenutzer);
            s->sync();
        }
        TEinstellungen::instanz().speichern();
    }
    if (Sitzung.AutoSicherung)
        WochentagsSicherung();
    HilfeFreigeben();
}

// ================================================================ the run

TAnwendung::TAnwendung() {
    // 1. The main window.
    m_main = std::make_unique<Tfrm_main>();
    // 2. The main data module with both connections (a test installation
    //    brings its own).
    if (!dm_datenbank)
        m_dm = std::make_unique<Tdm_datenbank>();
    // 3. dm_tischeverwaltung follows here.
    // 4. Settings.
    new Tfrm_einstellungen(m_main.get());
    // 5.-8. frm_termine, dm_rechnung_vorschau, dm_rechnungen, frm_strings
    //    (a constant table) are created here, in this order, as their
    //    subsystems deliver them.
    // 9. Articles.
    frm_artikelstammdaten = new Tfrm_artikelstammdaten(m_main.get());
    // 10. Customers; their invoice tab previews an invoice in print layout.
    frm_kundenstammdaten = new Tfrm_kundenstammdaten(m_main.get());
    frm_kundenstammdaten->setRechnungVorschau([](const TRechnungsSchluessel& r) {
        try {
            RechnungVorschauZeigen(r.Periode_re, r.Rechnung_nr);
        } catch (const BelegFehler& e) {
            seam::error(e.message(), frm_kundenstammdaten);
        } catch (const DbError& e) {
            seam::error(e.message(), frm_kundenstammdaten);
        }
    });
    // 11.-13. frm_kopftext, frm_texteerfassen and frm_vorschau follow here.
    // 14. The master-data menu; it belongs to the main window.
    new Tfrm_stammdaten(m_main.get());
    frm_stammdaten->setOeffner(QStringLiteral("btn_artikel"), [](QWidget*) {
        if (frm_artikelstammdaten)
            frm_artikelstammdaten->exec();
    });
    frm_stammdaten->setOeffner(QStringLiteral("btn_einstellungen"), [](QWidget*) {
        if (frm_einstellungen)
            frm_einstellungen->exec();
    });
    frm_stammdaten->setOeffner(QStringLiteral("btn_kunden"), [](QWidget*) {
        if (frm_kundenstammdaten)
            frm_kundenstammdaten->exec();
    });
    // 15. Employees.
    frm_angestellte = new Tfrm_angestellte(m_main.get());
    frm_stammdaten->setOeffner(QStringLiteral("btn_angestellte"), [](QWidget*) {
        if (frm_angestellte)
            frm_angestellte->exec();
    });
    // 16. Trips.
    frm_vorgaenge = new Tfrm_vorgaenge(m_main.get());
    // 17.-19. dm_briefe, frm_briefvorlagenauswahl and frm_tischerzeugen
    //    follow here.

    // What the menu buttons open. A screen registers its button here;
    // screens made anew for each opening (documents, cash book, letters)
    // register an opener that creates, shows and frees them.
    m_main->setOeffner(QStringLiteral("btn_stammdaten"), [](QWidget*) {
        if (frm_stammdaten)
            frm_stammdaten->exec();
    });
    m_main->setOeffner(QStringLiteral("btn_buchungen"), [](QWidget*) {
        if (frm_vorgaenge)
            frm_vorgaenge->exec();
    });
    m_main->setOeffner(QStringLiteral("btn_anmeldungen"), [](QWidget* p) { Tfrm_rechnungen::menueOeffnen(false, p); });
    m_main->setOeffner(QStringLiteral("btn_rechnungen"), [](QWidget* p) { Tfrm_rechnungen::menueOeffnen(true, p); });
}

TAnwendung::~TAnwendung() {
    // Reverse order: the data module, then the main window with its screens.
    m_dm.reset();
    m_main.reset();
}

} // namespace zelvano
