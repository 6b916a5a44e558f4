#pragma once

/// The panels of the main and pause menus. The numbers are the ones the menus have always used.
enum class MenuPanelType : int {
    None = 0,
    Media = 1,
    Freeroam = 2,
    Scenario = 3,
    GraphicsSettings = 4,
    AudioSettings = 5,
    InterfaceSettings = 6,
    Menu = 7,
    CameraSettings = 8,
    Utah = 9,
    Michigan = 10,
    GridMap = 11,
    NewYork = 12,
    MultipleScenario = 13,
    Extreame_Cistern = 14,
    VariantE_Scenario = 15,
    ArenaModeSelection = 16,
    VariantF_Scenario = 17,
    TLE = 18,
    Stones = 19,
    Deformers = 20,
    GraphicsDetails = 21,  ///< the custom graphics preset's controls
};

/// The type's own name ("GridMap"), for the log.
const char* MenuPanelTypeName(MenuPanelType type);
