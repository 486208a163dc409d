/*
 * Provides the Volumes seam, either the system's mounted volumes via QStorageInfo or an installed
 * replacement. It also holds helpers that remove duplicate roots, order volumes as the drive list
 * shows them, and find the volume holding a path by its longest matching root.
 */
#include "common/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

namespace quorva {

namespace {

// The system's mounted volumes, as QStorageInfo sees them.
class SystemVolumes final : public Volumes {
public:
    QList<Volume> mounted() override {
        QList<Volume> volumes;
        bool has_root = false;
        for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
            // Invalid and not-ready volumes are skipped.
            if (!storage.isValid() || !storage.isReady())
                continue;
            has_root = has_root || storage.isRoot();
            volumes.append(volume_of(storage));
        }
        // A system that lists no root volume (a container, say) still has its root folder.
        if (!has_root)
            volumes.append(volume_of(QStorageInfo::root()));
        return volumes;
    }

    bool readable(const QString& root) override {
        const QStorageInfo storage(root);
        const QFileInfo folder(root);
        // A volume is readable only if its root is a directory with both read and execute
        // permission; execute permission is needed to enter the directory.
        return storage.isValid() && storage.isReady() && folder.isDir() && folder.isReadable() &&
               folder.isExecutable();
    }

    QString home_folder() override { return QDir::homePath(); }

private:
    static Volume volume_of(const QStorageInfo& storage) {
        QString name = storage.name();
        // A volume without a label is named by its device.
        if (name.isEmpty())
            name = QString::fromLocal8Bit(storage.device());
        return {storage.rootPath(), name};
    }
};

SystemVolumes& system_volumes() {
    static SystemVolumes volumes;
    return volumes;
}

Volumes* installed = nullptr;

// A folder as a comparable path: absolute, clean, no trailing separator except for the root.
QString clean_folder(const QString& path) {
    return QDir::cleanPath(path);
}

bool holds(const QString& root, const QString& path) {
    const QString folder = clean_folder(root);
    const QString target = clean_folder(path);
    // "/" holds every absolute path. Other roots hold themselves and what lies below them, so
    // "/mnt/usb" does not hold "/mnt/usb2/x".
    if (folder == QStringLiteral("/"))
        return target.startsWith(u'/');
    return target == folder || target.startsWith(folder + u'/');
}

} // namespace

Volumes& Volumes::current() {
    return installed ? *installed : system_volumes();
}

void Volumes::install(Volumes* volumes) {
    installed = volumes;
}

QList<Volume> volumes_in_list_order(const QList<Volume>& volumes, const QString& home) {
    QList<Volume> unique;
    QSet<QString> roots;
    for (const Volume& volume : volumes) {
        const QString root = clean_folder(volume.root);
        // Empty roots are skipped, and for a root listed twice the first entry's name is kept.
        if (root.isEmpty() || roots.contains(root))
            continue;
        roots.insert(root);
        unique.append({root, volume.name});
    }
    // The home volume is looked up in the list after duplicate roots are removed.
    const int home_volume = volume_holding(unique, home);
    const QString home_root = home_volume >= 0 ? unique.at(home_volume).root : QString();
    const auto rank = [&home_root](const Volume& volume) {
        if (volume.root == QStringLiteral("/"))
            return 0;
        return volume.root == home_root ? 1 : 2;
    };
    // Ranks are "/" first, then the home volume, then the rest; ties sort by root text. For
    // example, roots "/mnt/b", "/home", "/", "/mnt/a" with home "/home/u" give "/", "/home",
    // "/mnt/a", "/mnt/b".
    std::stable_sort(unique.begin(), unique.end(), [&rank](const Volume& a, const Volume& b) {
        const int rank_a = rank(a);
        const int rank_b = rank(b);
        return rank_a != rank_b ? rank_a < rank_b : a.root < b.root;
    });
    return unique;
}

int volume_holding(const QList<Volume>& volumes, const QString& path) {
    // A relative path belongs to no volume.
    if (!QDir::isAbsolutePath(path))
        return -1;
    int found = -1;
    qsizetype longest = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = clean_folder(volumes.at(i).root);
        // The longest holding root wins, so with roots "/" and "/home", the path "/home/u/x" gives
        // "/home".
        if (holds(root, path) && root.size() > longest) {
            found = i;
            longest = root.size();
        }
    }
    return found;
}

QString file_in_folder(const QString& folder, const QString& name) {
    // Joins with a single separator: "/" and "a" give "/a", and "/tmp" and "a" give "/tmp/a".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace quorva
