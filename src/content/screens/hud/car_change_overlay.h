#pragma once

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace content {

struct CarChangeOverlay {
    engine::Object& screen;
    engine::Image& brandLogo;  ///< the level driver puts the coming car's logo here
};

/// The cover the level driver shows while it swaps the player's car: the world dims and a small panel shows the
/// coming car's brand and says it is loading. Built inactive.
CarChangeOverlay BuildCarChangeOverlay();

}  // namespace content
