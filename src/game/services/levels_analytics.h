#pragma once

#include <string>
#include <string_view>

/// Numbers the drives of a run and reports each start: "Level_Start" with the run's next identifier, from 1.
class LevelsAnalytics {
public:
    static constexpr const char* FREE_DRIVE_MODE = "free_drive";

    static inline int ID = 1;
    /// The map the player chose last in the menu, which the next start reports; empty, the start names its scene.
    static inline std::string location;

    /// Sends the start with the whole seconds of real time since the game started, then moves the identifier on.
    static void SendLevelEvent(std::string_view mode, std::string_view location, std::string_view road);
    /// The place a driving scene stands for: its name without the leading "one ".
    static std::string LocationOf(std::string_view sceneName);
};
