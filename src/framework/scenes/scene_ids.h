#pragma once

#include <cstdint>
#include <string_view>

namespace framework {

/// The game's scenes by number, as the menus and the spawn table name them. 3 is not used.
enum class Scenes : int32_t {
    None = 0,
    MainMenu = 1,
    RateMeScene = 2,
    NewAdsDemo = 4,
    Utah = 5,
    Gridmap = 6,
    Michigan = 7,
    NewYork = 8,
    Wipeout = 9,
    Rockfall = 10,
    Arena = 11
};

/// The name of the scene a member stands for, as the game registers it ("one utah" for Utah); empty for None.
std::string_view SceneName(Scenes scene);
/// The member a scene name stands for, ignoring case; None for a name that is none of them ("InitScene").
Scenes SceneOfName(std::string_view name);

}  // namespace framework
