#pragma once

#include "engine/scene/component.h"
#include "game/world/water/ripple_field.h"

/// A soft piece of water surface: a grid mesh on its own object whose heights follow `RippleField`, pressed down by
/// the player's car where its hull meets the surface, so that a car wading or floating leaves a bow wave and a
/// spreading wake. The piece rests (no work, no upload) once the water has gone still.
class waterRipples : public engine::Component {
public:
    float side = 20;              ///< metres across the square piece, centred on its object
    float spacing = 0.4f;         ///< metres between grid points
    RippleSettings settings;      ///< how the water carries a ripple
    float hullRadius = 1.5f;      ///< metres round each of the car's two axle points that press on the water
    float axleReach = 1.3f;       ///< metres from the car's centre to each pressing point, along its length
    float carReach = 1.6f;        ///< metres above or below the surface the car's centre may be and still touch it
    float depthPerSpeed = 0.05f;  ///< metres of trough per m/s of the car
    float deepest = 0.35f;        ///< metres
    float restBelow = 0.002f;     ///< metres: ripples smaller than this are let go flat

    /// Still water again, as when the piece moves to another tile.
    void Flatten();
    const RippleField& Field() const { return field_; }

private:
    void OnCreate() override;
    void OnFrame() override;

    bool PressByCar();

    RippleField field_;
    bool resting_ = true;
};
