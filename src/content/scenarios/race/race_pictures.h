#pragma once

#include <string>

namespace content::race {

/// The race scenarios' pictures, drawn by the game: the icon on markers and cards (a chequered flag on the accent
/// disc, `pack` a second flag behind it) and a level's picture, a highway running into the distance, in colour for
/// a level that can be played and in grey for a locked one.
std::string IconPath(bool pack);
std::string LevelPicturePath(bool locked);
void RegisterRacePictures();

}  // namespace content::race
