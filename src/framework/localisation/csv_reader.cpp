#include "framework/localisation/csv_reader.h"

#include <charconv>
#include <regex>

namespace framework::CSVReader {

static const std::regex& LineSplit() {
    static const std::regex split("\r\n|\n\r|\n|\r");
    return split;
}
static const std::regex& CellSplit() {
    // A comma outside double quotes: an even number of quotes follows it.
    static const std::regex split(R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))");
    return split;
}

static std::vector<std::string> Split(const std::string& text, const std::regex& by) {
    std::vector<std::string> parts;
    for (std::sregex_token_iterator at(text.begin(), text.end(), by, -1), end; at != end; ++at) parts.push_back(*at);
    return parts;
}

static Cell Parse(std::string cell) {
    size_t first = cell.find_first_not_of('"');
    size_t last = cell.find_last_not_of('"');
    cell = first == std::string::npos ? std::string() : cell.substr(first, last - first + 1);
    std::erase(cell, '\\');
    const char* begin = cell.data();
    const char* end = begin + cell.size();
    int whole = 0;
    if (auto [stop, error] = std::from_chars(begin, end, whole); error == std::errc() && stop == end && !cell.empty())
        return whole;
    double decimal = 0;
    if (auto [stop, error] = std::from_chars(begin, end, decimal); error == std::errc() && stop == end && !cell.empty())
        return decimal;
    return cell;
}

std::vector<Row> Read(std::string_view data) {
    std::vector<Row> rows;
    std::vector<std::string> lines = Split(std::string(data), LineSplit());
    if (lines.size() <= 1) return rows;
    std::vector<std::string> header = Split(lines[0], CellSplit());
    for (size_t line = 1; line < lines.size(); ++line) {
        std::vector<std::string> cells = Split(lines[line], CellSplit());
        if (cells.empty() || cells[0].empty()) continue;
        Row row;
        for (size_t column = 0; column < header.size() && column < cells.size(); ++column)
            row[header[column]] = Parse(cells[column]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string ToText(const Cell& cell) {
    if (const int* whole = std::get_if<int>(&cell)) return std::to_string(*whole);
    if (const double* decimal = std::get_if<double>(&cell)) {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *decimal);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::get<std::string>(cell);
}

}  // namespace framework::CSVReader
