// The main menu as a player first sees it: the lot behind it and the entries of its start page.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "framework/framework_test.h"
#include "game/level/config.h"

namespace {

// Starts the menu scene, lets a few frames pass and looks at what it leaves behind. One test picks
// a car through config::curcar before each start and searches the root objects of two scenes by
// name; the other reads the warnings logged by then.
constexpr double kFrame = 1.0 / 60;

class MainMenuTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        content::RegisterAll();
    }
    // Compares root names exactly and does not look at children. Null means either that the scene
    // was not found or that it has no such root, so callers assert the result before using it.
    static engine::Object* Root(const std::string& scene, const std::string& name) {
        engine::Scene* found = engine::Scenes::Find(scene);
        if (!found) return nullptr;
        for (engine::Object* root : found->Roots())
            if (root->name == name) return root;
        return nullptr;
    }
};

}  // namespace

TEST_F(MainMenuTest, TheLotShowsTheCarThePlayerDrivesAndNoBlankSign) {
    for (int car : {24, 3}) {
        SCOPED_TRACE(car);
        // Set before the scene starts, and started afresh for each car, so a lot that showed one
        // fixed car would fail on 24 or on 3.
        config::curcar = car;
        engine::Scenes::Start("MainMenu");
        Frames(2, kFrame);
        engine::Object* parked = Root("MainMenu", "menu car");
        ASSERT_TRUE(parked);
        EXPECT_TRUE(parked->Find("display car " + std::to_string(car)));
        EXPECT_FALSE(parked->GetAllInChildren<engine::MeshRenderer>().empty());
        engine::Object* standIn = Root("render showcase", "showcase car");
        ASSERT_TRUE(standIn);
        EXPECT_FALSE(standIn->ActiveSelf()) << "the lot's own car makes room";
        // The pane must exist and be switched off; a missing one fails here instead of being
        // dereferenced below.
        ASSERT_TRUE(Root("render showcase", "glass pane"));
        EXPECT_FALSE(Root("render showcase", "glass pane")->ActiveSelf());
    }
}

TEST_F(MainMenuTest, OpeningTheMenuNamesEveryArenaModeItShows) {
    engine::Scenes::Start("MainMenu");
    Frames(3, kFrame);
    for (const std::string& line : testing_support::WarningLines())
        EXPECT_EQ(line.find("[ArenaModeSelectionWindow]"), std::string::npos) << line;
}
