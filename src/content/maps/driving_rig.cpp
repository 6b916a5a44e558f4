#include "content/maps/driving_rig.h"

#include "content/sounds/car_audio_rig.h"
#include "engine/audio/audio_listener.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "game/damage/meter/survival_chance.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/follow_camera.h"

namespace content {

void BuildDrivingRig(const SpawnSlot& spawn) {
    engine::Object& sun = engine::NewObject("sun");
    sun.SetEulerAngles({46, 130, 0});
    sun.Add<engine::Light>();

    engine::Object& slot = engine::NewObject("spawn point 0");
    slot.SetPosition(spawn.at);
    slot.SetEulerAngles({0, spawn.heading, 0});

    // The collision manager first: it listens for the car the level driver loads.
    engine::NewObject("collision manager").Add<CollisionManager>();
    gameplayManager& driver = engine::NewObject("level driver").Add<gameplayManager>([&](gameplayManager& level) {
        level.spawnPoint = slot;
    });

    engine::NewObject("respawn").Add<resetButton>();
    engine::NewObject("survival meter").Add<survivalChance>();

    engine::Object& eye = engine::NewObject("main camera");
    eye.Add<engine::Camera>([](engine::Camera& camera) { camera.farPlane = 1500; });
    eye.Add<drive::FollowCamera>();
    eye.Add<engine::AudioListener>();
    BuildCarAudio();
    (void)driver;
}

}  // namespace content
