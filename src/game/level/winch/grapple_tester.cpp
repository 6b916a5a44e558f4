/*
 * Turns a tap into a winch shot with two rays. The first runs from the camera through the tapped
 * pixel and finds the target; the rope's object is then turned towards it and casts its own ray,
 * so the hook lands on whatever stands first in the rope's way.
 */
#include "game/level/winch/grapple_tester.h"

#include "game/level/gameplay_manager.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"
#include "game/level/winch/grapple_effect.h"

void GrappleTester::OnCreate() {
    if (!grappleEffect) grappleEffect = Owner().Get<GrappleEffect>();
}

engine::Camera* GrappleTester::View() {
    // A chosen camera that is disabled is passed over too. The result can be null, which
    // ShootThrough checks.
    if (engine::Camera* chosen = camera.Get(); chosen && chosen->Enabled()) return chosen;
    return gameplayManager::PlayerView();
}

void GrappleTester::OnFrame() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (!touch.began || engine::Ui::OverControl(touch.position)) continue;  // a tap on a control is not an aim
        ShootThrough(touch.position);
        // One tap is used per frame, even if its ray met nothing.
        return;
    }
}

bool GrappleTester::ShootThrough(engine::Vec2 pixel) {
    GrappleEffect* rope = grappleEffect.Get();
    engine::Camera* view = View();
    if (!rope || !view) return false;
    engine::Vec3 origin, direction;
    view->ScreenRay(pixel, origin, direction);
    engine::RaycastHit hit;
    if (!HookRay(origin, direction, reach, mask, hit)) return false;
    rope->Owner().LookAt(hit.point);
    // Casts along the object's forward, so the LookAt has to come first.
    rope->DoGrapple();
    if (hit.collider) engine::Log::Info("hit " + hit.collider->Owner().name);
    return true;
}
