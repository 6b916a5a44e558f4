#pragma once

/// The paint shop's tabs.
enum class PaintType { None = -1, Main = 0, Decals = 1, Body = 2, Text = 3, Plate = 4, Rims = 5 };
/// The panels a tab opens over itself.
enum class SubPaintType { None = 0, SelectDecals = 1 };
