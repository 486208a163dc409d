// Renders the picture of the user guide's export section: the worked example (100 person days,
// 2 analysts, 4 programmers from Monday 2 January 2006, no holidays) exported from the scheduling
// window's "Detailed Schedule" tab into a copy of the delivered template, read back from the file
// and painted as a spreadsheet shows its first sheet: column letters, row numbers, grid lines, the
// columns' widths, bold cells, numbers to the right and the frozen heading row.
// Usage: quorva_export_picture <file.png> [rows]   (every row of the sheet unless given; runs
// offscreen unless QT_QPA_PLATFORM says otherwise)
#include "common/clock.h"
#include "common/dates.h"
#include "scheduling/detailed_schedule_tab.h"
#include "scheduling/export_plan_rows.h"
#include "scheduling/export_schedule.h"
#include "scheduling/export_template.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule.h"
#include "scheduling/xlsx_zip.h"
#include "support/test_app_folder.h"
#include "tst_xlsx_support.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>

using namespace quorva;
using namespace xlsx_test;

namespace {

// read_sheet and read_look both look only at this part, so the picture only ever shows this one
// sheet.
const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
// Pixel height of every painted row; row 0 holds the column letters, so sheet row r is painted at
// y = r * 20.
constexpr int kRowHeight = 20;
// Pixel width of the row-number column; cell x positions are counted from this edge.
constexpr int kRowHeadWidth = 36;
constexpr double kDefaultWidth = 8.43; // characters, a spreadsheet's default column

// The insert only lines up if kEffortColumns, default_efforts and kPhaseCount all have the same
// number of entries: the placeholders are one for the id, then kPhaseCount for the efforts, then
// three more.
void seed(TestAppFolder& folder) {
    folder.exec(
        QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                       "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
        {QStringLiteral("P1"), QStringLiteral("Library"), QStringLiteral("Function Points"), 100});
    QStringList columns(kEffortColumns.begin(), kEffortColumns.end());
    QVariantList values{QStringLiteral("P1")};
    for (const float effort : default_efforts(100))
        values << double(effort);
    values << 2 << 4 << to_db_date(QDate(2006, 1, 2));
    folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id, %1, fqm_xv_anals, "
                               "fqm_xv_pgmrs, fqm_xv_prj_stdt) values (?%2, ?, ?, ?)")
                    .arg(columns.join(u','), QStringLiteral(", ?").repeated(kPhaseCount)),
                values);
}

// How the sheet is laid out: the widths of its columns A to F in characters, and the style
// indexes whose font is bold.
struct SheetLook {
    // Each column starts at the default width, and only columns named by a col element get another
    // width; index 0 is column A.
    QList<double> widths = QList<double>(kXlsxColumns, kDefaultWidth);
    // The indexes are kept as decimal strings because paint_sheet looks up a cell's style text in
    // this set.
    QSet<QString> bold_styles;
};

// Unzips the workbook and scans two parts: the sheet's col elements for widths and styles.xml for
// the cell formats that use a bold font. If the zip cannot be read, the defaults are returned
// unchanged: every column 8.43 characters wide and nothing bold.
SheetLook read_look(const QByteArray& workbook) {
    SheetLook look;
    const std::optional<QList<xlsx::ZipPart>> parts = xlsx::unzip_parts(workbook);
    if (!parts)
        return look;
    for (const auto& [name, bytes] : *parts) {
        QXmlStreamReader xml(bytes);
        if (name == kSheetPart) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement() || xml.name() != u"col")
                    continue;
                const auto attributes = xml.attributes();
                const int first = attributes.value(QLatin1String("min")).toInt();
                const int last = attributes.value(QLatin1String("max")).toInt();
                const double width = attributes.value(QLatin1String("width")).toDouble();
                // A col element covers columns min to max, counted from 1; e.g. min 5, max 10 with
                // six columns sets only E and F. A missing min reads as 0 and is skipped by the
                // lower bound.
                for (int column = first; column <= last && column <= kXlsxColumns; ++column)
                    if (column >= 1)
                        look.widths[column - 1] = width;
            }
        } else if (name == QStringLiteral("xl/styles.xml")) {
            // Fonts in order, whether each is bold; then the cell formats naming a font.
            QList<bool> fonts;
            // Holds the name of the list most recently opened, so font and xf elements belong to
            // that list; cellStyleXfs is tracked only so that its own xf elements are not counted
            // as cell formats.
            QString section;
            // Position of the next xf inside cellXfs, which is the number a cell names as its
            // style.
            int xf = 0;
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                const QStringView element = xml.name();
                if (element == u"fonts" || element == u"cellXfs" || element == u"cellStyleXfs")
                    section = element.toString();
                else if (section == u"fonts" && element == u"font")
                    fonts.append(false);
                else if (section == u"fonts" && element == u"b" && !fonts.isEmpty())
                    fonts.last() = xml.attributes().value(QLatin1String("val")) != u"0";
                else if (section == u"cellXfs" && element == u"xf") {
                    const int font = xml.attributes().value(QLatin1String("fontId")).toInt();
                    // A missing fontId reads as 0; an id past the fonts read so far is taken as
                    // not bold.
                    if (font < fonts.size() && fonts.at(font))
                        look.bold_styles.insert(QString::number(xf));
                    // Every xf is counted, bold or not, so that xf stays equal to the format's
                    // position in cellXfs.
                    ++xf;
                }
            }
        }
    }
    return look;
}

