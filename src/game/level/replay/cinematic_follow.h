#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// The holder of the replay's cinematic camera: while that camera shows, it moves with the player's car (it does
/// not turn), so the camera keeps its place beside the car and the look its player gave it, and a replay stays in
/// frame without a hand on the camera. A camera taken out of the holder stays put in the world.
class cinematicFollow : public engine::Component {
public:
    /// The holder was just placed by hand: it follows the car from where both stand now.
    void Restart() { following_ = false; }

private:
    void OnLateFrame() override;

    bool following_ = false;
    engine::Vec3 carWas_{0};  ///< where the car stood at the last late frame that followed it
};
