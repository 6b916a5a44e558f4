#pragma once

#include <array>
#include <functional>

#include "engine/math/vector.h"
#include "game/world/labels/start_lights_rally.h"

namespace engine {
class Object;
}

namespace content::kit {

/// Where a device stands across a lane: `at` is the lane's centre on the ground, `heading` the way cars drive.
struct LanePlace {
    engine::Vec3 at{0};
    float heading = 0;  ///< degrees right of +z
    float width = 8;    ///< metres across the lane
};

/// A strip of steel spikes lying across the lane: tyres that roll over it go flat.
engine::Object& SpikeStripDevice(const LanePlace& place);

/// A glass panel between two posts over the lane that shatters when a car crosses it at `kmh` or faster. `rules`,
/// when given, adds what judges a pass (a speed test's level rules) before the gate's own marker, so that it hears
/// the car's entry first.
engine::Object& SpeedGateDevice(const LanePlace& place, int kmh,
                                const std::function<void(engine::Object& gate)>& rules = {});

/// A pane of glass between two posts over the lane that bursts into loose shards whenever a car drives through it;
/// the shards are swept away after a while and a respawn puts the pane back.
engine::Object& GlassPaneDevice(const LanePlace& place);

/// The six red lights of a start at `places` under `holder` (in its frame), each `lamp` metres across, switched off
/// until the countdown on `holder` lights them, and the box of road before the line that sets it going (centre and
/// size in the holder's frame), which is returned.
engine::Object& StartLights(engine::Object& holder, const std::array<engine::Vec3, startLightsRally::kLights>& places,
                            float lamp, engine::Vec3 boxCentre, engine::Vec3 boxSize);

/// A gantry over the lane with six red start lights; its `startLightsRally` runs the countdown when told to.
engine::Object& StartGantryDevice(const LanePlace& place);

}  // namespace content::kit
