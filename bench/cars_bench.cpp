#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"
#include "engine/math/hash.h"
#include "engine/render/mesh.h"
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

namespace {

/// Every drawn vertex, normal, texture coordinate and triangle of a car's parts and its hull, to the bit: a change
/// meant only to make the generator faster must leave it as it was.
void AddGeometry(engine::Fnv1a& hash, const CarGeometry& geometry) {
    auto addVectors = [&hash](const auto& list) {
        hash.Add(list.size());
        for (const auto& v : list)
            for (int i = 0; i < v.length(); ++i) hash.AddBits(v[i]);
    };
    for (const CarPart& part : geometry.parts) {
        hash.AddBytes(part.name);
        if (!part.mesh) continue;
        addVectors(part.mesh->positions);
        addVectors(part.mesh->normals);
        addVectors(part.mesh->uvs);
        addVectors(part.mesh->uvs2);
        for (const auto& indices : part.mesh->subMeshes) {
            hash.Add(indices.size());
            for (uint32_t index : indices) hash.Add(index);
        }
    }
    addVectors(geometry.hullPoints);
}

}  // namespace

/// Generating every car of the catalogue in turn, as a first drive of each would. The label gives a hash of all
/// that was made, from one more pass outside the timing.
static void GenerateEveryCar(benchmark::State& state) {
    int cars = 0;
    for (auto _ : state) {
        cars = 0;
        for (int id = 0; const CarDescription* body = FindCarBody(id); ++id, ++cars)
            benchmark::DoNotOptimize(GenerateCarGeometry(*body).TriangleCount());
    }
    state.counters["cars"] = cars;
    engine::Fnv1a hash;
    for (int id = 0; const CarDescription* body = FindCarBody(id); ++id) AddGeometry(hash, GenerateCarGeometry(*body));
    state.SetLabel("geometry hash " + std::to_string(hash.value));
}
BENCHMARK(GenerateEveryCar)->Unit(benchmark::kMillisecond);
