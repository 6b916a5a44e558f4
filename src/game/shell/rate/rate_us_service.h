#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

struct RateUsProgressData;
struct RateUsData;
class RateUsView;
class PlayerProgressService;
class RateUsNativeReviewRequester;

/// Asks for a store rating when the player is likely content: after five new cars or five level starts, at most
/// once a run and three times ever, never again once rated. Four or five stars go on to the store's own review;
/// without a review the store page opens instead.
class RateUsService : public engine::Component {
public:
    /// `saves`, when set, writes each shown prompt and each rating at once, as a player may leave any moment.
    void Initialize(RateUsProgressData& progress, RateUsData& session, engine::Ref<PlayerProgressService> saves = {});
    /// The window of the screen now open.
    void UseView(engine::Ref<RateUsView> view);
    /// Raised when the prompt in use is hidden.
    engine::Event<> OnPromptHidden;

    /// Shows the prompt when the rules allow it, and counts it.
    void ShowInGameRateUs();
    /// Whether `ShowInGameRateUs` would show the prompt now.
    bool WouldShowInGame() const;
    void TriggerLevelStartEvent();
    void TriggerNewCarUnlockedEvent();
    void SubmitRating(int stars);
    static bool IsCanShowNativeRateUs(int stars);

private:
    void OnStarSelected(int stars);
    void OnOkPressed(int stars);
    void OnViewHidden() { OnPromptHidden.Raise(); }

    RateUsProgressData* progress_ = nullptr;  ///< in the save tree, which outlives the service
    RateUsData* session_ = nullptr;           ///< in the game context's run data
    engine::Ref<RateUsView> view_;
    engine::Ref<RateUsNativeReviewRequester> _nativeReviewRequester;  ///< on this object, added at initialisation
    engine::Ref<PlayerProgressService> saves_;
    void Save();
};
