/*
 * Polls the safe area each frame and, when it has changed, writes it to the rectangle as anchors,
 * which are fractions of the screen. The static functions need no component: they convert the
 * area's corners and centre to the world, or fit any given rectangle.
 */
#include "framework/ui/layout/safe_area_container.h"

#include "engine/core/log.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "framework/core/next_frame_call.h"
#include "framework/ui/layout/get_screen.h"

namespace framework {

namespace {
bool SameArea(const engine::Rect& a, const engine::Rect& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

engine::Rect SafeAreaContainer::SafeArea() { return ScreenPlatform::SafeArea(); }

engine::Vec3 SafeAreaContainer::MinSafeAreaWorld() {
    return GetScreen::ScreenToWorldPoint(engine::Vec3(SafeArea().min, 0));
}
engine::Vec3 SafeAreaContainer::MaxSafeAreaWorld() {
    return GetScreen::ScreenToWorldPoint(engine::Vec3(SafeArea().max, 0));
}
engine::Vec3 SafeAreaContainer::CenterSafeAreaWorld() {
    return GetScreen::ScreenToWorldPoint(engine::Vec3(SafeArea().Center(), 0));
}

void SafeAreaContainer::OnCreate() {
    container_ = Owner().Get<engine::RectTransform>();
    if (!container_) {
        engine::Log::Error("Cannot apply safe area - no RectTransform found on {}", Owner().name);
        // Disabled, since without a rectangle there is nothing to update each frame.
        SetEnabled(false);
        return;
    }
    Refresh();
}

void SafeAreaContainer::OnFrame() { Refresh(); }

void SafeAreaContainer::Refresh() {
    engine::Rect area = SafeArea();
    // Only the area is compared, so a change to `ignoreX` or `ignoreY` takes effect when the area
    // next changes.
    if (SameArea(area, lastSafeArea) || !container_) return;
    lastSafeArea = area;
    Refresh(*container_, area, ignoreX, ignoreY);
}

void SafeAreaContainer::Refresh(engine::RectTransform& rect, bool IgnoreX, bool IgnoreY) {
    Refresh(rect, SafeArea(), IgnoreX, IgnoreY);
}

void SafeAreaContainer::Refresh(engine::RectTransform& rect, engine::Rect safeArea, bool IgnoreX, bool IgnoreY) {
    engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // An ignored axis is widened to the full screen, which gives it the anchors 0 and 1.
    if (IgnoreX) {
        safeArea.min.x = 0;
        safeArea.max.x = screen.x;
    }
    if (IgnoreY) {
        safeArea.min.y = 0;
        safeArea.max.y = screen.y;
    }
    // This also keeps the divisions below from a zero size. The retry has to be queued here
    // because the member Refresh has already stored the area and would not apply the same one
    // again.
    if (screen.x < 1 || screen.y < 1) {
        // The screen is not measured yet (the app is starting): the safe area is read again next frame.
        engine::Ref<engine::RectTransform> held(&rect);
        // The rectangle may be destroyed before the next frame, so the call holds a Ref and checks
        // it instead of keeping the plain reference.
        NextFrameCall::Add([held, IgnoreX, IgnoreY] {
            if (engine::RectTransform* again = held.Get()) Refresh(*again, IgnoreX, IgnoreY);
        });
        return;
    }
    // On a screen 2000 pixels high, a safe area from y = 100 to 1900 gives the anchors 0.05 and
    // 0.95.
    rect.anchorMin = safeArea.min / screen;
    rect.anchorMax = safeArea.max / screen;
}

}  // namespace framework
