#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

/// Hands a see-through panel's image to whoever dims or tints it: at creation it takes the object's own image.
class translucentAssigner : public engine::Component {
public:
    engine::Ref<engine::Image> img;

private:
    void OnCreate() override;
};
