#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

/// A bot car's back lights: one material of a renderer, lit or dark through its main texture.
class BacklightsView : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    int _materialIndex = 0;  ///< the back-light material among the renderer's

    void EnableBacklights();
    void DisableBacklights();
    bool Lit() const { return lit_; }

private:
    void OnStart() override;
    void Show(bool lit);

    bool lit_ = false;
};
