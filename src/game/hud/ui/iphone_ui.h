#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// Moves controls clear of a phone's notch or island: on such a phone each control in `controlsUI` takes the place
/// of the matching entry of `controlsUIPosIsland`. `forceTest` does it on any device, to look at the layout.
class iphoneUI : public engine::Component {
public:
    bool haveIsland = false;
    bool forceTest = false;
    std::vector<engine::Ref<engine::Object>> controlsUI;
    std::vector<engine::Ref<engine::Object>> controlsUIPosIsland;  ///< where each control goes, by index

    /// Whether a device of this model has a notch or an island at the top of its screen.
    static bool HasIsland(std::string_view model);

private:
    void OnCreate() override;
};
