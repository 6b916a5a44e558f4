/*
 * Registers one report callback that fills `services` from the ad manager, the audio bus, the
 * testers' overlay and the back end's two files. The ad, sound and banner come from live objects,
 * while the analytics and crash reports are read again from disk on each run of the callback.
 * Without a back end the file fields are left out and the rest still stand.
 */
#include "playtest/services_fields.h"

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_bus.h"
#include "game/services/app_services.h"
#include "game/services/developer/test_helper.h"
#include "packages/ads/local_mediation_manager.h"
#include "packages/backend/local_mobile_backend.h"
#include "playtest/script.h"

namespace playtest {

namespace {

/// A back end's file: its size, its lines, and for analytics each event's count and the field names of its last.
Json FileReport(const std::string& path, bool events) {
    // With an error code, file_size reports a missing file instead of throwing. The stream then
    // yields no lines, so such a file reads as zero bytes and zero lines.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    Json report = {{"bytes", error ? 0 : static_cast<int64_t>(bytes)}, {"lines", 0}, {"unreadable", 0}};
    if (events) report["events"] = Json::object(), report["fields"] = Json::object();
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        report["lines"] = report["lines"].get<int>() + 1;
        if (!events) continue;
        // Parsing without exceptions gives a discarded value for a broken or empty line, which
        // then counts in both `lines` and `unreadable`.
        const Json record = Json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.contains("event") || !record["event"].is_string()) {
            report["unreadable"] = report["unreadable"].get<int>() + 1;
            continue;
        }
        const std::string event = record["event"].get<std::string>();
        // An event's first line starts from 0: lines for `a`, `b`, `a` leave `a` at 2 and `b` at
        // 1.
        report["events"][event] = report["events"].value(event, 0) + 1;
        Json fields = Json::array();
        if (record.contains("parameters") && record["parameters"].is_array())
            for (const Json& parameter : record["parameters"]) fields.push_back(parameter.value("name", ""));
        report["fields"][event] = fields;
    }
    return report;
}

const char* AdName(const ads::LocalMediationManager* cards) {
    if (!cards || !cards->Showing()) return "none";
    return *cards->Showing() == ads::AdType::Rewarded ? "rewarded" : "interstitial";
}

}  // namespace

void AddServicesFields() {
    Runner::AddField([](Json& report) {
        ads::LocalMediationManager* cards = AppServices::LocalAds();
        const backend::LocalMobileBackend* files = AppServices::Backend();
        Json& services = report["services"];
        services["ad"] = AdName(cards);
        services["muted"] = engine::AudioBus::Master().muted;
        services["banner"] = cards && cards->Banner().Active() && cards->Banner().IsLoaded();
        services["testHelper"] = TestHelper::Exists();
        if (!files) return;
        services["capBytes"] = files->AnalyticsFile().CapBytes();
        services["analytics"] = FileReport(files->AnalyticsFile().Path(), true);
        services["crashReports"] = FileReport(files->CrashReportsFile().Path(), false);
    });
}

}  // namespace playtest
