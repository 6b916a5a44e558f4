#pragma once

namespace framework {

/// Told when the full-screen curtain starts to cover the screen and when the screen is fully visible again.
class IFadeCallbackReceiver {
public:
    virtual ~IFadeCallbackReceiver() = default;
    virtual void OnScreenBeganToGetDark() {}
    virtual void OnScreenBecameFullyVisible() {}
};

}  // namespace framework
