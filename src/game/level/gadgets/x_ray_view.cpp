#include "game/level/gadgets/x_ray_view.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/damage/parts/engine_joint.h"
#include "game/layers/game_layers.h"
#include "game/level/gadgets/tire_deformation.h"
#include "game/level/gameplay_manager.h"
#include "game/services/game_analytics.h"
#include "packages/drive/car_controller.h"

namespace {
const char* const kCopySuffix = " XRAY";
const char* const kToggleKey = "F";

/// Parts of the car that glow through it: the engine and radiator blocks and everything in the cabin.
bool GlowsThrough(const engine::Object& part) {
    const std::string& name = part.name;
    if (name == "Engine block" || name == "Radiator block") return true;
    for (const engine::Object* at = part.Parent(); at; at = at->Parent())
        if (at->name == "interiorHolder") return true;
    return part.name == "interiorHolder";
}
}  // namespace

void xRayView::OnCreate() { Listen(gameplayManager::OnChangeCar, &xRayView::CarChanged); }

void xRayView::CarChanged(drive::CarController&) {
    if (shown_) Toggle();
}

void xRayView::Register(engine::MeshRenderer& copy) {
    copies_.push_back(copy);
    copy.SetEnabled(now_ > 0);
}

void xRayView::Toggle() {
    shown_ = !shown_;
    for (engine::Ref<engine::Object>& piece : shownWith)
        if (engine::Object* shown = piece.Get()) shown->SetActive(shown_);
    if (engine::Image* button = img.Get()) button->color = shown_ ? on : off;
    GameAnalytics::SendFunctionEvent("xray", shown_ ? "on" : "off");
}

void xRayView::OnFrame() {
    if (engine::Input::KeyDown(kToggleKey)) Toggle();
}

void xRayView::Dress(engine::Object& car) {
    copies_.clear();
    dressed_ = car;
    std::vector<engine::Object*> inner, tyres;
    car.ForEachInTree([&](engine::Object& part) {
        const engine::MeshRenderer* drawn = part.Get<engine::MeshRenderer>();
        if (!drawn || !drawn->mesh || part.name.ends_with(kCopySuffix)) return;
        // A soft tyre made its copy when it was fitted; the plain rubber it replaced is hidden and has none.
        if (const TireDeformation* soft = part.Get<TireDeformation>()) {
            if (engine::MeshRenderer* copy = soft->XRayCopy()) Register(*copy);
            return;
        }
        if (part.name == "rubber" && drawn->Enabled())
            tyres.push_back(&part);
        else if (GlowsThrough(part))
            inner.push_back(&part);
    });
    for (engine::Object* tyre : tyres)
        tyre->Add<TireDeformation>([&](TireDeformation& made) {
            made.rubberRend = tyre->Get<engine::MeshRenderer>();
            made.xrayMat = material;
        });
    for (engine::Object* part : inner) {
        // The engine's glow is its node's, where the block sits: once the block has fallen out the node shows
        // nothing, and the block lies on the road unlit.
        engineJoint* block = part->Get<engineJoint>();
        engine::Object* node = block ? part->Parent() : nullptr;
        engine::Object& copy = engine::NewObject(part->name + kCopySuffix, node ? node : part);
        if (node) copy.SetLocalPose(block->initPos, engine::Quat(1, 0, 0, 0));
        copy.SetLayer(gameLayers::kHull);
        const engine::MeshRenderer& source = *part->Get<engine::MeshRenderer>();
        engine::MeshRenderer& glow = copy.Add<engine::MeshRenderer>([&](engine::MeshRenderer& made) {
            made.mesh = source.mesh;
            made.materials = {block && block->breaked && block->emptyMat ? block->emptyMat : material};
            made.castShadows = false;
            made.receiveShadows = false;
        });
        Register(glow);
        if (block) {
            block->parentRend = glow;
            block->xRayMat = material;
        }
    }
}

void xRayView::Show(bool shown) {
    for (engine::Ref<engine::MeshRenderer>& copy : copies_)
        if (engine::MeshRenderer* drawn = copy.Get(); drawn && drawn->Enabled() != shown) drawn->SetEnabled(shown);
}

void xRayView::OnLateFrame() {
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    // The view dresses a car only once it is wanted on it, so a car that never shows it carries no copies.
    if (shown_ && car && car != dressed_.Get()) Dress(*car);
    const float step = engine::Time::UnscaledDelta() * fadeSpeed;
    now_ = shown_ ? std::min(reach, now_ + step) : std::max(0.0f, now_ - step);
    if (material) {
        material->SetFloat("_StartDistance", 0);
        material->SetFloat("_EndDistance", now_);
    }
    Show(now_ > 0);
}
