/*
 * Sets the game's time scale from a slider and a stop switch. The slider refreshes `tim` every
 * frame, but `tim` reaches the time scale only while `force` is on and time is not stopped, so a
 * stop outranks slow motion.
 */
#include "game/level/slow_motion/force_time.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "game/level/config.h"
#include "game/shell/boot/time_manager.h"

float forceTime::GlobalScale() {
    config* session = config::instance.Get();
    return session ? session->globalTimeScale : 1;
}

// A slider at 0.5 gives 0.5 * 0.19 + 0.01 = 0.105; a value of 1.7 is clamped and gives 0.2.
float forceTime::SlowScale(float slider) { return std::clamp(slider, 0.0f, 1.0f) * kScaleRange + kSlowestScale; }

void forceTime::stopTime() {
    if (engine::Object* caption = stoppedCaption.Get()) caption->SetActive(false);
    if (engine::Object* caption = runningCaption.Get()) caption->SetActive(false);
    if (stopedTime) {
        stopedTime = false;
        TimeManager::SetTimeScale(timeOnStoped * GlobalScale());
        if (engine::Object* caption = runningCaption.Get()) caption->SetActive(true);
    } else {
        // Read before the scale drops to 0, or there would be no speed to return to.
        timeOnStoped = TimeManager::GetTimeScale();
        stopedTime = true;
        TimeManager::SetTimeScale(0);
        if (engine::Object* caption = stoppedCaption.Get()) caption->SetActive(true);
    }
}

void forceTime::onTime() {
    bool wasOn = force;
    force = !force;
    // Switching on writes nothing here; `OnFrame` applies `tim`.
    if (wasOn) TimeManager::SetTimeScale(GlobalScale());
}

void forceTime::OnFrame() {
    if (engine::Slider* slider = currentrSlider.Get()) tim = SlowScale(slider->Value());
    if (!stopedTime && force) TimeManager::SetTimeScale(tim * GlobalScale());
}
