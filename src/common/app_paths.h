#pragma once

#include <QString>

// The application folder: the folder of the executable, which holds the database, the user guide
// and the spreadsheet template. Tests point it at a temporary folder.
namespace quorva {

QString app_folder();
void set_app_folder(const QString& folder); // empty restores the executable's folder

QString database_path();   // Velmo.mdb in the application folder
QString user_guide_path(); // QUORVA.html in the application folder

inline const QString kDatabaseFileName = QStringLiteral("Velmo.mdb");
inline const QString kUserGuideFileName = QStringLiteral("QUORVA.html");

} // namespace quorva
