#include "core/u_einstellungen.h"
#include "platform/formhelpers.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/pfade.h"
#include "core/sicherung.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/druckerausstattung.h"
#include "platform/exportdialog.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/radiogroup.h"
#include "platform/richtexteditor.h"
#include "platform/seams.h"
#include "platform/toggleswitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <stdexcept>

namespace zelvano {

Tfrm_einstellungen* frm_einstellungen = nullptr;

namespace {

TEinstellungen& E() { return TEinstellungen::instanz(); }

const QString kDrucker = QStringLiteral("cb_drucker_re.Text");
const QString kPapier = QStringLiteral("cb_papier_re.Text");
const QString kZufuhr = QStringLiteral("cb_zufuhr_re.Text");
const QString kPdfAblage = QStringLiteral("ed_pdf_ablage_faktura.Text");

QLineEdit* textFeld(const QString& name, QWidget* parent, int maxLaenge = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    return e;
}

QPlainTextEdit* memoFeld(const QString& name, QWidget* parent, int hoehe = 0) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    if (hoehe > 0)
        e->setMinimumHeight(hoehe);
    return e;
}

QCheckBox* kontrollkaestchen(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QLabel* hinweis(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Selects a text in a list; a value the list does not offer (a printer
// that is gone, a paper of another printer) stays shown rather than lost.
void comboSetzen(QComboBox* c, const QString& text) {
    int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 && !text.isEmpty()) {
        c->addItem(text);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

QStringList alsZeilen(const QString& text) { return text.isEmpty() ? QStringList() : text.split(u'\n'); }

// The group of a stored email text: subject line and body.
QGroupBox* emailGruppe(const QString& titel, QLineEdit* betreff, QPlainTextEdit* text, QWidget* parent) {
    auto* g = new QGroupBox(titel, parent);
    auto* f = new QFormLayout(g);
    f->addRow(QStringLiteral("Betreff - Text"), betreff);
    f->addRow(QStringLiteral("Body - Text"), text);
    return g;
}

} // namespace

Tfrm_einstellungen::Tfrm_einstellungen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_einstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    if (!dm_datenbank)
        throw std::logic_error("frm_einstellungen needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    tbl_firmenstamm = new DataSet(db, this);
    tbl_firmenstamm->setObjectName(QStringLiteral("tbl_firmenstamm"));
    tbl_firmenstamm->setSql(QStringLiteral("select * from Firmenstamm where Firma =:pfirma"));
    qry_ausfuehren = new DataSet(db, this);
    qry_ausfuehren->setObjectName(QStringLiteral("qry_ausfuehren"));

    auto* haupt = new QVBoxLayout(this);
    pc_einstellungen = new QTabWidget(this);
    pc_einstellungen->setObjectName(QStringLiteral("pc_einstellungen"));
    pc_einstellungen->addTab(seiteAllgemein1(), QStringLiteral("Allgemein 1"));
    pc_einstellungen->addTab(seiteAllgemein2(), QStringLiteral("Allgemein 2"));
    // The four footer editors side by side are wider than a small screen:
    // the page scrolls rather than widening the window.
    auto* druckbild = new QScrollArea;
    druckbild->setObjectName(QStringLiteral("sb_druckbild"));
    druckbild->setWidgetResizable(true);
    druckbild->setFrameShape(QFrame::NoFrame);
    druckbild->setWidget(seiteDruckbild());
    pc_einstellungen->addTab(druckbild, QStringLiteral("Druckbild"));
    pc_einstellungen->addTab(seiteSqlServer(), QStringLiteral("Netzwerk mit SQL-Server"));
    pc_einstellungen->addTab(seiteAccess(), QStringLiteral("Netzwerk mit ACCESS"));
    pc_einstellungen->addTab(seiteDatenwartungen(), QStringLiteral("Datenwartungen"));
    haupt->addWidget(pc_einstellungen, 1);

    auto* knoepfe = new QHBoxLayout;
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_hilfe);
    knoepfe->addWidget(btn_schliessen);
    haupt->addLayout(knoepfe);
    resize(1040, 760);

    // Stored settings
    binde(ed_anzahl_re, QStringLiteral("ed_anzahl_re.Value"));
    binde(ed_pdf_ablage_faktura, kPdfAblage);
    binde(cb_buslistepdfoeffnen, QStringLiteral("cb_buslistepdfoeffnen.Checked"));
    binde(ed_subject_re, QStringLiteral("ed_subject_re.Text"));
    binde(me_body_re, QStringLiteral("me_body_re.Lines"));
    binde(ed_waehrung, QStringLiteral("ed_waehrung.Text"));
    binde(ed_periode_re, QStringLiteral("ed_periode_re.Text"));
    binde(ed_periode_an, QStringLiteral("ed_periode_an.Text"));
    binde(me_laender, QStringLiteral("me_laender.Lines"));
    binde(ed_mwst_a, QStringLiteral("ed_mwst_a.Text"));
    binde(ed_mwst_b, QStringLiteral("ed_mwst_b.Text"));
    binde(ed_mwst_c, QStringLiteral("ed_mwst_c.Text"));
    binde(ed_mwst_d, QStringLiteral("ed_mwst_d.Text"));
    binde(ed_subject_an, QStringLiteral("ed_subject_an.Text"));
    binde(me_body_an, QStringLiteral("me_body_an.Lines"));
    binde(re_kopftextvorschlag_an, QStringLiteral("re_kopftextvorschlag_an.Lines"));
    binde(re_fusstextvorschlag_an, QStringLiteral("re_fusstextvorschlag_an.Lines"));
    binde(ed_subject_kb, QStringLiteral("ed_subject_kb.Text"));
    binde(me_body_kb, QStringLiteral("me_body_kb.Lines"));
    binde(ed_gutschrifttext_re, QStringLiteral("ed_gutschrifttext_re.Text"));
    binde(ed_ueberschriftartikel, QStringLiteral("ed_ueberschriftartikel.Text"));
    binde(ed_ueberschriftartikelbezeichnung, QStringLiteral("ed_ueberschriftartikelbezeichnung.Text"));
    binde(sw_client_server, QStringLiteral("sw_client_server.StateOn"));
    binde(ed_servername, QStringLiteral("ed_servername.Text"));
    binde(ed_benutzer, QStringLiteral("ed_benutzer.Text"));
    binde(ed_passwort, QStringLiteral("ed_passwort.Text"));
    binde(rg_sqlserverauthentifizierung, QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"));
    binde(ed_connection, QStringLiteral("ed_connection.Text"));
    binde(ed_netzlaufwerkordner, QStringLiteral("ed_netzlaufwerkordner.Text"));
    binde(rg_mehrbenutzer_access, QStringLiteral("rg_mehrbenutzer_access.ItemIndex"));
    binde(ed_sicherungsort, QStringLiteral("ed_sicherungsort.Text"));
    binde(me_befehl, QStringLiteral("me_befehl.Lines"));
    // Values of this run only
    binde(cb_rappenrundung, QStringLiteral("cb_rappenrundung.Checked"));
    binde(cb_bildeinszueins, QStringLiteral("cb_bildeinszueins.Checked"));
    binde(cb_firmenkopf_re, QStringLiteral("cb_firmenkopf_re.Checked"));
    binde(cb_gsmtpvoranstellen, QStringLiteral("cb_gsmtpvoranstellen.Checked"));
    binde(re_kopftextvorschlag_re, QStringLiteral("re_kopftextvorschlag_re.Lines"));
    binde(re_fusstextvorschlag_re, QStringLiteral("re_fusstextvorschlag_re.Lines"));

    // The printer fields: another printer offers other papers and bins.
    connect(cb_drucker_re, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_laedt)
            cb_drucker_reChange();
    });
    for (QComboBox* c : {cb_papier_re, cb_zufuhr_re})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_laedt)
                druckerSpeichern();
        });

    m_firmenBinder = new FieldBinder(tbl_firmenstamm, this);
    m_firmenBinder->bind(ed_name_fi, QStringLiteral("Name_FI"));
    m_firmenBinder->bind(re_anschrift_fi->editor(), QStringLiteral("Anschrift_FI"));
    for (int i = 0; i < 4; ++i)
        m_firmenBinder->bind(re_fusstext[i]->editor(), QStringLiteral("Fusstext%1").arg(i + 1));
    m_firmenBinder->bind(ed_logopfad, QStringLiteral("LogoPfad"));
    connect(tbl_firmenstamm, &DataSet::opened, this, [this] { firmendatenFreigeben(); });
    connect(tbl_firmenstamm, &DataSet::closed, this, [this] { firmendatenFreigeben(); });
    connect(tbl_firmenstamm, &DataSet::currentChanged, this, [this] { firmendatenFreigeben(); });
    firmendatenFreigeben();

    gr_sqlmonitor->setDataSet(qry_ausfuehren);
    connect(gr_sqlmonitor, &DataGrid::editFailed, this,
            [this](const QString& meldung) { seam::error(QStringLiteral("SQL Error ") + meldung, this); });
    connect(cb_daten_veraenderbar, &QCheckBox::toggled, this, [this](bool an) { gr_sqlmonitor->setEditable(an); });

    connect(btn_logopfad, &QPushButton::clicked, this, [this] { btn_logopfadClick(); });
    connect(btn_sichern, &QPushButton::clicked, this, [this] { btn_sichernClick(); });
    connect(btn_select_ausfuehren, &QPushButton::clicked, this, [this] { btn_select_ausfuehrenClick(); });
    connect(btn_update_ausfuehren, &QPushButton::clicked, this, [this] { btn_update_ausfuehrenClick(); });
    connect(btn_export, &QPushButton::clicked, this, [this] { btn_exportClick(); });
    connect(btn_rechnungen_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Rechnungen); });
    connect(btn_vorgaenge_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Vorgaenge); });
    connect(btn_kunden_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Kunden); });
    connect(btn_artikel_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Artikel); });
    connect(btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(btn_hilfe, hilfethema::Einstellungen);

    m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);

    if (!frm_einstellungen)
        frm_einstellungen = this;
}

