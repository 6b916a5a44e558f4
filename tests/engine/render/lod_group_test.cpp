/*
 * Checks that a level-of-detail group turns on the renderers of one level and turns off those that
 * belong only to others. The renderers sit on child objects and the group is handed pointers to
 * them. The tests force a level, then read the group's shown index and the renderers' enabled
 * flags.
 */
#include "engine/render/lod_group.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class LodGroupTest : public testing_support::EngineTest {
protected:
    MeshRenderer& Renderer(const char* name, Object& parent) { return NewObject(name, &parent).Add<MeshRenderer>(); }
};

}  // namespace

TEST_F(LodGroupTest, OneLevelShowsAtATimeFromLevelZero) {
    Object& thing = NewObject("thing");
    MeshRenderer& fine = Renderer("fine", thing);
    MeshRenderer& trunk = Renderer("trunk", thing);
    MeshRenderer& coarse = Renderer("coarse", thing);
    MeshRenderer& card = Renderer("card", thing);
    // The levels are filled in through the Add callback because the checks below expect level 0 to
    // be applied once Add returns.
    LodGroup& group = thing.Add<LodGroup>([&](LodGroup& g) {
        g.levels = {{{&fine, &trunk}}, {{&coarse, &trunk}}, {{&card}}};
    });
    auto shown = [&] { return std::vector<bool>{fine.Enabled(), trunk.Enabled(), coarse.Enabled(), card.Enabled()}; };
    EXPECT_EQ(group.Shown(), 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
    struct Case {
        int forced, shown;
        std::vector<bool> renderers;
    };
    // The cases run in turn on one group, so each starts from the level before it. Going from 0 to
    // 1 must leave the trunk on though level 0 is switched off.
    const Case cases[] = {
        {1, 1, {false, true, true, false}},  // the trunk belongs to both levels
        {2, 2, {false, false, false, true}},
        {5, 2, {false, false, false, true}},  // past the last: the last
        {-1, 0, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        group.ForceLOD(c.forced);
        EXPECT_EQ(group.Shown(), c.shown) << c.forced;
        EXPECT_EQ(shown(), c.renderers) << c.forced;
    }
}

TEST_F(LodGroupTest, AGroupWithoutLevelsOrWithAGoneRendererIsHarmless) {
    Object& thing = NewObject("thing");
    LodGroup& empty = thing.Add<LodGroup>();
    empty.ForceLOD(2);
    EXPECT_EQ(empty.Shown(), 0);
    MeshRenderer& gone = Renderer("gone", thing);
    MeshRenderer& kept = Renderer("kept", thing);
    LodGroup& group = NewObject("other").Add<LodGroup>([&](LodGroup& g) { g.levels = {{{&gone}}, {{&kept}}}; });
    // Level 0's one renderer is destroyed and a frame run before the switch, so ForceLOD must cope
    // with its absence.
    Destroy(gone.Owner());
    Loop::Frame(1.0 / 60);
    group.ForceLOD(1);
    EXPECT_TRUE(kept.Enabled());
}
