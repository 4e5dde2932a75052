/*
 * Shows a rendered report one page at a time in a scroll area. A single page widget paints the
 * current page through the report's paintPage. The dialog owns the report in Teile, and the page
 * widget only points to it. Every change of report, page or zoom ends in aktualisieren, which
 * sizes the page to its paper size at the screen's DPI and zoom, updates the label and buttons,
 * and repaints. The static anzeigen either passes the report to a replaceable display function or
 * runs a maximised modal window. RechnungVorschauZeigen renders an invoice through dm_rechnungen
 * and shows it when it has pages.
 */
#include "documents/u_vorschau.h"

#include "documents/udm_rechnungen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvano {

// One page on the screen: white paper at the zoom, painted by the report.
class TVorschauSeite : public QWidget {
public:
    explicit TVorschauSeite(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("rv_seite")); }
    const report::RenderedReport* bericht = nullptr;
    int seite = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // A report without pages, or a page index past its end, leaves a blank white sheet.
        if (bericht && seite < bericht->pageCount())
            bericht->paintPage(seite, p, QRectF(rect()));
        p.setPen(QColor(0x90, 0x90, 0x90));
        // Shrunk by one pixel so that the right and bottom edges of the frame fall inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

struct Tfrm_vorschau::Teile {
    QPushButton* btn_erste = nullptr;
    QPushButton* btn_vorherige = nullptr;
    QPushButton* btn_naechste = nullptr;
    QPushButton* btn_letzte = nullptr;
    QPushButton* btn_zoom140 = nullptr;
    QPushButton* btn_zoom100 = nullptr;
    QPushButton* btn_zoom68 = nullptr;
    QLabel* lbl_seite = nullptr;
    QScrollArea* sb_vorschau = nullptr;
    TVorschauSeite* seiteWidget = nullptr;
    report::RenderedReport bericht;
    int seite = 0;
    int zoom = 100;
};

Tfrm_vorschau::Tfrm_vorschau(QWidget* parent) : QDialog(parent), d(std::make_unique<Teile>()) {
    setObjectName(QStringLiteral("frm_vorschau"));
    setWindowTitle(QStringLiteral("Vorschau"));
    // Explicitly off, because anzeigen creates the window on the stack, and deleting it on close
    // would free a stack object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a QDialog, push buttons are auto-default, so Enter would otherwise press one of them.
        b->setAutoDefault(false);
        leiste->addWidget(b);
    };
    knopf(d->btn_erste, "btn_erste", "| <");
    knopf(d->btn_vorherige, "btn_vorherige", "<<");
    knopf(d->btn_naechste, "btn_naechste", ">>");
    knopf(d->btn_letzte, "btn_letzte", "> |");
    leiste->addSpacing(20);
    knopf(d->btn_zoom140, "btn_zoom140", "140 %");
    knopf(d->btn_zoom100, "btn_zoom100", "100 %");
    knopf(d->btn_zoom68, "btn_zoom68", "68 %");
    leiste->addSpacing(20);
    d->lbl_seite = new QLabel(this);
    d->lbl_seite->setObjectName(QStringLiteral("lbl_seite"));
    leiste->addWidget(d->lbl_seite);
    leiste->addStretch(1);
    haupt->addLayout(leiste);
    d->sb_vorschau = new QScrollArea(this);
    d->sb_vorschau->setObjectName(QStringLiteral("sb_vorschau"));
    d->sb_vorschau->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    d->sb_vorschau->setBackgroundRole(QPalette::Dark);
    d->seiteWidget = new TVorschauSeite(d->sb_vorschau);
    // The pointer stays valid, because setBericht moves a new report into this same member rather
    // than replacing Teile.
    d->seiteWidget->bericht = &d->bericht;
    d->sb_vorschau->setWidget(d->seiteWidget);
    haupt->addWidget(d->sb_vorschau, 1);

    connect(d->btn_erste, &QPushButton::clicked, this, [this] { zeigeSeite(0); });
    // A step past either end is caught by the clamp in zeigeSeite.
    connect(d->btn_vorherige, &QPushButton::clicked, this, [this] { zeigeSeite(d->seite - 1); });
    connect(d->btn_naechste, &QPushButton::clicked, this, [this] { zeigeSeite(d->seite + 1); });
    // With no pages this asks for page -1, which zeigeSeite clamps to 0.
    connect(d->btn_letzte, &QPushButton::clicked, this, [this] { zeigeSeite(d->bericht.pageCount() - 1); });
    connect(d->btn_zoom140, &QPushButton::clicked, this, [this] { setZoom(140); });
    connect(d->btn_zoom100, &QPushButton::clicked, this, [this] { setZoom(100); });
    connect(d->btn_zoom68, &QPushButton::clicked, this, [this] { setZoom(68); });
    // Starts in the empty state: a blank A4-sized sheet, no page label and all page buttons
    // disabled.
    aktualisieren();
}

