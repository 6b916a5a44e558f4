/*
 * Links nodes to their parent in list order; null children are dropped, so none is stored.
 */
#include "game/bots/tree/node.h"

namespace behaviorTree {

Node::Node(Children children) {
    for (NodePtr& child : children) AttachChild(std::move(child));
}

void Node::AttachChild(NodePtr node) {
    if (!node) return;
    node->Parent = this;
    _childrens.push_back(std::move(node));
}

}  // namespace behaviorTree
