#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

/// A bot car's windows: the windscreen and the other glass, each one material of a renderer, cracked, crashed or
/// restored through the glass shader's properties.
class GlassView : public engine::Component {
public:
    struct GlassMeshIndexMap {
        engine::Ref<engine::MeshRenderer> MeshRenderer;
        int MaterialIndex = 0;
    };

    float _glassTransparentOriginal = 0.35f;  ///< the glass's transparency when whole
    engine::Ref<engine::MeshRenderer> _frontGlassMeshRenderer;
    int _frontGlassMaterialIndex = 0;
    std::vector<GlassMeshIndexMap> _glassMeshIndexMap;  ///< one entry per side or rear glass material

    void RestoreGlass();
    void RestoreFrontGlass();
    void RestoreOtherGlass();
    void CrashFrontGlass();
    void CrashOtherGlass();
    void DestructFrontGlass();
    void DestructOtherGlass();

private:
    engine::Material* FrontGlass() const;
    template <class Change>
    void EachOtherGlass(Change change) const;
};
