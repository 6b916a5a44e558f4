#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Template;
}  // namespace engine
class TrafficCar;

/// The level's traffic cars, built once and parked under the pool, switched off, until a spawning pass puts them on
/// the road.
class TrafficPool : public engine::Component {
public:
    /// metres: the height at which a built car waits, out of everyone's way
    static constexpr float kParkedHeight = -9999;
    static constexpr size_t kCapacity = 64;

    bool EnableNeon = false;                        ///< switch on each car's "Neon" child, the glow under it
    std::vector<const engine::Template*> _prefabs;  ///< traffic car templates, taken in turn
    int _poolSize = 24;
    std::vector<engine::Ref<TrafficCar>> _cars;

    /// The built cars in build order; every scan of the traffic walks them in this order.
    const std::vector<engine::Ref<TrafficCar>>& Cars() const { return _cars; }

    /// Builds `_poolSize` cars, cycling through the templates.
    void Initialize();
    void DeactivateAll();
    /// The first car in build order that is switched off, or nullptr.
    TrafficCar* GetInactiveOrNull() const;
    /// The first object named `childName` below `parent`, depth first: each child in order, a match returned at once,
    /// otherwise its own subtree searched before its next sibling.
    static engine::Object* FindChildRecursive(engine::Object& parent, std::string_view childName);
};
