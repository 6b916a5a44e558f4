#pragma once

#include "game/layers/game_layers.h"

namespace engine {
class Object;
}

/// The layer of the world's trigger zones (mud, water, trees). It meets only the car's hull: a zone then hears one
/// collider per car come and go, and never pairs with the ground it lies in, which a map full of zones would pay
/// for in every physics step.
namespace worldTriggers {

inline constexpr int kLayer = gameLayers::kWorldZones;

/// Puts `zone` on the layer, setting up what the layer meets the first time.
void Use(engine::Object& zone);

}  // namespace worldTriggers
