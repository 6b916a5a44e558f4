/*
 * Shows one level of detail by enabling its renderers and disabling the group's others, on a
 * forced change and whenever the group is enabled.
 */
#include "engine/render/lod_group.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"

namespace engine {

void LodGroup::ForceLOD(int level) {
    int last = std::max(0, static_cast<int>(levels.size()) - 1);
    shown_ = std::clamp(level, 0, last);
    Apply();
}

void LodGroup::OnEnable() { Apply(); }

void LodGroup::Apply() {
    if (levels.empty()) return;
    const std::vector<Ref<MeshRenderer>>& shown = levels[static_cast<size_t>(shown_)].renderers;
    // Testing membership keeps a renderer listed in several levels enabled, even when a later,
    // hidden level names it too.
    auto isShown = [&](MeshRenderer* renderer) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const Ref<MeshRenderer>& other) { return other.Get() == renderer; });
    };
    for (const Level& level : levels)
        for (const Ref<MeshRenderer>& renderer : level.renderers)
            if (MeshRenderer* r = renderer.Get()) r->SetEnabled(isShown(r));
}

}  // namespace engine
