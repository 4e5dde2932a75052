#pragma once
// Everything that leaves the program or waits for a person goes through here:
// message boxes and questions, file, folder and colour dialogs, the mail
// hand-over, opening files and addresses, printers, help, and the clock.
// The desktop backend shows real dialogs; tests install a scripted backend
// (tests/support) that records what was shown and answers without blocking.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace zelvano {

struct MailMessage {
    QStringList to;
    QString subject;
    QString body;
    QStringList attachments;
};

enum class MessageKind { Information, Warning, Error };

class SeamBackend {
public:
    virtual ~SeamBackend() = default;
    virtual QDateTime now() = 0;
    virtual void message(const QString& text, const QString& title, MessageKind kind, QWidget* parent) = 0;
    virtual bool question(const QString& text, const QString& title, QWidget* parent) = 0;
    virtual QString openFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) = 0;
    virtual QString saveFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) = 0;
    virtual QString existingDirectory(const QString& title, const QString& dir, QWidget* parent) = 0;
    virtual QColor color(const QColor& initial, QWidget* parent) = 0;
    virtual bool sendMail(const MailMessage& mail) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual QStringList printers() = 0;
    virtual QString defaultPrinter() = 0;
    virtual void showHelp(int topic, QWidget* parent) = 0;
};

namespace seam {

// Installs a backend (the program installs the desktop one, tests their own);
// returns the previous one. The seam does not own the backend.
SeamBackend* install(SeamBackend* backend);
SeamBackend& backend();

QDateTime now();
QDate today();

// A box with an OK button; the default title is the application's name,
// an explicitly empty title stays empty.
void message(const QString& text, QWidget* parent = nullptr);
void messageTitled(const QString& text, const QString& title, QWidget* parent = nullptr);
void warning(const QString& text, QWidget* parent = nullptr);
void error(const QString& text, QWidget* parent = nullptr);
// Yes/No; true means yes. The title is empty unless given.
bool ask(const QString& text, const QString& title = QString(), QWidget* parent = nullptr);

QString openFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent = nullptr);
QString saveFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent = nullptr);
QString existingDirectory(const QString& title, const QString& dir, QWidget* parent = nullptr);
QColor color(const QColor& initial, QWidget* parent = nullptr);
bool sendMail(const MailMessage& mail);
bool openUrl(const QUrl& url);
bool openFile(const QString& path);
QStringList printers();
QString defaultPrinter();
void showHelp(int topic, QWidget* parent = nullptr);

} // namespace seam

// The real thing: Qt dialogs, xdg-email, QDesktopServices, CUPS printers.
// Help goes to a handler the frame registers (the help window).
class DesktopBackend : public SeamBackend {
public:
    using HelpHandler = void (*)(int topic, QWidget* parent);
    static void setHelpHandler(HelpHandler handler);

    QDateTime now() override;
    void message(const QString& text, const QString& title, MessageKind kind, QWidget* parent) override;
    bool question(const QString& text, const QString& title, QWidget* parent) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) override;
    QString existingDirectory(const QString& title, const QString& dir, QWidget* parent) override;
    QColor color(const QColor& initial, QWidget* parent) override;
    bool sendMail(const MailMessage& mail) override;
    bool openUrl(const QUrl& url) override;
    QStringList printers() override;
    QString defaultPrinter() override;
    void showHelp(int topic, QWidget* parent) override;
};

// The arguments of the xdg-email call for a message (kept apart so that the
// hand-over is tested without starting a mail client).
QStringList xdgEmailArguments(const MailMessage& mail);

} // namespace zelvano