Tfrm_einstellungen::~Tfrm_einstellungen() {
    if (frm_einstellungen == this)
        frm_einstellungen = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- pages

QWidget* Tfrm_einstellungen::seiteAllgemein1() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_allgemein1"));
    auto* raster = new QGridLayout(seite);

    auto* druck = new QFormLayout;
    cb_drucker_re = new QComboBox(seite);
    cb_drucker_re->setObjectName(QStringLiteral("cb_drucker_re"));
    cb_drucker_re->setMinimumContentsLength(24);
    druck->addRow(QStringLiteral("Drucker "), cb_drucker_re);
    cb_papier_re = new QComboBox(seite);
    cb_papier_re->setObjectName(QStringLiteral("cb_papier_re"));
    druck->addRow(QStringLiteral("Papier "), cb_papier_re);
    cb_zufuhr_re = new QComboBox(seite);
    cb_zufuhr_re->setObjectName(QStringLiteral("cb_zufuhr_re"));
    druck->addRow(QStringLiteral("Papierzufuhr "), cb_zufuhr_re);
    ed_anzahl_re = new QSpinBox(seite);
    ed_anzahl_re->setObjectName(QStringLiteral("ed_anzahl_re"));
    ed_anzahl_re->setRange(1, 10);
    druck->addRow(QStringLiteral("Anzahl Drucke "), ed_anzahl_re);
    ed_pdf_ablage_faktura = textFeld(QStringLiteral("ed_pdf_ablage_faktura"), seite);
    druck->addRow(QStringLiteral("Ablageort PDF's"), ed_pdf_ablage_faktura);
    cb_buslistepdfoeffnen = kontrollkaestchen(QStringLiteral("cb_buslistepdfoeffnen"),
                                              QStringLiteral("Bus-/Zimmerliste PDF automatisch öffnen bei Erstellung"), seite);
    druck->addRow(QString(), cb_buslistepdfoeffnen);
    raster->addLayout(druck, 0, 0);

    ed_subject_re = textFeld(QStringLiteral("ed_subject_re"), seite);
    me_body_re = memoFeld(QStringLiteral("me_body_re"), seite, 80);
    raster->addWidget(
        emailGruppe(QStringLiteral("Standardtext für Emailversand von Rechnungen"), ed_subject_re, me_body_re, seite), 1, 0);

    auto* rechts = new QFormLayout;
    ed_waehrung = new QComboBox(seite);
    ed_waehrung->setObjectName(QStringLiteral("ed_waehrung"));
    ed_waehrung->setEditable(true);
    ed_waehrung->setInsertPolicy(QComboBox::NoInsert);
    ed_waehrung->addItems({QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("USD"), QStringLiteral("$"),
                           QStringLiteral("GBP"), QStringLiteral("£"), QStringLiteral("AED"), QStringLiteral("CAD"),
                           QStringLiteral("CHF"), QStringLiteral("SFr"), QStringLiteral("ILS"), QStringLiteral("RUB"),
                           QStringLiteral("SAR"), QStringLiteral("AUD")});
    rechts->addRow(QStringLiteral("Währungskürzel"), ed_waehrung);
    ed_periode_re = textFeld(QStringLiteral("ed_periode_re"), seite, 4);
    rechts->addRow(QStringLiteral("Rechnungsjahr (JJJJ)"), ed_periode_re);
    ed_periode_an = textFeld(QStringLiteral("ed_periode_an"), seite, 4);
    rechts->addRow(QStringLiteral("Anmeldungsjahr (JJJJ)"), ed_periode_an);
    me_laender = memoFeld(QStringLiteral("me_laender"), seite, 90);
    rechts->addRow(QStringLiteral("Länder für Auswahl bei Kunden"), me_laender);
    QLineEdit** mwst[] = {&ed_mwst_a, &ed_mwst_b, &ed_mwst_c, &ed_mwst_d};
    const char* gruppen = "abcd";
    for (int i = 0; i < 4; ++i) {
        const QChar g = QLatin1Char(gruppen[i]);
        *mwst[i] = textFeld(QStringLiteral("ed_mwst_") + g, seite, 10);
        rechts->addRow(QStringLiteral("MwSt ") + g.toUpper(), *mwst[i]);
    }
    raster->addLayout(rechts, 0, 1, 2, 1);
    raster->setRowStretch(2, 1);
    return seite;
}

