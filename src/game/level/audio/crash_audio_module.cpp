/*
 * Rates an impact by adding the car's own speed to that of the fastest collider it is inside, both
 * in km/h.
 */
#include "game/level/audio/crash_audio_module.h"

#include <algorithm>

#include "engine/math/units.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"

namespace {}

// With no manager, checker or live collider, `fastest` stays 0 and the car's speed counts alone.
float CrashAudioModule::CalculateCollisionSpeed(float vehicleSpeed, bool noAdditionalSpeedOnCrash) const {
    float fastest = 0;
    if (CollisionManager* manager = CollisionManager::instance.Get())
        if (softCollisionChecker* checker = manager->Checker())
            for (const engine::Ref<dynamicCollider>& moving : checker->penetrateDynamicColliders)
                if (dynamicCollider* collider = moving.Get())
                    fastest = std::max(fastest, collider->speed * engine::kKmhPerMetrePerSecond);
    return CollisionSpeed(vehicleSpeed, fastest, noAdditionalSpeedOnCrash);
}

float CrashAudioModule::CollisionSpeed(float vehicleSpeed, float colliderKmh, bool noAdditionalSpeedOnCrash) {
    float sum = vehicleSpeed + colliderKmh;
    // With the flag set, 90 + 50 = 140 is above 130 and gives 90, while 80 + 50 = 130 is not and
    // stays 130.
    return noAdditionalSpeedOnCrash && sum > kMostAddedKmh ? vehicleSpeed : sum;
}
