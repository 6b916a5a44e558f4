/*
 * Receives the router's events and passes them to the mobile back end as typed parameters.
 * Subscribe attaches Log to the router; Log then sends at once, queues while the dependency check
 * is unresolved, or drops the event when the check has failed. The first queued event schedules
 * FlushPending, which later empties the queue through the same Send. Screen events are sampled:
 * one draw decides for all of them until the next draw.
 */
#include "game/services/analytics_backend.h"

#include "engine/core/log.h"
#include "engine/math/numbers.h"
#include "engine/math/random.h"
#include "game/services/analytics_manager.h"
#include "game/services/utf8_prefix.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/mobile_backend.h"

using backend::BackendParameter;

namespace {
std::string Trimmed(const std::string& text) {
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}
}  // namespace

void AnalyticsBackend::SetBackend(backend::MobileBackend* backend) { backend_ = backend; }

void AnalyticsBackend::Subscribe() {
    engine::Log::Info("Analytics services start");
    // Removing first keeps a repeated Subscribe from registering Log twice and sending each event
    // twice.
    AnalyticsManager::OnLogEvent.Remove(&AnalyticsBackend::Log);
    AnalyticsManager::OnLogEvent.Add(&AnalyticsBackend::Log);
    AnalyticsManager::FollowScenes();
    RefreshCollectScreenViewEvent();
}

void AnalyticsBackend::ReduceScreenViewEventsByFactor(int factor) {
    screenViewReduceFactor = factor;
    RefreshCollectScreenViewEvent();
}

void AnalyticsBackend::RefreshCollectScreenViewEvent() {
    const int factor = screenViewReduceFactor;
    // A factor of 1 or less keeps every screen event. A larger one draws a single number and keeps
    // them only on a 1, so screen events are all sent or all left out until the next draw.
    collectScreenView = factor <= 1 || engine::Random::Range(1, factor + 1) == 1;
}

void AnalyticsBackend::Log(const std::string& name, const AnalyticsFields* fields) {
    if (!backend::BackendDependencies::IsResolved())
        Enqueue(name, fields);
    else if (backend::BackendDependencies::IsAvailable())
        Send(name, fields);
}

void AnalyticsBackend::Enqueue(const std::string& name, const AnalyticsFields* fields) {
    if (static_cast<int>(pendingEvents.size()) >= pending_events_limit) {
        engine::Log::Warning("[AnalyticsBackend] Pending events limit reached, dropping " + name);
        return;
    }
    // The fields are copied because the pointer belongs to the caller: overloads of
    // AnalyticsManager::Log pass the address of a local.
    pendingEvents.push_back({name, fields ? std::optional<AnalyticsFields>(*fields) : std::nullopt});
    if (flushScheduled) return;
    // Set before the registration, so a callback that runs at once can clear it again and the flag
    // does not stick.
    flushScheduled = true;
    backend::BackendDependencies::WhenResolved(&AnalyticsBackend::FlushPending);
}

void AnalyticsBackend::FlushPending(bool available) {
    flushScheduled = false;
    std::deque<Pending> waiting;
    // The queue is detached before sending, so the loop does not walk a deque that new events
    // could change.
    waiting.swap(pendingEvents);
    if (waiting.empty()) return;
    if (!available) {
        engine::Log::Warning("[AnalyticsBackend] The back end is unavailable: {} waiting events dropped",
                             waiting.size());
        return;
    }
    engine::Log::Info("[AnalyticsBackend] Sending {} events logged before the back end was ready", waiting.size());
    for (const Pending& event : waiting) Send(event.name, event.fields ? &*event.fields : nullptr);
}

void AnalyticsBackend::Send(const std::string& fullName, const AnalyticsFields* fields) {
    if (!backend_) return;
    try {
        const std::string name = Utf8Prefix(fullName, static_cast<size_t>(event_param_name_limit));
        std::vector<BackendParameter> parameters;
        if (!fields || fields->Empty()) {
            backend_->LogEvent(name, parameters);
            return;
        }
        // LogScreen is the name from AnalyticsEventName; it takes the separate route below, and
        // renaming it in that table would send screens as ordinary events without sampling.
        if (name != "LogScreen") {
            for (const auto& [key, value] : *fields) parameters.push_back(GetParameter(key, value));
            backend_->LogEvent(name, parameters);
            return;
        }
        if (!collectScreenView) return;
        const AnalyticsValue* screen = fields->Find(default_field_name);
        parameters.push_back(BackendParameter::Text(std::string(backend::MobileBackend::kScreenClass), screen_class));
        parameters.push_back(BackendParameter::Text(std::string(backend::MobileBackend::kScreenName),
                                                    screen ? AnalyticsValueText(*screen) : ""));
        // The message field has already gone out as the screen name, so it is left out here.
        for (const auto& [key, value] : *fields)
            if (key != default_field_name) parameters.push_back(GetParameter(key, value));
        backend_->LogEvent(backend::MobileBackend::kScreenViewEvent, parameters);
    } catch (const std::exception& e) {
        engine::Log::Exception("AnalyticsBackend", e);
    }
}

BackendParameter AnalyticsBackend::GetParameter(const std::string& key, const AnalyticsValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return BackendParameter::Integer(key, 0);
    if (const int32_t* number = std::get_if<int32_t>(&value)) return BackendParameter::Integer(key, *number);
    if (const int64_t* number = std::get_if<int64_t>(&value)) return BackendParameter::Integer(key, *number);
    // A plain widening would turn 0.1f into 0.10000000149011612.
    if (const float* number = std::get_if<float>(&value))
        return BackendParameter::Number(key, engine::DecimalOf(*number));
    if (const double* number = std::get_if<double>(&value)) return BackendParameter::Number(key, *number);
    // Texts and booleans arrive here; trimming comes before the cut, so surrounding blanks do not
    // use up the 100.
    return BackendParameter::Text(
        key, Utf8Prefix(Trimmed(AnalyticsValueText(value)), static_cast<size_t>(param_value_length_limit)));
}

void AnalyticsBackend::Reset() {
    AnalyticsManager::OnLogEvent.Remove(&AnalyticsBackend::Log);
    pendingEvents.clear();
    flushScheduled = false;
    screenViewReduceFactor = 1;
    collectScreenView = true;
    backend_ = nullptr;
}
