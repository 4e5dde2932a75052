/*
 * Makes the program's icons, its large menu buttons and the menu style sheet. Symbol loads the
 * resources and wraps the icon's path in an SvgSymbol engine. The engine draws the SVG only at the
 * pixel size a paint asks for and caches each result. MenueKnopf puts such an icon on a tool
 * button and sets the "menue" property on it, which the selectors in MenueStil match.
 */
#include "core/oberflaeche.h"

#include "core/hilfe.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QToolButton>
#include <memory>

namespace zelvano {

namespace {

// Draws one of our SVG icons with Qt Svg directly, at the size asked for and
// only when it is first painted. The generic SVG icon plugin would have to
// be found and loaded at start-up, which costs more than the whole drawing.
class SvgSymbol : public QIconEngine {
public:
    explicit SvgSymbol(QString datei) : m_datei(std::move(datei)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // On a high-density screen the pixmap is asked for in device pixels; a painter without a
        // device falls back to a ratio of 1.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = scaledPixmap(rect.size(), mode, state, dpr);
        painter->drawPixmap(rect, pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        const QSize pixel = size * scale;
        // The cache key holds pixel size and mode but not state, e.g. a 32x32 request at scale 2
        // in disabled mode gives "64x64-1", and the on and off states share that entry.
        const QString key = QStringLiteral("%1x%2-%3").arg(pixel.width()).arg(pixel.height()).arg(int(mode));
        if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return it.value();
        QPixmap pm(pixel);
        pm.fill(Qt::transparent);
        // The renderer is made on the first cache miss and kept for all later sizes; a file it
        // cannot read leaves the pixmap transparent.
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_datei);
        if (m_renderer->isValid()) {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            m_renderer->render(&p, QRectF(QPointF(0, 0), QSizeF(pixel)));
        }
        // Other modes let the application style derive their look, such as the greyed disabled
        // one, from the drawn pixmap; without an application object the plain drawing is kept.
        if (mode != QIcon::Normal && qApp) {
            QStyleOption opt;
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &opt);
        }
        // The ratio makes a 64-pixel pixmap drawn at scale 2 paint as 32 logical pixels.
        pm.setDevicePixelRatio(scale);
        m_cache.insert(key, pm);
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QString key() const override { return QStringLiteral("zelvano-svg"); }
    // A clone gets only the path and builds its own renderer and cache.
    QIconEngine* clone() const override { return new SvgSymbol(m_datei); }
    // Only an empty path counts as null; a path to a missing file still gives a non-null icon that
    // paints transparent.
    bool isNull() override { return m_datei.isEmpty(); }

private:
    QString m_datei;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

QIcon Symbol(const QString& name) {
    RessourcenLaden();
    return QIcon(new SvgSymbol(QStringLiteral(":/zelvano/icons/") + name + QStringLiteral(".svg")));
}

QToolButton* MenueKnopf(QWidget* parent, const QString& objectName, const QString& text, const QString& symbol) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setProperty("menue", true);
    b->setText(text);
    b->setIcon(Symbol(symbol));
    b->setIconSize(QSize(56, 56));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setMinimumSize(170, 120);
    b->setMaximumHeight(170);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QString MenueStil() {
    // Flat colours rather than gradients: as clear, and quicker to draw at start.
    return QStringLiteral(
        "QWidget#kopf { background: #1d4f7c; }"
        "QWidget#kopf QLabel { color: white; background: transparent; }"
        "QFrame#anmeldung { background: #ffffff; border: 1px solid #c9d5e3; border-radius: 12px; }"
        "QFrame#anmeldung QLabel { background: transparent; border: none; }"
        "QToolButton[menue=\"true\"] { background: #f4f8fc; border: 1px solid #b5c6da; border-radius: 12px;"
        "  padding: 10px; color: #163a5f; font-size: 11pt; }"
        "QToolButton[menue=\"true\"]:hover { background: #e3eefa; border: 1px solid #2d74b5; }"
        "QToolButton[menue=\"true\"]:pressed { background: #cfe1f4; }"
        "QToolButton[menue=\"true\"]:focus { border: 2px solid #2d74b5; }"
        "QToolButton[menue=\"true\"]:disabled { color: #9aa8b6; background: #f1f4f8; border: 1px solid #d8dee6; }");
}

} // namespace zelvano
