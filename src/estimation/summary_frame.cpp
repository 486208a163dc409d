/*
 * Builds the summary grid of figure boxes and shows the texts the estimate window passes in. The
 * constructor creates one row of Low, Average, High and Total boxes per component type and stores
 * each box through a pointer table into its named member. It then adds five figure lines below the
 * grid and leaves only the productivity box enabled. count_boxes() and total_boxes() return those
 * members in row order, and show_summary fills them by index. An event filter on the productivity
 * box emits productivity_left when focus leaves it.
 */
#include "estimation/summary_frame.h"

#include "common/box_behaviour.h"
#include "common/controls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace quorva {

namespace {

QLineEdit* figure_box(QWidget* parent, const QString& name) {
    // Figure boxes are disabled and right-aligned; the constructor re-enables the productivity box
    // alone.
    QLineEdit* box = make_box(name, 0, parent);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLabel* label(QWidget* parent, const QString& text) {
    return make_label(text, nullptr, parent);
}

const std::array<QString, 4> kColumnNames{QStringLiteral("Low"), QStringLiteral("Average"),
                                          QStringLiteral("High"), QStringLiteral("Total")};

} // namespace

SummaryFrame::SummaryFrame(QWidget* parent) : QGroupBox(QStringLiteral("Summary"), parent) {
    setObjectName(QStringLiteral("Fr_Summary"));
    auto* grid = new QGridLayout(this);

    const QStringList headings{QStringLiteral("Type Of Component"), QStringLiteral("Low"),
                               QStringLiteral("Average"), QStringLiteral("High"),
                               QStringLiteral("  Total")};
    for (int column = 0; column < headings.size(); ++column)
        grid->addWidget(label(this, headings[column]), 0, column);

    const QStringList rowLabels{QStringLiteral("External Input"), QStringLiteral("External_Output"),
                                QStringLiteral("External Query"),
                                QStringLiteral("Internal Logical Files"),
                                QStringLiteral("  External Interface Files")};
    // Pointers to the members in row-major order, four per row, so cells[row * 4 + column] reaches
    // that box; for example, row 2, column 1 is index 9, Txt_Avg2.
    std::array<QLineEdit**, 20> cells{
        &Txt_Low,    &Txt_Avg,    &Txt_High, &Txt_Total, &Txt_Low1,   &Txt_Avg1,  &Txt_High1,
        &Txt_Total1, &Txt_Low2,   &Txt_Avg2, &Txt_High2, &Txt_Total2, &Txt_Low3,  &Txt_Avg3,
        &Txt_High3,  &Txt_Total3, &Txt_Low4, &Txt_Avg4,  &Txt_High4,  &Txt_Total4};
    const QStringList stems{QStringLiteral("Txt_Low"), QStringLiteral("Txt_Avg"),
                            QStringLiteral("Txt_High"), QStringLiteral("Txt_Total")};
    for (int row = 0; row < kTypeCount; ++row) {
        QLabel* caption = label(this, rowLabels[row]);
        grid->addWidget(caption, row + 1, 0);
        // Row 0 has no suffix and row n uses n, so the object names match the members: Txt_Low,
        // Txt_Low1, and so on.
        const QString suffix = row == 0 ? QString() : QString::number(row);
        for (int column = 0; column < 4; ++column) {
            QLineEdit* box = figure_box(this, stems[column] + suffix);
            *cells[row * 4 + column] = box;
            grid->addWidget(box, row + 1, column + 1);
        }
        // The row caption is buddied to that row's Low box.
        caption->setBuddy(*cells[row * 4]);
        // Each box is named by its row and column, so a screen reader tells them apart.
        for (int column = 0; column < 4; ++column)
            (*cells[row * 4 + column])
                ->setAccessibleName(kComponentTypes[row] + u' ' + kColumnNames[column]);
    }

    // Below the grid, in the total column.
    struct Line {
        QString caption;
        QString name;
        QLineEdit** box;
    };
    // Each caption spans columns 0 to 3 and its box sits in the total column 4, in the rows after
    // the type rows from kTypeCount + 1 on.
    const std::array<Line, 5> lines{{
        {QStringLiteral("Total No Of Unadjusted FP"), QStringLiteral("Txt_total_UFP"),
         &Txt_total_UFP},
        {QStringLiteral("Value Adjustment Factor"), QStringLiteral("Txt_VAF"), &Txt_VAF},
        {QStringLiteral("Total adjusted FP"), QStringLiteral("Txt_Adj_FP"), &Txt_Adj_FP},
        {QStringLiteral(" Productivity FP/PD"), QStringLiteral("Txt_Productivity"),
         &Txt_Productivity},
        {QStringLiteral("Estimated  Effort In Person Days"), QStringLiteral("Txt_Per_Days"),
         &Txt_Per_Days},
    }};
    for (int i = 0; i < int(lines.size()); ++i) {
        QLabel* caption = label(this, lines[i].caption);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *lines[i].box = figure_box(this, lines[i].name);
        caption->setBuddy(*lines[i].box);
        grid->addWidget(caption, kTypeCount + 1 + i, 0, 1, 4);
        grid->addWidget(*lines[i].box, kTypeCount + 1 + i, 4);
        // Only the productivity caption is coloured.
        if (lines[i].box == &Txt_Productivity)
            caption->setStyleSheet(QStringLiteral("color: #ff8000;"));
    }

    // The productivity box is limited to five typed characters, selects its text on focus, and is
    // watched by eventFilter.
    Txt_Productivity->setEnabled(true);
    limit_length(Txt_Productivity, 5);
    select_all_on_focus(Txt_Productivity);
    Txt_Productivity->installEventFilter(this);
}

std::array<QLineEdit*, kTypeCount * kComplexityCount> SummaryFrame::count_boxes() const {
    // The Total boxes are left out, so index is type * 3 + complexity; for example, Txt_Avg1 is 1
    // * 3 + 1 = 4.
    return {Txt_Low,   Txt_Avg,  Txt_High, Txt_Low1,  Txt_Avg1, Txt_High1, Txt_Low2, Txt_Avg2,
            Txt_High2, Txt_Low3, Txt_Avg3, Txt_High3, Txt_Low4, Txt_Avg4,  Txt_High4};
}

std::array<QLineEdit*, kTypeCount> SummaryFrame::total_boxes() const {
    return {Txt_Total, Txt_Total1, Txt_Total2, Txt_Total3, Txt_Total4};
}

void SummaryFrame::show_summary(const SummaryTexts& summary) {
    // summary.counts must follow the order of count_boxes and rowTotals the order of total_boxes.
    const auto counts = count_boxes();
    for (int i = 0; i < int(counts.size()); ++i)
        counts[i]->setText(summary.counts[i]);
    const auto totals = total_boxes();
    for (int i = 0; i < int(totals.size()); ++i)
        totals[i]->setText(summary.rowTotals[i]);
    Txt_total_UFP->setText(summary.unadjusted);
    Txt_Adj_FP->setText(summary.adjusted);
    Txt_Per_Days->setText(summary.personDays);
}

void SummaryFrame::show_factor(const QString& factor) {
    Txt_VAF->setText(factor);
}

void SummaryFrame::show_productivity(const QString& productivity) {
    set_text_in_full(Txt_Productivity, productivity);
}

QString SummaryFrame::productivity_text() const {
    return Txt_Productivity->text();
}

bool SummaryFrame::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box, not switching to another application or opening its context menu.
    if (watched == Txt_Productivity && event->type() == QEvent::FocusOut) {
        // The cast holds because FocusOut events are QFocusEvent.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit productivity_left();
    }
    // The event is always passed on, so the box still handles its own focus-out.
    return QGroupBox::eventFilter(watched, event);
}

} // namespace quorva
