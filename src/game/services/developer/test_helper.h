#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Object;
class PointerEvents;
class RectTransform;
class Slider;
class Text;
struct PointerEvent;
}  // namespace engine

/// The testers' overlay over every screen: a button with the frame rate that opens a panel with the scene, its play
/// time, the interstitials shown and the frame rate; a slider for the game's speed; and, once an error was logged,
/// their count, which opens the error log over everything. The developer menu's "Test Helper" toggle makes it on the
/// service container, so it outlives scene changes until the toggle takes it away again. The button can be dragged
/// out of the way; the slider and the error buttons go with it.
class TestHelper : public engine::Component {
public:
    static constexpr const char* kTemplate = "Services/TestHelper";
    static constexpr int kRedBelowFps = 15;       ///< frame rates below this show red
    static constexpr int kOrangeBelowFps = 50;    ///< and below this orange
    static constexpr float kMaxSliderValue = 6;   ///< the slider counts halves of the time scale, 0..3
    static constexpr int kStackLinesKept = 3;     ///< of each error's stack trace
    static constexpr double kRefreshSeconds = 1;  ///< real time between two refreshes of the panel

    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::Text> mainLabel;
    engine::Ref<engine::Object> panel;  ///< the information text and the slider, shown while open
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Slider> scale;
    engine::Ref<engine::Text> scaleLabel;
    engine::Ref<engine::Button> errorsButton;
    engine::Ref<engine::Text> errorsLabel;
    engine::Ref<engine::Button> copyErrors;  ///< puts the error log on the system clipboard, shown with the count
    engine::Ref<engine::Object> errorLog;    ///< covers the screen, and so every tap, while the log is open
    engine::Ref<engine::Text> errorLogText;
    engine::Ref<engine::Button> closeLog;
    engine::Ref<engine::PointerEvents> mainDrag;  ///< the main button's drags
    /// What keeps its place beside the main button while it is dragged: the slider, its label, the error buttons.
    std::vector<engine::Ref<engine::RectTransform>> dragFollowers;

    int errorsCount = 0;
    int additionalLine = 0;
    int interShownCount = 0;
    int maxLogLineCount = 55;  ///< characters to a displayed line: 55 upright, 110 across
    int lastFPS = 0;
    bool open = true;
    bool openErrorsLog = false;
    bool firstChange = false;
    bool drag = false;
    engine::Vec2 startTouch{0};  ///< from the pointer to the main button's centre when the drag began, pixels
    std::string errorsList;

    /// Whether an overlay exists now.
    static bool Exists();
    /// Makes the overlay on the service container, or destroys it.
    static void Switch(bool on);

    /// Counts an error line and adds it, with at most three lines of its stack trace, to the log; warnings and plain
    /// lines are left out.
    void HandleLog(std::string_view message, std::string_view stackTrace = {},
                   engine::LogLevel level = engine::LogLevel::Error);
    /// " FPS: n", coloured red below 15 and orange below 50.
    static std::string FpsText(int fps);
    /// The time scale a slider value stands for: whole halves from 0 to 3.
    static float TimeScaleOf(float sliderValue);
    /// "mm:ss"; the minutes go on past an hour.
    static std::string PlayTime(double seconds);
    void OpenErrorLog();
    void CloseErrorLog();
    /// The error log onto the system clipboard, for a tester's report.
    void CopyErrors();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Refresh();
    void ShowState();
    void ChangeScale(float value);
    void SceneChanged();
    void ToggleOpen();
    void BeginDrag(const engine::PointerEvent& event);
    void Drag(const engine::PointerEvent& event);
    void EndDrag(const engine::PointerEvent& event);

    double nextUpdateTime = 0;  ///< unscaled time of the next refresh
    double sceneStart_ = 0;
    /// Where the button and each follower stood, and the button's centre in pixels, when the drag began.
    std::vector<engine::Vec2> dragStarts_;
    engine::Vec2 dragStartCentre_{0};
    bool dragJustEnded_ = false;  ///< the release that ends a drag is no tap on the button
};
