#include "game/hud/ui/ui_background_height_adjuster.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils/framework_utils.h"

void UIBackgroundHeightAdjuster::OnCreate() {
    backgroundRectTransform_ = Owner().Get<engine::RectTransform>();
    if (!contentRectTransform) {
        engine::Log::Warning("Content RectTransform is not assigned in UIBackgroundHeightAdjuster on {}", Owner().name);
        return;
    }
    ForceUpdate();
}

void UIBackgroundHeightAdjuster::OnFrame() {
    if (!updateContinuously || !contentRectTransform) return;
    float height = ContentHeight();
    if (!framework::Utils::Approximately(height, lastHeight_)) Apply(height);
}

void UIBackgroundHeightAdjuster::ForceUpdate() {
    if (contentRectTransform) Apply(ContentHeight());
}

bool UIBackgroundHeightAdjuster::Excluded(const engine::RectTransform& element) const {
    for (const engine::Ref<engine::RectTransform>& listed : excludedElements)
        if (listed.Get() == &element) return true;
    return element.Owner().GetInParent<UIHeightExclude>() != nullptr;
}

float UIBackgroundHeightAdjuster::ContentHeight() const {
    const engine::RectTransform* content = contentRectTransform.Get();
    if (!content) return 0;
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (const engine::RectTransform* box : content->Owner().GetAllInChildren<engine::RectTransform>()) {
        if (box == content || Excluded(*box)) continue;
        low = std::min(low, box->Area().min.y);
        high = std::max(high, box->Area().max.y);
    }
    if (low > high) return 0;  // nothing shown
    constexpr float kTopPivot = 1;
    float pivotShare =
        framework::Utils::Approximately(content->pivot.y, kTopPivot) ? 0 : content->pivot.y * content->Area().Size().y;
    return high - low + pivotShare;
}

void UIBackgroundHeightAdjuster::Apply(float height) {
    if (engine::RectTransform* background = backgroundRectTransform_.Get())
        background->sizeDelta.y = height + additionalPadding;
    lastHeight_ = height;
}

void UIBackgroundHeightAdjuster::AddExcludedElement(engine::RectTransform* element) {
    if (!element) return;
    for (const engine::Ref<engine::RectTransform>& listed : excludedElements)
        if (listed.Get() == element) return;
    excludedElements.emplace_back(element);
    ForceUpdate();
}

void UIBackgroundHeightAdjuster::RemoveExcludedElement(engine::RectTransform* element) {
    if (!element) return;
    auto found =
        std::find_if(excludedElements.begin(), excludedElements.end(),
                     [element](const engine::Ref<engine::RectTransform>& listed) { return listed.Get() == element; });
    if (found == excludedElements.end()) return;
    excludedElements.erase(found);
    ForceUpdate();
}

void UIBackgroundHeightAdjuster::ClearExcludedElements() {
    excludedElements.clear();
    ForceUpdate();
}
