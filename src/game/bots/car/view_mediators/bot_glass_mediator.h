#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class HealthController;
class GlassView;

/// Cracks a bot car's glass below half health and mends it at half or more; the view is touched only on a change.
class BotGlassMediator : public engine::Component {
public:
    engine::Ref<HealthController> _healthController;
    engine::Ref<GlassView> _glassView;
    bool _glassDestructed = false;

    void Initialize(HealthController* healthController, GlassView* glassView);

private:
    void OnFrame() override;
};
