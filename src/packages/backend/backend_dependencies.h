#pragma once

#include <functional>

namespace backend {

/// The back end's start-up check: until it has finished nothing may be sent; once it has, the back end is
/// available or not for the rest of the run.
namespace BackendDependencies {
using Callback = std::function<void(bool available)>;

bool IsResolved();
bool IsAvailable();
/// Calls `callback` once with the availability: when the check finishes, or at once if it has.
void WhenResolved(Callback callback);
/// Starts the check; it finishes at the start of the next frame with `available`.
void Check(bool available);
/// Finishes the check now.
void Resolve(bool available);
/// Not checked, nobody waiting; for tests and a restart.
void Reset();
}  // namespace BackendDependencies

}  // namespace backend
