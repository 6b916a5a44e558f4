#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/vector.h"

namespace engine {
class Texture;
}

// The pictures a scenario shows in the menu and on a map's marker, made by the game: its icon, and the picture of a
// level to play and of a locked one. Each is a texture resource; the scenario's data names the paths.
namespace content::scenarios {

/// A picture from a colour (sRGB) at each point of the unit square (y up), smoothed over each pixel's four corners.
std::shared_ptr<engine::Texture> DrawPicture(const std::string& name, int width, int height,
                                             const std::function<engine::Vec4(engine::Vec2)>& colour);

/// The texture path of the icon-font symbol `glyph` (white on the accent disc), registered on first call.
std::string IconPicture(const std::string& glyph);

/// The paths of a scenario's level pictures: the menu picture of `scene` once the map has been drawn, else a card of
/// its icon over the scenario's colours; the locked one in grey.
struct LevelPicturePaths {
    std::string open, locked;
};
LevelPicturePaths LevelPictures(const std::string& scenarioName, const std::string& scene, const std::string& glyph);

}  // namespace content::scenarios
