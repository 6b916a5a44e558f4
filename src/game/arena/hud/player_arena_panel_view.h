#pragma once

#include "engine/scene/component.h"

namespace engine {
class Dropdown;
class Object;
}  // namespace engine
class ArenaController;

/// A pre-match panel inside the arena: the mode, the bot count from a drop-down of numbers, and a start button.
class PlayerArenaPanelView : public engine::Component {
public:
    engine::Ref<ArenaController> _arena;
    engine::Ref<engine::Object> _root;
    engine::Ref<engine::Dropdown> _dropdown;  ///< its options are bot counts

    void SetDeathMatchMode();
    void SetEndlessMode();
    void SetTimeMode();
    void StartMatch();
    void SetBotCount(int index);

private:
    void OnCreate() override;
};
