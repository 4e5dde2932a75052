/*
 * Shows a trip's stored invoices or registration confirmations, chosen by Belegart, in a grid with
 * a panel of colour marks beside it. Every action works on the current row through ausgewaehlt,
 * which yields company, period, number and customer or nothing; the buttons build a print job from
 * it for preview, printing or mail, and double-clicking a mark writes that mark and reads the list
 * again. Only invoices get "Erstellen", the row double click into the cash book and the hook that
 * reads the list again when a cash book closes. neuLesen remembers the current document by its key
 * before reopening and locates it afterwards.
 */
#include "plan/vorgangsrechnungenseite.h"

#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/u_rechnungen.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "documents/uebersicht_logik.h"
#include "finance/u_kassenbuch.h"
#include "plan/vorgangskonten_logik.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"
#include "platform/markerdelegate.h"
#include "platform/seams.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

namespace zelvano {

namespace {

// The names of the colour marks, as their labels are kept in the settings.
QString markerName(int wert) {
    // The names go into the object names of the mark fields, for example "im_re_markerrot1"; every
    // value outside 1 to 7 is named "neutral".
    switch (wert) {
    case 1: return QStringLiteral("gruen");
    case 2: return QStringLiteral("rot1");
    case 3: return QStringLiteral("rot2");
    case 4: return QStringLiteral("rot3");
    case 5: return QStringLiteral("rot");
    case 6: return QStringLiteral("gelb");
    case 7: return QStringLiteral("blau");
    default: return QStringLiteral("neutral");
    }
}

// A colour mark with its label; a double click on it marks the selected
// document.
class Markierungsfeld : public QWidget {
public:
    // The callback receives this field's mark value, so one handler serves all fields of a page.
    Markierungsfeld(int wert, const QString& text, std::function<void(int)> doppelklick, QWidget* parent)
        : QWidget(parent), m_wert(wert), m_doppelklick(std::move(doppelklick)) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(2, 1, 2, 1);
        l->setSpacing(4);
        auto* bild = new QLabel(this);
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        // When markerImage returns no image for the value, a grey ring is drawn in its place.
        const QImage symbol = markerImage(wert, 16, MarkerArt::Beleg);
        if (symbol.isNull()) {
            // "Neutral" has no colour: an empty ring.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::gray, 1.5));
            painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        } else {
            painter.drawImage(0, 0, symbol);
        }
        // Painting has to be finished before the pixmap is handed to the label.
        painter.end();
        bild->setPixmap(p);
        auto* beschriftung = new QLabel(text, this);
        l->addWidget(bild);
        l->addWidget(beschriftung, 1);
        setCursor(Qt::PointingHandCursor);
        setToolTip(text);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // Double clicks with other buttons, or on a field without a callback, do nothing.
        if (event->button() == Qt::LeftButton && m_doppelklick)
            m_doppelklick(m_wert);
    }

private:
    int m_wert;
    std::function<void(int)> m_doppelklick;
};

// The prefix keeps the object names of both kinds of page apart, for example "btn_re_drucken" and
// "btn_an_drucken".
QString kuerzel(Belegart art) { return art == Belegart::Rechnung ? QStringLiteral("re") : QStringLiteral("an"); }

DataSetModel::Column spalte(const QString& feld, const QString& titel,
                            std::function<QString(const QVariant&)> format = {}) {
    return {feld, titel, std::move(format), {}};
}

} // namespace

