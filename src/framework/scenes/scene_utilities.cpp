/*
 * Two small components act on their owner: one reports it as obsolete and deactivates it on start,
 * the other destroys it after a delay when asked.
 */
#include "framework/scenes/scene_utilities.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace framework {

void ObsoletedPrefabComponent::OnStart() {
    engine::Log::Error("Game object {} on scene {} are obsoleted: {}", Owner().name, engine::Scenes::Active().Name(),
                       comment);
    Owner().SetActive(false);
}

void DestroyWithDelay::DestroyLater() { engine::Destroy(Owner(), seconds); }

}  // namespace framework
