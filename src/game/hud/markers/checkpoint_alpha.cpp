/*
 * Fades a checkpoint's signs and glow by the distance to the player's car. The car comes from the
 * change event, or from the gameplay manager while none is held. Each frame one alpha is worked
 * out from the distance and written to the signs and, scaled down, to the glow.
 */
#include "game/hud/markers/checkpoint_alpha.h"

#include <cmath>

#include "engine/math/numbers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr const char* kSignColour = "_Color";
constexpr const char* kGlowTint = "_TintColor";
constexpr float kGlowShare = 0.22f;  ///< the glow's alpha against the signs'
}  // namespace

// With multiplierMin 3 and maxDist 150, 50 m stretches to 25 and gives about 0.17, while 112.5 m
// stretches to 150 and gives 1.
float checkpointAlpha::AlphaAt(float metres, float multiplierMin, float maxDist) {
    // Past maxDist the divisor turns negative, and so does the stretched distance: the sign is gone.
    const float stretched = metres / (multiplierMin * (1 - metres / maxDist));
    // Zero divided by zero, as with both metres and maxDist at 0, counts as invisible.
    if (std::isnan(stretched)) return 0;
    return engine::Clamp01(stretched / maxDist);
}

void checkpointAlpha::OnCreate() {
    // Signs assigned beforehand are kept; the search runs only for an empty list.
    if (spriteRends.empty())
        for (engine::MeshRenderer* sign : Owner().GetAllInChildren<engine::MeshRenderer>(true))
            spriteRends.emplace_back(sign);
    Listen(gameplayManager::OnChangeCar, &checkpointAlpha::OnChangeCar);
}

void checkpointAlpha::OnStart() {
    for (const engine::Ref<engine::MeshRenderer>& sign : spriteRends)
        if (sign) {
            const engine::Vec4 first = sign->OwnMaterial().GetColor(kSignColour);
            // Only the colour is taken, from the first sign that exists, and OnFrame then paints
            // it on all of them.
            tintColorArrow = {engine::Vec3(first), tintColorArrow.w};
            return;
        }
}

void checkpointAlpha::OnChangeCar(drive::CarController& controller) { car = &controller.Owner(); }

void checkpointAlpha::OnFrame() {
    if (!car) {
        if (!gameplayManager::HasPlayerCar()) return;
        car = &gameplayManager::instance->car->Owner();
    }
    const float d = glm::distance(Place().Position(), car->Position());
    dist = d / (multiplierMin * (1 - d / maxDist));
    a = AlphaAt(d, multiplierMin, maxDist);
    for (const engine::Ref<engine::MeshRenderer>& sign : spriteRends)
        if (sign) sign->OwnMaterial().SetColor(kSignColour, {engine::Vec3(tintColorArrow), a});
    if (mat) mat->SetColor(kGlowTint, {engine::Vec3(tintColor), a * kGlowShare});
}
