/*
 * Takes the bags from firing to sagging in steps spread over frames. PlayAirbags only arms a wait;
 * OnFrame runs it down, calls Open, and then passes each bag from nowOpen to nowWait to nowUsing
 * before WriteWeights copies the weights to the meshes. The per-bag vectors share the index of
 * bags and are sized only in OnCreate, so bags must keep its length afterwards. The reset event
 * calls hide, which drops whatever step is under way.
 */
#include "game/damage/airbags/airbags.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/reset_button.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"

namespace {
constexpr float kFull = 100;                    ///< a blend shape's whole weight
constexpr float kDeflatedAtReset = 38;          ///< a stowed bag has already let some gas go
constexpr float kFrontDeflation[2] = {40, 45};  ///< weight per second, the driver's bag
constexpr float kSideDeflation[2] = {20, 22};   ///< weight per second, the side bags
constexpr int kUnfolding[2] = {500, 1000};      ///< weight per second, drawn each frame while a bag opens
constexpr int kPuffing[2] = {800, 1000};        ///< weight per second, the same for a side bag's puff
constexpr float kOpeningAmplitude = 0.06f;      ///< of the fabric's wave as the bags open
constexpr float kImpactSpread = 0.2f;           ///< metres either way along the bag where the wave starts
}  // namespace

// Needs low <= high. The generator starts from a fixed seed, so the draws follow the same sequence
// for each new instance.
float airbags::Draw(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

void airbags::OnCreate() {
    Listen(resetButton::OnResetCarDelayEvent, &airbags::hide);
    minPrewaitRandom = maxPrewatRandom = 0;
    timSpeed = 25;
    preWaitTime = maxPreWaitTime = 0;
    amplitudeSpeed = 0.1f;
    // Bags assigned beforehand are kept. A name that is not found is skipped, so an index need not
    // match the number in the name; the flags below therefore go by name.
    if (bags.empty())
        for (int i = 1; i <= 3; ++i)
            if (engine::Object* bag = Owner().Find("Airbag" + std::to_string(i))) bags.emplace_back(bag);
    size_t count = bags.size();
    offVal.assign(count, kFull);
    onVal.assign(count, 0);
    usedVal.assign(count, 0);
    waitTime.assign(count, 0);
    usedValSpeed.assign(count, 0);
    nowOpen.assign(count, false);
    nowWait.assign(count, false);
    nowUsing.assign(count, false);
    sideBags.assign(count, false);
    frontBags.assign(count, false);
    offValSpeed.assign(count, 0);
    onValSpeed.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = bags[i] ? bags[i]->name : std::string();
        frontBags[i] = name == "Airbag1";
        sideBags[i] = name == "Airbag2" || name == "Airbag3";
        // A bag with none of the known names deflates at the side rate but, not being marked as a
        // side bag, never puffs.
        const float* speed = frontBags[i] ? kFrontDeflation : kSideDeflation;
        usedValSpeed[i] = Draw(speed[0], speed[1]);
        if (bags[i]) bags[i]->SetActive(false);
    }
    WriteWeights();
}

void airbags::OnStart() {
    if (const engine::RigidBody* car = Owner().Root().Get<engine::RigidBody>()) _carMass = car->Mass();
}

void airbags::PlayAirbags() {
    // Set before the early return, so it is true even after a call that starts nothing.
    fired = true;
    // A bag still on its way does not start again.
    if (!bags.empty() && (nowOpen[0] || nowWait[0] || nowUsing[0])) return;
    // With both bounds 0, as OnCreate leaves them, this draws 0.
    maxPreWaitTime = Draw(minPrewaitRandom, maxPrewatRandom);
    nowPreWaiting = true;
    if (CollisionManager* manager = CollisionManager::instance.Get())
        if (softCollisionChecker* checker = manager->Checker()) checker->airBagsShoted = true;
}

void airbags::SetOnBags(const char* property, float value) {
    for (auto& bag : bags)
        if (engine::MeshRenderer* drawn = bag ? bag->Get<engine::MeshRenderer>() : nullptr)
            for (auto& material : drawn->materials)
                if (material) material->SetFloat(property, value);
}

void airbags::Open() {
    // The message shows once a reset cycle: only while the bags were still stowed.
    bool stowed = bags.empty() || !bags[0] || !bags[0]->ActiveSelf();
    if (stowed) bodyMesh::ShowMessage(kMessage);
    // The wave starts afresh: 0.06 falling by 0.1 per second dies out after 0.6 s, by which time
    // the phase has advanced by 25 * 0.6 = 15.
    tim = 0;
    amplitude = kOpeningAmplitude;
    engine::Vec3 at = Owner().Position();
    for (size_t i = 0; i < bags.size(); ++i) {
        nowOpen[i] = true;
        if (bags[i]) bags[i]->SetActive(true);
        controlTime = 0;
        engine::MeshRenderer* drawn = bags[i] ? bags[i]->Get<engine::MeshRenderer>() : nullptr;
        // Drawn before the renderer is tested, so a bag without a mesh still takes its turn in the
        // random sequence.
        float impact = Draw(-kImpactSpread, kImpactSpread);
        if (drawn)
            for (auto& material : drawn->materials)
                if (material) {
                    // The owner's position at the moment of opening; it is not updated while the
                    // car moves on.
                    material->SetVector("_ModelOrigin", {at.x, at.y, at.z, 0});
                    material->SetVector("_ImpactOrigin", {0, 0, impact, 0});
                }
    }
}

