#include "playtest/script.h"
#include "game/services/ads_manager.h"
#include "game/services/hidden_information.h"

#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "playtest/arena_fields.h"
#include "playtest/bot_fields.h"
#include "playtest/camera_steps.h"
#include "playtest/car_state_steps.h"
#include "playtest/car_steps.h"
#include "playtest/drawing.h"
#include "playtest/endless_fields.h"
#include "playtest/garage_steps.h"
#include "playtest/kit_fields.h"
#include "playtest/layout_steps.h"
#include "playtest/panel_steps.h"
#include "playtest/random_player.h"
#include "playtest/repeated_changes.h"
#include "playtest/replay_steps.h"
#include "playtest/scenario_fields.h"
#include "playtest/services_fields.h"
#include "playtest/settings_fields.h"
#include "playtest/special_fields.h"
#include "playtest/traffic_fields.h"
#include "playtest/weather_steps.h"
#include "playtest/world_fields.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>
#include <vector>

#include "content/content.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/os/screen.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace playtest {

namespace {

/// One kind of step: what its value must be and what it does.
struct StepKind {
    Takes takes = Takes::Anything;
    bool withOptions = false;          ///< its handler is given the whole step object
    std::vector<std::string> options;  ///< the keys allowed beside its own
    Runner::StepHandler handler;
};

std::map<std::string, StepKind> RunnerSteps();

std::map<std::string, StepKind>& Steps() {
    static std::map<std::string, StepKind> steps = RunnerSteps();
    return steps;
}

}  // namespace
static std::vector<Runner::FieldHandler>& Fields() {
    static std::vector<Runner::FieldHandler> fields;
    return fields;
}
static std::vector<std::function<void()>>& FrameHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
void Runner::AddFrameHook(std::function<void()> hook) { FrameHooks().push_back(std::move(hook)); }
void Runner::AddStep(std::string key, Takes takes, StepHandler handler) {
    Steps()[std::move(key)] = {takes, false, {}, std::move(handler)};
}
void Runner::AddField(FieldHandler handler) { Fields().push_back(std::move(handler)); }

static double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

static long ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

Runner::Runner(Settings settings) : settings_(std::move(settings)) { lastReportCpu_ = ProcessCpuMs(); }

void Runner::Wait(double seconds) {
    int count = static_cast<int>(std::lround(seconds * settings_.fps));
    for (int i = 0; i < count; ++i) {
        auto start = std::chrono::steady_clock::now();
        engine::Loop::Frame(1.0 / settings_.fps);
        AfterFrame();
        for (auto& hook : FrameHooks()) hook();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worstFrameMs_ = std::max(worstFrameMs_, ms);
        ++frames_;
    }
}

Json Runner::Report(const std::string& label) {
    Json report;
    report["label"] = label;
    report["scene"] = engine::Scenes::Active().Name();
    report["time"] = engine::Time::Unscaled();
    report["timeScale"] = engine::Time::Scale();
    report["errors"] = engine::Log::ErrorCount();
    report["controls"] = Json::array();
    for (const engine::Ui::Control& control : engine::Ui::Controls()) report["controls"].push_back(control.label);
    double cpu = ProcessCpuMs();
    report["cost"] = {{"frames", frames_ - lastReportFrames_},
                      {"cpuMs", cpu - lastReportCpu_},
                      {"worstFrameMs", worstFrameMs_},
                      {"objects", engine::Tracked::LiveCount()},
                      {"rssMb", ResidentMb()}};
    lastReportFrames_ = frames_;
    lastReportCpu_ = cpu;
    worstFrameMs_ = 0;
    AddDrawingCost(report);
    for (auto& field : Fields()) field(report);
    return report;
}

static const Json* Field(const Json& report, const std::string& path) {
    const Json* at = &report;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        // A number picks an entry of a list: "car.position.0" is the car's x.
        if (at->is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos) {
            size_t index = std::stoul(part);
            if (index >= at->size()) return nullptr;
            at = &(*at)[index];
            continue;
        }
        if (!at->is_object() || !at->contains(part)) return nullptr;
        at = &(*at)[part];
    }
    return at;
}

