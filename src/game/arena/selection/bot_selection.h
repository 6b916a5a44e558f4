#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/bots/car_type.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

/// One car model of the bot choice: its button and the mark that shows it is chosen.
class BotElementView : public engine::Component {
public:
    CarType _carType = CarType::None;
    engine::Ref<engine::Object> _selectedGameObject;
    engine::Ref<engine::Button> _button;

    engine::Event<BotElementView&> OnClick;

    CarType carType() const { return _carType; }
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);

private:
    void OnCreate() override;

    bool _selected = false;
};

/// The bot models the player lets into the arena: any number of them, but never none.
class BotSelection : public engine::Component {
public:
    std::vector<engine::Ref<BotElementView>> _botElements;

    /// Marks exactly the elements whose car type is in `types`.
    void SetSelectedBots(const std::vector<int>& types);
    /// The chosen car types, in the elements' order.
    std::vector<int> GetSelectedBots() const;

private:
    void OnCreate() override;
    void Element_OnClick(BotElementView& element);
};
