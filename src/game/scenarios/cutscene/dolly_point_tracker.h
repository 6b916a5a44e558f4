#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace dolly {
class DollyCart;
class SmoothPath;
}  // namespace dolly

/// Reports the waypoints a dolly cart passes, each once and in order, and the end of its path.
class DollyPointTracker : public engine::Component {
public:
    engine::Event<> OnCompletePath;
    engine::Event<int> OnChangeWaypoint;

    engine::Ref<dolly::DollyCart> dollyCart;
    engine::Ref<dolly::SmoothPath> path;
    std::vector<float> waypointNormalizedPositions;
    int lastPassedIndex = -1;

    /// Waypoint i of the path's N at i / (N - 1); a path of one waypoint has its only stop at the end.
    void CalculateNormalizedWaypointPositions();

protected:
    void OnFrame() override;
};
