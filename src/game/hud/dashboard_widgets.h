#pragma once

// The dashboard's small widgets beside the speed cluster: gear buttons, the steering line, the input bars with the
// g-meter, the throttle and brake graph, the steering wheel's ring and a floating score label. Each reads the
// player's car every frame (or on its own clock) and picks up a new car after a car change.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Image;
class Object;
class PolyLine;
class RigidBody;
class Slider;
class Text;
class Transform;
}  // namespace engine
class steeringWheelDial;

/// Buttons that shift the player's car one gear up or down. They are shown only while the car's gearbox is manual.
class gearButton : public engine::Component {
public:
    engine::Ref<engine::Object> buttons;  ///< the two buttons, shown with a manual gearbox

    void gearUp();
    void gearDown();

private:
    void OnLateFrame() override;

    engine::Ref<drive::CarController> car_;
};

/// A line that slides sideways with the steering: `maxX` canvas units at full lock, smoothed over `damp` seconds.
class gearLine : public engine::Component {
public:
    engine::Ref<drive::CarController> car;
    float damp = 0.1f;  ///< s
    float refval = 0;   ///< the smoothing's velocity
    float maxX = 100;
    float x = 0;
    float startX = 0;
    engine::Vec3 localP{0};  ///< where the line stood when made

private:
    void OnCreate() override;
    void OnLateFrame() override;
};

/// The g-meter's arithmetic over one frame of the body's velocity: forward-and-sideways g in the world's x and z,
/// and the change of speed in units of gravity.
struct GMeterReading {
    engine::Vec2 gForce{0};
    float gVal = 0;
};
/// `lastSpeed` and `lastLevel` (x, z) are the last frame's. Nothing for a frame of no time: the meter holds.
bool ReadGMeter(engine::Vec3 velocity, float lastSpeed, engine::Vec2 lastLevel, float seconds, float gravity,
                GMeterReading& out);

/// Bars for each pedal and the steering either way, a turning steering mark, and a g-meter: a dot that drifts
/// with the car's acceleration, its trail, and the figures, refreshed every `maxFrameCheck` + 1 frames. A new car or
/// a respawn starts the meter afresh.
class inputStats : public engine::Component {
public:
    engine::Ref<drive::CarController> car;
    engine::Ref<engine::Slider> throttle, clutch, brake, handBrake, leftSteer, rightSteer;
    engine::Ref<engine::Transform> steerUI;
    engine::Vec3 steerAngle{0};
    float steerN = 0;
    engine::Ref<engine::RigidBody> rigid;
    engine::Vec2 gForce{0}, gForceMover{0}, gForceRef{0};
    float gForceDamp = 0.2f;  ///< s
    engine::Ref<engine::Text> gX, gY, gF;
    float gVal = 0;
    engine::Ref<engine::Transform> gPos;
    float size = 1;  ///< canvas units per g
    float currentVelocity = 0, lastFrameVelocity = 0;
    float currentVelocityX = 0, lastFrameVelocityX = 0;
    float currentVelocityY = 0, lastFrameVelocityY = 0;
    int maxFrameCheck = 5;
    int frameN = 0;
    engine::Ref<engine::PolyLine> lineRend;
    std::vector<engine::Vec2> poses;
    int sizeTail = 20;

    static constexpr float kSteerMarkDegrees = 190;  ///< the mark's turn at full lock

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    bool TakeCar();
    /// A respawn or repair put the car back: the meter starts afresh from the car at rest.
    void CarPutBack();
    void MeasureAfresh(const engine::RigidBody& body);
    void MeasureG();
    void ShowFigures();
    void ShowInputs(const drive::CarController& controller);
};

/// A graph of the last `size` samples of throttle (green) and brake (red), `maxX` wide and `maxY` high, sampled
/// every `rendTick` seconds of game time.
class telemetry : public engine::Component {
public:
    engine::Ref<engine::PolyLine> greenLine, redLine;
    int size = 50;
    float maxX = 300, maxY = 100;
    std::vector<engine::Vec2> positionRed, positionGreen;
    engine::Ref<drive::CarController> car;
    float rendTick = 0.02f;  ///< s

    /// One sample: every point moves left by a step and the newest enters at the right.
    void fUpdate();

private:
    void OnStart() override;
};

/// The steering wheel's ring: its fill runs down as the wheel turns.
class timeFiller : public engine::Component {
public:
    engine::Ref<steeringWheelDial> rotator;
    engine::Ref<engine::Image> img;
    float val = 0;
    float addition = 0;  ///< degrees added to the wheel's angle

private:
    void OnFrame() override;
};

/// A floating score label.
class scoreAdd : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    void SetValue(const std::string& value);
    void destroy();
};
