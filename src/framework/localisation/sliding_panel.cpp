#include "framework/localisation/sliding_panel.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/core/next_frame_call.h"
#include "framework/localisation/languages.h"
#include "framework/utils/do_smooth_instruction.h"

namespace framework {

namespace {
constexpr float kOpenAngle = 180;  ///< degrees the arrow turns to while the list is open
constexpr float kClosedAngle = 0;

/// Moves the scroll view's content so that its normalised position becomes `position` along the axes of `along`.
/// The engine's scroll view reads this position but cannot be told one, so it is set through the content.
void SetNormalisedPosition(engine::ScrollView& view, engine::Vec2 position, engine::Vec2 along) {
    engine::RectTransform* content = view.content.Get();
    if (!content) return;
    engine::Rect shown = (view.viewport ? view.viewport.Get() : &view.Box())->Area();
    engine::Rect area = content->Area();
    engine::Vec2 travel = area.Size() - shown.Size();
    engine::Vec2 shift(0);
    if (along.x > 0 && travel.x > 0) shift.x = (shown.min.x - area.min.x) - (1 - position.x) * travel.x;
    if (along.y > 0 && travel.y > 0) shift.y = (1 - position.y) * travel.y - (area.max.y - shown.max.y);
    content->anchoredPosition += shift;
}
}  // namespace

void SlidingPanel::OnCreate() { Slider = Owner().Get<engine::RectTransform>(); }

void SlidingPanel::OnEnable() {
    if (initialised_) return;
    initialised_ = true;
    Init();
}

void SlidingPanel::Init() {
    if (!scroller) scroller = Owner().GetInChildren<engine::ScrollView>(true);
    children.clear();
    if (!scroller) {
        engine::Log::Warning("SlidingPanel have no ScrollRect in childrens");
    } else if (engine::RectTransform* content = scroller->content.Get()) {
        // An entry of a language the game does not offer hides itself when it starts, which may be after this.
        for (LangToggle* entry : content->Owner().GetAllInChildren<LangToggle>())
            if (Languages::IsAvailable(entry->lang)) children.emplace_back(entry);
    }
    SetRotatorAngle(kClosedAngle);
    isMoving = false;
    sliderShown = !default_hidden;
    if (default_hidden && Slider) Slider->anchoredPosition = GetSlidingTarget(false);
}

engine::Vec2 SlidingPanel::GetSlidingTarget(bool show) const {
    if (!show || !Slider) return engine::Vec2(0);
    engine::Vec2 size = Slider->Area().Size();
    if (size.x <= 0 || size.y <= 0) size = Slider->sizeDelta;  // not laid out yet: its authored size
    return size * slide_direction;
}

float SlidingPanel::GetScrollPos(int index) const {
    if (children.size() < 2) return 1;
    return static_cast<float>(index) / static_cast<float>(children.size() - 1);
}

void SlidingPanel::ScrollToActive(float pos) {
    if (!scroller) return;
    if (scroller->vertical) SetNormalisedPosition(*scroller, {0, 1 - pos}, {0, 1});
    if (scroller->horizontal) SetNormalisedPosition(*scroller, {pos, 0}, {1, 0});
}

void SlidingPanel::SetRotatorAngle(float degrees) {
    rotatorAngle_ = degrees;
    if (Rotator) Rotator->Owner().SetLocalEulerAngles({0, 0, degrees});
}

void SlidingPanel::ShowMenu() {
    if (isMoving) StopAllRoutines();
    sliderShown = !sliderShown;
    if (sliderShown && !children.empty()) {
        Language current = Languages::GetLanguage();
        for (size_t i = 0; i < children.size(); ++i) {
            if (!children[i] || children[i]->lang != current) continue;
            engine::Ref<SlidingPanel> self(this);
            float pos = GetScrollPos(static_cast<int>(i));
            // The entries are placed by the next layout; scrolling before that would measure nothing.
            NextFrameCall::Add([self, pos] {
                if (self) self->ScrollToActive(pos);
            });
            break;
        }
    }
    isMoving = true;
    auto stopped = [this] { isMoving = false; };
    if (Rotator) {
        auto turn = DoSmoothInstruction::Number(rotatorAngle_, sliderShown ? kOpenAngle : kClosedAngle, sliderDeuration,
                                                [this](float angle) { SetRotatorAngle(angle); });
        StartRoutine(turn->OnComplete(stopped)->Run());
    }
    if (!Slider) return;
    engine::Vec2 from = Slider->anchoredPosition, to = GetSlidingTarget(sliderShown);
    auto slide = DoSmoothInstruction::Vector(engine::Vec3(from, 0), engine::Vec3(to, 0), sliderDeuration,
                                             [this](engine::Vec3 at) {
                                                 if (Slider) Slider->anchoredPosition = {at.x, at.y};
                                             });
    StartRoutine(slide->OnComplete(stopped)->Run());
}

}  // namespace framework
