#pragma once

struct PlayerProgress;

/// Brings a loaded tree of an older format version up to the current one, step by step from its stored `Version`.
/// Versions above the current one, and negative ones, are left alone.
void TryToMigrateData(PlayerProgress& progress);