QWidget* Tfrm_einstellungen::seiteAllgemein2() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_allgemein2"));
    auto* raster = new QGridLayout(seite);
    ed_subject_an = textFeld(QStringLiteral("ed_subject_an"), seite);
    me_body_an = memoFeld(QStringLiteral("me_body_an"), seite, 80);
    raster->addWidget(
        emailGruppe(QStringLiteral("Standardtext für Emailversand von Angeboten"), ed_subject_an, me_body_an, seite), 0, 0);
    auto* vorschlaege = new QFormLayout;
    re_kopftextvorschlag_an = memoFeld(QStringLiteral("re_kopftextvorschlag_an"), seite, 60);
    vorschlaege->addRow(QStringLiteral("Kopftext Anmeldung"), re_kopftextvorschlag_an);
    re_fusstextvorschlag_an = memoFeld(QStringLiteral("re_fusstextvorschlag_an"), seite, 60);
    vorschlaege->addRow(QStringLiteral("Fusstext Anmeldung"), re_fusstextvorschlag_an);
    raster->addLayout(vorschlaege, 0, 1);
    ed_subject_kb = textFeld(QStringLiteral("ed_subject_kb"), seite);
    me_body_kb = memoFeld(QStringLiteral("me_body_kb"), seite, 140);
    raster->addWidget(emailGruppe(QStringLiteral("Standardtext für Emailversand von Kundenbenachrichtigung über die "
                                                 "Veranstaltung/Vorgang"),
                                  ed_subject_kb, me_body_kb, seite),
                      1, 0, 1, 2);
    raster->setRowStretch(2, 1);
    return seite;
}

