#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/core/safe_event.h"

/// The crash-report façade. It finds its back end by name at run time and does nothing without one; every call
/// made before it is initialised is dropped.
class TarvoCrashReports {
public:
    enum class InitState : int { NotStarted = 0, Initialising = 1, Ready = 2, Failed = 3 };

    /// Starts initialising: ready when the back end's start-up check reports it available.
    static void Initialize();
    /// For a caller that knows the back end's check has passed: ready at once when the back end is present.
    static bool InitializeWithResolvedDependencies();
    static bool IsInitialized() { return state == InitState::Ready; }
    static InitState State() { return state; }

    static void Log(std::string_view message);
    static void LogException(const std::exception& exception);
    /// A non-fatal report from an error line of the game's log.
    static void LogError(std::string_view line);
    static void SetUserId(std::string_view userId);
    static void SetCustomKey(std::string_view key, std::string_view value);
    static void SetCustomKey(std::string_view key, const char* value);
    static void SetCustomKey(std::string_view key, int32_t value);
    static void SetCustomKey(std::string_view key, int64_t value);
    static void SetCustomKey(std::string_view key, float value);
    static void SetCustomKey(std::string_view key, double value);
    static void SetCustomKey(std::string_view key, bool value);
    static bool IsCrashReportsCollectionEnabled();
    static void SetCrashReportsCollectionEnabled(bool enabled);
    /// Whether an exception no code of the game caught is reported as a fatal crash (else as a non-fatal one).
    static bool ReportUncaughtExceptionsAsFatal();
    static void SetReportUncaughtExceptionsAsFatal(bool fatal);

    /// Every error line of the game's log becomes a report from now on, and is raised on `OnErrorLine`: an
    /// uncaught exception's line as that exception, any other as a non-fatal "error".
    static void ReportErrorLines();
    static inline framework::SafeEvent<std::string_view> OnErrorLine;
    static void Reset();

private:
    static inline std::mutex InitGate;
    /// Read without the lock by every call; written by whichever thread finishes the back end's check.
    static inline std::atomic<InitState> state{InitState::NotStarted};
    static inline bool asyncStarted = false;
};
