#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// Tells whoever listens that its object was switched off or is going away.
class OnDisableComponent : public engine::Component {
public:
    engine::Event<> OnDisableEvent;

private:
    void OnDisable() override { OnDisableEvent(); }
};
