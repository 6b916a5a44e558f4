#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"

/// Animates the colours of a line (neon strips, light trails): one colour morphing to random ones, every key
/// morphing, the keys' colours shuffled, or the whole gradient scrolling endlessly along the line.
class LineController : public engine::Component {
public:
    enum class AnimationType : int { None, SingleColorMorph, MultiColorMorph, Shuffle, Shift };
    using Keys = std::vector<engine::ColourGradient::ColourKey>;

    AnimationType myAnimationType = AnimationType::None;
    engine::Ref<engine::LineRenderer> myLineRenderer;
    float morphTime = 2;  ///< s a morph takes

    static void SetSingleColor(engine::LineRenderer& line, engine::Vec3 colour);
    static void SetSingleColor2(engine::LineRenderer& line, engine::Vec3 colour) { SetSingleColor(line, colour); }
    /// Every key's colour replaced, their times kept.
    static void SetSingleColor3(engine::LineRenderer& line, engine::Vec3 colour);
    static void AssignGradient(engine::LineRenderer& line, const Keys& keys);
    static Keys GradientColorKeyLerp(const Keys& from, const Keys& to, float t);
    static Keys GenerateRandomColorKeys(const Keys& like);
    static engine::Vec3 RandomColor();
    static engine::Vec3 ColorLerpMath(engine::Vec3 from, engine::Vec3 to, float t);
    static void AddInitialCopy(Keys& keys);
    static void RemoveFirstAndLast(Keys& keys);
    /// The colour where a scrolled gradient wraps from its last key (`high`) back to its first (`low`).
    static engine::Vec3 GetIntersectionColor(const engine::ColourGradient::ColourKey& low,
                                             const engine::ColourGradient::ColourKey& high);
    /// One frame of the scroll: keys moved along by `step`, wrapped, and seamed at both ends.
    static void ShiftStep(Keys& keys, float step);
    /// `count` points evenly from `from` to `to`, both included.
    static std::vector<engine::Vec3> MakeLine(engine::Vec3 from, engine::Vec3 to, int count);
    void DrawTestLine();

private:
    void OnStart() override;
    /// Blends the line's keys from `initial` to `target` over `morphTime`, then waits a frame.
    engine::Routine MorphKeys(const Keys& initial, const Keys& target);
    engine::Routine SingleColorMorph();
    engine::Routine MultiColorMorph();
    engine::Routine ShuffleColors();
    engine::Routine ShiftColors();
};

/// A straight line between two objects, kept on them after every frame (the node view's beams).
class lineWorldTwoPos : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> line;
    std::array<engine::Ref<engine::Transform>, 2> p;
    std::array<engine::Vec3, 2> pos{};

    void assign(engine::Transform& first, engine::Transform& second);

private:
    void OnLateFrame() override;
};
