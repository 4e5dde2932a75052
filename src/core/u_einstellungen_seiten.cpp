// The tabs of the settings screen and its button row.
#include "core/u_einstellungen_p.h"
#include "platform/formhelpers.h"

#include "core/datenwartung.h"
#include "core/pfade.h"
#include "platform/datagrid.h"
#include "platform/radiogroup.h"
#include "platform/richtexteditor.h"
#include "platform/toggleswitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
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
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// Creates a line edit named for lookup by object name. A maxLaenge of 0 or less leaves Qt's
// default maximum length in place; a positive value, such as 4 for a year, cuts off input beyond
// that many characters.
QLineEdit* textFeld(const QString& name, QWidget* parent, int maxLaenge = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    return e;
}

// Creates a plain-text memo named like textFeld's fields. A hoehe of 0 or less leaves the minimum
// height to the layout, so only callers that pass a height get a taller box.
QPlainTextEdit* memoFeld(const QString& name, QWidget* parent, int hoehe = 0) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    if (hoehe > 0)
        e->setMinimumHeight(hoehe);
    return e;
}

// Gives the checkbox its object name, so that it can be reached like every other bound control.
QCheckBox* kontrollkaestchen(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

// Word wrap lets a long note break over lines instead of widening the page it sits on.
QLabel* hinweis(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// The group of a stored email text: subject line and body.
QGroupBox* emailGruppe(const QString& titel, QLineEdit* betreff, QPlainTextEdit* text, QWidget* parent) {
    // The group box becomes the parent of both editors once the form layout places them, so the
    // caller only keeps the returned box.
    auto* g = new QGroupBox(titel, parent);
    auto* f = new QFormLayout(g);
    f->addRow(QStringLiteral("Betreff - Text"), betreff);
    f->addRow(QStringLiteral("Body - Text"), text);
    return g;
}

} // namespace

// Stores the dialog first because the page builders and the button row use fenster as a parent.
// The tabs are added in a fixed order, so their indices run from 0 for "Allgemein 1" to 5 for
// "Datenwartungen"; a reordering here shifts every index.
void Tfrm_einstellungenPrivate::aufbauen(QDialog* f) {
    fenster = f;
    auto* haupt = new QVBoxLayout(fenster);
    pc_einstellungen = new QTabWidget(fenster);
    pc_einstellungen->setObjectName(QStringLiteral("pc_einstellungen"));
    pc_einstellungen->addTab(seiteAllgemein1(), QStringLiteral("Allgemein 1"));
    pc_einstellungen->addTab(seiteAllgemein2(), QStringLiteral("Allgemein 2"));
    // The page with its five editors scrolls in a window made smaller than
    // it, rather than holding the window large.
    auto* druckbild = new QScrollArea;
    // The scroll area has no parent yet; addTab below hands it to the tab widget, which then owns
    // it.
    druckbild->setObjectName(QStringLiteral("sb_druckbild"));
    // Resizable, the page stretches to the scroll area's width and only scrolls vertically once
    // the editors need more height than the window gives.
    druckbild->setWidgetResizable(true);
    druckbild->setFrameShape(QFrame::NoFrame);
    druckbild->setWidget(seiteDruckbild());
    pc_einstellungen->addTab(druckbild, QStringLiteral("Druckbild"));
    pc_einstellungen->addTab(seiteSqlServer(), QStringLiteral("Netzwerk mit SQL-Server"));
    pc_einstellungen->addTab(seiteAccess(), QStringLiteral("Netzwerk mit ACCESS"));
    pc_einstellungen->addTab(seiteDatenwartungen(), QStringLiteral("Datenwartungen"));
    // Stretch factor 1 gives every extra pixel of height to the tabs, so the button row below
    // keeps its natural height.
    haupt->addWidget(pc_einstellungen, 1);

    auto* knoepfe = new QHBoxLayout;
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), fenster);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), fenster);
    // The stretch comes before both buttons, which pushes HILFE and Schliessen to the right edge.
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_hilfe);
    knoepfe->addWidget(btn_schliessen);
    haupt->addLayout(knoepfe);
    // Only the starting size; the user can still resize the window, and the Druckbild page scrolls
    // when it is made smaller.
    fenster->resize(1040, 700);
}