StepResult Runner::Expect(const Json& expectation) {
    Json report = Report("expect");
    for (auto& [key, wanted] : expectation.items()) {
        const Json* actual = Field(report, key);
        if (!actual) return "no report field '" + key + "'";
        if (wanted.is_array() && wanted.size() == 2 && wanted[0].is_number() && actual->is_number()) {
            double value = actual->get<double>();
            if (value < wanted[0].get<double>() || value > wanted[1].get<double>())
                return key + " is " + actual->dump() + ", not within " + wanted.dump();
        } else if (*actual != wanted) {
            return key + " is " + actual->dump() + ", not " + wanted.dump();
        }
    }
    return {};
}

namespace {

/// A finger (or the mouse, touch 0) that a script keeps down across steps.
struct HeldFinger {
    engine::Vec2 position{0};
    engine::Vec2 reach{0};  ///< half the size of the control it went down on, pixels
};
std::map<int, HeldFinger>& HeldFingers() {
    static std::map<int, HeldFinger> fingers;
    return fingers;
}
constexpr int kSlideFrames = 10;  ///< a slide moves the finger over this many frames, as a hand would

engine::Vec2 Fraction(const Json& value, const char* key) {
    if (!value.contains(key)) return engine::Vec2(0);
    return {value[key].at(0).get<float>(), value[key].at(1).get<float>()};
}

/// {"hold": label} or {"hold": {"on": label, "touch": n, "at": [x, y]}}: puts a finger down on a control and keeps it
/// there; `at` is where on it, in halves of its size from its centre (default the centre).
StepResult Hold(Runner& runner, const Json& value) {
    std::string label = value.is_string() ? value.get<std::string>() : value.value("on", std::string());
    int touch = value.is_object() ? value.value("touch", 0) : 0;
    engine::Ui::Control control;
    if (!engine::Ui::FindControl(label, control)) return "no visible, uncovered control '" + label + "'";
    if (HeldFingers().count(touch)) return "touch " + std::to_string(touch) + " is already down";
    engine::Vec2 reach = control.object->Get<engine::RectTransform>()->ScreenArea().Size() * 0.5f;
    engine::Vec2 at = control.center + (value.is_object() ? Fraction(value, "at") : engine::Vec2(0)) * reach;
    HeldFingers()[touch] = {at, reach};
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .touch = touch, .position = at});
    runner.Wait(1.0 / runner.settings().fps);
    return {};
}

/// {"slide": {"touch": n, "by": [x, y]}}: moves a held finger, in halves of the size of the control it holds.
StepResult Slide(Runner& runner, const Json& value) {
    int touch = value.value("touch", 0);
    auto found = HeldFingers().find(touch);
    if (found == HeldFingers().end()) return "touch " + std::to_string(touch) + " is not down";
    engine::Vec2 from = found->second.position, to = from + Fraction(value, "by") * found->second.reach;
    for (int i = 1; i <= kSlideFrames; ++i) {
        found->second.position = glm::mix(from, to, static_cast<float>(i) / kSlideFrames);
        engine::Input::Submit(
            {.kind = engine::InputEvent::Kind::PointerMove, .touch = touch, .position = found->second.position});
        runner.Wait(1.0 / runner.settings().fps);
    }
    return {};
}

/// {"release": n}: lifts a held finger where it is.
StepResult Release(Runner& runner, const Json& value) {
    if (!value.is_number_integer()) return "release takes a touch number";
    int touch = value.get<int>();
    auto found = HeldFingers().find(touch);
    if (found == HeldFingers().end()) return "touch " + std::to_string(touch) + " is not down";
    engine::Input::Submit(
        {.kind = engine::InputEvent::Kind::PointerUp, .touch = touch, .position = found->second.position});
    HeldFingers().erase(found);
    runner.Wait(1.0 / runner.settings().fps);
    return {};
}

}  // namespace

