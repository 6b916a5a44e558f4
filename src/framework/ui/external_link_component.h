#pragma once

#include <functional>

#include "framework/ui/ordered_views_manager.h"

namespace framework {

/// Something on screen that leads out of the game.
class IExternalLinkView {
public:
    virtual ~IExternalLinkView() = default;
    virtual bool IsStatic() const = 0;
    virtual void Show(bool visible) = 0;
};

/// Keeps an element that leads out of the game (a web link, a store button) off the screen while an overlay covers
/// it: the element joins the ordered views while it is switched on and is told when it may show and when it must
/// hide. A static element sits near the bottom of the stack, so any other view hides it.
class ExternalLinkComponent : public engine::Component, public IOrderedView, public IExternalLinkView {
public:
    static constexpr int kStaticOrder = -100;

    bool is_static = false;
    std::function<void()> OnExternalLinkHide;
    std::function<void()> OnExternalLinkShow;

    void CreateLink();
    void DestroyLink();
    bool IsStatic() const override { return is_static; }
    void Show(bool visible) override;
    void OnVisibilityChanged(bool visible) override { Show(visible); }

private:
    void OnEnable() override { CreateLink(); }
    void OnDisable() override { DestroyLink(); }
};

/// Where such views could be listed; nothing here needs the list, so both calls do nothing.
namespace ExternalLinksManager {
inline void AddLink(IExternalLinkView&) {}
inline void DeleteLink(IExternalLinkView&) {}
}  // namespace ExternalLinksManager

}  // namespace framework
