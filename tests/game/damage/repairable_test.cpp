// One repair path: whatever the car can damage says at which step it is put back, and the car's whole repair, the
// respawn and a scenario's restart all reach it without knowing its type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/damage/repairable.h"
#include "game/level/reset_button.h"
#include "game/scenarios/scenario_manager.h"
#include "game/scenarios/two_trucks_scenario.h"
#include "game/softbody/collision/collision_manager.h"
#include "support/car_scene.h"
#include "support/engine_test.h"

namespace {

/// A dustbin by the road, which the car flattens and the repair stands up again: a deformable prop that no other
/// file knows.
class CrushableBin : public Repairable {
public:
    float height = 1;  ///< metres
    int repairs = 0;

    void Crush() { height = 0.3f; }
    RepairStep StepOfRepair() const override { return RepairStep::metalProps; }
    void repair() override {
        height = 1;
        ++repairs;
    }

private:
    void OnStart() override { JoinRepair(); }
};

/// A piece that writes its name into a shared log when repaired, at a step of its choosing.
class LoggedPiece : public Repairable {
public:
    RepairStep step = RepairStep::softParts;
    std::vector<std::string>* log = nullptr;

    RepairStep StepOfRepair() const override { return step; }
    void repair() override { log->push_back(Owner().name); }
};

class RepairListTest : public testing_support::EngineTest {
protected:
    LoggedPiece& Piece(const char* name, RepairStep step) {
        return engine::NewObject(name).Add<LoggedPiece>([&](LoggedPiece& p) {
            p.step = step;
            p.log = &log;
        });
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(RepairListTest, PiecesRepairStepByStepAndInTheOrderTheyJoinedWithinAStep) {
    RepairList list;
    // Joined out of step order, as parts and props start whenever their objects do.
    list.Join(Piece("mud", RepairStep::mud));
    list.Join(Piece("spring net", RepairStep::springNets));
    list.Join(Piece("hood net", RepairStep::softParts));
    list.Join(Piece("cap", RepairStep::tyreCaps));
    list.Join(Piece("body net", RepairStep::softParts));
    list.Join(Piece("glass", RepairStep::glass));
    list.Run(RepairStep::tyreCaps, RepairStep::trees);
    EXPECT_EQ(log, (std::vector<std::string>{"cap", "hood net", "body net", "spring net", "mud"}))
        << "the glass is not in that stretch";

    log.clear();
    list.Run(RepairStep::glass, RepairStep::glass);
    EXPECT_EQ(log, std::vector<std::string>{"glass"});
}

TEST_F(RepairListTest, ACarChangeLetsTheCarsPiecesGoAndKeepsTheWorldsAndAGonePieceIsSkipped) {
    RepairList list;
    LoggedPiece& door = Piece("door", RepairStep::hinges);
    list.Join(door);
    list.Join(Piece("tree", RepairStep::trees));
    list.Join(Piece("glass", RepairStep::glass));
    LoggedPiece& metal = Piece("metal", RepairStep::metalProps);
    list.Join(metal);
    list.Join(Piece("wheel", RepairStep::singleNodes));
    EXPECT_EQ(list.At(RepairStep::hinges).size(), 1u);

    engine::Destroy(metal.Owner());
    Frames(1, 0.02);
    list.Run(RepairStep::tyreCaps, RepairStep::glass);
    EXPECT_EQ(log, (std::vector<std::string>{"door", "wheel", "tree", "glass"}));

    log.clear();
    list.DropTheCar();
    list.Run(RepairStep::tyreCaps, RepairStep::glass);
    EXPECT_EQ(log, std::vector<std::string>{"tree"});
    EXPECT_TRUE(list.At(RepairStep::hinges).empty());
}

namespace {
class NewPropTest : public testing_support::CarSceneTest {};
}  // namespace

TEST_F(NewPropTest, ANewDeformablePropIsPutBackByTheRepairTheRespawnAndAScenariosRestart) {
    CrushableBin& bin = engine::NewObject("bin").Add<CrushableBin>();
    Run(0.2);
    ASSERT_EQ(bin.repairs, 0) << "the respawn at the car's first late frame came before the bin joined";

    bin.Crush();
    CollisionManager::instance->repairAll();
    EXPECT_FLOAT_EQ(bin.height, 1) << "the whole repair";
    EXPECT_EQ(bin.repairs, 1);

    bin.Crush();
    resetButton::Repair(nullptr);
    EXPECT_FLOAT_EQ(bin.height, 1) << "the respawn";
    EXPECT_EQ(bin.repairs, 2);

    twoTrucksScenario& squeeze = engine::NewObject("two trucks").Add<twoTrucksScenario>([](twoTrucksScenario& s) {
        s.collisionManager = CollisionManager::instance;
    });
    Run(0.1);
    bin.Crush();
    squeeze.Restart();
    EXPECT_FLOAT_EQ(bin.height, 1) << "the scenario's restart";
    EXPECT_EQ(bin.repairs, 3);

    // After a car change the bin, a piece of the world, still belongs to the repair.
    CollisionManager::instance->initAwake();
    bin.Crush();
    CollisionManager::instance->repairAll();
    EXPECT_FLOAT_EQ(bin.height, 1) << "after a car change";
}

namespace {

/// A scripted set-piece no scenario manager was told of: a barrier that a run knocks over.
class Barrier : public Repairable {
public:
    bool standing = true;
    RepairStep StepOfRepair() const override { return RepairStep::setPieces; }
    void repair() override { standing = true; }
};

class SetPieceTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(SetPieceTest, TheScenarioManagerFindsTheScenesSetPiecesItself) {
    engine::Object& course = engine::NewObject("course");
    Barrier& first = course.Add<Barrier>();
    Barrier& nested = engine::NewObject("gate", &course).Add<Barrier>();
    engine::Object& hidden = engine::NewObject("hidden gate");
    Barrier& asleep = hidden.Add<Barrier>();
    hidden.SetActive(false);
    CrushableBin& bin = engine::NewObject("bin").Add<CrushableBin>();
    engine::NewObject("scenario").Add<scenarioManager>();
    Frames(1, 0.02);
    for (Barrier* barrier : {&first, &nested, &asleep}) barrier->standing = false;
    bin.Crush();
    scenarioManager::RepairIfPresent();
    EXPECT_TRUE(first.standing);
    EXPECT_TRUE(nested.standing);
    EXPECT_TRUE(asleep.standing) << "a set-piece waiting switched off is restarted all the same";
    EXPECT_FLOAT_EQ(bin.height, 0.3f) << "a prop is the car's repair's, not the set-pieces'";
}
