#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"
#include "engine/scene/resources.h"

using namespace content;

/// Reading and checking the whole catalogue file, as the game does once at start: it must not slow start-up.
static void ReadTheCatalogue(benchmark::State& state) {
    std::optional<std::string> text = engine::Resources::ReadText("cars/catalogue.json");
    if (!text) {
        state.SkipWithError("the catalogue file is missing");
        return;
    }
    size_t cars = 0;
    for (auto _ : state) cars = ReadCatalogue(*text).records.size();
    state.counters["cars"] = static_cast<double>(cars);
}
BENCHMARK(ReadTheCatalogue)->Unit(benchmark::kMillisecond);

/// Generating one car's panels, nets, interior and wheels, as its template does the first time the car is driven.
static void GenerateACar(benchmark::State& state) {
    const CarDescription* body = FindCarBody(static_cast<int>(state.range(0)));
    if (!body) {
        state.SkipWithError("no such car");
        return;
    }
    int triangles = 0;
    for (auto _ : state) triangles = GenerateCarGeometry(*body).TriangleCount();
    state.counters["triangles"] = triangles;
}
BENCHMARK(GenerateACar)->Arg(24)->Arg(11)->Arg(0)->Unit(benchmark::kMillisecond);

/// Generating every car of the catalogue in turn, as a first drive of each would.
static void GenerateEveryCar(benchmark::State& state) {
    int cars = 0;
    for (auto _ : state) {
        cars = 0;
        for (int id = 0; const CarDescription* body = FindCarBody(id); ++id, ++cars)
            benchmark::DoNotOptimize(GenerateCarGeometry(*body).TriangleCount());
    }
    state.counters["cars"] = cars;
}
BENCHMARK(GenerateEveryCar)->Unit(benchmark::kMillisecond);
