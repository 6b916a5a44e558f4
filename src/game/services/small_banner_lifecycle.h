#pragma once

#include <set>
#include <string>
#include <string_view>

/// The game's banner rule: no banner in the rating scene, the lifecycle's own rules elsewhere. Its start-up also
/// hands the framework's scene loader what it asks of the ads: the interstitial of a covered pause, the banner
/// overrides of a scene and the reset of the analytics game mode.
class SmallBannerLifecycle {
public:
    static inline std::set<std::string, std::less<>> not_allowed_scenes = {"RateMeScene"};

    /// The scene's own rule, before anything a screen forced.
    static bool IsVisibleOnScene(std::string_view scene_name);
    /// The load-time hook: asks the start-up switch, then makes the rule the lifecycle's and fills the loader's
    /// hooks.
    static void StaticAwake();
    static void InstallStartHook();
};
