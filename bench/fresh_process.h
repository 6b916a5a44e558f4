#pragma once

// Benchmarks that time the game's own start, which a process does once: each runs in a fresh process of its own.

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

using Shape = std::function<void(benchmark::internal::Benchmark&)>;

/// Registers `run` under `name` to be timed in a process in which nothing else has run: when the whole suite runs,
/// it runs after the others, in a new process of this program, and its figure joins the same table. `shape` sets its
/// unit and iterations as on a benchmark of the suite. Returns true, for a static initialiser.
bool InFreshProcess(const char* name, void (*run)(benchmark::State&), Shape shape);

}  // namespace bench
