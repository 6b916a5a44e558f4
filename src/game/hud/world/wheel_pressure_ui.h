#pragma once

#include <array>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class TireDeformation;
class deformationTest;
namespace drive {
class CarWheel;
}

/// Four HUD labels that float beside the player's car's wheels and tell each tyre's pressure. A wheel torn off
/// takes its label along on its way. Like the fuel label it switches itself off when it is made; whoever shows it
/// switches it on (the x-ray view does).
class wheelPressureUI : public engine::Single<wheelPressureUI> {
public:
    static constexpr size_t kWheels = 4;  ///< front left, front right, rear left, rear right

    std::array<engine::Ref<TireDeformation>, kWheels> tireDeforms;    ///< the soft tyres, taken at the first frame
    engine::Ref<engine::RectTransform> canvasRectT;                   ///< the HUD root's rectangle
    std::array<engine::Ref<engine::RectTransform>, kWheels> ui;       ///< the labels
    std::array<engine::Ref<engine::Transform>, kWheels> obj;          ///< what each label follows now
    std::array<engine::Ref<engine::Transform>, kWheels> defWheels;    ///< the wheels on the car
    std::array<engine::Ref<engine::Transform>, kWheels> rigidWheels;  ///< the free wheels that leave when torn off
    std::array<bool, kWheels> faced{};                                ///< the wheel is in front of the camera
    engine::Ref<engine::Camera> cam;  ///< the camera the labels are placed for; else the player's view
    engine::Ref<deformationTest> deform;
    std::array<engine::Ref<engine::Text>, kWheels> textPressure;
    std::array<float, kWheels> defPressure{64, 64, 64, 64};  ///< PSI of a fully pumped tyre
    engine::Vec2 offset{0, 0.75f};  ///< wheel radii right of and above the wheel's middle where a label sits
    float wheelSize = 0.3f;         ///< m, the first wheel's radius

    /// The label of a tyre at `inflated` (0..1) of `fullPressure`: one decimal and " PSI"; a burst tyre reads 0.
    static std::string PressureText(float inflated, float fullPressure, bool punctured);
    /// Where wheel `i`'s label points: beside `wheel` by `offset` wheel radii, and far out of sight for a front wheel
    /// torn off a car wrecked beyond saving.
    static engine::Vec3 Anchor(engine::Vec3 wheel, engine::Vec2 offset, float wheelSize, size_t i, bool detached,
                               bool ultraCrashed);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

    void TakeCar();
    void WriteText(size_t i);

    /// A car without soft tyres still has its wheels, pumped up or let down.
    std::array<engine::Ref<drive::CarWheel>, kWheels> carWheels_;
};
