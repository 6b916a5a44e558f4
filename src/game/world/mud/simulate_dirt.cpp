/*
 * Deforms a ground mesh around the wheels of the player's car in two halves of a frame. The frame
 * call turns the vertices to world space and pushes them in parallel into a result buffer; the
 * late frame call adds the moves to the mesh and sets the car's damping and sound. Trigger events
 * switch the pushing on and off, and a hold timer carries the in-mud state over short gaps in
 * contact. A push needs initMesh first, which finds the wheels and sizes the buffers; the first
 * frame or a car change runs it.
 */
#include "game/world/mud/simulate_dirt.h"

#include <algorithm>
#include <atomic>
#include <span>

#include "engine/core/parallel.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/world/common/car_body_box.h"
#include "game/world/mud/dirt_push.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
constexpr int kBatch = 64;                    ///< vertices per parallel chunk
constexpr float kRoadDrag = 0.01f;            ///< per second: the car's own damping out of mud
constexpr float kRoadAngularDrag = 0.5f;      ///< per second
// Compared with a squared length, so the smallest move kept is about 0.00001 m.
constexpr float kUntouched = 9.9999994e-11f;  ///< squared metres: smaller moves are not written back
}  // namespace

void simulateDirt::OnCreate() { ListenForLife(gameplayManager::OnChangeCar, &simulateDirt::CarChanged); }

void simulateDirt::initMesh() {
    engine::Object* car = PlayerCarOverlap::PlayerCar();
    // Cleared before the car is looked up: with no car the reference stays null, and both Schedule
    // and OnLateFrame stop at it.
    penetrateBox = nullptr;
    if (car) {
        CarBodyBox box = CarBodyBox::Of(*car);
        penetrateBox = box.body;
        pScale = box.halfExtents;
        if (auto* controller = car->Get<drive::CarController>()) {
            for (size_t k = 0; k < penetrateSpheres.size(); ++k) {
                // Emptied first, so that a car with fewer wheels does not leave the previous car's
                // transforms in the last slots.
                penetrateSpheres[k] = nullptr;
                if (k >= controller->wheels.size()) continue;
                drive::CarWheel* wheel = controller->wheels[k].Get();
                if (!wheel) continue;
                // The drawn wheel sits at the wheel's centre; the wheel's own object is the top of its travel.
                engine::Transform* centre = wheel->visual.Get();
                penetrateSpheres[k] = centre ? centre : &wheel->Owner();
            }
            // The first wheel sets the sizes for all of them. A radius of 0.4 m gives a sphere of
            // 0.65 m, which is below 0.7 and so takes a vertex range of 0.2 m; without a first
            // wheel the sphere is the 0.25 m margin alone.
            drive::CarWheel* first = controller->wheels.empty() ? nullptr : controller->wheels[0].Get();
            dirt::Ranges ranges = dirt::RangesFor(first ? first->Radius() : 0);
            pRadius = ranges.sphereRadius;
            nodeRange = ranges.nodeRange;
        }
    }
    // Taken once only. A later call keeps allVertices with its ruts, which is how they end up in
    // initPosition below.
    if (!mesh_) {
        if (auto* renderer = Owner().Get<engine::MeshRenderer>(); renderer && renderer->mesh) {
            renderer->OwnMesh();
            mesh_ = renderer->mesh;
            allVertices = mesh_->positions;
        }
    }
    initPosition = allVertices;
    // Schedule and Apply index both buffers by the vertices of allVertices, so the three must keep
    // the same length.
    worldVertices_.assign(allVertices.size(), engine::Vec3(0));
    results_.assign(allVertices.size(), engine::Vec3(0));
    initialised_ = true;
}

void simulateDirt::OnFrame() {
    if (!initialised_) {
        initMesh();
        JoinRepair();
    }
    CountDownHold();
    if (penetrating) Schedule();
}

// OnLateFrame refills the timer on contact, so it runs out only after the last one. A call either
// subtracts or clears the flag, so the flag falls one frame after the timer has reached zero.
void simulateDirt::CountDownHold() {
    if (anyWheel) {
        if (timerAnyWheel > 0)
            timerAnyWheel -= engine::Time::Delta();
        else
            anyWheel = false;
    }
    // Out of the patch no push runs to refresh the state: the hold ends it here.
    if (!penetrating && !anyWheel && inMud) SetInMud(false);
}

