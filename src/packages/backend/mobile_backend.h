#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "packages/backend/backend_parameter.h"

namespace backend {

/// The game's back end: analytics events, crash reports and attribution. Calls return at once.
class MobileBackend {
public:
    virtual ~MobileBackend() = default;

    /// The standard screen-view event and its two parameters.
    static constexpr std::string_view kScreenViewEvent = "screen_view";
    static constexpr std::string_view kScreenClass = "screen_class";
    static constexpr std::string_view kScreenName = "screen_name";

    virtual void LogEvent(std::string_view name, const std::vector<BackendParameter>& parameters) = 0;

    virtual void CrashLog(std::string_view message) = 0;
    /// A caught, non-fatal exception: its type name and message, with the custom keys set so far.
    virtual void RecordException(std::string_view type, std::string_view message) = 0;
    /// An exception that no code of the game caught (the engine caught it and went on): fatal or not as
    /// `ReportUncaughtExceptionsAsFatal` says.
    virtual void RecordUncaughtException(std::string_view type, std::string_view message) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetCustomKey(BackendParameter value) = 0;
    virtual bool CrashCollectionEnabled() const = 0;
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    virtual bool ReportUncaughtExceptionsAsFatal() const = 0;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;

    virtual void Attribution(std::string_view name, const std::vector<BackendParameter>& parameters) = 0;
};

}  // namespace backend
