/*
 * Writes the detailed schedule as a workbook. export_schedule first checks the rows, the file name
 * made from the project, the folder, and that the target is not the template. It then has the rows
 * appended to a copy of the template in memory. Only after that does it save the bytes through
 * QSaveFile, so an earlier file is replaced only by a complete one. Each refusal or failure comes
 * back as an ExportResult with its kind and a message for the user.
 */
#include "scheduling/export_schedule.h"

#include "common/app_paths.h"
#include "common/dates.h"
#include "common/file_paths.h"
#include "common/text.h"
#include "scheduling/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace quorva {

namespace {

// The limit applies to the encoded bytes of the file name, ".xlsx" included, not to the whole
// path.
constexpr qsizetype kMaxFileNameBytes = 255;

ExportResult failed(ExportFailure kind, QString error) {
    ExportResult result;
    result.failure = kind;
    result.error = std::move(error);
    return result;
}

XlsxCell text_cell(const QString& text) {
    // An empty text gives an empty cell rather than a cell that holds empty text.
    return text.isEmpty() ? XlsxCell() : XlsxCell(text);
}

XlsxRow sheet_row(const ExportRow& row) {
    XlsxCell predecessor = row.predecessor;
    // An empty-text predecessor is blanked like the other texts; numbers pass through unchanged.
    if (const QString* text = std::get_if<QString>(&predecessor); text && text->isEmpty())
        predecessor = XlsxCell();
    return {text_cell(row.activity),
            XlsxCell(row.duration),
            text_cell(format_short_date(row.start)),
            text_cell(format_short_date(row.end)),
            predecessor,
            text_cell(row.resources)};
}

bool is_control(QChar c) {
    return c.category() == QChar::Other_Control;
}

ExportFailure export_failure(XlsxFailure failure) {
    switch (failure) {
    case XlsxFailure::TemplateMissing:
        return ExportFailure::TemplateMissing;
    case XlsxFailure::NoRoom:
        return ExportFailure::NoRoom;
    // Only the two kinds with their own handling keep their meaning; every other kind, None
    // included, is reported as NotAWorkbook.
    case XlsxFailure::None:
    case XlsxFailure::NotAWorkbook:
        break;
    }
    return ExportFailure::NotAWorkbook;
}

} // namespace

QString export_template_path() {
    return QDir(app_folder()).filePath(kSpreadsheetTemplateFileName);
}

std::optional<QString> export_file_path(const QString& folder, const QString& project_name) {
    const QString name = trim_blanks(project_name);
    // For example, "  Alpha  " passes as "Alpha", while "a/b" and a name of blanks alone do not.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(u'/') || std::any_of(name.cbegin(), name.cend(), is_control) ||
        !name.isValidUtf16())
        return std::nullopt;
    const QString file = name + QStringLiteral(".xlsx");
    // A 250-byte name plus ".xlsx" makes 255 bytes and passes; a 251-byte name makes 256 and is
    // refused.
    if (QFile::encodeName(file).size() > kMaxFileNameBytes)
        return std::nullopt;
    // Exactly one slash joins them: both "/data" and "/data/" give "/data/Alpha.xlsx".
    return folder.endsWith(u'/') ? folder + file : folder + u'/' + file;
}

ExportResult export_schedule(const QString& template_path, const QList<ExportRow>& rows,
                             const QString& folder, const QString& project_name) {
    // Checked first, so an empty plan is reported as no project whatever the name or folder.
    if (rows.isEmpty())
        return failed(ExportFailure::NoProject, kNoProjectSelected);
    const std::optional<QString> path = export_file_path(folder, project_name);
    if (!path)
        return failed(ExportFailure::InvalidName,
                      QStringLiteral("The project name \"%1\" cannot name a file.")
                          .arg(trim_blanks(project_name)));
    if (!QFileInfo(folder).isDir())
        return failed(ExportFailure::FolderNotWritable,
                      QStringLiteral("The folder \"%1\" does not exist.")
                          .arg(QDir::toNativeSeparators(folder)));
    // Without this check, a template in the chosen folder that has the project's file name would
    // be overwritten by its own copy.
    if (same_file(*path, template_path))
        return failed(ExportFailure::WouldReplaceTemplate,
                      QStringLiteral("The file \"%1\" is the spreadsheet template itself; it is "
                                     "not replaced.")
                          .arg(QDir::toNativeSeparators(*path)));

    QList<XlsxRow> sheet_rows;
    sheet_rows.reserve(rows.size());
    for (const ExportRow& row : rows)
        sheet_rows.append(sheet_row(row));
    // The whole workbook is built in memory before any file is opened, so a bad template leaves
    // the folder untouched.
    const XlsxResult workbook = append_rows_to_template(template_path, sheet_rows);
    if (!workbook)
        return failed(export_failure(workbook.failure), workbook.error);

    // Unbuffered, so that a short write (a full disk) shows in what write() returns: a buffered
    // QSaveFile loses it in the flush and would rename a cut-off file into place.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(ExportFailure::FolderNotWritable,
                      QStringLiteral("The file \"%1\" cannot be written (%2).")
                          .arg(QDir::toNativeSeparators(*path), file.errorString()));
    // Both the bytes written and the file's size must equal the workbook's size. A shortfall with
    // no error code is reported as a possibly full disk.
    if (file.write(workbook.workbook) != workbook.workbook.size() ||
        file.size() != workbook.workbook.size()) {
        const QString why =
            file.error() == QFileDevice::NoError
                ? QStringLiteral("only part of it could be written; the disk may be full")
                : file.errorString();
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return failed(ExportFailure::WriteFailed,
                      QStringLiteral("The file \"%1\" could not be written (%2).")
                          .arg(QDir::toNativeSeparators(*path), why));
    }
    // Commit renames the temporary file over the target; until this point, an earlier file of that
    // name stays as it was.
    if (!file.commit())
        return failed(ExportFailure::WriteFailed,
                      QStringLiteral("The file \"%1\" could not be written (%2).")
                          .arg(QDir::toNativeSeparators(*path), file.errorString()));
    ExportResult result;
    result.ok = true;
    result.path = *path;
    return result;
}

} // namespace quorva