void simulateDirt::Schedule() {
    engine::Transform* body = penetrateBox.Get();
    if (!body) return;
    const engine::Mat4& toWorld = Owner().LocalToWorld();
    for (size_t i = 0; i < allVertices.size(); ++i)
        worldVertices_[i] = engine::Vec3(toWorld * engine::Vec4(allVertices[i], 1));
    size_t wheelCount = 0;
    // Missing wheels are skipped and the rest packed to the front, so Push sees only the first
    // wheelCount entries.
    for (const auto& sphere : penetrateSpheres)
        if (engine::Transform* wheel = sphere.Get()) wheels_[wheelCount++] = wheel->Position();
    float radius = dirt::PushRadius(pRadius, simVar);
    std::span<const engine::Vec3> wheels(wheels_.data(), wheelCount);
    // Several chunks may set the flag at once, hence the atomic; it only ever turns true, so their
    // order does not matter. Each chunk writes its own range of results_, which needs no lock.
    std::atomic<bool> touched = false;
    engine::ParallelFor(0, static_cast<int>(worldVertices_.size()), kBatch, [&](int begin, int end) {
        auto count = static_cast<size_t>(end - begin);
        bool hit = dirt::Push(std::span(worldVertices_).subspan(static_cast<size_t>(begin), count), wheels, radius,
                              nodeRange, simVar, std::span(results_).subspan(static_cast<size_t>(begin), count));
        if (hit) touched = true;
    });
    // The chunks use locals by reference, so this relies on ParallelFor returning only after the
    // last chunk is done.
    contact_ = touched;
    pending_ = true;
}

void simulateDirt::OnLateFrame() {
    if (skipPhysicsThisFrame_ || !penetrateBox.Get()) return;
    if (!pending_) return;
    pending_ = false;
    if (contact_) {
        anyWheel = true;
        timerAnyWheel = holdTime;
    }
    // Runs after every push, even with the state unchanged, so an edited rigidDrag reaches the car
    // while it is still in the mud.
    SetInMud(contact_ || anyWheel);
    Apply();
}

// Adds the moves to allVertices, from which the next push starts, so ruts build up from frame to
// frame.
void simulateDirt::Apply() {
    if (!mesh_) return;
    engine::Mat4 toLocal = Owner().WorldToLocal();
    bool moved = false;
    for (size_t i = 0; i < allVertices.size(); ++i) {
        engine::Vec3 delta = results_[i] - worldVertices_[i];
        // Push copies a vertex it does not touch, so its delta is exactly zero. If no vertex
        // moved, the normals are not recalculated.
        if (glm::dot(delta, delta) < kUntouched) continue;
        // With w = 0 the matrix turns and scales the offset but leaves out the object's
        // translation.
        allVertices[i] += engine::Vec3(toLocal * engine::Vec4(delta, 0));
        moved = true;
    }
    if (!moved) return;
    mesh_->positions = allVertices;
    mesh_->RecalculateNormals();
    mesh_->MarkChanged(true);
}

// The state is recorded even when there is no sound controller or car body to receive it.
void simulateDirt::SetInMud(bool mud) {
    inMud = mud;
    if (carAudioController* audio = carAudioController::instance.Get()) audio->SetMudState(mud);
    gameplayManager* level = gameplayManager::instance.Get();
    engine::RigidBody* body = level ? level->CarBody() : nullptr;
    if (!body) return;
    body->SetDrag(mud ? rigidDrag : kRoadDrag);
    body->SetAngularDrag(mud ? rigidAngularDrag : kRoadAngularDrag);
}

// Dropping the pending push keeps it from being added to the restored shape in the late frame.
// With the overlap cleared, pushing starts again only when a collider of the car next enters the
// trigger.
void simulateDirt::repair() {
    penetrating = false;
    overlap_.Clear();
    anyWheel = false;
    timerAnyWheel = 0;
    pending_ = false;
    if (inMud) SetInMud(false);
    allVertices = initPosition;
    if (!mesh_) return;
    mesh_->positions = allVertices;
    mesh_->RecalculateNormals();
    mesh_->MarkChanged(true);
}

void simulateDirt::reInit() {
    skipPhysicsThisFrame_ = true;
    pending_ = false;
    anyWheel = false;
    timerAnyWheel = 0;
    penetrating = false;
    overlap_.Clear();
    // Not tested against inMud, so the body the level holds now gets the road damping whatever
    // this patch's last state was.
    SetInMud(false);
    initMesh();
    StartRoutine(SkipOneFrame());
}

engine::Routine simulateDirt::SkipOneFrame() {
    co_await engine::NextFrame();
    skipPhysicsThisFrame_ = false;
}

float simulateDirt::LargestDent() const {
    float largest = 0;
    for (size_t i = 0; i < allVertices.size() && i < initPosition.size(); ++i)
        largest = std::max(largest, glm::length(allVertices[i] - initPosition[i]));
    return largest;
}

void simulateDirt::OnTriggerEnter(engine::Collider& other) {
    if (overlap_.Enter(other)) penetrating = true;
}

// With the hull and a door inside, the door's exit leaves one collider counted and the pushing
// goes on. A collider that was not counted changes nothing.
void simulateDirt::OnTriggerExit(engine::Collider& other) {
    if (overlap_.Exit(other) && !overlap_.Any()) penetrating = false;
}

// Afterwards no frame call is left to end the hold, so the car would keep the mud damping.
void simulateDirt::OnDestroy() {
    if (inMud) SetInMud(false);
}
