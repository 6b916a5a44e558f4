#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"

namespace engine {
class Texture;
}

namespace content {

/// Where a map's two pictures look from. Left at their defaults they are worked out from the map itself: the
/// minimap covers everything the map has drawn (but the land beyond it), and the menu picture looks over the first
/// spawn slot.
struct MapPictureView {
    engine::Vec3 centre{0};               ///< world point at the middle of the minimap picture
    float size = 0;                       ///< metres across the minimap picture; 0 takes the drawn world's bounds
    engine::Vec3 heroFrom{0}, heroAt{0};  ///< the menu picture's eye and the point it looks at; equal: over slot 0
    /// Canvas units per metre on the minimap; 0 takes the maps' usual scale, which suits a map hundreds of metres
    /// across. A small map sets more, so that it fills the minimap's window.
    float minimapUnitsPerMetre = 0;
};

inline constexpr int kMinimapPicturePixels = 1024;
inline constexpr int kMenuPictureWidth = 480, kMenuPictureHeight = 270;

/// Gives the scene being built its minimap preset and its menu picture: read from the cache folder, or drawn from
/// the map as it stands (straight down, and a hero view) through an off-screen camera and then cached. Without a
/// renderer only cached pictures are used. Call once the map's world, sun and sky exist and before any car does.
void MakeMapPictures(const std::string& scene, const MapPictureView& view, engine::Vec3 slotAt, float slotHeading);

/// The cached menu picture of a map's scene, or nullptr until the map has been played once.
std::shared_ptr<engine::Texture> MenuPicture(const std::string& scene);

}  // namespace content
