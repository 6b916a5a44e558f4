#pragma once

namespace engine {
class Object;
}

namespace content {

/// The cover the level driver shows while it swaps the player's car: the world dims and a small panel says so.
/// Built inactive.
engine::Object& BuildCarChangeOverlay();

}  // namespace content
