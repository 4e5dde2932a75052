// The picker mechanism: the hand-over button becomes visible and stays, the
// caller code is cleared whenever the picker is shown or closed, and the
// receivers are found by caller code.
#include "platform/pickerlink.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

using namespace zelvano;

namespace {
struct Empfaenger {
    QString name;
};
using Liste = PickerReceivers<Empfaenger>;
} // namespace

class tst_pickerlink : public QObject {
    Q_OBJECT
private slots:
    void aufrufercodeUndKnopf() {
        QDialog picker;
        auto* knopf = new QPushButton(QStringLiteral("Kunde übergeben"), &picker);
        PickerLink link(&picker, knopf);
        QVERIFY(knopf->isHidden());
        link.showHandOverButton();
        picker.show();
        QVERIFY(knopf->isVisible());
        QVERIFY(link.isHandOverButtonShown());
        link.setCallerCode(QStringLiteral("RS"));
        QCOMPARE(link.callerCode(), QStringLiteral("RS"));
        picker.hide();
        QCOMPARE(link.callerCode(), QString());
        // Set before showing: cleared by the showing, so callers set it after.
        link.setCallerCode(QStringLiteral("VK"));
        picker.show();
        QCOMPARE(link.callerCode(), QString());
        QVERIFY(knopf->isVisible());
    }

    void empfaengerNachCode() {
        Empfaenger a{QStringLiteral("a")}, b{QStringLiteral("b")};
        Liste::add(QStringLiteral("TTA1"), &a);
        Liste::add(QStringLiteral("TTA2"), &a);
        Liste::add(QStringLiteral("VK"), &b);
        QCOMPARE(Liste::find(QStringLiteral("TTA2")), &a);
        QCOMPARE(Liste::find(QStringLiteral("VK")), &b);
        QCOMPARE(Liste::find(QString()), nullptr);
        QCOMPARE(Liste::find(QStringLiteral("XY")), nullptr);
        QCOMPARE(Liste::all().size(), 2);
        Liste::remove(&a);
        QCOMPARE(Liste::find(QStringLiteral("TTA1")), nullptr);
        QCOMPARE(Liste::all(), QList<Empfaenger*>{&b});
        Liste::removeCode(QStringLiteral("VK"));
        QVERIFY(Liste::all().isEmpty());
    }
};

QTEST_MAIN(tst_pickerlink)
#include "tst_pickerlink.moc"
