#pragma once

#include <QString>
#include <array>
#include <variant>

// The cells the spreadsheet writer appends: a row of the columns A to F, each cell empty, a number
// or a text.
namespace quorva {

using XlsxCell = std::variant<std::monostate, double, QString>;

// Columns A to F of the rows that are appended, within the rows 1 to 2100.
inline constexpr int kXlsxColumns = 6;
inline constexpr int kXlsxLastRow = 2100;

using XlsxRow = std::array<XlsxCell, kXlsxColumns>;

} // namespace quorva
