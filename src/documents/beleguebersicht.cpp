/*
 * Lists issued invoices or, for the other Belegart, registrations. The kind passed to the
 * constructor sets the object names, mark images, columns and buttons. laden reads the DataSet
 * m_belege for the current company from a start date chosen by the radio group. The actions on one
 * document take its keys through gewaehlteZeile and do nothing without a current row. Output goes
 * through a print order built from settings. Marks are set by double-clicking the mark images,
 * which eventFilter catches. Only invoices get cash bookings, cancellation and a change callback.
 * Hidden columns are hidden again after each load and left out of exports.
 */
#include "documents/beleguebersicht.h"
#include "documents/beleguebersicht_p.h"
#include "documents/u_belegversionen.h"

#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "documents/uebersicht_logik.h"
#include "finance/u_kassenbuch.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/exportdialog.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"
#include "platform/markerdelegate.h"
#include "platform/radiogroup.h"
#include "platform/seams.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// The mark images of a kind, in the order they stand, with the names of
// their image and of the edit box beside it; the neutral panel comes last.
struct Markierungsbild {
    // The mark value; 0 is the neutral panel without an image.
    int wert;
    // Object names of the image label and of the edit box holding the mark's label.
    const char* bild;
    const char* text;
};

// Invoices get eight entries with values 1 to 7 and 0, other kinds three with 1, 5 and 0.
QList<Markierungsbild> markierungsbilder(Belegart art) {
    if (art == Belegart::Rechnung)
        return {{1, "img_markergruen", "ed_markergruen"}, {2, "img_markerrot1", "ed_markerrot1"},
                {3, "img_markerrot2", "ed_markerrot2"},   {4, "img_markerrot3", "ed_markerrot3"},
                {5, "img_markerrot", "ed_markerrot"},     {6, "img_markergelb", "ed_markergelb"},
                {7, "img_markerblau", "ed_markerblau"},   {0, "pnl_markerneutral", "ed_markerneutral"}};
    // The neutral entry comes last in both lists, so it takes the last grid place.
    return {{1, "img_anmarker1", "ed_anmarker1"}, {5, "img_anmarker5", "ed_anmarker5"}, {0, "pnl_anmarker0", "ed_anmarker0"}};
}

// A plain column with only a field and a title; every other setting keeps its default.
DataSetModel::Column textspalte(const QString& feld, const QString& titel) {
    DataSetModel::Column c;
    c.field = feld;
    c.title = titel;
    return c;
}

// Invoices and registrations keep number and period in different fields. The row is read and
// relocated by these names.
QString nummernfeld(Belegart art) {
    return art == Belegart::Rechnung ? QStringLiteral("Rechnung_nr") : QStringLiteral("Angebot_nr");
}
QString periodenfeld(Belegart art) {
    return art == Belegart::Rechnung ? QStringLiteral("Periode_re") : QStringLiteral("Periode_an");
}

// Columns that are in the list but not shown.
QStringList verborgeneFelder(Belegart art) {
    // Both kinds hide the paid amount and date. Registrations also hide the remainder, which for
    // them is added as the last column.
    QStringList f{QStringLiteral("Rechnungsbetrag_Bezahlt"), QStringLiteral("BezahltAm")};
    if (art == Belegart::Anmeldung)
        f << QStringLiteral("Restbetrag");
    return f;
}

} // namespace

