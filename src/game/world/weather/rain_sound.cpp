/*
 * Follows two wetness values each frame: the car's sets the volume and starts or stops the loop,
 * the weather's feeds the sound's speed parameter.
 */
#include "game/world/weather/rain_sound.h"

#include "game/world/weather/clouds.h"
#include "packages/soundevents/sound_events.h"

void rainSound::OnFrame() {
    float weather = clouds::GetWet();
    float car = clouds::GetCarWet();
    // The instance is created at the first audible rain and then reused, so a dry level creates
    // none.
    if (!rain_ && car > kAudibleWetness) rain_ = soundevents::SoundEvents::Create(event);
    soundevents::EventInstance* rain = rain_.Get();
    if (!rain) return;
    rain->SetVolume(car);
    rain->SetParameter("RainSpeed", weather);
    if (car > kAudibleWetness && !rain->Playing())
        rain->Start();
    else if (car <= kAudibleWetness && rain->Playing())
        rain->Stop();
}

soundevents::EventInstance* rainSound::Playing() const {
    soundevents::EventInstance* rain = rain_.Get();
    return rain && rain->Playing() ? rain : nullptr;
}

void rainSound::OnDisable() {
    if (soundevents::EventInstance* rain = rain_.Get()) rain->Stop(false);
}
