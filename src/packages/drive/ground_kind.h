#pragma once

namespace drive {

/// What a wheel rolls on. The numbers are stable: sound and dirt read kind 2 as the dirt-like ground.
enum class GroundKind { Asphalt, Grass, Dirt, Mud, Sand, Ice, Gravel, Snow, Count };

/// How a ground kind treats a tyre.
struct GroundProperties {
    float grip;               ///< scale of the tyre's friction
    float rollingResistance;  ///< scale of the tyre's rolling-resistance torque
    float drag;               ///< N s/m per wheel that deep, soft ground adds against the wheel's motion
    bool smokes;              ///< a sliding tyre smokes here; elsewhere it throws dust or spray
    bool marks;               ///< a sliding tyre leaves a skid mark
};

GroundProperties PropertiesOf(GroundKind kind);

}  // namespace drive
