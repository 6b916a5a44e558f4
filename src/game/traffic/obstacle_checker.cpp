/*
 * Keeps one entry per relevant collider inside the trigger, with a count, a list of traffic bodies
 * and a player flag beside it, and raises events as these change. Exits and the sweep on each
 * physics step both remove entries through Leave. An entry remembers how its collider was
 * classified, because the collider may be gone by the time it leaves.
 */
#include "game/traffic/obstacle_checker.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/car/player_identifier.h"
#include "game/traffic/traffic_car.h"

bool ObstacleChecker::Classify(engine::Collider& other, Inside& found) const {
    engine::RigidBody* body = other.AttachedBody();
    if (!body) return false;
    // The player's marker sits on the car's root, which carries the body of every collider of its hull.
    if (body->Owner().Get<TrafficCar>()) {
        if (body == Owner().GetInParent<engine::RigidBody>()) return false;  // its own car
        found = {other, body, false};
        return true;
    }
    if (body->Owner().Get<PlayerIdentifier>()) {
        found = {other, {}, true};
        return true;
    }
    return false;
}

void ObstacleChecker::OnTriggerEnter(engine::Collider& other) {
    Inside entered;
    if (!Classify(other, entered)) return;
    _inside.push_back(entered);
    ++_obstacleCount;
    if (!entered.player) {
        // Read before the push, so a car with two colliders raises the event once. Its body is
        // then listed twice, and TrafficCarDetected holds until both entries have gone.
        bool wasEmpty = _trafficRigidbodies.empty();
        _trafficRigidbodies.push_back(entered.body);
        if (wasEmpty) OnTrafficCarDetected.Raise();
    } else if (!_playerDetected) {
        _playerDetected = true;
        OnPlayerDetected.Raise();
    }
}

void ObstacleChecker::OnTriggerExit(engine::Collider& other) {
    auto found = std::find_if(_inside.begin(), _inside.end(),
                              [&](const Inside& inside) { return inside.collider.Get() == &other; });
    // Ignored colliders and those the physics step already let go are not listed, so their exit
    // must not lower the count.
    if (found == _inside.end()) return;
    Inside left = *found;
    _inside.erase(found);
    Leave(left);
}

void ObstacleChecker::Leave(const Inside& left) {
    --_obstacleCount;
    if (left.player) {
        _playerDetected = false;
    } else {
        auto body = std::find(_trafficRigidbodies.begin(), _trafficRigidbodies.end(), left.body);
        if (body != _trafficRigidbodies.end()) _trafficRigidbodies.erase(body);
    }
    if (_obstacleCount == 0) OnObstacleCleared.Raise();
}

void ObstacleChecker::OnPhysicsStep() {
    for (size_t i = 0; i < _inside.size();) {
        engine::Collider* collider = _inside[i].collider.Get();
        if (collider && collider->Running()) {
            ++i;
            continue;
        }
        // Copied because the erase destroys the entry; `i` stays put, as the next entry slides
        // into this index.
        Inside gone = _inside[i];
        _inside.erase(_inside.begin() + static_cast<std::ptrdiff_t>(i));
        Leave(gone);
    }
}

// Resets everything without raising OnObstacleCleared.
void ObstacleChecker::OnDisable() {
    _trafficRigidbodies.clear();
    _inside.clear();
    _playerDetected = false;
    _obstacleCount = 0;
}
