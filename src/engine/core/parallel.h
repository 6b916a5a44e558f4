#pragma once

#include <functional>

namespace engine {

/// Calls `body(begin, end)` over chunks of [begin, end) of about `grain` items, on all cores, and returns when all are
/// done. Waking the pool costs tens of microseconds: use it for vertex work, not for a few hundred items.
void ParallelFor(int begin, int end, int grain, const std::function<void(int begin, int end)>& body);

}  // namespace engine
