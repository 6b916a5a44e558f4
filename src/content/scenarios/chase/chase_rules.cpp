/*
 * Reacts to the state of a chase: ends a lost try, tints a screen border by the nearest danger,
 * and switches an underwater view when the camera sinks into lava. Defeat is driven by an event
 * and runs as a timed routine, while the border and the view are polled each frame and touched
 * only when their state changes. Cars are reached through the shared gameplay manager.
 */
#include "content/scenarios/chase/chase_rules.h"

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/damage/meter/survival_chance.h"
#include "game/hud/views/running_border_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/hazards/lava_damage.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/world/water/underwater_view.h"
#include "packages/drive/car_controller.h"

namespace content::chase {

void ChaseDefeat::OnCreate() { Listen(survivalChance::OnChangeSurvavialChance, &ChaseDefeat::OnSurvivalChance); }

void ChaseDefeat::OnSurvivalChance(float chance) {
    if (defeated_ || chance > 0 || !gameplayManager::HasPlayerCar()) return;
    defeated_ = true;
    StartRoutine(ShowAndRetry());
}

// Every reference is fetched again after the wait, since the objects may be gone by then. The flag
// stays set through the wait, so further zero chances start no second routine.
engine::Routine ChaseDefeat::ShowAndRetry() {
    if (engine::Object* panels = _panels.Get()) panels->SetActive(true);
    if (engine::Object* banner = _banner.Get()) banner->SetActive(true);
    if (gameplayManager::HasPlayerCar()) gameplayManager::instance->car->canControl = false;
    co_await engine::Seconds(_showFor);
    if (engine::Object* banner = _banner.Get()) banner->SetActive(false);
    if (engine::Object* panels = _panels.Get()) panels->SetActive(false);
    if (gameplayManager::HasPlayerCar()) gameplayManager::instance->car->canControl = true;
    defeated_ = false;
    if (resetButton* hub = resetButton::instance.Get())
        hub->reset(resetButton::InterstitialSource::auto_respawn, false);
    ScenarioUtils::FailLevel();
}

void ChaseDangerFrame::OnFrame() {
    RunningBorderController* border = _border.Get();
    if (!border) return;
    int state = 0;
    for (const auto& held : _lavas)
        if (const LavaDamage* lava = held.Get(); lava && lava->PlayerInLava()) state = 2;
    // Lava outranks a close bot: with state 2 the distances are not measured.
    if (state == 0 && gameplayManager::HasPlayerCar()) {
        engine::Vec3 at = gameplayManager::instance->loadedcar->Position();
        for (const auto& held : _bots)
            if (const engine::Object* bot = held.Get();
                bot && bot->ActiveInHierarchy() && glm::distance(bot->Position(), at) < _closeDistance)
                state = 1;
    }
    // Without this, the pulse would restart every frame while a bot stays close.
    if (state == shown_) return;
    shown_ = state;
    border->Owner().SetActive(state != 0);
    if (state == 1) {
        border->SetBorderColor({1, 0.12f, 0.08f, 1});
        border->SetSpeed(4);
        border->SetStripeCount(4);
        border->StartPulseAnimation(0.45f, 1, 0.35f);
    } else if (state == 2) {
        border->SetBorderColor({1, 0.55f, 0.05f, 1});
        border->SetSpeed(1.5f);
        border->SetStripeCount(2);
    }
}

void LavaCameraDip::OnLateFrame() {
    UnderwaterView* view = _view.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!view || !camera) return;
    engine::Vec3 eye = camera->Owner().Position();
    bool under = false;
    // A pit counts as a column with no floor. With its surface at -0.12 and radius 10, an eye at
    // -0.5 and 6 m from the centre is under; at 0.1 it is not.
    for (const Pit& pit : _pits)
        if (eye.y < pit.centre.y &&
            glm::distance(engine::Vec2(eye.x, eye.z), engine::Vec2(pit.centre.x, pit.centre.z)) < pit.radius)
            under = true;
    if (under == under_) return;
    under_ = under;
    if (under)
        view->Show();
    else
        view->Hide();
}

}  // namespace content::chase
