#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/record.h"

namespace backend {

/// Where the local back end keeps its files (names inside the player's data folder) and how large each may grow.
struct LocalBackendSettings {
    std::string analytics_file = "analytics.jsonl";
    std::string crash_reports_file = "crash_reports.jsonl";
    std::string attribution_file = "attribution.jsonl";
    int64_t file_cap_bytes = 1 << 20;
    int crash_log_lines = 32;  ///< recent crash-log lines kept with each report
    bool available = true;     ///< what the start-up check finds

    void Fields(engine::Record& r) {
        r("analytics_file", analytics_file);
        r("crash_reports_file", crash_reports_file);
        r("attribution_file", attribution_file);
        r("file_cap_bytes", file_cap_bytes);
        r("crash_log_lines", crash_log_lines);
        r("available", available);
    }
};

}  // namespace backend
