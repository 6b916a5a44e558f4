/*
 * Compares the screen's orientation with the last known one every frame and raises the event on a
 * difference, but only while someone listens.
 */
#include "framework/ui/layout/orientation_monitor.h"

#include "framework/ui/layout/get_screen.h"

namespace framework {

bool OrientationMonitor::CheckLandscapeOrientation() { return ScreenPlatform::IsLandscape(); }

bool OrientationMonitor::CanRotate() { return ScreenPlatform::CanRotate(); }

void OrientationMonitor::OnCreate() {
    AgentObject<OrientationMonitor>::OnCreate();
    if (Destroying()) return;
    landscape_ = CheckLandscapeOrientation();
}

void OrientationMonitor::OnFrame() {
    if (!changed) return;
    bool now = CheckLandscapeOrientation();
    if (now == landscape_) return;
    // Stored before the event is raised, so a listener that asks IsLandscape gets the new
    // orientation.
    landscape_ = now;
    changed.Invoke();
}

}  // namespace framework
