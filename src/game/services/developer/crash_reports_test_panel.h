#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Object;
}

/// One thing a tester can make the crash reports do by hand.
class ICrashReportsTestAction {
public:
    virtual ~ICrashReportsTestAction() = default;
    virtual std::string Label() const = 0;
    virtual void Execute() = 0;
};

/// Takes the game down at once, as a native crash would.
class CrashReportsForceCrashAction : public ICrashReportsTestAction {
public:
    std::string Label() const override { return "Force Crash"; }
    void Execute() override;
};
/// Throws an exception that nothing of the game catches.
class CrashReportsThrowExceptionAction : public ICrashReportsTestAction {
public:
    std::string Label() const override { return "Throw Exception"; }
    void Execute() override;
};
class CrashReportsLogExceptionAction : public ICrashReportsTestAction {
public:
    std::string Label() const override { return "Log Non-Fatal Exception"; }
    void Execute() override;
};
class CrashReportsSetCustomKeyAction : public ICrashReportsTestAction {
public:
    std::string Label() const override { return "Set Custom Key"; }
    void Execute() override;
};
class CrashReportsLogMessageAction : public ICrashReportsTestAction {
public:
    std::string Label() const override { return "Log Message"; }
    void Execute() override;
};
class CrashReportsSetUserIdAction : public ICrashReportsTestAction {
public:
    std::string Label() const override { return "Set User Id"; }
    void Execute() override;
};

/// The panel of the crash-report test: the heading "CrashReports Test" and a button for each action, in a column
/// over `area` (canvas units from the bottom left of `parent`, which lies on a canvas).
class CrashReportsTestGui {
public:
    CrashReportsTestGui(std::vector<std::unique_ptr<ICrashReportsTestAction>> actions, engine::Rect area);
    /// Builds the panel; pressing a button runs its action.
    engine::Object& Build(engine::Object& parent);
    const std::vector<std::unique_ptr<ICrashReportsTestAction>>& Actions() const { return actions_; }

private:
    std::vector<std::unique_ptr<ICrashReportsTestAction>> actions_;
    engine::Rect area_;
};

/// The testers' crash-report panel. It is built into no release: while `ENABLED` is false it switches itself off
/// as it is made and builds nothing.
class CrashReportsTest : public engine::Component {
public:
    static constexpr bool ENABLED = false;

    /// The six actions, in the panel's order.
    static std::vector<std::unique_ptr<ICrashReportsTestAction>> AllActions();
    engine::Object* Panel() const { return panel_.Get(); }

private:
    void OnCreate() override;

    std::unique_ptr<CrashReportsTestGui> gui_;
    engine::Ref<engine::Object> panel_;
};