TBelegUebersicht::TBelegUebersicht(Belegart art, QWidget* parent)
    : QWidget(parent), m_art(art), ui(std::make_unique<Ui>()) {
    const bool re = art == Belegart::Rechnung;
    setObjectName(re ? QStringLiteral("ts_uebersicht_rechnungen") : QStringLiteral("ts_uebersicht_anmeldungen"));
    // The set is only prepared here; it is opened by laden.
    m_belege = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    m_belege->setSql(UebersichtSql(art));

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);
    ui->rg_anzeigen = new RadioGroup(
        re ? QStringLiteral("Rechnungen anzeigen") : QStringLiteral("Anmeldungen anzeigen"),
        {re ? QStringLiteral("Alle Rechnungen") : QStringLiteral("Alle Anmeldungen"), QStringLiteral("jünger als 6 Monate")},
        this);
    ui->rg_anzeigen->setObjectName(re ? QStringLiteral("rg_rechnungen_anzeigen") : QStringLiteral("rg_anmeldungen_anzeigen"));
    // The default is the second option, the last six months. It is set before the signal is
    // connected at the end of the constructor, so no load happens here.
    ui->rg_anzeigen->setItemIndex(1);
    oben->addWidget(ui->rg_anzeigen);

    // The marks: an image (or the neutral panel) and its label, four to a row.
    auto* marken = new QGroupBox(QStringLiteral("Farbmarkierung (Doppelklick auf das Symbol)"), this);
    marken->setObjectName(QStringLiteral("gb_farbmarkierung"));
    auto* ml = new QGridLayout(marken);
    // Places run four to a grid row, each taking an image column and a text column. Example:
    // invoice entry 7, the yellow mark, has platz 5, so it lands in row 1, columns 2 and 3.
    int platz = 0;
    for (const Markierungsbild& m : markierungsbilder(art)) {
        auto* bild = new QLabel(marken);
        bild->setObjectName(QString::fromLatin1(m.bild));
        bild->setFixedSize(18, 18);
        bild->setAlignment(Qt::AlignCenter);
        // The neutral value draws a framed empty label instead of a mark image.
        if (m.wert == 0)
            bild->setFrameStyle(QFrame::Box | QFrame::Plain);
        else
            bild->setPixmap(QPixmap::fromImage(markerImage(m.wert, 16, MarkerArt::Beleg)));
        bild->setToolTip(QStringLiteral("Doppelklick markiert den gewählten Beleg"));
        bild->installEventFilter(this);
        // The label-to-value map is what eventFilter looks the double-clicked label up in.
        ui->markierungen.insert(bild, m.wert);
        auto* text = textFeld(QString::fromLatin1(m.text), 50, marken);
        text->setText(FarbmarkierungText(art, m.wert));
        text->setMinimumWidth(110);
        // The value is copied so that the lambda keeps its own value rather than a reference to
        // the loop element.
        const int wert = m.wert;
        connect(text, &QLineEdit::editingFinished, this,
                [this, text, wert] { FarbmarkierungTextSetzen(m_art, wert, text->text()); });
        ui->markierungstexte << text;
        ml->addWidget(bild, platz / 4, (platz % 4) * 2);
        ml->addWidget(text, platz / 4, (platz % 4) * 2 + 1);
        ++platz;
    }
    oben->addWidget(marken);
    oben->addStretch(1);

    ui->gr_belege = new DataGrid(this);
    ui->gr_belege->setObjectName(re ? QStringLiteral("gr_rechnungen") : QStringLiteral("gr_anmeldungen"));
    ui->gr_belege->setDataSet(m_belege);
    // Invoices end up with 13 columns: these eight, paid and remainder, then the note, paid amount
    // and paid date. Registrations have 12, with the remainder last.
    QList<DataSetModel::Column> spalten{
        textspalte(QStringLiteral("Farbmarkierung"), QStringLiteral("M")),
        textspalte(QStringLiteral("Rechnungsdatum"), QStringLiteral("Datum")),
        textspalte(nummernfeld(art), re ? QStringLiteral("Rech.Nr.") : QStringLiteral("Anm.Nr.")),
        textspalte(QStringLiteral("Text_kurz"), QStringLiteral("Vorgang")),
        textspalte(QStringLiteral("Buchungsnummer"), QStringLiteral("BuchNr")),
        textspalte(QStringLiteral("Kunde"), QStringLiteral("Kunde")),
        textspalte(QStringLiteral("Name_KU"), QStringLiteral("Kundename")),
        amountColumn(QStringLiteral("Rechnungsbetrag"), re ? QStringLiteral("Re.betrag") : QStringLiteral("An.betrag")),
    };
    if (re)
        spalten << amountColumn(QStringLiteral("BezahltLautKasse"), QStringLiteral("Bezahlt"))
                << amountColumn(QStringLiteral("Restbetrag"), QStringLiteral("Restbetrag"));
    spalten << textspalte(QStringLiteral("Hinweis"), QStringLiteral("Hinweis"))
            << amountColumn(QStringLiteral("Rechnungsbetrag_Bezahlt"), QStringLiteral("Bezahlt"))
            << textspalte(QStringLiteral("BezahltAm"), QStringLiteral("Bezahlt am"));
    if (!re)
        spalten << amountColumn(QStringLiteral("Restbetrag"), QStringLiteral("Restbetrag"));
    ui->gr_belege->setColumns(spalten);
    ui->gr_belege->setMarkerColumn(QStringLiteral("Farbmarkierung"), MarkerArt::Beleg);
    ui->gr_belege->setColumnWidths({28, 84, 70, 160, 90, 60, 160, 90, 90, 90, 180});
    // Called as soon as the columns exist; laden calls it again after every read.
    spaltenVerbergen();
    haupt->addWidget(ui->gr_belege, 1);

    // The outputs, then what only invoices have.
    auto* knoepfe = new QGridLayout;
    haupt->addLayout(knoepfe);
    // Invoices get two rows of buttons, registrations only the first row.
    if (re) {
        ui->btn_vorschau = knopf(QStringLiteral("btn_rechnung_vorschau"), QStringLiteral("Rechnung Vorschau"), this);
        ui->btn_drucken = knopf(QStringLiteral("btn_rechnung_drucken"), QStringLiteral("Rechnung drucken"), this);
        ui->btn_mailen = knopf(QStringLiteral("btn_rechnung_mailen"), QStringLiteral("Rechnung mailen"), this);
        ui->btn_pdf = knopf(QStringLiteral("btn_rechnung_pdf"), QStringLiteral("PDF erzeugen"), this);
        ui->btn_exportieren = knopf(QStringLiteral("btn_rechnungen_exportieren"), QStringLiteral("Exportieren"), this);
        ui->btn_versionen = knopf(QStringLiteral("btn_rechnung_versionen"), QStringLiteral("Archivierte Versionen"), this);
        ui->btn_einzahlung = knopf(QStringLiteral("btn_einzahlung"), QStringLiteral("Einzahlung in Kasse"), this);
        ui->btn_auszahlung = knopf(QStringLiteral("btn_auszahlung"), QStringLiteral("Auszahlung Kasse"), this);
        ui->btn_storno = knopf(QStringLiteral("btn_storno"), QStringLiteral("Storno erzeugen"), this);
        ui->btn_aendern = knopf(QStringLiteral("btn_rechnung_aendern"), QStringLiteral("Rechnung ändern"), this);
        int s = 0;
        for (QPushButton* b :
             {ui->btn_vorschau, ui->btn_drucken, ui->btn_mailen, ui->btn_pdf, ui->btn_exportieren, ui->btn_versionen})
            knoepfe->addWidget(b, 0, s++);
        s = 0;
        for (QPushButton* b : {ui->btn_einzahlung, ui->btn_auszahlung, ui->btn_storno, ui->btn_aendern})
            knoepfe->addWidget(b, 1, s++);
        connect(ui->btn_einzahlung, &QPushButton::clicked, this, [this] { kasse(true); });
        connect(ui->btn_auszahlung, &QPushButton::clicked, this, [this] { kasse(false); });
        connect(ui->btn_storno, &QPushButton::clicked, this, [this] { btn_stornoClick(); });
        connect(ui->btn_aendern, &QPushButton::clicked, this, [this] { btn_aendernClick(); });
        // A double click on an invoice books a payment for it.
        connect(ui->gr_belege->view(), &QTableView::doubleClicked, this, [this] { kasse(true); });
    } else {
        ui->btn_vorschau = knopf(QStringLiteral("btn_anmeldung_vorschau"), QStringLiteral("Vorschau"), this);
        ui->btn_drucken = knopf(QStringLiteral("btn_anmeldung_drucken"), QStringLiteral("Drucken"), this);
        ui->btn_mailen = knopf(QStringLiteral("btn_anmeldung_mailen"), QStringLiteral("Mailen"), this);
        ui->btn_pdf = knopf(QStringLiteral("btn_anmeldung_pdf"), QStringLiteral("PDF erzeugen"), this);
        ui->btn_exportieren = knopf(QStringLiteral("btn_anmeldungen_exportieren"), QStringLiteral("Exportieren"), this);
        ui->btn_versionen = knopf(QStringLiteral("btn_anmeldung_versionen"), QStringLiteral("Archivierte Versionen"), this);
        int s = 0;
        for (QPushButton* b :
             {ui->btn_vorschau, ui->btn_drucken, ui->btn_mailen, ui->btn_pdf, ui->btn_exportieren, ui->btn_versionen})
            knoepfe->addWidget(b, 0, s++);
    }
    // The first row fills columns 0 to 5, so stretching column 6 keeps the buttons to the left.
    knoepfe->setColumnStretch(6, 1);
    connect(ui->btn_vorschau, &QPushButton::clicked, this, [this] { ausgeben(Ausgabe::Vorschau); });
    connect(ui->btn_drucken, &QPushButton::clicked, this, [this] { ausgeben(Ausgabe::Drucken); });
    connect(ui->btn_mailen, &QPushButton::clicked, this, [this] { ausgeben(Ausgabe::Mailen); });
    connect(ui->btn_pdf, &QPushButton::clicked, this, [this] { ausgeben(Ausgabe::Pdf); });
    connect(ui->btn_exportieren, &QPushButton::clicked, this, [this] { btn_exportierenClick(); });
    // The issued versions of the line's document, each opened from its archived file.
    connect(ui->btn_versionen, &QPushButton::clicked, this, [this] {
        if (const std::optional<Zeile> z = gewaehlteZeile())
            BelegversionenZeigen(this, z->firma, m_art, z->periode, z->nummer);
    });
    // Changing the filter reloads only a list that is already open, so a closed list stays closed.
    connect(ui->rg_anzeigen, &RadioGroup::itemIndexChanged, this, [this] {
        if (istOffen())
            laden();
    });
}

