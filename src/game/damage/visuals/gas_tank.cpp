#include "game/damage/visuals/gas_tank.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/layers/game_layers.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/gameplay_manager.h"

namespace {
constexpr float kEmptyHeight = 0.87f;  ///< the liquid's height in the tank's material when the tank is empty
constexpr float kFullRise = 0.29f;     ///< how much higher it stands when full
}  // namespace

float gasTank::Height(float fill) { return fill * kFullRise + kEmptyHeight; }

void gasTank::OnCreate() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    // The tank and the hard hull under it ride the hull's layer, which meets the world but not the car's own nodes.
    Owner().SetLayer(gameLayers::kHull);
    if (Owner().ChildCount() > 0) Owner().Child(0).SetLayer(gameLayers::kHull);
    instance = this;
    engine::MeshRenderer* drawn = mesh.Get();
    if (!drawn) {
        Owner().SetActive(false);
        return;
    }
    if (!drawn->materials.empty()) mat = drawn->materials.front();
}

void gasTank::OnStart() { deform = deformationTest::instance; }

void gasTank::OnFrame() {
    float delta = engine::Time::Delta();
    float turning = deform ? deform->angularMagnitude : 0;
    ang = carState::SmoothDamp(ang, turning, refDampAngle, dampAngle, delta);
    speed = carState::SmoothDamp(speed, std::min(turning, maxSpeed), refDampSpeed, dampSpeed, delta);
    if (!mat) return;
    mat->SetFloat("_angleMultiplier", ang);
    mat->SetFloat("_Speed", speed);
    mat->SetFloat("_Height", Height(fill));
}

void gasTank::OnDestroy() {
    if (instance == this) instance = nullptr;
}
