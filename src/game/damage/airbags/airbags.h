#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// The car's airbags: hidden until a hard impact fires them, stowed again when the car is reset.
class airbags : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> bags;  ///< "Airbag1" .. "Airbag3"
    float inflateTime = 0.05f;                      ///< seconds to full size
    bool fired = false;

    void PlayAirbags();
    void Stow();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Inflate();
};
