#pragma once

#include <memory>

#include "framework/scenes/fade_screen.h"

namespace framework {

/// The scene switches' cover with both styles: a fill fade runs on the framework's curtain (`ServiceFade`), every
/// other fade on the cover it wraps (the game's loading screen).
class ServiceFadeCover : public IFadeScreen, public std::enable_shared_from_this<ServiceFadeCover> {
public:
    explicit ServiceFadeCover(std::shared_ptr<IFadeScreen> standard) : standard_(std::move(standard)) {}

    void FadeIn(float seconds, FadeType type, engine::Vec4 colour, bool showLoading,
                std::function<void()> whenCovered) override;
    void FadeOut(float seconds, FadeType type) override;
    void SetCovered(bool covered) override;
    void ShowLoading(bool visible) override;
    bool Covered() const override;

private:
    std::shared_ptr<IFadeScreen> standard_;
    bool curtainUp_ = false;  ///< the last cover was a fill on the curtain
    bool curtainCovered_ = false;
};

}  // namespace framework
