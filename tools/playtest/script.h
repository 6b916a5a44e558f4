#pragma once

// The playtest runner: plays a JSON script against the real game on a simulated clock.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace playtest {

using Json = nlohmann::ordered_json;

struct Settings {
    std::string scene = "InitScene";
    int car = 24;
    int slot = 0;  ///< the map's spawn slot
    int fps = 60;
    uint64_t seed = 1;
    int width = 1280, height = 720;
    bool draw = false;
    bool window = false;  ///< `--window`: draw into a real window instead of the display-less context
    bool performanceMode = false;
    bool performanceModeGiven = false;  ///< the script names the mode; else a saved choice stands
    std::string now;
    std::string outFolder = ".";
};

/// What a step reports back: empty when it held, else why not.
using StepResult = std::string;

class Runner {
public:
    explicit Runner(Settings settings);

    /// Runs frames for `seconds` of unscaled time.
    void Wait(double seconds);
    /// The report fields as they stand now.
    Json Report(const std::string& label);
    /// Checks one expectation against the report; empty when it holds.
    StepResult Expect(const Json& expectation);
    StepResult RunStep(const Json& step);

    const Settings& settings() const { return settings_; }

    /// A step kind the game adds: its key in the step object and what it does with the value.
    using StepHandler = std::function<StepResult(Runner&, const Json& value)>;
    static void AddStep(std::string key, StepHandler handler);
    /// A report field the game adds.
    using FieldHandler = std::function<void(Json& report)>;
    static void AddField(FieldHandler handler);
    /// Something the game's steps do after every frame (mixing the sound they listen to).
    static void AddFrameHook(std::function<void()> hook);

private:
    Settings settings_;
    int lastReportFrames_ = 0;
    double lastReportCpu_ = 0;
    double worstFrameMs_ = 0;
    int frames_ = 0;
};

/// Points the game at its data folder (a fresh temporary one when empty), seeds it and sizes its screen.
void SetUpGame(const Settings& settings, const std::string& dataFolder);
/// Registers the game's content and steps (once a process), sets the car, slot and performance mode, and starts the
/// settings' scene. False when the scene does not start.
bool StartGame(const Settings& settings);

/// Reads a script and runs it, `runs` times in this one process, each from a fresh start of the game (and a fresh
/// data folder unless one is given). Exit status: 0 held, 1 a step failed or an error was logged, 2 unreadable.
int RunScript(const std::string& path, const std::string& dataFolder, const std::string& outFolder,
              bool inWindow = false, int fps = 0,  ///< fps > 0 overrides the script's
              int car = -1,                        ///< car >= 0 overrides the script's
              int runs = 1);

}  // namespace playtest