namespace {

constexpr int kDeepestStep = 32;       ///< levels of lists and objects a step may hold
constexpr double kLongestWait = 3600;  ///< s: one wait step at most
constexpr size_t kShownStep = 200;     ///< characters of a step shown in a failure

/// Whether `value` holds lists or objects more than `levels` deep, found without recursion: a script may nest
/// anything, as deep as it likes.
bool Deeper(const Json& value, int levels) {
    std::vector<std::pair<const Json*, int>> open{{&value, 1}};
    while (!open.empty()) {
        auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_structured()) continue;
        if (depth > levels) return true;
        for (const Json& inner : *at) open.emplace_back(&inner, depth + 1);
    }
    return false;
}

/// A step or value as a failure shows it: its text, cut short when long.
std::string Shown(const Json& value) {
    if (Deeper(value, kDeepestStep)) return "(nested too deep to show)";
    std::string text = value.dump();
    return text.size() > kShownStep ? text.substr(0, kShownStep) + "..." : text;
}

/// Empty when `value` is of the kind `takes`, else what the step takes.
std::string KindError(const std::string& key, Takes takes, const Json& value) {
    bool whole = value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                 value.get<int64_t>() <= std::numeric_limits<int>::max() &&
                 (!value.is_number_unsigned() || value.get<uint64_t>() <= std::numeric_limits<int>::max());
    auto error = [&](bool held, const char* kind) {
        return held ? std::string() : key + " takes " + kind + ", not " + Shown(value);
    };
    switch (takes) {
        case Takes::Anything:
            return {};
        case Takes::Number:
            return error(value.is_number() && std::isfinite(value.get<double>()), "a number");
        case Takes::Whole:
            return error(whole, "a whole number");
        case Takes::Text:
            return error(value.is_string(), "a text");
        case Takes::Flag:
            return error(value.is_boolean(), "true or false");
        case Takes::Object:
            return error(value.is_object(), "an object");
        case Takes::List:
            return error(value.is_array(), "a list");
        case Takes::TextOrObject:
            return error(value.is_string() || value.is_object(), "a text or an object");
    }
    return {};
}

/// A library message without its "[json.exception...] " prefix.
std::string Plain(const char* what) {
    std::string text = what;
    if (text.rfind("[json.exception.", 0) == 0)
        if (size_t end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    return text;
}

StepResult KeyStep(Runner& runner, const std::string& key, const Json& value) {
    std::string name = value.get<std::string>();
    if (key != "up") engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = name});
    if (key != "down") engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = name});
    runner.Wait(1.0 / runner.settings().fps);
    return {};
}

/// The steps of the runner itself; the game's own are added to them when it first starts.
std::map<std::string, StepKind> RunnerSteps() {
    std::map<std::string, StepKind> steps;
    auto add = [&](const char* key, Takes takes, Runner::StepHandler handler) {
        steps[key] = {takes, false, {}, std::move(handler)};
    };
    add("wait", Takes::Number, [](Runner& runner, const Json& value) -> StepResult {
        double seconds = value.get<double>();
        if (seconds < 0 || seconds > kLongestWait)
            return "wait takes 0 to " + std::to_string(static_cast<int>(kLongestWait)) + " seconds, not " +
                   value.dump();
        runner.Wait(seconds);
        return {};
    });
    add("scene", Takes::Text, [](Runner& runner, const Json& value) -> StepResult {
        std::string name = value.get<std::string>();
        int fps = runner.settings().fps;
        for (int frame = 0; frame < fps * 60; ++frame) {
            if (engine::Scenes::Active().Name() == name) return {};
            runner.Wait(1.0 / fps);
        }
        return "scene '" + name + "' was not reached within 60 s";
    });
    add("expect", Takes::Object, [](Runner& runner, const Json& value) { return runner.Expect(value); });
    add("ad", Takes::Text, [](Runner&, const Json& value) -> StepResult {
        // Asks for an ad as the game's screens do; the card then runs on its own time.
        std::string kind = value.get<std::string>();
        if (kind == "rewarded")
            AdsManager::ShowRewardedAd([] { engine::Log::Info("playtest: reward earned"); }, nullptr);
        else if (kind == "interstitial")
            AdsManager::ShowInterstitial();
        else
            return "an ad is \"rewarded\" or \"interstitial\"";
        return {};
    });
    add("developer_menu", Takes::Anything, [](Runner& runner, const Json&) -> StepResult {
        // What the menu's tap gesture does, for scenes that carry no gesture element.
        HiddenInformation::ShowAccessWindow();
        runner.Wait(1.0 / runner.settings().fps);
        return {};
    });
    add("type", Takes::Text, [](Runner& runner, const Json& value) -> StepResult {
        engine::Input::Submit({.kind = engine::InputEvent::Kind::Text, .text = value.get<std::string>()});
        runner.Wait(1.0 / runner.settings().fps);
        return {};
    });
    add("tap", Takes::Anything, [](Runner& runner, const Json& value) -> StepResult {
        // Through the input layer, as a finger would: down and up on the control's centre within one frame.
        engine::Ui::Control control;
        std::string label = value.is_string() ? value.get<std::string>() : value.dump();
        if (!engine::Ui::FindControl(label, control)) return "no visible, uncovered control '" + label + "'";
        engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = control.center});
        engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = control.center});
        runner.Wait(1.0 / runner.settings().fps);
        return {};
    });
    add("hold", Takes::TextOrObject, Hold);
    add("slide", Takes::Object, Slide);
    add("release", Takes::Whole, Release);
    for (const char* key : {"down", "up", "press"})
        add(key, Takes::Text,
            [key = std::string(key)](Runner& runner, const Json& value) { return KeyStep(runner, key, value); });
    add("report", Takes::Anything, [](Runner& runner, const Json& value) -> StepResult {
        std::printf("%s\n", runner.Report(value.is_string() ? value.get<std::string>() : value.dump()).dump().c_str());
        std::fflush(stdout);
        return {};
    });
    // A picture takes its options beside its own key: {"shot": file, "from": [x, y, z]}.
    steps["shot"] = {Takes::Text, true, {"from", "at", "specks"}, Shot};
    return steps;
}

}  // namespace

