// One sweep of the beam solver over car 24's body net with every beam violated, per beam visit, against the physics
// library's soft-body link solver doing the same visits on the same net in the same run.

#include <benchmark/benchmark.h>

#include <BulletSoftBody/btSoftBody.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/math/hash.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "game/softbody/net/beam_solver.h"
#include "game/softbody/net/simulate_cloth.h"

using namespace engine;

namespace {

constexpr float kShake = 0.05f;  ///< metres each node is moved off its rest place, so that no beam is satisfied

/// The body net of car 24 as the solver sees it: rows, rest node positions and a shaken copy.
struct BodyNet {
    BeamRows rows;
    std::vector<Vec3> rest, shaken;
    int visits = 0;
    std::string problem;
};

BodyNet LoadBodyNet() {
    BodyNet net;
    if (!Resources::FindTemplate("gameplay/car24")) {
        char folder[] = "/tmp/crumple-bench-XXXXXX";
        Files::SetDataFolder(mkdtemp(folder) ? folder : "/tmp/crumple-bench");
        content::RegisterAll();
    }
    Loop::Reset();
    const Template* car = Resources::FindTemplate("gameplay/car24");
    if (!car) {
        net.problem = "no car template";
        return net;
    }
    Object& instance = Instantiate(*car);
    for (SimulateCloth* cloth : instance.GetAllInChildren<SimulateCloth>()) {
        if (cloth->kind != PartKind::body) continue;
        if (!BuildBeamRows(cloth->beams, cloth->initDist, cloth->vertIndicesSorted, cloth->NodeCount(), net.rows,
                           &net.problem))
            return net;
        for (const auto& node : cloth->controlPoints) net.rest.push_back(node ? node->Position() : Vec3(0));
    }
    Loop::Reset();
    if (net.rest.empty()) net.problem = "the car has no body net";
    uint32_t seed = 12345;
    auto shake = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) / 16777216.0f * 2 - 1) * kShake;
    };
    for (Vec3 p : net.rest) net.shaken.push_back(p + Vec3(shake(), shake(), shake()));
    net.visits = static_cast<int>(net.rows.beams.size());
    return net;
}

const BodyNet& Net() {
    static BodyNet net = LoadBodyNet();
    return net;
}

/// The visits per sweep, the time per visit, and a hash of the swept positions' bits.
void Report(benchmark::State& state, int visits, const std::vector<float>& positions) {
    state.counters["visits"] = visits;
    state.counters["perVisit"] = benchmark::Counter(
        static_cast<double>(visits), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Fnv1a hash;
    for (float coordinate : positions) hash.AddBits(coordinate);
    state.SetLabel("state hash " + std::to_string(hash.value));
}

}  // namespace

/// Ours: one sweep in row order with zero tolerance.
static void BeamSweep(benchmark::State& state) {
    const BodyNet& net = Net();
    if (!net.problem.empty()) {
        state.SkipWithError(net.problem.c_str());
        return;
    }
    BeamSolverSettings settings{.iterations = 1, .tolerance = 0, .stiffness = 0.25f};
    std::vector<Vec3> positions;
    for (auto _ : state) {
        positions = net.shaken;
        RelaxBeams(positions, net.rows, settings);
        benchmark::DoNotOptimize(positions.data());
    }
    std::vector<float> swept;
    for (Vec3 p : positions) swept.insert(swept.end(), {p.x, p.y, p.z});
    Report(state, net.visits, swept);
}
BENCHMARK(BeamSweep);

/// The library's link solver with one link per beam visit, in the same order, on the same shaken nodes.
static void BeamSweepPhysicsLibrary(benchmark::State& state) {
    const BodyNet& net = Net();
    if (!net.problem.empty()) {
        state.SkipWithError(net.problem.c_str());
        return;
    }
    btSoftBodyWorldInfo info;
    std::vector<btVector3> rest;
    std::vector<btScalar> masses(net.rest.size(), 1);
    for (Vec3 p : net.rest) rest.emplace_back(p.x, p.y, p.z);
    btSoftBody body(&info, static_cast<int>(rest.size()), rest.data(), masses.data());
    for (int row = 0; row < net.rows.RowCount(); ++row) {
        int first = net.rows.start[static_cast<size_t>(row)];
        for (int entry = first; entry < first + net.rows.size[static_cast<size_t>(row)]; ++entry)
            body.appendLink(net.rows.nodeOfRow[static_cast<size_t>(row)],
                            net.rows.nodeOfRow[static_cast<size_t>(net.rows.beams[static_cast<size_t>(entry)])],
                            nullptr, false);
    }
    body.updateConstants();
    for (auto _ : state) {
        for (size_t i = 0; i < net.shaken.size(); ++i)
            body.m_nodes[static_cast<int>(i)].m_x = btVector3(net.shaken[i].x, net.shaken[i].y, net.shaken[i].z);
        btSoftBody::PSolve_Links(&body, 1, 0);
        benchmark::DoNotOptimize(&body.m_nodes[0].m_x);
    }
    std::vector<float> swept;
    for (int i = 0; i < body.m_nodes.size(); ++i) {
        const btVector3& p = body.m_nodes[i].m_x;
        swept.insert(swept.end(), {p.x(), p.y(), p.z()});
    }
    Report(state, body.m_links.size(), swept);
}
BENCHMARK(BeamSweepPhysicsLibrary);
