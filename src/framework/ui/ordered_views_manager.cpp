/*
 * Keeps one list of views sorted by order and shows those that share the highest order, hiding the
 * rest. AddView and RemoveView edit the list, and Refresh then brings the views in line with it,
 * telling only those whose state differs. A global switch, also driven by fullscreen ads, hides
 * them all without losing their places. OrderedGameObject joins and leaves the list as its object
 * is switched on and off.
 */
#include "framework/ui/ordered_views_manager.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/core/catched_exception.h"
#include "framework/scenes/ads_interop.h"
#include "framework/utils/framework_utils.h"

namespace framework {

namespace {
struct ViewNode {
    int order = 0;
    engine::Ref<engine::Component> weakVal;  ///< the view, empty once it is gone
    bool visible = false;                    ///< what the view was last told
};

// The sorting is relied on throughout: the front node's order is the one shown, and new nodes are
// inserted where they keep it.
struct Stack {
    std::vector<ViewNode> nodes;  ///< highest order first
    bool global_visible = true;
    bool listening = false;
};

Stack& TheStack() {
    static Stack stack;
    return stack;
}

// An ad that appears hides the views, and one that closes lets the top order show again.
void OnFullscreenAd(bool visible) { OrderedViewsManager::SetVisibility(!visible); }

// The first use subscribes to the ad event, so functions that depend on the global switch go
// through here rather than through TheStack.
Stack& Used() {
    Stack& stack = TheStack();
    if (!stack.listening) {
        stack.listening = true;
        AdsInterop::OnFullscreenAdVisibilityChanged.Add(&OnFullscreenAd);
    }
    return stack;
}

// Gives nullptr for a view that is gone, as a dynamic_cast of a null pointer is null.
IOrderedView* ViewOf(const ViewNode& node) { return dynamic_cast<IOrderedView*>(node.weakVal.Get()); }

/// A node whose view is gone is dropped with a warning; true when it was one.
bool DropIfLost(Stack& stack, size_t index) {
    if (stack.nodes[index].weakVal) return false;
    engine::Log::Warning(
        "Ordered Views: The view with order {} was removed from memory before `this.RemoveView()` was called.\n"
        "Please check if you forgot to call `this.RemoveView()` in the view's life cycle.",
        stack.nodes[index].order);
    stack.nodes.erase(stack.nodes.begin() + static_cast<long>(index));
    return true;
}

/// Tells the view; false when it is gone or threw, after which its node is dropped.
bool TryVisibilityChange(ViewNode& node, bool visible, bool force) {
    IOrderedView* view = ViewOf(node);
    if (!view) return false;
    if (!force && node.visible == visible) return true;
    // Recorded before the call, so a Refresh made from inside the view's handler sees the new
    // state and does not tell the view twice.
    node.visible = visible;
    try {
        view->OnVisibilityChanged(visible);
    } catch (const std::exception& error) {
        Utils::LogException(error, "Ordered View");
        return false;
    }
    return true;
}

// Returns the list's size when the view is absent. Lost nodes met on the way are erased, and
// `droppedTop` reports that the front was among them: the caller must then Refresh, because the
// views now on top have not been told.
size_t Find(Stack& stack, const engine::Component& view, bool& droppedTop) {
    for (size_t i = 0; i < stack.nodes.size();) {
        if (DropIfLost(stack, i)) {
            droppedTop = droppedTop || i == 0;
            continue;
        }
        if (stack.nodes[i].weakVal.Get() == &view) return i;
        ++i;
    }
    return stack.nodes.size();
}
}  // namespace

namespace OrderedViewsManager {

// With orders 5, 5, 3 both fives are shown and the three is hidden. If the front node is lost, or
// a view that should be shown fails, the pass starts over, since the highest order may now be 3.
void Refresh() {
    Stack& stack = Used();
    bool again = true;
    while (again) {
        again = false;
        if (stack.nodes.empty()) return;
        // Taken once per pass and out of date as soon as the front node goes, hence the restarts
        // below.
        int shownOrder = stack.nodes.front().order;
        for (size_t i = 0; i < stack.nodes.size();) {
            if (DropIfLost(stack, i)) {
                if (i == 0) {
                    again = true;
                    break;
                }
                continue;
            }
            bool visible = stack.global_visible && stack.nodes[i].order == shownOrder;
            if (TryVisibilityChange(stack.nodes[i], visible, false)) {
                ++i;
                continue;
            }
            stack.nodes.erase(stack.nodes.begin() + static_cast<long>(i));
            // The next order may now be on top.
            if (visible) {
                again = true;
                break;
            }
        }
    }
}

// Order 0 means on top: one above the current highest order, or 1 in an empty list. With 4 on top
// the view gets 5. Adding a known view again moves it, unless it already has the wanted order or,
// for order 0, already shares the top one.
void AddView(engine::Component& view, int order) {
    if (!dynamic_cast<IOrderedView*>(&view)) {
        engine::Log::Error("Ordered Views: You trying add is NULL");
        return;
    }
    Stack& stack = Used();
    if (stack.nodes.empty()) {
        stack.nodes.push_back({order == 0 ? 1 : order, &view, false});
        Refresh();
        return;
    }
    bool droppedTop = false;
    int target = order != 0 ? order : stack.nodes.front().order + 1;
    size_t known = Find(stack, view, droppedTop);
    if (known < stack.nodes.size()) {
        bool onTopAlready = order == 0 && stack.nodes[known].order == stack.nodes.front().order;
        if (stack.nodes[known].order == target || onTopAlready) {
            if (droppedTop) Refresh();
            return;
        }
        // A move is a removal followed by a fresh add. When the front node was taken out, the
        // remaining views are refreshed first, and the second call works out its target from the
        // new front.
        stack.nodes.erase(stack.nodes.begin() + static_cast<long>(known));
        if (known == 0) Refresh();
        AddView(view, order);
        return;
    }
    // Find may have erased the last lost nodes, so the empty case is checked again before the
    // front is read.
    if (stack.nodes.empty()) {
        stack.nodes.push_back({order == 0 ? 1 : order, &view, false});
        Refresh();
        return;
    }
    // Worked out again because Find may have dropped the front: if a lost 7 stood above a 3, the
    // target falls from 8 to 4.
    target = order != 0 ? order : stack.nodes.front().order + 1;
    size_t at = 0;
    while (at < stack.nodes.size() && stack.nodes[at].order > target) ++at;
    // The search stops at an equal order, so the view goes in front of its equals. One that joins
    // the top order therefore lands at 0 and is shown by Refresh beside the others.
    stack.nodes.insert(stack.nodes.begin() + static_cast<long>(at), {target, &view, false});
    if (at == 0) {
        Refresh();
        return;
    }
    if (droppedTop) Refresh();
    const ViewNode& top = stack.nodes.front();
    engine::Log::Info(
        "Ordered Views: You added new View with low order and call hide.\nYour order: {} < top order: {} of {}", target,
        top.order, top.weakVal ? ReadableTypeName(typeid(*top.weakVal.Get())) : "a lost view");
    // The Refresh above may have erased nodes, so the view's index is looked up again.
    size_t added = at;
    for (size_t i = 0; i < stack.nodes.size(); ++i)
        if (stack.nodes[i].weakVal.Get() == &view) added = i;
    // Forced, because a new node already counts as hidden and the view would otherwise not be told
    // to hide.
    if (!TryVisibilityChange(stack.nodes[added], false, true))
        stack.nodes.erase(stack.nodes.begin() + static_cast<long>(added));
}

// The removed view itself is not told anything. A view that is not in the list is accepted, which
// lets OrderedGameObject remove itself both when disabled and when destroyed.
void RemoveView(engine::Component& view) {
    Stack& stack = Used();
    bool droppedTop = false;
    size_t known = Find(stack, view, droppedTop);
    if (known >= stack.nodes.size()) {
        if (droppedTop) Refresh();
        return;
    }
    stack.nodes.erase(stack.nodes.begin() + static_cast<long>(known));
    // Removing a lower view does not change what is shown, so only a change at the front needs a
    // Refresh.
    if (known == 0 || droppedTop) Refresh();
}

void SetVisibility(bool visible) {
    Stack& stack = Used();
    if (stack.global_visible == visible) return;
    stack.global_visible = visible;
    Refresh();
}

bool IsVisibilityAny() {
    Stack& stack = Used();
    // Lost views count until a later pass drops them.
    return stack.global_visible && !stack.nodes.empty();
}

int GetNextOrder() {
    Stack& stack = Used();
    return stack.nodes.empty() ? 1 : stack.nodes.front().order + 1;
}

std::vector<int> Orders() {
    std::vector<int> orders;
    // Reads the list directly, so asking for the orders does not subscribe to the ad event.
    for (const ViewNode& node : TheStack().nodes) orders.push_back(node.order);
    return orders;
}

void Reset() { TheStack() = Stack{}; }

}  // namespace OrderedViewsManager

// Only a switch made from outside joins the list. One made by OnVisibilityChanged has
// `naturalChange` off and is ignored here and in OnDisable.
void OrderedGameObject::OnEnable() {
    if (naturalChange) OrderedViewsManager::AddView(*this, 0);
}

void OrderedGameObject::OnDisable() {
    if (naturalChange) OrderedViewsManager::RemoveView(*this);
}

// A view hidden by the manager kept its node when it was disabled, so it is taken out here.
void OrderedGameObject::OnDestroy() { OrderedViewsManager::RemoveView(*this); }

void OrderedGameObject::OnVisibilityChanged(bool visible) {
    // Without this, hiding the object would run OnDisable and remove the view from the list, and
    // it could not be shown again when the views above it leave.
    naturalChange = false;
    Owner().SetActive(visible);
    // Restored before the events are raised, so a handler that switches the object on or off
    // counts as an outside change.
    naturalChange = true;
    (visible ? OnShown : OnHide).Raise();
}

}  // namespace framework
