#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class deformationTest;
class gasTank;

/// A HUD label that floats over the player's car's fuel tank and tells how much it holds. It switches itself off
/// when it is made; whoever shows it switches it on (the x-ray view does, while the car's insides glow through).
class fuelCapacityUI : public engine::Single<fuelCapacityUI> {
public:
    engine::Ref<engine::RectTransform> canvasRectT;  ///< the HUD root's rectangle, taken at the first frame
    engine::Ref<engine::RectTransform> ui;  ///< the label (a child, pinned at the HUD's middle), moved over the tank
    engine::Ref<engine::Transform> obj;     ///< the tank's mesh
    engine::Ref<engine::Camera> cam;        ///< the camera the label is placed for; else the player's view
    engine::Ref<gasTank> tankGas;
    engine::Ref<engine::Text> textCapacity;
    float maxFuel = 35;  ///< litres in a full tank
    engine::Ref<deformationTest> deform;
    bool faced = false;  ///< the tank is in front of the camera

    /// " CAPACITY: " + fill x maxFuel with one decimal + "/" + maxFuel + "L".
    static std::string CapacityText(float fill, float maxFuel);
    /// The label's anchored position for a viewport point (0..1 each way) on a HUD of `size`.
    static engine::Vec2 AnchoredPosition(engine::Vec2 viewport, engine::Vec2 size);
    void changeDifference() {}

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateFrame() override;

    void TakeTank();
};
