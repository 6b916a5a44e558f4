#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace framework {

/// Keeps its UI rectangle's anchors on the screen's safe area (clear of notches, rounded corners and system bars),
/// following it as it changes, and offers the safe area in the main camera's world.
class SafeAreaContainer : public engine::Component {
public:
    bool ignoreX = false;  ///< keep the full screen width
    bool ignoreY = false;  ///< keep the full screen height

    static engine::Rect SafeArea();
    static engine::Vec3 MinSafeAreaWorld();
    static engine::Vec3 MaxSafeAreaWorld();
    static engine::Vec3 CenterSafeAreaWorld();
    static float Left() { return MinSafeAreaWorld().x; }
    static float Right() { return MaxSafeAreaWorld().x; }
    static float Bottom() { return MinSafeAreaWorld().y; }
    static float Top() { return MaxSafeAreaWorld().y; }

    /// Applies the safe area again when it changed.
    void Refresh();
    static void Refresh(engine::RectTransform& rect, bool IgnoreX, bool IgnoreY);
    /// Sets `rect`'s anchors to `safeArea`; a screen not measured yet is tried again next frame.
    static void Refresh(engine::RectTransform& rect, engine::Rect safeArea, bool IgnoreX, bool IgnoreY);

private:
    void OnCreate() override;
    void OnFrame() override;

    engine::Ref<engine::RectTransform> container_;
    engine::Rect lastSafeArea;
};

}  // namespace framework
