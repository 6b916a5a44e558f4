/*
 * Turns a cart's position along its path into waypoint events. The waypoints' shares of the path
 * are worked out first; each frame then compares the cart's position with the shares after
 * `lastPassedIndex`, which is what keeps a waypoint from being reported twice.
 */
#include "game/scenarios/cutscene/dolly_point_tracker.h"

#include <string>

#include "engine/core/log.h"
#include "framework/core/channel_log.h"
#include "packages/dolly/dolly_cart.h"
#include "packages/dolly/smooth_path.h"

void DollyPointTracker::CalculateNormalizedWaypointPositions() {
    waypointNormalizedPositions.clear();
    const dolly::SmoothPath* route = path.Get();
    int count = route ? route->WaypointCount() : 0;
    // A rig of one waypoint is a content fault; its one stop is the end, so the flight still ends.
    if (count == 1) {
        engine::Log::Warning("[DollyPointTracker] a path of one waypoint: it ends where it starts");
        waypointNormalizedPositions.push_back(1);
        return;
    }
    // Four waypoints give 0, 1/3, 2/3 and 1. The cast keeps the division out of whole numbers, and
    // the divisor cannot be 0 because a count of one has returned above.
    for (int i = 0; i < count; ++i) waypointNormalizedPositions.push_back(static_cast<float>(i) / (count - 1));
}

void DollyPointTracker::OnFrame() {
    const dolly::DollyCart* cart = dollyCart.Get();
    if (!cart) return;
    int last = static_cast<int>(waypointNormalizedPositions.size()) - 1;
    // A cart that jumps from the first waypoint to the end in one frame still reports each
    // waypoint between, in order. With an empty list `last` is -1 and nothing is raised.
    for (int i = lastPassedIndex + 1; i <= last; ++i) {
        if (cart->position < waypointNormalizedPositions[static_cast<size_t>(i)]) break;
        lastPassedIndex = i;
        framework::TarvoDebugExtensions::Log(framework::TarvoDebug::Game,
                                             "[DollyPointTracker] waypoint " + std::to_string(i) + " at " +
                                                 std::to_string(waypointNormalizedPositions[static_cast<size_t>(i)]));
        OnChangeWaypoint.Raise(i);
        if (i == last) {
            framework::TarvoDebugExtensions::Log(framework::TarvoDebug::Game,
                                                 "[DollyPointTracker] the path is complete");
            OnCompletePath.Raise();
        }
    }
}