QWidget* Tfrm_einstellungen::seiteDruckbild() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_druckbild"));
    auto* raster = new QGridLayout(seite);

    // The proposals for a new invoice's texts sit at the top, uncaptioned.
    re_kopftextvorschlag_re = memoFeld(QStringLiteral("re_kopftextvorschlag_re"), seite, 44);
    re_fusstextvorschlag_re = memoFeld(QStringLiteral("re_fusstextvorschlag_re"), seite, 44);
    re_kopftextvorschlag_re->setMaximumHeight(70);
    re_fusstextvorschlag_re->setMaximumHeight(70);
    auto* vorschlaege = new QHBoxLayout;
    vorschlaege->addWidget(re_kopftextvorschlag_re);
    vorschlaege->addWidget(re_fusstextvorschlag_re);
    raster->addLayout(vorschlaege, 0, 0, 1, 2);

    auto* links = new QFormLayout;
    ed_name_fi = textFeld(QStringLiteral("ed_name_fi"), seite, 50);
    links->addRow(QStringLiteral("Absenderadresse"), ed_name_fi);
    re_anschrift_fi = new RichTextEditor(seite);
    re_anschrift_fi->setObjectName(QStringLiteral("re_anschrift_fi"));
    re_anschrift_fi->setMinimumHeight(130);
    links->addRow(re_anschrift_fi);
    auto* logo = new QHBoxLayout;
    ed_logopfad = textFeld(QStringLiteral("ed_logopfad"), seite, 255);
    btn_logopfad = knopf(QStringLiteral("btn_logopfad"), QStringLiteral("..."), seite);
    logo->addWidget(ed_logopfad, 1);
    logo->addWidget(btn_logopfad);
    links->addRow(QStringLiteral("Logo"), logo);
    raster->addLayout(links, 1, 0);

    auto* rechts = new QFormLayout;
    ed_gutschrifttext_re = textFeld(QStringLiteral("ed_gutschrifttext_re"), seite);
    rechts->addRow(QStringLiteral("Gutschrift Nr. Text"), ed_gutschrifttext_re);
    ed_ueberschriftartikel = textFeld(QStringLiteral("ed_ueberschriftartikel"), seite);
    rechts->addRow(QStringLiteral("Überschrift Artikel"), ed_ueberschriftartikel);
    ed_ueberschriftartikelbezeichnung = textFeld(QStringLiteral("ed_ueberschriftartikelbezeichnung"), seite);
    rechts->addRow(QStringLiteral("Überschrift Artikelbezeichnung"), ed_ueberschriftartikelbezeichnung);
    cb_rappenrundung =
        kontrollkaestchen(QStringLiteral("cb_rappenrundung"), QStringLiteral("Rappenrundung für Schweiz"), seite);
    rechts->addRow(QString(), cb_rappenrundung);
    cb_bildeinszueins =
        kontrollkaestchen(QStringLiteral("cb_bildeinszueins"), QStringLiteral("Bild ungestreckt anzeigen"), seite);
    rechts->addRow(QString(), cb_bildeinszueins);
    cb_firmenkopf_re = kontrollkaestchen(QStringLiteral("cb_firmenkopf_re"), QString(), seite);
    cb_firmenkopf_re->hide();
    cb_gsmtpvoranstellen = kontrollkaestchen(QStringLiteral("cb_gsmtpvoranstellen"), QStringLiteral("SMTP davor"), seite);
    cb_gsmtpvoranstellen->hide();
    raster->addLayout(rechts, 1, 1);

    // The four footer blocks side by side.
    auto* fuss = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        re_fusstext[i] = new RichTextEditor(seite);
        re_fusstext[i]->setObjectName(QStringLiteral("re_fusstext%1").arg(i + 1));
        re_fusstext[i]->setMinimumHeight(150);
        // Four bars side by side: the font list gives up width first.
        re_fusstext[i]->fontBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        re_fusstext[i]->fontBox()->setMinimumContentsLength(6);
        fuss->addWidget(re_fusstext[i]);
    }
    raster->addLayout(fuss, 2, 0, 1, 2);
    raster->setRowStretch(2, 1);
    return seite;
}

