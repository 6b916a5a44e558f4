#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}
class KitCarController;

/// Steps the kit car's camera position (and with it the engine-sound filter set) at a key, showing only the child
/// of this object that belongs to the new position.
class CarAudioSetter : public engine::Component {
public:
    engine::Ref<engine::Object> CarObject;
    std::string KeyCode = "C";
    int StartIndex = 0;
    engine::Ref<KitCarController> rootScript;
    std::vector<engine::Ref<engine::Object>> camTransforms;

    /// Goes on to the next camera position, as the key does.
    void Step();

private:
    void OnStart() override;
    void OnFrame() override;
};
