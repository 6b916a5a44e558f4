/*
 * Opens and closes a panel through ShowPannel, which sets the state and then either runs a scale
 * animation or jumps to its end with NoTweenAction. Both routes settle the scale with its matching
 * alpha, the place in the ordered views, and the active state of body and blocker. Blocker taps
 * and the ordered views come in through BlockerClick and OnVisibilityChanged, which can close the
 * panel by the same path.
 */
#include "framework/ui/panels/dialogue_panel.h"

#include "engine/core/time.h"
#include "framework/utils/do_smooth_instruction.h"

namespace framework {

void DialoguePanel::OnCreate() {
    if (engine::Object* catcher = blocker.Get()) {
        blocker_handler = catcher->Get<PointerClickHandler>();
        if (!blocker_handler) blocker_handler = catcher->Add<PointerClickHandler>();
        Listen(*blocker_handler, blocker_handler->click,
               [this](const engine::PointerEvent& event) { BlockerClick(event); });
    }
    // Every panel starts closed, before it first hears anything that would open it.
    ShowPannel(false, false);
}

void DialoguePanel::OnDisable() { DestroyLink(); }

void DialoguePanel::ShowPannel(bool show, bool use_tween) {
    pannelVisible = show;
    // With the default 0.2 s and a 0.02 s frame, a panel opened at 10 s ignores blocker taps until
    // 10.22 s.
    timeAllowBlocker = engine::Time::Unscaled() + anim_duration + engine::Time::UnscaledDelta();
    // A shrink left running would fight the new animation and, at its end, switch off a panel that
    // has been reopened.
    if (showRoutine) StopRoutine(showRoutine);
    showRoutine = {};
    // A closing panel takes no more taps while it shrinks: the next tap reaches what it uncovers.
    for (engine::CanvasGroup* group : Groups()) group->interactable = group->blocksRaycasts = show;
    if (!use_tween || !Owner().ActiveInHierarchy()) {
        NoTweenAction(show);
        return;
    }
    if (show) {
        CreateLink();
        ActivatePanelObjects(true);
        showRoutine = StartRoutine(TweenAnimation(true, nullptr));
    } else {
        // Closing leaves the stack and switches the objects off only after the shrink; opening
        // does both before growing, so the motion is seen.
        showRoutine = StartRoutine(TweenAnimation(false, [this] {
            DestroyLink();
            ActivatePanelObjects(false);
        }));
    }
}

engine::Routine DialoguePanel::TweenAnimation(bool show, std::function<void()> done) {
    engine::Object* body = pannel.Get();
    if (!body) {
        // Without a body the end work still runs, so a closing panel leaves the stack and its
        // blocker goes off.
        if (done) done();
        co_return;
    }
    // Starts from the present scale: a panel closed at 0.6 shrinks from 0.6 rather than jumping to
    // full size first.
    auto smooth = DoSmoothInstruction::Vector(body->LocalScale(), engine::Vec3(show ? 1.0f : 0.0f), anim_duration,
                                              [this](engine::Vec3 scale) { SetBodyScale(scale); });
    smooth->SetUnscaleTime(true);
    if (done) smooth->OnComplete(std::move(done));
    co_await smooth->Run();
}

void DialoguePanel::NoTweenAction(bool show) {
    SetBodyScale(engine::Vec3(show ? 1.0f : 0.0f));
    if (show)
        CreateLink();
    else
        DestroyLink();
    ActivatePanelObjects(show);
}

void DialoguePanel::SetBodyScale(engine::Vec3 scale) {
    engine::Object* body = pannel.Get();
    if (!body) return;
    body->SetLocalScale(scale);
    for (engine::CanvasGroup* group : Groups()) group->alpha = scale.x;
}

std::vector<engine::CanvasGroup*> DialoguePanel::Groups() const {
    std::vector<engine::CanvasGroup*> groups;
    for (engine::Object* part : {pannel.Get(), blocker.Get()})
        if (engine::CanvasGroup* group = part ? part->Get<engine::CanvasGroup>() : nullptr) groups.push_back(group);
    return groups;
}

void DialoguePanel::ActivatePanelObjects(bool show) {
    if (engine::Object* body = pannel.Get()) body->SetActive(show);
    if (engine::Object* catcher = blocker.Get()) catcher->SetActive(show);
    OnVisibleChanged.Invoke(show);
}

void DialoguePanel::CreateLink() {
    if (contains_external_links) OrderedViewsManager::AddView(*this, order_of_view);
}

void DialoguePanel::DestroyLink() {
    if (contains_external_links) OrderedViewsManager::RemoveView(*this);
}

void DialoguePanel::BlockerClick(const engine::PointerEvent&) {
    if (engine::Time::Unscaled() < timeAllowBlocker) return;
    OnBlockerClick();
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
    // In this mode pannelVisible stays as it is and OnVisibleChanged is silent, so the panel can
    // come back when the views above leave.
    if (!disable_on_overlap_view) {
        if (engine::Object* body = pannel.Get()) body->SetActive(visible);
        if (engine::Object* catcher = blocker.Get()) catcher->SetActive(visible);
        return;
    }
    if (!visible && pannelVisible) ShowPannel(false, true);
}

}  // namespace framework
