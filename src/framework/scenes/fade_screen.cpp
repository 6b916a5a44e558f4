/*
 * Hands out the cover used by scene switches, creating a stand-by one on the first request while
 * none is installed. The stand-by cover only tracks flags and schedules the callback that lets the
 * switch go on.
 */
#include "framework/scenes/fade_screen.h"

#include "framework/core/coroutine_handler.h"
#include "framework/core/next_frame_call.h"

namespace framework {

namespace {
/// Keeps a switch's timing without drawing anything.
class StandByFadeScreen : public IFadeScreen, public std::enable_shared_from_this<StandByFadeScreen> {
public:
    void FadeIn(float seconds, FadeType, engine::Vec4, bool showLoading, std::function<void()> whenCovered) override {
        loading_ = showLoading;
        // The weak pointer lets the cover be replaced during a fade; the callback still runs, so
        // the waiting switch is not left hanging.
        auto cover = [self = weak_from_this(), whenCovered = std::move(whenCovered)] {
            if (auto alive = self.lock()) alive->covered_ = true;
            if (whenCovered) whenCovered();
        };
        if (seconds > 0)
            DelayedCallHandler::DelayedCall(cover, seconds, true);
        else
            NextFrameCall::Add(cover);
    }
    void FadeOut(float, FadeType) override { covered_ = false; }
    void SetCovered(bool covered) override { covered_ = covered; }
    void ShowLoading(bool visible) override { loading_ = visible; }
    bool Covered() const override { return covered_; }

private:
    bool covered_ = false;
    bool loading_ = false;
};

std::shared_ptr<IFadeScreen> installed;
}  // namespace

namespace FadeScreen {
// The reference belongs to `installed`, so it must not be kept across a call to Set.
IFadeScreen& Get() {
    if (!installed) installed = std::make_shared<StandByFadeScreen>();
    return *installed;
}
void Set(std::shared_ptr<IFadeScreen> cover) { installed = std::move(cover); }
}  // namespace FadeScreen

}  // namespace framework
