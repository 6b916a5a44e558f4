#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class BacklightsView;
class WheelColliderCarController;

/// Lights a bot car's back lights while it brakes; the view is touched only when that changes.
class BotBacklightMediator : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<BacklightsView> _backlightsView;
    bool _backlightsEnabled = false;

    void Initialize(WheelColliderCarController* carController, BacklightsView* backlightsView);

private:
    void OnFrame() override;
};
