#pragma once

#include "engine/core/ref.h"
#include "game/damage/repairable.h"

class deformationTest;

/// The player's car's glass as a piece of the whole repair: the last step of a respawn's repair gives it back
/// whole. The car's damage owner adds it beside itself; its own `repair(targetRespawn)` is the repair of the car.
class GlassRestore : public Repairable {
public:
    engine::Ref<deformationTest> owner;

    RepairStep StepOfRepair() const override { return RepairStep::glass; }
    /// Uncracks and puts back every pane (`deformationTest::glasRestore`).
    void repair() override;

private:
    void OnCreate() override { JoinRepair(); }
};
