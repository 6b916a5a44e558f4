#pragma once

#include <array>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/part_kind.h"

namespace engine {
class Image;
class Object;
}  // namespace engine
class BounceAttention;

/// Which parts of the car are hurt: twelve parts (0 front bumper, 1 left fender, 2 right fender, 3 radiator,
/// 4 engine, 5 left doors, 6 right doors, 7 back bumper, 8 to 11 the wheels), each intact (0), damaged (1) or
/// broken (2). It shows itself when a part gets worse and hides again after a while; the HUD draws it.
class indicatorDamage : public engine::Component {
public:
    static constexpr int kParts = 12;
    static constexpr int kDamaged = 1, kBroken = 2;  ///< the levels above intact

    /// The colour of each level: intact, damaged, broken.
    std::array<engine::Vec4, 3> damageCol{engine::Vec4{1, 1, 1, 0.3f}, engine::Vec4{1, 0.6f, 0.1f, 1},
                                          engine::Vec4{1, 0.2f, 0.2f, 1}};
    std::array<engine::Ref<engine::Image>, kParts> damageParts;  ///< one picture per part, in part order
    engine::Ref<engine::Object> view;                            ///< what is shown and hidden on the HUD
    std::array<int, kParts> damage{};                            ///< current level per part
    float time = 3;                                              ///< seconds until the indicator hides itself
    float max = 3;                                               ///< seconds it stays visible after the first hide
    bool shown = false;
    bool _deactivationActive = true;
    /// The engine mark's bounce, played from the engine's death until the car is repaired.
    engine::Ref<BounceAttention> _engineBounceAttention;

    /// The notice that tells the player the engine is dead and a respawn mends it.
    static constexpr const char* kEngineDeadMessage = "msg/engine/msg0";

    /// Raises the part of `mark` to `levelDamage`; a level never goes down except by `repair`.
    void setPartDamage(DamageMark mark, int levelDamage);
    void repair();
    /// The engine block says the engine died: show up, and stay up with the engine mark and the respawn button
    /// bouncing while it cannot be started again; the notice says so once.
    void NotifyKillEngine();
    /// True from the engine's death until the repair.
    bool EngineDeadShown() const { return engineDead_; }
    /// True when there is no engine block or its engine still works.
    bool IsCanStartEngine() const;

private:
    void OnStart() override;
    void OnFrame() override;

    void Show(bool shown);
    void Paint(int part);
    void BounceEngine(bool on);

    bool engineDead_ = false;
};
