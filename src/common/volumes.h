#pragma once

#include <QList>
#include <QString>

// The mounted volumes the program offers where the user picks a place in the file system, and the
// seam behind them: the program lists the system's volumes; tests install volumes of their own
// (one that cannot be read, a home folder in a temporary folder).
namespace quorva {

struct Volume {
    QString root; // the folder the volume is mounted on: "/", "/home", "/media/usb"
    QString name; // its label, or its device when it has none; may be empty

    bool operator==(const Volume&) const = default;
};

class Volumes {
public:
    virtual ~Volumes() = default;

    // The volumes that are mounted and ready, in no particular order.
    virtual QList<Volume> mounted() = 0;
    // Whether the folders of the volume mounted on `root` can be read now (a volume that was
    // listed may have gone or become unreadable since).
    virtual bool readable(const QString& root) = 0;
    // The user's home folder, where choosing a folder starts.
    virtual QString home_folder() = 0;

    // The volumes in force: the system's until others are installed.
    static Volumes& current();
    // Installs volumes (not owned); nullptr restores the system's.
    static void install(Volumes* volumes);
};

// The volumes in the order a list offers them: the root volume first, then the volume that holds
// the home folder, then the others by their root folder. A root listed twice is kept once.
QList<Volume> volumes_in_list_order(const QList<Volume>& volumes, const QString& home);

// The position of the volume that holds the path (the one whose root is the longest leading
// folder of it), or -1 when none does (a relative path, say).
int volume_holding(const QList<Volume>& volumes, const QString& path);

// The file of that name in the folder, with one separator between them: "/" gives "/name",
// "/data" and "/data/" give "/data/name".
QString file_in_folder(const QString& folder, const QString& name);

} // namespace quorva
