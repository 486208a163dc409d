#pragma once

#include "reports/pagination.h"

#include <QString>

// A page model as plain text, one line per band and per item, for golden files.
namespace quorva {

// Lists the report, then page by page its bands (section name and kind, top) and their items
// (kind, name, place, alignment, font, colour and text), positions in points with two decimals.
QString dump_page_model(const PageModel& model);

// Empty when the texts are equal; otherwise says where they first differ: the line number, the
// expected and the actual line, and the two line counts.
QString describe_difference(const QString& expected, const QString& actual);

} // namespace quorva
