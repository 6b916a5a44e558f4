/*
 * Runs the countdown from a touch to the car's respawn. The running flag is shared by all zones,
 * while the elapsed time is each zone's own, so the end of one count is raised as a static event
 * that makes every listening zone clear its time.
 */
#include "game/scenarios/hazards/thorns_zone.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/softbody/collision/soft_collision_checker.h"

void ThornsZone::OnCreate() {
    Listen(resetButton::OnResetCar, &ThornsZone::StopCount);
    Listen(OnCompleteTimer, &ThornsZone::StopCount);
    // The countdown belongs to the car that touched the thorns: the car taken in its place has touched nothing.
    Listen(gameplayManager::OnChangeCar, [this](drive::CarController&) { StopCount(); });
}

void ThornsZone::OnEnable() { _startTimer = false; }

void ThornsZone::StopCount() {
    _timer = 0;
    _startTimer = false;
}

void ThornsZone::OnTriggerEnter(engine::Collider& other) {
    // Other colliders start nothing; a further touch by the car starts the count from 0 again.
    if (!other.Owner().Get<softCollisionChecker>()) return;
    _timer = 0;
    _startTimer = true;
}

void ThornsZone::OnFrame() {
    if (!_startTimer) return;
    if (_timer < _timeToRestart) {
        _timer += engine::Time::Delta();
        return;
    }
    // Cleared before the reset, so the count is already off when the reset's listeners run.
    _startTimer = false;
    if (resetButton* hub = resetButton::instance.Get())
        hub->reset(resetButton::InterstitialSource::auto_respawn, false);
    OnCompleteTimer.Raise();
}
