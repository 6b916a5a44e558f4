/*
 * Builds message boxes and runs each from opening to destruction. Show lets go of the current box,
 * has a new one made, sets its canvas order, may join it to the ordered views and fades it in; the
 * chained setters then switch on just the parts they fill. Closing by a button, a tap or the timer
 * ends in HideMessage, which marks the box disposed, fades it and has it destroyed by a delayed
 * call. The fade, the picture's blink and the waiting bar are separate routines on the box, and
 * StopEndless ends all three.
 */
#include "framework/ui/panels/warning_panel.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/os/browser.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/editor_bridge.h"
#include "framework/core/service_container.h"
#include "framework/core/tarvo_settings.h"
#include "framework/input/pointer_click_handler.h"
#include "framework/localisation/localization_manager.h"
#include "framework/ui/layout/endless_rotation.h"
#include "framework/utils/do_smooth_instruction.h"
#include "framework/utils/framework_utils.h"

namespace framework {

namespace {
// Holds its own address, a key no other object shares, so the fade-click close can be found and
// removed again.
const void* const kCloseKey = &kCloseKey;
// Sits between 0 and kNoTimedClose (-20), so a countdown that has just run below zero still counts
// as expired, not as switched off.
constexpr float kTimedCloseOff = -10;     ///< a `close_delay` at or below this never closes the box
constexpr double kEndlessPeriod = 2;      ///< seconds of the bar's run there and back
constexpr float kEndlessTurnLow = 0.01f;  ///< the bar turns round when its fill passes these
constexpr float kEndlessTurnHigh = 0.99f;

/// Shows `element` and every holder above it that the template left hidden, up to the box's root.
void ShowElement(engine::Object& element, const engine::Object& root) {
    for (engine::Object* at = &element; at && at != &root; at = at->Parent()) at->SetActive(true);
}

bool IsRussian() { return LocalizationManager::GetLanguage() == Language::Russian; }

/// The fill of the waiting bar at real time `t`: up from 0 to 1 in the first half of each period, down again after.
float TriangleWave(double t) {
    // With the period of 2, t = 0.5 gives 0.5, t = 1 gives 1, and t = 3.5 has phase 1.5, which
    // gives 0.5 again on the way down.
    double phase = std::fmod(t, kEndlessPeriod);
    return static_cast<float>(phase <= 1 ? phase : kEndlessPeriod - phase);
}
}  // namespace

// ---------------------------------------------------------------- opening and closing

bool WarningPanel::IsShown() { return Instance() != nullptr; }

WarningPanel& WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
    if (Instance()) ForgetAgent();  // the older box stays on screen, under the new one, until it is closed
    if (!CheckAgent(kTemplatePath)) return StandIn();
    WarningPanel& made = *Instance();
    if (engine::Canvas* canvas = made.Owner().Get<engine::Canvas>())
        canvas->sortingOrder = layer_above_fade ? made.orderAboveFade : made.orderBelowFade;
    if (!layer_above_fade && isOrderedView) {
        made.inOrderedViews_ = true;
        OrderedViewsManager::AddView(made, 0);
    }
    made.Fade(1);
    return made;
}

WarningPanel& WarningPanel::Show(const std::string& message, bool layer_above_fade, bool isOrderedView) {
    return Show(layer_above_fade, isOrderedView).SetMessage(message);
}

WarningPanel& WarningPanel::StandIn() {
    WarningPanel& standIn = ServiceContainer::AddComponent<WarningPanel>();
    // HideMessage reads this flag to destroy just the component, not the object it sits on.
    standIn.is_empty_prefab = true;
    return standIn;
}

void WarningPanel::Hide() {
    if (WarningPanel* current = Instance()) current->HideMessage();
}

void WarningPanel::OnCreate() {
    AgentObject<WarningPanel>::OnCreate();
    if (Destroying()) return;
    if (PointerClickHandler* dim = Owner().Get<PointerClickHandler>())
        dim->OnClick([this](const engine::PointerEvent&) { RunFadeClick(); });
    if (engine::Object* picture = image ? &image->Owner() : nullptr)
        picture->Add<PointerClickHandler>().OnClick([this](const engine::PointerEvent&) { PressAccept(); });
    if (group) group->alpha = 0;
}

void WarningPanel::OnDestroy() {
    AgentObject<WarningPanel>::OnDestroy();
    // A box destroyed without HideMessage still leaves the stack here; after a normal close the
    // flag is already false.
    if (inOrderedViews_) OrderedViewsManager::RemoveView(*this);
}

