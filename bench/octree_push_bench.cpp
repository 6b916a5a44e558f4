// The collision tick's node push for 250 nodes sunk into the ground of Utah (one tile of its terrain): car 24's
// net of 220 and 30 more between its neighbouring nodes, as a finer net would have them.
// The usual push through the physics engine's sphere depth, and the two octree paths, the job on this thread (and
// over the workers) and the compute kernel. Each row reports the sum of the pushes' lengths, which is the same in
// all of them.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/compute.h"
#include "engine/render/renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/node_clearance.h"
#include "game/softbody/collision/node_push.h"
#include "game/softbody/octree/collision_check_one.h"
#include "game/softbody/octree/octree_holder.h"
#include "start_map.h"

using engine::Vec3;

namespace {

constexpr float kRadius = 0.2f;          ///< metres, a node's
constexpr float kSink = 0.3f;            ///< metres the net's lowest node is put under the ground
constexpr float kBoundsMargin = 0.105f;  ///< metres, the usual push's bounds pre-test
constexpr int kOctreeDepth = 8;
constexpr size_t kNodes = 250;  ///< nodes pushed

/// The map started, the car's nodes moved into the ground under it, the ground's octree baked.
struct SunkNet {
    std::vector<engine::Ref<engine::Transform>> nodes;
    std::vector<Vec3> positions;
    engine::MeshCollider* ground = nullptr;
    octreeHolderNative* tree = nullptr;

    bool Start() {
        playtest::Settings settings;
        if (!StartMap("one utah", settings, 60, 0)) return false;
        playtest::Runner runner(settings);
        runner.Wait(0.5);
        engine::Object& car = *gameplayManager::instance->loadedcar;
        Vec3 above = car.Position() + Vec3(0, 3, 0);
        float groundHeight = 0;
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(above, {0, -1, 0}, 10))
            if (auto* mesh = dynamic_cast<engine::MeshCollider*>(hit.collider.Get()); mesh && !hit.body) {
                ground = mesh;
                groundHeight = hit.point.y;
                break;
            }
        if (!ground) return false;
        nodes = CollisionManager::instance->ControlPoints();
        float lowest = 1e9f;
        for (const auto& node : nodes) lowest = std::min(lowest, node->Position().y);
        for (const auto& node : nodes) node->SetPosition(node->Position() - Vec3(0, lowest - groundHeight + kSink, 0));
        // The extra nodes half way between neighbours of the net, spread over all of it.
        const size_t carNodes = nodes.size();
        for (size_t k = 0; carNodes > 1 && nodes.size() < kNodes; ++k) {
            size_t i = k * (carNodes - 1) / (kNodes - carNodes);
            engine::Object& extra = engine::NewObject("extra node", &car);
            extra.SetPosition((nodes[i]->Position() + nodes[i + 1]->Position()) * 0.5f);
            nodes.emplace_back(&extra);
        }
        if (nodes.size() > kNodes) nodes.resize(kNodes);
        for (const auto& node : nodes) positions.push_back(node->Position());
        ground->Owner().Add<octree>([](octree& o) { o.maxDepth = kOctreeDepth; });
        tree = &ground->Owner().Add<octreeHolderNative>();
        return true;
    }
    void Report(benchmark::State& state, double pushes, int touching) const {
        double leafTriangles = 0;
        OctreeArrays arrays = tree->Arrays();
        for (Vec3 q : positions)
            if (int leaf = OctreeLeaf(arrays, q); leaf >= 0)
                leafTriangles += arrays.nodes[static_cast<size_t>(leaf)].trianglesIdsLength;
        state.counters["leafTriangles"] = leafTriangles / static_cast<double>(positions.size());
        state.counters["cubes"] = static_cast<double>(arrays.nodes.size());
        state.counters["nodes"] = static_cast<double>(positions.size());
        state.counters["touching"] = touching;
        state.counters["pushSum"] = pushes;
        state.counters["triangles"] = tree->TriangleCount();
    }
};

}  // namespace

