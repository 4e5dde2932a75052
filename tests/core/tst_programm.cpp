// A failure a handler lets through ends in a German message and a protocol
// row, not in the end of the program; abfangen() shows a failure over the
// handler's screen and stops the handler's work there.
#include "core/programm.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "platform/database.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QPushButton>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// A button whose click throws what the test gives it.
class WerfenderKnopf : public QPushButton {
public:
    std::function<void()> werfen;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPushButton::mouseReleaseEvent(e);
        werfen();
    }
};

} // namespace

class tst_programm : public QObject {
    Q_OBJECT
private slots:
    void escapedFailureIsShownAndProtocolled_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::newRow("database") << 0 << "Tabelle fehlt";
        QTest::newRow("conversion") << 1 << "'abc' ist keine gültige Zahl";
        QTest::newRow("foreign") << 2 << "bad_alloc";
    }
    void escapedFailureIsShownAndProtocolled() {
        QFETCH(int, art);
        QFETCH(QString, text);
        TestUmgebung u;
        ScriptedSeams s;
        Sitzung.BenutzerName = QStringLiteral("Tester");
        WerfenderKnopf k;
        k.werfen = [art, text] {
            if (art == 0)
                throw DbError(text);
            if (art == 1)
                throw KonvertierungsFehler(text);
            throw std::runtime_error(text.toStdString());
        };
        k.resize(100, 30);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QTest::mouseClick(&k, Qt::LeftButton);
        QTest::mouseClick(&k, Qt::LeftButton); // the program is still there
        QCOMPARE(s.messageTexts(),
                 QStringList(2, QStringLiteral("Der Vorgang wurde abgebrochen:\r\r") + text));
        QCOMPARE(protokoll(u).filter(QStringLiteral("Unbehandelter Fehler")),
                 QStringList(2, QStringLiteral("Tester|Unbehandelter Fehler: ") + text));
    }

    void abfangenShowsTheMessageAndStops() {
        ScriptedSeams s;
        bool weiter = false;
        QVERIFY(!abfangen(nullptr, [&] {
            throw DbError(QStringLiteral("keine Verbindung"));
            weiter = true;
        }));
        QVERIFY(!weiter);
        QVERIFY(abfangen(nullptr, [&] { weiter = true; }));
        QVERIFY(weiter);
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("keine Verbindung")});
        QCOMPARE(s.messages.at(0).kind, MessageKind::Error);
    }
};

int main(int argc, char** argv) {
    TProgramm app(argc, argv);
    tst_programm t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_programm.moc"
