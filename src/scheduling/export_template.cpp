/*
 * Builds the delivered spreadsheet template from XML parts compiled into the program's resources,
 * and writes it to disk when no file is at the target. build_export_template reads each part named
 * in kParts from ":/export_template/", strips its comments and its indentation with pack_xml, and
 * zips the parts in list order. deliver_export_template calls it only when the target path does
 * not exist yet. It then writes through a temporary file beside the target and renames that file
 * into place.
 */
#include "scheduling/export_template.h"

#include "scheduling/xlsx_xml.h"
#include "scheduling/xlsx_zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this file-scope wrapper registers the
// resource collection before build_export_template reads from it.
static void init_export_template_resources() {
    Q_INIT_RESOURCE(export_template);
}

namespace quorva {

namespace {

// The parts of the template, in the order they are packed.
const char* const kParts[] = {
    "[Content_Types].xml",        "_rels/.rels",   "xl/workbook.xml",
    "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/sharedStrings.xml",
    "xl/worksheets/sheet1.xml",
};

// The XML of a part without its comments and the indentation between elements (the text of a
// "t" element, a cell's text, is kept as it is).
std::optional<QByteArray> pack_xml(const QByteArray& source) {
    xlsx::XmlScanner scanner(source);
    QByteArray packed;
    packed.reserve(source.size());
    // Holds the local names of start tags not yet closed, so a blank text can be judged by its
    // enclosing element. In "<t> </t>" the blank is kept because open.last() is "t"; in "<row>\n
    // <c>" it is dropped.
    QList<QByteArrayView> open;
    while (scanner.next()) {
        const xlsx::XmlToken& t = scanner.token();
        const QByteArrayView bytes = QByteArrayView(source).sliced(t.begin, t.end - t.begin);
        // Self-closing tags push nothing, since no end tag will pop them.
        if (t.kind == xlsx::XmlTokenKind::StartTag && !t.self_closing)
            open.append(t.local_name);
        else if (t.kind == xlsx::XmlTokenKind::EndTag && !open.isEmpty())
            open.removeLast();
        if (t.kind == xlsx::XmlTokenKind::Other && bytes.startsWith("<!--"))
            continue;
        if (t.kind == xlsx::XmlTokenKind::Text && bytes.trimmed().isEmpty() &&
            (open.isEmpty() || open.last() != "t"))
            continue;
        packed.append(bytes);
    }
    // A scan failure discards the whole part, so a malformed part fails the build rather than
    // yielding a truncated part.
    if (scanner.failed())
        return std::nullopt;
    return packed;
}

} // namespace

std::optional<QByteArray> build_export_template() {
    init_export_template_resources();
    QList<xlsx::ZipPart> parts;
    // A part missing from the resources, or one that fails to scan, ends the build with nothing;
    // no partial workbook is zipped.
    for (const char* name : kParts) {
        QFile file(QStringLiteral(":/export_template/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        std::optional<QByteArray> packed = pack_xml(file.readAll());
        if (!packed)
            return std::nullopt;
        parts.append({QLatin1String(name), *packed});
    }
    return xlsx::zip_parts(parts);
}

TemplateDelivery deliver_export_template(const QString& path) {
    TemplateDelivery result;
    const QFileInfo target(path);
    // Any existing file counts as success with created left false; its contents are neither read
    // nor checked.
    if (target.exists()) {
        result.ok = true;
        return result;
    }
    const std::optional<QByteArray> workbook = build_export_template();
    if (!workbook) {
        result.error = QStringLiteral("The delivered spreadsheet template cannot be built.");
        return result;
    }
    if (!QDir().mkpath(target.absolutePath())) {
        result.error = QStringLiteral("Cannot create the folder '%1'.").arg(target.absolutePath());
        return result;
    }
    QString temporary_path;
    {
        // QTemporaryFile replaces "XXXXXX" with unique characters. setAutoRemove(false) keeps the
        // file after this scope closes it, so it can still be renamed or removed below.
        QTemporaryFile temporary(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        temporary.setAutoRemove(false);
        if (!temporary.open()) {
            result.error = temporary.errorString();
            return result;
        }
        temporary_path = temporary.fileName();
        if (temporary.write(*workbook) != workbook->size() || !temporary.flush())
            result.error = temporary.errorString();
    }
    if (result.error.isEmpty()) {
        // QTemporaryFile creates owner-only files, so the usual read access for group and others
        // is granted before the rename.
        QFile::setPermissions(temporary_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // rename() does not replace: a template that appeared meanwhile is kept.
        if (!QFile::rename(temporary_path, target.absoluteFilePath()))
            result.error = QStringLiteral("Cannot write the spreadsheet template '%1'.")
                               .arg(target.absoluteFilePath());
    }
    // Any failure after the temporary was created removes it, so only a completely written and
    // renamed template ever remains.
    if (!result.error.isEmpty()) {
        QFile::remove(temporary_path);
        return result;
    }
    result.ok = true;
    result.created = true;
    return result;
}

} // namespace quorva
