/*
 * Declares the back end that writes to local files, together with the crash context it holds
 * between calls. The setters change only memory; that context reaches a file when an exception is
 * recorded.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "packages/backend/capped_jsonl_file.h"
#include "packages/backend/local_backend_settings.h"
#include "packages/backend/mobile_backend.h"

namespace backend {

/// The back end of this machine: every event, report and attribution becomes one JSON line in a size-capped file
/// in `folder`. Nothing is sent anywhere.
class LocalMobileBackend : public MobileBackend {
public:
    // Copies what it needs from the settings, so changing them later has no effect. The size cap
    // applies to each of the three files separately.
    LocalMobileBackend(const LocalBackendSettings& settings, const std::string& folder);

    void LogEvent(std::string_view name, const std::vector<BackendParameter>& parameters) override;
    void CrashLog(std::string_view message) override;
    void RecordException(std::string_view type, std::string_view message) override;
    void RecordUncaughtException(std::string_view type, std::string_view message) override;
    void SetUserId(std::string_view userId) override { userId_ = userId; }
    void SetCustomKey(BackendParameter value) override;
    bool CrashCollectionEnabled() const override { return crashCollection_; }
    // Switching off stops new reports and log lines but keeps those already held; the user id and
    // custom keys can still be set meanwhile.
    void SetCrashCollectionEnabled(bool enabled) override { crashCollection_ = enabled; }
    bool ReportUncaughtExceptionsAsFatal() const override { return uncaughtFatal_; }
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { uncaughtFatal_ = fatal; }
    void Attribution(std::string_view name, const std::vector<BackendParameter>& parameters) override;

    // Its path is empty when the configured name was refused.
    const CappedJsonlFile& AnalyticsFile() const { return analytics_; }
    const CappedJsonlFile& CrashReportsFile() const { return crashReports_; }
    const CappedJsonlFile& AttributionFile() const { return attribution_; }

private:
    // Both exception calls end here and differ only in `fatal`.
    void Record(std::string_view type, std::string_view message, bool fatal);

    CappedJsonlFile analytics_, crashReports_, attribution_;
    int crashLogLines_;
    // Oldest line first.
    std::deque<std::string> crashLog_;
    std::vector<BackendParameter> customKeys_;
    std::string userId_;
    bool crashCollection_ = true;
    bool uncaughtFatal_ = false;
};

}  // namespace backend
