/*
 * Records a speed run for the results screen: one component keeps the car's peak speed, another
 * times how long the car takes to pass each listed speed, and two more serve the checkpoints with
 * a distance label and a visibility flag. The entry point hands both recorders the player's car at
 * level start, and car events replace it later. Each frame the recorders read that car's speed.
 * When the speed marker is crossed, the acceleration table turns its times and the peak into text
 * rows, as many as the level index allows.
 */
#include "game/scenarios/speed/speed_detectors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/speed/scenario_speed_win_lose.h"
#include "packages/drive/car_controller.h"

namespace {

std::string Fixed1(float value) { return fmt::format("{:.1f}", value); }

}  // namespace

void MaxSpeedDetector::OnCreate() {
    Listen(gameplayManager::OnCheckYourSpeed, &MaxSpeedDetector::CheckSpeed);
    Listen(gameplayManager::OnCarLoaded, &MaxSpeedDetector::CarLoaded);
    Listen(gameplayManager::OnChangeCar, &MaxSpeedDetector::CarChanged);
}

void MaxSpeedDetector::CarLoaded(drive::CarController& car) {
    // Only fills an empty reference, so a car already handed over by `Initialize` or a car change
    // is kept.
    if (!_car) _car = car;
}

void MaxSpeedDetector::OnFrame() {
    // The peak only rises and outlives a car change, since nothing here sets it back to zero.
    if (const drive::CarController* car = _car.Get()) _maxSpeed = std::max(_maxSpeed, car->SpeedKmh());
}

void AccelerationDetector::OnCreate() {
    Listen(gameplayManager::OnCarLoaded, &AccelerationDetector::CarLoaded);
    Listen(gameplayManager::OnChangeCar, &AccelerationDetector::CarChanged);
    Listen(gameplayManager::OnCrossSpeedMarker, &AccelerationDetector::ShowSpeedResults);
    Listen(touchPedal::OnPressButton, &AccelerationDetector::Pressed);
}

void AccelerationDetector::CarLoaded(drive::CarController& car) {
    if (!_car) _car = car;
}

// A null car is accepted: the next `OnCarLoaded` then fills the reference. Until this has run
// `_time` is empty, and `SaveSpeed` rejects every index. With the four default speeds it adds five
// zeros, where zero means "not reached yet".
void AccelerationDetector::Initialize(drive::CarController* car) {
    _car = car;
    _time.insert(_time.end(), _speedTest.size() + 1, 0.0f);
}

void AccelerationDetector::Pressed(touchPedal::ButtonType button) {
    if (button == touchPedal::ButtonType::Gas) _startDetecting = true;
}

void AccelerationDetector::OnFrame() {
    // The keyboard's and the pad's gas count as a press of the gas button: the stopwatch runs from the first.
    const drive::CarController* car = _car.Get();
    if (!_startDetecting && car && car->input.throttle > 0) _startDetecting = true;
    if (!_startDetecting) return;
    // Advanced before the speeds are checked, so a speed passed in the very frame the stopwatch
    // starts is stored with that frame's time and not as zero, which would read as not reached.
    _timer += engine::Time::Delta();
    for (size_t i = 0; i < _speedTest.size(); ++i) SaveSpeed(static_cast<float>(_speedTest[i]), static_cast<int>(i));
}

void AccelerationDetector::SaveSpeed(float detectedSpeed, int index) {
    const drive::CarController* car = _car.Get();
    if (!car || index < 0 || index >= static_cast<int>(_time.size())) return;
    float& time = _time[static_cast<size_t>(index)];
    // Strictly faster: at exactly 100 km/h the 100 row stays open. Once a time is stored, slowing
    // down and passing the speed again leaves it alone.
    if (detectedSpeed < car->SpeedKmh() && time == 0) time = _timer;
}

