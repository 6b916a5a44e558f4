/*
 * Scatters one shrub into each of two opposite regions of a map and checks which version of each
 * region is drawn as the camera's distance changes. Triangle counts tell the detailed and simple
 * versions apart, so the first test, which proves that the simple one has fewer, underpins the
 * other two. Both ways of placing the regions are covered, swapped and grouped, and each needs a
 * frame to run before the renderers are looked at.
 */
#include "content/maps/kit/detail_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/lod/map_lods.h"
#include "support/engine_test.h"

using namespace engine;
using namespace content::kit;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kMap = 2000;  ///< metres across, in 2 x 2 regions of 1 km

class DetailRegionsTest : public testing_support::EngineTest {
protected:
    /// A shrub in the south-west region and one in the north-east, the camera over the first.
    DetailRegions Scatter(const HeightGrid& ground) {
        // With regions 1 km wide, the shrubs stand at the centres of theirs, about 1414 m apart.
        // That is beyond the 900 m switch but within the 1600 m limit used below.
        DetailRegions regions("scrub", nullptr, kMap, 2);
        ScatterBush(regions, ground, {.at = {-500, -500}});
        ScatterBush(regions, ground, {.at = {500, 500}});
        NewObject("camera").Add<Camera>().Owner().SetPosition({-500, 2, -500});
        return regions;
    }
    static std::vector<MeshRenderer*> Drawn() {
        std::vector<MeshRenderer*> drawn;
        // A swapped-out version keeps its renderer and is moved to the parking height instead, so
        // the list of renderers alone would count it too. Half that height separates the parked
        // from the shown.
        for (MeshRenderer* renderer : MeshRenderer::All())
            if (renderer->Owner().Position().y > MapLODs::kParked / 2) drawn.push_back(renderer);
        return drawn;
    }
};

}  // namespace

TEST_F(DetailRegionsTest, TheSimpleVersionHasTheSameShrubsInFewerTriangles) {
    HeightGrid ground(kMap, 100);
    DetailRegions regions = Scatter(ground);
    const Mesh& near = regions.Near({-500, -500}).Mesh();
    const Mesh& far = regions.Far({-500, -500}).Mesh();
    EXPECT_LT(far.TriangleCount() * 2, near.TriangleCount());
    // An empty mesh would pass the check above.
    EXPECT_GT(far.TriangleCount(), 0);
    EXPECT_NEAR(far.BoundsMax().y, near.BoundsMax().y, 0.1f) << "as tall";
}

TEST_F(DetailRegionsTest, SwappedRegionsShowTheDetailedVersionOnlyNearTheCamera) {
    HeightGrid ground(kMap, 100);
    DetailRegions regions = Scatter(ground);
    regions.PlaceSwapped(ground, 900);
    Frames(1, kFrame);
    std::vector<MeshRenderer*> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u) << "one version of each region";
    int nearTriangles = regions.Near({-500, -500}).Mesh().TriangleCount();
    int farTriangles = regions.Far({500, 500}).Mesh().TriangleCount();
    std::vector<int> counts{drawn[0]->mesh->TriangleCount(), drawn[1]->mesh->TriangleCount()};
    // The order of the renderers is not part of the test, so the counts are sorted; the simple
    // version, having fewer triangles, comes first.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{farTriangles, nearTriangles}));
}

TEST_F(DetailRegionsTest, GroupedRegionsGoSimpleAndThenAwayWithDistance) {
    HeightGrid ground(kMap, 100);
    DetailRegions regions = Scatter(ground);
    regions.PlaceGrouped(ground, 900, 1600);
    Frames(1, kFrame);
    std::vector<int> triangles;
    // No filter for parked objects here: with groups, a version that is not shown must be missing
    // from the list altogether.
    for (MeshRenderer* renderer : MeshRenderer::All()) triangles.push_back(renderer->mesh->TriangleCount());
    std::sort(triangles.begin(), triangles.end());
    EXPECT_EQ(triangles, (std::vector<int>{regions.Far({500, 500}).Mesh().TriangleCount(),
                                           regions.Near({-500, -500}).Mesh().TriangleCount()}))
        << "the near region detailed, the far one simple";
    // Even the nearest corner of the south-west region, (-1000, -1000), is now about 2120 m away.
    Camera::Main()->Owner().SetPosition({-2500, 2, -2500});
    Frames(40, kFrame);
    EXPECT_TRUE(MeshRenderer::All().empty()) << "both regions more than 1.6 km away";
}
