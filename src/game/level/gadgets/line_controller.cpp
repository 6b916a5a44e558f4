/*
 * Animates the colour keys of a line's gradient, and separately keeps another line stretched
 * between two transforms. `OnStart` finds the line and starts the routine for the chosen animation
 * type, which then runs until the line is gone. The two morphs build a target with the same key
 * times and blend towards it through `MorphKeys`; the shift keeps its own key list and moves it
 * with `ShiftStep`. The static helpers hold no state and work only on what they are given.
 */
#include "game/level/gadgets/line_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"

namespace {
constexpr float kShuffleWait = 0.5f;  ///< s between shuffles
constexpr float kShiftStep = 0.001f;  ///< of the line a frame
}  // namespace

using Key = engine::ColourGradient::ColourKey;

void LineController::SetSingleColor(engine::LineRenderer& line, engine::Vec3 colour) {
    line.gradient.colours = {{colour, 0}, {colour, 1}};
}

// Keeps the number and times of the keys, unlike `SetSingleColor`, which replaces them with one at
// each end.
void LineController::SetSingleColor3(engine::LineRenderer& line, engine::Vec3 colour) {
    for (Key& key : line.gradient.colours) key.colour = colour;
}

void LineController::AssignGradient(engine::LineRenderer& line, const Keys& keys) {
    Keys sorted = keys;
    // A stable sort keeps keys with equal times in their given order, so a key that lands exactly
    // on 1 stays ahead of the closing seam key.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    line.gradient.colours = sorted;
}

engine::Vec3 LineController::ColorLerpMath(engine::Vec3 from, engine::Vec3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Times come from `from`, and so does the colour of any key that has no partner in `to`.
LineController::Keys LineController::GradientColorKeyLerp(const Keys& from, const Keys& to, float t) {
    Keys blended = from;
    for (size_t i = 0; i < blended.size() && i < to.size(); ++i)
        blended[i].colour = ColorLerpMath(from[i].colour, to[i].colour, t);
    return blended;
}

engine::Vec3 LineController::RandomColor() {
    return {engine::Random::Value(), engine::Random::Value(), engine::Random::Value()};
}

LineController::Keys LineController::GenerateRandomColorKeys(const Keys& like) {
    Keys made = like;
    for (Key& key : made) key.colour = RandomColor();
    return made;
}

// Prepares a list for `ShiftStep`, which discards the first and last keys: the copy is lost in
// place of the real first key.
void LineController::AddInitialCopy(Keys& keys) {
    if (!keys.empty()) keys.insert(keys.begin(), {keys.front().colour, 0});
}

void LineController::RemoveFirstAndLast(Keys& keys) {
    if (!keys.empty()) keys.erase(keys.begin());
    if (!keys.empty()) keys.pop_back();
}

// The seam lies in the gap that runs from the highest key over the end of the line to the lowest.
// With keys at 0.9 and 0.3 the gap is 0.4 and the end is 0.1 into it, so the seam takes a quarter
// of the low colour and three quarters of the high one.
engine::Vec3 LineController::GetIntersectionColor(const Key& low, const Key& high) {
    const float share = std::clamp((1 - high.time) / (low.time - high.time + 1), 0.0f, 1.0f);
    return high.colour + (low.colour - high.colour) * share;
}

void LineController::ShiftStep(Keys& keys, float step) {
    // Removes the seam keys of the previous call; left in, they would drift along as if they were
    // real keys.
    RemoveFirstAndLast(keys);
    if (keys.empty()) return;
    for (Key& key : keys) {
        key.time += step;
        // A key leaving the end comes back at the start: 0.9995 plus 0.001 becomes 0.0005. The
        // list is then no longer in time order, hence the search for the lowest and highest below.
        if (key.time > 1) key.time -= 1;
    }
    const Key* low = &keys.front();
    const Key* high = &keys.front();
    for (const Key& key : keys) {
        if (key.time < low->time) low = &key;
        if (key.time > high->time) high = &key;
    }
    // Worked out before the insertion, because `low` and `high` point into the vector and
    // inserting may move its contents.
    const engine::Vec3 seam = GetIntersectionColor(*low, *high);
    keys.insert(keys.begin(), {seam, 0});
    keys.push_back({seam, 1});
}

// Both ends are included: five points from 0 to 10 fall on 0, 2.5, 5, 7.5 and 10. A single point
// is just `from`, which avoids dividing by zero, and a count of zero or less gives an empty line.
std::vector<engine::Vec3> LineController::MakeLine(engine::Vec3 from, engine::Vec3 to, int count) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back(count == 1 ? from
                                    : from + (to - from) * (static_cast<float>(i) / static_cast<float>(count - 1)));
    return points;
}

