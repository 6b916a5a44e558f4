/*
 * Polls the health share every frame and cracks or restores all the glass when the share crosses
 * one half, with `_glassDestructed` holding the side it was last on.
 */
#include "game/bots/car/view_mediators/bot_glass_mediator.h"

#include "game/bots/car/glass_view.h"
#include "game/health/health_controller.h"

namespace {
constexpr float kCrackedBelow = 0.5f;  ///< share of health under which the glass shows cracks
}

void BotGlassMediator::Initialize(HealthController* healthController, GlassView* glassView) {
    _healthController = healthController;
    _glassView = glassView;
}

void BotGlassMediator::OnFrame() {
    HealthController* health = _healthController.Get();
    GlassView* glass = _glassView.Get();
    if (!health || !glass) return;
    float share = health->HealthPercentage();
    // A share of exactly 0.5 counts as whole. Both directions use the same limit, so health
    // wavering around it switches the glass at each crossing.
    if (share < kCrackedBelow && !_glassDestructed) {
        glass->DestructFrontGlass();
        glass->DestructOtherGlass();
        _glassDestructed = true;
    } else if (share >= kCrackedBelow && _glassDestructed) {
        glass->RestoreFrontGlass();
        glass->RestoreOtherGlass();
        _glassDestructed = false;
    }
}