TVorgangsbelegSeite::TVorgangsbelegSeite(Belegart art, int idVg, QWidget* parent)
    : QWidget(parent), m_art(art), m_vorgang(idVg) {
    const bool re = art == Belegart::Rechnung;
    const QString k = kuerzel(art);
    setObjectName(re ? QStringLiteral("ts_rechnungen") : QStringLiteral("ts_anmeldungen"));

    m_belege = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    m_belege->setObjectName(re ? QStringLiteral("qry_rechnungen") : QStringLiteral("qry_anmeldungen"));
    m_belege->setSql(VorgangsbelegeSql(art));
    // The trip parameter is set before the first open at the end of the constructor.
    m_belege->setParam(QStringLiteral("ID_VG"), idVg);

    gr_belege = new DataGrid(this);
    gr_belege->setObjectName(re ? QStringLiteral("gr_rechnungen") : QStringLiteral("gr_anmeldungen"));
    gr_belege->setDataSet(m_belege);
    QList<DataSetModel::Column> spalten{spalte(QStringLiteral("FarbMarkierung"), QStringLiteral("M")),
                                        spalte(QStringLiteral("Name_KU"), QStringLiteral("Kunde")),
                                        spalte(QStringLiteral("Rechnungsdatum"), QStringLiteral("Datum"), nurDatum)};
    // Only invoices get the paid and remaining columns, which only the invoice statement supplies.
    if (re)
        spalten << spalte(QStringLiteral("Rechnung_nr"), QStringLiteral("Rech.Nr."))
                << amountColumn(QStringLiteral("Rechnungsbetrag"), QStringLiteral("Re.betrag"))
                << amountColumn(QStringLiteral("BezahltLautKasse"), QStringLiteral("Bezahlt"))
                << amountColumn(QStringLiteral("Restbetrag"), QStringLiteral("Restbetrag"));
    else
        spalten << spalte(QStringLiteral("Angebot_nr"), QStringLiteral("Anm.Nr."))
                << amountColumn(QStringLiteral("Rechnungsbetrag"), QStringLiteral("An.betrag"));
    spalten << spalte(QStringLiteral("ObjektNummer"), QStringLiteral("Objekt"))
            << spalte(QStringLiteral("ObjektOrtStr"), QStringLiteral("Objektort"))
            << spalte(QStringLiteral("Hinweis"), QStringLiteral("Hinweis"));
    gr_belege->setColumns(spalten);
    // The first column shows the mark from FarbMarkierung as a symbol instead of its number.
    gr_belege->setMarkerColumn(QStringLiteral("FarbMarkierung"), MarkerArt::Beleg);
    gr_belege->setColumnWidths(re ? QList<int>{28, 150, 76, 60, 80, 80, 80, 50, 90}
                                  : QList<int>{28, 150, 76, 60, 80, 50, 90});

    btn_vorschau = knopf(QStringLiteral("btn_%1_vorschau").arg(k), QStringLiteral("Vorschau"), this);
    btn_drucken = knopf(QStringLiteral("btn_%1_drucken").arg(k), QStringLiteral("Drucken"), this);
    btn_email = knopf(QStringLiteral("btn_%1_email").arg(k), QStringLiteral("Email"), this);
    lbl_hinweis = new QLabel(vorgangskontentexte::Hinweis, this);
    lbl_hinweis->setObjectName(QStringLiteral("lbl_%1_hinweis").arg(k));
    lbl_hinweis->setWordWrap(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_vorschau);
    knoepfe->addWidget(btn_drucken);
    knoepfe->addWidget(btn_email);
    if (re) {
        btn_erstellen = knopf(QStringLiteral("btn_re_erstellen"), QStringLiteral("Erstellen"), this);
        knoepfe->addSpacing(12);
        knoepfe->addWidget(btn_erstellen);
    }
    knoepfe->addSpacing(12);
    knoepfe->addWidget(lbl_hinweis, 1);

    // The marks of this kind, two to a row, "Neutral" last. Both lists name
    // them as the invoice marks are named (registrations offer 1, 5 and 0).
    auto* marken = new QGridLayout;
    marken->setSpacing(2);
    // removeAll returns how many zeros it removed; when there was one, a single zero is appended,
    // so {0, 1, 5} becomes {1, 5, 0} and "Neutral" ends up last.
    QList<int> werte = FarbmarkierungWerte(art);
    if (werte.removeAll(0) > 0)
        werte << 0;
    for (int i = 0; i < werte.size(); ++i) {
        const int wert = werte.at(i);
        auto* feld = new Markierungsfeld(wert, FarbmarkierungText(Belegart::Rechnung, wert),
                                         [this](int w) { markierungDoppelklick(w); }, this);
        feld->setObjectName(QStringLiteral("im_%1_marker%2").arg(k, markerName(wert)));
        // Two fields to a row: the third field (i = 2) goes to row 1, column 0.
        marken->addWidget(feld, i / 2, i % 2);
    }
    // The stretch row below the last mark keeps the fields at the top of the panel.
    marken->setRowStretch(marken->rowCount(), 1);
    auto* markenRahmen = new QWidget(this);
    markenRahmen->setObjectName(QStringLiteral("pn_%1_marker").arg(k));
    markenRahmen->setLayout(marken);
    markenRahmen->setFixedWidth(260);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(gr_belege, 1);
    mitte->addWidget(markenRahmen);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(4, 4, 4, 4);
    aussen->addLayout(knoepfe);
    aussen->addLayout(mitte, 1);

    connect(btn_vorschau, &QPushButton::clicked, this, [this] { btn_vorschauClick(); });
    connect(btn_drucken, &QPushButton::clicked, this, [this] { btn_druckenClick(); });
    connect(btn_email, &QPushButton::clicked, this, [this] { btn_emailClick(); });
    if (btn_erstellen)
        connect(btn_erstellen, &QPushButton::clicked, this, [this] { btn_erstellenClick(); });
    // Only invoices can be paid from the list, so the double click is connected only for them.
    if (re)
        connect(gr_belege->view(), &QTableView::doubleClicked, this, [this] { listeDoppelklick(); });

    m_belege->open();
    // What was paid meanwhile shows once the cash book closes.
    if (re)
        m_kassenbuchHaken = Tfrm_kassenbuch::beimSchliessenAnmelden([this] { neuLesen(); });
}

