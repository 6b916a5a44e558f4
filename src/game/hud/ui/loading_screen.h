#pragma once

#include <functional>
#include <memory>

#include "engine/scene/single.h"

namespace engine {
class CanvasGroup;
class Image;
class Object;
}  // namespace engine
namespace framework {
class IFadeScreen;
}

/// The app-wide loading overlay, kept across every scene change: it covers the screen while a scene switch works,
/// with a progress bar that follows the loader. It fades in real time, so it works while the game is paused.
class LoadingScreen : public engine::Single<LoadingScreen> {
public:
    engine::Ref<engine::CanvasGroup> group;
    /// The bar's fill, emptied at each cover; a loading indicator on it follows the loader.
    engine::Ref<engine::Image> bar;
    /// The progress bar and its caption, hidden for a cover without loading.
    engine::Ref<engine::Object> progressRow;

    /// Shows or hides the overlay at once.
    static void ShowLoadScreen(bool shown);
    /// True while the overlay is up.
    static bool IsShown();
    /// The cover the framework's scene switches draw with.
    static std::shared_ptr<framework::IFadeScreen> Cover();

    void FadeIn(float seconds, bool showLoading, std::function<void()> whenCovered);
    void FadeOut(float seconds);
    void SetCovered(bool covered);
    void ShowProgress(bool shown);
    bool Covered() const { return alpha_ >= 1; }

private:
    void OnFrame() override;
    void SetAlpha(float alpha);

    float alpha_ = 0;
    float target_ = 0;
    float speed_ = 0;  ///< alpha per real second; 0 means at once
    std::function<void()> whenCovered_;
};
