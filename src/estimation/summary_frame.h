#pragma once

#include "estimation/counting.h"

#include <QGroupBox>
#include <array>

class QLineEdit;

namespace quorva {

// The frame "Summary" of the estimate: the count grid by type and complexity with the weighted
// row totals, the unadjusted size, the value adjustment factor, the adjusted size, the
// productivity (the one box the user types in) and the effort in person days. It shows what the
// window computed; the window owns the figures.
class SummaryFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SummaryFrame(QWidget* parent = nullptr);

    // Fills the count, total, unadjusted, adjusted and effort boxes; the factor and productivity
    // boxes keep their texts.
    void show_summary(const SummaryTexts& summary);
    void show_factor(const QString& factor);
    // Shows a productivity in full, even when it is longer than the box's typing limit.
    void show_productivity(const QString& productivity);
    QString productivity_text() const;

    // The grid, row by row: counts of "Low", "Average", "High", then the row total.
    QLineEdit* Txt_Low = nullptr;
    QLineEdit* Txt_Avg = nullptr;
    QLineEdit* Txt_High = nullptr;
    QLineEdit* Txt_Total = nullptr;
    QLineEdit* Txt_Low1 = nullptr;
    QLineEdit* Txt_Avg1 = nullptr;
    QLineEdit* Txt_High1 = nullptr;
    QLineEdit* Txt_Total1 = nullptr;
    QLineEdit* Txt_Low2 = nullptr;
    QLineEdit* Txt_Avg2 = nullptr;
    QLineEdit* Txt_High2 = nullptr;
    QLineEdit* Txt_Total2 = nullptr;
    QLineEdit* Txt_Low3 = nullptr;
    QLineEdit* Txt_Avg3 = nullptr;
    QLineEdit* Txt_High3 = nullptr;
    QLineEdit* Txt_Total3 = nullptr;
    QLineEdit* Txt_Low4 = nullptr;
    QLineEdit* Txt_Avg4 = nullptr;
    QLineEdit* Txt_High4 = nullptr;
    QLineEdit* Txt_Total4 = nullptr;

    QLineEdit* Txt_total_UFP = nullptr;
    QLineEdit* Txt_VAF = nullptr;
    QLineEdit* Txt_Adj_FP = nullptr;
    QLineEdit* Txt_Productivity = nullptr;
    QLineEdit* Txt_Per_Days = nullptr;

    // The count boxes in the order of the report columns, and the row-total boxes.
    std::array<QLineEdit*, kTypeCount * kComplexityCount> count_boxes() const;
    std::array<QLineEdit*, kTypeCount> total_boxes() const;

signals:
    // The user left the productivity box (not by switching to another application or opening the
    // box's context menu).
    void productivity_left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quorva
