#include "framework/ui/panels/dialogue_panel.h"

#include "engine/core/time.h"
#include "framework/utils/do_smooth_instruction.h"

namespace framework {

void DialoguePanel::OnCreate() {
    if (engine::Object* catcher = blocker.Get()) {
        blockerHandler_ = catcher->Get<PointerClickHandler>();
        if (!blockerHandler_) blockerHandler_ = catcher->Add<PointerClickHandler>();
        Listen(*blockerHandler_, blockerHandler_->click,
               [this](const engine::PointerEvent& event) { BlockerClick(event); });
    }
    // Every panel starts closed, before it first hears anything that would open it.
    ShowPannel(false, false);
}

void DialoguePanel::OnDisable() { DestroyLink(); }

void DialoguePanel::ShowPannel(bool show, bool useTween) {
    pannelVisible_ = show;
    timeAllowBlocker_ = engine::Time::Unscaled() + animDuration + engine::Time::UnscaledDelta();
    if (showRoutine_) StopRoutine(showRoutine_);
    showRoutine_ = {};
    // A closing panel takes no more taps while it shrinks: the next tap reaches what it uncovers.
    for (engine::CanvasGroup* group : Groups()) group->interactable = group->blocksRaycasts = show;
    if (!useTween || !Owner().ActiveInHierarchy()) {
        NoTweenAction(show);
        return;
    }
    if (show) {
        CreateLink();
        ActivatePanelObjects(true);
        showRoutine_ = StartRoutine(TweenAnimation(true, nullptr));
    } else {
        showRoutine_ = StartRoutine(TweenAnimation(false, [this] {
            DestroyLink();
            ActivatePanelObjects(false);
        }));
    }
}

engine::Routine DialoguePanel::TweenAnimation(bool show, std::function<void()> done) {
    engine::Object* body = pannel.Get();
    if (!body) {
        if (done) done();
        co_return;
    }
    auto smooth = DoSmoothInstruction::Vector(body->LocalScale(), engine::Vec3(show ? 1.0f : 0.0f), animDuration,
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
    if (containsExternalLinks) OrderedViewsManager::AddView(*this, orderOfView);
}

void DialoguePanel::DestroyLink() {
    if (containsExternalLinks) OrderedViewsManager::RemoveView(*this);
}

void DialoguePanel::BlockerClick(const engine::PointerEvent&) {
    if (engine::Time::Unscaled() < timeAllowBlocker_) return;
    OnBlockerClick();
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
    if (!disableOnOverlapView) {
        if (engine::Object* body = pannel.Get()) body->SetActive(visible);
        if (engine::Object* catcher = blocker.Get()) catcher->SetActive(visible);
        return;
    }
    if (!visible && pannelVisible_) ShowPannel(false, true);
}

}  // namespace framework
