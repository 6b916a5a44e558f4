/*
 * Joins an external link element to the ordered views and passes each visibility change to the
 * matching callback, if one is set.
 */
#include "framework/ui/external_link_component.h"

namespace framework {

void ExternalLinkComponent::CreateLink() { OrderedViewsManager::AddView(*this, is_static ? kStaticOrder : 0); }

void ExternalLinkComponent::DestroyLink() { OrderedViewsManager::RemoveView(*this); }

void ExternalLinkComponent::Show(bool visible) {
    const std::function<void()>& told = visible ? OnExternalLinkShow : OnExternalLinkHide;
    if (told) told();
}

}  // namespace framework
