#include "common/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

// The shared folder of an installation seen from its bin folder, set by the build from the
// install folders; the usual layout when it is not.
#ifndef QUORVA_REFERENCE_FROM_BIN
#define QUORVA_REFERENCE_FROM_BIN "../share/quorva"
#endif

namespace quorva {

namespace {

std::optional<AppFolders>& folders_override() {
    static std::optional<AppFolders> folders;
    return folders;
}

std::optional<AppFolders>& located() {
    static std::optional<AppFolders> folders;
    return folders;
}

bool holds_any(const QString& folder, const QStringList& names) {
    const QDir dir(folder);
    for (const QString& name : names) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return true;
    }
    return false;
}

// Copies the file through a temporary file beside the target, so that a failure leaves no
// half-written file; the rename never replaces a file that appeared meanwhile.
std::optional<QString> copy_reference_file(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read '%1': %2")
            .arg(QDir::toNativeSeparators(source), in.errorString());
    QString temporary_path;
    QString error;
    {
        QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
        out.setAutoRemove(false);
        if (!out.open())
            return QStringLiteral("Cannot write '%1': %2")
                .arg(QDir::toNativeSeparators(target), out.errorString());
        temporary_path = out.fileName();
        if (out.write(in.readAll()) != in.size() || !out.flush())
            error = out.errorString();
    }
    if (error.isEmpty()) {
        // The user's copy is theirs to change, whatever the reference copy's mode.
        QFile::setPermissions(temporary_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (!QFile::rename(temporary_path, target) && !QFileInfo::exists(target))
            error = QStringLiteral("the file could not be put in place");
    }
    QFile::remove(temporary_path); // gone already when the rename succeeded
    if (!error.isEmpty())
        return QStringLiteral("Cannot write '%1': %2").arg(QDir::toNativeSeparators(target), error);
    return std::nullopt;
}

} // namespace

QStringList reference_file_names() {
    return {kDatabaseFileName, kSpreadsheetTemplateFileName};
}

QString installed_reference_folder(const QString& executable_folder) {
    return QDir::cleanPath(
        QDir(executable_folder).filePath(QStringLiteral(QUORVA_REFERENCE_FROM_BIN)));
}

AppFolders locate_app_folders(const QString& executable_folder, const QString& user_data_folder) {
    const QString beside = QDir::cleanPath(executable_folder);
    const QStringList delivered = {kDatabaseFileName, kUserGuideFileName,
                                   kSpreadsheetTemplateFileName};
    if (holds_any(beside, delivered) && QFileInfo(beside).isWritable())
        return {beside, beside, false};
    const QString reference = installed_reference_folder(beside);
    if (holds_any(reference, {kDatabaseFileName, kUserGuideFileName}))
        return {QDir::cleanPath(user_data_folder), reference, true};
    return {beside, beside, false};
}

AppFolders app_folders() {
    if (folders_override())
        return *folders_override();
    if (!located())
        located() =
            locate_app_folders(QCoreApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return *located();
}

QString app_folder() {
    return app_folders().data;
}

void set_app_folder(const QString& folder) {
    if (folder.isEmpty()) {
        folders_override().reset();
        return;
    }
    const QString clean = QDir::cleanPath(folder);
    folders_override() = AppFolders{clean, clean, false};
}

void set_app_folders(const AppFolders& folders) {
    folders_override() = folders;
}

std::optional<QString> prepare_app_folder(const AppFolders& folders) {
    if (!folders.installed)
        return std::nullopt;
    if (folders.data.isEmpty())
        return QStringLiteral("Cannot find your data folder: the home folder is not known.");
    const QDir data(folders.data);
    if (!data.exists()) {
        if (!QDir().mkpath(folders.data))
            return QStringLiteral("Cannot create the data folder '%1'.")
                .arg(QDir::toNativeSeparators(folders.data));
        QFile::setPermissions(folders.data, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
    }
    QStringList problems;
    for (const QString& name : reference_file_names()) {
        const QFileInfo target(data.filePath(name));
        // A file, or a link even one that points nowhere, is the user's: never replaced.
        if (target.exists() || target.isSymLink())
            continue;
        // A reference file that is missing is left to the program: a database is delivered
        // afresh, and the export names the template it cannot find.
        const QString source = QDir(folders.reference).filePath(name);
        if (!QFileInfo(source).isFile())
            continue;
        if (const auto problem = copy_reference_file(source, target.filePath()))
            problems << *problem;
    }
    if (problems.isEmpty())
        return std::nullopt;
    return problems.join(u'\n');
}

QString database_path() {
    return QDir(app_folder()).filePath(kDatabaseFileName);
}

QString user_guide_path() {
    return QDir(app_folders().reference).filePath(kUserGuideFileName);
}

} // namespace quorva
