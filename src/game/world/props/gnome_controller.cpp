/*
 * Counts down a random wait while the car is in the hole and has the car's audio play the gnome
 * when it runs out. The inside flag comes by event from the reverb keeper, which is handed this
 * hole at the start.
 */
#include "game/world/props/gnome_controller.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/audio/reverb_zone_keeper.h"

void gnomeController::OnCreate() { Listen(reverbZone::OnGnomeHole, &gnomeController::HoleChanged); }

void gnomeController::OnStart() {
    DrawWait();
    if (reverbZone* keeper = reverbZone::instance.Get(); keeper && hole) keeper->gnomeZones.push_back(hole);
}

void gnomeController::DrawWait() { timeToGnomeVoice = engine::Random::Range(timeToGnomeVoiceMin, timeToGnomeVoiceMax); }

void gnomeController::OnFrame() {
    if (!insideGnomeHole) {
        // Only the first frame outside draws: `resetGnome` then blocks further draws until the car
        // has been inside again.
        if (!resetGnome) DrawWait();
        resetGnome = true;
        return;
    }
    resetGnome = false;
    timeToGnomeVoice -= engine::Time::Delta();
    if (timeToGnomeVoice > 0) return;
    DrawWait();
    if (carAudioController* audio = carAudioController::instance.Get()) audio->PlayGnome();
}