QWidget* Tfrm_einstellungenPrivate::seiteAllgemein1() {
    // Created without a parent; addTab in aufbauen reparents the page to the tab widget.
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_allgemein1"));
    // Grid: printing form at (0,0), invoice email group at (1,0), and the right-hand form spanning
    // rows 0 and 1 of column 1.
    auto* raster = new QGridLayout(seite);

    auto* druck = new QFormLayout;
    cb_drucker_re = new QComboBox(seite);
    cb_drucker_re->setObjectName(QStringLiteral("cb_drucker_re"));
    // Reserves room for about 24 characters, so long printer names do not make the combo box jump
    // in width as the list is filled.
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
    // The number of copies is limited to 1 through 10; the spin box clamps any other value into
    // that range.
    ed_anzahl_re->setRange(1, 10);
    druck->addRow(QStringLiteral("Anzahl Drucke "), ed_anzahl_re);
    ed_pdf_ablage_faktura = textFeld(QStringLiteral("ed_pdf_ablage_faktura"), seite);
    druck->addRow(QStringLiteral("Ablageort PDF's"), ed_pdf_ablage_faktura);
    // Where issued documents are archived: fixed beneath the program's
    // folder, shown so that it can be found and backed up.
    ed_archivordner = textFeld(QStringLiteral("ed_archivordner"), seite);
    // Read-only and filled once here from Archivordner(), not bound to a setting, so the show-time
    // loading never touches it.
    ed_archivordner->setReadOnly(true);
    // Native separators show the path in the platform's own form, for example with backslashes on
    // Windows.
    ed_archivordner->setText(QDir::toNativeSeparators(Archivordner()));
    druck->addRow(QStringLiteral("Belegarchiv"), ed_archivordner);
    cb_buslistepdfoeffnen = kontrollkaestchen(QStringLiteral("cb_buslistepdfoeffnen"),
                                              QStringLiteral("Bus-/Zimmerliste PDF automatisch öffnen bei Erstellung"), seite);
    // An empty label puts the checkbox in the field column, lined up with the inputs above it.
    druck->addRow(QString(), cb_buslistepdfoeffnen);
    raster->addLayout(druck, 0, 0);

    ed_subject_re = textFeld(QStringLiteral("ed_subject_re"), seite);
    me_body_re = memoFeld(QStringLiteral("me_body_re"), seite, 80);
    raster->addWidget(
        emailGruppe(QStringLiteral("Standardtext für Emailversand von Rechnungen"), ed_subject_re, me_body_re, seite), 1, 0);

    auto* rechts = new QFormLayout;
    ed_waehrung = new QComboBox(seite);
    ed_waehrung->setObjectName(QStringLiteral("ed_waehrung"));
    // Editable, so that a symbol or code missing from the list can be typed in; the list entries
    // are only suggestions.
    ed_waehrung->setEditable(true);
    // NoInsert keeps typed text out of the item list, so a custom currency does not pile up as new
    // entries.
    ed_waehrung->setInsertPolicy(QComboBox::NoInsert);
    ed_waehrung->addItems({QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("USD"), QStringLiteral("$"),
                           QStringLiteral("GBP"), QStringLiteral("£"), QStringLiteral("AED"), QStringLiteral("CAD"),
                           QStringLiteral("CHF"), QStringLiteral("SFr"), QStringLiteral("ILS"), QStringLiteral("RUB"),
                           QStringLiteral("SAR"), QStringLiteral("AUD")});
    rechts->addRow(QStringLiteral("Währungskürzel"), ed_waehrung);
    // A maximum length of 4 matches the JJJJ format shown in the label; the value itself is
    // checked elsewhere.
    ed_periode_re = textFeld(QStringLiteral("ed_periode_re"), seite, 4);
    rechts->addRow(QStringLiteral("Rechnungsjahr (JJJJ)"), ed_periode_re);
    ed_periode_an = textFeld(QStringLiteral("ed_periode_an"), seite, 4);
    rechts->addRow(QStringLiteral("Anmeldungsjahr (JJJJ)"), ed_periode_an);
    me_laender = memoFeld(QStringLiteral("me_laender"), seite, 90);
    rechts->addRow(QStringLiteral("Länder für Auswahl bei Kunden"), me_laender);
    // Pointers to the four member pointers let one loop create all VAT fields and assign them to
    // the right members.
    QLineEdit** mwst[] = {&ed_mwst_a, &ed_mwst_b, &ed_mwst_c, &ed_mwst_d};
    const char* gruppen = "abcd";
    for (int i = 0; i < 4; ++i) {
        // For i = 0, g is 'a', which gives the object name "ed_mwst_a" and the label "MwSt A"; i =
        // 3 gives "ed_mwst_d" and "MwSt D".
        const QChar g = QLatin1Char(gruppen[i]);
        *mwst[i] = textFeld(QStringLiteral("ed_mwst_") + g, seite, 10);
        rechts->addRow(QStringLiteral("MwSt ") + g.toUpper(), *mwst[i]);
    }
    // The row span of 2 lets the right-hand form run beside both the printing block and the email
    // group.
    raster->addLayout(rechts, 0, 1, 2, 1);
    // The empty row 2 takes all extra height, so the content stays at the top of the page.
    raster->setRowStretch(2, 1);
    return seite;
}

