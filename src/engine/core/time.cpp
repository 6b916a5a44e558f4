/*
 * Holds the one clock state that the runtime writes through `TimeStateForRuntime` and game code
 * reads through `Time`. The wall clock either follows the system or runs from a set moment on
 * unscaled time.
 */
#include "engine/core/time.h"

#include "engine/math/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

static TimeState state;
TimeState& TimeStateForRuntime() { return state; }

namespace Time {
float Delta() { return state.inPhysics ? state.physicsStep : state.delta; }
float UnscaledDelta() { return state.unscaledDelta; }
double Now() { return state.now; }
double Unscaled() { return state.unscaled; }
float Scale() { return state.scale; }
// NaN and infinity fall back to 1, as `clamp` would let NaN through.
void SetScale(float scale) { state.scale = std::isfinite(scale) ? std::clamp(scale, 0.0f, 100.0f) : 1.0f; }
float PhysicsStep() { return state.physicsStep; }
int PhysicsStepsIn(float seconds) {
    float step = state.physicsStep;
    // The negated comparisons also catch NaN. With a step of 0.02, 0.056 s is 2.8 steps and gives
    // 3, while 0.01 s gives 1.
    if (!(step > 0) || !(seconds > step)) return 1;
    return std::max(1, static_cast<int>(std::lround(seconds / step)));
}
void SetPhysicsStep(float seconds) {
    if (std::isfinite(seconds)) state.physicsStep = std::clamp(seconds, 0.0005f, 0.1f);
}
double PhysicsTime() { return state.physicsTime; }
int64_t FrameCount() { return state.frameCount; }
int64_t PhysicsStepCount() { return state.physicsStepCount; }
bool InPhysicsStep() { return state.inPhysics; }
}  // namespace Time

double ExactSeconds(float seconds) {
    // The physics loop asks this of the same step before every step and timer: the last answer is kept, by the
    // float's bits (so that 0 and -0 are not taken for one another).
    thread_local uint32_t lastBits = std::bit_cast<uint32_t>(0.0f);
    // Zero bits and zero seconds already match, so the first call needs no special case.
    thread_local double lastSeconds = 0;
    if (std::bit_cast<uint32_t>(seconds) != lastBits) {
        lastBits = std::bit_cast<uint32_t>(seconds);
        lastSeconds = DecimalOf(seconds);
    }
    return lastSeconds;
}

namespace Clock {
static std::optional<TimePoint> setAt;
static double setAtUnscaled = 0;

TimePoint Now() {
    if (!setAt) return std::chrono::system_clock::now();
    // Set at unscaled 10 s and read at 12.5 s, the clock shows the set time plus 2.5 s.
    auto elapsed = std::chrono::duration<double>(state.unscaled - setAtUnscaled);
    return *setAt + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}
void Set(TimePoint now) {
    setAt = now;
    setAtUnscaled = state.unscaled;
}
void UseSystem() { setAt.reset(); }
}  // namespace Clock

}  // namespace engine