QWidget* Tfrm_einstellungen::seiteSqlServer() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_sqlserver"));
    auto* layout = new QVBoxLayout(seite);
    auto* schalter = new QHBoxLayout;
    sw_client_server = new ToggleSwitch(seite);
    sw_client_server->setObjectName(QStringLiteral("sw_client_server"));
    schalter->addWidget(sw_client_server);
    schalter->addWidget(new QLabel(QStringLiteral("Datenbank auf dem Server (PostgreSQL) benutzen"), seite));
    schalter->addStretch(1);
    layout->addLayout(schalter);

    auto* form = new QFormLayout;
    ed_servername = textFeld(QStringLiteral("ed_servername"), seite);
    form->addRow(QStringLiteral("Servername"), ed_servername);
    ed_benutzer = textFeld(QStringLiteral("ed_benutzer"), seite);
    form->addRow(QStringLiteral("Benutzername"), ed_benutzer);
    ed_passwort = textFeld(QStringLiteral("ed_passwort"), seite);
    ed_passwort->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Passwort"), ed_passwort);
    layout->addLayout(form);

    rg_sqlserverauthentifizierung =
        new RadioGroup(QStringLiteral("Authentifizierung"),
                       {QStringLiteral("Windows Authentifizierung (diese sollte verwendet werden)"),
                        QStringLiteral("SQL-Server Authentifizierung (Benutzer und optional Passwort müssen gesetzt werden)"),
                        QStringLiteral("über Verbindungszeichenfolge")},
                       seite);
    rg_sqlserverauthentifizierung->setObjectName(QStringLiteral("rg_sqlserverauthentifizierung"));
    ed_connection = textFeld(QStringLiteral("ed_connection"), seite);
    ed_connection->setMinimumWidth(360);
    rg_sqlserverauthentifizierung->setWidgetBeside(2, ed_connection);
    layout->addWidget(rg_sqlserverauthentifizierung);
    layout->addWidget(hinweis(QStringLiteral("Änderungen der Verbindung werden beim nächsten Programmstart wirksam."), seite));
    layout->addStretch(1);
    return seite;
}

QWidget* Tfrm_einstellungen::seiteAccess() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_access"));
    auto* layout = new QVBoxLayout(seite);
    rg_mehrbenutzer_access = new RadioGroup(
        QString(), {QStringLiteral("lokale Datenbank benutzen"), QStringLiteral("Datenbank (Access) auf Server benutzen")},
        seite);
    rg_mehrbenutzer_access->setObjectName(QStringLiteral("rg_mehrbenutzer_access"));
    layout->addWidget(rg_mehrbenutzer_access);
    auto* form = new QFormLayout;
    ed_netzlaufwerkordner = textFeld(QStringLiteral("ed_netzlaufwerkordner"), seite);
    form->addRow(QStringLiteral("Netzlaufwerkordner der Datenbank(en)"), ed_netzlaufwerkordner);
    layout->addLayout(form);
    layout->addWidget(hinweis(QStringLiteral("Änderungen der Verbindung werden beim nächsten Programmstart wirksam."), seite));
    layout->addStretch(1);
    return seite;
}

