#include "game/arena/hud/arena_weather_setter.h"

#include "engine/scene/routine.h"
#include "engine/ui/slider.h"

void ArenaWeatherSetter::OnStart() { StartRoutine(SetAfterFrame()); }

engine::Routine ArenaWeatherSetter::SetAfterFrame() {
    co_await engine::EndOfFrame();
    // Past the top: the slider holds it at its maximum, which drives the weather to full.
    if (engine::Slider* slider = _weatherSlider.Get()) slider->SetValue(slider->maxValue + 1);
}

void ArenaWeatherSetter::OnDestroy() {
    if (engine::Slider* slider = _weatherSlider.Get()) slider->SetValue(slider->minValue);
}