// Defined here, where Ui is a complete type, because the unique_ptr needs it to delete the Ui.
TBelegUebersicht::~TBelegUebersicht() = default;

DataGrid* TBelegUebersicht::liste() const { return ui->gr_belege; }
DataSet* TBelegUebersicht::belege() const { return m_belege; }
bool TBelegUebersicht::istOffen() const { return m_belege->isOpen(); }

void TBelegUebersicht::oeffnen() { laden(); }

void TBelegUebersicht::schliessen() { m_belege->close(); }

// The set is closed before its parameters change. Index 0, all documents, and today's date give
// the start date. A failed read is caught by abfangen, and the columns are hidden afterwards in
// either case.
void TBelegUebersicht::laden() {
    abfangen(this, [&] {
        m_belege->close();
        m_belege->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        m_belege->setParam(QStringLiteral("pdatum"), BelegUebersichtAbDatum(ui->rg_anzeigen->itemIndex() == 0, seam::today()));
        m_belege->open();
    });
    spaltenVerbergen();
}

void TBelegUebersicht::spaltenVerbergen() {
    // The header forgets hidden sections when the list is read anew.
    for (const QString& f : verborgeneFelder(m_art)) {
        const int spalte = ui->gr_belege->model()->columnOfField(f);
        if (spalte >= 0)
            ui->gr_belege->view()->setColumnHidden(spalte, true);
    }
}

