#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class Collider;
}
namespace drive {
class CarController;
}
class startLightsRally;

/// A pace note on a rally stage: the player's car reaching it makes the co-driver read out what comes next, once.
/// `coDriverNotes` above the points sets them all again when the car is put back.
class coDriverPoint : public engine::Component {
public:
    /// The co-driver's calls, numbered as the voice and the start lights know them. The count calls `five` to `one`
    /// and `go` are the start lights' own.
    enum class typeAction : int32_t {
        caution,
        chicanLeft,
        chicanRight,
        fiveLeft,
        fiveRight,
        flatLeft,
        flatRight,
        fourLeft,
        fourRight,
        hairpinLeft,
        hairpinRight,
        intoFiveLeft,
        intoFiveRight,
        intoFourLeft,
        intoFourRight,
        intoOneLeft,
        intoOneRight,
        intoSixLeft,
        intoSixRight,
        intoThreeLeft,
        intoThreeRight,
        intoTwoLeft,
        intoTwoRight,
        narrows,
        oneLeft,
        oneRight,
        bigJump,
        finish,
        jump,
        sixLeft,
        sixRight,
        squareLeft,
        squareRight,
        threeLeft,
        threeRight,
        twoLeft,
        twoRight,
        five,
        four,
        three,
        two,
        one,
        go,
        toWaterSplash,
    };
    static constexpr int kCallCount = 44;

    engine::Ref<startLightsRally> curLights;  ///< who plays the call; the stage's start lights
    int32_t n = 0;                            ///< the call's number
    typeAction act = typeAction::caution;

    /// The call's name as written above ("hairpinLeft"); empty for a number out of range.
    static std::string_view CallName(int call);

private:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The holder of a stage's pace notes: it seats the co-driver in every car the player drives on the map, and a car
/// put back finds every note ready to be called again.
class coDriverNotes : public engine::Component {
private:
    void OnCreate() override;
    void OnStart() override;
    void Rearm();
    void Seat(drive::CarController& car);
};
