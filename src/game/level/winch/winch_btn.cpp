#include "game/level/winch/winch_btn.h"

#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/level/gameplay_manager.h"
#include "game/level/winch/grapple_effect.h"
#include "game/level/winch/grapple_tester.h"

namespace {
constexpr float kClosestPull = 0.00001f;  ///< m: at the hook itself there is no direction to pull in
constexpr float kRopeTextureRows = 0.5f;  ///< of the texture's height across the rope
enum Colour { kIdle, kAiming, kPulling };
struct Caption {
    const char* key;      ///< in the text tables
    const char* english;  ///< shown before a table is read
};
/// The caption of each state, in the order of `Colour`.
constexpr Caption kCaptions[] = {
    {"winch_start", "START\nWINCH"}, {"winch_cancel", "CANCEL\nWINCH"}, {"winch_stop", "STOP\nWINCH"}};
}  // namespace

void winchBtn::OnCreate() {
    Listen(framework::LocalizationStorage::OnLanguageLoaded, &winchBtn::Relabel);
    Listen(framework::LocalizationStorage::OnTextLoaded, &winchBtn::Relabel);
}

void winchBtn::OnEnable() { Paint(state_); }

void winchBtn::Relabel(framework::Language) { Paint(state_); }

void winchBtn::OnStart() {
    // A scene without the rope has no winch.
    if (!GrappleEffect::instance) {
        Owner().SetActive(false);
        return;
    }
    grappleTester = GrappleTester::instance.Get();
    grappleEffect = GrappleEffect::instance.Get();
    grappleEffect->OnHooked.Add(this, &winchBtn::Hooked);
    if (GrappleTester* aim = grappleTester.Get()) aim->SetEnabled(false);
    Body();
}

engine::RigidBody* winchBtn::Body() {
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    // A car that has gone reads as empty, like no car at all, so the flag tells a change from no car yet.
    if (car != bodyOf_.Get() || (hadCar_ && !bodyOf_)) {
        if (hadCar_) clickStopReadyGrapple();  // what was hooked belonged to the car that went
        bodyOf_ = car;
        hadCar_ = car != nullptr;
        rigid = car ? car->Get<engine::RigidBody>() : nullptr;
    }
    return car ? rigid.Get() : nullptr;
}

void winchBtn::Paint(int state) {
    state_ = state;
    const auto index = static_cast<size_t>(state);
    const engine::Vec4 ink = colors[index];
    if (engine::Text* text = txt.Get()) {
        text->text = framework::LocalizationManager::GetString(kCaptions[index].key, kCaptions[index].english);
        text->color = ink;
    }
    if (engine::Text* icon = icn.Get()) icon->color = ink;
}

void winchBtn::click() {
    if (nowReadyShotGrapple || nowGrabing)
        clickStopReadyGrapple();
    else
        clickStartReadyGrapple();
}

void winchBtn::clickStartReadyGrapple() {
    if (!Body()) return;
    nowReadyShotGrapple = true;
    if (GrappleTester* aim = grappleTester.Get()) aim->SetEnabled(true);
    Paint(kAiming);
}

void winchBtn::shotedFinish() {
    nowReadyShotGrapple = false;
    nowGrabing = true;
    if (GrappleTester* aim = grappleTester.Get()) aim->SetEnabled(false);
    Paint(kPulling);
}

void winchBtn::Hooked(engine::Vec3 hook) {
    winchPos = hook;
    shotedFinish();
}

void winchBtn::clickStopReadyGrapple() {
    GrappleTester* aim = grappleTester.Get();
    if (!aim) return;
    nowReadyShotGrapple = false;
    aim->SetEnabled(false);
    Paint(kIdle);
    if (GrappleEffect* rope = grappleEffect.Get()) rope->StopGrapple();
    nowGrabing = false;
}

void winchBtn::OnPhysicsStep() {
    if (!nowGrabing) return;
    engine::RigidBody* body = Body();
    if (!body) return;
    const engine::Vec3 fromHook = body->Owner().Position() - winchPos;
    if (glm::length(fromHook) <= kClosestPull) return;
    const engine::Vec3 away = glm::normalize(fromHook);
    const float closing = -glm::dot(body->Velocity(), away) * (winchSpeed < 0 ? 1.0f : -1.0f);
    if (closing >= lineSpeed) return;
    body->AddForce(away * winchSpeed);
}

void winchBtn::OnFrame() {
    engine::RigidBody* body = Body();
    if (!body) return;
    dist = glm::length(body->Owner().Position() - winchPos);
    GrappleEffect* rope = grappleEffect.Get();
    engine::LineRenderer* line = rope ? rope->lineRenderer.Get() : nullptr;
    if (!line) return;
    offset = {dist / coef2, offset.y};
    tile = {dist / coef, kRopeTextureRows};
    line->textureOffset = offset;
    line->textureScale = tile;
}
