/*
 * Selects the Messages implementation in force: the installed one, or a built-in fallback that
 * writes messages to the Qt debug log and answers every question with Cancel.
 */
#include "common/messages.h"

#include <QDebug>

namespace quorva {

namespace {

// Warnings go to qWarning and everything else to qInfo; noquote keeps the log free of added
// quotes.
class LoggedMessages final : public Messages {
public:
    void information(const QString& title, const QString& text) override {
        qInfo().noquote() << title << ":" << text;
    }
    void plain(const QString& title, const QString& text) override {
        qInfo().noquote() << title << ":" << text;
    }
    void warning(const QString& title, const QString& text) override {
        qWarning().noquote() << title << ":" << text;
    }
    bool ask_ok_cancel(const QString& title, const QString& text) override {
        qInfo().noquote() << title << ":" << text << "(answered Cancel)";
        // Always false, so code that asks a question takes its Cancel path when no boxes are
        // installed.
        return false;
    }
};

LoggedMessages& fallback() {
    static LoggedMessages messages;
    return messages;
}

// Not owned; install replaces it, and nullptr brings the logging fallback back.
Messages* installed = nullptr;

} // namespace

Messages& Messages::current() {
    return installed ? *installed : fallback();
}

void Messages::install(Messages* messages) {
    installed = messages;
}

void warn_failure(const QString& what, const QString& reason) {
    // For example, "Could not save" with "Disk full" becomes "Could not save", a blank line, then
    // "Disk full".
    Messages::current().warning(kAppTitle, what + QStringLiteral("\n\n") + reason);
}

} // namespace quorva
