// Pieces of our maps that share a look and are seen together are merged into one mesh, one draw call, while
// whatever collides keeps its own collider.

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Each test starts a real map and compares the merged mesh with the pieces still found beneath it,
// by triangle count.
class MergedMapPieces : public testing_support::EngineTest {
protected:
    /// The merged renderer on `object` of `scene`, started and run for two frames, or null.
    static MeshRenderer* Merged(const char* scene, const char* object) {
        content::RegisterAll();
        if (!Scenes::Start(scene)) return nullptr;
        Frames(2, 1.0 / 60);
        Object* found = FindByName(object);
        auto* drawn = found ? found->Get<MeshRenderer>() : nullptr;
        // A renderer that casts shadows also gives null, so the callers' one ASSERT_TRUE covers
        // the scene, the object, its mesh and the shadow setting.
        return drawn && drawn->mesh && !drawn->castShadows ? drawn : nullptr;
    }
};

}  // namespace

TEST_F(MergedMapPieces, TheProvingGroundsLinePaintDrawsAsOneMeshOfEveryLine) {
    MeshRenderer* drawn = Merged("one gridmap", "lane paint");
    ASSERT_TRUE(drawn) << "one mesh that, like each line of paint on the ground, casts no shadow";
    Object* paint = &drawn->Owner();
    ASSERT_EQ(drawn->mesh->subMeshes.size(), 1u);
    int lines = 0, triangles = 0;
    // The argument brings in inactive objects, which the merged lines now are; without it the loop
    // would count none of them.
    for (MeshRenderer* piece : paint->GetAllInChildren<MeshRenderer>(true)) {
        // The search includes the parent's own renderer, whose triangles would otherwise be added
        // to the sum they are compared with.
        if (piece == drawn) continue;
        EXPECT_FALSE(piece->Owner().ActiveInHierarchy()) << "a merged line no longer draws by itself";
        ++lines;
        triangles += piece->mesh->TriangleCount();
    }
    EXPECT_GT(lines, 100) << "edge lines, centre dashes, pad dashes and the test lane's edges";
    // Equal totals mean no line was dropped or merged twice: 100 lines of 2 triangles must give
    // exactly 200.
    EXPECT_EQ(drawn->mesh->TriangleCount(), triangles);
}

TEST_F(MergedMapPieces, TheCitysRoadSlabsDrawAsOneMeshAndEachKeepsItsCollider) {
    MeshRenderer* drawn = Merged("one city", "city road surface");
    ASSERT_TRUE(drawn) << "one mesh that casts no shadow";
    Object* surface = &drawn->Owner();
    EXPECT_EQ(drawn->mesh->subMeshes.size(), 1u) << "the two slabs' alike looks were made one";
    EXPECT_EQ(drawn->materials.size(), 1u);
    int slabs = 0, triangles = 0;
    // Slabs are searched for among active objects only, since a collider must stay active to be
    // hit. Unlike the paint lines, they lose their renderer and not their active state.
    for (MeshCollider* collider : surface->GetAllInChildren<MeshCollider>()) {
        ++slabs;
        EXPECT_FALSE(collider->Owner().Get<MeshRenderer>()) << "the slab draws only through the merged mesh";
        // With no renderer left on the slab, the collider's mesh is what still tells how many
        // triangles it brought.
        triangles += collider->SharedMesh()->TriangleCount();
    }
    // The exact count also keeps the loop's checks from passing on an empty list.
    EXPECT_EQ(slabs, 2);
    EXPECT_EQ(drawn->mesh->TriangleCount(), triangles);
}