void LineController::DrawTestLine() {
    constexpr int kTestPoints = 100;
    constexpr float kTestHalfLength = 5;  ///< m
    if (engine::LineRenderer* line = myLineRenderer.Get())
        line->positions = MakeLine({-kTestHalfLength, 0, 0}, {kTestHalfLength, 0, 0}, kTestPoints);
}

void LineController::OnStart() {
    if (!myLineRenderer) myLineRenderer = Owner().Get<engine::LineRenderer>();
    if (!myLineRenderer) return;
    switch (myAnimationType) {
        case AnimationType::None:
            break;
        case AnimationType::SingleColorMorph:
            StartRoutine(SingleColorMorph());
            break;
        case AnimationType::MultiColorMorph:
            StartRoutine(MultiColorMorph());
            break;
        case AnimationType::Shuffle:
            StartRoutine(ShuffleColors());
            break;
        case AnimationType::Shift:
            StartRoutine(ShiftColors());
            break;
    }
}

// Each routine looks its line up again after every wait: the line may live on another object and be gone.

engine::Routine LineController::MorphKeys(const Keys& initial, const Keys& target) {
    // `initial` and `target` are references, so they must outlive the routine; both callers hold
    // them as locals while they await it. Time advances before the blend, so the last pass reaches
    // or passes `morphTime`, and the clamp in `ColorLerpMath` lands it exactly on the target.
    for (float t = 0; t < morphTime;) {
        t += engine::Time::Delta();
        if (engine::LineRenderer* drawn = myLineRenderer.Get())
            drawn->gradient.colours = GradientColorKeyLerp(initial, target, t / morphTime);
        co_await engine::NextFrame();
    }
    // Guarantees a wait even when `morphTime` is zero and the loop never runs; without it the
    // endless callers would spin within one frame.
    co_await engine::NextFrame();
}

engine::Routine LineController::SingleColorMorph() {
    if (engine::LineRenderer* line = myLineRenderer.Get()) {
        const Keys& keys = line->gradient.colours;
        SetSingleColor2(*line, keys.empty() ? engine::Vec3(1) : keys.front().colour);
    }
    for (;;) {
        const engine::LineRenderer* line = myLineRenderer.Get();
        if (!line) co_return;
        // A copy, since `MorphKeys` overwrites the line's gradient while still blending from these
        // colours.
        const Keys initial = line->gradient.colours;
        Keys target = initial;
        const engine::Vec3 colour = RandomColor();
        for (Key& key : target) key.colour = colour;
        co_await MorphKeys(initial, target);
    }
}

engine::Routine LineController::MultiColorMorph() {
    for (;;) {
        const engine::LineRenderer* line = myLineRenderer.Get();
        if (!line) co_return;
        const Keys initial = line->gradient.colours;
        const Keys target = GenerateRandomColorKeys(initial);
        co_await MorphKeys(initial, target);
    }
}

engine::Routine LineController::ShuffleColors() {
    for (;;) {
        engine::LineRenderer* line = myLineRenderer.Get();
        if (!line) co_return;
        Keys& keys = line->gradient.colours;
        const int count = static_cast<int>(keys.size());
        // Only colours change places, the key times stay. With fewer than two keys there is
        // nothing to swap, but the routine still waits and looks again.
        for (int i = 0; i < count && count >= 2; ++i)
            std::swap(keys[static_cast<size_t>(i)].colour,
                      keys[static_cast<size_t>(engine::Random::Range(0, count - 1))].colour);
        co_await engine::Seconds(kShuffleWait);
    }
}

engine::Routine LineController::ShiftColors() {
    const engine::LineRenderer* start = myLineRenderer.Get();
    if (!start) co_return;
    // This list lives on between frames in shifted order, while the line gets a sorted copy. At
    // 0.001 a frame a colour travels the full length in 1000 frames, so the speed follows the
    // frame rate.
    Keys keys = start->gradient.colours;
    AddInitialCopy(keys);
    for (;;) {
        engine::LineRenderer* line = myLineRenderer.Get();
        if (!line) co_return;
        ShiftStep(keys, kShiftStep);
        AssignGradient(*line, keys);
        co_await engine::NextFrame();
    }
}

void lineWorldTwoPos::assign(engine::Transform& first, engine::Transform& second) {
    p = {engine::Ref<engine::Transform>(&first), engine::Ref<engine::Transform>(&second)};
}

void lineWorldTwoPos::OnLateFrame() {
    const engine::Transform* first = p[0].Get();
    const engine::Transform* second = p[1].Get();
    engine::LineRenderer* drawn = line.Get();
    // If either end or the line is gone, the line keeps the points it had last.
    if (!first || !second || !drawn) return;
    pos = {first->Position(), second->Position()};
    drawn->positions = {pos[0], pos[1]};
}
