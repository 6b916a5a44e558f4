#include "game/level/config.h"

#include "engine/core/device.h"
#include "game/shell/save/player_progress.h"

void config::Initialize(PlayerProgress& progress) {
    playerProgress = &progress;
    settingsData = &progress.SettingsData;
    globalTimeScale = 1;
}

void config::OnStart() {
    // Once a run: the saved choice wins; without one the device decides, and that counts as the choice from now on.
    if (!settingsData) return;
    if (settingsData->EPM.HasValue()) {
        EPM = settingsData->EPM.Value() == 1;
        return;
    }
    EPM = engine::Device::SystemMemoryMb() < kLowMemoryMb || forceLowDevice;
    settingsData->EPM.SetValue(EPM ? 1 : 0);
}
