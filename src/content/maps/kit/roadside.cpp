/*
 * Appends barriers, signs and bushes to the mesh of one shared prop batch, reading the ground's
 * height where each piece stands. The order is the same throughout: note the vertex count, append
 * the shape, then tint from that count on, so earlier pieces keep their colours. Barriers and sign
 * posts also get scene objects of their own to carry colliders; bushes get none.
 */
#include "content/maps/kit/roadside.h"

#include <cmath>

#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/object.h"

namespace content::kit {

namespace {

constexpr float kBarrierBevel = 0.12f;  ///< metres
constexpr float kBarrierGap = 0.08f;    ///< metres between blocks
constexpr float kPostRadius = 0.05f;    ///< metres
constexpr float kBoardThickness = 0.04f;
const engine::Vec4 kPostTint{0.62f, 0.64f, 0.66f, 1};

}  // namespace

void Barriers(PropBatch& batch, const HeightGrid& ground, const BarrierRow& row) {
    engine::Vec2 span = row.to - row.from;
    float length = glm::length(span);
    // Equal ends give no direction, and the one block forced below would get a length of -0.08.
    if (length <= 0) return;
    // Rounds to whole blocks, then stretches them to fill the row: 13 m at 3 m a block gives 4
    // blocks of 3.25 m, each 3.17 m long once the gap is taken off.
    int count = std::max(1, static_cast<int>(std::lround(length / row.blockLength)));
    float each = length / static_cast<float>(count);
    float heading = glm::degrees(std::atan2(span.x, span.y));
    engine::Vec3 size(row.block.x, row.block.y, each - kBarrierGap);
    for (int k = 0; k < count; ++k) {
        engine::Vec2 xz = row.from + span * ((static_cast<float>(k) + 0.5f) / static_cast<float>(count));
        // The ground is read only under the block's middle, where its base ends up 5 cm deep.
        engine::Vec3 centre(xz.x, ground.Sample(xz) + size.y * 0.5f - 0.05f, xz.y);
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box(size, kBarrierBevel, {.at = centre, .euler = {0, heading, 0}});
        batch.Tint(first, k % 2 ? row.stripe : row.tint);
        engine::Object& block = engine::NewObject("barrier");
        block.SetPosition(centre);
        block.SetEulerAngles({0, heading, 0});
        block.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(size); });
    }
}

void Sign(PropBatch& batch, const HeightGrid& ground, const SignShape& shape) {
    float base = ground.Sample(shape.at);
    engine::Vec3 foot(shape.at.x, base, shape.at.y);
    // Reaches the top edge of an upright board: 2.2 + 0.45 = 2.65 m by default.
    float postHeight = shape.height + shape.board.y * 0.5f;
    size_t first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh()).Cylinder(kPostRadius, postHeight, 8, {.at = foot + engine::Vec3(0, postHeight / 2, 0)});
    batch.Tint(first, kPostTint);
    first = batch.Mesh().positions.size();
    float roll = shape.diamond ? 45.0f : 0.0f;
    // A square with sides of 0.7 x measures about x from corner to corner: 1.2 gives sides of 0.84
    // and a diagonal of 1.19. For a diamond, board.y affects only the post's height.
    engine::Vec3 board = shape.diamond ? engine::Vec3(shape.board.x * 0.7f, shape.board.x * 0.7f, kBoardThickness)
                                       : engine::Vec3(shape.board.x, shape.board.y, kBoardThickness);
    float yaw = glm::radians(shape.facing);
    // Moving the board 0.06 this way puts its face 0.08 from the post's axis, clear of the 0.05
    // radius.
    engine::Vec3 front(std::sin(yaw), 0, std::cos(yaw));
    MeshBuilder(batch.Mesh())
        .Box(board, 0.01f,
             {.at = foot + engine::Vec3(0, shape.height, 0) + front * 0.06f, .euler = {0, shape.facing, roll}});
    batch.Tint(first, shape.face);
    engine::Object& post = engine::NewObject("sign post");
    post.SetPosition(foot + engine::Vec3(0, postHeight / 2, 0));
    post.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
        capsule.SetRadius(kPostRadius);
        capsule.SetHeight(postHeight);
    });
}

void Bush(PropBatch& batch, const HeightGrid& ground, const BushShape& shape) {
    constexpr int kClumps = 2;
    for (int k = 0; k < kClumps; ++k) {
        // The segment count stays out of every hash, so a shrub's near and far versions agree in
        // place, size and shade.
        uint32_t seed = shape.seed * 131U + static_cast<uint32_t>(k);
        float angle = Hash01(seed) * 6.2831853f, reach = shape.size * 0.3f * Hash01(seed + 7);
        engine::Vec2 xz = shape.at + engine::Vec2(std::cos(angle), std::sin(angle)) * reach;
        float radius = shape.size * (0.3f + 0.2f * Hash01(seed + 13));
        engine::Vec3 centre(xz.x, ground.Sample(xz) + radius * 0.55f, xz.y);
        size_t firstVertex = batch.Mesh().positions.size(), firstIndex = batch.Mesh().subMeshes[0].size();
        MeshBuilder(batch.Mesh())
            .Sphere(radius, shape.segments, {.at = centre, .euler = {0, angle * 57.3f, 0}}, {1, 0.85f, 1});
        float shade = 0.85f + 0.3f * Hash01(seed + 21);
        batch.Tint(firstVertex, engine::Vec4(engine::Vec3(shape.tint) * shade, 1));
        batch.Facet(firstIndex);
    }
}

}  // namespace content::kit
