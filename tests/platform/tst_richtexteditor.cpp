// The rich-text editor: the format bar follows the caret and the selection,
// and its controls format the selection (fonts, bold, italic, underline,
// the sixteen colours and "Automatic", alignment, bullets).
#include "platform/richtexteditor.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

using namespace zelvano;

namespace {

// Character positions: "normal" 0..5, "fett" 7..10, "rot" 12..14, the block break at 15, and
// "Mitte" 16..20 in the centred paragraph.
const QString kText = QStringLiteral("<p>normal <b>fett</b> <span style=\"color:#ff0000;\">rot</span></p>"
                                     "<p align=\"center\">Mitte</p>");

// Selects the characters [von, bis) of the text.
void waehlen(RichTextEditor& r, int von, int bis) {
    // The anchor is set first at von and the cursor then moved to bis with KeepAnchor, so the
    // selection spans [von, bis).
    QTextCursor c = r.editor()->textCursor();
    c.setPosition(von);
    c.setPosition(bis, QTextCursor::KeepAnchor);
    r.editor()->setTextCursor(c);
}

void caret(RichTextEditor& r, int pos) { waehlen(r, pos, pos); }

// A cursor's char format is that of the character before its position, so reading at pos + 1
// yields the format of the character at pos.
QTextCharFormat formatBei(RichTextEditor& r, int pos) {
    QTextCursor c(r.editor()->document());
    c.setPosition(pos + 1);
    return c.charFormat();
}

// Colour actions are found by object name, prefix plus colour name, such as "textfarbe_Navy"; a
// name with no match gives a null pointer.
QAction* farbe(RichTextEditor& r, const QString& prefix, const QString& name) {
    return r.findChild<QAction*>(prefix + name);
}

} // namespace

class tst_richtexteditor : public QObject {
    Q_OBJECT
private slots:
    void leisteFolgtDerEinfuegemarke() {
        RichTextEditor r;
        r.editor()->setHtml(kText);
        caret(r, 9); // inside "fett"
        QVERIFY(r.boldButton()->isChecked());
        // Unstyled text has no colour property, so the bar shows an invalid colour rather than
        // black.
        QVERIFY(!r.shownTextColor().isValid());
        caret(r, 2); // inside "normal"
        QVERIFY(!r.boldButton()->isChecked());
        caret(r, 14); // inside "rot"
        QCOMPARE(r.shownTextColor(), QColor(Qt::red));
        QVERIFY(r.alignLeftButton()->isChecked());
        caret(r, 20); // inside "Mitte"
        QVERIFY(r.alignCenterButton()->isChecked());
        // A selection shows its own attributes.
        waehlen(r, 7, 11);
        QVERIFY(r.boldButton()->isChecked());
    }