QWidget* Tfrm_einstellungen::seiteDatenwartungen() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_datenwartungen"));
    auto* layout = new QVBoxLayout(seite);
    pc_datenwartungen = new QTabWidget(seite);
    pc_datenwartungen->setObjectName(QStringLiteral("pc_datenwartungen"));
    layout->addWidget(pc_datenwartungen);

    // "Datenbank sichern"
    auto* sichern = new QWidget;
    sichern->setObjectName(QStringLiteral("ts_datenbanksichern"));
    auto* sl = new QVBoxLayout(sichern);
    auto* sf = new QFormLayout;
    ed_sicherungsort = textFeld(QStringLiteral("ed_sicherungsort"), sichern);
    sf->addRow(QStringLiteral("Ablageort der Sicherungen"), ed_sicherungsort);
    sl->addLayout(sf);
    btn_sichern = knopf(QStringLiteral("btn_sichern"), QStringLiteral("Datenbank sichern"), sichern);
    auto* sk = new QHBoxLayout;
    sk->addWidget(btn_sichern);
    sk->addStretch(1);
    sl->addLayout(sk);
    sl->addStretch(1);
    pc_datenwartungen->addTab(sichern, QStringLiteral("Datenbank sichern"));

    // "SQL Monitor"
    auto* monitor = new QWidget;
    monitor->setObjectName(QStringLiteral("ts_sqlmonitor"));
    auto* ml = new QGridLayout(monitor);
    me_befehl = memoFeld(QStringLiteral("me_befehl"), monitor, 90);
    QFont fest = me_befehl->font();
    fest.setFamily(QStringLiteral("Monospace"));
    fest.setStyleHint(QFont::Monospace);
    me_befehl->setFont(fest);
    ml->addWidget(me_befehl, 0, 0);
    auto* mk = new QVBoxLayout;
    btn_select_ausfuehren = knopf(QStringLiteral("btn_select_ausfuehren"), QStringLiteral("Select ausführen"), monitor);
    btn_update_ausfuehren =
        knopf(QStringLiteral("btn_update_ausfuehren"), QStringLiteral("Update/Insert ausführen"), monitor);
    cb_daten_veraenderbar =
        kontrollkaestchen(QStringLiteral("cb_daten_veraenderbar"), QStringLiteral("Daten veränderbar"), monitor);
    btn_export = knopf(QStringLiteral("btn_export"), QStringLiteral("Export"), monitor);
    for (QWidget* w : std::initializer_list<QWidget*>{btn_select_ausfuehren, btn_update_ausfuehren, cb_daten_veraenderbar,
                                                      btn_export})
        mk->addWidget(w);
    mk->addStretch(1);
    ml->addLayout(mk, 0, 1);
    me_notizen = memoFeld(QStringLiteral("me_notizen"), monitor);
    me_notizen->setPlaceholderText(QStringLiteral("Notizen"));
    me_notizen->setMaximumWidth(260);
    ml->addWidget(me_notizen, 0, 2);
    gr_sqlmonitor = new DataGrid(monitor);
    gr_sqlmonitor->setObjectName(QStringLiteral("gr_sqlmonitor"));
    ml->addWidget(gr_sqlmonitor, 1, 0, 1, 3);
    ml->setRowStretch(1, 1);
    ml->setColumnStretch(0, 1);
    pc_datenwartungen->addTab(monitor, QStringLiteral("SQL Monitor"));

    // "Datenbank leeren"
    auto* leeren = new QWidget;
    leeren->setObjectName(QStringLiteral("ts_datenbankleeren"));
    auto* ll = new QVBoxLayout(leeren);
    for (const QString& w : {QStringLiteral("Achtung es werden wichtige Daten für das Finanzamt gelöscht!"),
                             QStringLiteral("Vorher unbedingt die Datenbank sichern!"),
                             QStringLiteral("Daten können nur in dieser Reihenfolge gelöscht werden!")}) {
        auto* l = new QLabel(w, leeren);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #b00000;"));
        ll->addWidget(l);
    }
    btn_rechnungen_loeschen = knopf(QStringLiteral("btn_rechnungen_loeschen"),
                                    LeerungBeschreibung(Leerung::Rechnungen).knopf, leeren);
    btn_vorgaenge_loeschen =
        knopf(QStringLiteral("btn_vorgaenge_loeschen"), LeerungBeschreibung(Leerung::Vorgaenge).knopf, leeren);
    btn_kunden_loeschen = knopf(QStringLiteral("btn_kunden_loeschen"), LeerungBeschreibung(Leerung::Kunden).knopf, leeren);
    btn_artikel_loeschen =
        knopf(QStringLiteral("btn_artikel_loeschen"), LeerungBeschreibung(Leerung::Artikel).knopf, leeren);
    for (QPushButton* b : {btn_rechnungen_loeschen, btn_vorgaenge_loeschen, btn_kunden_loeschen, btn_artikel_loeschen}) {
        b->setMinimumWidth(220);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(b);
        zeile->addStretch(1);
        ll->addLayout(zeile);
    }
    ll->addStretch(1);
    pc_datenwartungen->addTab(leeren, QStringLiteral("Datenbank leeren"));
    return seite;
}

