#pragma once

#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

/// The detailed meshes of one group of trees, loaded as one asset when a car comes near the group and dropped once
/// none has been near for a while: a chunk per tree, each holding one mesh per renderer of that detailed tree, in
/// the tree's hierarchy order.
struct TreeLod0GroupMeshes {
    struct Chunk {
        std::vector<std::shared_ptr<engine::Mesh>> Meshes;
    };
    std::vector<Chunk> Chunks;
};
