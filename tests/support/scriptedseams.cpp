/*
 * The test backend for the seams. The constructor installs this object and keeps the backend it
 * replaced, and the destructor puts that one back. Nested instances must therefore end in reverse
 * order of creation. Each seam call appends what it was asked to a record list. Questions, file
 * dialogs and colour choices take the next scripted answer from their queue; when the queue is
 * empty they fall back to No, an empty string, or the initial colour.
 */
#include "support/scriptedseams.h"

namespace zelvano::test {

// The clock starts at the real time of construction; a test overwrites it for fixed "today"
// values.
ScriptedSeams::ScriptedSeams() : clock(QDateTime::currentDateTime()) { m_previous = seam::install(this); }

ScriptedSeams::~ScriptedSeams() { seam::install(m_previous); }

QStringList ScriptedSeams::messageTexts() const {
    QStringList l;
    for (const auto& m : messages)
        l << m.text;
    return l;
}

void ScriptedSeams::clear() {
    // Only the records are emptied; scripted queues, the clock, the printer list and mailSucceeds
    // stay as they are.
    messages.clear();
    questions.clear();
    fileDialogs.clear();
    mails.clear();
    urls.clear();
    helpTopics.clear();
}

void ScriptedSeams::message(const QString& text, const QString& title, MessageKind kind, QWidget*) {
    messages.push_back({text, title, kind});
}

bool ScriptedSeams::question(const QString& text, const QString& title, QWidget*) {
    // The answer given is stored with the question, so a test can check what each question
    // received.
    const bool a = answers.isEmpty() ? false : answers.dequeue();
    questions.push_back({text, title, a});
    return a;
}

QString ScriptedSeams::openFileName(const QString& title, const QString& dir, const QString& filter, QWidget*) {
    fileDialogs.push_back({QStringLiteral("open"), title, dir, filter});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedSeams::saveFileName(const QString& title, const QString& dir, const QString& filter, QWidget*) {
    fileDialogs.push_back({QStringLiteral("save"), title, dir, filter});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedSeams::existingDirectory(const QString& title, const QString& dir, QWidget*) {
    fileDialogs.push_back({QStringLiteral("dir"), title, dir, QString()});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QColor ScriptedSeams::color(const QColor& initial, QWidget*) {
    return colorAnswers.isEmpty() ? initial : colorAnswers.dequeue();
}

bool ScriptedSeams::sendMail(const MailMessage& mail) {
    mails.push_back(mail);
    return mailSucceeds;
}

bool ScriptedSeams::openUrl(const QUrl& url) {
    urls.push_back(url);
    // Opening an address always reports success; only the address is recorded.
    return true;
}

void ScriptedSeams::showHelp(int topic, QWidget*) { helpTopics.push_back(topic); }

} // namespace zelvano::test