TVorgangsbelegSeite::~TVorgangsbelegSeite() {
    // A handle of 0 means no hook was registered, which is the case for registrations.
    if (m_kassenbuchHaken)
        Tfrm_kassenbuch::beimSchliessenAbmelden(m_kassenbuchHaken);
    handlerTrennen(this);
}

QString TVorgangsbelegSeite::periodeFeld() const {
    return m_art == Belegart::Rechnung ? QStringLiteral("Periode_re") : QStringLiteral("Periode_an");
}

QString TVorgangsbelegSeite::nummerFeld() const {
    return m_art == Belegart::Rechnung ? QStringLiteral("Rechnung_nr") : QStringLiteral("Angebot_nr");
}

std::optional<TVorgangsbelegSeite::Auswahl> TVorgangsbelegSeite::ausgewaehlt() const {
    // Without an open, non-empty list and a current row there is no selection, and every action
    // returns at once.
    if (!m_belege->isOpen() || m_belege->isEmpty() || m_belege->currentIndex() < 0)
        return std::nullopt;
    // The period and number come from the kind's own key columns, Periode_re and Rechnung_nr or
    // Periode_an and Angebot_nr.
    return Auswahl{m_belege->asInt(QStringLiteral("Firma")), m_belege->asInt(periodeFeld()),
                   m_belege->asInt(nummerFeld()), m_belege->asInt(QStringLiteral("Kunde"))};
}

void TVorgangsbelegSeite::neuLesen() {
    // The key is read from the current row before the reopen.
    const auto vorher = ausgewaehlt();
    m_belege->open();
    if (vorher)
        m_belege->locate(QStringLiteral("Firma;%1;%2").arg(periodeFeld(), nummerFeld()),
                         {vorher->firma, vorher->periode, vorher->nummer});
    gr_belege->updateFooter();
}

// ---------------------------------------------------------------- output

namespace {

TDruckauftrag auftragFuer(int firma, int periode, int nummer) {
    // The job starts from the print settings for the document; only the company is set here.
    TDruckauftrag a = DruckauftragNachEinstellungen(periode, nummer);
    a.firma = firma;
    return a;
}

TDruckergebnis drucken(Belegart art, const TDruckauftrag& auftrag) {
    // Invoices and registrations go through different print calls of dm_rechnungen with the same
    // job.
    return art == Belegart::Rechnung ? dm_rechnungen.RechnungDrucken(auftrag) : dm_rechnungen.AnmeldungDrucken(auftrag);
}

} // namespace

void TVorgangsbelegSeite::btn_vorschauClick() {
    const auto a = ausgewaehlt();
    if (!a)
        return;
    abfangen(this, [&] {
        TDruckauftrag auftrag = auftragFuer(a->firma, a->periode, a->nummer);
        // Both flags are set so that the document is rendered for the screen; the preview only
        // opens when the result has at least one page.
        auftrag.amBildschirm = true;
        auftrag.drucken = true;
        TDruckergebnis ergebnis = drucken(m_art, auftrag);
        if (ergebnis.anzeige.pageCount() > 0)
            Tfrm_vorschau::anzeigen(std::move(ergebnis.anzeige), this);
    });
}

