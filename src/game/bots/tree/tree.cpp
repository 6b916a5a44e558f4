/*
 * Keeps the root that SetupTree returns and evaluates it each frame, skipping a null one.
 */
#include "game/bots/tree/tree.h"

#include "game/level/gameplay_manager.h"

namespace behaviorTree {

void Tree::OnStart() { _root = SetupTree(); }

void Tree::OnFrame() {
    if (gameplayManager::IsChangingCar()) return;
    if (_root) _root->Evaluate();
}

}  // namespace behaviorTree
