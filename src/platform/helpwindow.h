#pragma once
// The help window: one window for the whole run that shows the HTML page of
// a numeric help topic ("<base>/<topic>.html"), with back, forward and the
// table of contents ("<base>/index.html"). The desktop seam hands help
// requests to showTopicWindow.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace zelvano {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows the page of a topic; a topic without a page shows the contents.
    void showTopic(int topic);
    void showContents();
    QUrl currentPage() const;
    QTextBrowser* browser() const { return m_browser; }

    // Where the pages are (a folder URL ending with "/", e.g. "qrc:/help/").
    static void setPageBase(const QString& base);
    static QString pageBase();
    // The page of a topic, or an invalid URL when there is none.
    static QUrl topicPage(int topic);

    // The window of the run: created on first use, raised on later ones.
    static HelpWindow* instance();
    static void showTopicWindow(int topic, QWidget* parent);
    // Closes and frees the window of the run.
    static void release();

private:
    void updateButtons();

    QTextBrowser* m_browser;
    QToolButton* m_back;
    QToolButton* m_forward;
    QToolButton* m_contents;
};

} // namespace zelvano
