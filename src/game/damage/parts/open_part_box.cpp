/*
 * Turns a tap on the box into a toggle of the door or hood it belongs to. OnStart registers the
 * box with the collision manager and hides it unless openables are shown, while OnFrame casts each
 * new touch from the player's camera.
 */
#include "game/damage/parts/open_part_box.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"
#include "game/damage/parts/door_joint.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"

void openPartBox::OnStart() {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (manager) manager->GetOpenable(Owner());
    if (!manager || !manager->OpenablesShown()) Owner().SetActive(false);
}

void openPartBox::OnFrame() {
    engine::Collider* box = col.Get();
    doorJoint* part = joint.Get();
    if (!box || !part) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (!touch.began || engine::Ui::OverControl(touch.position)) continue;  // the HUD's buttons come first
        engine::Camera* view = gameplayManager::PlayerView();
        if (!view) return;
        engine::Vec3 origin, direction;
        view->ScreenRay(touch.position, origin, direction);
        engine::RaycastHit hit;
        // The ray is tested against this box's collider alone, so bodywork in front of it does not
        // block the tap.
        if (box->Raycast(origin, direction, hit, kReach)) {
            part->ToggleOpen();
            // One toggle a frame is enough: two fingers landing together would open the part and
            // shut it again.
            return;
        }
    }
}
