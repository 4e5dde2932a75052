/*
 * Wraps the settings form for tests. Construction swaps in testdrucker as the printer-equipment
 * source and then builds the form, showing it unless zeigen is false. Destruction drops the form
 * before putting the earlier source back. Controls are looked up by name through kind, and setzen
 * and gezeigt map a QVariant onto whichever control type the name resolves to, stopping the run
 * for any other type.
 */
#pragma once
// The settings screen for the settings and data-maintenance tests: shown
// without blocking, controls found by name, printers with papers and bins of
// the test's choosing.
#include "core/u_einstellungen.h"
#include "platform/druckerausstattung.h"
#include "platform/radiogroup.h"
#include "platform/toggleswitch.h"
#include "support/bildschirm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

namespace zelvano::test {

// Two printers: "Büro" (the system's default) and "Etiketten".
inline Druckerausstattung testdrucker(const QString& drucker) {
    // "Default" gets the same equipment as "Büro"; any other printer name gets an empty equipment.
    if (drucker == QStringLiteral("Büro") || drucker == QLatin1String("Default"))
        return {{QStringLiteral("A4"), QStringLiteral("A5")}, {QStringLiteral("Auto"), QStringLiteral("Fach 1")}};
    if (drucker == QLatin1String("Etiketten"))
        return {{QStringLiteral("Etikett 62mm"), QStringLiteral("A6")}, {QStringLiteral("Rolle")}};
    return {};
}

class EinstellungsFenster {
public:
    explicit EinstellungsFenster(bool zeigen = true)
        : m_vorher(setDruckerausstattungQuelle(testdrucker)), f(std::make_unique<Tfrm_einstellungen>()) {
        if (zeigen)
            oeffnen();
    }
    ~EinstellungsFenster() {
        // The form goes while the test source is still installed; only then does the previous
        // source return.
        f.reset();
        setDruckerausstattungQuelle(m_vorher);
    }
    void oeffnen() {
        f->show();
        // On failure QVERIFY records it and returns from oeffnen only; the caller carries on.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }
    void schliessen() { f->close(); }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.get(), name);
    }
    void klick(const QString& name) const { w<QAbstractButton>(name)->click(); }

    // A setting's widget as the user sets it, and what it shows.
    void setzen(const QString& name, const QVariant& wert) const {
        QWidget* x = w(name);
        if (auto* e = qobject_cast<QLineEdit*>(x))
            e->setText(wert.toString());
        else if (auto* e = qobject_cast<QPlainTextEdit*>(x))
            e->setPlainText(wert.toStringList().join(u'\n'));
        else if (auto* e = qobject_cast<QComboBox*>(x))
            e->setCurrentText(wert.toString());
        else if (auto* e = qobject_cast<QSpinBox*>(x))
            e->setValue(wert.toInt());
        else if (auto* e = qobject_cast<QCheckBox*>(x))
            e->setChecked(wert.toBool());
        else if (auto* e = qobject_cast<ToggleSwitch*>(x)) {
            // Clicked only when the state differs, so setting true on a switch that is already on
            // does nothing.
            if (e->isOn() != wert.toBool())
                e->click();
        } else if (auto* e = qobject_cast<RadioGroup*>(x))
            e->button(wert.toInt())->click();
        else
            qFatal("no way to set %s", qPrintable(name));
    }
    QVariant gezeigt(const QString& name) const {
        QWidget* x = w(name);
        if (auto* e = qobject_cast<QLineEdit*>(x))
            return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(x))
            return e->toPlainText().split(u'\n');
        if (auto* e = qobject_cast<QComboBox*>(x))
            return e->currentText();
        if (auto* e = qobject_cast<QSpinBox*>(x))
            return e->value();
        if (auto* e = qobject_cast<QCheckBox*>(x))
            return e->isChecked();
        if (auto* e = qobject_cast<ToggleSwitch*>(x))
            return e->isOn();
        if (auto* e = qobject_cast<RadioGroup*>(x))
            return e->itemIndex();
        qFatal("no way to read %s", qPrintable(name));
        // Never reached after qFatal; this line only gives the function a return value.
        return {};
    }

private:
    DruckerausstattungQuelle m_vorher;

public:
    std::unique_ptr<Tfrm_einstellungen> f;
};

} // namespace zelvano::test
