/*
 * Switches a scene's slow motion on and off and carries it over to a newly loaded car. The key and
 * the button go through clickToggle, which ends in SwitchOn or SwitchOff. Both do nothing when the
 * state already holds; otherwise they set `on` first and then bring the collision manager, the car
 * body's drawing, the time control and the HUD in line with it. Whichever of these is missing is
 * skipped, so `on` is the state the others follow.
 */
#include "game/level/slow_motion/slow_motion_turn.h"

#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/slow_motion/force_time.h"
#include "game/services/game_analytics.h"
#include "game/shell/boot/time_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr std::string_view kToggleKey = "X";
constexpr std::string_view kAnalyticsType = "slow_time";
}  // namespace

void slowMotionTurn::OnCreate() { Listen(gameplayManager::OnCarLoaded, &slowMotionTurn::CarLoaded); }

void slowMotionTurn::OnStart() {
    if (!tForce) tForce = forceTime::instance;
    ShowState();
}

void slowMotionTurn::OnFrame() {
    if (engine::Input::KeyDown(kToggleKey)) clickToggle();
}

void slowMotionTurn::clickToggle() {
    toggleSlowmotion();
    // Sent after the toggle, so `on` is already the new state: a press while off reports "on". A
    // direct SwitchOff reports nothing.
    GameAnalytics::SendFunctionEvent(kAnalyticsType, on ? "on" : "off");
}

void slowMotionTurn::toggleSlowmotion() {
    if (on)
        SwitchOff();
    else
        SwitchOn();
}

void slowMotionTurn::SwitchOn() {
    if (on) return;
    on = true;
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->onSlowMotion();
    SmoothCarDrawing(true);
    if (forceTime* control = tForce.Get()) control->force = true;
    ShowState();
}

void slowMotionTurn::SwitchOff() {
    if (!on) return;
    on = false;
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->offSlowMotion();
    SmoothCarDrawing(false);
    ReleaseCinematicCrash();
    if (forceTime* control = tForce.Get()) control->force = false;
    ShowState();
    // GlobalScale is static, so the time scale is written even when `tForce` is empty.
    TimeManager::SetTimeScale(forceTime::GlobalScale());
}

void slowMotionTurn::ReleaseCinematicCrash() {
    deformationTest* owner = deformationTest::instance.Get();
    if (!owner) return;
    // A car held still for a cinematic crash falls free again when the slow motion it was shown in ends.
    if (owner->cinematicDeform && owner->deformNow)
        if (engine::RigidBody* body = owner->Owner().Get<engine::RigidBody>()) body->SetKinematic(false);
    // Cleared only after the test above has read it, and for a crash that was not cinematic too.
    owner->deformNow = false;
}

void slowMotionTurn::ShowState() {
    if (!imgs.empty())
        if (engine::Image* image = imgs[0].Get()) image->color = on ? colorOn : colorOff;
    if (!timeChangerUI.empty())
        if (engine::Object* panel = timeChangerUI[0].Get()) panel->SetActive(on);
}

void slowMotionTurn::CarLoaded(drive::CarController&) {
    if (on) StartRoutine(SlowNewCar());
}

engine::Routine slowMotionTurn::SlowNewCar() {
    // The new car's parts register with the collision manager in their start steps, which run before the next frame.
    co_await engine::NextFrame();
    // Slow motion may have been switched off during the frame waited for; the new car then stays
    // as it was loaded.
    if (!on) co_return;
    // Repeats these steps of SwitchOn by hand: SwitchOn itself would return at once, since `on` is
    // already true.
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->onSlowMotion();
    SmoothCarDrawing(true);
}

void slowMotionTurn::SmoothCarDrawing(bool smooth) {
    gameplayManager* level = gameplayManager::instance.Get();
    if (!level) return;
    if (engine::RigidBody* body = level->CarBody()) body->SetInterpolate(smooth);
}
