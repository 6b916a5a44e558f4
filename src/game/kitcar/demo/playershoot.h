#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Template;
class Text;
}  // namespace engine

/// A shot that lives `killTime` seconds.
class Bullet : public engine::Component {
public:
    float killTime = 3;  ///< s

    /// Sends it forward at `force` m/s.
    void Shoot(float force);

private:
    void OnFrame() override;
};

/// A first-person shooting range: walk with W A S D, look with the mouse, fire with the left button, set the shot's
/// power with the wheel.
class Playershoot : public engine::Component {
public:
    const engine::Template* bulletTemplate = nullptr;
    float shotPower = 2;
    engine::Ref<engine::Text> shotPowerText;
    float mouseSensitivity = 100;
    float clampAngle = 80;  ///< degrees up and down
    float rotY = 0, rotX = 0;
    float movespeed = 2;  ///< m/s
    bool cursorLocked = false;

    /// The power kept within its range: above 10 it is 10, below 2 it is 1.
    static float LimitPower(float power);
    /// The wheel moved `steps`: one power step up or down.
    void Scroll(float steps);
    void Fire();

private:
    void OnStart() override;
    void OnFrame() override;
    void ShowPower();
};