QWidget* Tfrm_einstellungenPrivate::seiteAllgemein2() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_allgemein2"));
    // Grid: offer email at (0,0), header and footer proposals at (0,1), and the customer
    // notification email across both columns of row 1.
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
    // The stretch goes to the empty row 2, which keeps both rows at their natural height at the
    // top.
    raster->setRowStretch(2, 1);
    return seite;
}

QWidget* Tfrm_einstellungenPrivate::seiteDruckbild() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_druckbild"));
    // Grid: text proposals across row 0, company data left and print options right in row 1, and
    // the footer blocks across row 2.
    auto* raster = new QGridLayout(seite);

    // The proposals for a new invoice's texts sit at the top, uncaptioned.
    re_kopftextvorschlag_re = memoFeld(QStringLiteral("re_kopftextvorschlag_re"), seite, 44);
    re_fusstextvorschlag_re = memoFeld(QStringLiteral("re_fusstextvorschlag_re"), seite, 44);
    // Capped at 70 pixels so that the two proposal boxes stay as narrow strips and leave the
    // height to the editors below.
    re_kopftextvorschlag_re->setMaximumHeight(70);
    re_fusstextvorschlag_re->setMaximumHeight(70);
    auto* vorschlaege = new QHBoxLayout;
    vorschlaege->addWidget(re_kopftextvorschlag_re);
    vorschlaege->addWidget(re_fusstextvorschlag_re);
    raster->addLayout(vorschlaege, 0, 0, 1, 2);

    auto* links = new QFormLayout;
    ed_name_fi = textFeld(QStringLiteral("ed_name_fi"), seite, 50);
    links->addRow(QStringLiteral("Absenderadresse"), ed_name_fi);
    ed_uidnummer_fi = textFeld(QStringLiteral("ed_uidnummer_fi"), seite, 50);
    ed_uidnummer_fi->setToolTip(QStringLiteral("Umsatzsteuer-Identifikationsnummer der Firma (für E-Rechnungen)"));
    links->addRow(QStringLiteral("UID-Nummer"), ed_uidnummer_fi);
    re_anschrift_fi = new RichTextEditor(seite);
    re_anschrift_fi->setObjectName(QStringLiteral("re_anschrift_fi"));
    re_anschrift_fi->setMinimumHeight(110);
    // The single-argument addRow spans the address editor over both the label and the field
    // column.
    links->addRow(re_anschrift_fi);
    auto* logo = new QHBoxLayout;
    ed_logopfad = textFeld(QStringLiteral("ed_logopfad"), seite, 255);
    btn_logopfad = knopf(QStringLiteral("btn_logopfad"), QStringLiteral("..."), seite);
    logo->addWidget(ed_logopfad, 1);
    logo->addWidget(btn_logopfad);
    links->addRow(QStringLiteral("Logo"), logo);
    auto* bank = new QHBoxLayout;
    ed_iban_fi = textFeld(QStringLiteral("ed_iban_fi"), seite, 42);
    // The placeholder only shows the expected layout; up to 42 characters leave room for spaces
    // between the groups.
    ed_iban_fi->setPlaceholderText(QStringLiteral("AT00 0000 0000 0000 0000"));
    // Eleven characters is the longest BIC form, eight for the bank plus three for a branch.
    ed_bic_fi = textFeld(QStringLiteral("ed_bic_fi"), seite, 11);
    // Stretch factors 3 and 1 give the IBAN field three quarters of the width this row's fields
    // share.
    bank->addWidget(ed_iban_fi, 3);
    bank->addWidget(new QLabel(QStringLiteral("BIC"), seite));
    bank->addWidget(ed_bic_fi, 1);
    links->addRow(QStringLiteral("IBAN"), bank);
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
    // Not placed in any layout and then hidden; it stays a child of the page, so its object name
    // can still be found.
    cb_firmenkopf_re = kontrollkaestchen(QStringLiteral("cb_firmenkopf_re"), QString(), seite);
    cb_firmenkopf_re->hide();
    // Like cb_firmenkopf_re, kept off the layout and hidden, with only its text set.
    cb_gsmtpvoranstellen = kontrollkaestchen(QStringLiteral("cb_gsmtpvoranstellen"), QStringLiteral("SMTP davor"), seite);
    cb_gsmtpvoranstellen->hide();
    raster->addLayout(rechts, 1, 1);

    // The four footer blocks, two by two: four editor bars side by side
    // would be wider than a laptop display.
    auto* fuss = new QGridLayout;
    // i / 2 gives the row and i % 2 the column: 0 goes to (0,0), 1 to (0,1), 2 to (1,0) and 3 to
    // (1,1). The object names count from 1, re_fusstext1 to re_fusstext4.
    for (int i = 0; i < 4; ++i) {
        re_fusstext[i] = new RichTextEditor(seite);
        re_fusstext[i]->setObjectName(QStringLiteral("re_fusstext%1").arg(i + 1));
        re_fusstext[i]->setMinimumHeight(110);
        fuss->addWidget(re_fusstext[i], i / 2, i % 2);
    }
    raster->addLayout(fuss, 2, 0, 1, 2);
    // Row 2 takes the extra height, so the footer editors grow with the window while the rows
    // above keep their size.
    raster->setRowStretch(2, 1);
    // Equal stretch on both columns keeps the left and right halves, and the two footer columns,
    // the same width.
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(1, 1);
    // The font list gives up width first, so that two bars fit side by side.
    for (RichTextEditor* e : {re_anschrift_fi, re_fusstext[0], re_fusstext[1], re_fusstext[2], re_fusstext[3]}) {
        // This policy sizes the font box from a minimum number of characters instead of from its
        // longest family name.
        e->fontBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Ten characters is the width the font box shrinks to.
        e->fontBox()->setMinimumContentsLength(10);
    }
    return seite;
}

