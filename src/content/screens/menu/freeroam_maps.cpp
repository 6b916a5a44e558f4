/*
 * Holds a fixed table of maps and hands out copies of the entries whose scene is registered, so
 * callers may change their list freely. The table is built once, on the first call, while the
 * scene check runs again on each call.
 */
#include "content/screens/menu/freeroam_maps.h"

#include "engine/scene/scene.h"

namespace content::menu {

std::vector<FreeroamMap> FreeroamMaps() {
    // Slot counts follow the maps' rig settings (gridmap.cpp, utah.cpp, city.cpp, stones.cpp, deformers.cpp).
    static const std::vector<FreeroamMap> kAll = {
        {"GridMap", "one gridmap", "map_gridmap", "map_gridmap_detail", "grid_on", 4, MenuPanelType::GridMap},
        {"Utah", "one utah", "map_utah", "map_utah_detail", "wb_sunny", 4, MenuPanelType::Utah},
        {"Michigan", "one michigan", "map_michigan", "map_michigan_detail", "forest", 4, MenuPanelType::Michigan},
        {"NewYork", "one city", "map_city", "map_city_detail", "location_city", 4, MenuPanelType::NewYork},
        {"Stones", "one stones", "map_stones", "map_stones_detail", "terrain", 4, MenuPanelType::Stones},
        {"Deformers", "one deformers scenario", "map_deformers", "map_deformers_detail", "precision_manufacturing", 4,
         MenuPanelType::Deformers},
    };
    std::vector<FreeroamMap> present;
    // Keeps the table's order; with no scene present the result is empty, and the main menu then
    // leaves out its map picker and Freeroam button.
    for (const FreeroamMap& map : kAll)
        if (engine::Scenes::Exists(map.scene)) present.push_back(map);
    return present;
}

}  // namespace content::menu
