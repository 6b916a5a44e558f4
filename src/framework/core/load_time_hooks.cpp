/*
 * Runs three installers one after another on the calling thread; an exception leaving one would
 * skip those after it.
 */
#include "framework/core/load_time_hooks.h"

#include "framework/localisation/localization_manager.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/ui/pause/pause_manager.h"

namespace framework {

void InstallLoadTimeHooks() {
    LocalizationManager::InstallStartHook();
    SceneLoaderBase::InstallStartHook();
    PauseManager::InstallStartHook();
}

}  // namespace framework
