#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

/// Keeps a screen label over its object, where the main camera sees it.
class EffectName : public engine::Component {
public:
    engine::Ref<engine::RectTransform> nameLable;

private:
    void OnLateFrame() override;
};
