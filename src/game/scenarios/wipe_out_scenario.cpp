/*
 * Watches the car's height each frame and asks the reset button for a respawn when it is too low.
 * The car's body and the audio controller may appear late, so both are looked up until found.
 */
#include "game/scenarios/wipe_out_scenario.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/record_rigidbody.h"
#include "game/level/reset_button.h"

void wipeOutScenario::OnFrame() {
    // Retried each frame until the controller exists, then never again.
    if (!told_) {
        if (carAudioController* audio = carAudioController::instance.Get()) {
            audio->SetNoAdditionalSpeedOnCrash(true);
            told_ = true;
        }
    }
    if (!rigid) {
        gameplayManager* level = gameplayManager::instance.Get();
        if (!level || !level->loadedcar) return;
        rigid = level->CarBody();
    }
    engine::RigidBody* body = rigid.Get();
    // Exactly `minY` does not count as a fall: -3 stays, -3.01 respawns.
    if (!body || body->Owner().Position().y >= minY) return;
    if (resetButton* hub = resetButton::instance.Get())
        hub->reset(resetButton::InterstitialSource::auto_respawn, false);
    // Raised even when there is no reset button.
    OnAutoRspawn.Raise();
}

void wipeOutScenario::repair() {
    if (recordRigidbody* replay = tires.Get()) replay->repair();
}
