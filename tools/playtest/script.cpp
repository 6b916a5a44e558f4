#include "playtest/script.h"
#include "game/services/ads_manager.h"
#include "game/services/hidden_information.h"

#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "playtest/camera_steps.h"
#include "playtest/car_state_steps.h"
#include "playtest/car_steps.h"
#include "playtest/drawing.h"
#include "playtest/layout_steps.h"
#include "playtest/panel_steps.h"
#include "playtest/random_player.h"
#include "playtest/repeated_changes.h"
#include "playtest/replay_steps.h"
#include "playtest/services_fields.h"
#include "playtest/settings_fields.h"
#include "playtest/weather_steps.h"
#include "playtest/world_fields.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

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
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace playtest {

static std::map<std::string, Runner::StepHandler>& Steps() {
    static std::map<std::string, Runner::StepHandler> steps;
    return steps;
}
static std::vector<Runner::FieldHandler>& Fields() {
    static std::vector<Runner::FieldHandler> fields;
    return fields;
}
static std::vector<std::function<void()>>& FrameHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
void Runner::AddFrameHook(std::function<void()> hook) { FrameHooks().push_back(std::move(hook)); }
void Runner::AddStep(std::string key, StepHandler handler) { Steps()[std::move(key)] = std::move(handler); }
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

StepResult Runner::RunStep(const Json& step) {
    if (step.is_object() && step.contains("shot")) return Shot(*this, step);
    if (!step.is_object() || step.size() != 1) return "a step is an object with one key";
    const std::string key = step.begin().key();
    const Json& value = step.begin().value();
    if (key == "wait") {
        if (!value.is_number()) return "wait takes seconds";
        Wait(value.get<double>());
        return {};
    }
    if (key == "scene") {
        std::string name = value.get<std::string>();
        for (int frame = 0; frame < settings_.fps * 60; ++frame) {
            if (engine::Scenes::Active().Name() == name) return {};
            Wait(1.0 / settings_.fps);
        }
        return "scene '" + name + "' was not reached within 60 s";
    }
    if (key == "expect") return Expect(value);
    if (key == "ad") {
        // Asks for an ad as the game's screens do; the card then runs on its own time.
        std::string kind = value.is_string() ? value.get<std::string>() : "";
        if (kind == "rewarded")
            AdsManager::ShowRewardedAd([] { engine::Log::Info("playtest: reward earned"); }, nullptr);
        else if (kind == "interstitial")
            AdsManager::ShowInterstitial();
        else
            return "an ad is \"rewarded\" or \"interstitial\"";
        return {};
    }
    if (key == "developer_menu") {
        // What the menu's tap gesture does, for scenes that carry no gesture element.
        HiddenInformation::ShowAccessWindow();
        Wait(1.0 / settings_.fps);
        return {};
    }
    if (key == "type") {
        if (!value.is_string()) return "type takes a text";
        engine::Input::Submit({.kind = engine::InputEvent::Kind::Text, .text = value.get<std::string>()});
        Wait(1.0 / settings_.fps);
        return {};
    }
    if (key == "tap") {
        // Through the input layer, as a finger would: down and up on the control's centre within one frame.
        engine::Ui::Control control;
        std::string label = value.is_string() ? value.get<std::string>() : value.dump();
        if (!engine::Ui::FindControl(label, control)) return "no visible, uncovered control '" + label + "'";
        engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = control.center});
        engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = control.center});
        Wait(1.0 / settings_.fps);
        return {};
    }
    if (key == "hold") return Hold(*this, value);
    if (key == "slide") return Slide(*this, value);
    if (key == "release") return Release(*this, value);
    if (key == "down" || key == "up" || key == "press") {
        if (!value.is_string()) return key + " takes a key name";
        std::string name = value.get<std::string>();
        if (key != "up") engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = name});
        if (key != "down") engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = name});
        Wait(1.0 / settings_.fps);
        return {};
    }
    if (key == "report") {
        std::printf("%s\n", Report(value.is_string() ? value.get<std::string>() : value.dump()).dump().c_str());
        std::fflush(stdout);
        return {};
    }
    auto found = Steps().find(key);
    if (found == Steps().end()) return "the game offers no step '" + key + "' yet";
    return found->second(*this, value);
}

static bool ReadSettings(const Json& script, Settings& settings, std::string& error) {
    try {
        settings.scene = script.value("scene", settings.scene);
        settings.car = script.value("car", settings.car);
        settings.slot = script.value("slot", settings.slot);
        settings.fps = script.value("fps", settings.fps);
        settings.seed = script.value("seed", settings.seed);
        settings.draw = script.value("draw", settings.draw);
        settings.performanceMode = script.value("performanceMode", settings.performanceMode);
        settings.performanceModeGiven = script.contains("performanceMode");
        settings.now = script.value("now", settings.now);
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
    AddWorldFields();
    AddCarStateSteps();
    AddReplaySteps();
    AddServicesFields();
    AddSettingsFields();
    AddPanelSteps();
    AddRandomPlayerSteps();
    AddRepeatedChangeSteps();
    AddLayoutSteps();
}

void SetUpGame(const Settings& settings, const std::string& dataFolder) {
    std::string data = dataFolder;
    if (data.empty()) {
        char made[] = "/tmp/crumple-play-XXXXXX";
        data = mkdtemp(made) ? made : "/tmp/crumple-play";
    }
    engine::Files::SetDataFolder(data);
    engine::Random::Seed(settings.seed);
    engine::Screen::SetSize(settings.width, settings.height);
}

bool StartGame(const Settings& settings) {
    AddGameSteps();
    config::EPM = settings.performanceMode;
    config::curcar = settings.car;
    config::spawnPoint = settings.slot;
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
        if (!failed.empty()) return "step " + std::to_string(index) + " " + step.dump() + " failed: " + failed;
        ++index;
    }
    return {};
}

int RunScript(const std::string& path, const std::string& dataFolder, const std::string& outFolder, bool inWindow,
              int fps, int car, int runs) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "playtest: cannot read %s\n", path.c_str());
        return 2;
    }
    Json script = Json::parse(file, nullptr, false);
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
    if (script.value("listen", false) && !StartListening(settings.fps)) {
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