void WarningPanel::HideMessage() {
    // Closing twice, as when an action closes the box and the button's own close follows, must not
    // restart the fade or queue a second destruction.
    if (disposed) return;
    disposed = true;
    // An older box that closes must not make the static calls lose the newer one.
    if (Instance() == this) ForgetAgent();
    if (is_empty_prefab) {
        if (inOrderedViews_) OrderedViewsManager::RemoveView(*this);
        inOrderedViews_ = false;
        engine::Destroy(*this);
        return;
    }
    // A closing box takes no more taps: what its fade uncovers is what the next tap reaches.
    if (group) group->interactable = group->blocksRaycasts = false;
    Fade(0);
    // The weak reference lets the delayed call find nothing if the box is destroyed before the 0.5
    // s are over. The fade takes 0.2 s, so it has ended by then.
    engine::Ref<WarningPanel> self(this);
    DelayedCallHandler::DelayedCall(
        [self] {
            WarningPanel* panel = self.Get();
            if (!panel) return;
            if (panel->inOrderedViews_) OrderedViewsManager::RemoveView(*panel);
            panel->inOrderedViews_ = false;
            ServiceContainer::Destroy(panel->Owner());
        },
        kDestroyDelay, true);
}

void WarningPanel::HideMessage(float delay) {
    if (is_empty_prefab) return;
    // Only starts the countdown that OnFrame runs; a value of -10 or lower turns timed closing
    // off.
    close_delay = delay;
}

void WarningPanel::Close() { HideMessage(); }

void WarningPanel::OnFrame() {
    if (close_delay <= kTimedCloseOff) return;
    // The test comes before the subtraction, so a delay of 0.05 s with 0.02 s frames goes 0.05,
    // 0.03, 0.01, -0.01 and closes on the fourth frame. Later frames may call HideMessage again,
    // and its disposed check ignores them.
    if (close_delay < 0) HideMessage();
    close_delay -= engine::Time::UnscaledDelta();
}

void WarningPanel::OnVisibilityChanged(bool visible) {
    if (!visible) {
        Owner().SetActive(false);
        return;
    }
    // When the boxes above have left, this one becomes the target of the static calls again,
    // unless it is already closing.
    if (!disposed) BecomeAgent(*this);
    // Read before switching on: the stack may tell a showing box again that it shows, and that
    // must not restart its fade and bar.
    bool wasInactive = !Owner().ActiveSelf();
    Owner().SetActive(true);
    if (wasInactive) {
        Fade(1);
        if (endless_process_enabled) StartEndless();
    }
}

void WarningPanel::Fade(float target) {
    if (!group) return;
    if (fade_) StopRoutine(fade_);
    fade_ = {};
    // No routine is started on an inactive box, so the alpha takes its end value directly.
    if (!Owner().ActiveInHierarchy()) {
        group->alpha = target;
        return;
    }
    engine::Ref<engine::CanvasGroup> faded = group;
    auto smooth = DoSmoothInstruction::Number(group->alpha, target, kFadeSeconds, [faded](float alpha) {
        if (engine::CanvasGroup* shown = faded.Get()) shown->alpha = alpha;
    });
    smooth->SetUnscaleTime(true);
    fade_ = StartRoutine(smooth->Run());
}

// ---------------------------------------------------------------- the chain

WarningPanel& WarningPanel::SetMessage(const std::string& text) {
    if (is_empty_prefab || !warning_text) return *this;
    ShowElement(warning_text->Owner(), Owner());
    warning_text->text = text;
    return *this;
}

WarningPanel& WarningPanel::SetTitle(const std::string& text) {
    if (is_empty_prefab || !tigle_text) return *this;
    ShowElement(tigle_text->Owner(), Owner());
    tigle_text->text = text;
    return *this;
}

WarningPanel& WarningPanel::OnAccept(Action on_accept, bool close_on_accept) {
    return AddButtonAction(accept_button, std::move(on_accept), close_on_accept);
}

WarningPanel& WarningPanel::OnCancel(Action on_cancel, bool cloase_on_cancel) {
    return AddButtonAction(cancel_button, std::move(on_cancel), cloase_on_cancel);
}

WarningPanel& WarningPanel::AddButtonAction(engine::Ref<engine::Button>& button, Action action, bool close) {
    if (is_empty_prefab || !button) return *this;
    ShowElement(button->Owner(), Owner());
    // A null action is allowed: the button is still shown and, with close set, just closes the
    // box.
    if (action) button->onClick.Add(this, std::move(action));
    if (close && !button->onClick.Contains(this, &WarningPanel::Close)) button->onClick.Add(this, &WarningPanel::Close);
    return *this;
}

