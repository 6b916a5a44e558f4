/*
 * Plays the game at random from a seed until its time is up, an action fails or an error is
 * logged, and also offers a step that changes the map. Each turn draws an action by weight; the
 * action notes what it does, submits input or calls the game, and lets frames pass through one
 * shared method. That method advances the frame count, lifts keys that are due and records the
 * scenes visited. The notes feed both a short trail for error messages and a hash, so equal seeds
 * can be compared; random draws therefore have to happen in a fixed order.
 */
#include "playtest/random_player.h"

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "content/screens/menu/freeroam_maps.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/hash.h"
#include "engine/os/app_events.h"
#include "engine/os/browser.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "playtest/script.h"

namespace playtest {

namespace {

constexpr double kDefaultMinutes = 1;
constexpr double kDefaultReportSeconds = 60;
constexpr double kMostMinutes = 60;         ///< one random player's longest game
constexpr int kMostSlot = 3;                ///< a map's spawn slots are 0-3
constexpr int kTrailLength = 24;            ///< actions named when an error shows up
constexpr double kLongestMapChange = 60;    ///< s, for `change_map`
constexpr int kLongestKeyHoldFrames = 240;  ///< a driving key stays down up to this long
constexpr int kLongestPauseFrames = 90;     ///< the player looks away up to this long between actions
constexpr int kLongestAwayFrames = 180;     ///< the app sits in the background up to this long
constexpr int kDragFrames = 8;              ///< a drag moves over this many frames, as a hand would
constexpr float kLongestDrag = 0.4f;        ///< of the screen's height

/// The keys the game listens to: driving, gears, nitro, camera, slow motion, the recorder, respawn and back.
constexpr std::array<const char*, 22> kKeys = {"W",     "Up",         "S", "Down", "A", "Left",  "D", "Right",
                                               "Space", "Left Shift", "E", "Q",    "C", "X",     "O", "L",
                                               "J",     "H",          "N", "B",    "R", "Escape"};
/// The keys that are held for a while rather than pressed.
constexpr std::array<const char*, 10> kDrivingKeys = {"W", "W",     "W",          "S",  "A",
                                                      "D", "Space", "Left Shift", "Up", "Left"};
/// Text a player might type into a field, including what a keyboard of another language sends.
constexpr std::array<const char*, 6> kTexts = {"a", "1234", "Crumple!", "\xc3\xa9t\xc3\xa9", "\xe8\xbb\x8a", " "};
/// The one control the player never presses: it ends the game, which a playtest cannot undo.
constexpr const char* kLeavesTheGame = "QuitButton";

/// A hash of every action taken, so that two runs of one seed can be seen to be the same run.
struct TrailHash : engine::Fnv1a {
    void Add(const std::string& text) {
        AddBytes(text);
        // UTF-8 text never contains the byte 0xff, so the end mark cannot be mistaken for part of
        // an action. The base's Add is named in full because this Add hides it.
        Fnv1a::Add(0xff);  // ends the action, so that "ab" then "c" differs from "a" then "bc"
    }
};

// The state of one game: the counters start at zero here and Play does not reset them, so each
// game takes a new object.
class RandomPlayer {
public:
    RandomPlayer(Runner& runner, uint64_t seed) : runner_(runner), random_(seed) {}

    StepResult Play(double minutes, double reportSeconds);

private:
    using Action = StepResult (RandomPlayer::*)();
    // A weight is a share of the sum of all weights, not a percentage by definition.
    struct Choice {
        const char* name;
        int weight;
        Action action;
    };

    // Gives 0 to count - 1; count has to be above zero, as the remainder by zero is undefined. The
    // standard fixes the generator's sequence but not that of its distributions, so a plain
    // remainder keeps a seed's game the same across standard libraries.
    int Below(int count) { return static_cast<int>(random_() % static_cast<uint64_t>(count)); }
    // Both ends are possible: 0 to 1 inclusive, in steps of a millionth.
    float Share() { return static_cast<float>(random_() % 1000001) / 1000000.0f; }

