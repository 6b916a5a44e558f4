#include "game/hud/ui/loading_screen.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "framework/scenes/fade_screen.h"

namespace {

/// Hands the framework's scene switches to the overlay; with no overlay it keeps their timing without drawing.
class LoadingScreenCover : public framework::IFadeScreen {
public:
    void FadeIn(float seconds, framework::FadeType, engine::Vec4, bool showLoading,
                std::function<void()> whenCovered) override {
        if (LoadingScreen* screen = LoadingScreen::instance.Get())
            screen->FadeIn(seconds, showLoading, std::move(whenCovered));
        else if (whenCovered)
            whenCovered();
    }
    void FadeOut(float seconds, framework::FadeType) override {
        if (LoadingScreen* screen = LoadingScreen::instance.Get()) screen->FadeOut(seconds);
    }
    void SetCovered(bool covered) override {
        if (LoadingScreen* screen = LoadingScreen::instance.Get()) screen->SetCovered(covered);
    }
    void ShowLoading(bool visible) override {
        if (LoadingScreen* screen = LoadingScreen::instance.Get()) screen->ShowProgress(visible);
    }
    bool Covered() const override {
        LoadingScreen* screen = LoadingScreen::instance.Get();
        return screen && screen->Covered();
    }
};

}  // namespace

std::shared_ptr<framework::IFadeScreen> LoadingScreen::Cover() { return std::make_shared<LoadingScreenCover>(); }

void LoadingScreen::ShowLoadScreen(bool shown) {
    if (LoadingScreen* screen = instance.Get()) screen->SetCovered(shown);
}

bool LoadingScreen::IsShown() {
    LoadingScreen* screen = instance.Get();
    return screen && screen->Owner().ActiveSelf();
}

void LoadingScreen::FadeIn(float seconds, bool showLoading, std::function<void()> whenCovered) {
    ShowProgress(showLoading);
    if (engine::Image* fill = bar.Get()) fill->fillAmount = 0;
    whenCovered_ = std::move(whenCovered);
    target_ = 1;
    speed_ = seconds > 0 ? 1 / seconds : 0;
    Owner().SetActive(true);
    SetAlpha(alpha_);
}

void LoadingScreen::FadeOut(float seconds) {
    whenCovered_ = nullptr;
    target_ = 0;
    speed_ = seconds > 0 ? 1 / seconds : 0;
    if (speed_ == 0) SetCovered(false);
}

void LoadingScreen::SetCovered(bool covered) {
    target_ = covered ? 1 : 0;
    speed_ = 0;
    Owner().SetActive(true);
    SetAlpha(target_);
    if (!covered) Owner().SetActive(false);
}

void LoadingScreen::ShowProgress(bool shown) {
    if (engine::Object* row = progressRow.Get()) row->SetActive(shown);
}

void LoadingScreen::SetAlpha(float alpha) {
    alpha_ = alpha;
    if (engine::CanvasGroup* fade = group.Get()) fade->alpha = alpha;
}

void LoadingScreen::OnFrame() {
    if (alpha_ != target_) {
        float step = speed_ > 0 ? speed_ * engine::Time::UnscaledDelta() : 1;
        SetAlpha(target_ > alpha_ ? std::min(target_, alpha_ + step) : std::max(target_, alpha_ - step));
    }
    if (alpha_ >= 1 && whenCovered_) {
        auto covered = std::move(whenCovered_);
        whenCovered_ = nullptr;
        covered();
    }
    if (alpha_ <= 0 && target_ <= 0) Owner().SetActive(false);
}
