#include "common/file_paths.h"

#include <QFile>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace quorva {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows before it gives up.
constexpr int kMaxLinks = 40;

fs::path native_path(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QString from_native(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

QString resolved_path(const QString& path) {
    std::error_code error;
    fs::path current = fs::absolute(native_path(path), error);
    if (error)
        return path;
    for (int links = 0; links < kMaxLinks; ++links) {
        // The folders leading to the last name first, then the last name itself, which may be a
        // link that points nowhere.
        const fs::path folder = fs::weakly_canonical(current.parent_path(), error);
        if (!error)
            current = folder / current.filename();
        if (!fs::is_symlink(fs::symlink_status(current, error)) || error)
            break;
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return from_native(current.lexically_normal());
}

bool same_file(const QString& first, const QString& second) {
    if (resolved_path(first) == resolved_path(second))
        return true;
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace quorva
