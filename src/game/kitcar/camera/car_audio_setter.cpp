/*
 * Steps through the kit car's camera positions on a key press and activates the child object of
 * the same index. The selection is stored on the car, where CamController reads it each frame.
 */
#include "game/kitcar/camera/car_audio_setter.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_car_controller.h"

void CarAudioSetter::OnStart() {
    rootScript = CarObject ? CarObject->Get<KitCarController>() : nullptr;
    if (!rootScript) engine::Log::Warning("[CarAudioSetter] {}: no kit car to set the camera of", Owner().name);
    StartIndex = 0;
    camTransforms.clear();
    // Child order matters: a child's place in this list is the camera index it belongs to.
    for (engine::Object* child : Owner().Children()) camTransforms.emplace_back(child);
}

void CarAudioSetter::OnFrame() {
    if (engine::Input::KeyDown(KeyCode)) Step();
}

void CarAudioSetter::Step() {
    KitCarController* car = rootScript.Get();
    if (!car) return;
    // The number of sound sets limits the cycle: with three, the index runs 0, 1, 2, 0.
    const auto sets = static_cast<int>(car->CamSetup.SoundsAtCamPositions.size());
    // With no filter set there is one position only.
    car->SelectedCamPositionIndex = sets > 0 ? (car->SelectedCamPositionIndex + 1) % sets : 0;
    StartIndex = car->SelectedCamPositionIndex;
    // An index beyond the last child leaves all the children inactive.
    for (size_t i = 0; i < camTransforms.size(); ++i)
        if (camTransforms[i]) camTransforms[i]->SetActive(static_cast<int>(i) == StartIndex);
}
