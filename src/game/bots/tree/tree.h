#pragma once

#include "engine/scene/component.h"
#include "game/bots/tree/node.h"

namespace behaviorTree {

/// A bot's brain: its subclass builds the tree once, at the component's start, and the tree is evaluated from its
/// root every frame. While the player's car is being changed nothing is evaluated, and the bot drives on the inputs
/// it last set.
class Tree : public engine::Component {
public:
    /// The root, once built; none before the start or when the subclass built nothing.
    Node* Root() const { return _root.get(); }

protected:
    /// Builds the tree; called once. What it reads (settings, references) is read at that moment.
    virtual NodePtr SetupTree() = 0;

    /// Builds the tree: a controller with a start of its own calls this one from it.
    void OnStart() override;
    void OnFrame() override;

private:
    NodePtr _root;
};

}  // namespace behaviorTree
