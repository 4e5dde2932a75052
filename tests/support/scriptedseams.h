#pragma once
// A seam backend for tests: records every box, dialog, mail, address and
// help request, answers questions and dialogs from scripted queues, and
// runs a clock the test sets. Installed for its lifetime.

#include "platform/seams.h"

#include <QQueue>

namespace zelvano::test {

struct ShownMessage {
    QString text;
    QString title;
    MessageKind kind;
};

struct AskedQuestion {
    QString text;
    QString title;
    bool answer;
};

struct FileDialog {
    QString kind; // "open", "save", "dir"
    QString title;
    QString dir;
    QString filter;
};

class ScriptedSeams : public SeamBackend {
public:
    ScriptedSeams();
    ~ScriptedSeams() override;

    // The clock; by default the real time at construction.
    QDateTime clock;

    // Scripted answers, taken in order. An unscripted question answers No.
    QQueue<bool> answers;
    QQueue<QString> fileAnswers;
    QQueue<QColor> colorAnswers;
    QStringList printerNames;
    QString defaultPrinterName;
    bool mailSucceeds = true;

    QList<ShownMessage> messages;
    QList<AskedQuestion> questions;
    QList<FileDialog> fileDialogs;
    QList<MailMessage> mails;
    QList<QUrl> urls;
    QList<int> helpTopics;

    // The texts of the shown boxes, in order.
    QStringList messageTexts() const;
    void clear();

    QDateTime now() override { return clock; }
    void message(const QString& text, const QString& title, MessageKind kind, QWidget* parent) override;
    bool question(const QString& text, const QString& title, QWidget* parent) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter, QWidget* parent) override;
    QString existingDirectory(const QString& title, const QString& dir, QWidget* parent) override;
    QColor color(const QColor& initial, QWidget* parent) override;
    bool sendMail(const MailMessage& mail) override;
    bool openUrl(const QUrl& url) override;
    QStringList printers() override { return printerNames; }
    QString defaultPrinter() override { return defaultPrinterName; }
    void showHelp(int topic, QWidget* parent) override;

private:
    SeamBackend* m_previous;
};

} // namespace zelvano::test
