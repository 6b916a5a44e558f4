/*
 * Copies the templates in rotation into a fixed set of cars, which are then reused by switching
 * them on and off. That switch is the only record of whether a car is free. Initialize appends to
 * `_cars`, so a second call would add a second set.
 */
#include "game/traffic/traffic_pool.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/traffic/traffic_car.h"

void TrafficPool::Initialize() {
    if (_prefabs.empty()) {
        engine::Log::Warning("[TrafficPool] " + Owner().name + " has no car templates: the road stays empty");
        return;
    }
    _cars.reserve(kCapacity);
    for (int i = 0; i < _poolSize; ++i) {
        // An empty slot still uses up its turn: 24 turns over three templates, one of them empty,
        // build 16 cars.
        const engine::Template* prefab = _prefabs[static_cast<size_t>(i) % _prefabs.size()];
        if (!prefab) {
            engine::Log::Warning("[TrafficPool] " + Owner().name + " has an empty template slot");
            continue;
        }
        engine::Object& copy = engine::Instantiate(*prefab, &Owner());
        copy.SetPose({0, kParkedHeight, 0}, engine::Quat(1, 0, 0, 0));
        TrafficCar* car = copy.Get<TrafficCar>();
        if (!car) {
            engine::Log::Warning("[TrafficPool] template " + prefab->path + " is not a traffic car");
            engine::Destroy(copy);
            continue;
        }
        if (EnableNeon)
            if (engine::Object* neon = FindChildRecursive(copy, "Neon")) neon->SetActive(true);
        // Switched off means free: the spawning passes take only cars in this state.
        copy.SetActive(false);
        _cars.emplace_back(car);
    }
}

// The cars stay where they stood; the next placement moves them.
void TrafficPool::DeactivateAll() {
    for (const engine::Ref<TrafficCar>& car : _cars)
        if (TrafficCar* each = car.Get()) each->Deactivate();
}

TrafficCar* TrafficPool::GetInactiveOrNull() const {
    for (const engine::Ref<TrafficCar>& car : _cars)
        if (TrafficCar* each = car.Get(); each && !each->IsActive()) return each;
    return nullptr;
}

engine::Object* TrafficPool::FindChildRecursive(engine::Object& parent, std::string_view childName) {
    // `parent` itself is not compared, only what lies below it.
    for (engine::Object* child : parent.Children()) {
        if (child->name == childName) return child;
        if (engine::Object* found = FindChildRecursive(*child, childName)) return found;
    }
    return nullptr;
}