    void Frames(int count);
    void Note(const std::string& what);
    std::string Trail() const;
    void ReleaseDueKeys(bool all);

    StepResult TapControl();
    StepResult TapAnywhere();
    StepResult DragControl();
    StepResult ScrollControl();
    StepResult PressKey();
    StepResult HoldDrivingKey();
    StepResult TypeText();
    StepResult ChangeCar();
    StepResult ChangeMap();
    StepResult LeaveTheApp();
    StepResult LookAway();

    Runner& runner_;
    std::mt19937_64 random_;
    std::map<std::string, int> heldKeys_;  ///< key name, frame it goes up
    std::deque<std::string> trail_;
    TrailHash hash_;
    int frame_ = 0;
    int actions_ = 0;
    std::map<std::string, int> byKind_;
    // Sets, so a scene or a label counts once however often it is met.
    std::set<std::string> scenes_, labels_;
    int carChanges_ = 0, mapChanges_ = 0, linksOpened_ = 0;
};

// The actions pass time through here rather than through the runner, or held keys would stay down
// too long and the frame count would fall behind. A count of zero does nothing.
void RandomPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runner_.Wait(1.0 / runner_.settings().fps);
        ++frame_;
        // Comes after the count goes up: a key pressed at frame 100 for 5 frames is due at 105 and
        // is lifted after the fifth wait.
        ReleaseDueKeys(false);
        scenes_.insert(engine::Scenes::Active().Name());
    }
}

// Called before the action takes effect, so the line carries the frame and scene in which it
// began. As the frame is hashed too, the same actions at other times give another hash.
void RandomPlayer::Note(const std::string& what) {
    std::string line = std::to_string(frame_) + " " + engine::Scenes::Active().Name() + ": " + what;
    hash_.Add(line);
    trail_.push_back(line);
    // The 25th line pushes out the oldest; the hash still covers it.
    if (trail_.size() > kTrailLength) trail_.pop_front();
}

std::string RandomPlayer::Trail() const {
    std::string text;
    for (const std::string& line : trail_) text += "\n    " + line;
    return text;
}

// With `all` the due frame is ignored, which the end of the game uses to leave no key down.
void RandomPlayer::ReleaseDueKeys(bool all) {
    for (auto held = heldKeys_.begin(); held != heldKeys_.end();) {
        if (all || held->second <= frame_) {
            engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = held->first});
            // Erasing returns the next entry, so the loop moves on itself only when it keeps one.
            held = heldKeys_.erase(held);
        } else {
            ++held;
        }
    }
}

// With nothing left to tap the turn becomes a pause. It still counts as "tap" in `byKind`, which
// tells what was drawn rather than what was done.
StepResult RandomPlayer::TapControl() {
    std::vector<engine::Ui::Control> controls = engine::Ui::Controls();
    std::erase_if(controls, [](const engine::Ui::Control& control) {
        return control.object && control.object->name == kLeavesTheGame;
    });
    if (controls.empty()) return LookAway();
    const engine::Ui::Control& control = controls[Below(static_cast<int>(controls.size()))];
    Note("tap " + control.label);
    labels_.insert(control.label);
    // Down and up go in together, before the next frame, at the same spot.
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = control.center});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = control.center});
    Frames(1);
    return {};
}

StepResult RandomPlayer::TapAnywhere() {
    // Braces evaluate from left to right, so x takes the first draw and y the second.
    engine::Vec2 at{Share() * engine::Screen::Width(), Share() * engine::Screen::Height()};
    // The spot where the game's one irreversible button would be is left alone.
    if (engine::Object* under = engine::Ui::Raycast(at))
        for (engine::Object* up = under; up; up = up->Parent())
            if (up->name == kLeavesTheGame) return LookAway();
    Note("tap at " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = at});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = at});
    Frames(1);
    return {};
}

