/*
 * Shows numbered HTML help pages in one shared top-level window. g_base and g_window are file-wide
 * state: setPageBase sets the folder that topicPage and showContents build on, and instance
 * creates the window on demand in a QPointer, which reads null once the window is deleted.
 * showTopicWindow puts that window under the asking window, loads the topic or falls back to the
 * contents page, and brings it to the front. The browser's historyChanged signal keeps the back
 * and forward buttons in step.
 */
#include "platform/helpwindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvano {

namespace {
QString g_base = QStringLiteral("qrc:/help/");
QPointer<HelpWindow> g_window;

// A "qrc:" or "file:" page exists when its file does.
bool pageExists(const QUrl& url) {
    // For "qrc:/help/3.html" the path "/help/3.html" is checked as ":/help/3.html", the form Qt
    // uses for resource file names.
    if (url.scheme() == QLatin1String("qrc"))
        return QFile::exists(u':' + url.path());
    if (url.isLocalFile())
        return QFile::exists(url.toLocalFile());
    // Other schemes are not looked up; any valid URL counts as present.
    return url.isValid();
}
} // namespace

// Qt::Window keeps it a separate top-level window even when it has a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm_hilfe"));
    setWindowTitle(QStringLiteral("Zelvano – Hilfe"));
    setMinimumSize(640, 480);
    resize(860, 680);

    auto makeButton = [this](const QString& name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        return b;
    };
    m_back = makeButton(QStringLiteral("btn_zurueck"), QStringLiteral("Zurück"), QStyle::SP_ArrowBack);
    m_forward = makeButton(QStringLiteral("btn_vor"), QStringLiteral("Vor"), QStyle::SP_ArrowForward);
    m_contents = makeButton(QStringLiteral("btn_inhalt"), QStringLiteral("Inhalt"), QStyle::SP_DirHomeIcon);
    auto* close = makeButton(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), QStyle::SP_DialogCloseButton);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("br_seite"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setFrameShape(QFrame::NoFrame);
    // Larger text than the widget default reads better in a help page.
    QFont f = m_browser->font();
    // The font is made 10% larger than the widget default.
    f.setPointSizeF(f.pointSizeF() * 1.1);
    m_browser->setFont(f);
    m_browser->document()->setDefaultStyleSheet(QStringLiteral(
        "h1 { color: #163a5f; font-size: x-large; }"
        "h2 { color: #1d5a8e; margin-top: 18px; }"
        "h3 { color: #1d5a8e; }"
        "th { background-color: #e4edf7; text-align: left; }"
        "a { color: #1d5a8e; }"
        ".pfad { color: #6b7b8c; font-size: small; }"));
    m_browser->document()->setDocumentMargin(18);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_contents);
    bar->addStretch();
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::historyChanged, this, &HelpWindow::updateButtons);
    // Run once here, so back and forward start disabled while the history is empty.
    updateButtons();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::setPageBase(const QString& base) {
    // "qrc:/help" and "qrc:/help/" give the same base; with it topic 12 becomes
    // "qrc:/help/12.html".
    g_base = base.endsWith(u'/') ? base : base + u'/';
}

QString HelpWindow::pageBase() { return g_base; }

QUrl HelpWindow::topicPage(int topic) {
    const QUrl url(g_base + QString::number(topic) + QStringLiteral(".html"));
    return pageExists(url) ? url : QUrl();
}

void HelpWindow::showTopic(int topic) {
    const QUrl url = topicPage(topic);
    // Only topic pages are checked for existence; the contents page is loaded without a check.
    if (url.isValid())
        m_browser->setSource(url);
    else
        showContents();
}

void HelpWindow::showContents() { m_browser->setSource(QUrl(g_base + QStringLiteral("index.html"))); }

QUrl HelpWindow::currentPage() const { return m_browser->source(); }

void HelpWindow::updateButtons() {
    m_back->setEnabled(m_browser->isBackwardAvailable());
    m_forward->setEnabled(m_browser->isForwardAvailable());
}

HelpWindow* HelpWindow::instance() {
    // The QPointer is null after the window was deleted, also when a former owner window took it
    // down, so a new window without parent is made.
    if (!g_window)
        g_window = new HelpWindow;
    return g_window;
}

void HelpWindow::showTopicWindow(int topic, QWidget* parent) {
    HelpWindow* w = instance();
    // Modal screens block every other top-level window; the help window
    // belongs to the asking window so that it can be read and scrolled
    // while that screen is open.
    QWidget* owner = parent ? parent->window() : nullptr;
    // setParent hides a widget, so a window that was showing is shown again. As a child of the
    // owner it is also deleted with that window.
    if (owner && owner != w && w->parentWidget() != owner) {
        const bool wasVisible = w->isVisible();
        w->setParent(owner, Qt::Window);
        if (wasVisible)
            w->show();
    }
    w->showTopic(topic);
    // Only a window that is not yet showing is centred on its owner, so one already open keeps its
    // place. With an owner frame of 0,0 and 1000×800 (centre 499,399) and an 860×680 window, it
    // moves to 69,59.
    if (!w->isVisible() && owner) {
        // Beside the asking window rather than somewhere on the screen.
        const QRect r = owner->frameGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void HelpWindow::release() {
    if (g_window) {
        g_window->close();
        // Deleting the window clears g_window through the QPointer, so the next instance call
        // makes a new window.
        delete g_window.data();
    }
}

} // namespace zelvano
