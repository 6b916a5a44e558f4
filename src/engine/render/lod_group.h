#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer;

/// One thing drawn at several levels of detail, level 0 the finest: each level is a set of renderers, and one level
/// shows at a time while the others are switched off. It starts on level 0; whoever knows the view chooses the level
/// (`ForceLOD`). A renderer may belong to several levels, and a level with no renderers shows nothing.
class LodGroup : public Component {
public:
    struct Level {
        std::vector<Ref<MeshRenderer>> renderers;
    };
    std::vector<Level> levels;

    /// Shows `level` alone; a level past the last shows the last, and a negative one level 0.
    void ForceLOD(int level);
    /// The level showing.
    int Shown() const { return shown_; }

private:
    void OnEnable() override;
    void Apply();

    int shown_ = 0;
};

}  // namespace engine
