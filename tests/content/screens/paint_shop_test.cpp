// The paint shop as a player meets it: it opens on the car alone, each tab shows its own panels and no other's, and
// the knobs of a decal in focus turn it, size it and drag it over the car.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "content/content.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/framework_test.h"
#include "game/garage/paint/decal_paint.h"
#include "game/garage/paint/decal_stack.h"
#include "game/garage/paint/paint_manager.h"
#include "game/level/config.h"
#include "game/level/controls/rotate_ui.h"

namespace {

constexpr double kFrame = 1.0 / 60;
const char* const kPanels[] = {"MainHint", "DecalTools", "DecalStrip", "DecalColour", "TextDecal",
                               "Body",     "BodyFinish", "Rims",       "Plate"};

class PaintShopTest : public testing_support::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        UseOwnDataFolder();
        content::RegisterAll();
        config::curcar = 24;
        config::curslot = 1;
        engine::Scenes::Start(paintManager::kSceneName);
        Frames(3, kFrame);
        ASSERT_TRUE(paintManager::instance);
        screen_ = paintManager::instance->Owner();
    }
    /// The names of the tab panels shown now, in the order of `kPanels`.
    std::string Shown() const {
        std::string shown;
        for (const char* name : kPanels)
            if (engine::Object* panel = screen_->Find(name); panel && panel->ActiveSelf())
                shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
    void Tap(const std::string& tab) {
        engine::Object* button = screen_->Find("Tabs/" + tab);
        ASSERT_TRUE(button) << tab;
        engine::Ui::Click(*button);
        Frames(2, kFrame);
    }
    static void Finger(engine::InputEvent::Kind kind, engine::Vec2 at) {
        engine::Input::Submit({.kind = kind, .touch = 0, .position = at});
        engine::Loop::Frame(kFrame);
    }
    static engine::Vec2 Centre(const engine::RectTransform& box) { return box.ScreenArea().Center(); }
    engine::Ref<engine::Object> screen_;
};

}  // namespace

TEST_F(PaintShopTest, TheShopOpensOnTheCarAloneAndEachTabShowsItsOwnPanelsOnly) {
    EXPECT_EQ(Shown(), "MainHint");
    Tap("paint_decals");
    EXPECT_EQ(Shown(), "DecalTools DecalStrip DecalColour");
    Tap("paint_text");
    EXPECT_EQ(Shown(), "DecalTools DecalColour TextDecal") << "the text takes the strip's place";
    Tap("paint_body");
    EXPECT_EQ(Shown(), "Body BodyFinish");
    Tap("paint_rims");
    EXPECT_EQ(Shown(), "Rims");
    Tap("paint_plate");
    EXPECT_EQ(Shown(), "Plate");
    Tap("paint_main");
    EXPECT_EQ(Shown(), "MainHint");
}

TEST_F(PaintShopTest, TheKnobsOfADecalInFocusTurnItSizeItAndDragItOverTheCar) {
    DecalPaint& decals = *paintManager::instance->_decalPaint.Get();
    Tap("paint_decals");
    EXPECT_FALSE(decals.decalRotatorObj->ActiveInHierarchy()) << "no knobs before there is a decal to shape";
    const engine::Vec2 middle(640, 360);
    ASSERT_TRUE(decals.PlaceAt(middle)) << "the middle of the view is on the car";
    Frames(3, kFrame);
    ASSERT_TRUE(decals.Focused());
    ASSERT_TRUE(decals.decalRotatorObj->ActiveInHierarchy());
    ASSERT_TRUE(decals.decalMoverObj->ActiveInHierarchy());
    const painter::Decal& decal = *decals.Stack()->Current();
    const float radius = decal.radius;

    // The rotator's handle taken from the top of its ring a quarter turn round to the left.
    rotateUI& rotator = *decals.decalRotator.Get();
    engine::Vec2 ring = Centre(*rotator.center.Get()), handle = Centre(*rotator.Owner().Get<engine::RectTransform>());
    float reach = glm::distance(ring, handle);
    Finger(engine::InputEvent::Kind::PointerDown, handle);
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        float radians = static_cast<float>(degrees) / 57.2957795f;
        Finger(engine::InputEvent::Kind::PointerMove,
               ring + reach * engine::Vec2(-std::sin(radians), std::cos(radians)));
    }
    Finger(engine::InputEvent::Kind::PointerUp, ring + engine::Vec2(-reach, 0));
    EXPECT_NEAR(decal.angle, 90, 1);

    // The sizer's handle dragged out from its ring: the decal grows and keeps its size once let go.
    rotateUI& sizer = *decals.decalSizer.Get();
    ring = Centre(*sizer.center.Get());
    handle = Centre(*sizer.Owner().Get<engine::RectTransform>());
    Finger(engine::InputEvent::Kind::PointerDown, handle);
    for (int step = 1; step <= 5; ++step)
        Finger(engine::InputEvent::Kind::PointerMove, handle + (handle - ring) * (0.2f * static_cast<float>(step)));
    Finger(engine::InputEvent::Kind::PointerUp, handle + (handle - ring));
    Frames(2, kFrame);
    EXPECT_GT(decal.radius, radius * 1.5f);
    EXPECT_NEAR(glm::distance(Centre(*sizer.Owner().Get<engine::RectTransform>()), handle), 0, 1)
        << "its handle springs back";

    // The mover dragged over the car: the decal goes where it points, and the view holds still meanwhile.
    rotateUI& mover = *decals.decalMover.Get();
    const engine::Vec3 placed = decal.position;
    Finger(engine::InputEvent::Kind::PointerDown, Centre(*mover.Owner().Get<engine::RectTransform>()));
    engine::Vec2 from = Centre(*mover.Owner().Get<engine::RectTransform>());
    for (int step = 1; step <= 10; ++step)
        Finger(engine::InputEvent::Kind::PointerMove, glm::mix(from, middle + engine::Vec2(60, 20), 0.1f * step));
    EXPECT_GT(glm::distance(decal.position, placed), 0.05f);
    Finger(engine::InputEvent::Kind::PointerUp, middle + engine::Vec2(60, 20));
    EXPECT_TRUE(decals.Focused()) << "still the one being edited";

    // Done prints it: the knobs go until the next decal.
    engine::Ui::Click(*screen_->Find("DecalTools/DecalOthers/Flips/paint_done"));
    Frames(2, kFrame);
    EXPECT_FALSE(decals.Focused());
    EXPECT_FALSE(decals.decalRotatorObj->ActiveInHierarchy());
    EXPECT_EQ(decals.Stack()->Decals().size(), 1u);
}
