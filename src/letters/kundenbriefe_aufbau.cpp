// Builds the controls of the letter screen and its customer list model.
#include "letters/u_kundenbriefe.h"
#include "letters/u_kundenbriefe_p.h"

#include "core/hilfe.h"
#include "core/udm_main.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/formhelpers.h"
#include "platform/planerwidget.h"
#include "platform/radiogroup.h"
#include "platform/richtexteditor.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvano {

// ---------------------------------------------------------------- customer list

int TBriefKundenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_kunden.size());
}

// There are three columns: 0 holds the tick, 1 the customer number and 2 the name, matching
// headerData and the widths set in aufbauen.
int TBriefKundenModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

// Column 0 answers only the check state role and gives no display text, so the tick column shows a
// bare box. Columns 1 and 2 answer only the display role. An entry with wahl true and kunde 1042
// shows a checked box, then "1042", then its name.
QVariant TBriefKundenModell::data(const QModelIndex& index, int role) const {
    // A row past the end, such as row 5 of a four-entry list, yields an empty value instead of
    // reading out of range.
    if (!index.isValid() || index.row() >= m_kunden.size())
        return {};
    const TBriefKunde& k = m_kunden.at(index.row());
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(k.wahl ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    return index.column() == 1 ? QVariant(QString::number(k.kunde)) : QVariant(k.name);
}

// Only the horizontal header gets texts, in the same column order as data. Vertical or non-display
// requests and unknown sections get an empty value.
QVariant TBriefKundenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return QStringLiteral("Wahl");
    case 1:
        return QStringLiteral("Kunde");
    case 2:
        return QStringLiteral("Name");
    }
    return {};
}

// Every valid cell gets the same flags, whatever its column. Because there is no user-checkable
// flag, the view alone never flips a tick.
Qt::ItemFlags TBriefKundenModell::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // the tick is toggled by the screen on a click, not by the view
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Callers change the customer list first and then call this. Views then drop their cached rows and
// ask rowCount and data again, which is needed after the list is replaced or all ticks change.
void TBriefKundenModell::neuLaden() {
    beginResetModel();
    endResetModel();
}

// Refreshes the three cells of one row; row 3 becomes the span from (3,0) to (3,2). There is no
// range check, so callers must pass a valid row, as gr_kundenClick does before calling.
void TBriefKundenModell::zeileGeaendert(int zeile) { emit dataChanged(index(zeile, 0), index(zeile, 2)); }

// ---------------------------------------------------------------- the screen