// Returns nothing when the list is closed or has no current row; otherwise it returns the row's
// keys, read from the field names of this kind.
std::optional<TBelegUebersicht::Zeile> TBelegUebersicht::gewaehlteZeile() const {
    if (!m_belege->isOpen() || m_belege->currentIndex() < 0)
        return std::nullopt;
    Zeile z;
    z.firma = m_belege->asInt(QStringLiteral("Firma"));
    z.periode = m_belege->asInt(periodenfeld(m_art));
    z.nummer = m_belege->asInt(nummernfeld(m_art));
    z.kunde = m_belege->asInt(QStringLiteral("Kunde"));
    z.mwst = m_belege->asInt(QStringLiteral("MWST"));
    z.vorgang = m_belege->asInt(QStringLiteral("ID_VG"));
    return z;
}

// ================================================================ outputs

void TBelegUebersicht::ausgeben(Ausgabe ausgabe) {
    const std::optional<Zeile> z = gewaehlteZeile();
    if (!z)
        return;
    const bool re = m_art == Belegart::Rechnung;
    TEinstellungen& e = TEinstellungen::instanz();
    abfangen(this, [&] {
        // For PDF output the default filing setting is set before DruckauftragNachEinstellungen
        // builds the order.
        if (ausgabe == Ausgabe::Pdf)
            e.pdfAblageVorgabeSetzen();
        TDruckauftrag auftrag = DruckauftragNachEinstellungen(z->periode, z->nummer);
        // The company comes from the row, not from the order built from settings.
        auftrag.firma = z->firma;
        switch (ausgabe) {
        case Ausgabe::Vorschau:
            auftrag.drucken = true;
            auftrag.amBildschirm = true;
            break;
        case Ausgabe::Drucken:
            auftrag.drucken = true;
            break;
        case Ausgabe::Mailen:
            // The email folder is emptied first. The print then writes into it, and
            // PdfPerEmailSenden sends from the same folder.
            dm_rechnungen.EmailOrdnerLeeren(fl_emailpdfs);
            auftrag.inEmailOrdner = true;
            break;
        case Ausgabe::Pdf:
            auftrag.inPdfOrdner = true;
            break;
        }
        // The kind chooses the print function; the result is used only by the preview.
        TDruckergebnis ergebnis = re ? dm_rechnungen.RechnungDrucken(auftrag) : dm_rechnungen.AnmeldungDrucken(auftrag);
        switch (ausgabe) {
        case Ausgabe::Vorschau:
            // An empty result opens no preview window.
            if (ergebnis.anzeige.pageCount() > 0)
                Tfrm_vorschau::anzeigen(std::move(ergebnis.anzeige), this);
            break;
        case Ausgabe::Drucken:
            break;
        case Ausgabe::Mailen:
            // Subject and body come from the settings of this kind; the body lines are joined with
            // line breaks.
            dm_rechnungen.PdfPerEmailSenden(z->firma, z->kunde, re ? e.betreffRe() : e.betreffAn(), fl_emailpdfs,
                                            (re ? e.textRe() : e.textAn()).join(u'\n'));
            break;
        case Ausgabe::Pdf: {
            // Quotes are stripped from the filing folder before it is shown in the message.
            const QString ordner = AnfuehrungszeichenEntfernen(e.pdfAblage());
            seam::message(re ? uebersichtstexte::RechnungPdfAbgelegt + ordner
                             : uebersichtstexte::AnmeldungPdfAbgelegt(ordner),
                          this);
            break;
        }
        }
    });
}

