#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Collider;
}

/// A prop that falls free of what carries it when a collider with one of the given tags touches it.
class DisableParenting : public engine::Component {
public:
    engine::Ref<engine::Collider> _triggerCollider;  ///< its own collider when empty
    std::vector<std::string> _triggerTags;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
