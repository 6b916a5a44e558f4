#pragma once

#include "engine/scene/component.h"

/// A pooled effect that gives itself back: each time it is switched on it switches itself off again after its
/// lifetime of scaled game time (longer in slow motion). Switched off sooner, the wait ends; the next hand-out
/// waits a full lifetime anew.
class Explosion : public engine::Component {
public:
    float _lifetime = 3;  ///< seconds

private:
    void OnEnable() override;
    engine::Routine GiveBack();
};