namespace {

// Creates a label with an object name, parented so that the widget tree owns it.
QLabel* beschriftung(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Builds the three pages in tab order: writing, overview, settings. The help and close row goes
// below them. Only widgets are created and arranged here. The screen's handlers are connected
// after this returns, in the constructor and in uebersichtVerbinden, so setting start values here
// triggers none of them.
void Tfrm_kundenbriefe::aufbauen() {
    setObjectName(QStringLiteral("frm_kundenbriefe"));
    setWindowTitle(QStringLiteral("Kundenbriefe schreiben"));
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(8, 8, 8, 8);
    d->pc_kundenbriefe = new QTabWidget(this);
    d->pc_kundenbriefe->setObjectName(QStringLiteral("pc_kundenbriefe"));
    // Stretch factor 1 gives all spare height to the tab pages, while the button row below keeps
    // its natural height.
    haupt->addWidget(d->pc_kundenbriefe, 1);

    // ================================================ Briefe schreiben
    auto* s = new QWidget;
    // The page is kept in d so that oeffnen, speichern and btn_textuebergebenClick can switch back
    // to it by widget.
    d->ts_schreiben = s;
    s->setObjectName(QStringLiteral("ts_schreiben"));
    d->pc_kundenbriefe->addTab(s, QStringLiteral("Briefe schreiben"));
    auto* schreiben = new QHBoxLayout(s);
    schreiben->setContentsMargins(6, 6, 6, 6);

    // the customer list, left
    auto* liste = new QGroupBox(QStringLiteral("Kundenauswahl für Mehrfachbriefe"), s);
    liste->setObjectName(QStringLiteral("gb_kundenauswahl"));
    auto* ll = new QGridLayout(liste);
    ll->addWidget(beschriftung(QStringLiteral("lbl_kgr"), QStringLiteral("KGR"), liste), 0, 0);
    d->cb_kgr = new QComboBox(liste);
    d->cb_kgr->setObjectName(QStringLiteral("cb_kgr"));
    ll->addWidget(d->cb_kgr, 0, 1);
    ll->addWidget(beschriftung(QStringLiteral("lbl_goto"), QStringLiteral("GOTO"), liste), 1, 0);
    d->ed_goto = textFeld(QStringLiteral("ed_goto"), 50, liste);
    ll->addWidget(d->ed_goto, 1, 1);
    d->gr_kunden = new QTableView(liste);
    d->gr_kunden->setObjectName(QStringLiteral("gr_kunden"));
    // The model is built on m_zustand.kunden, the list that kundenListeLaden replaces and
    // gr_kundenClick and alleWaehlen change. It is parented to the screen.
    d->m_kundenModell = new TBriefKundenModell(m_zustand.kunden, this);
    d->gr_kunden->setModel(d->m_kundenModell);
    // With single-row selection and no edit triggers, the view never edits. Clicks go to
    // gr_kundenClick and gr_kundenDblClick, and ed_gotoChange moves the current row.
    d->gr_kunden->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->gr_kunden->setSelectionMode(QAbstractItemView::SingleSelection);
    d->gr_kunden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row numbers are hidden. The tick and number columns get fixed widths of 44 and 60, and the
    // name column stretches to fill the rest.
    d->gr_kunden->verticalHeader()->setVisible(false);
    d->gr_kunden->verticalHeader()->setDefaultSectionSize(22);
    d->gr_kunden->horizontalHeader()->setStretchLastSection(true);
    d->gr_kunden->setColumnWidth(0, 44);
    d->gr_kunden->setColumnWidth(1, 60);
    ll->addWidget(d->gr_kunden, 2, 0, 1, 2);
    d->btn_allesauswaehlen = knopf(QStringLiteral("btn_allesauswaehlen"), QStringLiteral("Alles auswählen"), liste);
    d->btn_keinenauswaehlen = knopf(QStringLiteral("btn_keinenauswaehlen"), QStringLiteral("keinen auswählen"), liste);
    auto* wahlknoepfe = new QHBoxLayout;
    wahlknoepfe->addWidget(d->btn_allesauswaehlen);
    wahlknoepfe->addWidget(d->btn_keinenauswaehlen);
    ll->addLayout(wahlknoepfe, 3, 0, 1, 2);
    // The fixed width of 330 keeps the list steady when resizing. The letter side, added with
    // stretch 1, takes all extra width.
    liste->setFixedWidth(330);
    schreiben->addWidget(liste);

    // the letter, right
    auto* rechts = new QVBoxLayout;
    schreiben->addLayout(rechts, 1);
    auto* titelzeile = new QHBoxLayout;
    titelzeile->addWidget(beschriftung(QStringLiteral("lbl_brieftitel"), QStringLiteral("Brieftitel"), s));
    d->ed_brieftitel = textFeld(QStringLiteral("ed_brieftitel"), 200, s);
    titelzeile->addWidget(d->ed_brieftitel, 1);
    // Shows the mode in bold. btn_neuClick puts back this same text when a new letter is started.
    d->lbl_modus = beschriftung(QStringLiteral("lbl_modus"), QStringLiteral("Erfassung"), s);
    QFont fett = d->lbl_modus->font();
    fett.setBold(true);
    d->lbl_modus->setFont(fett);
    titelzeile->addWidget(d->lbl_modus);
    d->btn_neu = knopf(QStringLiteral("btn_neu"), QStringLiteral("Neu"), s);
    titelzeile->addWidget(d->btn_neu);
    rechts->addLayout(titelzeile);

    auto* mitte = new QHBoxLayout;
    // The tab order matters to other methods: index 0 is one customer and index 1 is the ticked
    // customers. speichern treats index 1 as a multi-letter. gr_kundenClick and alleWaehlen(true)
    // switch to 1, oeffnen and kundeUebernehmen switch to 0, and gr_kundenDblClick acts only at 0.
    d->pc_empfaenger = new QTabWidget(s);
    d->pc_empfaenger->setObjectName(QStringLiteral("pc_empfaenger"));
    auto* einer = new QWidget;
    einer->setObjectName(QStringLiteral("ts_einkunde"));
    auto* el = new QGridLayout(einer);
    el->addWidget(beschriftung(QStringLiteral("lbl_kunde"), QStringLiteral("Kunde"), einer), 0, 0);
    d->ed_kunde = textFeld(QStringLiteral("ed_kunde"), 50, einer);
    el->addWidget(d->ed_kunde, 0, 1);
    d->btn_kunde = new QToolButton(einer);
    d->btn_kunde->setObjectName(QStringLiteral("btn_kunde"));
    d->btn_kunde->setText(QStringLiteral("..."));
    d->btn_kunde->setToolTip(QStringLiteral("Kunde aus den Kundenstammdaten wählen"));
    el->addWidget(d->btn_kunde, 0, 2);
    // The name label starts with the same text that kundeLeeren restores, and the street and town
    // labels start empty. kundeAnzeigen fills all three.
    d->lbl_kundenname = beschriftung(QStringLiteral("lbl_kundenname"), brieftexte::KeinKunde, einer);
    d->lbl_strasse = beschriftung(QStringLiteral("lbl_strasse"), QString(), einer);
    d->lbl_plzort = beschriftung(QStringLiteral("lbl_plzort"), QString(), einer);
    el->addWidget(d->lbl_kundenname, 1, 1, 1, 2);
    el->addWidget(d->lbl_strasse, 2, 1, 1, 2);
    el->addWidget(d->lbl_plzort, 3, 1, 1, 2);
    // Column 1 takes the spare width and the empty row 4 takes the spare height, so the address
    // stays at the top left.
    el->setColumnStretch(1, 1);
    el->setRowStretch(4, 1);
    d->pc_empfaenger->addTab(einer, QStringLiteral("an einen Kunden"));
    auto* mehrere = new QWidget;
    mehrere->setObjectName(QStringLiteral("ts_mehrerekunden"));
    auto* ml = new QVBoxLayout(mehrere);
    ml->addWidget(beschriftung(QStringLiteral("lbl_hinweis_mehrere"),
                               QStringLiteral("Alle links ausgewählten (angehakten) Kunden\nwerden gemailt oder gedruckt."),
                               mehrere));
    ml->addStretch(1);
    d->pc_empfaenger->addTab(mehrere, QStringLiteral("an ausgewählte Kunden"));
    mitte->addWidget(d->pc_empfaenger, 1);
    // The selected day becomes the letter's date in speichern, and oeffnen sets it to today. The
    // fixed 300 by 180 size stops the calendar from growing with the window.
    d->cal_datum = new QCalendarWidget(s);
    d->cal_datum->setObjectName(QStringLiteral("cal_datum"));
    d->cal_datum->setGridVisible(true);
    MonatskalenderEinrichten(d->cal_datum);
    d->cal_datum->setFixedSize(300, 180);
    mitte->addWidget(d->cal_datum);
    rechts->addLayout(mitte);

    // The inner editor gets the object name "me_brief". keyPressEvent checks whether focus is
    // inside re_brief, so Enter stays a line break while writing the letter.
    d->re_brief = new RichTextEditor(s);
    d->re_brief->setObjectName(QStringLiteral("re_brief"));
    d->re_brief->editor()->setObjectName(QStringLiteral("me_brief"));
    rechts->addWidget(d->re_brief, 1);

    d->btn_drucken = knopf(QStringLiteral("btn_drucken"), QStringLiteral("Drucken [F8]"), s);
    d->btn_vorschau = knopf(QStringLiteral("btn_vorschau"), QStringLiteral("Vorschau"), s);
    d->btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("Email senden"), s);
    d->btn_speichern = knopf(QStringLiteral("btn_speichern"), QStringLiteral("nur Speichern"), s);
    d->btn_vorlageholen = knopf(QStringLiteral("btn_vorlageholen"), QStringLiteral("Vorlage holen"), s);
    // btn_alsvorlageClick refuses to save a template while this title is blank.
    d->ed_vorlagentitel = textFeld(QStringLiteral("ed_vorlagentitel"), 25, s);
    d->btn_alsvorlage = knopf(QStringLiteral("btn_alsvorlage"), QStringLiteral("als Vorlage speichern"), s);
    auto* ausgabe = new QHBoxLayout;
    // Print, preview, mail and save-only sit on the left and call speichern with their output
    // kind. The stretch pushes the template controls to the right edge.
    for (QWidget* w : {static_cast<QWidget*>(d->btn_drucken), static_cast<QWidget*>(d->btn_vorschau),
                       static_cast<QWidget*>(d->btn_email), static_cast<QWidget*>(d->btn_speichern)})
        ausgabe->addWidget(w);
    ausgabe->addStretch(1);
    ausgabe->addWidget(d->btn_vorlageholen);
    ausgabe->addWidget(beschriftung(QStringLiteral("lbl_vorlagentitel"), QStringLiteral("Vorlagentitel"), s));
    d->ed_vorlagentitel->setMinimumWidth(150);
    ausgabe->addWidget(d->ed_vorlagentitel);
    ausgabe->addWidget(d->btn_alsvorlage);
    rechts->addLayout(ausgabe);

    // ================================================ Übersicht
    auto* u = new QWidget;
    d->ts_uebersicht = u;
    u->setObjectName(QStringLiteral("ts_uebersicht"));
    d->pc_kundenbriefe->addTab(u, QStringLiteral("Übersicht"));
    auto* ul = new QGridLayout(u);
    // Index 0 is "Alle Briefe" and index 1 is "jünger als 6 Monate". uebersichtLaden passes
    // itemIndex()==0 to UebersichtAbDatum. Setting index 0 here happens before uebersichtVerbinden
    // connects itemIndexChanged.
    d->rg_anzeigen = new RadioGroup(QStringLiteral("Briefe anzeigen"),
                                    {QStringLiteral("Alle Briefe"), QStringLiteral("jünger als 6 Monate")}, u);
    d->rg_anzeigen->setObjectName(QStringLiteral("rg_anzeigen"));
    d->rg_anzeigen->setItemIndex(0);
    ul->addWidget(d->rg_anzeigen, 0, 0);
    // The query only gets its SQL here and is not opened. uebersichtLaden sets pfirma and pdatum
    // and opens it, and schliessen closes it.
    d->qry_briefe = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    d->qry_briefe->setSql(kUebersichtSql);
    d->gr_briefe = new DataGrid(u);
    d->gr_briefe->setObjectName(QStringLiteral("gr_briefe"));
    d->gr_briefe->setDataSet(d->qry_briefe);
    // Of the four columns, the timestamp is shown through nurDatum and the variant number through
    // VarianteText, aligned left. Title and user appear as stored. The widths that follow apply in
    // this same order.
    d->gr_briefe->setColumns({
        {QStringLiteral("ZeitStempel"), QStringLiteral("Datum"), [](const QVariant& v) { return nurDatum(v); }, {}},
        {QStringLiteral("Brieftitel"), QStringLiteral("Brieftitel"), {}, {}},
        {QStringLiteral("Variante"), QStringLiteral("Variante"), [](const QVariant& v) { return VarianteText(v.toInt()); },
         Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Benutzer"), QStringLiteral("Benutzer"), {}, {}},
    });
    d->gr_briefe->setColumnWidths({90, 360, 150, 120});
    // The grid fills column 0 over rows 1 to 3. The buttons sit in column 1, and the template box
    // spans rows 0 to 3 in column 2.
    ul->addWidget(d->gr_briefe, 1, 0, 3, 1);
    auto* briefknoepfe = new QVBoxLayout;
    d->btn_textuebergeben = knopf(QStringLiteral("btn_textuebergeben"), QStringLiteral("Brieftext übergeben"), u);
    d->btn_briefdrucken = knopf(QStringLiteral("btn_briefdrucken"), QStringLiteral("Brief drucken"), u);
    d->btn_briefvorschau = knopf(QStringLiteral("btn_briefvorschau"), QStringLiteral("Brief Vorschau"), u);
    d->btn_briefmailen = knopf(QStringLiteral("btn_briefmailen"), QStringLiteral("Brief mailen"), u);
    d->btn_briefloeschen = knopf(QStringLiteral("btn_briefloeschen"), QStringLiteral("Brief löschen"), u);
    // These five buttons act on the current row of qry_briefe, which gewaehlterBrief reads.
    for (QPushButton* b : {d->btn_textuebergeben, d->btn_briefdrucken, d->btn_briefvorschau, d->btn_briefmailen,
                           d->btn_briefloeschen})
        briefknoepfe->addWidget(b);
    briefknoepfe->addSpacing(16);
    d->btn_aelterloeschen = knopf(QStringLiteral("btn_aelterloeschen"), QStringLiteral("Briefe älter als löschen"), u);
    // btn_aelterloeschenClick reads this field as a date in the form dd.MM.yyyy.
    d->ed_loeschdatum = textFeld(QStringLiteral("ed_loeschdatum"), 10, u);
    d->ed_loeschdatum->setText(QStringLiteral("01.01.2000"));
    briefknoepfe->addWidget(d->btn_aelterloeschen);
    briefknoepfe->addWidget(d->ed_loeschdatum);
    briefknoepfe->addStretch(1);
    ul->addLayout(briefknoepfe, 1, 1);
    auto* vorlagen = new QGroupBox(QStringLiteral("Vorlagen-Titel"), u);
    vorlagen->setObjectName(QStringLiteral("gb_vorlagen"));
    auto* vl = new QVBoxLayout(vorlagen);
    // vorlagenLaden fills this list with template titles, and btn_vorlageloeschenClick deletes the
    // title of its current item.
    d->lb_vorlagen = new QListWidget(vorlagen);
    d->lb_vorlagen->setObjectName(QStringLiteral("lb_vorlagen"));
    vl->addWidget(d->lb_vorlagen, 1);
    d->btn_vorlageloeschen = knopf(QStringLiteral("btn_vorlageloeschen"), QStringLiteral("Vorlage löschen"), vorlagen);
    vl->addWidget(d->btn_vorlageloeschen);
    vorlagen->setFixedWidth(240);
    ul->addWidget(vorlagen, 0, 2, 4, 1);
    // Column 0, the letter grid, and row 3 take all spare space, so the radio group, buttons and
    // template box keep their size.
    ul->setColumnStretch(0, 1);
    ul->setRowStretch(3, 1);

    // ================================================ Einstellungen
    auto* e = new QWidget;
    d->ts_einstellungen = e;
    e->setObjectName(QStringLiteral("ts_einstellungen"));
    d->pc_kundenbriefe->addTab(e, QStringLiteral("Einstellungen"));
    auto* eh = new QHBoxLayout(e);
    auto* form = new QFormLayout;
    eh->addLayout(form, 1);
    d->cb_drucker = new QComboBox(e);
    d->cb_drucker->setObjectName(QStringLiteral("cb_drucker"));
    d->cb_papier = new QComboBox(e);
    d->cb_papier->setObjectName(QStringLiteral("cb_papier"));
    d->cb_zufuhr = new QComboBox(e);
    d->cb_zufuhr->setObjectName(QStringLiteral("cb_zufuhr"));
    d->ed_anzahl = new QSpinBox(e);
    d->ed_anzahl->setObjectName(QStringLiteral("ed_anzahl"));
    // Allows 1 to 10 copies. cb_druckerChange sets it back to 1 whenever the user picks another
    // printer.
    d->ed_anzahl->setRange(1, 10);
    d->ed_subject = textFeld(QStringLiteral("ed_subject"), 0, e);
    // The mail body is plain text. einstellungen splits it into lines at each newline, and
    // keyPressEvent leaves Enter alone here so it still breaks lines.
    d->me_body = new QPlainTextEdit(e);
    d->me_body->setObjectName(QStringLiteral("me_body"));
    d->me_body->setMinimumHeight(170);
    d->ed_bearbeiter = textFeld(QStringLiteral("ed_bearbeiter"), 50, e);
    d->cb_firmenkopf = new QCheckBox(QStringLiteral("Firmenkopf andrucken"), e);
    d->cb_firmenkopf->setObjectName(QStringLiteral("cb_firmenkopf"));
    d->cb_kundendaten = new QCheckBox(QStringLiteral("Kundendaten andrucken"), e);
    d->cb_kundendaten->setObjectName(QStringLiteral("cb_kundendaten"));
    d->cb_BearbeitervonLogin = new QCheckBox(QStringLiteral("oder Bearbeiter von Login"), e);
    d->cb_BearbeitervonLogin->setObjectName(QStringLiteral("cb_BearbeitervonLogin"));
    // The box stays hidden, but einstellungen still reads it and einstellungenZeigen still sets
    // it, so its saved value passes through unchanged.
    d->cb_BearbeitervonLogin->setVisible(false);
    form->addRow(beschriftung(QStringLiteral("lbl_drucker"), QStringLiteral("Drucker "), e), d->cb_drucker);
    form->addRow(beschriftung(QStringLiteral("lbl_papier"), QStringLiteral("Papier "), e), d->cb_papier);
    form->addRow(beschriftung(QStringLiteral("lbl_zufuhr"), QStringLiteral("Papierzufuhr "), e), d->cb_zufuhr);
    form->addRow(beschriftung(QStringLiteral("lbl_anzahl"), QStringLiteral("Anzahl Drucke "), e), d->ed_anzahl);
    form->addRow(beschriftung(QStringLiteral("lbl_subject"), QStringLiteral("Betreff - Text"), e), d->ed_subject);
    form->addRow(beschriftung(QStringLiteral("lbl_body"), QStringLiteral("Body - Text"), e), d->me_body);
    form->addRow(beschriftung(QStringLiteral("lbl_bearbeiter"), QStringLiteral("Bearbeiter"), e), d->ed_bearbeiter);
    // Rows with an empty label put the check boxes and the note under the field column of the
    // form.
    form->addRow(QString(), d->cb_firmenkopf);
    form->addRow(QString(), d->cb_kundendaten);
    auto* hinweis = beschriftung(
        QStringLiteral("lbl_hinweis_smtp"),
        QStringLiteral("Hinweis: Falls die Emails nicht versendet werden können so setzen sie in den\nEinstellungen "
                       "(Lasche Sonstiges) das Hakerl smtp: und versuchen sie es nochmals."),
        e);
    form->addRow(QString(), hinweis);
    eh->addStretch(0);

    // ================================================ foot
    d->btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    d->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    // Help and close sit below the tab pages, outside every page, so they show whichever tab is
    // open.
    haupt->addLayout(knopfzeile({}, {d->btn_hilfe, d->btn_schliessen}));
    HilfeAnbinden(d->btn_hilfe, hilfethema::Termine);

    // The default size is capped to the screen's free area less 16 by 48. A free area of 1280 by
    // 1000 gives 1264 by 740. If no screen is found, 1320 by 740 is kept.
    QSize groesse(1320, 740);
    if (const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size() - QSize(16, 48));
    resize(groesse);
}

} // namespace zelvano
