/*
 * Drives the screen timeout from the questions put to an offer: the registration check, the
 * validity check and the switch itself may set it, while TryShow answers Skipped.
 */
#include "framework/scenes/sleepless_scene_base_offer.h"

#include <algorithm>

#include "framework/core/screen_sleep.h"

namespace framework {

void SleeplessSceneBaseOffer::SetNeverSleep(bool never) {
    ScreenSleep::SetTimeout(never ? ScreenSleep::kNeverSleep : kAwakeSeconds);
}

bool SleeplessSceneBaseOffer::IsEmpty() {
    if (IsNeverSleepScreen()) {
        // Set here because an empty offer is not registered, so no later TryShow would do it.
        SetNeverSleep(true);
        return true;
    }
    return ScenesList().empty();
}

bool SleeplessSceneBaseOffer::IsValid() {
    if (!ScenesList().empty()) return true;
    SetNeverSleep(false);
    return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& currentScene, const std::string& targetScene) {
    // A reload leaves the timeout as it is.
    if (targetScene != currentScene) SetNeverSleep(IsNotSleep(targetScene));
    return OfferReply::Skipped;
}

bool SleeplessSceneBaseOffer::IsNotSleep(const std::string& targetScene) {
    std::vector<std::string> scenes = ScenesList();
    return std::find(scenes.begin(), scenes.end(), targetScene) != scenes.end();
}

}  // namespace framework