double NumberField(const Json& value, const char* key, double fallback, double low, double high) {
    if (!value.contains(key)) return fallback;
    const Json& field = value[key];
    if (!field.is_number() || !(field.get<double>() >= low && field.get<double>() <= high))
        throw BadValue(std::string(key) + " takes a number from " + Json(low).dump() + " to " + Json(high).dump() +
                       ", not " + Shown(field));
    return field.get<double>();
}

int WholeField(const Json& value, const char* key, int fallback, int low, int high) {
    if (!value.contains(key)) return fallback;
    const Json& field = value[key];
    if (!field.is_number_integer() || field.get<double>() < low || field.get<double>() > high)
        throw BadValue(std::string(key) + " takes a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", not " + Shown(field));
    return field.get<int>();
}

StepResult Runner::RunStep(const Json& step) {
    if (!step.is_object() || step.empty()) return "a step is an object with one key";
    if (Deeper(step, kDeepestStep))
        return "a step may hold lists and objects " + std::to_string(kDeepestStep) + " levels deep at most";
    // The step's key: its one key, or the key of a step that takes options beside it.
    auto found = Steps().end();
    for (auto& [key, value] : step.items())
        if (auto kind = Steps().find(key); kind != Steps().end() && (step.size() == 1 || kind->second.withOptions))
            found = kind;
    if (found == Steps().end())
        return step.size() == 1 ? "the game offers no step '" + step.begin().key() + "' yet"
                                : "a step is an object with one key";
    const std::string& key = found->first;
    const StepKind& kind = found->second;
    for (auto& [name, value] : step.items())
        if (name != key && std::find(kind.options.begin(), kind.options.end(), name) == kind.options.end())
            return key + " takes no '" + name + "'";
    const Json& value = step[key];
    if (std::string wrong = KindError(key, kind.takes, value); !wrong.empty()) return wrong;
    try {
        return kind.handler(*this, kind.withOptions ? step : value);
    } catch (const BadValue& wrong) {
        return key + ": " + wrong.what();
    } catch (const nlohmann::json::exception& wrong) {
        // A field of the value of the wrong kind, or a list too short.
        return key + ": " + Plain(wrong.what());
    }
}

static bool ReadSettings(const Json& script, Settings& settings, std::string& error) {
    try {
        settings.scene = script.value("scene", settings.scene);
        settings.car = script.value("car", settings.car);
        settings.slot = script.value("slot", settings.slot);
        settings.carSlot = script.value("carSlot", settings.carSlot);
        settings.fps = script.value("fps", settings.fps);
        settings.seed = script.value("seed", settings.seed);
        settings.draw = script.value("draw", settings.draw);
        settings.performanceMode = script.value("performanceMode", settings.performanceMode);
        settings.performanceModeGiven = script.contains("performanceMode");
        settings.now = script.value("now", settings.now);
        settings.listen = script.value("listen", settings.listen);
        if (script.contains("size")) {
            settings.width = script["size"].at(0).get<int>();
            settings.height = script["size"].at(1).get<int>();
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (settings.fps < 1 || settings.fps > 1000) {
        error = "fps must be 1-1000";
        return false;
    }
    if (!script.contains("steps") || !script["steps"].is_array()) {
        error = "a script needs a list of steps";
        return false;
    }
    return true;
}

static bool SetWallClock(const std::string& text) {
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) return false;
    engine::Clock::Set(std::chrono::system_clock::from_time_t(timegm(&parts)));
    return true;
}

static bool TakesShots(const Json& steps) {
    for (const Json& step : steps)
        if (step.is_object() && step.contains("shot")) return true;
    return false;
}

/// The game's own steps and report fields, added once however many games a process starts.
static void AddGameSteps() {
    static bool added = false;
    if (added) return;
    added = true;
    AddCarSteps();
    AddCameraSteps();
    AddWeatherSteps();
    AddGarageSteps();
    AddWorldFields();
    AddCarStateSteps();
    AddReplaySteps();
    AddServicesFields();
    AddSettingsFields();
    AddPanelSteps();
    AddRandomPlayerSteps();
    AddRepeatedChangeSteps();
    AddLayoutSteps();
    AddBotFields();
    AddTrafficFields();
    AddScenarioFields();
    AddArenaFields();
    AddEndlessFields();
    AddSpecialFields();
    AddKitFields();
}

namespace {
/// The data folder made for a game that was given none. It goes when the next game is set up (the one before has
/// ended by then) and when the process ends, whichever tool set the game up: the runner, a benchmark, a test.
class MadeFolder {
public:
    ~MadeFolder() { Remove(); }
    void Remove() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }
    void Keep(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};
MadeFolder madeFolder;
}  // namespace

void SetUpGame(const Settings& settings, const std::string& dataFolder) {
    std::string data = dataFolder;
    if (data.empty()) {
        madeFolder.Remove();
        char made[] = "/tmp/crumple-play-XXXXXX";
        data = mkdtemp(made) ? made : "/tmp/crumple-play";
        if (data != "/tmp/crumple-play") madeFolder.Keep(data);
    }
    engine::Files::SetDataFolder(data);
    // A game started afresh reads the player's preferences from its folder, not what an earlier game held.
    engine::Preferences::Reload();
    engine::Random::Seed(settings.seed);
    engine::Screen::SetSize(settings.width, settings.height);
}

bool StartGame(const Settings& settings) {
    AddGameSteps();
    config::EPM = settings.performanceMode;
    config::curcar = settings.car;
    config::spawnPoint = settings.slot;
    config::curslot = settings.carSlot;
    // As the map picker does: the script's map and slot are the chosen ones.
    config::selectedScene = SpawnPointsHolderSO::SceneOfName(settings.scene);
    static bool registered = false;
    if (!registered) content::RegisterAll();
    registered = true;
    if (!engine::Scenes::Start(settings.scene)) return false;
    // The performance mode is the player's saved choice, which the game reads at its first frame: the script's when
    // it names one, else what an earlier run of the same data folder saved, else off.
    if (GameContext* context = GameContext::Instance.Get()) {
        auto& saved = context->PlayerProgress().SettingsData.EPM;
        if (settings.performanceModeGiven || !saved.HasValue()) saved.SetValue(settings.performanceMode ? 1 : 0);
    }
    return true;
}

/// One play of the script's steps from a fresh start of the game; the failure, or empty when every step held.
static std::string PlayOnce(const Settings& settings, const Json& steps) {
    if (!StartGame(settings)) return "the scene '" + settings.scene + "' did not start";
    Runner runner(settings);
    int index = 0;
    for (const Json& step : steps) {
        StepResult failed = runner.RunStep(step);
        if (!failed.empty()) return "step " + std::to_string(index) + ": " + Shown(step) + " failed: " + failed;
        ++index;
    }
    return {};
}

namespace {

/// Walks a script's text without building it, to find the first list or object nested deeper than a step may hold
/// and the step it is in: building so deep a value would overflow the stack, as the parser copies what it has built.
class DepthCheck : public nlohmann::json_sax<Json> {
public:
    static constexpr int kDeepest = kDeepestStep + 2;  ///< the script's object and its list of steps, then a step

    bool tooDeep = false;
    int step = -1;  ///< the step it is in, or -1 outside the steps

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        if (depth_ == 1) topKey_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Value() {
        if (depth_ == 2 && inSteps_) ++step;
        return true;
    }
    bool Open(bool list) {
        Value();
        ++depth_;
        if (depth_ == 2 && list && topKey_ == "steps") inSteps_ = true;
        if (depth_ > kDeepest) tooDeep = true;
        return !tooDeep;
    }
    bool Close() {
        if (depth_-- == 2) inSteps_ = false;
        return true;
    }

    int depth_ = 0;
    bool inSteps_ = false;
    std::string topKey_;
};

}  // namespace

int RunScript(const std::string& path, const std::string& dataFolder, const std::string& outFolder, bool inWindow,
              int fps, int car, int runs) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "playtest: cannot read %s\n", path.c_str());
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    DepthCheck depth;
    Json::sax_parse(text, &depth);
    if (depth.tooDeep && depth.step >= 0) {
        std::fprintf(stderr, "playtest: step %d: a step may hold lists and objects %d levels deep at most\n",
                     depth.step, kDeepestStep);
        return 1;
    }
    if (depth.tooDeep) {
        std::fprintf(stderr, "playtest: %s is not a script: it nests lists and objects more than %d levels deep\n",
                     path.c_str(), DepthCheck::kDeepest);
        return 2;
    }
    Json script = Json::parse(text, nullptr, false);
    Settings settings;
    std::string error;
    if (script.is_discarded() || !ReadSettings(script, settings, error)) {
        std::fprintf(stderr, "playtest: %s is not a script: %s\n", path.c_str(),
                     script.is_discarded() ? "not valid JSON" : error.c_str());
        return 2;
    }
    if (fps > 0) settings.fps = fps;
    if (car >= 0) settings.car = car;
    settings.outFolder = outFolder;
    settings.window = inWindow;
    std::filesystem::create_directories(outFolder);

    SetUpGame(settings, dataFolder);
    if (!settings.now.empty() && !SetWallClock(settings.now)) {
        std::fprintf(stderr, "playtest: 'now' wants a time such as 2030-01-01T12:00:00Z\n");
        return 2;
    }

    if (!StartDrawing(settings, settings.draw || TakesShots(script["steps"]), error)) {
        std::fprintf(stderr, "playtest: cannot draw: %s\n", error.c_str());
        return 1;
    }
    if (settings.listen && !StartListening(settings.fps)) {
        std::fprintf(stderr, "playtest: the loopback sound output did not open\n");
        return 1;
    }
    int errorsBefore = engine::Log::ErrorCount();
    for (int run = 0; run < runs; ++run) {
        if (run > 0) {
            engine::Loop::Reset();
            SetUpGame(settings, dataFolder);
            if (!settings.now.empty()) SetWallClock(settings.now);
        }
        if (std::string failed = PlayOnce(settings, script["steps"]); !failed.empty()) {
            std::fprintf(stderr, "playtest: %s%s\n", runs > 1 ? ("run " + std::to_string(run + 1) + ": ").c_str() : "",
                         failed.c_str());
            StopDrawing();
            return 1;
        }
    }
    StopDrawing();
    int errors = engine::Log::ErrorCount() - errorsBefore;
    if (errors > 0) {
        std::fprintf(stderr, "playtest: %d error line(s) were logged\n", errors);
        return 1;
    }
    return 0;
}

}  // namespace playtest