void TBelegUebersicht::btn_exportierenClick() {
    // A closed or empty list exports nothing.
    if (!m_belege->isOpen() || m_belege->isEmpty())
        return;
    ExportTabelle tabelle;
    if (!abfangen(this, [&] {
            // fetchAll is called first so the export holds every row, not only those already read.
            m_belege->fetchAll();
            QStringList felder;
            QHash<QString, SpaltenArt> arten;
            const QStringList verborgen = verborgeneFelder(m_art);
            // Fields follow the grid's column order without the hidden ones; columns with a format
            // are exported as amounts. The dialog opens only when building the table succeeded.
            for (const DataSetModel::Column& s : ui->gr_belege->model()->columns()) {
                if (verborgen.contains(s.field))
                    continue;
                felder << s.field;
                if (s.format)
                    arten.insert(s.field, SpaltenArt::Betrag);
            }
            tabelle = exportAusDatenmenge(*m_belege, felder, arten);
        }))
        return;
    ExportDialog dialog(tabelle, this);
    dialog.exec();
}

// ================================================================ marks

bool TBelegUebersicht::eventFilter(QObject* watched, QEvent* event) {
    // Only a double click on one of the mark labels is consumed and sets a mark; every other event
    // goes the default way.
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto it = ui->markierungen.constFind(static_cast<QLabel*>(watched));
        if (it != ui->markierungen.constEnd()) {
            markieren(it.value());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBelegUebersicht::markieren(int wert) {
    const std::optional<Zeile> z = gewaehlteZeile();
    if (!z)
        return;
    int zeilen = 0;
    // FarbmarkierungSetzen returns the number of rows it changed. The list is reloaded in every
    // case so the new mark shows.
    if (!abfangen(this, [&] { zeilen = FarbmarkierungSetzen({z->firma, m_art, z->periode, z->nummer}, wert); }))
        return;
    laden();
    // Zero changed rows means the document no longer exists, so there is no line to return to.
    if (zeilen == 0) {
        seam::message(uebersichtstexte::BelegNichtMehrVorhanden, this);
        return;
    }
    // Back to the line the mark was set on.
    abfangen(this, [&] {
        // For invoices the key is "Firma;Periode_re;Rechnung_nr;MWST", located with the firm,
        // period, number and VAT remembered before the reload.
        m_belege->locate(QStringLiteral("Firma;%1;%2;MWST").arg(periodenfeld(m_art), nummernfeld(m_art)),
                         {z->firma, z->periode, z->nummer, z->mwst});
    });
}

// ================================================================ invoices

void TBelegUebersicht::kasse(bool einzahlung) {
    const std::optional<Zeile> z = gewaehlteZeile();
    // Bookings exist only for invoices. The booking is prefilled with the row's transaction,
    // period and invoice number, and a deposit counts as income.
    if (!z || m_art != Belegart::Rechnung)
        return;
    TBuchungsVorgabe vorgabe;
    vorgabe.ID_VG = z->vorgang;
    vorgabe.Periode = z->periode;
    vorgabe.Rechnungsnummer = z->nummer;
    Tfrm_kassenbuch::buchungBeginnen(einzahlung ? Buchungsart::Einnahme : Buchungsart::Ausgabe, vorgabe, this);
}

void TBelegUebersicht::btn_stornoClick() {
    const std::optional<Zeile> z = gewaehlteZeile();
    // Nothing happens without a row or when the confirmation is declined. The cancellation is
    // dated today, and the success message appears only when no error was caught.
    if (!z || !seam::ask(uebersichtstexte::StornoFrage, QString(), this))
        return;
    if (abfangen(this, [&] { StornoErzeugen({z->firma, Belegart::Rechnung, z->periode, z->nummer}, seam::today()); }))
        seam::message(uebersichtstexte::StornoAbgeschlossen, this);
    // The list is reloaded even after a failed cancellation.
    laden();
}

void TBelegUebersicht::btn_aendernClick() {
    const std::optional<Zeile> z = gewaehlteZeile();
    // The change action is a callback and does nothing when it is unset; it receives the row's
    // period and number.
    if (!z || !aendern)
        return;
    aendern(z->periode, z->nummer);
}

} // namespace zelvano
