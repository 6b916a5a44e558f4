#pragma once

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// An element that shares its place on the screen with another: while it is shown the other steps aside, and it comes
/// back when this one goes, unless something else had hidden it already.
class SharedSlot : public engine::Component {
public:
    engine::Ref<engine::Object> other;

private:
    void OnEnable() override;
    void OnDisable() override;

    bool hidOther_ = false;
};
