#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

/// The try-again button on a timed scenario's time-is-up panel: the car goes back to its start and time runs again.
class TryAgainButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Object> _timesUpPanel;

    void Respawn();

private:
    void OnStart() override;
};