Tfrm_vorschau::~Tfrm_vorschau() = default;

const report::RenderedReport& Tfrm_vorschau::bericht() const { return d->bericht; }
int Tfrm_vorschau::seite() const { return d->seite; }
int Tfrm_vorschau::zoom() const { return d->zoom; }

void Tfrm_vorschau::setBericht(report::RenderedReport bericht) {
    d->bericht = std::move(bericht);
    d->seite = 0;
    d->zoom = 100;
    aktualisieren();
}

void Tfrm_vorschau::zeigeSeite(int seite) {
    // For example, with 3 pages, zeigeSeite(5) gives 2 and -1 gives 0; with 0 pages the upper
    // bound is max(0, -1) = 0, so the result is 0.
    d->seite = std::clamp(seite, 0, std::max(0, d->bericht.pageCount() - 1));
    aktualisieren();
}

void Tfrm_vorschau::setZoom(int prozent) {
    d->zoom = prozent;
    aktualisieren();
}

void Tfrm_vorschau::aktualisieren() {
    const int n = d->bericht.pageCount();
    d->seiteWidget->seite = d->seite;
    // the page at its real size on this screen, times the zoom
    const QSizeF mm = n > 0 ? d->bericht.pageSizeMm() : QSizeF(210, 297);
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    d->seiteWidget->setFixedSize(qRound(mm.width() / 25.4 * dpiX * d->zoom / 100.0),
                                 qRound(mm.height() / 25.4 * dpiY * d->zoom / 100.0));
    d->lbl_seite->setText(n > 0 ? QStringLiteral("Seite %1 von %2").arg(d->seite + 1).arg(n) : QString());
    d->btn_erste->setEnabled(d->seite > 0);
    d->btn_vorherige->setEnabled(d->seite > 0);
    // For example, with n = 3 and seite = 2, 3 < 3 is false, so "next" and "last" are disabled.
    d->btn_naechste->setEnabled(d->seite + 1 < n);
    d->btn_letzte->setEnabled(d->seite + 1 < n);
    d->seiteWidget->update();
}

namespace {
// A single function-local static for the whole program, shared by every call of anzeigen and
// setAnzeige.
Tfrm_vorschau::Anzeige& anzeigeFunktion() {
    static Tfrm_vorschau::Anzeige a;
    return a;
}
} // namespace

Tfrm_vorschau::Anzeige Tfrm_vorschau::setAnzeige(Anzeige anzeige) {
    // The previous function is moved out and returned, so the caller can restore it later by
    // passing it back in.
    Anzeige vorher = std::move(anzeigeFunktion());
    anzeigeFunktion() = std::move(anzeige);
    return vorher;
}

void Tfrm_vorschau::anzeigen(report::RenderedReport bericht, QWidget* parent) {
    // A non-empty display function takes the report and no window is created.
    if (const Anzeige& a = anzeigeFunktion()) {
        a(bericht, parent);
        return;
    }
    Tfrm_vorschau f(parent);
    f.setBericht(std::move(bericht));
    f.setWindowState(f.windowState() | Qt::WindowMaximized);
    f.exec();
}

void RechnungVorschauZeigen(int periode, int nummer, QWidget* parent) {
    TDruckauftrag auftrag = DruckauftragNachEinstellungen(periode, nummer);
    auftrag.amBildschirm = true;
    auftrag.drucken = true;
    TDruckergebnis ergebnis = dm_rechnungen.RechnungDrucken(auftrag);
    // The result is checked for pages, because an invoice with no rows renders none.
    if (ergebnis.anzeige.pageCount() > 0)
        Tfrm_vorschau::anzeigen(std::move(ergebnis.anzeige), parent);
}

} // namespace zelvano
