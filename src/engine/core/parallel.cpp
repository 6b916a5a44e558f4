/*
 * Splits an index range into chunks and runs them through TBB.
 */
#include "engine/core/parallel.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace engine {

void ParallelFor(int begin, int end, int grain, const std::function<void(int, int)>& body) {
    if (end <= begin) return;
    if (grain < 1) grain = 1;
    // A single chunk runs directly on the calling thread, and an empty range never calls `body`.
    if (end - begin <= grain) {
        body(begin, end);
        return;
    }
    tbb::parallel_for(tbb::blocked_range<int>(begin, end, static_cast<size_t>(grain)),
                      [&](const tbb::blocked_range<int>& range) { body(range.begin(), range.end()); });
}

}  // namespace engine
