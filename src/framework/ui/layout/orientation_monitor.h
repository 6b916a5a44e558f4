#pragma once

#include "framework/core/agent_object.h"
#include "framework/core/listened_through.h"
#include "framework/core/safe_event.h"

namespace framework {

/// Tells its listeners when the screen turns between landscape and portrait. On a device that cannot turn, as this
/// desktop build is, a listener is not even kept, and the service does no work.
class OrientationMonitor : public AgentObject<OrientationMonitor> {
public:
    template <class Owner, class Member>
    static void Listen(Owner* owner, Member member) {
        if (!CanRotate()) return;
        CheckAgent().SetEnabled(true);
        changed.Add(owner, member);
    }
    template <class Owner, class Member>
    static void StopListening(Owner* owner, Member member) {
        changed.Remove(owner, member);
        if (!changed && Instance()) Instance()->SetEnabled(false);
    }
    /// The turn event as a component listens to it (`Listen(OrientationMonitor::OnOrientationChanged, &T::Member)`).
    static inline ListenedThrough<OrientationMonitor> OnOrientationChanged;
    static int ListenerCount() { return changed.Count(); }
    static bool IsLandscape() { return CheckAgent().landscape_; }
    static bool CheckLandscapeOrientation();
    static bool CanRotate();

private:
    void OnCreate() override;
    void OnFrame() override;

    static inline SafeEvent<> changed;
    bool landscape_ = true;
};

}  // namespace framework
