#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

/// Swaps whole map sections between a detailed and a simple version by the camera's distance, every frame: a section
/// nearer than `minDist` shows its detailed version, any other its simple one. The version out of use is parked
/// 10 km under the map; the one in use stands at zero, so both are built in place under parents at zero.
class MapLODs : public engine::Component {
public:
    static constexpr float kParked = -10000;  ///< metres down where the version out of use waits

    engine::Ref<engine::Transform> cam;                             ///< the main camera's when none is given
    std::vector<engine::Ref<engine::Transform>> HighLODs, LowLODs;  ///< each section's detailed and simple version
    std::vector<engine::Ref<engine::Transform>> poses;              ///< where each section's distance is measured
    std::vector<float> distToLOD;  ///< each section's last distance from the camera, metres
    float minDist = 0;             ///< metres: nearer than this a section shows its detailed version
    std::vector<bool> high;        ///< whether each section shows its detailed version
    bool local = false;            ///< move the versions by their local positions rather than their world ones

private:
    void OnFrame() override;
    void Show(engine::Transform* section, bool shown) const;
};
