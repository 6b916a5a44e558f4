#pragma once

#include "content/cars/car_description.h"

namespace engine {
class Object;
}
namespace drive {
struct CarSettings;
}
class fastNode;

namespace content {

/// Builds the driving car "gameplay/car<id>" of a description into `root`: the anatomy that every system of the
/// crash relies on (names, depths, the nets of the soft parts, the single nodes, the penetration volume and hull).
void BuildDrivingCar(const CarDescription& car, const drive::CarSettings& settings, engine::Object& root);

/// How a panel's drawn mesh follows its net, on the player's car and on the bots' alike: sheet steel bends but
/// hardly stretches, so each vertex shares its whole move among its nearer nodes, gently enough that a panel between
/// a pushed node and a still one bends across the gap instead of drooping or tearing along it like cloth.
void FollowNetAsSheetSteel(fastNode& follower);

/// Registers the driving template of every car of the catalogue; each is built only when a car is instantiated.
void RegisterCarTemplates();

}  // namespace content
