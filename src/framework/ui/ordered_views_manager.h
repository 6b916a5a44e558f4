#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace framework {

/// An overlay that the ordered views show and hide.
class IOrderedView {
public:
    virtual ~IOrderedView() = default;
    virtual void OnVisibilityChanged(bool visible) = 0;
};

/// One stack for the overlays that compete for the screen (panels, the warning box, scene objects): only the views
/// of the highest order show, everything below waits hidden until the views above it leave, and a fullscreen ad
/// hides them all. Views are components that also implement `IOrderedView`, held weakly: one destroyed without
/// leaving is dropped with a warning.
namespace OrderedViewsManager {

/// Puts `view` in the stack; order 0 means just above the current top. Views of equal order show together, the
/// newest above the older.
void AddView(engine::Component& view, int order);
void RemoveView(engine::Component& view);
/// False hides every view (a fullscreen ad is up); true shows the top order again.
void SetVisibility(bool visible);
/// Some view is in the stack and the stack is not hidden.
bool IsVisibilityAny();
/// The order just above the current top; 1 for an empty stack.
int GetNextOrder();
/// Tells every view again whether it shows.
void Refresh();
/// The orders in the stack, top first (for tests and the developer's eye).
std::vector<int> Orders();
/// An empty stack, shown; for tests and a restart.
void Reset();

}  // namespace OrderedViewsManager

/// Makes a scene object an ordered view: switching it on puts it on top of the stack, switching it off takes it out,
/// and the stack switches it on and off as views above it come and go.
class OrderedGameObject : public engine::Component, public IOrderedView {
public:
    int order = 0;  ///< set in scenes and read by nothing: an object switched on always goes on top
    /// Raised after the stack has switched the object on, or off.
    engine::Event<> OnShown, OnHide;

    void OnVisibilityChanged(bool visible) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool naturalChange = true;  ///< false while the stack itself switches the object
};

}  // namespace framework
