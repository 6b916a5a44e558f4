#pragma once

namespace framework {

/// An event of a service as a component's `Listen` sees it: adding and removing go through the service's own
/// `Listen` and `StopListening`, so that the service wakes for its first listener and sleeps without any.
template <class Service>
struct ListenedThrough {
    template <class Owner, class Member>
    void Add(Owner* owner, Member member) {
        Service::Listen(owner, member);
    }
    template <class Owner, class Member>
    void Remove(Owner* owner, Member member) {
        Service::StopListening(owner, member);
    }
};

}  // namespace framework
