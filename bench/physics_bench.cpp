// The car's node push: the depth of 250 node spheres in one world collider, by the closed forms and the one-query
// mesh path, against the physics library's general pair test doing the same work; and the car's soft volume riding
// in the ground, whose overlap test gates all of the soft body's work.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/reference_penetration.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/mesh.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

constexpr int kNodes = 250;           ///< spheres of one car body
constexpr float kNodeRadius = 0.2f;   ///< metres
constexpr int kTerrainTiles = 24;     ///< per side: 1152 triangles
constexpr float kTerrainTile = 0.5f;  ///< metres

/// Nodes on a car-sized shell (4 × 1.4 × 1.8 m) pressed 0.15 m into the collider's top at y = 0.
std::vector<Sphere> CarNodes() {
    std::vector<Sphere> nodes;
    for (int i = 0; i < kNodes; ++i) {
        float u = static_cast<float>(i % 25) / 24, v = static_cast<float>(i / 25) / 9;
        nodes.push_back(
            {{-2 + 4 * u, -0.15f + 1.4f * v * v, -0.9f + 1.8f * std::fabs(std::sin(7.1f * i))}, kNodeRadius});
    }
    return nodes;
}

std::shared_ptr<Mesh> BumpyGround() {
    auto mesh = std::make_shared<Mesh>();
    float half = kTerrainTiles * kTerrainTile * 0.5f;
    for (int z = 0; z <= kTerrainTiles; ++z)
        for (int x = 0; x <= kTerrainTiles; ++x) {
            float px = x * kTerrainTile - half, pz = z * kTerrainTile - half;
            mesh->positions.push_back({px, 0.1f * std::sin(px * 1.3f) * std::cos(pz * 0.9f), pz});
        }
    mesh->subMeshes.emplace_back();
    auto index = [](int x, int z) { return static_cast<uint32_t>(z * (kTerrainTiles + 1) + x); };
    for (int z = 0; z < kTerrainTiles; ++z)
        for (int x = 0; x < kTerrainTiles; ++x)
            mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {index(x, z), index(x, z + 1), index(x + 1, z + 1),
                                                                 index(x, z), index(x + 1, z + 1), index(x + 1, z)});
    mesh->MarkChanged();
    return mesh;
}

Collider& MakeCollider(bool mesh) {
    Loop::Reset();
    Scenes::Register("Bench", [](Scene&) {});
    Scenes::Start("Bench");
    Object& object = NewObject("ground");
    if (mesh) return object.Add<MeshCollider>([](MeshCollider& c) { c.SetMesh(BumpyGround()); });
    object.SetPosition({0, -1, 0});
    return object.Add<BoxCollider>([](BoxCollider& c) { c.SetSize({12, 2, 12}); });
}

/// Ours: one batch call for all nodes.
void Closed(benchmark::State& state, bool mesh) {
    Collider& collider = MakeCollider(mesh);
    std::vector<Sphere> nodes = CarNodes();
    std::vector<SpherePenetration> depths(nodes.size());
    int overlapping = 0;
    for (auto _ : state) {
        overlapping = Physics::Penetrations(collider, nodes, depths);
        benchmark::DoNotOptimize(depths.data());
    }
    double total = 0;
    for (const SpherePenetration& depth : depths) total += depth.depth;
    state.counters["overlapping"] = overlapping;
    state.counters["depthSum"] = total;  // the same in both forms: the state hash of this benchmark
    Loop::Reset();
}

/// The library's pair test, one node at a time.
void Reference(benchmark::State& state, bool mesh) {
    Collider& collider = MakeCollider(mesh);
    std::vector<Sphere> nodes = CarNodes();
    std::vector<SpherePenetration> depths(nodes.size());
    int overlapping = 0;
    for (auto _ : state) {
        overlapping = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            depths[i] = {};
            overlapping += ReferencePenetration(collider, nodes[i].centre, nodes[i].radius, depths[i]);
        }
        benchmark::DoNotOptimize(depths.data());
    }
    double total = 0;
    for (const SpherePenetration& depth : depths) total += depth.depth;
    state.counters["overlapping"] = overlapping;
    state.counters["depthSum"] = total;
    Loop::Reset();
}

}  // namespace