QWidget* Tfrm_einstellungenPrivate::seiteSqlServer() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_sqlserver"));
    auto* layout = new QVBoxLayout(seite);
    auto* schalter = new QHBoxLayout;
    sw_client_server = new ToggleSwitch(seite);
    sw_client_server->setObjectName(QStringLiteral("sw_client_server"));
    schalter->addWidget(sw_client_server);
    // The toggle switch has no caption of its own, so a separate label beside it names what it
    // turns on.
    schalter->addWidget(new QLabel(QStringLiteral("Datenbank auf dem Server (PostgreSQL) benutzen"), seite));
    schalter->addStretch(1);
    layout->addLayout(schalter);

    auto* form = new QFormLayout;
    ed_servername = textFeld(QStringLiteral("ed_servername"), seite);
    form->addRow(QStringLiteral("Servername"), ed_servername);
    ed_benutzer = textFeld(QStringLiteral("ed_benutzer"), seite);
    form->addRow(QStringLiteral("Benutzername"), ed_benutzer);
    ed_passwort = textFeld(QStringLiteral("ed_passwort"), seite);
    // Password echo hides the typed characters on screen.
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
    // The width of 360 gives room to read a connection string, which tends to be long.
    ed_connection->setMinimumWidth(360);
    // Ties ed_connection to index 2, the third option ("über Verbindungszeichenfolge").
    rg_sqlserverauthentifizierung->setWidgetBeside(2, ed_connection);
    layout->addWidget(rg_sqlserverauthentifizierung);
    layout->addWidget(hinweis(QStringLiteral("Änderungen der Verbindung werden beim nächsten Programmstart wirksam."), seite));
    layout->addStretch(1);
    return seite;
}

