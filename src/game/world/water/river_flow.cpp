/*
 * Tracks whether the car is in water, whether the camera is below the surface, and which way the
 * river runs nearby. Water triggers fill waterColliders and surfaces_, two parallel lists that
 * must change together, and set the height and kind of the water. Each frame the camera is tested
 * against that height, which selects the surface materials and the tint. Then the current flow
 * point is refined, its segment is smoothed into dir2D, and that vector drives the materials'
 * drift. The car's position chooses the point on entry, the camera's position afterwards.
 */
#include "game/world/water/river_flow.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/world/water/flow_points.h"
#include "game/world/water/soft_water.h"
#include "game/world/water/underwater_view.h"

namespace {
constexpr float kSurfaceMargin = 0.03f;  ///< metres above the surface the camera counts as under it
}

void riverFlow::OnStart() {
    waterColliders.clear();
    surfaces_.clear();
    // The car may not exist yet; OnFrame asks again until it does.
    if (gameplayManager* level = gameplayManager::instance.Get()) car = level->CarBody();
    if (!HasFlow())
        engine::Log::Error("[riverFlow] ERROR: At object '" + Owner().name +
                           "' in array points less than 2 points! For correct work of water you need at least 2 "
                           "points.");
}

std::vector<engine::Vec3> riverFlow::PointPositions() const {
    std::vector<engine::Vec3> at;
    at.reserve(points.size());
    // A missing point still takes a slot, at the origin, so that an index found in this list is
    // valid in `points` too.
    for (const auto& point : points) at.push_back(point ? point->Position() : engine::Vec3(0));
    return at;
}

// A collider that is already listed keeps its first entry and surface height, so a repeated enter
// still needs just one exit. The kind comes from the latest call, whichever surface is highest.
void riverFlow::enterWaterTrigger(engine::Collider& collider, int kind, float surface) {
    auto found = std::find(waterColliders.begin(), waterColliders.end(), &collider);
    if (found == waterColliders.end()) {
        waterColliders.emplace_back(&collider);
        surfaces_.push_back(surface);
    }
    inWater = true;
    // Where waters overlap the highest counts: surfaces at 1.0 and 1.4 give 1.43.
    waterHeight = *std::max_element(surfaces_.begin(), surfaces_.end()) + kSurfaceMargin;
    checkCloserPoint();
    waterTypeN = kind;
}

void riverFlow::exitWaterTrigger(engine::Collider& collider) {
    auto found = std::find(waterColliders.begin(), waterColliders.end(), &collider);
    if (found == waterColliders.end()) return;
    // The surface goes first, because its position is worked out from `found`, which the erase on
    // the next line invalidates.
    surfaces_.erase(surfaces_.begin() + (found - waterColliders.begin()));
    waterColliders.erase(found);
    if (!waterColliders.empty()) {
        waterHeight = *std::max_element(surfaces_.begin(), surfaces_.end()) + kSurfaceMargin;
        return;
    }
    inWater = false;
    // waterHeight still holds the surface just left. A camera below it keeps the underwater look,
    // and TestCamera ends that look once the camera rises.
    engine::Transform* camera = cam.Get();
    if (!camera || camera->Position().y >= waterHeight) {
        camUnderWater = false;
        setCameraState(false);
    }
}

// Places pointN by the car as it enters the water, without waiting for the next periodic search in
// optiFound.
void riverFlow::checkCloserPoint() {
    engine::RigidBody* body = car.Get();
    if (!body || points.empty()) return;
    positions_ = PointPositions();
    int chosen = flow::PointOnEntry(positions_, body->Position());
    if (chosen < 0) return;
    pointN = chosen;
    curPoint = points[static_cast<size_t>(chosen)];
}

// A null `look` leaves the renderers as they are. TestCamera gets here every frame in the water,
// so a renderer that already has just this material is skipped.
void riverFlow::PutOn(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                      const std::shared_ptr<engine::Material>& look) {
    if (!look) return;
    for (const auto& surface : renderers)
        if (engine::MeshRenderer* renderer = surface.Get())
            if (renderer->materials.size() != 1 || renderer->materials[0] != look) renderer->materials = {look};
}

// Repeating a call with the same state is expected. Every kind other than kSmall uses the big
// surfaces and their materials.
void riverFlow::setCameraState(bool under) {
    // River water looks different from below only where the player is close to it.
    if (waterTypeN == kRiver && !nearRiver) return;
    bool small = waterTypeN == kSmall;
    // The underside takes the weather the top has.
    for (auto [top, below] : {std::pair{matDef, matDoubleSide}, std::pair{matDefSmall, matDoubleSideSmall}})
        if (top && below) below->SetFloat("_Wet", top->GetFloat("_Wet"));
    if (under)
        PutOn(small ? smallSurfaces : surfaces, small ? matDoubleSideSmall : matDoubleSide);
    else
        PutOn(small ? smallSurfaces : surfaces, small ? matDefSmall : matDef);
    if (UnderwaterView* tint = view.Get()) {
        if (under)
            tint->Show();
        else
            tint->Hide();
    }
}

