#include "content/screens/hud/x_ray_button.h"

#include <memory>

#include "content/screens/hud/side_button.h"
#include "content/screens/kit/kit.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/level/gadgets/x_ray_view.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
// Canvas units on the 1920 x 1080 reference.
constexpr float kFromTop = 392;  ///< under the flow view's button
/// A cool cyan glow, strong enough to read through a red body in daylight.
constexpr Vec4 kGlow{0.25f, 0.85f, 1, 0.6f};
constexpr float kEdgePower = 2.5f;
}  // namespace

void BuildXRay(Object& hud) {
    auto glow = std::make_shared<Material>("xray");
    glow->name = "x-ray";
    glow->blend = Material::Blend::Additive;
    glow->depthWrite = false;
    glow->alwaysOnTop = true;
    glow->cull = Material::Cull::None;
    glow->SetColor("_Color", kGlow);
    glow->SetFloat("_EdgePower", kEdgePower);
    glow->SetFloat("_EndDistance", 0);
    xRayView& view = NewObject("x-ray view").Add<xRayView>([&](xRayView& made) { made.material = glow; });

    engine::Button& toggle = SideButton(hud, "XRay", "visibility", kFromTop);
    toggle.onClick.Add(&view, &xRayView::Toggle);
}

}  // namespace content
