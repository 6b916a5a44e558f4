#pragma once

#include <functional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "framework/core/safe_event.h"
#include "framework/input/pointer_click_handler.h"
#include "framework/ui/ordered_views_manager.h"

namespace framework {

/// A scene panel that grows open and shrinks shut over a blocker that catches taps beside it; a tap on the blocker
/// closes it, except in the first moments after it opened, so the tap that opened it cannot close it. Every panel
/// starts closed. The component sits on an object that stays active; the body and the blocker are switched.
class DialoguePanel : public engine::Component, public IOrderedView {
public:
    SafeEvent<bool> OnVisibleChanged;

    engine::Ref<engine::Object> pannel;    ///< the body, scaled by the animation
    engine::Ref<engine::Object> blocker;   ///< behind the body, catching taps
    float anim_duration = 0.2f;            ///< seconds of real time
    bool contains_external_links = false;  ///< joins the ordered views while open
    bool disable_on_overlap_view = true;   ///< a view above closes the panel, rather than just hiding it
    int order_of_view = 0;

    bool isVisible() const { return pannelVisible; }
    virtual void ShowPannel(bool show, bool use_tween);
    void TogglePannel() { ShowPannel(!isVisible(), true); }
    void OpenSettingsPannel() { ShowPannel(!isVisible(), true); }
    void ActivateView() { CreateLink(); }
    void DeactivateView() { DestroyLink(); }
    void BlockerClick(const engine::PointerEvent& event);

    void OnVisibilityChanged(bool visible) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    virtual void OnBlockerClick() { ShowPannel(false, true); }

private:
    engine::Routine TweenAnimation(bool show, std::function<void()> done);
    void NoTweenAction(bool show);
    void ActivatePanelObjects(bool show);
    void CreateLink();
    void DestroyLink();
    /// The body's scale, mirrored into its canvas group's alpha (the UI draws rectangles unscaled), and the
    /// blocker's, so that a dimmed backdrop fades with the panel.
    void SetBodyScale(engine::Vec3 scale);
    /// The canvas groups of the body and the blocker that have one.
    std::vector<engine::CanvasGroup*> Groups() const;

    bool pannelVisible = false;
    engine::Ref<PointerClickHandler> blocker_handler;
    double timeAllowBlocker = 0;  ///< real time before which blocker taps are ignored
    engine::RoutineHandle showRoutine;
};

/// A settings window: a dialogue panel whose visibility event also goes by the name its listeners know.
class SettingsPanel : public DialoguePanel {
public:
    SafeEvent<bool>& OnSettingsShown = OnVisibleChanged;
};

}  // namespace framework
