#include <benchmark/benchmark.h>

#include <vector>

#include "packages/drive/car_model.h"
#include "packages/drive/car_settings.h"

using namespace drive;

namespace {

/// The saloon rolling at 100 km/h on flat ground, its wheels at their rest compression.
struct RollingSaloon {
    CarModel model{DefaultSaloon(), FourWheels(DriveLayout::Rear)};
    BodyState body{.centreOfMass = {0, 0.55f, 0}, .velocity = {0, 0, 27.8f}, .mass = 1400};
    std::vector<WheelMount> mounts;
    std::vector<WheelContact> contacts;
    RollingSaloon() {
        model.SetRolling(27.8f);
        const float spots[4][2] = {{-0.78f, 1.3f}, {0.78f, 1.3f}, {-0.78f, -1.4f}, {0.78f, -1.4f}};
        for (const auto& spot : spots) {
            engine::Vec3 mount{spot[0], 0.41f, spot[1]};
            mounts.push_back({mount, {1, 0, 0, 0}});
            contacts.push_back({.hit = true, .distance = 0.405f, .point = {spot[0], 0, spot[1]}});
        }
    }
};

}  // namespace

/// One physics step of the driving model (engine, gearbox, four wheels, tyres) at a step of range(0) ms; the tyres
/// and engine take 1 ms substeps, so a 20 ms step does ten times the tyre work of a 2 ms one.
static void CarModelStep(benchmark::State& state) {
    RollingSaloon car;
    float step = static_cast<float>(state.range(0)) / 1000;
    CarInput input{.throttle = 0.6f, .steer = 0.2f};
    for (auto _ : state) {
        car.model.Step(input, car.body, car.mounts, car.contacts, step);
        benchmark::DoNotOptimize(car.model.Forces().data());
    }
    state.counters["rpm"] = car.model.Drive().Rpm();
    state.counters["spinFL"] = car.model.Wheel(0).spin;
}
BENCHMARK(CarModelStep)->Arg(2)->Arg(20);
