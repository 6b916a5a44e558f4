#pragma once

// The least a traffic car needs for the traffic's tests: a kinematic box on its own body, the look-ahead trigger in
// front of it and its `TrafficCar`; and a player's car that the look-ahead knows by its marker.

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/car/player_identifier.h"
#include "game/traffic/obstacle_checker.h"
#include "game/traffic/traffic_car.h"

namespace traffic_test {

inline constexpr float kLength = 4.4f;  ///< m, bumper to bumper
inline constexpr float kLookAhead = 9;  ///< m of road watched in front of the nose
inline constexpr float kNose = kLength / 2;

inline engine::RigidBody& KinematicBox(engine::Object& object, engine::Vec3 size) {
    object.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(size);
        box.SetCentre({0, size.y / 2, 0});
    });
    return object.Add<engine::RigidBody>([](engine::RigidBody& body) {
        body.SetKinematic(true);
        body.SetMovesWithVelocity(true);
    });
}

inline void BuildCar(engine::Object& root, bool watches = true) {
    root.name = "test traffic";
    engine::RigidBody& body = KinematicBox(root, {1.8f, 1.4f, kLength});
    engine::Ref<ObstacleChecker> checker;
    if (watches) {
        engine::Object& ahead = engine::NewObject("Obstacle Checker", &root);
        ahead.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
            box.SetSize({1.8f, 1.2f, kLookAhead});
            box.SetCentre({0, 0.9f, kNose + kLookAhead / 2});
            box.SetTrigger(true);
        });
        checker = &ahead.Add<ObstacleChecker>();
    }
    root.Add<TrafficCar>([&](TrafficCar& car) {
        car._rigidbody = body;
        car._obstacleChecker = checker;
    });
}

/// A template of the test car: watching ahead, or blind (for the spawning tests, where nothing should stop).
inline const engine::Template& CarTemplate(bool watches) {
    static const engine::Template watching{"test/traffic car", [](engine::Object& root) { BuildCar(root, true); }};
    static const engine::Template blind{"test/blind traffic car", [](engine::Object& root) { BuildCar(root, false); }};
    return watches ? watching : blind;
}

/// The player's car as the look-ahead sees it: a body whose object carries the marker.
inline engine::Object& Player(engine::Vec3 at) {
    engine::Object& player = engine::NewObject("player");
    player.SetPosition(at);
    KinematicBox(player, {1.8f, 1.4f, 4.5f});
    player.Add<PlayerIdentifier>();
    return player;
}

}  // namespace traffic_test
