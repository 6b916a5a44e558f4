#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

/// Every line of a JSON-lines file the back end wrote; none when it does not exist.
inline std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

/// The event name of every line, in order.
inline std::vector<std::string> EventNames(const std::string& path) {
    std::vector<std::string> names;
    for (const nlohmann::json& line : ReadJsonLines(path)) names.push_back(line.at("event"));
    return names;
}

}  // namespace testing_support
