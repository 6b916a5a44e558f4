#pragma once

#include "engine/core/event.h"
#include "engine/scene/single.h"

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

/// The respawn and repair hub: the respawn button, the fall-out check and whatever else sends the car back call it.
class resetButton : public engine::Single<resetButton> {
public:
    enum class InterstitialSource {
        none,
        respawn_click,
        auto_respawn,
        car_selection,
        fail,
        main_to_map,
        scenarios,
        arena,
        pause_map_change
    };

    static inline engine::Event<> OnResetCar;
    static inline engine::Event<> OnResetCarDelayEvent;
    /// The car dropped below `_minY`; raised just before the respawn it brings (an arena death match ends on it).
    static inline engine::Event<> OnCarFellOut;

    float _minY = -30;  ///< metres: a car below this has fallen out of the world
    /// The notice that the car fell out of the world and was put back at the start.
    static constexpr const char* kFellOutMessage = "msg/fellOut/msg0";

    void reset(InterstitialSource source, bool fromCollisionManager);
    /// Where the spawn of a car's first late frame came from, for the ad policy: a car change, else the flag that
    /// says how the player entered the map (cleared as it is read), else the main menu.
    static InterstitialSource SpawnSource(bool changedCar);
    /// Repairs the car and puts it back at `respawn`, or at the level's spawn point.
    static void Repair(engine::Transform* respawn);
    void SetInteractive(bool interactive) { isInteractive_ = interactive; }
    bool IsInteractive() const { return isInteractive_; }

private:
    void OnFrame() override;

    bool isInteractive_ = true;
    engine::Ref<engine::RigidBody> body_;
};
