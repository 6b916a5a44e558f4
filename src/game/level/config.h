#pragma once

#include <string>

#include "engine/scene/single.h"
#include "game/level/spawn/spawn_points_holder_so.h"

struct PlayerProgress;
struct SettingsData;

/// What travels with the player from the menus into a driving scene and between driving scenes during one run.
/// Nearly all of it is static, read by many systems; the component lives on the game context for the whole run.
/// Nothing of it is saved but the performance mode, through the settings record.
class config : public engine::Single<config> {
public:
    static inline float shakingValue = 1;  ///< camera shake strength
    /// The scene the customisation screen was opened from, which it loads again after saving.
    static inline std::string latestLevel;
    /// The catalogue identifier of the current car.
    static inline int curcar = 24;
    /// The customisation slot of the car shown.
    static inline int curslot = 0;
    static inline int quality = 1;  ///< engine quality level of the fast mode
    static inline int fps = 60;     ///< target frame rate of driving scenes
    static inline bool lowDevice = false;
    /// Performance mode: the soft body's collision tick and the physics step follow the car's speed.
    static inline bool EPM = false;
    static inline bool wasInGarage = false;
    /// The spawn slot of the map the player chose, 0-3.
    static inline int spawnPoint = 0;
    /// The map the player chose in the menu; `None` when the scene was reached another way.
    static inline framework::Scenes selectedScene = framework::Scenes::None;

    /// The time scale that slow motion and the stop-time control return to.
    float globalTimeScale = 1;
    /// Starts with the performance mode on when no saved choice exists.
    bool forceLowDevice = false;
    PlayerProgress* playerProgress = nullptr;
    ::SettingsData* settingsData = nullptr;

    /// Takes the save tree of the game context; called at start-up once it has loaded.
    void Initialize(PlayerProgress& progress);

private:
    static constexpr int kLowMemoryMb = 4000;  ///< below this much memory the performance mode starts on

    void OnStart() override;
};
