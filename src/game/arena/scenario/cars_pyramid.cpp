/*
 * Wakes stacks of parked bots and places those stacks in a level. A touch by the player's car and
 * a timer both lead to ActivateCars, and whichever comes first does the work. The spawner copies
 * each stack's template to its place and returns the pyramids, so the caller can count their bots.
 */
#include "game/arena/scenario/cars_pyramid.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/death/bot_manager.h"
#include "packages/drive/car_controller.h"

engine::Routine CarsPyramid::WakeLater() {
    // The timer is not stopped by an earlier touch; its late call simply finds the stack already
    // awake.
    co_await engine::Seconds(_timeToActivate);
    ActivateCars();
}

void CarsPyramid::OnTriggerEnter(engine::Collider& other) {
    // The collider that touches may belong to a part of the car, so the controller is looked for
    // on the root object.
    if (other.Owner().Root().Get<drive::CarController>()) ActivateCars();
}

void CarsPyramid::ActivateCars() {
    if (_isActivated) return;
    for (const engine::Ref<BotManager>& each : _cars)
        if (BotManager* bot = each.Get())
            if (auto* driver = bot->Owner().Get<AICarController>()) driver->SetEnabled(true);
    if (engine::Collider* trigger = _collider.Get()) trigger->SetEnabled(false);
    _isActivated = true;
}

std::vector<engine::Ref<CarsPyramid>> CarsPyramidSpawner::SpawnCarsPyramids(int level) {
    std::vector<engine::Ref<CarsPyramid>> made;
    for (const PyramidSpawnData& data : _pyramidSpawnData) {
        if (data.Level != level) continue;
        for (const CarPyramidsTransformMap& map : data.CarPyramids) {
            engine::Transform* where = map.SpawnPoint.Get();
            // A missing place or template leaves out this one stack; the rest of the entry is
            // still made.
            if (!where || !map.Prefab) {
                engine::Log::Warning("[CarsPyramidSpawner] a pyramid of level {} has no {}: it is left out", level,
                                     where ? "template" : "place");
                continue;
            }
            engine::Object& copy = engine::Instantiate(*map.Prefab, nullptr);
            copy.SetPose(where->Position(), where->Rotation());
            copy.SetActive(true);
            if (CarsPyramid* pyramid = copy.Get<CarsPyramid>())
                made.emplace_back(pyramid);
            else
                engine::Log::Warning("[CarsPyramidSpawner] the template {} holds no pyramid", map.Prefab->path);
        }
        // Ends the search at the first entry for the level, even if its stacks were all left out.
        break;
    }
    return made;
}
