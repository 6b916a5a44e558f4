#pragma once

#include "framework/core/agent_object.h"
#include "framework/core/safe_event.h"

namespace framework {

/// Relays the app's pause, focus and quit to safe events. Quitting also saves the stored preferences.
class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
public:
    static inline SafeEvent<bool> applicationPause;
    static inline SafeEvent<bool> applicationFocus;
    static inline SafeEvent<> applicationQuit;

    /// Adding a listener goes through these, which make sure the agent exists to relay.
    static SafeEvent<bool>& OnPause() { return Ensure(applicationPause); }
    static SafeEvent<bool>& OnFocus() { return Ensure(applicationFocus); }
    static SafeEvent<>& OnQuit() { return Ensure(applicationQuit); }

private:
    void OnAppPause(bool paused) override { applicationPause.Invoke(paused); }
    void OnAppFocus(bool focused) override { applicationFocus.Invoke(focused); }
    void OnAppQuit() override;

    template <class E>
    static E& Ensure(E& event) {
        CheckAgent();
        return event;
    }
};

}  // namespace framework
