#include "game/level/gadgets/tire_deformation.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "game/level/gadgets/x_ray_view.h"

void TireDeformation::Inflate(const engine::Slider& slider) { m_tireInflated = slider.Value(); }

void TireDeformation::OnStart() {
    const engine::MeshRenderer* tyre = rubberRend.Get();
    if (!tyre || !tyre->mesh) return;
    const engine::Object& source = tyre->Owner();
    engine::Object& copy = engine::NewObject("Rubber XRAY", source.Parent());
    copy.SetLayer(engine::Physics::kHullLayer);
    copy.SetLocalScale(source.LocalScale());
    copy.SetLocalPose(source.LocalPosition(), source.LocalRotation());
    engine::MeshRenderer& drawn = copy.Add<engine::MeshRenderer>([&](engine::MeshRenderer& made) {
        made.mesh = tyre->mesh;
        if (xrayMat) made.materials = {xrayMat};
        made.castShadows = false;
        made.receiveShadows = false;
    });
    drawn.SetEnabled(false);
    copy_ = drawn;
    if (xRayView* view = xRayView::instance.Get()) view->Register(drawn);
}
