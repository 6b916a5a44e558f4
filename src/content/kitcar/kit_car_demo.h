#pragma once

namespace content {

/// The name the kit car's demo scene is opened by.
inline constexpr char kKitCarDemoScene[] = "Kit Car Demo";

/// "Kit Car Demo": a proving ground for the kit car, a front-driven hatchback with its own engine, gears, ABS,
/// dust, burnout smoke, skid marks, signal lamps and dashboard: a 2 km straight, a skid pad, grass, a gravel patch
/// and a concrete apron that no ground of the car names.
void RegisterKitCarDemo();

}  // namespace content
