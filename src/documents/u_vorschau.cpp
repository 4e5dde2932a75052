#include "documents/u_vorschau.h"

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
        if (bericht && seite < bericht->pageCount())
            bericht->paintPage(seite, p, QRectF(rect()));
        p.setPen(QColor(0x90, 0x90, 0x90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

Tfrm_vorschau::Tfrm_vorschau(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_vorschau"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        leiste->addWidget(b);
    };
    knopf(btn_erste, "btn_erste", "| <");
    knopf(btn_vorherige, "btn_vorherige", "<<");
    knopf(btn_naechste, "btn_naechste", ">>");
    knopf(btn_letzte, "btn_letzte", "> |");
    leiste->addSpacing(20);
    knopf(btn_zoom140, "btn_zoom140", "140 %");
    knopf(btn_zoom100, "btn_zoom100", "100 %");
    knopf(btn_zoom68, "btn_zoom68", "68 %");
    leiste->addSpacing(20);
    lbl_seite = new QLabel(this);
    lbl_seite->setObjectName(QStringLiteral("lbl_seite"));
    leiste->addWidget(lbl_seite);
    leiste->addStretch(1);
    haupt->addLayout(leiste);
    sb_vorschau = new QScrollArea(this);
    sb_vorschau->setObjectName(QStringLiteral("sb_vorschau"));
    sb_vorschau->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sb_vorschau->setBackgroundRole(QPalette::Dark);
    m_seiteWidget = new TVorschauSeite(sb_vorschau);
    m_seiteWidget->bericht = &m_bericht;
    sb_vorschau->setWidget(m_seiteWidget);
    haupt->addWidget(sb_vorschau, 1);

    connect(btn_erste, &QPushButton::clicked, this, [this] { zeigeSeite(0); });
    connect(btn_vorherige, &QPushButton::clicked, this, [this] { zeigeSeite(m_seite - 1); });
    connect(btn_naechste, &QPushButton::clicked, this, [this] { zeigeSeite(m_seite + 1); });
    connect(btn_letzte, &QPushButton::clicked, this, [this] { zeigeSeite(m_bericht.pageCount() - 1); });
    connect(btn_zoom140, &QPushButton::clicked, this, [this] { setZoom(140); });
    connect(btn_zoom100, &QPushButton::clicked, this, [this] { setZoom(100); });
    connect(btn_zoom68, &QPushButton::clicked, this, [this] { setZoom(68); });
    aktualisieren();
}

void Tfrm_vorschau::setBericht(report::RenderedReport bericht) {
    m_bericht = std::move(bericht);
    m_seite = 0;
    m_zoom = 100;
    aktualisieren();
}

void Tfrm_vorschau::zeigeSeite(int seite) {
    m_seite = std::clamp(seite, 0, std::max(0, m_bericht.pageCount() - 1));
    aktualisieren();
}

void Tfrm_vorschau::setZoom(int prozent) {
    m_zoom = prozent;
    aktualisieren();
}

void Tfrm_vorschau::aktualisieren() {
    const int n = m_bericht.pageCount();
    m_seiteWidget->seite = m_seite;
    // the page at its real size on this screen, times the zoom
    const QSizeF mm = n > 0 ? m_bericht.pageSizeMm() : QSizeF(210, 297);
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    m_seiteWidget->setFixedSize(qRound(mm.width() / 25.4 * dpiX * m_zoom / 100.0),
                                qRound(mm.height() / 25.4 * dpiY * m_zoom / 100.0));
    lbl_seite->setText(n > 0 ? QStringLiteral("Seite %1 von %2").arg(m_seite + 1).arg(n) : QString());
    btn_erste->setEnabled(m_seite > 0);
    btn_vorherige->setEnabled(m_seite > 0);
    btn_naechste->setEnabled(m_seite + 1 < n);
    btn_letzte->setEnabled(m_seite + 1 < n);
    m_seiteWidget->update();
}

namespace {
Tfrm_vorschau::Anzeige& anzeigeFunktion() {
    static Tfrm_vorschau::Anzeige a;
    return a;
}
} // namespace

Tfrm_vorschau::Anzeige Tfrm_vorschau::setAnzeige(Anzeige anzeige) {
    Anzeige vorher = std::move(anzeigeFunktion());
    anzeigeFunktion() = std::move(anzeige);
    return vorher;
}

void Tfrm_vorschau::anzeigen(report::RenderedReport bericht, QWidget* parent) {
    if (const Anzeige& a = anzeigeFunktion()) {
        a(bericht, parent);
        return;
    }
    Tfrm_vorschau f(parent);
    f.setBericht(std::move(bericht));
    f.setWindowState(f.windowState() | Qt::WindowMaximized);
    f.exec();
}

} // namespace zelvano