void AccelerationDetector::ShowSpeedResults() {
    const int thresholds = static_cast<int>(_speedTest.size());
    // The rows a level has earned; a level past the table shows it whole.
    const int level = ScenarioSpeedWinLose::CurrentLevelIndex();
    if (level > thresholds)
        engine::Log::Warning("[AccelerationDetector] level index {} is past the table's {} rows: all of them shown",
                             level, thresholds + 1);
    // The loop below includes `last`, so level 0 shows one row. With four speeds, level 2 shows
    // the rows for 100, 150 and 200, level 4 adds the top speed, and level 6 is cut to 4. A
    // negative level shows nothing.
    const int last = std::min(level, thresholds);
    for (int i = 0; i <= last; ++i) {
        if (i >= static_cast<int>(_texts.size()) || !_texts[static_cast<size_t>(i)]) {
            engine::Log::Warning("[AccelerationDetector] no text row " + std::to_string(i));
            continue;
        }
        engine::Text& row = *_texts[static_cast<size_t>(i)];
        row.Owner().SetActive(true);
        // The row after the last speed has no entry in `_speedTest`, so it must be split off
        // before the list is indexed.
        if (i == thresholds) {
            float top = _maxSpeedDetector ? _maxSpeedDetector->MaxSpeed() : 0;
            row.text = framework::LocalizationManager::GetString("Scenario/SpeedCamera/MaxSpeed") + " - " +
                       Fixed1(top) + " " + framework::LocalizationManager::GetString("SpeedUnitKmh");
        } else {
            // A speed the car never reached shows as 0.0.
            float time = i < static_cast<int>(_time.size()) ? _time[static_cast<size_t>(i)] : 0;
            std::string stats = framework::LocalizationManager::GetString("Scenario/SpeedCamera/Stats");
            try {
                // The pattern is known only at run time, so `fmt::runtime` is needed and a bad
                // placeholder throws here. By position the arguments are 0, the speed and the
                // time.
                row.text = fmt::format(fmt::runtime(stats), 0, _speedTest[static_cast<size_t>(i)], Fixed1(time));
            } catch (const fmt::format_error&) {  // a translation with a broken placeholder
                engine::Log::Warning("[AccelerationDetector] the stats text cannot be filled: " + stats);
                row.text = std::to_string(_speedTest[static_cast<size_t>(i)]) + ": " + Fixed1(time);
            }
        }
    }
}

void SpeedScenarioEntryPoint::OnStart() {
    // The common start goes first; the car is looked up after it and may still be null, which both
    // `Initialize` methods take.
    ScenarioEntryPoint::OnStart();
    drive::CarController* car = gameplayManager::HasPlayerCar() ? gameplayManager::instance->car.Get() : nullptr;
    if (MaxSpeedDetector* top = _maxSpeedDetector.Get()) top->Initialize(car);
    if (AccelerationDetector* table = _accelerationDetector.Get()) table->Initialize(car);
}

std::string CheckpointDistanceText::DistanceLabel(float metres) { return fmt::format("{:.0f}", metres) + " m"; }

void CheckpointDistanceText::OnCreate() { Listen(gameplayManager::OnChangeCar, &CheckpointDistanceText::CarChanged); }

void CheckpointDistanceText::CarChanged(drive::CarController& car) { _car = &car.Owner(); }

void CheckpointDistanceText::OnStart() {
    // Covers a car that is there before this component starts; later ones come through
    // `OnChangeCar`. With no car the label keeps its text.
    if (gameplayManager::HasPlayerCar()) _car = &gameplayManager::instance->car->Owner();
}

void CheckpointDistanceText::OnFrame() {
    engine::Text* label = _text.Get();
    const engine::Object* car = _car.Get();
    if (label && car) label->text = DistanceLabel(glm::distance(Place().Position(), car->Position()));
}

void CheckpointVisual::OnLateFrame() {
    const engine::Vec3 at = Place().Position();
    const std::vector<engine::Camera*> cameras = engine::Camera::Sorted();
    // Tests the object's position alone, not its extent. With no cameras the answer is false.
    visual_ =
        std::any_of(cameras.begin(), cameras.end(), [&](const engine::Camera* camera) { return camera->Sees(at); });
}

void MaxSpeedDetector::Initialize(drive::CarController* car) { _car = car; }
void MaxSpeedDetector::CarChanged(drive::CarController& car) { _car = car; }
void AccelerationDetector::CarChanged(drive::CarController& car) { _car = car; }
