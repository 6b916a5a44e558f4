// Marks on the minimap: one per switched-on object, coloured by its health and turned with its heading; a
// switched-off object loses its mark and gets one back, never two.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/arena/hud/entity_marks_logic.h"
#include "game/arena/hud/entity_to_minimap_component.h"
#include "game/health/health_controller.h"
#include "support/engine_test.h"

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

// The two ends of the health gradient. They differ in red and green only, which is why the tests
// compare just those channels.
const Vec3 kDead{1, 0, 0}, kFull{0, 1, 0};

// Sets up the marks layer and a template for one mark. The tests add objects and run a frame,
// after which the layer is expected to have made or dropped the marks by itself.
class EntityMarksTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Object& layer = engine::NewObject("marks");
        Object& picture = engine::NewObject("picture", &layer);
        picture.Add<engine::RectTransform>();
        marks = &layer.Add<EntityMarksLogic>([&](EntityMarksLogic& m) {
            m._entitiesParent = picture;
            // The layer keeps a pointer to the fixture's template, so the template has to live as
            // long as the layer uses it.
            m._entityViewPrefab = &mark;
            // With stops at 0 and 1, a health share of 0.5 gives the even blend (0.5, 0.5, 0).
            m._healthColorSo._gradient.colours = {{.colour = kDead, .time = 0}, {.colour = kFull, .time = 1}};
        });
    }
    /// A bot with its health and its mark.
    static Object& Bot(HealthController*& health) {
        // Health is added first because the minimap component is given a reference to it; the
        // caller gets the same pointer back through the parameter.
        Object& bot = engine::NewObject("bot");
        health = &bot.Add<HealthController>();
        bot.Add<EntityToMinimapComponent>([&](EntityToMinimapComponent& c) { c.HealthController = health; });
        return bot;
    }
    engine::Template mark{"test/mark", [](Object& root) {
                              root.Add<engine::RectTransform>();
                              engine::Image& image = root.Add<engine::Image>();
                              root.Add<EntityView>([&](EntityView& view) { view._image = image; });
                          }};
    EntityMarksLogic* marks = nullptr;
};

}  // namespace

TEST_F(EntityMarksTest, AnObjectHasOneMarkWhileItIsOnAndLosesItWhenSwitchedOff) {
    HealthController* health = nullptr;
    Object& bot = Bot(health);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(marks->Entities().size(), 1u);
    bot.SetActive(false);
    Frames(1, 1.0 / 60);
    EXPECT_TRUE(marks->Entities().empty()) << "a bot switched off at its death loses its mark";
    bot.SetActive(true);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(marks->Entities().size(), 1u) << "a respawned bot has exactly one mark again";
    // A direct call does not look for an existing mark, so the object now has two; this prepares
    // the check that unregistering removes both.
    marks->CreateEntity(*bot.Get<EntityToMinimapComponent>());
    EXPECT_EQ(marks->Entities().size(), 2u);
    // Unregistering is static: it is given only the component, not the layer that holds the marks.
    EntityMarksLogic::UnregisterEntity(*bot.Get<EntityToMinimapComponent>());
    EXPECT_TRUE(marks->Entities().empty()) << "unregistering takes every mark that follows the object";
}

TEST_F(EntityMarksTest, TheMarkWearsTheColourOfItsHealthAndTurnsWithItsHeading) {
    HealthController* health = nullptr;
    Object& bot = Bot(health);
    Frames(1, 1.0 / 60);
    struct Case {
        float share;
        float yaw;
    };
    for (Case c : {Case{1, 0}, Case{0.5f, 90}, Case{0, 200}}) {
        // The last case sets the health to 0, and the mark is still expected to be there, in the
        // dead colour, because the object itself stays switched on.
        health->SetHealth(health->MaxHealth() * c.share);
        bot.SetEulerAngles({0, c.yaw, 0});
        Frames(1, 1.0 / 60);
        const EntityView& view = *marks->Entities().at(0).EntityView;
        Vec4 colour = view._image->color;
        Vec3 expected = glm::mix(kDead, kFull, c.share);
        EXPECT_NEAR(colour.x, expected.x, 1e-4f) << c.share;
        EXPECT_NEAR(colour.y, expected.y, 1e-4f) << c.share;
        float turn = view.Owner().LocalEulerAngles().z;
        // The mark turns against the heading, with half a turn added: yaw 0 gives 180, 90 gives 90
        // and 200 gives -20, which is 340. Adding 720 keeps the value positive, since fmod keeps
        // the sign of its first argument.
        float wanted = std::fmod(-(c.yaw - 180) + 720, 360.0f);
        EXPECT_NEAR(std::fmod(turn + 360, 360.0f), wanted, 0.05f) << c.yaw;
    }
}

TEST_F(EntityMarksTest, AnObjectWithoutHealthIsMarkedWholeAndSaidSo) {
    Object& crate = engine::NewObject("crate");
    // The component is added without a health reference, so the mark has to fall back to the
    // full-health colour and a warning has to name the object.
    crate.Add<EntityToMinimapComponent>();
    Frames(1, 1.0 / 60);
    ASSERT_EQ(marks->Entities().size(), 1u);
    EXPECT_NEAR(marks->Entities()[0].EntityView->_image->color.y, kFull.y, 1e-4f);
    const auto& warnings = testing_support::WarningLines();
    // The lines are searched instead of counted, so other warnings do not disturb the test.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
        return line.find("crate has no health") != std::string::npos;
    }));
}
