// Windows built in code: the window root, rows, texts, buttons, toggles and scroll views in the plain grey look.

#include "framework/ui/canvas_constructor.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"

using namespace framework;
using testing_support::ExpectErrors;

class CanvasConstructorTest : public testing_support::UiFrameworkTest {};

TEST_F(CanvasConstructorTest, AWindowCoversItsCanvasAndItsButtonAndRowsSitWhereAsked) {
    CanvasConstructor window("Tools");
    ASSERT_TRUE(window.baseTran);
    // Anchors at 0 and 1 with no size added make the window as large as its parent at any size: on
    // a 1280x720 canvas it is 1280x720.
    EXPECT_EQ(window.baseTran->anchorMin, engine::Vec2(0));
    EXPECT_EQ(window.baseTran->anchorMax, engine::Vec2(1));
    EXPECT_EQ(window.baseTran->sizeDelta, engine::Vec2(0));
    // The framework's canvas is made once, on the service container.
    CanvasConstructor second("More tools");
    // Two windows built separately share one parent, so the second did not bring a canvas of its
    // own.
    EXPECT_EQ(window.baseObject->Parent(), second.baseObject->Parent());
    EXPECT_EQ(window.baseObject->Parent()->Parent(), &ServiceContainer::gameObject());

    engine::LayoutGroup& row = CanvasConstructor::AddHorizontal(*window.baseObject, 80, 30);
    // The arguments are height and distance from the top: 30 down is y = -30 because y grows
    // upwards, and width 0 leaves the width to the anchors.
    EXPECT_EQ(row.Box().anchoredPosition, engine::Vec2(0, -30));
    EXPECT_EQ(row.Box().sizeDelta, engine::Vec2(0, 80));
    EXPECT_EQ(row.spacing, CanvasConstructor::kRowSpacing);
    int pressed = 0;
    engine::Button& button = CanvasConstructor::AddButton(row.Owner(), "Reset", [&] { ++pressed; });
    // Clicks without a frame in between: the handler has run by the time Click returns.
    engine::Ui::Click(button.Owner());
    EXPECT_EQ(pressed, 1);
    engine::Text& caption = *button.Owner().GetInChildren<engine::Text>();
    EXPECT_EQ(caption.text, "Reset");
    EXPECT_TRUE(caption.bestFit);
    EXPECT_EQ(caption.color, CanvasConstructor::kInk);

    engine::RectTransform* view = nullptr;
    // Returns the scrolled content and gives the view through the last argument, and the view's
    // ScrollView must point at that same content.
    engine::RectTransform& content = CanvasConstructor::AddRectView(*window.baseObject, 900, view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Owner().Get<engine::ScrollView>()->content.Get(), &content);
    EXPECT_FALSE(view->Owner().Get<engine::ScrollView>()->horizontal);
    EXPECT_EQ(content.sizeDelta, engine::Vec2(0, 900));
    engine::InputField& field = CanvasConstructor::AddInputField(*window.baseObject);
    // With rich text off, tags a user types are shown as typed.
    EXPECT_FALSE(field.textComponent->richText);
    ExpectErrors(0);
}

TEST_F(CanvasConstructorTest, AToggleShowsItsStateAtOnceAndTellsOnlyOfLaterChanges) {
    engine::RectTransform& canvas = CanvasConstructor::CreateSimpleCanvas();
    EXPECT_EQ(canvas.Owner().Get<engine::Canvas>()->sortingOrder, CanvasConstructor::kSimpleCanvasOrder);
    std::vector<bool> heard;
    engine::Toggle& toggle = CanvasConstructor::AddToggle(
        canvas.Owner(), "Debug", true, [&](CanvasConstructor::ChangeToggle&, bool on) { heard.push_back(on); });
    engine::Image& knob = *toggle.Owner().Children()[0]->Get<engine::Image>();
    EXPECT_EQ(knob.color, CanvasConstructor::kKnobOn);
    // On, the knob ends at half the toggle's width, and off, it starts there, so its place tells
    // the state as well as its colour.
    EXPECT_EQ(knob.Box().anchorMax, engine::Vec2(0.5f, 1));
    // The starting state was passed in as true, yet the callback stays silent until the click
    // below changes it.
    EXPECT_TRUE(heard.empty());
    engine::Ui::Click(toggle.Owner());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_EQ(knob.color, CanvasConstructor::kKnobOff);
    EXPECT_EQ(knob.Box().anchorMin, engine::Vec2(0.5f, 0));
    ExpectErrors(0);
}
