#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

/// The store's own review, asked for after a high rating: a review flow is requested, then launched, each step's
/// outcome logged. When either step fails the store page opens instead, so that the rating still reaches the store.
class RateUsNativeReviewRequester : public engine::Component {
public:
    void RequestReview();
    /// Opens the game's store page in the browser; nothing where this build names none.
    static void OpenStorePage();

private:
    engine::Routine RequestReviewFlow();
};
