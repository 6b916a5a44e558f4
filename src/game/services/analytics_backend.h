#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/services/analytics_fields.h"
#include "packages/backend/backend_parameter.h"

namespace backend {
class MobileBackend;
}

/// The sink of the analytics router: each event goes to the back end, or waits in a bounded queue while the back
/// end's start-up check runs.
class AnalyticsBackend {
public:
    static constexpr int param_value_length_limit = 100;
    static constexpr int event_param_name_limit = 40;
    static constexpr const char* default_field_name = "message";
    static constexpr int pending_events_limit = 200;
    static constexpr const char* screen_class = "game.scene";

    /// The back end events go to; null drops them.
    static void SetBackend(backend::MobileBackend* backend);
    /// Subscribes to the router, never twice, and draws the screen-event sample.
    static void Subscribe();
    static void ReduceScreenViewEventsByFactor(int factor);
    static bool CollectScreenView() { return collectScreenView; }
    static int PendingCount() { return static_cast<int>(pendingEvents.size()); }

    static void Log(const std::string& name, const AnalyticsFields* fields);
    /// The back-end parameter of one field: integers stay 64-bit, texts are trimmed and cut to 100 characters.
    static backend::BackendParameter GetParameter(const std::string& key, const AnalyticsValue& value);

    static void Reset();

private:
    struct Pending {
        std::string name;
        std::optional<AnalyticsFields> fields;
    };
    static void Enqueue(const std::string& name, const AnalyticsFields* fields);
    static void FlushPending(bool available);
    static void Send(const std::string& name, const AnalyticsFields* fields);
    static void RefreshCollectScreenViewEvent();

    static inline std::deque<Pending> pendingEvents;
    static inline bool flushScheduled = false;
    static inline int screenViewReduceFactor = 1;
    static inline bool collectScreenView = true;
    static inline backend::MobileBackend* backend_ = nullptr;
};
