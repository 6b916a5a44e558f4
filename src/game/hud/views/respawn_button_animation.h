#pragma once

#include <vector>

#include "engine/scene/component.h"

class BounceAttention;
class indicatorDamage;

/// The respawn button asks to be pressed while anyone wants it to: each caller switches the bounce on, and it stops
/// once the last has let go. It is its own caller for a dead engine, which only a respawn mends.
class RespawnButtonAnimation : public engine::Component {
public:
    engine::Ref<BounceAttention> _bounceAttention;
    std::vector<const void*> _animationCallers;
    engine::Ref<indicatorDamage> damage;  ///< says when the engine is dead

    void Activate(const void* caller);
    void Deactivate(const void* caller);

private:
    void OnCreate() override;
    void OnFrame() override;
};