void TVorgangsbelegSeite::btn_druckenClick() {
    const auto a = ausgewaehlt();
    if (!a)
        return;
    abfangen(this, [&] {
        TDruckauftrag auftrag = auftragFuer(a->firma, a->periode, a->nummer);
        // Printing without amBildschirm sends the document straight to the print call and shows
        // nothing.
        auftrag.drucken = true;
        drucken(m_art, auftrag);
    });
}

void TVorgangsbelegSeite::btn_emailClick() {
    const auto a = ausgewaehlt();
    if (!a)
        return;
    const bool re = m_art == Belegart::Rechnung;
    abfangen(this, [&] {
        // The PDF goes through the program's "EMAILS" folder, emptied first
        // so that the mail carries this document alone.
        EmailPfadZuordnen();
        dm_rechnungen.EmailOrdnerLeeren(fl_emailpdfs);
        TDruckauftrag auftrag = auftragFuer(a->firma, a->periode, a->nummer);
        // The document has to be written into the folder before PdfPerEmailSenden, which takes the
        // folder and the customer.
        auftrag.inEmailOrdner = true;
        drucken(m_art, auftrag);
        const TEinstellungen& e = TEinstellungen::instanz();
        // Subject and body come from the settings of the kind; the body's lines are joined with
        // line breaks.
        dm_rechnungen.PdfPerEmailSenden(
            a->firma, a->kunde, e.text(re ? QStringLiteral("ed_subject_re.Text") : QStringLiteral("ed_subject_an.Text")),
            fl_emailpdfs,
            e.zeilen(re ? QStringLiteral("me_body_re.Lines") : QStringLiteral("me_body_an.Lines")).join(u'\n'));
    });
}

// ---------------------------------------------------------------- marks and payments

void TVorgangsbelegSeite::markierungDoppelklick(int wert) {
    const auto a = ausgewaehlt();
    if (!a)
        return;
    int zeilen = 0;
    // FarbmarkierungSetzen returns how many rows it changed; when abfangen does not report
    // success, the list is not read again.
    if (!abfangen(this, [&] { zeilen = FarbmarkierungSetzen({a->firma, m_art, a->periode, a->nummer}, wert); }))
        return;
    abfangen(this, [&] { neuLesen(); });
    // Zero changed rows means the document is gone; the message comes after the reread, when the
    // list already shows that.
    if (zeilen == 0)
        seam::message(uebersichtstexte::BelegNichtMehrVorhanden, this);
}

void TVorgangsbelegSeite::listeDoppelklick() {
    const auto a = ausgewaehlt();
    if (!a)
        return;
    TBuchungsVorgabe vorgabe;
    vorgabe.ID_VG = m_vorgang;
    // Unlike the page's booking buttons, the cash book is preset with the trip, the invoice's
    // period and its number, as income.
    vorgabe.Periode = a->periode;
    vorgabe.Rechnungsnummer = a->nummer;
    abfangen(this, [&] { Tfrm_kassenbuch::buchungBeginnen(Buchungsart::Einnahme, vorgabe, this); });
}

void TVorgangsbelegSeite::btn_erstellenClick() {
    abfangen(this, [&] {
        // The booking number of the trip is read fresh from Vorgaenge; a missing value becomes an
        // empty string.
        const QString buchungsnummer =
            dm_datenbank->Datenbank_Verbindung
                .scalar(QStringLiteral("select Buchungsnummer from Vorgaenge where ID_VG =:ID_VG"),
                        {{QStringLiteral("ID_VG"), m_vorgang}})
                .toString();
        // Parented to the plan window and not modal: it takes clicks while
        // the plan window runs modally, and frees itself when it closes.
        Tfrm_rechnungen* f = Tfrm_rechnungen::erzeugen(true, window());
        f->setWindowModality(Qt::NonModal);
        // QPointer turns to null when this page is destroyed, so a document entry that closes
        // later reads no list that no longer exists.
        QPointer<TVorgangsbelegSeite> seite(this);
        f->beimSchliessen = [seite](const QString& oeffner) {
            // Only a close reported for the Tischeverwaltung opener reads the list again.
            if (seite && oeffner == oeffnerName(Oeffnerart::Tischeverwaltung))
                seite->neuLesen();
        };
        f->show();
        f->raise();
        f->activateWindow();
        // The document entry is filled only after it is shown, with the trip number passed as
        // text.
        f->ausTischeverwaltung(QString::number(m_vorgang), buchungsnummer);
    });
}

} // namespace zelvano