// ---------------------------------------------------------------- bindings

void Tfrm_einstellungen::binde(QLineEdit* e, const QString& key) {
    m_laden << [e, key] { e->setText(E().text(key)); };
    connect(e, &QLineEdit::textChanged, this, [this, e, key] {
        if (!m_laedt)
            E().setWert(key, e->text());
    });
}

void Tfrm_einstellungen::binde(QPlainTextEdit* e, const QString& key) {
    m_laden << [e, key] { e->setPlainText(E().zeilen(key).join(u'\n')); };
    connect(e, &QPlainTextEdit::textChanged, this, [this, e, key] {
        if (!m_laedt)
            E().setWert(key, alsZeilen(e->toPlainText()));
    });
}

void Tfrm_einstellungen::binde(QCheckBox* e, const QString& key) {
    m_laden << [e, key] { e->setChecked(E().wert(key).toBool()); };
    connect(e, &QCheckBox::toggled, this, [this, key](bool an) {
        if (!m_laedt)
            E().setWert(key, an);
    });
}

void Tfrm_einstellungen::binde(QSpinBox* e, const QString& key) {
    m_laden << [e, key] { e->setValue(E().wert(key).toInt()); };
    connect(e, &QSpinBox::valueChanged, this, [this, key](int v) {
        if (!m_laedt)
            E().setWert(key, v);
    });
}

void Tfrm_einstellungen::binde(QComboBox* e, const QString& key) {
    m_laden << [e, key] { e->setEditText(E().text(key)); };
    connect(e, &QComboBox::currentTextChanged, this, [this, key](const QString& t) {
        if (!m_laedt)
            E().setWert(key, t);
    });
}

void Tfrm_einstellungen::binde(ToggleSwitch* e, const QString& key) {
    m_laden << [e, key] { e->setOn(E().wert(key).toBool()); };
    connect(e, &ToggleSwitch::toggled, this, [this, key](bool an) {
        if (!m_laedt)
            E().setWert(key, an);
    });
}

void Tfrm_einstellungen::binde(RadioGroup* e, const QString& key) {
    m_laden << [e, key] { e->setItemIndex(E().wert(key).toInt()); };
    connect(e, &RadioGroup::itemIndexChanged, this, [this, key](int i) {
        if (!m_laedt && i >= 0)
            E().setWert(key, i);
    });
}

// ---------------------------------------------------------------- show and close

void Tfrm_einstellungen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ersteAnzeige(event, m_offen))
        oeffnen();
}

void Tfrm_einstellungen::oeffnen() {
    m_feldstil->setFocusColor(Sitzung.Fokusfarbe);
    // Shown once, the PDF folder gets its default; readers saw it empty
    // until now.
    E().pdfAblageVorgabeSetzen();
    m_laedt = true;
    for (const auto& laden : std::as_const(m_laden))
        laden();
    druckerFuellen();
    m_laedt = false;
    pc_einstellungen->setCurrentIndex(0);
    try {
        tbl_firmenstamm->close();
        tbl_firmenstamm->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        tbl_firmenstamm->open();
    } catch (const DbError& e) {
        seam::error(e.message(), this);
    }
}

void Tfrm_einstellungen::done(int result) {
    if (m_offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_einstellungen::schliessen() {
    m_offen = false;
    // The company row is saved as it stands; a row the database refuses is
    // given up without a message, as the screen has already gone.
    if (tbl_firmenstamm->isEditing()) {
        try {
            tbl_firmenstamm->post();
        } catch (const DbError&) {
            tbl_firmenstamm->cancel();
        }
    }
    tbl_firmenstamm->close();
    qry_ausfuehren->close();
    E().speichern();
}

void Tfrm_einstellungen::firmendatenFreigeben() {
    const bool zeile = tbl_firmenstamm->isOpen() && tbl_firmenstamm->currentIndex() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ed_name_fi, re_anschrift_fi, re_fusstext[0], re_fusstext[1],
                                                      re_fusstext[2], re_fusstext[3], ed_logopfad, btn_logopfad})
        w->setEnabled(zeile);
}

// ---------------------------------------------------------------- printers