void airbags::OnFrame() {
    float dt = engine::Time::Delta();
    SetOnBags("_ControlTime", 1);
    if (controlTime < 1) controlTime += dt;
    // With no wait the bags open on the frame after they were fired.
    if (nowPreWaiting) {
        if (preWaitTime > 0) {
            preWaitTime -= dt;
        } else {
            nowPreWaiting = false;
            preWaitTime = maxPreWaitTime;
            Open();
        }
    }
    // The steps are separate tests in sequence order, so a bag that finishes one can enter the
    // next within the same frame.
    for (size_t i = 0; i < bags.size(); ++i) {
        if (nowOpen[i]) {
            // The upper bound is left out, giving 500 to 999. At a steady 750 and 0.02 s a frame
            // the fold loses 15 each time: seven frames take it from 100 to -5, and the eighth
            // sets it to 0 and ends the unfolding.
            offValSpeed[i] =
                static_cast<float>(std::uniform_int_distribution<int>(kUnfolding[0], kUnfolding[1] - 1)(random_));
            onValSpeed[i] =
                static_cast<float>(std::uniform_int_distribution<int>(kPuffing[0], kPuffing[1] - 1)(random_));
            float unfolding = offValSpeed[i], puffing = onValSpeed[i];
            // Takes back deflation left from before at half the unfolding rate: 38 at 750 per
            // second is gone in about 0.1 s.
            usedVal[i] = usedVal[i] > 0 ? usedVal[i] - 0.5f * unfolding * dt : 0;
            if (offVal[i] > 0) {
                offVal[i] -= unfolding * dt;
            } else {
                offVal[i] = 0;
                nowOpen[i] = false;
                nowWait[i] = true;
            }
            if (onVal[i] < kFull) onVal[i] += puffing * dt;
        }
        if (nowWait[i]) {
            if (waitTime[i] > 0) {
                waitTime[i] -= dt;
            } else {
                // Refilled as the hold ends, ready for the next opening.
                waitTime[i] = maxWaitTime;
                nowUsing[i] = true;
                nowWait[i] = false;
            }
        }
        // The wave is shared by all bags, so it advances only in the first one's turn, once a
        // frame.
        if (i == 0 && amplitude > 0) {
            tim += timSpeed * dt;
            amplitude -= amplitudeSpeed * dt;
        }
        if (nowUsing[i]) {
            // From 0 the driver's bag takes about 2.2 to 2.5 s to sag fully, a side bag about 4.5
            // to 5 s.
            if (usedVal[i] < kFull)
                usedVal[i] += usedValSpeed[i] * dt;
            else
                nowUsing[i] = false;
        }
    }
    if (!bags.empty() && bags[0] && bags[0]->ActiveSelf()) {
        SetOnBags("_WaveSpeed", tim);
        SetOnBags("_Amplitude", amplitude);
    }
    WriteWeights();
}

void airbags::WriteWeights() {
    for (size_t i = 0; i < bags.size(); ++i) {
        engine::Object* bag = bags[i].Get();
        engine::MeshRenderer* drawn = bag ? bag->Get<engine::MeshRenderer>() : nullptr;
        if (!drawn) continue;
        // In the order of Shape. The steps above may overshoot by part of a frame, so limits are
        // applied here: a fold of -5 is written as 0. The puff is counted for every bag but
        // written only for side bags.
        drawn->blendShapeWeights = {std::max(offVal[i], 0.0f), sideBags[i] ? std::min(onVal[i], kFull) : 0.0f,
                                    std::clamp(usedVal[i], 0.0f, kFull)};
    }
}

void airbags::hide() {
    fired = false;
    // Without this, a firing still in its wait would open the bags again just after the reset.
    nowPreWaiting = false;
    preWaitTime = maxPreWaitTime;
    for (size_t i = 0; i < bags.size(); ++i) {
        waitTime[i] = maxWaitTime;
        nowOpen[i] = nowWait[i] = nowUsing[i] = false;
        // Only the stored weights change here; the meshes receive them at the next OnFrame.
        offVal[i] = kFull;
        onVal[i] = 0;
        usedVal[i] = kDeflatedAtReset;
        if (bags[i]) bags[i]->SetActive(false);
    }
}
