#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace framework {

/// Reads the old comma-separated text tables: a header of column names, then one row a line. Commas inside double
/// quotes do not split; each cell loses its surrounding quotes and every backslash, and becomes a whole number, a
/// decimal or a text, whichever it reads as first.
namespace CSVReader {
using Cell = std::variant<int, double, std::string>;
using Row = std::map<std::string, Cell>;

std::vector<Row> Read(std::string_view data);
/// A cell as text: numbers in their shortest form ("3.50" was read as 3.5 and comes back as "3.5").
std::string ToText(const Cell& cell);
}  // namespace CSVReader

}  // namespace framework
