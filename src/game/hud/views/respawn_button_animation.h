#pragma once

#include <vector>

#include "engine/scene/component.h"

class BounceAttention;

/// The respawn button asks to be pressed while anyone wants it to (a dead engine, a scenario's hint, an idle bot
/// match): each caller switches the bounce on, and it stops once the last has let go.
class RespawnButtonAnimation : public engine::Component {
public:
    engine::Ref<BounceAttention> _bounceAttention;
    std::vector<const void*> _animationCallers;

    void Activate(const void* caller);
    void Deactivate(const void* caller);

private:
    void OnCreate() override;
};
