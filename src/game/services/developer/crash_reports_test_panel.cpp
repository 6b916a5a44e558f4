/*
 * Builds a small panel of buttons for trying out crash reporting by hand, one button per action.
 * CrashReportsTest creates the actions and gives them to CrashReportsTestGui, which owns them and
 * lays out the rows. A click runs the action's Execute, which crashes, throws or calls
 * TarvoCrashReports.
 */
#include "game/services/developer/crash_reports_test_panel.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/services/tarvo_crash_reports.h"

namespace {
constexpr float kRowHeight = 64;  ///< canvas units
constexpr float kSpacing = 8;
constexpr float kLabelSize = 28;
}  // namespace

// The log line comes first because abort ends the process without unwinding the stack or running
// destructors.
void CrashReportsForceCrashAction::Execute() {
    engine::Log::Error("Force Crash: the game stops here on purpose");
    std::abort();
}

// Nothing here catches this, so it travels out through the button's click handler. The next action
// instead hands over an exception object without throwing it.
void CrashReportsThrowExceptionAction::Execute() { throw std::runtime_error("test exception please ignore"); }

void CrashReportsLogExceptionAction::Execute() {
    TarvoCrashReports::LogException(std::runtime_error("test non-fatal exception please ignore"));
}

void CrashReportsSetCustomKeyAction::Execute() { TarvoCrashReports::SetCustomKey("test_key", "test_value"); }

void CrashReportsLogMessageAction::Execute() { TarvoCrashReports::Log("test crashReports log please ignore"); }

void CrashReportsSetUserIdAction::Execute() { TarvoCrashReports::SetUserId("test_user_id"); }

CrashReportsTestGui::CrashReportsTestGui(std::vector<std::unique_ptr<ICrashReportsTestAction>> actions,
                                         engine::Rect area)
    : actions_(std::move(actions)), area_(area) {}

engine::Object& CrashReportsTestGui::Build(engine::Object& parent) {
    using namespace engine;
    Object& panel = NewObject("CrashReports Test", &parent);
    RectTransform& place = panel.Add<RectTransform>();
    // All anchors sit at the parent's bottom left corner, so the area's minimum is the offset from
    // that corner. An area from (20, 20) to (420, 520) gives a panel of 400 by 500.
    place.anchorMin = place.anchorMax = place.pivot = {0, 0};
    place.anchoredPosition = area_.min;
    place.sizeDelta = area_.Size();
    LayoutGroup& column = panel.Add<LayoutGroup>();
    column.spacing = kSpacing;
    column.expandWidth = true;
    auto line = [](Object& under, const std::string& name, const std::string& words) -> Text& {
        Object& row = NewObject(name, &under);
        row.Add<RectTransform>();
        row.Add<LayoutElement>().preferredSize = {-1, kRowHeight};
        Text& text = row.Add<Text>();
        text.text = words;
        text.fontSize = kLabelSize;
        text.horizontal = Text::Align::Center;
        return text;
    };
    line(panel, "Title", "CrashReports Test");
    for (const std::unique_ptr<ICrashReportsTestAction>& action : actions_) {
        Object& row = NewObject(action->Label(), &panel);
        row.Add<RectTransform>();
        row.Add<LayoutElement>().preferredSize = {-1, kRowHeight};
        row.Add<Image>().color = Vec4(0.2f, 0.2f, 0.24f, 0.9f);
        Button& button = row.Add<Button>();
        // The handler copies a plain pointer, while actions_ keeps ownership. The gui object must
        // therefore live as long as the buttons can be clicked.
        ICrashReportsTestAction* runs = action.get();
        button.onClick.Add(&panel, [runs] { runs->Execute(); });
        Text& label = line(row, "Label", action->Label());
        // The button's row has no layout group to size its children, so the label is stretched
        // over it explicitly.
        label.Box().Stretch();
    }
    return panel;
}

// The order here is the order of the buttons. With the title there are seven rows of 64 and six
// gaps of 8, 496 units in all, which just fits the 500 of the area below; another action needs a
// taller area.
std::vector<std::unique_ptr<ICrashReportsTestAction>> CrashReportsTest::AllActions() {
    std::vector<std::unique_ptr<ICrashReportsTestAction>> actions;
    actions.push_back(std::make_unique<CrashReportsForceCrashAction>());
    actions.push_back(std::make_unique<CrashReportsThrowExceptionAction>());
    actions.push_back(std::make_unique<CrashReportsLogExceptionAction>());
    actions.push_back(std::make_unique<CrashReportsSetCustomKeyAction>());
    actions.push_back(std::make_unique<CrashReportsLogMessageAction>());
    actions.push_back(std::make_unique<CrashReportsSetUserIdAction>());
    return actions;
}

void CrashReportsTest::OnCreate() {
    // Decided at compile time: when switched off, the component disables itself and creates
    // neither actions nor panel.
    if constexpr (!ENABLED) {
        SetEnabled(false);
        return;
    }
    constexpr engine::Rect kArea{{20, 20}, {420, 520}};
    // Held as a member rather than a local because the buttons point at the actions it owns.
    gui_ = std::make_unique<CrashReportsTestGui>(AllActions(), kArea);
    panel_ = &gui_->Build(Owner());
}
