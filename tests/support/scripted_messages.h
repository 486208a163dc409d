#pragma once

#include "common/messages.h"

#include <QList>
#include <QString>

// Records every message box a test causes and answers the OK/Cancel questions from a script.
// Installed for its lifetime.
class ScriptedMessages final : public quorva::Messages {
public:
    enum class Kind { Information, Plain, Warning, Question };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    void information(const QString& title, const QString& text) override;
    void plain(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    bool ask_ok_cancel(const QString& title, const QString& text) override;

    // Answers for the next questions, in order; once used up, questions are answered OK.
    void answer(bool ok) { answers_.append(ok); }

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    QString last_text() const { return shown_.isEmpty() ? QString() : shown_.last().text; }
    void clear() { shown_.clear(); }

private:
    QList<Shown> shown_;
    QList<bool> answers_;
};
