#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::kit {

/// A loop-the-loop: a banked ribbon that leaves the ground, turns a full circle and comes down beside where it
/// went in, shifted sideways so the way out clears the way in. Low rails keep a car on it.
struct LoopShape {
    engine::Vec3 at{0};  ///< where its entry meets the ground
    float heading = 0;   ///< degrees right of +z that a car drives into it
    float radius = 7;    ///< metres: the radius of curvature at the crown
    /// Metres: the radius of curvature where the deck leaves and meets the ground; larger than `radius` makes a
    /// teardrop, whose way out lands ahead of its way in.
    float entryRadius = 7;
    /// Metres over which the curvature grows from nothing where the deck leaves and meets the ground; 0 starts it
    /// at once.
    float ease = 0;
    float width = 5;             ///< metres of deck
    float deckFriction = 0.05f;  ///< what a car's body sliding on the deck meets; the tyres grip by their own rules
    float facetLength = 0.5f;    ///< metres: the longest flat facet of the deck
    float facetDegrees = 2.5f;   ///< degrees: the most the deck turns over one facet
    engine::Vec4 deck{0.78f, 0.74f, 0.68f, 1};
    engine::Vec4 stripe{0.86f, 0.14f, 0.08f, 1};
    engine::Vec4 under{0.42f, 0.44f, 0.48f, 1};
};

/// A point of the deck's centre line, in the loop's own frame: it enters along +z at the origin.
struct LoopPoint {
    float along = 0;     ///< metres of deck from the entry
    float angle = 0;     ///< radians the deck has turned up from level: pi at the crown, two pi at the way out
    engine::Vec3 at{0};  ///< metres
};

/// The deck's centre line from the entry to the way out, a point every few millimetres.
std::vector<LoopPoint> LoopLine(const LoopShape& shape);
std::shared_ptr<engine::Mesh> LoopMesh(const LoopShape& shape);
/// Two pylons beside the loop's crown, clear of both its decks, and a beam between them over the crown.
std::shared_ptr<engine::Mesh> LoopPylonsMesh(const LoopShape& shape);
/// A drawn, solid loop named "loop", with its pylons ("loop pylons").
void Loop(const LoopShape& shape, std::shared_ptr<engine::Material> material);

}  // namespace content::kit
