#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/// A bot's decisions: a small tree of nodes that the bot evaluates afresh from its root every frame. A leaf does its
/// work (sets the car's inputs) while it is evaluated; its answer only steers which of its siblings come after it.
namespace behaviorTree {

/// What a node answers. No member is 0, so a composite that has not been evaluated yet reads as none of them.
enum class TaskStatus : int32_t { Running = 1, Success = 2, Failure = 3 };

class Node;
using NodePtr = std::shared_ptr<Node>;
using Children = std::vector<NodePtr>;

/// A node of the tree. Only composites look at their children's answers, and only they keep their last one.
class Node {
public:
    Node() = default;
    /// Attaches each child in list order.
    explicit Node(Children children);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    virtual TaskStatus Evaluate() = 0;

    /// Makes this node `node`'s parent and appends it to the children.
    void AttachChild(NodePtr node);

    Node* Parent = nullptr;  ///< the node this one was attached to; the parent owns its children
    const Children& Childrens() const { return _childrens; }
    /// The last answer of a composite; 0 before its first evaluation and on every other kind.
    TaskStatus LastStatus() const { return _taskStatus; }

protected:
    Children _childrens;
    TaskStatus _taskStatus = TaskStatus{0};
};

}  // namespace behaviorTree
