/*
 * Counts a rally start down in lights and co-driver cues. startCounter lights the first three,
 * then OnFrame takes a step per interval: lights 3, 4 and 5 with cues 39, 40 and 41, then cue 42
 * as all go dark and counting stops. playCoDriverSFX also swaps the symbol on show.
 */
#include "game/world/labels/start_lights_rally.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/audio/car_audio_controller.h"

void startLightsRally::OnDestroy() {
    for (engine::Ref<engine::Object>* symbol : {&curCoDriverObject, &prevCoDriverObject})
        if (engine::Object* shown = symbol->Get()) engine::Destroy(*shown);
}

void startLightsRally::Light(int index, bool on) {
    // Indices past the list are ignored, so a gantry with fewer lights still runs the full count.
    if (index < 0 || index >= static_cast<int>(lights.size())) return;
    if (engine::Object* light = lights[static_cast<size_t>(index)].Get()) light->SetActive(on);
}

void startLightsRally::startCounter() {
    // Set to 2, the last light already on, because OnFrame increments before it lights.
    id = kFirstLit - 1;
    counter = 0;
    startedCounter = true;
    for (int i = 0; i < kFirstLit; ++i) Light(i, true);
}

void startLightsRally::OnFrame() {
    if (!startedCounter) return;
    counter += engine::Time::Delta();
    if (counter < COUNTDOWN) return;
    // Any overshoot is dropped, so a long frame advances the count by a single step.
    counter = 0;
    ++id;
    playCoDriverSFX(id + kCountCueOffset);
    if (id < kLights) {
        Light(id, true);
        return;
    }
    for (int i = 0; i < kLights; ++i) Light(i, false);
    startedCounter = false;
}

void startLightsRally::playCoDriverSFX(int n) {
    cuesPlayed.push_back(n);
    if (carAudioController* audio = carAudioController::instance.Get()) audio->PlayCoDriver(n);
    // At most two symbols are kept: the older goes at once, while the current one becomes the
    // previous and plays its hiding animation.
    if (engine::Object* old = prevCoDriverObject.Get()) engine::Destroy(*old);
    prevCoDriverObject = curCoDriverObject;
    curCoDriverObject = nullptr;
    if (n >= 0 && n < static_cast<int>(coDriverObjects.size()) && coDriverObjects[static_cast<size_t>(n)])
        curCoDriverObject = &engine::Instantiate(*coDriverObjects[static_cast<size_t>(n)], curCanvas.Get());
    if (engine::Object* previous = prevCoDriverObject.Get())
        if (engine::Animator* animator = previous->Get<engine::Animator>()) animator->Play("hideSymbol");
    if (engine::Object* current = curCoDriverObject.Get())
        if (engine::Animator* animator = current->Get<engine::Animator>()) animator->Play("appearSymbol");
}
