#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

/// Hides a level's finish at its first frame: the level is driven for as long as the clock allows.
class FinishDisabler : public engine::Component {
public:
    engine::Ref<engine::Object> _finish;

private:
    void OnStart() override;
};

/// A shortcut to the finish that the levels keep switched off: it switches its own object off at creation.
class FastFinishScenario : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

private:
    void OnCreate() override;
};