WarningPanel& WarningPanel::OnFadeClick(Action on_fade_click, bool close_on_click) {
    if (is_empty_prefab) return *this;
    // The close always comes last, after every action the box was given.
    click_on_fade.Remove(this, kCloseKey);
    // Each action gets the next count, cast to a pointer, as its key. Calls with a, then b, leave
    // a under 1, b under 2 and the close last; a later call with close_on_click false takes the
    // close away.
    if (on_fade_click)
        click_on_fade.Add(this, reinterpret_cast<const void*>(static_cast<intptr_t>(++actions_)),
                          std::move(on_fade_click));
    if (close_on_click) click_on_fade.Add(this, kCloseKey, [this] { HideMessage(); });
    return *this;
}

void WarningPanel::RunFadeClick() {
    if (click_on_fade) click_on_fade.Invoke();
}

void WarningPanel::PressAccept() {
    // Clicks the button itself, so its listeners run as for a tap; while the accept button is
    // hidden, a tap on the picture does nothing.
    if (accept_button && accept_button->Owner().ActiveInHierarchy()) engine::Ui::Click(accept_button->Owner());
}

WarningPanel& WarningPanel::SetToggle(const std::string& toggle_message, std::function<void(bool)> on_toggle,
                                      bool def_value) {
    if (is_empty_prefab || !toggle) return *this;
    // With a label, its parent is taken as the whole toggle row, so the label must have one.
    engine::Object& row = toggle_text ? *toggle_text->Owner().Parent() : toggle->Owner();
    if (toggle_message.empty()) {
        row.SetActive(false);
        return *this;
    }
    ShowElement(row, Owner());
    if (toggle_text) toggle_text->text = toggle_message;
    // Cleared and set before the new listener is added, so on_toggle hears later changes and not
    // the default value.
    toggle->onValueChanged.Clear();
    toggle->SetIsOn(def_value);
    if (on_toggle) toggle->onValueChanged.Add(this, std::move(on_toggle));
    return *this;
}

bool WarningPanel::TryGetToggleValue(bool& value) const {
    if (is_empty_prefab || !toggle) return false;
    value = toggle->IsOn();
    return true;
}

WarningPanel& WarningPanel::SetImage(std::shared_ptr<engine::Texture> picture, bool isBlinking) {
    if (is_empty_prefab || !image) return *this;
    ShowElement(image->Owner(), Owner());
    image->texture = std::move(picture);
    if (isBlinking && !blinking_) {
        blinking_ = true;
        float from = image->color.w;
        // A picture at alpha 1 swings between 1 and 0.25; one at 0.5 swings between 0.5 and 1.
        float to = from == 1 ? kBlinkLow : 1;
        engine::Ref<engine::Image> blinked = image;
        auto smooth = DoSmoothInstruction::Number(from, to, kBlinkSeconds, [blinked](float alpha) {
            if (engine::Image* shown = blinked.Get()) shown->color.w = alpha;
        });
        smooth->SetUnscaleTime(true)->SetLoop(-1, true);
        blink_ = StartRoutine(smooth->Run());
    }
    return *this;
}

// ---------------------------------------------------------------- progress

WarningPanel& WarningPanel::SetEndlessProgress(bool with_rotation) {
    // A second call while waiting must not add another EndlessRotation.
    if (is_empty_prefab || !process_indicator || endless_process_enabled) return *this;
    endless_process_enabled = true;
    ShowElement(process_indicator->Owner(), Owner());
    if (with_rotation) process_indicator->Owner().Add<EndlessRotation>();
    StartEndless();
    return *this;
}

void WarningPanel::StartEndless() {
    if (endless_) StopRoutine(endless_);
    // A hidden box gets no routine now; OnVisibilityChanged calls this again when the box is
    // switched on, as endless_process_enabled stays set.
    endless_ = Owner().ActiveInHierarchy() ? StartRoutine(EndlessIndicatorAction()) : engine::RoutineHandle{};
}

