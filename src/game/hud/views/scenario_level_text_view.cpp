/*
 * Plays a level caption once per view: the text flies in, waits, and flies back to where it began.
 * Show writes the words and then activates the root, which leads to OnEnable, where the one-time
 * flag is set and the tween sequence is built. Disabling pauses that sequence, and OnFrame resumes
 * it once the HUD is active again.
 */
#include "game/hud/views/scenario_level_text_view.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "packages/tween/tweens.h"

void ScenarioLevelTextView::Show(const std::string& text) {
    if (_showed) return;
    if (engine::Text* words = _text.Get()) words->text = text;
    if (engine::Object* root = _textRoot.Get()) root->SetActive(true);
}

void ScenarioLevelTextView::Hide() {
    if (engine::Object* root = _textRoot.Get()) root->SetActive(false);
}

void ScenarioLevelTextView::Fly(engine::Vec2 to, bool hideAfter) {
    engine::Object* root = _textRoot.Get();
    engine::RectTransform* box = root ? root->Get<engine::RectTransform>() : nullptr;
    if (!box) return;
    engine::Ref<engine::RectTransform> held = box;
    tween::Tween& flight = tween::Tweens::To<engine::Vec2>(
        held, [held] { return held->anchoredPosition; },
        [held](const engine::Vec2& at) { held->anchoredPosition = at; }, to, kFlight);
    if (hideAfter)
        flight.OnComplete([self = engine::Ref<ScenarioLevelTextView>(this)] {
            if (self) self->Hide();
        });
}

void ScenarioLevelTextView::OnEnable() {
    // A second enable leaves the sequence to OnFrame. Going on here would record a position in
    // mid-flight as _startPos and start a second sequence.
    if (_showed) return;
    _showed = true;
    engine::Object* root = _textRoot.Get();
    engine::RectTransform* box = root ? root->Get<engine::RectTransform>() : nullptr;
    if (box) _startPos = box->anchoredPosition;
    engine::Ref<ScenarioLevelTextView> self = this;
    tween::Sequence& caption = tween::Tweens::NewSequence();
    caption.AppendCallback([self] {
        if (self && self->_target) self->Fly(self->_target->anchoredPosition, false);
    });
    // Counted from the start of the flight in, which runs beside the sequence: with kFlight 1 and
    // kStay 4 the caption rests for about 3 s and is hidden at about 5 s.
    caption.AppendInterval(kStay);
    caption.AppendCallback([self] {
        if (self) self->Fly(self->_startPos, true);
    });
    caption.SetTarget(self);
    sequence = caption;
}

void ScenarioLevelTextView::OnDisable() {
    if (tween::Sequence* caption = sequence.Get()) caption->Pause();
}

void ScenarioLevelTextView::OnFrame() {
    tween::Sequence* caption = sequence.Get();
    if (!caption || caption->Killed() || !caption->Paused()) return;
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    if (hud && hud->Owner().ActiveInHierarchy()) caption->Play();
}
