/*
 * Reshapes a tyre's mesh each late frame from the wheel's contact and load. `OnStart` keeps the
 * undeformed vertices and measures them; `OnLateFrame` always starts again from those, so
 * deformation never builds up from frame to frame. It first eases the flatness, then squashes the
 * rubber against the ground, then adds the dents. `atRest_` tells both `OnLateFrame` and `Restore`
 * that the mesh already has its rest shape and needs no writing.
 */
#include "game/level/gadgets/tire_deformation.h"

#include <glm/common.hpp>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "game/layers/game_layers.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/car_state/tyre_squash.h"
#include "game/level/gadgets/x_ray_view.h"
#include "game/softbody/tyres/deform_tire.h"
#include "game/softbody/tyres/tyre_skin_weights.h"
#include "packages/drive/car_wheel.h"

void TireDeformation::Inflate(const engine::Slider& slider) { m_tireInflated = slider.Value(); }

void TireDeformation::OnStart() {
    if (const engine::MeshRenderer* tyre = rubberRend.Get(); tyre && tyre->mesh) {
        rest_ = tyre->mesh->positions;
        restFromAxle_ = carState::AxleDistances(rest_);
        carState::TyreRadii radii = carState::RadiiOf(rest_);
        innerRadius_ = radii.inner;
        maxRadius = radii.outer;
        // Dents are followed only when the drawn tyre sits on this very object; otherwise `dents_`
        // stays empty and only the ground shapes the rubber.
        if (DeformTire* dents = Owner().Get<DeformTire>(); dents && &tyre->Owner() == &Owner()) {
            dents_ = *dents;
            dentWeights_ = TyreSkinWeights(rest_, dents->controlPointsOriginal, dents->countLine);
        }
    }
    MakeXRayCopy();
}

void TireDeformation::MakeXRayCopy() {
    const engine::MeshRenderer* tyre = rubberRend.Get();
    if (!tyre || !tyre->mesh) return;
    const engine::Object& source = tyre->Owner();
    // The copy is a sibling with the same local pose and scale, so it covers the tyre exactly.
    engine::Object& copy = engine::NewObject("Rubber XRAY", source.Parent());
    copy.SetLayer(gameLayers::kHull);
    copy.SetLocalScale(source.LocalScale());
    copy.SetLocalPose(source.LocalPosition(), source.LocalRotation());
    engine::MeshRenderer& drawn = copy.Add<engine::MeshRenderer>([&](engine::MeshRenderer& made) {
        made.mesh = tyre->mesh;  // the same mesh, so the copy flattens with the tyre
        if (xrayMat) made.materials = {xrayMat};
        made.castShadows = false;
        made.receiveShadows = false;
    });
    // Must come before `Register`, which switches the copy on if the x-ray view is showing at that
    // moment.
    drawn.SetEnabled(false);
    copy_ = drawn;
    if (xRayView* view = xRayView::instance.Get()) view->Register(drawn);
}

bool TireDeformation::Punctured() const {
    // The wheel knows best: whatever let it down, a respawn that pumps it up again makes the tyre round.
    const drive::CarWheel* wheel = m_vehicleWheel.Get();
    return wheel ? wheel->Deflated() : !inflated;
}

// Clears the damping rate along with the flatness, or the next frame would carry on with the old
// motion. The vertices are put back only if the mesh still has as many as at the start.
void TireDeformation::Restore() {
    flatness_ = 0;
    dampRef = 0;
    if (DeformTire* dents = dents_.Get()) dents->Restore();
    engine::MeshRenderer* tyre = rubberRend.Get();
    if (!tyre || !tyre->mesh || rest_.size() != tyre->mesh->positions.size() || atRest_) return;
    tyre->mesh->positions = rest_;
    tyre->mesh->MarkChanged(true);
    atRest_ = true;
}

void TireDeformation::OnLateFrame() {
    const drive::CarWheel* wheel = m_vehicleWheel.Get();
    engine::MeshRenderer* tyre = rubberRend.Get();
    // A tyre whose mesh was swapped after its first frame, or that belongs to no wheel, keeps whatever shape it has.
    if (!wheel || !tyre || !tyre->mesh || rest_.empty() || rest_.size() != tyre->mesh->positions.size()) return;
    bool flat = Punctured();
    // Runs before the early return below, so a tyre punctured in the air keeps going flat there.
    flatness_ = carState::SmoothDamp(flatness_, flat ? 1.0f : 0.0f, dampRef, flat ? dampSpeed : dampSpeedUp,
                                     engine::Time::Delta());
    const drive::WheelState& state = wheel->State();
    DeformTire* dents = dents_.Get();
    if (dents) dents->groundNormal = state.grounded ? state.contactNormal : engine::Vec3(0);
    bool dented = dents && dents->Dented();
    // After the tyre leaves the ground `atRest_` is still false, so one more pass runs with a
    // default squash before the work stops.
    if (!state.grounded && !dented && atRest_) return;
    carState::TyreSquash squash;
    if (state.grounded) {
        const engine::Object& at = tyre->Owner();
        float stiffness = glm::mix(m_tireOk.m_radialStiffness, m_tireFlat.m_radialStiffness, flatness_);
        // With the default pumped-up data this is 0.31 * 0.85 = 0.2635 m, which leaves at most
        // 0.0465 m of sag.
        float least = maxRadius * glm::mix(m_tireOk.m_colliderRadius, m_tireFlat.m_colliderRadius, flatness_);
        squash.down = at.InverseTransformDirection(-state.contactNormal);
        // Height of the tyre's centre above the contact plane, measured along its normal.
        squash.ground = glm::dot(at.Position() - state.contactPoint, state.contactNormal);
        squash.leastRadius = least;
        // A load of 4400 N on 220000 N/m sags 0.02 m. Zero stiffness gives no sag rather than a
        // division by zero.
        squash.sag = stiffness > 0 ? glm::clamp(state.load / stiffness, 0.0f, maxRadius - least) : 0;
        squash.bulge = glm::mix(m_tireOk.m_sensorInflate, m_tireFlat.m_sensorInflate, flatness_);
        squash.innerRadius = innerRadius_;
        squash.outerRadius = maxRadius;
    }
    carState::SquashTyre(rest_, restFromAxle_, squash, tyre->mesh->positions);
    // Dents come after the squash because they displace the positions it has just written.
    if (dented) FollowDents(tyre->mesh->positions);
    tyre->mesh->MarkChanged(true);
    atRest_ = !state.grounded && !dented;
}

// Needs `dents_` to be set, which the caller has checked. It leaves the rubber alone when the
// weights do not match the vertex count or the nodes do not match their original list, since all
// of them are paired by index.
void TireDeformation::FollowDents(std::span<engine::Vec3> positions) {
    const DeformTire& dents = *dents_;
    if (dentWeights_.VertexCount() != static_cast<int>(positions.size())) return;
    nodesNow_.clear();
    for (const auto& node : dents.controlPoints) nodesNow_.push_back(node ? node->LocalPosition() : engine::Vec3(0));
    if (nodesNow_.size() != dents.controlPointsOriginal.size()) return;
    DisplaceVertices(positions, nodesNow_, dents.controlPointsOriginal, dentWeights_, 1, positions, 0,
                     dentWeights_.VertexCount());
}
