/*
 * Runs a floating overlay whose widgets are all optional. Events such as clicks, drags, error
 * lines and scene changes alter its fields, and ShowState copies those fields to the widgets;
 * Refresh also rewrites the information text, about once a second from OnFrame. The file-wide
 * reference to the present overlay is set in OnEnable and cleared in OnDisable, and Switch and
 * Exists go by it. Times are unscaled, so the overlay's own speed slider does not distort them.
 */
#include "game/services/developer/test_helper.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/os/clipboard.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "framework/core/service_container.h"
#include "framework/scenes/ads_interop.h"
#include "game/services/tarvo_crash_reports.h"

namespace {
engine::Ref<TestHelper> current;

constexpr int kUprightLine = 55, kAcrossLine = 110;  ///< characters to a displayed log line
constexpr const char* kRed = "#ff3b30";
constexpr const char* kOrange = "#ff9f0a";
constexpr int kSecondsPerMinute = 60;
}  // namespace

bool TestHelper::Exists() { return static_cast<bool>(current); }

void TestHelper::Switch(bool on) {
    // Asking for the state that already holds does nothing, so a second overlay is not made.
    if (on == Exists()) return;
    if (!on) {
        framework::ServiceContainer::Destroy(current->Owner());
        // Cleared here as well, so that Exists answers false at once, whenever OnDisable runs.
        current = nullptr;
        return;
    }
    if (engine::Object* made = framework::ServiceContainer::Instantiate(kTemplate)) current = made->Get<TestHelper>();
}

// 14 is red, 15 to 49 orange, and from 50 the text carries no colour tag.
std::string TestHelper::FpsText(int fps) {
    const std::string number = fmt::format(" FPS: {}", fps);
    if (fps >= kOrangeBelowFps) return number;
    return fmt::format("<color={}>{}</color>", fps < kRedBelowFps ? kRed : kOrange, number);
}

// The value is clamped before it is halved: 3.7 is cut to 3 and gives 1.5, while 9 becomes 6 and
// gives 3.
float TestHelper::TimeScaleOf(float sliderValue) {
    return std::trunc(std::clamp(sliderValue, 0.0f, kMaxSliderValue)) / 2;
}

// 3725.9 seconds give "62:05"; a negative time gives "00:00".
std::string TestHelper::PlayTime(double seconds) {
    const int whole = static_cast<int>(std::max(0.0, seconds));
    return fmt::format("{:02}:{:02}", whole / kSecondsPerMinute, whole % kSecondsPerMinute);
}

void TestHelper::HandleLog(std::string_view message, std::string_view stackTrace, engine::LogLevel level) {
    if (level != engine::LogLevel::Error) return;
    ++errorsCount;
    errorsList += fmt::format("-- {}\n", message);
    // Adds the further display lines a long message takes: 120 characters at 55 to a line add 2.
    additionalLine += static_cast<int>(message.size()) / maxLogLineCount;
    int kept = 0;
    size_t start = 0;
    // The last piece sets start one past the end, which stops the loop; start never exceeds the
    // size when substr is called. An empty trace makes one pass and adds nothing.
    while (start <= stackTrace.size() && kept < kStackLinesKept) {
        size_t end = stackTrace.find('\n', start);
        if (end == std::string_view::npos) end = stackTrace.size();
        const std::string_view line = stackTrace.substr(start, end - start);
        start = end + 1;
        // Blank lines do not count towards the lines kept.
        if (line.empty()) continue;
        additionalLine += static_cast<int>(line.size()) / maxLogLineCount;
        errorsList += fmt::format(" > {}\n", line);
        ++kept;
    }
    errorsList += '\n';
    ShowState();
}

void TestHelper::OnCreate() {
    // Only the line is passed on, so it is handled as an error without a stack trace.
    Listen(TarvoCrashReports::OnErrorLine, [this](std::string_view line) { HandleLog(line); });
    Listen(framework::AdsInterop::OnFullscreenAdVisibilityChanged, [this](bool visible) {
        if (visible) ++interShownCount;
    });
    Listen(engine::Scenes::OnActiveChanged, [this](engine::Scene*, engine::Scene*) { SceneChanged(); });
    if (mainButton) Listen(*mainButton, mainButton->onClick, &TestHelper::ToggleOpen);
    if (engine::PointerEvents* events = mainDrag.Get()) {
        Listen(*events, events->onBeginDrag, &TestHelper::BeginDrag);
        Listen(*events, events->onDrag, &TestHelper::Drag);
        Listen(*events, events->onEndDrag, &TestHelper::EndDrag);
    }
    if (scale) Listen(*scale, scale->onValueChanged, &TestHelper::ChangeScale);
    if (errorsButton) Listen(*errorsButton, errorsButton->onClick, &TestHelper::OpenErrorLog);
    if (closeLog) Listen(*closeLog, closeLog->onClick, &TestHelper::CloseErrorLog);
    if (copyErrors) Listen(*copyErrors, copyErrors->onClick, &TestHelper::CopyErrors);
}

void TestHelper::OnEnable() {
    current = this;
    maxLogLineCount = engine::Screen::Height() < engine::Screen::Width() ? kAcrossLine : kUprightLine;
    sceneStart_ = engine::Time::Unscaled();
    if (scale) {
        scale->minValue = 0;
        scale->maxValue = kMaxSliderValue;
        scale->wholeNumbers = true;
        // Inverse of TimeScaleOf: a scale of 1.5 puts the slider at 3. Set without notifying, so
        // that showing the present speed does not change it.
        scale->SetValueWithoutNotify(engine::Time::Scale() * 2);
    }
    Refresh();
}

void TestHelper::OnDisable() {
    // Another overlay may have become the current one by now; its reference must stay.
    if (current.Get() == this) current = nullptr;
}

