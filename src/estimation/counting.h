#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

// Function point counting rules: the IFPUG complexity matrices, the weighted count table, the
// value adjustment factor and the summary figures. Free of windows and of the database.
namespace quorva {

inline constexpr int kTypeCount = 5;
inline constexpr int kComplexityCount = 3;
inline constexpr int kCharacteristicCount = 14;

// The component type texts as stored, in the order of every list, grid row and tab.
inline const std::array<QString, kTypeCount> kComponentTypes = {
    QStringLiteral("External Input"), QStringLiteral("External Output"),
    QStringLiteral("External Query"), QStringLiteral("Internal Logical File"),
    QStringLiteral("External Interface File")};
inline const std::array<QString, kTypeCount> kTypeShortForms = {
    QStringLiteral("EI"), QStringLiteral("EO"), QStringLiteral("EQ"), QStringLiteral("ILF"),
    QStringLiteral("EIF")};

inline const QString kLow = QStringLiteral("Low");
inline const QString kAverage = QStringLiteral("Average");
inline const QString kHigh = QStringLiteral("High");
inline const std::array<QString, kComplexityCount> kComplexities = {kLow, kAverage, kHigh};

// The report columns of the count table, type by type (Low, Average, High), and of the row totals.
inline const std::array<QString, kTypeCount* kComplexityCount> kCountColumns = {
    QStringLiteral("eilow"),  QStringLiteral("eiavg"),  QStringLiteral("eihigh"),
    QStringLiteral("eolow"),  QStringLiteral("eoavg"),  QStringLiteral("eohigh"),
    QStringLiteral("eqlow"),  QStringLiteral("eqavg"),  QStringLiteral("eqhigh"),
    QStringLiteral("ilflow"), QStringLiteral("ilfavg"), QStringLiteral("ilfhigh"),
    QStringLiteral("eiflow"), QStringLiteral("eifavg"), QStringLiteral("eifhigh")};
inline const std::array<QString, kTypeCount> kTotalColumns = {
    QStringLiteral("eitotal"), QStringLiteral("eototal"), QStringLiteral("eqtotal"),
    QStringLiteral("ilftotal"), QStringLiteral("eiftotal")};

// The five further figures of the report row.
inline const QString kUnadjustedColumn = QStringLiteral("T_UnadjFP");
inline const QString kFactorColumn = QStringLiteral("VAF_Total");
inline const QString kAdjustedColumn = QStringLiteral("T_AdjFP");
inline const QString kProductivityColumn = QStringLiteral("FP_PD");
inline const QString kPersonDaysColumn = QStringLiteral("PerDays");

// Every figure column of the report row: the fifteen counts, the five row totals, then the five
// further figures in the order above.
const QStringList& report_figure_columns();

// Weight of each cell, by type and complexity.
inline constexpr std::array<std::array<int, kComplexityCount>, kTypeCount> kWeights = {
    {{3, 4, 6}, {4, 5, 7}, {3, 4, 6}, {7, 10, 15}, {5, 7, 10}}};

// The productivity (function points per person day) used when none above zero is given.
inline constexpr double kDefaultProductivity = 0.65;

// The productivity rule: a productivity that does not read as a positive number is the default.
double effective_productivity(double productivity);
// The productivity box's rule on its text: a text that does not read as a positive number becomes
// the default's text; any other text stays as it is.
QString productivity_text_after_rule(const QString& text);
// The productivity box's text for a project's stored productivity: the default's text when none
// is stored (Null or empty), else the stored number in the plain number form.
QString productivity_text_from_stored(const QVariant& stored);
// The effort in person days of an adjusted size at a productivity (after the productivity rule).
double effort_in_person_days(double adjustedSize, double productivity);

// Index of a type text (0-4) or complexity text (0-2), compared exactly; -1 when unknown.
int component_type_index(const QString& type);
int complexity_index(const QString& complexity);

// True for the two file types, whose first count is record element types (RETs).
bool is_file_type(const QString& type);

// Classifies a component from its type, its first count (FTRs or RETs) and its DETs.
QString classify_complexity(const QString& type, qint64 firstCount, qint64 dets);

struct ComponentKind {
    QString type;
    QString complexity;
};

// The fifteen counters, by type and complexity.
struct CountTable {
    std::array<std::array<int, kComplexityCount>, kTypeCount> cells{};
    int at(int type, int complexity) const { return cells[type][complexity]; }
    bool operator==(const CountTable&) const = default;
};

// Counts a project's components; unknown type or complexity texts are skipped.
CountTable count_components(const QList<ComponentKind>& components);

// 0.65 + (sum of the fourteen degrees) / 100.
double compute_vaf(const std::array<int, kCharacteristicCount>& degrees);

// The summary as the texts the estimate shows and stores.
struct SummaryTexts {
    std::array<QString, kTypeCount * kComplexityCount> counts; // in kCountColumns order
    std::array<QString, kTypeCount> rowTotals;                 // in kTotalColumns order
    QString unadjusted;                                        // T_UnadjFP
    QString adjusted;                                          // T_AdjFP
    QString personDays;                                        // PerDays
};

// Computes the summary as a chain of texts: each step reads the texts of the steps before it, so
// every intermediate figure is carried at 15 significant digits. An empty factor text reads as 0.
// A productivity that reads as 0 or less is taken as the default productivity.
SummaryTexts compute_summary(const CountTable& counts, const QString& factorText,
                             const QString& productivityText);

} // namespace quorva
