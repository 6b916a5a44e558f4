#pragma once

#include <cstdint>

namespace framework {

/// The game's scenes by number, as the menus and the spawn table name them.
enum class Scenes : int32_t {
    None = 0,
    MainMenu = 1,
    Utah = 5,
    Gridmap = 6,
    Michigan = 7,
    NewYork = 8,
    Wipeout = 9,
    Rockfall = 10,
    Arena = 11
};

}  // namespace framework
