#pragma once

#include <functional>
#include <memory>
#include <string>

/// What one step of the store's review flow reports.
struct ReviewResult {
    bool done = false;
    bool successful = false;
    int errorCode = 0;  ///< 0: none
    std::string error;
};

/// The store's in-app review: a flow is requested, then launched. This machine has no store, so the one
/// implementation ends both steps at once and successfully; nothing leaves the machine.
class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual void RequestReviewFlow(std::function<void(ReviewResult)> done) = 0;
    virtual void LaunchReviewFlow(std::function<void(ReviewResult)> done) = 0;
};

class LocalReviewManager : public IReviewManager {
public:
    void RequestReviewFlow(std::function<void(ReviewResult)> done) override { done({true, true, 0, ""}); }
    void LaunchReviewFlow(std::function<void(ReviewResult)> done) override { done({true, true, 0, ""}); }
};

namespace ReviewManagers {
/// The review manager in use; tests install one that fails.
IReviewManager& Get();
void Set(std::shared_ptr<IReviewManager> manager);
}  // namespace ReviewManagers
