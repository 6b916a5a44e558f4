#pragma once

#include <functional>
#include <memory>

#include "engine/math/vector.h"

namespace framework {

enum class FadeType : int { Standard = 0, FillAmount = 1, Animation = 2 };

/// The cover that hides the screen during a scene switch. The screens layer draws the real one; until it is set,
/// a stand-by cover keeps the timing (it calls back after the fade's duration of real time) and shows nothing.
class IFadeScreen {
public:
    virtual ~IFadeScreen() = default;
    /// Covers the screen in `seconds` and then calls `whenCovered`. A zero colour means the cover's own colour.
    virtual void FadeIn(float seconds, FadeType type, engine::Vec4 colour, bool showLoading,
                        std::function<void()> whenCovered) = 0;
    /// Uncovers the screen in `seconds`.
    virtual void FadeOut(float seconds, FadeType type) = 0;
    /// Fully covered or fully clear at once.
    virtual void SetCovered(bool covered) = 0;
    virtual void ShowLoading(bool visible) = 0;
    virtual bool Covered() const = 0;
};

namespace FadeScreen {
IFadeScreen& Get();
/// The screens layer installs the drawn cover; nullptr returns to the stand-by one.
void Set(std::shared_ptr<IFadeScreen> cover);
}  // namespace FadeScreen

}  // namespace framework
