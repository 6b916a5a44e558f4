#pragma once

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace content {

/// The paint shop's decal pictures, drawn by the game: a star, a lightning bolt, a racing roundel, twin stripes and
/// a flame. White on transparent, so that the decal colour tints them.
const std::vector<std::shared_ptr<engine::Texture>>& DecalPictures();

}  // namespace content
