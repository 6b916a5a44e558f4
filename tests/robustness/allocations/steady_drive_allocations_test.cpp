// This binary replaces the global allocation functions with counting ones, which is why it is a binary of its own:
// the counter is armed only around each frame's physics steps and the timed calls among them, where the rigid
// bodies and the soft body are stepped.

#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "packages/drive/car_controller.h"
#include "support/car_scene.h"
#include "support/grid_mesh.h"

namespace {

constexpr int kStacksKept = 4;   ///< of the allocations counted, the first this many keep their call stack
constexpr int kStackDepth = 28;  ///< frames of each kept stack

std::atomic<bool> counting{false};
std::atomic<long> counted{0};
void* stacks[kStacksKept][kStackDepth];
int stackDepths[kStacksKept];
thread_local bool insideCount = false;  ///< taking a stack may allocate itself

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed) && !insideCount) {
        insideCount = true;
        long index = counted.fetch_add(1);
        if (index < kStacksKept) stackDepths[index] = backtrace(stacks[index], kStackDepth);
        insideCount = false;
    }
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const std::size_t align = static_cast<std::size_t>(alignment);
    void* memory = nullptr;
    if (counting.load(std::memory_order_relaxed)) counted.fetch_add(1);
    if (posix_memalign(&memory, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) != 0)
        throw std::bad_alloc();
    return memory;
}

void PrintKeptStacks() {
    const long kept = counted.load() < kStacksKept ? counted.load() : kStacksKept;
    for (long i = 0; i < kept; ++i) {
        std::fprintf(stderr, "allocation %ld:\n", i + 1);
        backtrace_symbols_fd(stacks[i], stackDepths[i], STDERR_FILENO);
    }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

constexpr float kRoadLength = 2000;     ///< m, straight ahead of the car, so that it never runs out of ground
constexpr double kSettleSeconds = 1;    ///< parked, before the throttle goes down
constexpr double kWarmUpSeconds = 1.5;  ///< of driving, for the step's lists to reach their working size
constexpr double kCountedSeconds = 6;   ///< of driving, counted; the speed climbs through several tick re-timings
constexpr float kMinimumGainKmh = 40;   ///< the car must speed up this much while counted

constexpr float kRoadWidth = 40;     ///< m
constexpr float kRoadTile = 2;       ///< m, each side of one square of two triangles of the meshed road
constexpr float kRoadWaves = 0.03f;  ///< m, how far the meshed road's corners rise and fall

/// The road as the maps build their ground: a triangle mesh, gently uneven, which the soft body's node push asks
/// for its triangles near the car.
std::shared_ptr<engine::Mesh> MeshedRoad() {
    const int across = static_cast<int>(kRoadWidth / kRoadTile), along = static_cast<int>(kRoadLength / kRoadTile);
    return testing_support::GridMesh(across, along, [](int x, int z) {
        float wave = kRoadWaves * static_cast<float>(((x * 7 + z * 13) % 5) - 2) / 2;
        return engine::Vec3(x * kRoadTile - kRoadWidth / 2, wave, z * kRoadTile);
    });
}

enum class Road { Box, Mesh };

class SteadyDriveAllocationsTest : public testing_support::CarSceneTest, public testing::WithParamInterface<Road> {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        engine::Object& road = engine::NewObject("road");
        if (GetParam() == Road::Box) {
            road.SetPosition({0, -0.5f, kRoadLength / 2});
            road.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({kRoadWidth, 1, kRoadLength}); });
        } else {
            road.SetPosition({0, 0, -kRoadWidth / 2});
            road.Add<engine::MeshCollider>([](engine::MeshCollider& collider) { collider.SetMesh(MeshedRoad()); });
        }
        // The counter is armed last thing before the physics and disarmed right after it.
        engine::Loop::AddSystem(engine::Loop::Phase::FrameBegin, "count allocations", [] { counting = true; });
        engine::Loop::AddSystem(engine::Loop::Phase::AfterPhysics, "stop counting", [] { counting = false; });
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now rather than inside a counted allocation
    }
    void TearDown() override {
        counting = false;
        engine::Loop::RemoveSystem("count allocations");
        engine::Loop::RemoveSystem("stop counting");
        CarSceneTest::TearDown();
    }
};

}  // namespace

TEST_P(SteadyDriveAllocationsTest, AFrameOfDrivingAllocatesNothingInThePhysicsOrTheSoftBody) {
    auto& controller = *car->Get<drive::CarController>();
    Run(kSettleSeconds);
    controller.externalInput = true;
    controller.input.throttle = 1;
    Run(kWarmUpSeconds);
    const float startKmh = controller.SpeedKmh();
    counted = 0;
    Run(kCountedSeconds);
    const long allocations = counted.load();
    const float endKmh = controller.SpeedKmh();
    std::printf("%.0f to %.0f km/h: %ld allocations in %.0f s of physics and soft body\n", startKmh, endKmh,
                allocations, kCountedSeconds);
    EXPECT_GT(endKmh - startKmh, kMinimumGainKmh) << "the car should have sped up through the counted drive";
    EXPECT_EQ(allocations, 0);
    if (allocations > 0) PrintKeptStacks();
}

INSTANTIATE_TEST_SUITE_P(OnEachKindOfGround, SteadyDriveAllocationsTest, testing::Values(Road::Box, Road::Mesh),
                         [](const testing::TestParamInfo<Road>& info) {
                             return std::string(info.param == Road::Box ? "Box" : "Mesh");
                         });