// Only changes which materials are current; renderers pick them up at the next PutOn. A variant
// that is not set leaves the current material in place.
void riverFlow::setWaterMats(bool wet) {
    auto take = [](std::shared_ptr<engine::Material>& current, const std::shared_ptr<engine::Material>& look) {
        if (look) current = look;
    };
    take(matDef, wet ? matDefWet : matDefNoWet);
    take(matDoubleSide, wet ? matDoubleSideWet : matDoubleSideNoWet);
    take(matDefSmall, wet ? matDefSmallWet : matDefSmallNoWet);
    take(matDoubleSideSmall, wet ? matDoubleSideSmallWet : matDoubleSideSmallNoWet);
}

// Calls PutOn directly, because setCameraState returns early for a river that is not near. With
// inWater and camUnderWater both false, TestCamera then changes nothing until water is entered
// again.
void riverFlow::res() {
    waterTypeN = kRiver;
    camUnderWater = false;
    PutOn(surfaces, matDef);
    PutOn(smallSurfaces, matDef);
    if (UnderwaterView* tint = view.Get()) tint->Hide();
    inWater = false;
    waterColliders.clear();
    surfaces_.clear();
}

// The order matters: the surface height must be current before the camera is compared with it,
// TestCamera finds the camera that optiFound uses, and the direction is taken from the point
// optiFound chose.
void riverFlow::OnFrame() {
    if (!car) {
        gameplayManager* level = gameplayManager::instance.Get();
        if (!level || !level->CarBody()) return;
        car = level->CarBody();
    }
    TakeSurfaceHeight();
    TestCamera();
    optiFound();
    determinateDirection();
    if (speed != 0) Scroll();
}

void riverFlow::Scroll() {
    // The big water's ripples drift along the river, seen from above or below, wet or dry; small water stands still.
    engine::Vec4 flow(dir2D.x * speed, dir2D.y * speed, 0, 0);
    // matDef and matDoubleSide can be the same objects as the wet or dry variants; setting the
    // same vector twice does no harm.
    for (const auto* look : {&matDef, &matDoubleSide, &matDefWet, &matDoubleSideWet, &matDefNoWet, &matDoubleSideNoWet})
        if (*look) (*look)->SetVector("_FlowDirection", flow);
}

// While softWater has a valid current piece, that piece's height replaces the one from the
// triggers; otherwise the trigger height stays.
void riverFlow::TakeSurfaceHeight() {
    if (!inWater) return;
    softWater* swapper = softWater::instance.Get();
    if (!swapper || swapper->n < 0 || swapper->n >= static_cast<int>(swapper->soft.size())) return;
    if (engine::Transform* piece = swapper->soft[static_cast<size_t>(swapper->n)].Get())
        waterHeight = piece->Position().y + kSurfaceMargin;
}

void riverFlow::TestCamera() {
    if (!cam)
        if (gameplayManager* level = gameplayManager::instance.Get())
            if (engine::Camera* main = level->camMain.Get()) cam = &main->Owner();
    engine::Transform* camera = cam.Get();
    if (!camera) return;
    bool below = camera->Position().y < waterHeight;
    // Out of the water only a camera surfacing changes anything: one still under the old surface keeps the look.
    if (!inWater && !(camUnderWater && !below)) return;
    camUnderWater = below;
    setCameraState(below);
}

// Searches on every frameMaxN-th call made near the river. With 200 points, 10 sections and 10
// samples it measures 10 samples and a window of 20 points instead of all 200.
void riverFlow::optiFound() {
    if (!nearRiver || !HasFlow()) return;
    if (++frameCheckN < frameMaxN) return;
    // Reset before the camera check, so a missing camera means waiting another full round.
    frameCheckN = 0;
    engine::Transform* camera = cam.Get();
    if (!camera) return;
    positions_ = PointPositions();
    engine::Vec3 eye = camera->Position();
    int best = flow::NearestSample(positions_, eye, optiDistCount, optiSamples);
    flow::Window window = flow::WindowAround(static_cast<int>(positions_.size()), optiDistCount, best);
    minN = window.minN;
    maxN = window.maxN;
    pointN = flow::NearestIn(positions_, eye, window, pointN);
}

void riverFlow::determinateDirection() {
    if (!HasFlow()) return;
    positions_ = PointPositions();
    dir = flow::SegmentBefore(positions_, pointN);
    // The segment jumps whenever pointN changes, and the smoothing hides that jump; refDir2D must
    // persist between frames for it. World z becomes the second component. The length is kept, so
    // widely spaced points make the water drift faster.
    dir2D = flow::SmoothDamp(dir2D, engine::Vec2(dir.x, dir.z), refDir2D, dampDir2D, engine::Time::Delta());
}
