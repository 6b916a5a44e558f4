/*
 * Builds and drives the small scene that the replay tests share. Setting up empties the record
 * shelf, registers a bare floating car under the current car's number, then adds the level driver,
 * the respawn hub and the recorder front and runs one frame so that they can start. The remaining
 * methods step whole frames of fixed length, so a test's waits always come to the same number of
 * frames.
 */
#include "replay_rig.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/record_shelf.h"
#include "game/level/replay/run_recorder.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"

namespace replay_test {

using namespace engine;

namespace {
constexpr int kTestCar = 24;
}

void ReplayTest::SetUp() {
    EngineTest::SetUp();
    recordShelf::Records().clear();
    config::curcar = kTestCar;
    Resources::RegisterTemplate("gameplay/car" + std::to_string(kTestCar), [](Object& root) {
        root.name = "test car";
        RigidBody& body = root.Add<RigidBody>();
        body.SetUseGravity(false);  // no ground here: the car floats where it is put
        root.Add<BoxCollider>();
        root.Add<drive::CarController>();
    });
    Object& spawn = NewObject("spawn point");
    driver_ = NewObject("level driver").Add<gameplayManager>([&](gameplayManager& made) { made.spawnPoint = spawn; });
    hub_ = NewObject("respawn").Add<resetButton>();
    front_ = NewObject("run recorder").Add<runRecorder>();
    Loop::Frame(kFrame);
}

void ReplayTest::TearDown() {
    // Stopping a take leaves time at scale 0, which would freeze whichever test runs next.
    Time::SetScale(1);
    recordShelf::Records().clear();
    EngineTest::TearDown();
}

Object& ReplayTest::Car() const { return *driver_->loadedcar; }

void ReplayTest::ChangeCar() {
    // The cap ends the loop even if the car change never finishes.
    constexpr int kMostFrames = 10;
    driver_->ChangeCar();
    for (int frame = 0; frame < kMostFrames && gameplayManager::IsChangingCar(); ++frame) Loop::Frame(kFrame);
}

void ReplayTest::Wait(double seconds) {
    // Rounding keeps the count exact: 0.5 seconds is 30 frames, where cutting off a quotient just
    // under 30 would give 29.
    for (long i = 0; i < std::lround(seconds / kFrame); ++i) Loop::Frame(kFrame);
}

}  // namespace replay_test
