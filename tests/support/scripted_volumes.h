#pragma once

#include "common/volumes.h"

#include <QDir>
#include <QList>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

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

// A temporary folder standing for a data volume, with the volumes installed for its lifetime. It
// holds the home folder, a folder of work inside that, and a folder standing for a volume that
// cannot be read. The volumes list the root as "System", the disk as "Data" and the unreadable
// one as "Broken", in that order; a test may list them otherwise.
class ScriptedDisk {
public:
    explicit ScriptedDisk(const QString& workFolder)
        : home(dir_.filePath(QStringLiteral("home"))), work(home + u'/' + workFolder),
          bad(dir_.filePath(QStringLiteral("bad"))) {
        made = dir_.isValid() && QDir().mkpath(work) && QDir().mkpath(bad);
        volumes.listed = {{QStringLiteral("/"), QStringLiteral("System")},
                          {dir_.path(), QStringLiteral("Data")},
                          {bad, QStringLiteral("Broken")}};
        volumes.unreadable = {bad};
        volumes.home = home;
    }

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_; // made first: the folders below are inside it

public:
    const QString home;
    const QString work;
    const QString bad;
    bool made = false; // whether every folder could be made
    ScriptedVolumes volumes;
};
