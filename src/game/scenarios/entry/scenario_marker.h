#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace drive {
class CarController;
}
namespace engine {
class Collider;
class Image;
class Text;
}  // namespace engine
struct ScenarioData;

/// A scenario's marker on an open map: its icon and name; driving in slows the game and offers the scenario on the
/// HUD's card, driving out brings the time back and takes the card away two seconds later. A marker switched off with
/// the car inside brings the time back at once and takes its offer with it.
class ScenarioMarker : public engine::Component {
public:
    static constexpr float kSlowTime = 0.6f;  ///< the time scale while the car is in the marker
    static constexpr float kHideAfter = 2;    ///< s after the car left before the card goes

    std::shared_ptr<const ScenarioData> _scenarioData;
    std::shared_ptr<const ScenarioData> _scenarioDataVariantG;
    engine::Ref<engine::Image> _scenarioIcon;
    engine::Ref<engine::Text> _scenarioNameText;

    void UpdateView();
    bool CarInTrigger() const { return _carInTrigger; }

protected:
    void OnCreate() override;
    void OnStart() override { UpdateView(); }
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Left();
    /// A car changed inside the marker leaves it: the engine tells no exit for a collider that is gone.
    void CarChanged(drive::CarController&);

    bool _carInTrigger = false;
    engine::Ref<engine::Collider> _carCollider;  ///< the car's collider that entered
};
