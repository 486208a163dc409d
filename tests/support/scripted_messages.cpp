/*
 * Installs itself as the program's message handler when constructed and removes it when destroyed;
 * each box call appends a Shown entry to shown_, and questions also take the next scripted answer.
 */
#include "support/scripted_messages.h"

#include <QStringList>

ScriptedMessages::ScriptedMessages() {
    quorva::Messages::install(this);
}

ScriptedMessages::~ScriptedMessages() {
    quorva::Messages::install(nullptr);
}

void ScriptedMessages::information(const QString& title, const QString& text) {
    shown_.append({Kind::Information, title, text});
}

void ScriptedMessages::plain(const QString& title, const QString& text) {
    shown_.append({Kind::Plain, title, text});
}

void ScriptedMessages::warning(const QString& title, const QString& text) {
    shown_.append({Kind::Warning, title, text});
}

bool ScriptedMessages::ask_ok_cancel(const QString& title, const QString& text) {
    shown_.append({Kind::Question, title, text});
    // A question with no scripted answer gets true; after answer(false), the first question gets
    // false and the second true.
    return answers_.isEmpty() ? true : answers_.takeFirst();
}

// Only the texts are kept, in the order shown, question texts included.
QStringList ScriptedMessages::texts() const {
    QStringList list;
    for (const Shown& s : shown_)
        list << s.text;
    return list;
}
