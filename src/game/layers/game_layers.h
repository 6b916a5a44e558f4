#pragma once

#include "engine/physics/physics.h"

/// The game's physics layers and which of them meet. The engine lets every layer meet every other; these rules keep
/// a car's own volumes apart and out of its own way.
namespace gameLayers {

inline constexpr int kWorldZones = 2;      ///< the world's trigger zones (mud, water, trees): they meet only the hull
inline constexpr int kArenaFloor = 3;      ///< the arena's floor and walls, which its spawn points look past
inline constexpr int kCarParts = 8;        ///< the car's rigid parts, and the pieces that come off it
inline constexpr int kContactVolume = 10;  ///< the car's trigger hull that lists what the car is inside of
inline constexpr int kSpringNodes = 14;    ///< the nodes of a bumper or fender hanging as a spring net
/// A trigger that listens for cars alone (the look ahead of a traffic car, the gate of a road segment that asks for
/// the next): it meets only cars' bodies and hulls, so that no part, node or volume of a car pairs with it.
inline constexpr int kCarSensor = 16;
inline constexpr int kScratch = 24;     ///< scratch, paint and flow colliders, found by rays only: they meet nothing
inline constexpr int kTyreHidden = 25;  ///< kept out of a soft tyre's reach with the car's own layers
inline constexpr int kHull = 26;        ///< the car's hard hull, and what x-ray and soft tyres draw
/// Boxes that only a query looks into (a spawn point's, which asks what stands in it): they meet nothing, so that
/// the cars that drive through them pair with nothing there.
inline constexpr int kMarkers = 27;
inline constexpr int kPictureStudio = 30;  ///< the showroom studio's cars, drawn by the studio's camera alone

/// The car's own layers, which its wheels, its lens flares and its cameras look past.
inline constexpr engine::LayerMask kCarLayers =
    (engine::LayerMask{1} << kCarParts) | (engine::LayerMask{1} << kContactVolume) |
    (engine::LayerMask{1} << kSpringNodes) | (engine::LayerMask{1} << kScratch) | (engine::LayerMask{1} << kHull);

/// The contact volume meets none of the car's spring nodes, scratch colliders, hull or parts; the scratch layer
/// meets nothing; parts, spring nodes and hull meet the world but not each other, nor parts other parts; the car
/// sensor meets only the default layer (where traffic and bots drive) and the hull. Every other pair meets.
engine::Physics::LayerMatrix CollisionRules();

/// Makes these rules the physics world's, now and after every reset.
void UseCollisionRules();

}  // namespace gameLayers
