#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// Thins out the children of its object: every `clearN`-th goes (with 2 the 2nd, 4th, 6th ...).
class clearTool : public engine::Component {
public:
    int clearN = 2;
    std::vector<engine::Ref<engine::Object>> obj;

    /// How many it took away.
    int clear();
};
