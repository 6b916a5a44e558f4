#include "content/bots/race_start.h"

#include "engine/math/units.h"
#include "engine/scene/object.h"
#include "game/scenarios/race/hot_start.h"

namespace content {

namespace {
constexpr float kLaunchKmh = 60;  ///< what the car crosses the start line at
}

HotStart& AddRaceHotStart(engine::Object& holder) {
    return holder.Add<HotStart>(
        [](HotStart& start) { start._startForce = kLaunchKmh / engine::kKmhPerMetrePerSecond; });
}

}  // namespace content