void TestHelper::SceneChanged() { sceneStart_ = engine::Time::Unscaled(); }

void TestHelper::ToggleOpen() {
    // The click that follows the release of a drag is swallowed here, so moving the button does
    // not also open or close the panel.
    if (dragJustEnded_) {
        dragJustEnded_ = false;
        return;
    }
    open = !open;
    Refresh();
}

void TestHelper::BeginDrag(const engine::PointerEvent& event) {
    engine::RectTransform* button = mainButton ? mainButton->Owner().Get<engine::RectTransform>() : nullptr;
    if (!button) return;
    drag = true;
    dragJustEnded_ = false;
    const engine::Rect area = button->ScreenArea();
    dragStartCentre_ = (area.min + area.max) * 0.5f;
    startTouch = dragStartCentre_ - event.pressPosition;  // the grip where the finger went down
    dragStarts_ = {button->anchoredPosition};
    // A missing follower still gets an entry, so that entry i + 1 belongs to follower i.
    for (const engine::Ref<engine::RectTransform>& follower : dragFollowers)
        dragStarts_.push_back(follower ? follower->anchoredPosition : engine::Vec2(0));
}

void TestHelper::Drag(const engine::PointerEvent& event) {
    engine::RectTransform* button = mainButton ? mainButton->Owner().Get<engine::RectTransform>() : nullptr;
    // Ignores drags that BeginDrag did not start, and a follower list whose length has changed
    // since then.
    if (!drag || !button || dragStarts_.size() != dragFollowers.size() + 1) return;
    // The centre keeps its offset to the pointer; everything beside the button moves as far.
    const float scale = button->CanvasScale() > 0 ? button->CanvasScale() : 1;
    // Measured from the start of the drag, not from the last event, so rounding does not add up.
    // With the centre at 100, the press at 90 and the pointer now at 120, the button moves 30
    // pixels, or 15 canvas units at a scale of 2.
    const engine::Vec2 moved = (event.position + startTouch - dragStartCentre_) / scale;
    button->anchoredPosition = dragStarts_[0] + moved;
    for (size_t i = 0; i < dragFollowers.size(); ++i)
        if (engine::RectTransform* follower = dragFollowers[i].Get())
            follower->anchoredPosition = dragStarts_[i + 1] + moved;
}

void TestHelper::EndDrag(const engine::PointerEvent& event) {
    // The final move must come before the flag is cleared, since Drag returns at once without it.
    Drag(event);
    drag = false;
    dragJustEnded_ = true;
}

void TestHelper::OnFrame() {
    dragJustEnded_ = false;  // its release was handled before this frame's step, tap or not
    if (engine::Time::Unscaled() < nextUpdateTime) return;
    nextUpdateTime = engine::Time::Unscaled() + kRefreshSeconds;
    const float frame = engine::Time::UnscaledDelta();
    // Taken from this one frame, not averaged: 0.016 seconds give 62. A frame of no length gives 0
    // instead of a division by zero.
    lastFPS = frame > 0 ? static_cast<int>(1 / frame) : 0;
    Refresh();
}

void TestHelper::Refresh() {
    // The text is built only while the panel is open; ShowState still runs, because the closed
    // button shows the frame rate.
    if (info && open)
        info->text =
            fmt::format("Scene: <b>{}</b> : {} sec\nInter count {}\nTime: {}{}", engine::Scenes::Active().Name(),
                        static_cast<int>(engine::Time::Unscaled() - sceneStart_), interShownCount,
                        PlayTime(engine::Time::Unscaled()), FpsText(lastFPS));
    ShowState();
}

void TestHelper::ShowState() {
    if (mainLabel) mainLabel->text = open ? "Hide" : std::to_string(lastFPS);
    // Here and below, SetActive is called only when the state really changes, as this method runs
    // on every refresh and event.
    if (panel && panel->ActiveSelf() != (open && !openErrorsLog)) panel->SetActive(open && !openErrorsLog);
    if (scaleLabel) scaleLabel->text = fmt::format("<b>Scale x{}</b>", engine::Time::Scale());
    if (errorsButton) {
        const bool shown = errorsCount > 0 && !openErrorsLog;
        if (errorsButton->Owner().ActiveSelf() != shown) errorsButton->Owner().SetActive(shown);
    }
    if (copyErrors) {
        const bool shown = errorsCount > 0 && !openErrorsLog;
        if (copyErrors->Owner().ActiveSelf() != shown) copyErrors->Owner().SetActive(shown);
    }
    if (errorsLabel) errorsLabel->text = fmt::format("ERRORS: {}", errorsCount);
    // The button should be active exactly when the log is closed, so equal values mean that it
    // must be switched.
    if (mainButton && mainButton->Owner().ActiveSelf() == openErrorsLog) mainButton->Owner().SetActive(!openErrorsLog);
    if (errorLog && errorLog->ActiveSelf() != openErrorsLog) errorLog->SetActive(openErrorsLog);
}

void TestHelper::ChangeScale(float value) {
    engine::Time::SetScale(TimeScaleOf(value));
    firstChange = true;
    ShowState();
}

void TestHelper::OpenErrorLog() {
    // Copies the list as it is now; errors that arrive while the log is open appear at the next
    // opening.
    if (errorLogText) errorLogText->text = errorsList;
    openErrorsLog = true;
    ShowState();
}

void TestHelper::CopyErrors() { engine::Clipboard::SetText(errorsList); }

void TestHelper::CloseErrorLog() {
    // Only the displayed text is emptied. The list and the count remain, so the error button comes
    // back and the log can be opened again.
    if (errorLogText) errorLogText->text.clear();
    openErrorsLog = false;
    ShowState();
}
