#pragma once

// The playtest runner: plays a JSON script against the real game on a simulated clock.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace playtest {

using Json = nlohmann::ordered_json;

struct Settings {
    std::string scene = "InitScene";
    int car = 24;
    int slot = 0;     ///< the map's spawn slot
    int carSlot = 0;  ///< the car's customisation slot (0: as delivered)
    int fps = 60;
    uint64_t seed = 1;
    int width = 1280, height = 720;
    bool draw = false;
    bool window = false;  ///< `--window`: draw into a real window instead of the display-less context
    bool performanceMode = false;
    bool performanceModeGiven = false;  ///< the script names the mode; else a saved choice stands
    std::string now;
    bool listen = false;  ///< the script listens to the game's sound through a loopback output
    std::string outFolder = ".";
};

/// What a step reports back: empty when it held, else why not.
using StepResult = std::string;

/// What a step's value must be.
enum class Takes {
    Anything,
    Number,  ///< a finite number
    Whole,   ///< an integer that fits an int
    Text,
    Flag,    ///< true or false
    Object,  ///< fields by name, each read by the step
    List,
    TextOrObject,  ///< a name, or fields by name
};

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

    /// A step kind: its key in the step object, what its value must be, and what it does with the value. The value's
    /// kind is checked before the step runs; a value of the wrong kind anywhere inside fails the step too.
    using StepHandler = std::function<StepResult(Runner&, const Json& value)>;
    static void AddStep(std::string key, Takes takes, StepHandler handler);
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

/// Thrown by the field readers below; the runner reports it as the step's failure.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};
/// A number field of a step's value: `fallback` when absent; of another kind or outside [low, high] it fails the step.
double NumberField(const Json& value, const char* key, double fallback, double low, double high);
/// A whole-number field of a step's value: `fallback` when absent; of another kind or outside [low, high] it fails
/// the step.
int WholeField(const Json& value, const char* key, int fallback, int low, int high);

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