// Starts on a control three times out of four when there are any, otherwise at a random spot. Half
// of the drags then hold still for up to 239 frames before the finger lifts.
StepResult RandomPlayer::DragControl() {
    std::vector<engine::Ui::Control> controls = engine::Ui::Controls();
    engine::Vec2 from{Share() * engine::Screen::Width(), Share() * engine::Screen::Height()};
    std::string on = "the world";
    if (!controls.empty() && Below(4) != 0) {
        const engine::Ui::Control& control = controls[Below(static_cast<int>(controls.size()))];
        // A drag is not begun on the quit button; the turn becomes a pause instead.
        if (control.object && control.object->name == kLeavesTheGame) return LookAway();
        from = control.center;
        on = control.label;
    }
    const float reach = kLongestDrag * engine::Screen::Height();
    // Each axis goes from -reach to +reach: on a screen 1000 pixels high, up to 400 pixels either
    // way.
    engine::Vec2 by{(Share() * 2 - 1) * reach, (Share() * 2 - 1) * reach};
    int touch = Below(3);
    Note("drag " + on + " with touch " + std::to_string(touch));
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .touch = touch, .position = from});
    Frames(1);
    for (int i = 1; i <= kDragFrames; ++i) {
        // The points lie evenly on a line: the fourth is halfway and the eighth is exactly `from +
        // by`, where the touch is lifted later.
        engine::Vec2 at = from + by * (static_cast<float>(i) / kDragFrames);
        engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerMove, .touch = touch, .position = at});
        Frames(1);
    }
    // Now and then the finger stays a while, as on a pedal or a steering wheel.
    Frames(Below(2) ? 0 : Below(kLongestKeyHoldFrames));
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .touch = touch, .position = from + by});
    Frames(1);
    return {};
}

StepResult RandomPlayer::ScrollControl() {
    std::vector<engine::Ui::Control> controls = engine::Ui::Controls();
    if (controls.empty()) return LookAway();
    const engine::Ui::Control& control = controls[Below(static_cast<int>(controls.size()))];
    // Seven values, -3 to 3; zero is among them and scrolls nothing.
    engine::Vec2 steps{0, static_cast<float>(Below(7) - 3)};
    Note("scroll " + control.label);
    // The pointer is moved onto the control before the scroll is sent.
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerMove, .position = control.center});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::Scroll, .position = control.center, .scroll = steps});
    Frames(1);
    return {};
}

StepResult RandomPlayer::PressKey() {
    std::string key = kKeys[Below(static_cast<int>(kKeys.size()))];
    Note("press " + key);
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = key});
    Frames(1);
    return {};
}

StepResult RandomPlayer::HoldDrivingKey() {
    // Repeated names raise the odds: "W" fills three of the ten places, so the car is driven
    // forward more often.
    std::string key = kDrivingKeys[Below(static_cast<int>(kDrivingKeys.size()))];
    // A key already down is not pressed again, which would also overwrite the frame it is due to
    // go up.
    if (heldKeys_.count(key)) return LookAway();
    int frames = 1 + Below(kLongestKeyHoldFrames);
    Note("hold " + key + " for " + std::to_string(frames) + " frames");
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
    // Frames does the lifting, so other actions can go on while the key is down.
    heldKeys_[key] = frame_ + frames;
    Frames(1);
    return {};
}

StepResult RandomPlayer::TypeText() {
    std::string text = kTexts[Below(static_cast<int>(kTexts.size()))];
    Note("type '" + text + "'");
    engine::Input::Submit({.kind = engine::InputEvent::Kind::Text, .text = text});
    // One time in three the last thing typed is followed by a Backspace.
    if (Below(3) == 0) {
        engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = "Backspace"});
        engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = "Backspace"});
    }
    Frames(1);
    return {};
}

StepResult RandomPlayer::ChangeCar() {
    gameplayManager* driver = gameplayManager::instance.Get();
    const auto& records = content::ShippedCatalogue().records;
    // The showroom's drive button is behind the HUD, which a car change covers.
    if (!driver || gameplayManager::IsChangingCar() || records.empty()) return PressKey();
    // The catalogue's identifier is passed on, not the position in the list.
    int id = records[Below(static_cast<int>(records.size()))].id;
    Note("change car to " + std::to_string(id));
    ++carChanges_;
    driver->loadNewCar(id);
    Frames(1);
    return {};
}