    void knoepfeFormatierenDieAuswahl() {
        RichTextEditor r;
        r.editor()->setHtml(kText);
        waehlen(r, 0, 6); // "normal"
        r.boldButton()->click();
        QVERIFY(formatBei(r, 0).fontWeight() >= QFont::Bold);
        QVERIFY(r.boldButton()->isChecked());
        r.italicButton()->click();
        r.underlineButton()->click();
        QVERIFY(formatBei(r, 3).fontItalic());
        QVERIFY(formatBei(r, 3).fontUnderline());
        // Position 8 lies in "fett", outside the 0..6 selection, so italic and underline must not
        // reach it.
        QVERIFY(formatBei(r, 8).fontWeight() >= QFont::Bold); // "fett" kept its own format
        QVERIFY(!formatBei(r, 8).fontItalic());
        r.boldButton()->click();
        QVERIFY(formatBei(r, 0).fontWeight() < QFont::Bold);

        r.sizeBox()->setCurrentText(QStringLiteral("18"));
        // textActivated is emitted by hand because setCurrentText alone does not fire it; the
        // combo box emits it only when a user picks an entry.
        emit r.sizeBox()->textActivated(QStringLiteral("18"));
        QCOMPARE(formatBei(r, 2).fontPointSize(), 18.0);
        const QString familie = r.fontBox()->itemText(r.fontBox()->count() - 1);
        r.fontBox()->setCurrentFont(QFont(familie));
        QCOMPARE(formatBei(r, 2).fontFamilies().toStringList().value(0), familie);

        // Colours from the menus; "Automatic" removes a colour again.
        farbe(r, QStringLiteral("textfarbe_"), QStringLiteral("Navy"))->trigger();
        QCOMPARE(formatBei(r, 1).foreground().color(), QColor(0, 0, 0x80));
        farbe(r, QStringLiteral("hintergrundfarbe_"), QStringLiteral("Yellow"))->trigger();
        QCOMPARE(formatBei(r, 1).background().color(), QColor(0xFF, 0xFF, 0));
        QCOMPARE(r.shownBackgroundColor(), QColor(0xFF, 0xFF, 0));
        // 0..16 spans the whole first paragraph, "rot" included, so Automatic must also clear its
        // red.
        waehlen(r, 0, 16);
        farbe(r, QStringLiteral("textfarbe_"), QStringLiteral("Automatic"))->trigger();
        QVERIFY(!formatBei(r, 1).hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!formatBei(r, 13).hasProperty(QTextFormat::ForegroundBrush)); // "rot" lost its red
        QVERIFY(formatBei(r, 1).hasProperty(QTextFormat::BackgroundBrush));
        farbe(r, QStringLiteral("hintergrundfarbe_"), QStringLiteral("Automatic"))->trigger();
        QVERIFY(!formatBei(r, 1).hasProperty(QTextFormat::BackgroundBrush));
        QVERIFY(!r.editor()->toHtml().contains(QStringLiteral("background-color")));

        caret(r, 2);
        r.alignRightButton()->click();
        QVERIFY(r.editor()->alignment() & Qt::AlignRight);
        QVERIFY(r.alignRightButton()->isChecked());
        QVERIFY(r.editor()->toHtml().contains(QStringLiteral("align=\"right\"")));
    }

    void farbmenues() {
        RichTextEditor r;
        const QStringList namen = {"Black", "Maroon", "Green", "Olive",  "Navy", "Purple", "Teal",    "Gray",
                                   "Silver", "Red",   "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
        QCOMPARE(RichTextEditor::standardColors().size(), 16);
        for (const char* prefix : {"textfarbe_", "hintergrundfarbe_"}) {
            QMenu* menu = (QString::fromLatin1(prefix) == QLatin1String("textfarbe_") ? r.textColorButton() : r.backgroundColorButton())->menu();
            QStringList texte;
            for (QAction* a : menu->actions()) {
                texte << a->text();
                QVERIFY(!a->icon().isNull());
            }
            // Each menu lists Automatic first, then the sixteen standard colours in order.
            QCOMPARE(texte, QStringList{QStringLiteral("Automatic")} + namen);
        }
        QCOMPARE(RichTextEditor::standardColors().at(4).color, QColor(0, 0, 0x80));
        QCOMPARE(RichTextEditor::standardColors().at(14).color, QColor(0, 0xFF, 0xFF));
        // Typing at the caret takes the chosen format.
        farbe(r, QStringLiteral("textfarbe_"), QStringLiteral("Green"))->trigger();
        r.boldButton()->click();
        QTest::keyClicks(r.editor(), QStringLiteral("gruen"));
        QCOMPARE(formatBei(r, 1).foreground().color(), QColor(0, 0x80, 0));
        QVERIFY(formatBei(r, 1).fontWeight() >= QFont::Bold);
    }

    void aufzaehlungNurWennGewuenscht() {
        RichTextEditor r;
        QVERIFY(r.bulletsButton()->isHidden());
        r.setBulletsVisible(true);
        QVERIFY(!r.bulletsButton()->isHidden());
        r.editor()->setPlainText(QStringLiteral("eins\nzwei"));
        caret(r, 1);
        r.bulletsButton()->click();
        QVERIFY(r.editor()->textCursor().currentList());
        QCOMPARE(r.editor()->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
        // Position 7 lies in "zwei"; only the first paragraph became a list item, so the button is
        // unchecked there.
        caret(r, 7);
        QVERIFY(!r.bulletsButton()->isChecked());
        caret(r, 1);
        QVERIFY(r.bulletsButton()->isChecked());
        // A second click on a list paragraph removes the list again.
        r.bulletsButton()->click();
        QVERIFY(!r.editor()->textCursor().currentList());
    }
};

QTEST_MAIN(tst_richtexteditor)
#include "tst_richtexteditor.moc"
