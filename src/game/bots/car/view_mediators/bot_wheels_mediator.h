#pragma once

#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/bots/car/wheels_view.h"

class WheelColliderCarController;
namespace engine {
class WheelCollider;
}

/// Turns a bot car's visible wheels with their wheel colliders every frame (and moves them too, when asked).
class BotWheelsMediator : public engine::Component {
public:
    engine::Ref<WheelsView> _wheelsView;
    std::span<const WheelsView::WheelColliderAndViewMap> _wheels;
    engine::Ref<WheelColliderCarController> _carController;
    bool _changePosition = false;

    void Initialize(WheelsView* wheelsView, WheelColliderCarController* carController, bool changePosition);
    /// The drive's wheel collider that a view of `type` follows; none for `Other`.
    static engine::WheelCollider* ColliderFor(const WheelColliderCarController& car, WheelsView::WheelType type);

private:
    void OnFrame() override;

    std::vector<bool> warned_;  ///< per entry: an entry with no wheel to follow was logged
};
