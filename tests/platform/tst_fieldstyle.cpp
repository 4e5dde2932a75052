// The field conventions: the focus colour while a field has the focus, key
// fields money green and the others the window colour otherwise; Enter moves
// to the next field except in multi-line texts; F6 and F8 click "new" and
// "Übernehmen".
#include "platform/fieldstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace zelvano;

namespace {

// kAqua is the focus colour given to install; kGruen is the colour expected on the key field when
// it has no focus.
const QColor kAqua(0, 255, 255);
const QColor kGruen(0xC0, 0xDC, 0xC0);

// Formular puts one field of each kind and the two buttons into a window. The layout reparents
// every widget to w, so they are deleted with it.
struct Formular {
    Formular() {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* x : std::initializer_list<QWidget*>{schluessel, name, liste, betrag, haken, text, zeilen, neu, speichern})
            l->addWidget(x);
        liste->addItems({"A", "B"});
        // The key field is registered after install, and the test expects it green while name
        // keeps the window colour.
        style = FieldStyle::install(&w, kAqua);
        style->setKeyField(schluessel);
        installNewSaveKeys(&w, neu, speichern);
        w.show();
        w.activateWindow();
        // Focus checks need an active window. neu takes the focus so that no field starts out
        // highlighted.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        neu->setFocus();
    }
    // farbe reads the Base role, the role the style is judged by.
    static QColor farbe(QWidget* x) { return x->palette().color(QPalette::Base); }
    QWidget w;
    QLineEdit* schluessel = new QLineEdit;
    QLineEdit* name = new QLineEdit;
    QComboBox* liste = new QComboBox;
    QDoubleSpinBox* betrag = new QDoubleSpinBox;
    QCheckBox* haken = new QCheckBox(QStringLiteral("Sichtbar"));
    QTextEdit* text = new QTextEdit;
    QPlainTextEdit* zeilen = new QPlainTextEdit;
    QPushButton* neu = new QPushButton(QStringLiteral("neu"));
    QPushButton* speichern = new QPushButton(QStringLiteral("Übernehmen"));
    FieldStyle* style = nullptr;
};

} // namespace

class tst_fieldstyle : public QObject {
    Q_OBJECT
private slots:
    void fokusfarbeUndEigeneFarbe() {
        Formular f;
        const QColor fenster = QApplication::palette().color(QPalette::Base);
        QCOMPARE(Formular::farbe(f.schluessel), kGruen);
        QCOMPARE(Formular::farbe(f.name), fenster);
        for (QWidget* x : std::initializer_list<QWidget*>{f.schluessel, f.name, f.liste, f.betrag, f.text, f.zeilen}) {
            // ownColor is read before focusing, giving the colour the field must return to once it
            // loses focus.
            const QColor eigene = f.style->ownColor(x);
            x->setFocus();
            QCOMPARE(QApplication::focusWidget(), x);
            QCOMPARE(Formular::farbe(x), kAqua);
            f.neu->setFocus();
            QCOMPARE(Formular::farbe(x), eigene);
        }
        // The session's colour may change between showings.
        f.style->setFocusColor(Qt::yellow);
        f.name->setFocus();
        // A changed focus colour applies the next time a field gains focus.
        QCOMPARE(Formular::farbe(f.name), QColor(Qt::yellow));
    }

    void enterGehtZumNaechstenFeld() {
        Formular f;
        f.schluessel->setFocus();
        // Enter follows layout order; the check box moves on too, and the chain stops at text.
        const QList<QWidget*> kette = {f.name, f.liste, f.betrag, f.haken, f.text};
        for (QWidget* naechstes : kette) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), naechstes);
        }
        // Multi-line texts take Enter as a new line.
        QTest::keyClicks(f.text, QStringLiteral("a"));
        QTest::keyClick(f.text, Qt::Key_Return);
        QTest::keyClicks(f.text, QStringLiteral("b"));
        QCOMPARE(QApplication::focusWidget(), f.text);
        QCOMPARE(f.text->toPlainText(), QStringLiteral("a\nb"));
        f.zeilen->setFocus();
        // The keypad Enter, sent with KeypadModifier, must also insert a new line in a
        // QPlainTextEdit instead of moving on.
        QTest::keyClick(f.zeilen, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), f.zeilen);
        QCOMPARE(f.zeilen->toPlainText(), QStringLiteral("\n"));
    }

    void f6UndF8() {
        Formular f;
        QSignalSpy neu(f.neu, &QPushButton::clicked);
        QSignalSpy speichern(f.speichern, &QPushButton::clicked);
        f.name->setFocus();
        // F6 clicks neu and F8 clicks Übernehmen, whichever field has the focus.
        QTest::keyClick(f.name, Qt::Key_F6);
        QTest::keyClick(f.text, Qt::Key_F8);
        QCOMPARE(neu.count(), 1);
        QCOMPARE(speichern.count(), 1);
        f.speichern->setEnabled(false);
        // F8 must not click a disabled Übernehmen, so the count stays 1.
        QTest::keyClick(f.name, Qt::Key_F8);
        QCOMPARE(speichern.count(), 1);
    }
};

QTEST_MAIN(tst_fieldstyle)
#include "tst_fieldstyle.moc"
