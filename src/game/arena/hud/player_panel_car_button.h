#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/bots/car_type.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

/// A bot-type button of the arena HUD: green while its car model may spawn; a tap adds or removes the model.
class PlayerPanelCarButton : public engine::Component {
public:
    static inline engine::Event<CarType> OnClick;

    CarType _carType = CarType::None;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _button;  ///< the tap; this object's own when left empty

    static constexpr engine::Vec4 kChosen{0, 1, 0, 1};
    static constexpr engine::Vec4 kNotChosen{1, 1, 1, 1};

    void UpfateUI(const std::vector<CarType>& types);

private:
    void OnCreate() override;
};
