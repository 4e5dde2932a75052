#pragma once
// The rich-text editor of memo fields with its format bar: font name and
// size, bold, italic, underline, text and background colour (the sixteen
// standard colours or "Automatic"), alignment left, centre, right and,
// where a screen wants them, bullets. The bar shows the attributes at the
// caret or of the selection. The text is kept as Qt HTML in the memo
// column (bind editor() with a FieldBinder).

#include <QColor>
#include <QTextCharFormat>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QFontComboBox;
class QMenu;
class QTextEdit;
class QToolButton;

namespace zelvano {

class RichTextEditor : public QWidget {
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget* parent = nullptr);
    ~RichTextEditor() override;

    struct NamedColor {
        QString name;
        QColor color;
    };
    // Black, Maroon, Green, Olive, Navy, Purple, Teal, Gray, Silver, Red,
    // Lime, Yellow, Blue, Fuchsia, Aqua, White.
    static const QList<NamedColor>& standardColors();
    static QString automaticText() { return QStringLiteral("Automatic"); }

    QTextEdit* editor() const { return m_editor; }
    void setBulletsVisible(bool visible);
    // The font of text that carries none of its own; the bar shows it for
    // such text.
    void setDefaultFont(const QFont& font);
    void setReadOnly(bool readOnly);

    // The bar's controls (also reachable by objectName).
    QFontComboBox* fontBox() const { return m_font; }
    QComboBox* sizeBox() const { return m_size; }
    QToolButton* boldButton() const { return m_bold; }
    QToolButton* italicButton() const { return m_italic; }
    QToolButton* underlineButton() const { return m_underline; }
    QToolButton* textColorButton() const { return m_textColor; }
    QToolButton* backgroundColorButton() const { return m_backColor; }
    QToolButton* alignLeftButton() const { return m_left; }
    QToolButton* alignCenterButton() const { return m_center; }
    QToolButton* alignRightButton() const { return m_right; }
    QToolButton* bulletsButton() const { return m_bullets; }

    // The colour the bar shows for text and background; invalid = Automatic.
    QColor shownTextColor() const { return m_shownText; }
    QColor shownBackgroundColor() const { return m_shownBack; }

public slots:
    // Invalid colours mean "Automatic" (the default text or window colour).
    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);

private:
    QToolButton* toolButton(const QString& name, const QString& text, const QString& tip, bool checkable);
    QMenu* colorMenu(const QString& prefix, bool background);
    void changeFormat(const std::function<void(QTextCharFormat&)>& change);
    void showCharFormat(const QTextCharFormat& format);
    void showBlockFormat();
    static QIcon swatch(const QColor& color);

    QTextEdit* m_editor;
    QFontComboBox* m_font;
    QComboBox* m_size;
    QToolButton* m_bold;
    QToolButton* m_italic;
    QToolButton* m_underline;
    QToolButton* m_textColor;
    QToolButton* m_backColor;
    QToolButton* m_left;
    QToolButton* m_center;
    QToolButton* m_right;
    QToolButton* m_bullets;
    QColor m_shownText;
    QColor m_shownBack;
    bool m_updating = false;
};

} // namespace zelvano
