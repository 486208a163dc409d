// Speed of the schedule export (a copy of the template with the plan's 54 rows appended, written
// through a temporary file), beside libxlsxwriter writing the same 54 rows into a new workbook.
#include "common/dates.h"
#include "scheduling/export_schedule.h"
#include "scheduling/export_template.h"
#include "scheduling/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace quorva;

namespace {

// Activity k starts k days after 4 March 2024 and lasts k % 6 days; for example, k = 7 lasts 1
// day, from 11 to 12 March. Row 1 has no predecessor, rows 2 to 53 have the number k - 1, and row
// 54 has the text "50, 53", so both kinds of predecessor appear. Only rows 2 to 53 have resources.
QList<ExportRow> plan_rows() {
    QList<ExportRow> rows;
    const QDate first(2024, 3, 4);
    for (int k = 1; k <= 54; ++k) {
        ExportRow row;
        row.activity = QStringLiteral("Requirements activity number %1").arg(k);
        row.duration = k % 6;
        row.start = first.addDays(k);
        row.end = first.addDays(k + k % 6);
        if (k == 54)
            row.predecessor = QStringLiteral("50, 53");
        else if (k > 1)
            row.predecessor = double(k - 1);
        if (k > 1 && k < 54)
            row.resources = QStringLiteral("Analysts - 3");
        rows.append(row);
    }
    return rows;
}

// A folder with the delivered template, optionally filled down to row 2000, and an output folder.
struct Folders {
    QTemporaryDir root;
    QString template_path = root.filePath(QStringLiteral("Export.xlsx"));
    QString out = root.filePath(QStringLiteral("out"));

    // A template_rows of 1 or less keeps the template as delivered. Otherwise rows 2 through
    // template_rows are appended; for example, 2000 gives 1,999 filler rows.
    explicit Folders(int template_rows) {
        QDir().mkpath(out);
        deliver_export_template(template_path);
        if (template_rows <= 1)
            return;
        QList<XlsxRow> filler;
        for (int k = 2; k <= template_rows; ++k)
            filler.append({XlsxCell(QStringLiteral("Earlier activity %1").arg(k)),
                           XlsxCell(double(k % 9)), XlsxCell(QStringLiteral("04/03/2024")),
                           XlsxCell(QStringLiteral("08/03/2024")), XlsxCell(double(k - 1)),
                           XlsxCell(QStringLiteral("Programmers - 4"))});
        const XlsxResult filled = append_rows_to_template(template_path, filler);
        QFile file(template_path);
        // The filled workbook replaces the template only when the append succeeded and the file
        // opened; otherwise the delivered template stays and nothing is reported.
        if (filled.ok && file.open(QIODevice::WriteOnly))
            file.write(filled.workbook);
    }
};

void run_export(benchmark::State& state, int template_rows) {
    Folders folders(template_rows);
    const QList<ExportRow> rows = plan_rows();
    // Every iteration exports from the same template into the same output folder.
    for (auto _ : state) {
        const ExportResult result =
            export_schedule(folders.template_path, rows, folders.out, QStringLiteral("Payroll"));
        // The first failure reports its message and ends the loop.
        if (!result.ok) {
            state.SkipWithError(result.error.toUtf8().constData());
            break;
        }
    }
}

// Target: under 50 ms, and at most twice BM_LibxlsxwriterNewWorkbook.
void BM_ExportDeliveredTemplate(benchmark::State& state) {
    run_export(state, 1);
}
BENCHMARK(BM_ExportDeliveredTemplate)->Unit(benchmark::kMillisecond);

// Target: under 200 ms, compared with BM_LibxlsxwriterNewWorkbook too.
void BM_Export2000RowTemplate(benchmark::State& state) {
    run_export(state, 2000);
}
BENCHMARK(BM_Export2000RowTemplate)->Unit(benchmark::kMillisecond);

// The writer alone, in memory: the delivered template read, the rows appended, the package made.
void BM_AppendRowsInMemory(benchmark::State& state) {
    Folders folders(1);
    QList<XlsxRow> rows;
    // Cells follow the filler's column order. Dates become short-date text, and the predecessor is
    // passed in its own form, so number, text and empty all reach the writer.
    for (const ExportRow& r : plan_rows())
        rows.append({XlsxCell(r.activity), XlsxCell(r.duration),
                     XlsxCell(format_short_date(r.start)), XlsxCell(format_short_date(r.end)),
                     r.predecessor, XlsxCell(r.resources)});
    for (auto _ : state) {
        XlsxResult result = append_rows_to_template(folders.template_path, rows);
        benchmark::DoNotOptimize(result.workbook);
    }
}
BENCHMARK(BM_AppendRowsInMemory)->Unit(benchmark::kMillisecond);

// The yardstick: libxlsxwriter writing the same 54 rows, of the same kinds, into a new workbook;
// and, for scale beside the 2,000-row template, writing 2,054 such rows (the sheet that export
// leaves behind).
void BM_LibxlsxwriterNewWorkbook(benchmark::State& state) {
    QTemporaryDir root;
    const QByteArray path = QFile::encodeName(root.filePath(QStringLiteral("Payroll.xlsx")));
    // UTF-8 copies are made before the timed loop, so only the library's work is measured.
    struct Row {
        QByteArray activity, start, end, predecessor_text, resources;
        double duration;
        double predecessor;
        bool has_predecessor;
    };
    QList<Row> rows;
    for (const ExportRow& r : plan_rows()) {
        Row row{r.activity.toUtf8(),
                format_short_date(r.start).toUtf8(),
                format_short_date(r.end).toUtf8(),
                {},
                r.resources.toUtf8(),
                r.duration,
                0,
                false};
        // A numeric predecessor becomes a number cell, a text one is kept for a string cell, and
        // an empty one leaves column 4 unwritten.
        if (const double* n = std::get_if<double>(&r.predecessor)) {
            row.predecessor = *n;
            row.has_predecessor = true;
        } else if (const QString* t = std::get_if<QString>(&r.predecessor)) {
            row.predecessor_text = t->toUtf8();
        }
        rows.append(row);
    }
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.constData());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        // The plan's 54 rows repeat for larger arguments; with 2054, k = 54 reuses the first plan
        // row. Writing starts at row index 1, so the first sheet row stays unwritten.
        for (int k = 0; k < state.range(0); ++k) {
            const Row& row = rows.at(k % rows.size());
            const auto r = static_cast<lxw_row_t>(k + 1);
            worksheet_write_string(sheet, r, 0, row.activity.constData(), nullptr);
            worksheet_write_number(sheet, r, 1, row.duration, nullptr);
            worksheet_write_string(sheet, r, 2, row.start.constData(), nullptr);
            worksheet_write_string(sheet, r, 3, row.end.constData(), nullptr);
            if (row.has_predecessor)
                worksheet_write_number(sheet, r, 4, row.predecessor, nullptr);
            else if (!row.predecessor_text.isEmpty())
                worksheet_write_string(sheet, r, 4, row.predecessor_text.constData(), nullptr);
            if (!row.resources.isEmpty())
                worksheet_write_string(sheet, r, 5, row.resources.constData(), nullptr);
        }
        // workbook_close is where the file is actually written; an error ends the loop.
        if (workbook_close(workbook) != LXW_NO_ERROR) {
            state.SkipWithError("libxlsxwriter could not write the workbook");
            break;
        }
    }
}
// 2054 is the 2,000-row template plus the plan's 54 rows.
BENCHMARK(BM_LibxlsxwriterNewWorkbook)->Arg(54)->Arg(2054)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
