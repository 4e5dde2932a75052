/*
 * A widget made of a format bar above a QTextEdit. Bar controls write character attributes through
 * changeFormat and block attributes through setAlignment and list calls. The editor's format,
 * cursor and selection signals come back through showCharFormat and showBlockFormat, which set the
 * controls to match the text. m_updating is true while the controls are refreshed, so the font and
 * size handlers do not write the shown format back into the text. Both colour menus hold the fixed
 * colour list plus an "automatic" entry with an invalid QColor, which removes the colour.
 */
#include "platform/richtexteditor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvano {

// Sixteen named colours, built once on the first call and shared by both colour menus.
const QList<RichTextEditor::NamedColor>& RichTextEditor::standardColors() {
    static const QList<NamedColor> colors = {
        {QStringLiteral("Black"), QColor(0x00, 0x00, 0x00)},   {QStringLiteral("Maroon"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("Green"), QColor(0x00, 0x80, 0x00)},   {QStringLiteral("Olive"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("Navy"), QColor(0x00, 0x00, 0x80)},    {QStringLiteral("Purple"), QColor(0x80, 0x00, 0x80)},
        {QStringLiteral("Teal"), QColor(0x00, 0x80, 0x80)},    {QStringLiteral("Gray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("Silver"), QColor(0xC0, 0xC0, 0xC0)},  {QStringLiteral("Red"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("Lime"), QColor(0x00, 0xFF, 0x00)},    {QStringLiteral("Yellow"), QColor(0xFF, 0xFF, 0x00)},
        {QStringLiteral("Blue"), QColor(0x00, 0x00, 0xFF)},    {QStringLiteral("Fuchsia"), QColor(0xFF, 0x00, 0xFF)},
        {QStringLiteral("Aqua"), QColor(0x00, 0xFF, 0xFF)},    {QStringLiteral("White"), QColor(0xFF, 0xFF, 0xFF)},
    };
    return colors;
}

// A 14 x 14 icon. The 13 x 13 rectangle plus its one-pixel pen fits inside the pixmap. An invalid
// colour stands for "automatic".
QIcon RichTextEditor::swatch(const QColor& color) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x60, 0x60, 0x60));
    if (color.isValid()) {
        p.setBrush(color);
        p.drawRect(0, 0, 13, 13);
    } else {
        // Automatic: an empty box with a diagonal.
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, 13, 13);
        p.drawLine(1, 12, 12, 1);
    }
    return QIcon(pm);
}

// The buttons take no focus, so a click leaves focus, and with it the selection, in the editor.
// Each button is parented to this widget.
QToolButton* RichTextEditor::toolButton(const QString& name, const QString& text, const QString& tip, bool checkable) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(checkable);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Each action is named prefix plus colour name, for example "textfarbe_Red". Its slot captures the
// colour by value, and background decides whether the text colour or the background colour is set.
// The first entry is automaticText() with an invalid colour.
QMenu* RichTextEditor::colorMenu(const QString& prefix, bool background) {
    auto* menu = new QMenu(this);
    menu->setObjectName(prefix + QStringLiteral("menu"));
    auto add = [&](const QString& name, const QColor& color) {
        QAction* a = menu->addAction(swatch(color), name);
        a->setObjectName(prefix + name);
        connect(a, &QAction::triggered, this, [this, color, background] {
            if (background)
                setBackgroundColor(color);
            else
                setTextColor(color);
        });
    };
    add(automaticText(), QColor());
    for (const NamedColor& c : standardColors())
        add(c.name, c.color);
    return menu;
}

