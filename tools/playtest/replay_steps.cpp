#include "playtest/replay_steps.h"

#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/car_recorder.h"
#include "game/level/replay/record_shelf.h"
#include "game/level/replay/run_recorder.h"
#include "game/level/reset_button.h"
#include "playtest/script.h"

namespace playtest {

namespace {

engine::Object* Car() {
    gameplayManager* driver = gameplayManager::instance.Get();
    return driver ? driver->car.Get() : nullptr;
}

std::map<std::string, engine::Vec3>& Marks() {
    static std::map<std::string, engine::Vec3> marks;
    return marks;
}

/// {"mark": name}: remembers where the car stands now.
StepResult Mark(Runner&, const Json& value) {
    if (!value.is_string()) return "mark takes a name";
    engine::Object* car = Car();
    if (!car) return "there is no car to mark";
    Marks()[value.get<std::string>()] = car->Position();
    return {};
}

/// {"near": {"mark": name, "within": m}}: fails unless the car stands within that distance of the mark.
StepResult Near(Runner&, const Json& value) {
    const std::string name = value.value("mark", std::string());
    const auto found = Marks().find(name);
    if (found == Marks().end()) return "no mark '" + name + "'";
    engine::Object* car = Car();
    if (!car) return "there is no car";
    const float within = value.value("within", 0.5f);
    const float distance = glm::length(car->Position() - found->second);
    if (distance <= within) return {};
    return "the car is " + std::to_string(distance) + " m from mark '" + name + "', more than " +
           std::to_string(within);
}

void ReplayReport(Json& report) {
    const runRecorder* front = runRecorder::instance.Get();
    if (!front) return;
    Json replay = {{"records", recordShelf::Count()},
                   {"recording", front->nowRecord},
                   {"playing", front->nowPlayingRecord},
                   {"cinematic", front->CinematicShown()}};
    if (const CarRecorder* recorder = front->recorder.Get()) {
        replay["mode"] = static_cast<int>(recorder->mode);
        replay["samples"] = recorder->recorded ? recorder->recorded->inputs.size() : 0;
    }
    if (const resetButton* hub = resetButton::instance.Get()) replay["hubInteractive"] = hub->IsInteractive();
    report["replay"] = replay;
}

}  // namespace

void AddReplaySteps() {
    Runner::AddStep("mark", Mark);
    Runner::AddStep("near", Near);
    Runner::AddField(ReplayReport);
}

}  // namespace playtest