StepResult RandomPlayer::ChangeMap() {
    if (framework::SceneLoaderBase::IsLoadingLevel()) return LookAway();
    std::vector<content::menu::FreeroamMap> maps = content::menu::FreeroamMaps();
    if (maps.empty()) return LookAway();
    const content::menu::FreeroamMap& map = maps[Below(static_cast<int>(maps.size()))];
    // Every map listed needs at least one slot, because Below cannot draw from zero.
    int slot = Below(map.slots);
    Note("go to " + map.scene + " slot " + std::to_string(slot));
    ++mapChanges_;
    // Set before the switch begins, so that the choice is in place for the map being loaded.
    config::spawnPoint = slot;
    framework::SceneLoaderBase::SwitchViaEmpty(map.scene);
    Frames(1);
    return {};
}

StepResult RandomPlayer::LeaveTheApp() {
    int frames = 1 + Below(kLongestAwayFrames);
    bool paused = Below(2) == 0;
    Note(std::string(paused ? "pause" : "unfocus") + " the app for " + std::to_string(frames) + " frames");
    if (paused)
        engine::AppEvents::SetPaused(true);
    else
        engine::AppEvents::SetFocus(false);
    // Frames go on while the app is away, so held keys can fall due in that time. The same flag
    // picks the matching call that brings the app back.
    Frames(frames);
    if (paused)
        engine::AppEvents::SetPaused(false);
    else
        engine::AppEvents::SetFocus(true);
    Frames(1);
    return {};
}

StepResult RandomPlayer::LookAway() {
    // 1 to 90 frames. The pause is not noted, yet it shifts the frame numbers of later notes and
    // so shows in the hash.
    Frames(1 + Below(kLongestPauseFrames));
    return {};
}

StepResult RandomPlayer::Play(double minutes, double reportSeconds) {
    static constexpr std::array<Choice, 11> kChoices = {{
        {"tap", 30, &RandomPlayer::TapControl},
        {"tap anywhere", 4, &RandomPlayer::TapAnywhere},
        {"drag", 6, &RandomPlayer::DragControl},
        {"scroll", 2, &RandomPlayer::ScrollControl},
        {"key", 14, &RandomPlayer::PressKey},
        {"drive", 22, &RandomPlayer::HoldDrivingKey},
        {"type", 2, &RandomPlayer::TypeText},
        {"car", 3, &RandomPlayer::ChangeCar},
        {"map", 1, &RandomPlayer::ChangeMap},
        {"away", 1, &RandomPlayer::LeaveTheApp},
        {"wait", 15, &RandomPlayer::LookAway},
    }};
    int totalWeight = 0;
    for (const Choice& choice : kChoices) totalWeight += choice.weight;

    // Links and the store page would open the system's browser: here they are only counted.
    engine::Browser::SetOpener([this](std::string_view) {
        ++linksOpened_;
        return true;
    });
    const int fps = runner_.settings().fps;
    // One minute at 60 fps is 3600 frames. The limit is checked between actions, so the last one
    // may run past it.
    const int lastFrame = static_cast<int>(minutes * 60 * fps);
    // At least one frame, or the next report would never move on.
    const int reportFrames = std::max(1, static_cast<int>(reportSeconds * fps));
    int nextReport = reportFrames;
    // Errors logged before the game began are not held against it.
    const int errorsBefore = engine::Log::ErrorCount();
    StepResult failed;
    while (frame_ < lastFrame && failed.empty()) {
        // Weights are taken off until the rest falls within one: 33 loses 30 for "tap", and 3 is
        // below 4, so "tap anywhere" is chosen. The draw is below the sum, so the walk stops
        // inside the table.
        int pick = Below(totalWeight);
        const Choice* chosen = kChoices.data();
        while (pick >= chosen->weight) pick -= (chosen++)->weight;
        ++actions_;
        ++byKind_[chosen->name];
        failed = (this->*chosen->action)();
        if (failed.empty() && engine::Log::ErrorCount() > errorsBefore)
            failed = "an error was logged; the last actions:" + Trail();
        // At most one report follows an action; if a long one passes several due frames, the
        // reports catch up after the next actions.
        if (frame_ >= nextReport) {
            nextReport += reportFrames;
            Json line = runner_.Report("random player");
            std::printf("%s\n", Json({{"label", "random player"},
                                      {"minutes", frame_ / 60.0 / fps},
                                      {"actions", actions_},
                                      {"scene", line["scene"]},
                                      {"objects", line["cost"]["objects"]},
                                      {"rssMb", line["cost"]["rssMb"]},
                                      {"cpuMs", line["cost"]["cpuMs"]}})
                                    .dump()
                                    .c_str());
            // Flushed at once, so that progress can be followed when the output goes to a file or
            // a pipe.
            std::fflush(stdout);
        }
    }
    // Runs after a failure as well; the extra frame lets the key releases reach the game before
    // the next step.
    ReleaseDueKeys(true);
    Frames(1);
    // The opener holds a pointer to this player, which ends with the step, so it has to be taken
    // out here.
    engine::Browser::SetOpener({});

    // The hash is written as text because many JSON readers keep numbers as doubles, which cannot
    // hold every 64-bit value.
    Json summary = {{"label", "random player summary"},
                    {"minutes", frame_ / 60.0 / fps},
                    {"actions", actions_},
                    {"byKind", byKind_},
                    {"carChanges", carChanges_},
                    {"mapChanges", mapChanges_},
                    {"linksOpened", linksOpened_},
                    {"scenes", scenes_},
                    {"controlsTapped", labels_.size()},
                    {"errors", engine::Log::ErrorCount() - errorsBefore},
                    {"hash", std::to_string(hash_.value)}};
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return failed;
}