void Tfrm_einstellungen::druckerFuellen() {
    const QSignalBlocker b(cb_drucker_re);
    cb_drucker_re->clear();
    // "Default" is the system's default printer, whatever it is called.
    cb_drucker_re->addItem(QStringLiteral("Default"));
    for (const QString& d : seam::printers())
        if (d != QLatin1String("Default"))
            cb_drucker_re->addItem(d);
    comboSetzen(cb_drucker_re, E().druckerRe());
    papierUndZufuhrFuellen(false);
}

void Tfrm_einstellungen::papierUndZufuhrFuellen(bool ersteWaehlen) {
    const Druckerausstattung a = druckerausstattung(cb_drucker_re->currentText());
    const QSignalBlocker b1(cb_papier_re);
    const QSignalBlocker b2(cb_zufuhr_re);
    cb_papier_re->clear();
    cb_papier_re->addItems(a.papiere);
    cb_zufuhr_re->clear();
    cb_zufuhr_re->addItems(a.zufuhren);
    if (ersteWaehlen) {
        cb_papier_re->setCurrentIndex(0);
        cb_zufuhr_re->setCurrentIndex(0);
    } else {
        comboSetzen(cb_papier_re, E().papierRe());
        comboSetzen(cb_zufuhr_re, E().zufuhrRe());
    }
}

void Tfrm_einstellungen::cb_drucker_reChange() {
    // Another printer: its first paper and bin.
    papierUndZufuhrFuellen(true);
    druckerSpeichern();
}

void Tfrm_einstellungen::druckerSpeichern() {
    E().setWert(kDrucker, cb_drucker_re->currentText());
    E().setWert(kPapier, cb_papier_re->currentText());
    E().setWert(kZufuhr, cb_zufuhr_re->currentText());
}

// ---------------------------------------------------------------- company data

void Tfrm_einstellungen::btn_logopfadClick() {
    if (!tbl_firmenstamm->isOpen() || tbl_firmenstamm->isEmpty())
        return;
    const QString datei =
        seam::openFileName(QStringLiteral("Bilddatei auswählen"), Programmordner() + QStringLiteral("BilderArchiv"),
                           QStringLiteral("Bilddateien|*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien|*.*"), this);
    if (datei.isEmpty())
        return;
    try {
        tbl_firmenstamm->setValue(QStringLiteral("LogoPfad"), datei);
    } catch (const DbError& e) {
        seam::error(e.message(), this);
    }
}

// ---------------------------------------------------------------- data maintenance

void Tfrm_einstellungen::btn_sichernClick() {
    const TSicherungsergebnis r = ManuelleSicherung(E().sicherungsort());
    if (!r.titel.isEmpty())
        seam::messageTitled(r.text, r.titel, this);
    else
        seam::message(r.text, this);
}

void Tfrm_einstellungen::btn_select_ausfuehrenClick() {
    gr_sqlmonitor->setEditable(cb_daten_veraenderbar->isChecked());
    try {
        SqlSelectAusfuehren(me_befehl->toPlainText(), *qry_ausfuehren);
    } catch (const DbError& e) {
        seam::error(QStringLiteral("SQL Error ") + e.message(), this);
    }
}

void Tfrm_einstellungen::btn_update_ausfuehrenClick() {
    gr_sqlmonitor->setEditable(cb_daten_veraenderbar->isChecked());
    qry_ausfuehren->close();
    try {
        SqlBefehlAusfuehren(me_befehl->toPlainText());
    } catch (const DbError& e) {
        seam::error(QStringLiteral("SQL Error ") + e.message(), this);
        return;
    }
    seam::message(QStringLiteral("Befehl ausgeführt"), this);
}

void Tfrm_einstellungen::btn_exportClick() {
    try {
        if (!qry_ausfuehren->isOpen() || qry_ausfuehren->isEmpty())
            return;
        ExportDialog dialog(exportAusDatenmenge(*qry_ausfuehren), this);
        if (exportDialogZeigen)
            exportDialogZeigen(dialog);
        else
            dialog.exec();
    } catch (const DbError& e) {
        seam::error(QStringLiteral("SQL Error ") + e.message(), this);
    }
}

void Tfrm_einstellungen::leerenClick(Leerung leerung) {
    const TLeerung b = LeerungBeschreibung(leerung);
    // The first two ask in a confirmation dialog, the other two in a plain
    // Yes/No box without a title.
    const bool bestaetigung = leerung == Leerung::Rechnungen || leerung == Leerung::Vorgaenge;
    if (!seam::ask(b.frage, bestaetigung ? QStringLiteral("Bestätigen") : QString(), this))
        return;
    // The monitor's rows may be among the cleared ones.
    qry_ausfuehren->close();
    try {
        DatenLeeren(leerung);
    } catch (const DbError& e) {
        seam::error(e.message(), this);
        return;
    }
    seam::message(b.meldung, this);
}

} // namespace zelvano
