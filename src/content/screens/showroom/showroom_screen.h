#pragma once

class showcaseStats;
namespace engine {
class Object;
}

namespace content {

/// The showroom of a driving scene over a dimmed, paused world: the catalogue's tiles on the left, the selected car's
/// picture, sheet and actions on the right, and the pop-ups of the rewarded unlock. Its entry is a HUD button beside
/// the pause button, which the HUD's root wires to the returned controller. Also starts the picture studio that draws
/// the tiles' pictures.
showcaseStats& BuildShowroom(engine::Object& hud);
/// The single-car page's tiles, "itemBoxes/PresetCar" and "itemBoxes/CreateNewCarVariant".
void RegisterShowroomTiles();

}  // namespace content
