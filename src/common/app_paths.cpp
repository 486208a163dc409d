#include "common/app_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace quorva {

namespace {
QString& folder_override() {
    static QString folder;
    return folder;
}
} // namespace

QString app_folder() {
    if (!folder_override().isEmpty())
        return folder_override();
    return QCoreApplication::applicationDirPath();
}

void set_app_folder(const QString& folder) {
    folder_override() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString database_path() {
    return QDir(app_folder()).filePath(kDatabaseFileName);
}

QString user_guide_path() {
    return QDir(app_folder()).filePath(kUserGuideFileName);
}

} // namespace quorva
