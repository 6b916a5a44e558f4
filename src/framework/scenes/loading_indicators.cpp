/*
 * Mirrors one loading progress value on screen as an image's fill, a percentage text and a
 * rectangle's right anchor. Each component subscribes its Show to
 * SceneLoaderBase::OnLoadProgressChange on creation and goes back to its empty look whenever it is
 * enabled, so a reused screen does not open with the last run's value. The widget is looked up at
 * every call, and a missing one is skipped.
 */
#include "framework/scenes/loading_indicators.h"

#include "engine/math/numbers.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

namespace {
constexpr double kPercentPerShare = 100;
constexpr int kPercentDecimals = 1;

}  // namespace

engine::Image* LoadingIndicator::Target() { return Owner().Get<engine::Image>(); }

void LoadingIndicator::OnCreate() { Listen(SceneLoaderBase::OnLoadProgressChange, &LoadingIndicator::Show); }

void LoadingIndicator::OnEnable() { Show(0); }

void LoadingIndicator::Show(float progress) {
    if (engine::Image* image = Target()) image->fillAmount = progress;
}

std::string LoadingPercent::Format(float progress) {
    return engine::FormatFixed(progress * kPercentPerShare, kPercentDecimals) + "%";
}

engine::Text* LoadingPercent::Target() { return Owner().Get<engine::Text>(); }

void LoadingPercent::OnCreate() { Listen(SceneLoaderBase::OnLoadProgressChange, &LoadingPercent::Show); }

void LoadingPercent::OnEnable() {
    // Cleared directly, since Show(0) would print a zero percentage instead of leaving the text
    // empty.
    if (engine::Text* text = Target()) text->text.clear();
}

void LoadingPercent::Show(float progress) {
    if (engine::Text* text = Target()) text->text = Format(progress);
}

engine::RectTransform* LoadingProgressRect::Target() { return Owner().Get<engine::RectTransform>(); }

void LoadingProgressRect::OnCreate() { Listen(SceneLoaderBase::OnLoadProgressChange, &LoadingProgressRect::Show); }

void LoadingProgressRect::OnEnable() { Show(0); }

void LoadingProgressRect::Show(float progress) {
    if (engine::RectTransform* box = Target()) box->anchorMax = {progress, 1};
}

}  // namespace framework
