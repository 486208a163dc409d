#pragma once

#include "common/volumes.h"

#include <QList>
#include <QSet>
#include <QString>

// Volumes of a test's own: a list, the roots that cannot be read, a home folder. Installed for its
// lifetime, so choosers offer these instead of the machine's.
class ScriptedVolumes final : public quorva::Volumes {
public:
    ScriptedVolumes() { quorva::Volumes::install(this); }
    ~ScriptedVolumes() override { quorva::Volumes::install(nullptr); }
    ScriptedVolumes(const ScriptedVolumes&) = delete;
    ScriptedVolumes& operator=(const ScriptedVolumes&) = delete;

    QList<quorva::Volume> mounted() override { return listed; }
    bool readable(const QString& root) override { return !unreadable.contains(root); }
    QString home_folder() override { return home; }

    QList<quorva::Volume> listed;
    QSet<QString> unreadable;
    QString home;
};
