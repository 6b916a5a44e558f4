/*
 * Tells the forest when the player's car enters or leaves a zone, for one tree or a whole group as
 * `bigCol` says. `overlap_` follows the car's colliders, so only the first one in and the last one
 * out are reported.
 */
#include "game/world/trees/tree_hold_collider.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/world/trees/trees_manager.h"

void treeHoldCollider::OnCreate() {
    if (auto* box = Owner().Get<engine::BoxCollider>()) box->SetSize(box->Size() * mulptilierScale);
}

void treeHoldCollider::OnStart() {
    treesManager* forest = manager.Get();
    auto* box = Owner().Get<engine::BoxCollider>();
    // Done at the start, not at creation: the manager sizes its box list in its own `OnCreate` and
    // drops groups outside it.
    if (bigCol && forest && box) forest->RegisterGroupBox(group, *box);
}

void treeHoldCollider::enter() {
    treesManager* forest = manager.Get();
    if (!forest) return;
    if (bigCol)
        forest->EnterGroup(group);
    else
        forest->EnterTree(group, id);
}

void treeHoldCollider::exit() {
    treesManager* forest = manager.Get();
    if (!forest) return;
    if (bigCol)
        forest->ExitGroup(group);
    else
        forest->ExitTree(group, id);
}

void treeHoldCollider::OnTriggerEnter(engine::Collider& other) {
    bool wasInside = overlap_.Any();
    if (overlap_.Enter(other) && !wasInside) enter();
}

void treeHoldCollider::OnTriggerExit(engine::Collider& other) {
    if (overlap_.Exit(other) && !overlap_.Any()) exit();
}
