/*
 * Plays a pace note when the car reaches a point, and looks after the set of points on a stage. A
 * coDriverPoint copies act into n when created, hands n to the start lights on contact and then
 * deactivates its own object, which is what makes it fire once. coDriverNotes sits on the object
 * above the points: it reactivates its children on the car reset event, and switches on the
 * co-driver figure in the level's car, both at its start and when a new car is loaded.
 */
#include "game/level/driver/co_driver_point.h"

#include <array>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/driver/co_driver_anim.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/world/labels/start_lights_rally.h"
#include "packages/drive/car_controller.h"

namespace {
// Indexed by call number, so the order has to match typeAction entry for entry: hairpinLeft is 9
// in the enum and the tenth name here. Too many names do not compile, but too few do and leave
// empty names at the end, so a new call needs the enum, this table and kCallCount changed
// together.
constexpr std::array<std::string_view, coDriverPoint::kCallCount> kCallNames = {"caution",
                                                                                "chicanLeft",
                                                                                "chicanRight",
                                                                                "fiveLeft",
                                                                                "fiveRight",
                                                                                "flatLeft",
                                                                                "flatRight",
                                                                                "fourLeft",
                                                                                "fourRight",
                                                                                "hairpinLeft",
                                                                                "hairpinRight",
                                                                                "intoFiveLeft",
                                                                                "intoFiveRight",
                                                                                "intoFourLeft",
                                                                                "intoFourRight",
                                                                                "intoOneLeft",
                                                                                "intoOneRight",
                                                                                "intoSixLeft",
                                                                                "intoSixRight",
                                                                                "intoThreeLeft",
                                                                                "intoThreeRight",
                                                                                "intoTwoLeft",
                                                                                "intoTwoRight",
                                                                                "narrows",
                                                                                "oneLeft",
                                                                                "oneRight",
                                                                                "bigJump",
                                                                                "finish",
                                                                                "jump",
                                                                                "sixLeft",
                                                                                "sixRight",
                                                                                "squareLeft",
                                                                                "squareRight",
                                                                                "threeLeft",
                                                                                "threeRight",
                                                                                "twoLeft",
                                                                                "twoRight",
                                                                                "five",
                                                                                "four",
                                                                                "three",
                                                                                "two",
                                                                                "one",
                                                                                "go",
                                                                                "toWaterSplash"};
}  // namespace

std::string_view coDriverPoint::CallName(int call) {
    // Valid calls run from 0 to 43. The check has to come before the cast to size_t, which would
    // turn a negative number into a huge index.
    if (call < 0 || call >= kCallCount) return {};
    return kCallNames[static_cast<size_t>(call)];
}

void coDriverPoint::OnCreate() {
    // Taken from act once, here: changing act later affects the finish check in OnTriggerEnter but
    // not the call that is played.
    n = static_cast<int32_t>(act);
    curLights = startLightsRally::instance;
}

void coDriverPoint::OnTriggerEnter(engine::Collider& other) {
    int layer = other.Owner().Layer();
    // Anything on another layer passes without using up the note, as the point is switched off
    // only beyond this check.
    if (layer != gameLayers::kCarParts && layer != gameLayers::kContactVolume) return;
    // The lights may not have existed yet when the point was created, so an empty reference is
    // looked up again before the call is played.
    if (!curLights) curLights = startLightsRally::instance;
    if (startLightsRally* lights = curLights.Get()) lights->playCoDriverSFX(n);
    // The stage's last note is its finish line.
    if (carAudioController* audio = carAudioController::instance.Get(); audio && act == typeAction::finish)
        audio->PlayFinishSound();
    // Switched off rather than destroyed, so the point stays among its parent's children, where
    // Rearm can bring it back.
    Owner().SetActive(false);
}

void coDriverNotes::OnCreate() {
    Listen(resetButton::OnResetCarDelayEvent, &coDriverNotes::Rearm);
    Listen(gameplayManager::OnCarLoaded, &coDriverNotes::Seat);
}

void coDriverNotes::OnStart() {
    gameplayManager* level = gameplayManager::instance.Get();
    // Covers a car that was loaded before this component began to listen. Seating the same car
    // again from the event only asks for the same object to be active.
    if (drive::CarController* car = level ? level->car.Get() : nullptr) Seat(*car);
}

void coDriverNotes::Seat(drive::CarController& car) {
    if (coDriverAnim* coDriver = car.Owner().GetInChildren<coDriverAnim>(true)) coDriver->Owner().SetActive(true);
}

void coDriverNotes::Rearm() {
    // Goes through the children alone, so the points have to sit directly under this object; one
    // nested deeper would stay off after it had been called.
    for (engine::Object* child : Owner().Children()) child->SetActive(true);
}