engine::Routine WarningPanel::EndlessIndicatorAction() {
    for (;;) {
        engine::Image* fillImage = process_indicator.Get();
        if (!fillImage) co_return;
        // The fill follows the clock, so a restarted routine picks up where the wave stands rather
        // than at 0.
        fillImage->fillAmount = TriangleWave(engine::Time::Unscaled());
        if (fillImage->fillAmount < kEndlessTurnLow || fillImage->fillAmount > kEndlessTurnHigh) {
            // Mirrored, so that the bar runs back the way it came; the UI draws rectangles unmirrored, so the fill
            // side turns with it.
            engine::Vec3 scale = fillImage->Owner().LocalScale();
            fillImage->Owner().SetLocalScale({-scale.x, 1, 1});
            fillImage->fillFromEnd = !fillImage->fillFromEnd;
        }
        co_await engine::NextFrame();
    }
}

void WarningPanel::StopEndless() {
    endless_process_enabled = false;
    if (process_indicator)
        if (EndlessRotation* spin = process_indicator->Owner().Get<EndlessRotation>()) engine::Destroy(*spin);
    // This also ends the blink and the fade, so all three handles are dropped and the group's
    // alpha is set to its end: a fade cut at 0.4 goes to 1, or to 0 in a closing box.
    StopAllRoutines();
    endless_ = blink_ = fade_ = {};
    blinking_ = false;
    if (group) group->alpha = disposed ? 0 : 1;
}

WarningPanel& WarningPanel::SetProgress(float percent) {
    if (is_empty_prefab || !process_indicator) return *this;
    try {
        StopEndless();
        engine::Image& bar = *process_indicator;
        ShowElement(bar.Owner(), Owner());
        // Undoes the mirroring the waiting bar may have been left with.
        bar.Owner().SetLocalScale(engine::Vec3(1));
        bar.fillFromEnd = false;
        // Despite its name, percent is used as a fraction, on the same 0 to 1 scale as
        // TriangleWave: 0.5 fills half the bar.
        bar.fillAmount = percent;
    } catch (const std::exception& error) {
        Utils::LogException(error, "Warning Panel progress");
    }
    return *this;
}

WarningPanel& WarningPanel::HideProgressIndicator() {
    if (is_empty_prefab || !process_indicator) return *this;
    StopEndless();
    // The bar's holder goes off with it, unless that is the panel, which would take the whole box
    // away.
    engine::Object& bar = process_indicator->Owner();
    (bar.Parent() && bar.Parent() != panel.Get() ? *bar.Parent() : bar).SetActive(false);
    return *this;
}

// ---------------------------------------------------------------- canned boxes

std::string WarningPanel::PleaseWaitText() {
    switch (LocalizationManager::GetLanguage()) {
        case Language::Arabic:
            return "ارجوك انتظر";
        case Language::Chinese:
            return "请耐心等待";
        case Language::French:
            return "S'il vous plaît, attendez";
        case Language::German:
            return "Warten Sie mal";
        case Language::Italian:
            return "Attendere prego";
        case Language::Polish:
            return "Proszę czekać";
        case Language::Portuguese:
            return "Por favor aguarde";
        case Language::Russian:
            return "Пожалуйста, подождите";
        case Language::Spanish:
            return "Por favor espera";
        default:
            return "Please wait";
    }
}

WarningPanel& WarningPanel::ShowUpdateApplication() {
    WarningPanel& box = Show(true, false)
                            .SetMessage(IsRussian() ? "Пожалуйста, обновите игру!" : "Please update!")
                            .SetTitle(IsRussian() ? "Вышло важное обновление!" : "Update is available!");
    // On Android the accept button opens the game's own store page and the box stays up for the player's return;
    // elsewhere there is no page to open, so it closes the box.
    if (EditorBridge::RunningPlatform() == RuntimePlatform::Android)
        return box.OnAccept([] { engine::Browser::Open(ConstSettings::GetApplicationMarketURL()); }, false);
    return box.OnAccept(nullptr, true);
}

WarningPanel& WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
    if (WarningPanel* current = Instance()) return *current;
    return Show(IsRussian() ? "Ой, что-то сломалось. Пожалуйста, повторите попытку позже."
                            : "Oh, something broken. Please try again later.",
                layer_above_fade, isOrderedView);
}

WarningPanel& WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
    return Show(PleaseWaitText(), layer_above_fade, externalLink).SetEndlessProgress(true).OnFadeClick(nullptr, true);
}

WarningPanel& WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
    // No message is set: the blinking picture carries the notice, and a caller who wants a button
    // chains OnAccept or OnCancel.
    return Show(layer_above_fade, isOrderedView)
        .SetImage(engine::Resources::Load<engine::Texture>(kNoConnectionPicture), true);
}

}  // namespace framework
