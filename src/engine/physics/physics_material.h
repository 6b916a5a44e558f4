#pragma once

#include <string>

namespace engine {

/// How the values of two touching colliders' materials make the contact's value.
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

/// Surface properties of a collider. Of two touching colliders, the one with the higher-ranked combine mode
/// (Maximum > Multiply > Minimum > Average) decides how their values combine.
struct PhysicsMaterial {
    std::string name;  ///< for game code telling surfaces apart (a wheel on "dirt")
    int surface = 0;   ///< game-defined ground kind, copied into ray hits so a wheel needs no string compare
    float dynamicFriction = 0.6f;  ///< friction while sliding, 0..
    float staticFriction = 0.6f;   ///< friction at rest, 0..
    float bounciness = 0;          ///< 0 (no bounce) .. 1 (keeps all speed)
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine bounceCombine = MaterialCombine::Average;
};

/// The combined value of two materials' values under their combine modes.
float CombineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB);

}  // namespace engine