/// Today's push: one tree query for all nodes, then each node near the mesh asks for its own depth.
static void NodePushUsual(benchmark::State& state) {
    SunkNet net;
    if (!net.Start()) return state.SkipWithError("the map did not start");
    std::vector<float> radii(net.nodes.size(), kRadius);
    std::vector<engine::Ref<engine::Collider>> caught{net.ground};
    NodeClearance clearance;
    Vec3 low, high;
    net.ground->WorldBounds(low, high);
    double pushes = 0;
    int touching = 0;
    for (auto _ : state) {
        pushes = 0;
        touching = 0;
        clearance.Find(net.nodes, radii, caught);
        for (size_t i = 0; i < net.nodes.size(); ++i) {
            Vec3 q = net.nodes[i]->Position(), normal, point;
            if (!NearBounds(q, low, high, kBoundsMargin) || clearance.Clear(0, i, q)) continue;
            if (!CollisionManager::CheckSphereExtra(*net.ground, q, kRadius, normal, point)) continue;
            float d = glm::distance(q, point);
            if (d >= kRadius) continue;
            pushes += kRadius - d;
            ++touching;
        }
        benchmark::DoNotOptimize(pushes);
    }
    net.Report(state, pushes, touching);
    engine::Loop::Reset();
}
BENCHMARK(NodePushUsual)->Unit(benchmark::kMicrosecond);

static void OctreePush(benchmark::State& state, bool overWorkers) {
    SunkNet net;
    if (!net.Start()) return state.SkipWithError("the map did not start");
    size_t count = net.nodes.size();
    std::vector<Vec3> positions(count), result(count), forces(count), points(count), normals(count);
    std::vector<int> leaves(count, -1);
    testOcTreeCollision job{.controlPoints = positions,
                            .tree = net.tree->Arrays(),
                            .rigidVelMagnitude = 10,
                            .resultControlPoints = result,
                            .forceDirs = forces,
                            .forceP = points,
                            .n = normals,
                            .leaves = leaves};
    double pushes = 0;
    int touching = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) positions[i] = net.nodes[i]->Position();
        if (overWorkers)
            job.Run();
        else
            for (int i = 0; i < static_cast<int>(count); ++i) job.Execute(i);
        benchmark::DoNotOptimize(result.data());
    }
    pushes = 0;
    for (size_t i = 0; i < count; ++i)
        if (normals[i] != Vec3(0)) {
            pushes += glm::distance(result[i], positions[i]);
            ++touching;
        }
    net.Report(state, pushes, touching);
    engine::Loop::Reset();
}
static void OctreePushOnThisThread(benchmark::State& state) { OctreePush(state, false); }
static void OctreePushOverWorkers(benchmark::State& state) { OctreePush(state, true); }
BENCHMARK(OctreePushOnThisThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(OctreePushOverWorkers)->Unit(benchmark::kMicrosecond);

/// The compute kernel, whole: the positions sent, the kernel run, its results read back.
static void OctreePushCompute(benchmark::State& state) {
    SunkNet net;
    if (!net.Start()) return state.SkipWithError("the map did not start");
    std::string error;
    if (!engine::Renderer::Started() && !engine::Renderer::StartHeadless(&error))
        return state.SkipWithError(error.c_str());
    engine::Renderer::SetDrawEveryFrame(false);
    collisionCheckOne& gpu = engine::NewObject("checker").Add<collisionCheckOne>();
    OctreeArrays arrays = net.tree->Arrays();
    gpu.sPos.assign(net.nodes.size(), Vec3(0));
    gpu.worldVertices.assign(arrays.worldVertices.begin(), arrays.worldVertices.end());
    gpu.triangles.assign(arrays.triangles.begin(), arrays.triangles.end());
    gpu.trianglesIds.assign(arrays.trianglesIds.begin(), arrays.trianglesIds.end());
    gpu.nodes.assign(arrays.nodes.begin(), arrays.nodes.end());
    if (!gpu.init()) return state.SkipWithError("no compute kernel runs here");
    gpu.rigidVelMagnitude = 10;
    for (auto _ : state) {
        for (size_t i = 0; i < net.nodes.size(); ++i) gpu.sPos[i] = net.nodes[i]->Position();
        gpu.Tick();
        benchmark::DoNotOptimize(gpu.sPos.data());
    }
    double pushes = 0;
    int touching = 0;
    for (size_t i = 0; i < net.nodes.size(); ++i)
        if (gpu.sPos[i] != Vec3(0)) {
            pushes += glm::distance(gpu.sPos[i], net.positions[i]);
            ++touching;
        }
    net.Report(state, pushes, touching);
    engine::Renderer::Stop();
    engine::Loop::Reset();
}
BENCHMARK(OctreePushCompute)->Unit(benchmark::kMicrosecond);
