#include "game/shell/rate/rate_us_native_review_requester.h"

#include "engine/core/log.h"
#include "game/services/in_app_review.h"
#include "game/shell/rate/review_manager.h"

namespace {
/// Logs what a step of the review flow reported; true when it failed, after which the store page opens instead.
bool Failed(const ReviewResult& result, const char* operation, const char* step) {
    engine::Log::Info("{} error: {}", operation, result.error);
    engine::Log::Info("{} IsDone: {}", operation, result.done);
    engine::Log::Info("{} IsSuccessful: {}", operation, result.successful);
    if (result.errorCode == 0) return false;
    engine::Log::Error("{} failed: {}", step, result.error);
    return true;
}
}  // namespace

void RateUsNativeReviewRequester::RequestReview() { StartRoutine(RequestReviewFlow()); }

void RateUsNativeReviewRequester::OpenStorePage() { InAppReview::OpenBrowser(); }

engine::Routine RateUsNativeReviewRequester::RequestReviewFlow() {
    ReviewResult request;
    ReviewManagers::Get().RequestReviewFlow([&request](ReviewResult result) { request = result; });
    auto requested = [&request] { return request.done; };
    co_await engine::Until(requested);
    if (Failed(request, "RequestReviewFlow", "RequestReviewFlow")) {
        OpenStorePage();
        co_return;
    }
    ReviewResult launch;
    ReviewManagers::Get().LaunchReviewFlow([&launch](ReviewResult result) { launch = result; });
    auto launched = [&launch] { return launch.done; };
    co_await engine::Until(launched);
    if (Failed(launch, "launchFlowOperation", "LaunchReviewFlow")) OpenStorePage();
    // The store's review takes the player out of the game and back; this game shows no ad on such a return, so
    // there is no app-return ad to hold back here.
}
