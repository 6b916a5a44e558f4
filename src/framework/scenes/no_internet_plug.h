#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace framework {

/// Shows a cover object while the device has no connection, checking once a second of game time.
class NoInternetPlug : public engine::Component {
public:
    engine::Ref<engine::Object> plug;  ///< the cover
    bool forAssetBundlesOnly = false;  ///< only where content bundles are in use

    static constexpr float kRefreshSeconds = 1;

    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::RoutineHandle action_;
};

}  // namespace framework