RichTextEditor::RichTextEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("formatbar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(1);

    // Click focus only, so Tab skips the bar; the editor also hands Tab on to the next widget.
    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("cb_schriftart"));
    m_font->setToolTip(QStringLiteral("Schriftart"));
    m_font->setFocusPolicy(Qt::ClickFocus);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("cb_schriftgroesse"));
    m_size->setToolTip(QStringLiteral("Schriftgröße"));
    // Editable, so any size can be typed as well as picked from the font database's standard
    // sizes.
    m_size->setEditable(true);
    m_size->setFocusPolicy(Qt::ClickFocus);
    for (int s : QFontDatabase::standardSizes())
        m_size->addItem(QString::number(s));
    m_size->setMinimumContentsLength(3);

    // Each style button shows its letter in its own style: bold, italic or underlined.
    m_bold = toolButton(QStringLiteral("btn_fett"), QStringLiteral("F"), QStringLiteral("Fett"), true);
    QFont f = m_bold->font();
    f.setBold(true);
    m_bold->setFont(f);
    m_italic = toolButton(QStringLiteral("btn_kursiv"), QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    f = m_italic->font();
    f.setItalic(true);
    m_italic->setFont(f);
    m_underline = toolButton(QStringLiteral("btn_unterstrichen"), QStringLiteral("U"), QStringLiteral("Unterstrichen"), true);
    f = m_underline->font();
    f.setUnderline(true);
    m_underline->setFont(f);

    m_textColor = toolButton(QStringLiteral("btn_textfarbe"), QStringLiteral("Textfarbe"), QStringLiteral("Textfarbe"), false);
    m_textColor->setMenu(colorMenu(QStringLiteral("textfarbe_"), false));
    m_textColor->setPopupMode(QToolButton::InstantPopup);
    m_textColor->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_backColor = toolButton(QStringLiteral("btn_hintergrundfarbe"), QStringLiteral("Hintergrund"),
                             QStringLiteral("Hintergrundfarbe"), false);
    m_backColor->setMenu(colorMenu(QStringLiteral("hintergrundfarbe_"), true));
    m_backColor->setPopupMode(QToolButton::InstantPopup);
    m_backColor->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The exclusive group keeps at most one alignment button checked. Each button still has its
    // own clicked connection further down.
    m_left = toolButton(QStringLiteral("btn_links"), QStringLiteral("≡◂"), QStringLiteral("Linksbündig"), true);
    m_center = toolButton(QStringLiteral("btn_zentriert"), QStringLiteral("≡"), QStringLiteral("Zentriert"), true);
    m_right = toolButton(QStringLiteral("btn_rechts"), QStringLiteral("▸≡"), QStringLiteral("Rechtsbündig"), true);
    auto* align = new QButtonGroup(this);
    align->setExclusive(true);
    align->addButton(m_left);
    align->addButton(m_center);
    align->addButton(m_right);
    // Hidden until setBulletsVisible(true).
    m_bullets = toolButton(QStringLiteral("btn_aufzaehlung"), QStringLiteral("•"), QStringLiteral("Aufzählung"), true);
    m_bullets->hide();

    barLayout->addWidget(m_font, 1);
    barLayout->addWidget(m_size);
    for (QToolButton* b : {m_bold, m_italic, m_underline, m_textColor, m_backColor, m_left, m_center, m_right, m_bullets})
        barLayout->addWidget(b);

    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setAcceptRichText(true);
    m_editor->setTabChangesFocus(true);
    layout->addWidget(bar);
    layout->addWidget(m_editor, 1);
    // Focus given to this widget passes on to the editor.
    setFocusProxy(m_editor);

    // Guarded because showCharFormat calls setCurrentFont, which emits this signal.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (m_updating)
            return;
        changeFormat([&](QTextCharFormat& fmt) { fmt.setFontFamilies({font.family()}); });
    });
    // A typed size is parsed with the system locale first, then with the C locale, so "10,5" and
    // "10.5" both work under a German locale. Unparsable, zero and negative sizes are ignored.
    connect(m_size, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        const double pt = QLocale::system().toDouble(text, &ok);
        const double size = ok ? pt : text.toDouble(&ok);
        if (m_updating || !ok || size <= 0)
            return;
        changeFormat([&](QTextCharFormat& fmt) { fmt.setFontPointSize(size); });
    });
    // clicked carries the new checked state, so the format follows the button.
    connect(m_bold, &QToolButton::clicked, this, [this](bool on) {
        changeFormat([&](QTextCharFormat& fmt) { fmt.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    connect(m_italic, &QToolButton::clicked, this,
            [this](bool on) { changeFormat([&](QTextCharFormat& fmt) { fmt.setFontItalic(on); }); });
    connect(m_underline, &QToolButton::clicked, this,
            [this](bool on) { changeFormat([&](QTextCharFormat& fmt) { fmt.setFontUnderline(on); }); });
    // AlignAbsolute keeps left and right fixed whatever the layout direction.
    connect(m_left, &QToolButton::clicked, this, [this] { m_editor->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(m_center, &QToolButton::clicked, this, [this] { m_editor->setAlignment(Qt::AlignHCenter); });
    connect(m_right, &QToolButton::clicked, this, [this] { m_editor->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    // Turning bullets off removes only the caret's block from its list and resets that block's
    // indent. Turning them on creates a disc list only when the block is not already in one. The
    // edit block makes this one undo step.
    connect(m_bullets, &QToolButton::clicked, this, [this](bool on) {
        QTextCursor c = m_editor->textCursor();
        c.beginEditBlock();
        if (!on) {
            if (QTextList* list = c.currentList()) {
                list->remove(c.block());
                QTextBlockFormat bf = c.blockFormat();
                bf.setIndent(0);
                c.setBlockFormat(bf);
            }
        } else if (!c.currentList()) {
            c.createList(QTextListFormat::ListDisc);
        }
        c.endEditBlock();
        showBlockFormat();
    });
    // Character format changes refresh font, size, style and colours; cursor moves refresh the
    // alignment and bullet buttons.
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &RichTextEditor::showCharFormat);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &RichTextEditor::showBlockFormat);
    // A new selection refreshes the controls from the editor's current character format.
    connect(m_editor, &QTextEdit::selectionChanged, this, [this] { showCharFormat(m_editor->currentCharFormat()); });
    showCharFormat(m_editor->currentCharFormat());
    showBlockFormat();
}

// Cuts every child's connections to this object first, so signals the children emit while they are
// deleted do not reach this object's slots.
RichTextEditor::~RichTextEditor() {
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void RichTextEditor::setBulletsVisible(bool visible) { m_bullets->setVisible(visible); }

// Controls are refreshed because unset attributes show the document's default font.
void RichTextEditor::setDefaultFont(const QFont& font) {
    m_editor->document()->setDefaultFont(font);
    showCharFormat(m_editor->currentCharFormat());
}

// Every control in the bar follows the read-only state.
void RichTextEditor::setReadOnly(bool readOnly) {
    m_editor->setReadOnly(readOnly);
    for (QWidget* w : std::initializer_list<QWidget*>{m_font, m_size, m_bold, m_italic, m_underline, m_textColor,
                                                      m_backColor, m_left, m_center, m_right, m_bullets})
        w->setEnabled(!readOnly);
}

// An invalid colour clears the foreground, so the text returns to the default colour.
void RichTextEditor::setTextColor(const QColor& color) {
    changeFormat([&](QTextCharFormat& fmt) {
        if (color.isValid())
            fmt.setForeground(color);
        else
            fmt.clearForeground();
    });
}

void RichTextEditor::setBackgroundColor(const QColor& color) {
    changeFormat([&](QTextCharFormat& fmt) {
        if (color.isValid())
            fmt.setBackground(color);
        else
            fmt.clearBackground();
    });
}

// With no selection, the change goes to the caret's current format and applies to what is typed
// next. With a selection, each run of uniform formatting inside it is changed on its own.
void RichTextEditor::changeFormat(const std::function<void(QTextCharFormat&)>& change) {
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection()) {
        // Applies to what is typed next at the caret.
        QTextCharFormat fmt = m_editor->currentCharFormat();
        change(fmt);
        m_editor->setCurrentCharFormat(fmt);
        showCharFormat(fmt);
        return;
    }
    // Each piece of the selection keeps its other attributes; setting whole
    // formats (not merging) lets "Automatic" remove a colour.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    QList<Piece> pieces;
    QTextDocument* doc = m_editor->document();
    // Starts at the block holding the selection start and stops at the first block that begins at
    // or after its end.
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int from = qMax(fr.position(), start);
            const int to = qMin(fr.position() + fr.length(), end);
            if (from < to)
                pieces.push_back({from, to, fr.charFormat()});
        }
    }
    // A separate cursor leaves the user's selection untouched. A single edit block makes all the
    // pieces one undo step.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (Piece& p : pieces) {
        change(p.format);
        edit.setPosition(p.from);
        edit.setPosition(p.to, QTextCursor::KeepAnchor);
        edit.setCharFormat(p.format);
    }
    edit.endEditBlock();
    showCharFormat(m_editor->currentCharFormat());
}

void RichTextEditor::showCharFormat(const QTextCharFormat& format) {
    // Set while the controls are updated in code, so their signal handlers do not change the text.
    m_updating = true;
    const QStringList families = format.fontFamilies().toStringList();
    // A format without a family uses the document default, so that family is shown.
    const QString family = families.isEmpty() ? m_editor->document()->defaultFont().family() : families.first();
    m_font->setCurrentFont(QFont(family));
    // A point size of 0 means unset, and the default size is shown instead. Example: 10.5 shows as
    // "10.5" and 12 as "12".
    const double pt = format.fontPointSize() > 0 ? format.fontPointSize() : m_editor->document()->defaultFont().pointSizeF();
    m_size->setCurrentText(QString::number(pt, 'g', 4));
    // Checked only from QFont::Bold upward, so semibold text shows the button unchecked.
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    // An unset or NoBrush foreground becomes an invalid colour, which the swatch draws as
    // "automatic".
    m_shownText = format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush
                      ? format.foreground().color()
                      : QColor();
    m_shownBack = format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush
                      ? format.background().color()
                      : QColor();
    m_textColor->setIcon(swatch(m_shownText));
    m_backColor->setIcon(swatch(m_shownBack));
    m_updating = false;
}

void RichTextEditor::showBlockFormat() {
    // Centre is tested first; any other alignment, justify included, shows as left.
    const Qt::Alignment a = m_editor->alignment();
    if (a & Qt::AlignHCenter)
        m_center->setChecked(true);
    else if (a & Qt::AlignRight)
        m_right->setChecked(true);
    else
        m_left->setChecked(true);
    // Checked when the caret's block belongs to a list.
    m_bullets->setChecked(m_editor->textCursor().currentList() != nullptr);
}

} // namespace zelvano