StepResult PlayAtRandom(Runner& runner, const Json& value) {
    if (!value.is_object()) return "random_player takes {\"seed\": n, \"minutes\": m}";
    // Without a seed of its own the step uses the one from the script's settings.
    RandomPlayer player(runner, value.value("seed", runner.settings().seed));
    return player.Play(NumberField(value, "minutes", kDefaultMinutes, 0, kMostMinutes),
                       NumberField(value, "every", kDefaultReportSeconds, 1, kMostMinutes * 60));
}

StepResult ChangeMapStep(Runner& runner, const Json& value) {
    if (!value.is_object() || !value.contains("scene")) return "change_map takes {\"scene\": name, \"slot\": n}";
    const std::string scene = value["scene"].get<std::string>();
    // Checked before the spawn point or the selection changes, so a wrong name leaves both as they
    // were.
    if (!engine::Scenes::Exists(scene)) return "there is no scene '" + scene + "'";
    config::spawnPoint = WholeField(value, "slot", 0, 0, kMostSlot);
    config::selectedScene = SpawnPointsHolderSO::SceneOfName(scene);
    framework::SceneLoaderBase::SwitchViaEmpty(scene);
    const int fps = runner.settings().fps;
    // The limit is in simulated time: 3600 frames at 60 fps.
    for (int frame = 0; frame < kLongestMapChange * fps; ++frame) {
        runner.Wait(1.0 / fps);
        // The name alone is not enough, since the map asked for may already be the active one;
        // loading has to be over and the player's car present too.
        if (engine::Scenes::Active().Name() == scene && !framework::SceneLoaderBase::IsLoadingLevel() &&
            gameplayManager::HasPlayerCar())
            return {};
    }
    return "the map '" + scene + "' did not come up within a minute";
}

}  // namespace

void AddRandomPlayerSteps() {
    Runner::AddStep("random_player", Takes::Object, PlayAtRandom);
    Runner::AddStep("change_map", Takes::Object, ChangeMapStep);
}

}  // namespace playtest