QWidget* Tfrm_einstellungenPrivate::seiteAccess() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_access"));
    auto* layout = new QVBoxLayout(seite);
    // An empty title leaves the group without a caption; option 0 is the local database and option
    // 1 the database on the server.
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

QWidget* Tfrm_einstellungenPrivate::seiteDatenwartungen() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_datenwartungen"));
    auto* layout = new QVBoxLayout(seite);
    // A second tab widget inside this page holds three sub-tabs: backup, SQL monitor and clearing
    // of data.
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
    // Grid: command editor, button column and notes in row 0, and the result grid across all three
    // columns of row 1.
    auto* ml = new QGridLayout(monitor);
    me_befehl = memoFeld(QStringLiteral("me_befehl"), monitor, 90);
    QFont fest = me_befehl->font();
    // The family name alone may not exist on the system; the style hint lets font matching fall
    // back to some fixed-pitch font.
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
    // The explicit initializer_list type is needed because the braced list mixes QPushButton* and
    // QCheckBox*, from which no single element type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_select_ausfuehren, btn_update_ausfuehren, cb_daten_veraenderbar,
                                                      btn_export})
        mk->addWidget(w);
    mk->addStretch(1);
    ml->addLayout(mk, 0, 1);
    me_notizen = memoFeld(QStringLiteral("me_notizen"), monitor);
    me_notizen->setPlaceholderText(QStringLiteral("Notizen"));
    // The notes box is capped at 260 pixels, so column 0, with stretch 1, gets the rest of the
    // width for the command.
    me_notizen->setMaximumWidth(260);
    ml->addWidget(me_notizen, 0, 2);
    gr_sqlmonitor = new DataGrid(monitor);
    gr_sqlmonitor->setObjectName(QStringLiteral("gr_sqlmonitor"));
    ml->addWidget(gr_sqlmonitor, 1, 0, 1, 3);
    // Row 1 and column 0 stretch, so the result grid takes the extra height and the command editor
    // the extra width.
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
        // A bold dark red sets the three warnings apart from normal labels.
        l->setStyleSheet(QStringLiteral("color: #b00000;"));
        ll->addWidget(l);
    }
    // Each button's text comes from LeerungBeschreibung for its Leerung value.
    btn_rechnungen_loeschen = knopf(QStringLiteral("btn_rechnungen_loeschen"),
                                    LeerungBeschreibung(Leerung::Rechnungen).knopf, leeren);
    btn_vorgaenge_loeschen =
        knopf(QStringLiteral("btn_vorgaenge_loeschen"), LeerungBeschreibung(Leerung::Vorgaenge).knopf, leeren);
    btn_kunden_loeschen = knopf(QStringLiteral("btn_kunden_loeschen"), LeerungBeschreibung(Leerung::Kunden).knopf, leeren);
    btn_artikel_loeschen =
        knopf(QStringLiteral("btn_artikel_loeschen"), LeerungBeschreibung(Leerung::Artikel).knopf, leeren);
    // The buttons are laid out top to bottom in the order the warning above requires: invoices,
    // Vorgaenge, customers, then articles.
    for (QPushButton* b : {btn_rechnungen_loeschen, btn_vorgaenge_loeschen, btn_kunden_loeschen, btn_artikel_loeschen}) {
        // A common minimum width of 220 keeps the four buttons lined up at one size even though
        // their texts differ in length.
        b->setMinimumWidth(220);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(b);
        // The trailing stretch in each row keeps the button at the left instead of spreading it
        // across the page.
        zeile->addStretch(1);
        ll->addLayout(zeile);
    }
    ll->addStretch(1);
    pc_datenwartungen->addTab(leeren, QStringLiteral("Datenbank leeren"));
    return seite;
}

} // namespace zelvano
