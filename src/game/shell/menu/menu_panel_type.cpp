/*
 * Turns a panel type into its name by using the enum's number as the index into a fixed table.
 */
#include "game/shell/menu/menu_panel_type.h"

const char* MenuPanelTypeName(MenuPanelType type) {
    // The names stand in the order of the enum's numbers, 0 to 21 without a gap, so GridMap,
    // number 11, is the twelfth. A new type needs its name at the index of its number; one put in
    // elsewhere would shift the names after it.
    static constexpr const char* kNames[] = {"None",
                                             "Media",
                                             "Freeroam",
                                             "Scenario",
                                             "GraphicsSettings",
                                             "AudioSettings",
                                             "InterfaceSettings",
                                             "Menu",
                                             "CameraSettings",
                                             "Utah",
                                             "Michigan",
                                             "GridMap",
                                             "NewYork",
                                             "MultipleScenario",
                                             "Extreame_Cistern",
                                             "VariantE_Scenario",
                                             "ArenaModeSelection",
                                             "VariantF_Scenario",
                                             "TLE",
                                             "Stones",
                                             "Deformers",
                                             "GraphicsDetails"};
    int index = static_cast<int>(type);
    // An enum with a fixed int type can hold a number outside its list, so both ends are checked
    // before indexing. With 22 names, 21 still gives GraphicsDetails, while 22 and -1 give
    // Unknown.
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) return "Unknown";
    return kNames[index];
}
