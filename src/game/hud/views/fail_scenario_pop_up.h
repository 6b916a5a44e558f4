#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// The pop-up of a failed scenario attempt: skip the level for a rewarded ad, change car, or close. No rule of the
/// game raises it yet (a failed level, a reset and a drop of the survival chance all leave it alone), so it lies
/// dormant: its object switches itself off whenever it is enabled, and only its buttons' operations act.
class FailScenarioPopUp : public engine::Component {
public:
    enum class FailScenarioPopUpCategory { None = 0, FailPopUp = 1, SkipComplete = 2, AdNotReady = 3 };

    /// Raised after a skip has completed the level.
    static inline engine::Event<> OnClickSkip;

    engine::Ref<engine::Object> _root;             ///< the pop-up as a whole
    engine::Ref<engine::Object> _failPopUp;        ///< the fail panel with its three buttons
    engine::Ref<engine::Object> _skipText;         ///< "level skipped"
    engine::Ref<engine::Object> _adNotReadyPopUp;  ///< no rewarded ad to be had

    /// Shows the root with the panel of `category`; the fail panel itself has no showing of its own yet.
    void SetActivePanel(FailScenarioPopUpCategory category);
    /// The skip button: a rewarded ad, when one is ready, completes the level; otherwise nothing happens.
    void Skip();
    void SkipSucssessed();
    /// The change-car button: the showroom, and the pop-up closes.
    void ChangeCar();
    void ClosePanel();
    bool NowShow() const { return false; }

private:
    void OnEnable() override;
};
