#pragma once

// The scenario level of the hazards' tests with what the endless road's rules read on top: the HUD's notices and
// clock, each with its text, and a helper that makes a rule's clock.

#include <string>

#include "../scenario_level_rig.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/reset_button.h"
#include "game/scenarios/endless/views/notice_views.h"
#include "game/scenarios/timer/timer_playtime.h"

namespace testing_support {

class EndlessLevelTest : public ScenarioLevelTest {
protected:
    void SetUp() override {
        ScenarioLevelTest::SetUp();
        resets = 0;
        resetButton::OnResetCar.Add(this, &EndlessLevelTest::CountReset);
    }
    void TearDown() override {
        resetButton::OnResetCar.Remove(this, &EndlessLevelTest::CountReset);
        ScenarioLevelTest::TearDown();
    }

    /// A notice of the HUD, hidden, with its line of text, entered in the HUD's `slot`.
    template <class View>
    View& Notice(engine::Ref<engine::Object> GameplayUiHolder::*slot) {
        engine::Object& panel = engine::NewObject("notice", hud);
        panel.Add<engine::RectTransform>();
        engine::Object& line = engine::NewObject("line", &panel);
        line.Add<engine::RectTransform>();
        engine::Text& text = line.Add<engine::Text>();
        View& view = panel.Add<View>([&](View& made) { made._text = text; });
        panel.SetActive(false);
        GameplayUiHolder::Instance.Get()->*slot = &panel;
        return view;
    }
    static TimerPlaytime& Clock(float target) {
        return engine::NewObject("clock").Add<TimerPlaytime>([&](TimerPlaytime& t) { t._timeSec = target; });
    }
    static void Drive(engine::Vec3 velocity) { Car().Get<engine::RigidBody>()->SetVelocity(velocity); }

    int resets = 0;

private:
    void CountReset() { ++resets; }
};

}  // namespace testing_support
