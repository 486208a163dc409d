/*
 * Opens a workbook held in memory as a ZIP package, finds the part of the first sheet it lists,
 * hands that sheet's XML to append_rows_to_sheet and saves the package with the new sheet. The
 * lookup follows relationship parts in a fixed order. It goes from the package root's
 * relationships to the workbook part, from the workbook to the r:id of its first sheet, and from
 * the workbook's own relationships to that sheet's part. The lookup helpers return an empty
 * optional and leave the reason in a string the caller passes in. append_rows_to_workbook turns
 * each reason into an XlsxResult that carries a sentence for the user.
 */
#include "scheduling/xlsx_writer.h"

#include "scheduling/xlsx_sheet.h"
#include "scheduling/xlsx_xml.h"
#include "scheduling/xlsx_zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <optional>

namespace quorva {

namespace {

using xlsx::ZipPackage;

// One Relationship element of a .rels part: its Id, Type and Target attributes as read, and
// whether TargetMode is External; an absent attribute comes out as an empty string.
struct Relationship {
    QString id;
    QString type;
    QString target;
    bool external = false;
};

// Builds a result that is not ok: ok stays false from XlsxResult's default and the workbook stays
// empty.
XlsxResult failure(XlsxFailure kind, QString error) {
    XlsxResult result;
    result.failure = kind;
    result.error = std::move(error);
    return result;
}

// Every problem with the package's structure shares the NotAWorkbook kind; the reason is set
// inside one fixed sentence.
XlsxResult not_a_workbook(const QString& why) {
    return failure(XlsxFailure::NotAWorkbook,
                   QStringLiteral("The spreadsheet template is not a workbook (%1).").arg(why));
}

// Collects every element whose local name is Relationship, at any depth and with any prefix, in
// document order.
std::optional<QList<Relationship>> read_relationships(const QByteArray& xml) {
    QList<Relationship> relationships;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"Relationship") {
            const QXmlStreamAttributes a = reader.attributes();
            relationships.append({a.value(QLatin1String("Id")).toString(),
                                  a.value(QLatin1String("Type")).toString(),
                                  a.value(QLatin1String("Target")).toString(),
                                  a.value(QLatin1String("TargetMode")) == u"External"});
        }
    }
    // A parse error anywhere discards the relationships already read, so the whole part counts as
    // unreadable.
    if (reader.hasError())
        return std::nullopt;
    return relationships;
}

// The part a relationship of the part in source_folder points to ("" for the package itself).
std::optional<QString> resolve_target(const QString& source_folder, const QString& target) {
    // Target is a URI reference, so percent escapes are decoded before the path is built.
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    // A leading slash makes the target relative to the package root; otherwise it is relative to
    // the source part's folder, e.g. folder "xl/" and target "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml".
    path = path.startsWith(u'/') ? path.mid(1) : source_folder + path;
    path = QDir::cleanPath(path);
    // After cleanPath collapses "." and ".." segments, a path that climbs above the root (e.g.
    // "xl/../../x" becomes "../x") is refused.
    if (path.isEmpty() || path.startsWith(QLatin1String("../")) || path == QLatin1String(".."))
        return std::nullopt;
    return path;
}

