#pragma once

// A driving scene cut down to what recording needs: a level driver whose car is a plain body with a car controller
// (no wheels, no soft parts), the respawn hub and the recorder front.

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

class gameplayManager;
class resetButton;
class runRecorder;

namespace replay_test {

class ReplayTest : public testing_support::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override;
    void TearDown() override;
    /// The level driver's car.
    engine::Object& Car() const;
    /// Destroys the car and loads the next one, as a car change does.
    void ChangeCar();
    static void Wait(double seconds);

    engine::Ref<gameplayManager> driver_;
    engine::Ref<resetButton> hub_;
    engine::Ref<runRecorder> front_;
};

}  // namespace replay_test
