#pragma once

#include "common/app_paths.h"
#include "scheduling/xlsx_cells.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The spreadsheet export of the detailed plan: the rows written below the template's content into
// "<project name>.xlsx" in a chosen folder.
namespace quorva {

inline const QString kNoProjectSelected = QStringLiteral("No project selected");
// Shown, followed by the path written, after a successful export.
inline const QString kExportCreatedAt = QStringLiteral("Excel file is created at - ");

// The template in the application folder.
QString export_template_path();

// One row of the detailed plan as the export writes it, columns A to F.
struct ExportRow {
    QString activity;     // A, text (empty gives an empty cell)
    double duration = 0;  // B, a number
    QDate start;          // C, text in the short date format (invalid gives an empty cell)
    QDate end;            // D, likewise
    XlsxCell predecessor; // E, a number, a text such as "50, 53", or empty
    QString resources;    // F, text (empty gives an empty cell)
};

enum class ExportFailure {
    None,
    NoProject,            // an empty plan
    InvalidName,          // the project name cannot name a file in the folder
    TemplateMissing,      // the template file is missing or unreadable
    NotAWorkbook,         // the template is not a workbook
    NoRoom,               // the template's first sheet has no room below row 2100
    FolderNotWritable,    // the folder is missing or a file cannot be made in it
    WriteFailed,          // writing the file failed (the previous file stays)
    WouldReplaceTemplate, // the file to write is the template itself
};

struct ExportResult {
    bool ok = false;
    ExportFailure failure = ExportFailure::None;
    QString error; // the reason, a sentence for the user
    QString path;  // the file written
    explicit operator bool() const { return ok; }
};

// The file an export of that project writes into the folder: the folder as given, a "/", the
// project name with its blanks around removed, and ".xlsx". Nothing when the name cannot name a
// file there (empty, "." or "..", holding "/", a control character or a broken character, or too
// long for a file name).
std::optional<QString> export_file_path(const QString& folder, const QString& project_name);

// Writes the rows into a copy of the template, assembled in memory and written through a
// temporary file in the folder that is then renamed over "<name>.xlsx": a failure leaves no file
// behind and an earlier export as it was. An existing file of that name is replaced. Returns the
// path written, or why nothing was written.
ExportResult export_schedule(const QString& template_path, const QList<ExportRow>& rows,
                             const QString& folder, const QString& project_name);

} // namespace quorva
