#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Image;
class Material;
class MeshRenderer;
class Object;
}  // namespace engine

/// The x-ray view: the player's car's insides (tyres, engine, radiator, cabin) glow through its body. It fades in
/// and out in real time by how far from the camera the glow reaches, and dresses each car the first time it is
/// shown on it. A car change switches it off; shown again, it glows through the new car.
namespace drive {
class CarController;
}

class xRayView : public engine::Single<xRayView> {
public:
    /// The glow, shared by every copy; its distances are driven here.
    std::shared_ptr<engine::Material> material;
    float reach = 12;      ///< m from the camera the glow reaches when fully shown
    float fadeSpeed = 24;  ///< m a real second the reach grows or shrinks
    /// HUD pieces that show while the view is on (the fuel tank's label).
    std::vector<engine::Ref<engine::Object>> shownWith;
    engine::Ref<engine::Image> img;  ///< the HUD button's image, lit while the view is on
    engine::Vec4 on{1, 0.5f, 0.1f, 1};
    engine::Vec4 off{1, 1, 1, 1};

    /// Shows or hides the view (the HUD's button, or the F key), and tells the analytics which.
    void Toggle();
    bool Shown() const { return shown_; }
    /// How far the glow reaches now, m.
    float Reach() const { return now_; }
    /// A renderer of the glow that shows while the view does.
    void Register(engine::MeshRenderer& copy);
    /// The copies of the current car, made the first time they are needed.
    const std::vector<engine::Ref<engine::MeshRenderer>>& Copies() const { return copies_; }

private:
    void OnCreate() override;
    void CarChanged(drive::CarController& car);
    void OnFrame() override;
    void OnLateFrame() override;
    void Dress(engine::Object& car);
    void Show(bool shown);

    bool shown_ = false;
    float now_ = 0;
    engine::Ref<engine::Object> dressed_;
    std::vector<engine::Ref<engine::MeshRenderer>> copies_;
};
