#pragma once

#include "engine/scene/component.h"

/// Keeps the cinematic camera's rig on the player's car while its camera shows: it turns to look at the car and
/// closes in when the car drives out of reach, so a replay stays in frame without a hand on the camera.
class cinematicFollow : public engine::Component {
public:
    float reach = 22;         ///< m: farther than this the rig follows
    float lookHeight = 0.8f;  ///< m above the car's origin that the camera looks at
    float minHeight = 2.5f;   ///< m above the car the rig keeps at least

private:
    void OnLateFrame() override;
};
