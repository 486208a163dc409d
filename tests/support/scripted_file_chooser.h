#pragma once

#include "common/file_chooser.h"

#include <QStringList>

// Answers the program's file questions from a script and records them. Installed for its
// lifetime; once the script is used up, every question is answered "cancelled".
class ScriptedFileChooser final : public quorva::FileChooser {
public:
    ScriptedFileChooser() { quorva::FileChooser::install(this); }
    ~ScriptedFileChooser() override { quorva::FileChooser::install(nullptr); }
    ScriptedFileChooser(const ScriptedFileChooser&) = delete;
    ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

    // The path the next question is answered with (empty: cancelled).
    void answer(const QString& path) { answers_.append(path); }

    QString save_file(const QString& title, const QString& suggested, const QString&) override {
        asked_.append(title);
        suggested_.append(suggested);
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    }

    const QStringList& asked() const { return asked_; }
    const QStringList& suggested() const { return suggested_; }

private:
    QStringList answers_;
    QStringList asked_;
    QStringList suggested_;
};
