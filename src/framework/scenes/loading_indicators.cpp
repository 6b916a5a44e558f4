#include "framework/scenes/loading_indicators.h"

#include "engine/math/numbers.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

namespace {
constexpr double kPercentPerShare = 100;
constexpr int kPercentDecimals = 1;

/// Calls `show` with every progress the loader reports while `owner` listens.
template <class Owner, class Show>
void Follow(Owner* owner, Show show) {
    SceneLoaderBase::OnLoadProgressChange.Add(owner, [owner, show](float progress) { show(*owner, progress); });
}
}  // namespace

engine::Image* LoadingIndicator::Target() { return Owner().Get<engine::Image>(); }

void LoadingIndicator::OnEnable() {
    auto fill = [](LoadingIndicator& self, float progress) {
        if (engine::Image* image = self.Target()) image->fillAmount = progress;
    };
    fill(*this, 0);
    Follow(this, fill);
}

void LoadingIndicator::OnDisable() { SceneLoaderBase::OnLoadProgressChange.RemoveAll(this); }

std::string LoadingPercent::Format(float progress) {
    return engine::FormatFixed(progress * kPercentPerShare, kPercentDecimals) + "%";
}

engine::Text* LoadingPercent::Target() { return Owner().Get<engine::Text>(); }

void LoadingPercent::OnEnable() {
    if (engine::Text* text = Target()) text->text.clear();
    Follow(this, [](LoadingPercent& self, float progress) {
        if (engine::Text* text = self.Target()) text->text = Format(progress);
    });
}

void LoadingPercent::OnDisable() { SceneLoaderBase::OnLoadProgressChange.RemoveAll(this); }

engine::RectTransform* LoadingProgressRect::Target() { return Owner().Get<engine::RectTransform>(); }

void LoadingProgressRect::OnEnable() {
    auto grow = [](LoadingProgressRect& self, float progress) {
        if (engine::RectTransform* box = self.Target()) box->anchorMax = {progress, 1};
    };
    grow(*this, 0);
    Follow(this, grow);
}

void LoadingProgressRect::OnDisable() { SceneLoaderBase::OnLoadProgressChange.RemoveAll(this); }

}  // namespace framework
