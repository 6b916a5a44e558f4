#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Object;
}

/// The pop-up of a failed scenario attempt: skip the level for a rewarded ad, change car, or close. It comes up when a
/// lost level has been set up again (`ScenarioUtils::OnFailLevel`, after the defeat banner) and holds the game still
/// until it is answered; a change of car closes it. Its controller's object switches itself off whenever it is
/// enabled, so it acts through its subscriptions for life and its buttons' operations.
class FailScenarioPopUp : public engine::Component {
public:
    enum class FailScenarioPopUpCategory { None = 0, FailPopUp = 1, SkipComplete = 2, AdNotReady = 3 };

    /// Raised after a skip has completed the level.
    static inline engine::Event<> OnClickSkip;

    engine::Ref<engine::Object> _root;             ///< the pop-up as a whole
    engine::Ref<engine::Object> _failPopUp;        ///< the fail panel with its three buttons
    engine::Ref<engine::Object> _skipText;         ///< "level skipped"
    engine::Ref<engine::Object> _adNotReadyPopUp;  ///< no rewarded ad to be had

    /// Shows the root with the panel of `category`. The fail panel (`FailPopUp`) stops the game's time until the pop-up
    /// is answered.
    void SetActivePanel(FailScenarioPopUpCategory category);
    /// The skip button: a rewarded ad, when one is ready, completes the level; otherwise nothing happens.
    void Skip();
    void SkipSucssessed();
    /// The change-car button: the showroom, and the pop-up closes.
    void ChangeCar();
    void ClosePanel();
    /// The fail panel is up, waiting for an answer.
    bool NowShow() const { return holding_; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ShowAfterFailure() { SetActivePanel(FailScenarioPopUpCategory::FailPopUp); }
    void CloseForCar(drive::CarController&) { ClosePanel(); }
    /// Lets the game's time run again when the fail panel stopped it.
    void LetGo();

    bool holding_ = false;
};
