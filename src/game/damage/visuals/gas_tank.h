#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine
class deformationTest;

/// The fuel in the car's tank: its level, and how it sloshes as the car turns, handed to the tank's material. The
/// fuel label reads `fill`. Only a driving scene has one; in menus and the garage it does nothing.
class gasTank : public engine::Component {
public:
    /// The driven car's tank: named only where a car is driven, never by a display car.
    static inline engine::Ref<gasTank> instance;

    engine::Ref<engine::MeshRenderer> mesh;  ///< the tank; without one the tank object is switched off
    float maxSpeed = 2;                      ///< rad/s: the fastest turn the fuel's ripple follows
    float dampAngle = 0.3f;                  ///< seconds the fuel's tilt takes to catch up with the car's turn
    float dampSpeed = 0.5f;                  ///< seconds the ripple takes
    float fill = 1;                          ///< 0 empty .. 1 full

    /// Where the fuel's surface stands in the tank's material for a fill of 0..1.
    static float Height(float fill);

    float Tilt() const { return ang; }
    float Ripple() const { return speed; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    std::shared_ptr<engine::Material> mat;
    engine::Ref<deformationTest> deform;
    float ang = 0, refDampAngle = 0;
    float speed = 0, refDampSpeed = 0;
};