// The folder with its trailing slash: "xl/workbook.xml" gives "xl/", and a part at the root gives
// "".
QString folder_of(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A part's relationships sit in a _rels folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels", and a root part "a.xml" gives "_rels/a.xml.rels".
QString relationships_part(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return folder_of(part) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

// The relationship id of the first sheet in the workbook's list of sheets.
std::optional<QString> first_sheet_id(const QByteArray& workbook_xml) {
    // Only a sheet element inside a main-namespace sheets element counts, and only the first one
    // decides. If it has no relationship id, the result is empty rather than the next sheet's id.
    // A parse error ends the loop with no result.
    QXmlStreamReader reader(workbook_xml);
    bool in_sheets = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"sheets")
            in_sheets = false;
        if (!reader.isStartElement())
            continue;
        const bool main = xlsx::is_main_namespace(reader.namespaceUri().toUtf8());
        if (main && reader.name() == u"sheets") {
            in_sheets = true;
        } else if (main && in_sheets && reader.name() == u"sheet") {
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                // The r:id attribute is matched by its local name and a namespace URI that ends in
                // "relationships", whatever prefix the document uses.
                if (a.name() == u"id" && a.namespaceUri().endsWith(u"relationships"))
                    return a.value().toString();
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Finds the part of the first sheet; on failure says why.
std::optional<QString> first_sheet_part(ZipPackage& package, QString& why) {
    // The package's own relationships always live at this fixed name; a missing part and an
    // unreadable one give the same reason.
    const std::optional<QByteArray> root = package.read(QStringLiteral("_rels/.rels"));
    const auto root_relationships = root ? read_relationships(*root) : std::nullopt;
    if (!root_relationships) {
        why = QStringLiteral("it has no readable package relationships");
        return std::nullopt;
    }
    std::optional<QString> workbook_part;
    for (const Relationship& r : *root_relationships) {
        // The first internal officeDocument relationship names the workbook. It is resolved
        // against the root, hence the empty folder. A target that resolves outside the package
        // leaves workbook_part empty, and that is reported as no workbook part.
        if (!r.external && r.type.endsWith(QLatin1String("/officeDocument"))) {
            workbook_part = resolve_target(QString(), r.target);
            break;
        }
    }
    const std::optional<QByteArray> workbook =
        workbook_part ? package.read(*workbook_part) : std::nullopt;
    if (!workbook) {
        why = QStringLiteral("it has no workbook part");
        return std::nullopt;
    }
    const std::optional<QString> id = first_sheet_id(*workbook);
    if (!id) {
        why = QStringLiteral("its workbook lists no sheet");
        return std::nullopt;
    }
    const std::optional<QByteArray> rels = package.read(relationships_part(*workbook_part));
    const auto relationships = rels ? read_relationships(*rels) : std::nullopt;
    if (!relationships) {
        why = QStringLiteral("its workbook has no readable relationships");
        return std::nullopt;
    }
    // Only the first relationship whose Id matches is considered. It must be internal and of type
    // worksheet, resolve inside the package and name a part the package holds.
    for (const Relationship& r : *relationships) {
        if (r.id != *id)
            continue;
        if (r.external || !r.type.endsWith(QLatin1String("/worksheet"))) {
            why = QStringLiteral("its first sheet is not a worksheet");
            return std::nullopt;
        }
        std::optional<QString> part = resolve_target(folder_of(*workbook_part), r.target);
        if (!part || !package.contains(*part)) {
            why = QStringLiteral("its first sheet is missing");
            return std::nullopt;
        }
        return part;
    }
    // No relationship of the workbook carries the first sheet's id.
    why = QStringLiteral("its first sheet is missing");
    return std::nullopt;
}

} // namespace

// Steps run in order: open, locate, read, append, replace, save. Any failure returns at once, and
// the bytes passed in are never changed.
XlsxResult append_rows_to_workbook(const QByteArray& workbook, const QList<XlsxRow>& rows) {
    ZipPackage package(workbook);
    if (!package.is_open())
        return not_a_workbook(QStringLiteral("it is not a ZIP package: %1").arg(package.error()));
    QString why;
    const std::optional<QString> sheet_part = first_sheet_part(package, why);
    if (!sheet_part)
        return not_a_workbook(why);
    const std::optional<QByteArray> sheet = package.read(*sheet_part);
    if (!sheet)
        return not_a_workbook(package.error());
    xlsx::SheetAppend appended = xlsx::append_rows_to_sheet(*sheet, rows);
    if (appended.failure == xlsx::SheetFailure::Malformed)
        return not_a_workbook(
            QStringLiteral("its first sheet cannot be read: %1").arg(appended.error));
    // Lack of room keeps its own failure kind so the caller can tell it apart from a broken
    // template.
    if (appended.failure == xlsx::SheetFailure::NoRoom)
        return failure(XlsxFailure::NoRoom,
                       QStringLiteral("The spreadsheet template has no room for the rows: %1.")
                           .arg(appended.error));
    // When the new XML is byte for byte the sheet as read, the part is left as it is in the
    // package.
    if (appended.xml != *sheet && !package.replace(*sheet_part, std::move(appended.xml)))
        return not_a_workbook(package.error());
    std::optional<QByteArray> saved = package.save();
    if (!saved)
        return not_a_workbook(package.error());
    XlsxResult result;
    result.ok = true;
    result.workbook = std::move(*saved);
    // The first appended row lies just below the last used one: last used row 12 gives 13, and an
    // empty sheet (0) gives row 1.
    result.first_row = appended.last_used_row + 1;
    return result;
}

XlsxResult append_rows_to_template(const QString& template_path, const QList<XlsxRow>& rows) {
    QFile file(template_path);
    // Checking isFile before opening means an absent path or a folder reads as missing rather than
    // as a read error; both cases are still TemplateMissing.
    if (!QFileInfo(template_path).isFile())
        return failure(XlsxFailure::TemplateMissing,
                       QStringLiteral("The spreadsheet template \"%1\" is missing.")
                           .arg(QDir::toNativeSeparators(template_path)));
    if (!file.open(QIODevice::ReadOnly))
        return failure(XlsxFailure::TemplateMissing,
                       QStringLiteral("The spreadsheet template \"%1\" cannot be read (%2).")
                           .arg(QDir::toNativeSeparators(template_path), file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();
    // The file's bytes then go through the same in-memory path as append_rows_to_workbook.
    return append_rows_to_workbook(bytes, rows);
}

} // namespace quorva
