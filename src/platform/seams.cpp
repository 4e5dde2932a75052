/*
 * Routes every message box, question, file, folder and colour dialog, mail hand-over, URL, printer
 * query, help request and clock reading through one process-wide backend pointer. The pointer
 * starts at a static desktop backend and can be swapped with install(). The functions in namespace
 * seam are thin forwarders: they only add the application title or turn a path into a URL. The
 * desktop backend turns the calls into Qt dialogs, QDesktopServices, QPrinterInfo and a detached
 * xdg-email process. Help goes to a single function pointer registered with
 * DesktopBackend::setHelpHandler.
 */
#include "platform/seams.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>

namespace zelvano {

namespace {
// The built-in backend is a static object, so g_backend is never null: install() falls back to it.
DesktopBackend g_desktop;
SeamBackend* g_backend = &g_desktop;
DesktopBackend::HelpHandler g_helpHandler = nullptr;

// The fixed name is used only when the application has no display name set.
QString applicationTitle() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Zelvano") : name;
}

// Filters are written "Bilddateien|*.jpg;*.gif|Alle Dateien|*.*"; Qt wants
// "Bilddateien (*.jpg *.gif);;Alle Dateien (*.*)".
QString qtFilter(const QString& filter) {
    // A filter without '|' is taken to be in Qt's form already and is passed through unchanged.
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are read as description/pattern pairs, and a trailing description without patterns is
    // dropped. For example, "A|*.a|B" gives only "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        // Inside a pair the ';' separators become spaces, so "Bilddateien|*.jpg;*.gif" becomes
        // "Bilddateien (*.jpg *.gif)".
        patterns.replace(u';', u' ');
        out << parts.at(i) + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

namespace seam {

// A null backend restores the desktop one. The caller keeps ownership of both the new and the
// returned backend, so a test can put the previous one back when it is done.
SeamBackend* install(SeamBackend* backend) {
    SeamBackend* previous = g_backend;
    g_backend = backend ? backend : &g_desktop;
    return previous;
}

SeamBackend& backend() { return *g_backend; }

QDateTime now() { return g_backend->now(); }
// The date also comes from the backend's clock, so a scripted now() fixes today() as well.
QDate today() { return g_backend->now().date(); }

void message(const QString& text, QWidget* parent) {
    // message, warning and error add the application title. messageTitled passes its title
    // unchanged, even an empty one.
    g_backend->message(text, applicationTitle(), MessageKind::Information, parent);
}
void messageTitled(const QString& text, const QString& title, QWidget* parent) {
    g_backend->message(text, title, MessageKind::Information, parent);
}
void warning(const QString& text, QWidget* parent) {
    g_backend->message(text, applicationTitle(), MessageKind::Warning, parent);
}
void error(const QString& text, QWidget* parent) {
    g_backend->message(text, applicationTitle(), MessageKind::Error, parent);
}
// The title is passed through as given, so the default empty QString yields an untitled box.
bool ask(const QString& text, const QString& title, QWidget* parent) { return g_backend->question(text, title, parent); }

QString openFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) {
    return g_backend->openFileName(title, dir, filter, parent);
}
QString saveFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) {
    return g_backend->saveFileName(title, dir, filter, parent);
}
QString existingDirectory(const QString& title, const QString& dir, QWidget* parent) {
    return g_backend->existingDirectory(title, dir, parent);
}
QColor color(const QColor& initial, QWidget* parent) { return g_backend->color(initial, parent); }
bool sendMail(const MailMessage& mail) { return g_backend->sendMail(mail); }
bool openUrl(const QUrl& url) { return g_backend->openUrl(url); }
// A local path becomes a file URL and is handled like any other address by the backend.
bool openFile(const QString& path) { return g_backend->openUrl(QUrl::fromLocalFile(path)); }
QStringList printers() { return g_backend->printers(); }
QString defaultPrinter() { return g_backend->defaultPrinter(); }
void showHelp(int topic, QWidget* parent) { g_backend->showHelp(topic, parent); }

} // namespace seam

// ---------------------------------------------------------------- desktop

void DesktopBackend::setHelpHandler(HelpHandler handler) { g_helpHandler = handler; }

QDateTime DesktopBackend::now() { return QDateTime::currentDateTime(); }

void DesktopBackend::message(const QString& text, const QString& title, MessageKind kind, QWidget* parent) {
    // The texts are written with "\r" line breaks; Qt wants "\n".
    QString t = text;
    // "\r\n" is replaced before lone "\r", so a CR-LF pair gives one line break, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    switch (kind) {
    case MessageKind::Information:
        QMessageBox::information(parent, title, t);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(parent, title, t);
        break;
    case MessageKind::Error:
        QMessageBox::critical(parent, title, t);
        break;
    }
}

bool DesktopBackend::question(const QString& text, const QString& title, QWidget* parent) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // The box starts without standard buttons so that the German Ja/Nein labels can be added with
    // their roles.
    QMessageBox box(QMessageBox::Question, title, t, QMessageBox::NoButton, parent);
    QAbstractButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QAbstractButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    // Ja is the Enter default and Nein the Escape button. Only a click on Ja makes the result
    // true.
    box.setDefaultButton(static_cast<QPushButton*>(ja));
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

QString DesktopBackend::openFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) {
    // Qt returns an empty string when the user cancels the dialog.
    return QFileDialog::getOpenFileName(parent, title, dir, qtFilter(filter));
}

QString DesktopBackend::saveFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, title, dir, qtFilter(filter));
}

QString DesktopBackend::existingDirectory(const QString& title, const QString& dir, QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

QColor DesktopBackend::color(const QColor& initial, QWidget* parent) {
    return QColorDialog::getColor(initial, parent);
}

// Options come before recipients, and each option is added only for a non-empty value. Recipients
// are trimmed and blank ones skipped. For example, subject "S" with to {" x ", " "} gives
// --subject S x.
QStringList xdgEmailArguments(const MailMessage& mail) {
    QStringList args;
    if (!mail.subject.isEmpty())
        args << QStringLiteral("--subject") << mail.subject;
    if (!mail.body.isEmpty())
        args << QStringLiteral("--body") << mail.body;
    for (const QString& a : mail.attachments)
        args << QStringLiteral("--attach") << a;
    for (const QString& t : mail.to)
        if (!t.trimmed().isEmpty())
            args << t.trimmed();
    return args;
}

bool DesktopBackend::sendMail(const MailMessage& mail) {
    // The result tells only whether xdg-email could be started, not whether a mail was sent.
    return QProcess::startDetached(QStringLiteral("xdg-email"), xdgEmailArguments(mail));
}

bool DesktopBackend::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

QStringList DesktopBackend::printers() { return QPrinterInfo::availablePrinterNames(); }

QString DesktopBackend::defaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

void DesktopBackend::showHelp(int topic, QWidget* parent) {
    // Without a registered handler a help request does nothing.
    if (g_helpHandler)
        g_helpHandler(topic, parent);
}

} // namespace zelvano
