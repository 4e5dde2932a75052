#pragma once
// Master-data screens as pickers. A screen that needs a customer, an
// article or a trip shows the master-data screen with its "... übergeben"
// button visible, then sets a short caller code on it; the hand-over button
// gives the chosen row to the receiver registered for that code and closes
// the picker.
//
// The picker side (PickerLink) keeps the caller code and clears it each
// time the screen is shown or closed, so a caller sets it after showing.
// The caller side is an interface of the picker's subsystem (for articles
// `ArtikelEmpfaenger`); its receivers register by caller code in a
// PickerReceivers list, which the picker asks when handing over.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QWidget;

namespace zelvano {

class PickerLink : public QObject {
    Q_OBJECT
public:
    PickerLink(QWidget* screen, QAbstractButton* handOverButton);

    // Shows the screen as a picker beside the window that asked for it.
    // While a modal window runs (a form opened with exec()), a window shown
    // without modality is blocked by it and takes no clicks; the picker is
    // then modal itself, above its caller, until it closes.
    void showAboveCaller();

    // Makes the hand-over button visible; it stays visible from then on.
    void showHandOverButton();
    bool isHandOverButtonShown() const;

    void setCallerCode(const QString& code) { m_code = code; }
    QString callerCode() const { return m_code; }
    void clearCallerCode() { m_code.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_screen;
    QPointer<QAbstractButton> m_button;
    QString m_code;
};

// The receivers of one kind of pick, process-wide, by caller code. A
// receiver registers while it can take rows and removes itself when it
// goes away (at the latest in its destructor).
template <typename Receiver>
class PickerReceivers {
public:
    static void add(const QString& code, Receiver* receiver) { map().insert(code, receiver); }
    static void remove(Receiver* receiver) {
        for (auto it = map().begin(); it != map().end();)
            it = it.value() == receiver ? map().erase(it) : std::next(it);
    }
    static void removeCode(const QString& code) { map().remove(code); }
    static Receiver* find(const QString& code) { return code.isEmpty() ? nullptr : map().value(code, nullptr); }
    // Every receiver once (one may be registered under several codes).
    static QList<Receiver*> all() {
        QList<Receiver*> out;
        for (Receiver* r : map())
            if (!out.contains(r))
                out << r;
        return out;
    }

private:
    static QHash<QString, Receiver*>& map() {
        static QHash<QString, Receiver*> m;
        return m;
    }
};

} // namespace zelvano
