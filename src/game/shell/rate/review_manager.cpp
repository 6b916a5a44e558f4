/*
 * Holds the one shared review manager, made on first use.
 */
#include "game/shell/rate/review_manager.h"

namespace {
std::shared_ptr<IReviewManager> installed;
}

namespace ReviewManagers {
IReviewManager& Get() {
    if (!installed) installed = std::make_shared<LocalReviewManager>();
    return *installed;
}
// Null brings the local manager back at the next `Get`.
void Set(std::shared_ptr<IReviewManager> manager) { installed = std::move(manager); }
}  // namespace ReviewManagers
