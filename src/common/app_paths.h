#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The application folder and where the program's files live.
//
// Run from a folder that holds the delivered files and may be written (the build folder, a
// portable copy), everything stays beside the executable. Installed, the executable's folder holds
// none of them: the user guide and the reference copies of the database and the spreadsheet
// template sit in share/quorva beside the installation, and the user's own files (the database,
// the credential, the spreadsheet template) live in the user's data folder, copied there from the
// reference copies on first start. Tests point the application folder at a temporary folder.
namespace quorva {

struct AppFolders {
    QString data;      // the database, the credential and the spreadsheet template
    QString reference; // the user guide and the reference copies of the delivered files
    bool installed = false;
};

// The folder rule. The executable's folder is used as it stands when it holds any delivered file
// (the database, the user guide, the spreadsheet template) and may be written. Otherwise, when the
// installation's shared folder beside it (share/quorva) holds the reference database or the
// guide, the program is installed: the user's data folder holds the data and the shared folder the
// guide. Anything else keeps everything beside the executable, as before. Whether the folder holds
// delivered files decides, not only whether it may be written: root may write to /usr/bin.
AppFolders locate_app_folders(const QString& executable_folder, const QString& user_data_folder);

// The installation's shared folder seen from the folder of an installed executable.
QString installed_reference_folder(const QString& executable_folder);

// The folders in use: the tests' application folder when one is set, else the rule applied once to
// the executable's folder and the user's data folder (QStandardPaths::AppDataLocation, so the
// application's name must be set first).
AppFolders app_folders();

QString app_folder(); // the data folder in use

// The tests' override: one folder for everything, as beside the executable (empty restores the
// rule), or the folders of an installed layout.
void set_app_folder(const QString& folder);
void set_app_folders(const AppFolders& folders);

// Installed, the user's data folder is made (readable by its owner only) and each reference file
// that is not there yet is copied into it; a file that is there is never overwritten. Beside the
// executable nothing is done. Returns what to tell the user when something could not be made.
std::optional<QString> prepare_app_folder(const AppFolders& folders);

QString database_path();   // Velmo.mdb in the data folder
QString user_guide_path(); // QUORVA.html in the reference folder

inline const QString kDatabaseFileName = QStringLiteral("Velmo.mdb");
inline const QString kUserGuideFileName = QStringLiteral("QUORVA.html");
inline const QString kSpreadsheetTemplateFileName = QStringLiteral("Export.xlsx");

// The files the user's data folder starts from, copied from the reference folder.
QStringList reference_file_names();

} // namespace quorva
