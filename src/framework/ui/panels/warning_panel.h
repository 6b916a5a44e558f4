#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"
#include "engine/ui/widgets.h"
#include "framework/core/agent_object.h"
#include "framework/core/safe_event.h"
#include "framework/ui/ordered_views_manager.h"

namespace engine {
class Texture;
}

namespace framework {

/// The framework's message box, made from the template "WarningPanel" on the service container for each request
/// and set up by a chain of calls: message, title, picture, buttons, a toggle, progress. It carries please-wait,
/// no-connection, try-later and update notices and the quit question. The newest box is the one the static calls
/// reach; an older one stays on screen, under it, until it is closed. Without the template the box is a stand-in
/// that takes every call and shows nothing, so callers never check.
class WarningPanel : public AgentObject<WarningPanel>, public IOrderedView {
public:
    using Action = std::function<void()>;
    static constexpr std::string_view kTemplatePath = "WarningPanel";
    static constexpr std::string_view kNoConnectionPicture = "Nointernet";
    static constexpr float kDestroyDelay = 0.5f;  ///< seconds of real time the closing box stays, fading out
    static constexpr float kNoTimedClose = -20;   ///< `close_delay` of a box that closes only when told
    static constexpr float kBlinkLow = 0.25f;     ///< the blinking picture's faint alpha
    static constexpr float kBlinkSeconds = 1;     ///< each way
    static constexpr float kFadeSeconds = 0.2f;   ///< the box's fade in and out

    // Set by the template.
    engine::Ref<engine::CanvasGroup> group;  ///< faded in on show and out on hide
    engine::Ref<engine::Object> panel;       ///< the box itself
    engine::Ref<engine::Text> tigle_text;    ///< the title
    engine::Ref<engine::Text> warning_text;  ///< the message
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> toggle_text;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> process_indicator;  ///< a bar that fills, or runs back and forth while waiting
    engine::Ref<engine::Button> accept_button;
    engine::Ref<engine::Button> cancel_button;
    int orderBelowFade = 0;  ///< canvas sorting order under the fade curtain
    int orderAboveFade = 0;  ///< and over it

    bool is_empty_prefab = false;
    bool endless_process_enabled = false;
    float close_delay = kNoTimedClose;  ///< seconds left before a timed close; below -10 none

    /// A box is the current one.
    static bool IsShown();
    /// Opens a new box, over the curtain when `layer_above_fade`, else under it and, with `isOrderedView`, on top of
    /// the ordered views.
    static WarningPanel& Show(bool layer_above_fade = false, bool isOrderedView = true);
    static WarningPanel& Show(const std::string& message, bool layer_above_fade = false, bool isOrderedView = true);
    /// A literal message would otherwise pass for the first flag.
    static WarningPanel& Show(const char* message, bool layer_above_fade = false, bool isOrderedView = true) {
        return Show(std::string(message), layer_above_fade, isOrderedView);
    }
    /// Closes the current box, if any.
    static void Hide();

    WarningPanel& SetMessage(const std::string& text);
    WarningPanel& SetTitle(const std::string& text);
    WarningPanel& OnAccept(Action on_accept, bool close_on_accept = true);
    WarningPanel& OnCancel(Action on_cancel, bool cloase_on_cancel = true);
    /// What a tap on the dimmed area around the box does.
    WarningPanel& OnFadeClick(Action on_fade_click, bool close_on_click = true);
    /// An empty message hides the toggle.
    WarningPanel& SetToggle(const std::string& toggle_message, std::function<void(bool)> on_toggle, bool def_value);
    bool TryGetToggleValue(bool& value) const;
    /// A tap on the picture presses accept.
    WarningPanel& SetImage(std::shared_ptr<engine::Texture> picture, bool isBlinking);
    WarningPanel& SetEndlessProgress(bool with_rotation);
    WarningPanel& SetProgress(float percent);
    WarningPanel& HideProgressIndicator();
    void HideMessage();
    /// Closes after `delay` seconds of real time.
    void HideMessage(float delay);

    static WarningPanel& ShowUpdateApplication();
    /// The box already shown, unchanged, when there is one.
    static WarningPanel& ShowWarningTryLater(bool layer_above_fade = false, bool isOrderedView = true);
    static WarningPanel& ShowPleaseWait(bool layer_above_fade = false, bool externalLink = true);
    static WarningPanel& ShowNoConnection(bool layer_above_fade = false, bool isOrderedView = true);
    /// The "please wait" line in the current language.
    static std::string PleaseWaitText();

    bool Disposed() const { return disposed; }
    void OnVisibilityChanged(bool visible) override;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    static WarningPanel& StandIn();
    /// Shows `button` and adds `action`, then the close unless the button closes the box already.
    WarningPanel& AddButtonAction(engine::Ref<engine::Button>& button, Action action, bool close);
    void Close();
    void PressAccept();
    void RunFadeClick();
    void StopEndless();
    engine::Routine EndlessIndicatorAction();
    void StartEndless();
    void Fade(float target);

    SafeEvent<> click_on_fade;
    int actions_ = 0;  ///< tells the fade-click actions apart
    bool inOrderedViews_ = false;
    bool disposed = false;
    bool blinking_ = false;
    engine::RoutineHandle endless_, blink_, fade_;
};

}  // namespace framework
