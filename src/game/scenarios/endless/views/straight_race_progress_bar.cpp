/*
 * Places the car icon and the bonus marks on one line between two anchored positions, and fills
 * the bar to match. CreateTimeBonus copies a template mark and gives it the car's own end points,
 * so a mark and the car at equal progress sit at the same point.
 */
#include "game/scenarios/endless/views/straight_race_progress_bar.h"

#include "engine/core/log.h"
#include "engine/math/numbers.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {
// Linear blend with progress held to 0..1: from x = -200 to x = 200, progress 0.25 gives -200 +
// 400 * 0.25 = -100, and 1.3 gives 200.
engine::Vec2 Along(engine::Vec2 min, engine::Vec2 max, float progress) {
    float t = engine::Clamp01(progress);
    return min + (max - min) * t;
}
}  // namespace

void TimeBonusView::SetCollected(bool collected) {
    if (engine::Image* image = _image.Get()) image->color = collected ? _collected : _default;
}

void TimeBonusView::Initialize(engine::Vec2 min, engine::Vec2 max) {
    _minPosition = min;
    _maxPosition = max;
}

void TimeBonusView::SetProgressPosition(float progress) {
    // The rectangle is looked up on first use and kept, so a mark works without it being assigned
    // beforehand.
    if (!RectTransform) RectTransform = Owner().Get<engine::RectTransform>();
    if (engine::RectTransform* box = RectTransform.Get())
        box->anchoredPosition = Along(_minPosition, _maxPosition, progress);
}

TimeBonusView* StraightRaceProgressBar::CreateTimeBonus(float progress) {
    TimeBonusView* model = _timeBonusView.Get();
    if (!model) {
        engine::Log::Warning("[StraightRaceProgressBar] {} has no bonus mark to copy", Owner().name);
        return nullptr;
    }
    // The copy goes under the template's parent, so its anchored position is measured in the same
    // space as the template's.
    engine::Object* copy = engine::Instantiate(model->Owner(), model->Owner().Parent());
    TimeBonusView* mark = copy ? copy->Get<TimeBonusView>() : nullptr;
    if (!mark) return nullptr;
    // The template is kept hidden, so its copy has to be switched on.
    copy->SetActive(true);
    mark->SetCollected(false);
    // The end points must be set before the position, which is computed from them; in the other
    // order the mark would be placed with the template's values.
    mark->Initialize(_carMinPosition, _carMaxPosition);
    mark->SetProgressPosition(progress);
    return mark;
}

void StraightRaceProgressBar::SetProgress(float progress) {
    if (engine::RectTransform* car = _car.Get())
        car->anchoredPosition = Along(_carMinPosition, _carMaxPosition, progress);
    if (engine::Image* filler = _filler.Get()) filler->fillAmount = engine::Clamp01(progress);
}

void StraightRaceProgressBar::Activate() { Owner().SetActive(true); }
void StraightRaceProgressBar::Deactivate() { Owner().SetActive(false); }