static void NodePushBox(benchmark::State& state) { Closed(state, false); }
static void NodePushBoxPairTest(benchmark::State& state) { Reference(state, false); }
static void NodePushMesh(benchmark::State& state) { Closed(state, true); }
static void NodePushMeshPairTest(benchmark::State& state) { Reference(state, true); }
BENCHMARK(NodePushBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(NodePushBoxPairTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(NodePushMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(NodePushMeshPairTest)->Unit(benchmark::kMicrosecond);

namespace {

constexpr int kNetSprings = 188;  ///< spring joints of one car's bumper and fender nets

/// A physics step with a car's worth of spring joints whose nodes are all kinematic (a car at rest and undamaged),
/// or none: the two should cost the same.
void StepWithFrozenNet(benchmark::State& state, bool withNet) {
    Loop::Reset();
    Scenes::Register("Bench", [](Scene&) {});
    Scenes::Start("Bench");
    std::vector<RigidBody*> nodes;
    for (int i = 0; i <= kNetSprings; ++i) {
        Object& node = NewObject("node");
        node.SetPosition({0.1f * (i % 20), 0, 0.1f * (i / 20)});
        nodes.push_back(&node.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); }));
    }
    if (withNet)
        for (int i = 1; i <= kNetSprings; ++i)
            nodes[static_cast<size_t>(i)]->Owner().Add<SpringJoint>([&](SpringJoint& spring) {
                spring.SetConnectedBody(nodes[static_cast<size_t>(i - 1)]);
                spring.spring = 100000;
            });
    Loop::Frame(0.02);
    for (auto _ : state) Loop::Frame(0.02);
    state.counters["springs"] = withNet ? kNetSprings : 0;
    Loop::Reset();
}

}  // namespace

static void StepFrozenNet(benchmark::State& state) { StepWithFrozenNet(state, true); }
static void StepNoNet(benchmark::State& state) { StepWithFrozenNet(state, false); }
BENCHMARK(StepFrozenNet)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepNoNet)->Unit(benchmark::kMicrosecond);

namespace {

constexpr float kVolumeSink = 0.05f;     ///< metres the volume's floor rides below the ground's mean height
constexpr float kNodesBelowTop = 0.15f;  ///< metres the lowest of `CarNodes` lies below y = 0
constexpr float kVolumeStep = 0.04f;     ///< metres the volume moves per physics step: 20 m/s at 500 steps a second
constexpr float kVolumeRun = 10;         ///< metres of ground it crosses before it starts over
constexpr float kPhysicsStep = 0.002f;   ///< seconds

/// Counts the volume's meetings with the ground, the state hash of this benchmark.
class MeetingCounter : public Component {
public:
    int entered = 0, left = 0;

private:
    void OnTriggerEnter(Collider&) override { ++entered; }
    void OnTriggerExit(Collider&) override { ++left; }
};

}  // namespace

/// A car's soft volume, a trigger hull the size of a car, riding in an uneven triangle ground at 20 m/s: one
/// physics step, whose narrow phase asks whether the hull overlaps the ground.
static void VolumeInBumpyGround(benchmark::State& state) {
    MakeCollider(true);
    Object& car = NewObject("car");
    car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& volume = NewObject("volume", &car);
    volume.SetLocalPosition({0, kNodesBelowTop - kVolumeSink, 0});
    auto hull = std::make_shared<Mesh>();
    for (const Sphere& node : CarNodes()) hull->positions.push_back(node.centre);
    hull->subMeshes.push_back({0, 1, 2});
    hull->MarkChanged();
    volume.Add<MeshCollider>([&](MeshCollider& c) {
        c.SetConvex(true);
        c.SetTrigger(true);
        c.SetMesh(hull);
    });
    MeetingCounter& counter = volume.Add<MeetingCounter>();
    Time::SetPhysicsStep(kPhysicsStep);
    float x = -kVolumeRun / 2;
    for (auto _ : state) {
        x = x > kVolumeRun / 2 ? -kVolumeRun / 2 : x + kVolumeStep;
        car.SetPosition({x, 0, 0.3f * x});
        Loop::Frame(kPhysicsStep);
    }
    state.counters["entered"] = counter.entered;
    state.counters["left"] = counter.left;
    Loop::Reset();
}
BENCHMARK(VolumeInBumpyGround)->Unit(benchmark::kMicrosecond);
