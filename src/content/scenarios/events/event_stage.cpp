/*
 * Assembles an event's scene from callbacks that are asked once per stage. The places go into the
 * settings first, since the scenario level is built from them; the content follows, because it
 * needs the event object under the finished level; the time limits come last and go to the stage
 * clock. The stage index ties the three together, so place, content and limit number 3 belong to
 * the same stage.
 */
#include "content/scenarios/events/event_stage.h"

#include "content/scenarios/events/event_scenarios.h"
#include "content/scenarios/scenario_level.h"
#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "game/shell/events/event_stage_clock.h"

namespace content::events {

namespace {
using namespace engine;
constexpr Vec2 kClockSize{220, 84};  ///< canvas units
constexpr float kClockTop =
    160;  ///< canvas units below the screen's top: under the weather slider and the level banner
}  // namespace

// Builds the clock's panel on the HUD, then puts the timer and the clock component on the level's
// root. `stageSeconds` is taken by value and moved into the component.
void AddStageClock(ScenarioLevel& level, std::vector<float> stageSeconds) {
    Object& box = kit::Panel(level.hud, "Stage Clock", false);
    box.Get<RectTransform>()->Pin({0.5f, 1}, kClockSize, {0, -kClockTop});
    Text& icon = kit::Icon(box, "timer", kit::Type::kIcon * 0.8f, kit::Palette::kAccent);
    icon.Box().Pin({0, 0.5f}, Vec2(kit::Type::kIcon), {kit::Space::kMedium + kit::Type::kIcon * 0.5f, 0});
    Text& time = kit::Label(box, "0:00", kit::Type::kHeading);
    time.style = FontStyle::Bold;
    time.horizontal = Text::Align::End;
    // The left inset leaves room for the icon, so the time can't run into it.
    time.Box().Stretch({kit::Type::kIcon + kit::Space::kMedium, 0, kit::Space::kMedium, 0});

    TimerPlaytime& timer = level.root.Add<TimerPlaytime>();
    const GameplayUiHolder* hud = level.hud.Get<GameplayUiHolder>();
    // Null when the HUD has no holder or the holder has no such panel; the clock then gets no
    // results frame and no defeat banner.
    Object* results = hud ? hud->RaceWithBotScenatioPanelsView.Get() : nullptr;
    level.root.Add<EventStageClock>([&](EventStageClock& clock) {
        clock._stageSeconds = std::move(stageSeconds);
        clock._timer = timer;
        clock._switcher = level.switcher;
        clock._clockText = time;
        clock._resultsFrame = results;
        if (results) clock._defeatBanner = results->Find("defeat");
    });
}

// `settings` is a copy, so the caller's stays as it was. Its `levels` should come in empty: stages
// are appended, and earlier entries would shift each place away from its content and limit.
EventLevel BuildEventLevel(ScenarioLevelSettings settings, const EventStages& stages) {
    for (int stage = 0; stage < kEventLevels; ++stage) settings.levels.push_back(stages.places(stage));
    ScenarioLevel level = BuildScenarioLevel(settings);
    Object& event = NewObject(stages.event, &level.root);
    level.switcher._displayMode = SwitchScenarioMode::Sequential;
    // Each entry pairs a level index with the one object made for it. All ten contents are made
    // here, up front, and not when their stage begins.
    for (int stage = 0; stage < kEventLevels; ++stage)
        level.switcher._scenarioContents.push_back({stage, {&stages.content(event, stage)}});
    std::vector<float> limits;
    for (int stage = 0; stage < kEventLevels; ++stage) limits.push_back(stages.seconds(stage));
    AddStageClock(level, limits);
    return {level, event};
}

}  // namespace content::events