QString column_letter(int column) {
    // Only gives single letters, enough for columns up to 26.
    return QString(QChar(u'A' + column - 1));
}

// Paints sheet rows 1 to last_row on a white image, with a grey row of column letters above them
// and a grey column of row numbers on their left.
QImage paint_sheet(const ReadSheet& sheet, const SheetLook& look, int last_row) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font);
    QList<int> widths;
    int total = kRowHeadWidth;
    for (const double characters : look.widths) {
        // Pixel width of a column: its width in characters times the advance of '0', plus 5; e.g.
        // 8.43 characters with a 7-pixel '0' gives int(59.01 + 5) = 64.
        widths.append(int(characters * metrics.horizontalAdvance(u'0') + 5));
        total += widths.last();
    }
    // The height holds the letter row plus last_row sheet rows; the extra pixel in each direction
    // keeps the last grid lines inside the image.
    QImage image(total + 1, (last_row + 1) * kRowHeight + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QColor head(0xee, 0xee, 0xee);
    const QColor grid(0xd0, 0xd0, 0xd0);

    // The heads of the columns and of the rows.
    painter.fillRect(0, 0, total, kRowHeight, head);
    painter.fillRect(0, 0, kRowHeadWidth, (last_row + 1) * kRowHeight, head);
    painter.setFont(font);
    painter.setPen(Qt::darkGray);
    int x = kRowHeadWidth;
    for (int c = 0; c < kXlsxColumns; ++c) {
        painter.drawText(QRect(x, 0, widths.at(c), kRowHeight), Qt::AlignCenter,
                         column_letter(c + 1));
        x += widths.at(c);
    }
    for (int row = 1; row <= last_row; ++row)
        painter.drawText(QRect(0, row * kRowHeight, kRowHeadWidth, kRowHeight), Qt::AlignCenter,
                         QString::number(row));

    // The grid.
    painter.setPen(grid);
    // Draws last_row + 2 horizontal lines: the top edge, the line under the letter row, and one
    // under each sheet row.
    for (int row = 0; row <= last_row + 1; ++row)
        painter.drawLine(0, row * kRowHeight, total, row * kRowHeight);
    painter.drawLine(0, 0, 0, (last_row + 1) * kRowHeight);
    x = kRowHeadWidth;
    painter.drawLine(x, 0, x, (last_row + 1) * kRowHeight);
    for (const int width : widths) {
        x += width;
        painter.drawLine(x, 0, x, (last_row + 1) * kRowHeight);
    }

    // The cells: texts to the left, numbers to the right, bold where the style says so.
    painter.setPen(Qt::black);
    // Rows are looked up by row number in ascending order, so the loop stops at the first row past
    // last_row.
    for (auto row = sheet.rows.cbegin(); row != sheet.rows.cend() && row.key() <= last_row; ++row) {
        for (auto cell = row.value().cbegin(); cell != row.value().cend(); ++cell) {
            // Cells are keyed by column number; those outside 1 to kXlsxColumns have no column to
            // paint in.
            if (cell.key() < 1 || cell.key() > kXlsxColumns)
                continue;
            const XlsxCell& value = cell.value().value;
            QString text;
            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
            // Numbers are shown with up to 15 significant digits and aligned right; any value that
            // is neither a number nor text leaves the text empty, so the cell is skipped.
            if (const double* number = std::get_if<double>(&value)) {
                text = QString::number(*number, 'g', 15);
                align = Qt::AlignRight | Qt::AlignVCenter;
            } else if (const QString* shown = std::get_if<QString>(&value)) {
                text = *shown;
            }
            if (text.isEmpty())
                continue;
            int left = kRowHeadWidth;
            // The cell's left edge is the row-number column plus the widths of every column before
            // it.
            for (int c = 1; c < cell.key(); ++c)
                left += widths.at(c - 1);
            painter.setFont(look.bold_styles.contains(cell.value().style) ? bold : font);
            // A 3-pixel margin on each side; overlong text is cut with an ellipsis using the plain
            // font's metrics, even when the cell is drawn bold.
            const QRect box(left + 3, row.key() * kRowHeight, widths.at(cell.key() - 1) - 6,
                            kRowHeight);
            painter.drawText(box, int(align),
                             metrics.elidedText(text, Qt::ElideRight, box.width()));
        }
    }

    // The frozen heading row: a firmer line under it.
    painter.setPen(QPen(Qt::darkGray, 2));
    // At y = 2 rows, i.e. under sheet row 1, which is the heading row.
    painter.drawLine(0, 2 * kRowHeight, total, 2 * kRowHeight);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    // The platform is set before QApplication is built, and only when the caller has not chosen
    // one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool counted = true;
    // No second argument means 0, which paints every row; text that is not a number clears
    // counted.
    const int wanted = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt(&counted) : 0;
    // Usage errors exit with 2; every other failure below exits with 1.
    if (argc < 2 || argc > 3 || !counted || wanted < 0) {
        std::fprintf(stderr, "usage: quorva_export_picture <file.png> [rows]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);

    // Pins the clock to 1 February 2006 at 10:00, so every run sees the same moment.
    set_fixed_now(QDateTime(QDate(2006, 2, 1), QTime(10, 0)));
    // The folder has to exist and be seeded before the window is built, because the window reads
    // the seeded project and schedule.
    TestAppFolder folder;
    seed(folder);
    // The template is delivered first, since export_schedule copies it from
    // export_template_path().
    const TemplateDelivery delivered = deliver_export_template(export_template_path());
    if (!delivered.ok) {
        std::fprintf(stderr, "cannot deliver the template: %s\n", qPrintable(delivered.error));
        return 1;
    }

    // The plan as the detailed tab shows it, exported as the tab exports it.
    Schedule window;
    window.schedule_tabs->setCurrentIndex(Schedule::kDetailedTab);
    QTemporaryDir out;
    // The rows and the project name come from the window, just as the tab's own export gets them;
    // the file goes into the temporary directory, which is removed when main returns.
    const ExportResult exported =
        export_schedule(export_template_path(), export_rows(window.detailed_plan()), out.path(),
                        window.detailed->txt_prjname->text());
    if (!exported) {
        std::fprintf(stderr, "the export failed: %s\n", qPrintable(exported.error));
        return 1;
    }
    QFile file(exported.path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(exported.path));
        return 1;
    }
    const QByteArray workbook = file.readAll();
    const ReadSheet sheet = read_sheet(workbook, kSheetPart);
    // An empty sheet counts as a failure as well, because it has no last row to paint up to.
    if (!sheet.error.isEmpty() || sheet.rows.isEmpty()) {
        std::fprintf(stderr, "cannot read the exported sheet: %s\n", qPrintable(sheet.error));
        return 1;
    }
    // A requested count is clipped to the sheet's last row number; e.g. asking for 500 rows of a
    // sheet ending at row 60 paints 60.
    const int last_row = wanted > 0 ? std::min(wanted, sheet.rows.lastKey()) : sheet.rows.lastKey();
    if (!paint_sheet(sheet, read_look(workbook), last_row).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // On success only the path of the picture is printed.
    std::printf("%s\n", qPrintable(path));
    return 0;
}
