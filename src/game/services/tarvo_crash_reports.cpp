/*
 * Forwards reports, keys and settings to a crash back end looked up in the registry on each call,
 * and drops them while the façade is not ready. Two start-up paths lead to the ready state: one
 * waits for the back end's dependency check, the other is told that the check has passed. Both
 * share `state`, and `InitGate` guards the claim to start. `ReportErrorLines` feeds the same
 * reporting path from the engine's log, and `Reset` undoes both the log hook and the start-up
 * state.
 */
#include "game/services/tarvo_crash_reports.h"

#include "engine/core/log.h"
#include "framework/core/catched_exception.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/mobile_backend.h"

using backend::BackendParameter;

namespace {
backend::MobileBackend* Reporter() { return backend::BackendRegistry::Find(backend::BackendRegistry::kLocal); }

/// The back end, when the façade is ready and it is still present.
backend::MobileBackend* Ready() { return TarvoCrashReports::IsInitialized() ? Reporter() : nullptr; }

// Shared end of the `SetCustomKey` overloads. They build the parameter before readiness is
// checked, so a dropped call still pays for its strings; an empty key is dropped here too.
void Key(std::string_view key, BackendParameter parameter) {
    backend::MobileBackend* reporter = Ready();
    if (!reporter || key.empty()) return;
    reporter->SetCustomKey(std::move(parameter));
}
}  // namespace

void TarvoCrashReports::Initialize() {
    {
        // The gate covers only the claim to start, not the check that follows. The first caller
        // sets `asyncStarted` and later ones leave, even after a failure, until `Reset` clears the
        // flag.
        std::lock_guard lock(InitGate);
        if (state == InitState::Ready || asyncStarted) return;
        asyncStarted = true;
        state = InitState::Initialising;
    }
    if (!Reporter()) {
        state = InitState::Failed;
        return;
    }
    // The answer may come after this method has returned, so the back end is looked up again then:
    // a positive check with no back end present still ends in `Failed`.
    backend::BackendDependencies::WhenResolved(
        [](bool available) { state = available && Reporter() ? InitState::Ready : InitState::Failed; });
}

bool TarvoCrashReports::InitializeWithResolvedDependencies() {
    // The atomic lets repeated calls leave without taking the lock once the façade is ready. After
    // a failure the lookup is tried again, so this path can still succeed where `Initialize`
    // returns early.
    if (state == InitState::Ready) return true;
    std::lock_guard lock(InitGate);
    state = Reporter() ? InitState::Ready : InitState::Failed;
    return state == InitState::Ready;
}

void TarvoCrashReports::Log(std::string_view message) {
    if (backend::MobileBackend* reporter = Ready(); reporter && !message.empty()) reporter->CrashLog(message);
}

// `typeid` on a reference to a polymorphic type gives the object's dynamic type, so a
// `std::runtime_error` passed in is filed under its own class, not under `std::exception`.
void TarvoCrashReports::LogException(const std::exception& exception) {
    if (backend::MobileBackend* reporter = Ready())
        reporter->RecordException(framework::ReadableTypeName(typeid(exception)), exception.what());
}

void TarvoCrashReports::LogError(std::string_view line) {
    if (backend::MobileBackend* reporter = Ready()) reporter->RecordException("error", line);
}

void TarvoCrashReports::SetUserId(std::string_view userId) {
    if (backend::MobileBackend* reporter = Ready()) reporter->SetUserId(userId);
}

void TarvoCrashReports::SetCustomKey(std::string_view key, std::string_view value) {
    Key(key, BackendParameter::Text(std::string(key), std::string(value)));
}
// Without this overload a string literal would pick the `bool` one, because pointer to `bool` is a
// standard conversion and beats the conversion to `string_view`. A null pointer is stored as an
// empty text.
void TarvoCrashReports::SetCustomKey(std::string_view key, const char* value) {
    SetCustomKey(key, std::string_view(value ? value : ""));
}
void TarvoCrashReports::SetCustomKey(std::string_view key, int32_t value) {
    Key(key, BackendParameter::Integer(std::string(key), value));
}
void TarvoCrashReports::SetCustomKey(std::string_view key, int64_t value) {
    Key(key, BackendParameter::Integer(std::string(key), value));
}
void TarvoCrashReports::SetCustomKey(std::string_view key, float value) {
    Key(key, BackendParameter::Number(std::string(key), value));
}
void TarvoCrashReports::SetCustomKey(std::string_view key, double value) {
    Key(key, BackendParameter::Number(std::string(key), value));
}
void TarvoCrashReports::SetCustomKey(std::string_view key, bool value) {
    Key(key, BackendParameter::Flag(std::string(key), value));
}

// False also means that no back end is ready, so the answer alone does not prove that collection
// was switched off.
bool TarvoCrashReports::IsCrashReportsCollectionEnabled() {
    backend::MobileBackend* reporter = Ready();
    return reporter && reporter->CrashCollectionEnabled();
}

void TarvoCrashReports::SetCrashReportsCollectionEnabled(bool enabled) {
    if (backend::MobileBackend* reporter = Ready()) reporter->SetCrashCollectionEnabled(enabled);
}

// As with the collection switch, false covers both a setting that is off and a façade that is not
// ready.
bool TarvoCrashReports::ReportUncaughtExceptionsAsFatal() {
    backend::MobileBackend* reporter = Ready();
    return reporter && reporter->ReportUncaughtExceptionsAsFatal();
}

void TarvoCrashReports::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    if (backend::MobileBackend* reporter = Ready()) reporter->SetReportUncaughtExceptionsAsFatal(fatal);
}

// Can be called before initialising: the hook stays in place and each line checks readiness as it
// arrives. `OnErrorLine` is raised in either branch, so its listeners hear lines that the back end
// was not ready to take.
void TarvoCrashReports::ReportErrorLines() {
    engine::Log::SetErrorHook([](const engine::Log::ErrorLine& line) {
        if (line.exceptionType.empty()) {
            LogError(line.text);
        } else if (backend::MobileBackend* reporter = Ready()) {
            reporter->RecordUncaughtException(line.exceptionType, line.text);
        }
        OnErrorLine.Invoke(line.text);
    });
}

void TarvoCrashReports::Reset() {
    // The hook goes first, so log lines stop feeding reports before the state returns to
    // `NotStarted`; `Initialize` can then claim a new start.
    engine::Log::SetErrorHook(nullptr);
    std::lock_guard lock(InitGate);
    state = InitState::NotStarted;
    asyncStarted = false;
}
