/*
 * Lays out belt pieces as closed loops of poses in the (h, a) plane, one pose per piece, in loop
 * order. ArcLoop joins two half circles by optional straight runs, going back along the top and
 * forward along the bottom. TrapezoidProfile walks four sides with curved corners in the opposite
 * sense, forward along the top. Both clamp poor input instead of failing, and straight-run pieces
 * sit at the middle of their share of the run.
 */
#include "game/special/tank/track_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/math/numbers.h"

namespace tank {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kChordHalfStep = 0.01f;  ///< of the corner curve's parameter, either side of a piece

float Degrees(float radians) { return radians * 180 / kPi; }
float Radians(float degrees) { return degrees * kPi / 180; }

int Segments(float stepAngle) {
    // The step is at least 1 degree, so a half circle has at most 180 segments; a step of 15 gives
    // 12.
    const int segments = engine::RoundToInt(180.0 / std::max(stepAngle, 1.0f));
    return segments < 2 ? 1 : segments;
}

int AtLeastOne(int pieces) { return pieces < 2 ? 1 : pieces; }

float AngleOf(glm::vec2 from, glm::vec2 to) { return Degrees(std::atan2(to.x - from.x, to.y - from.y)); }

}  // namespace

std::vector<BeltPose> ArcLoop(const ArcLoopShape& shape) {
    const float s = std::max(shape.spacing, 0.01f);
    const int front = Segments(shape.frontArcStepAngle), rear = Segments(shape.rearArcStepAngle);
    // Sides of length s touch a circle of this radius at their middles, so neighbouring pieces
    // meet end to end. For s = 0.25 and 12 segments: 0.25 / (2 tan 7.5°), about 0.95 m.
    const float fr = s / (2 * std::tan(Radians(180.0f / front) / 2));
    const float rr = s / (2 * std::tan(Radians(180.0f / rear) / 2));
    const float height = fr - rr;
    const int n = std::max(shape.straightPieces, 0);
    bool straights = n > 0;
    float slope = 0, run = 0;
    if (straights) {
        const float l0 = s * static_cast<float>(n);
        // A run shorter than the difference in radii cannot bridge it, and asin would leave its
        // range. The arcs then stand one spacing apart with no runs.
        if (std::fabs(height) > l0) {
            straights = false;
        } else {
            slope = std::asin(height / l0);
            // This is the run's length along a; a level run would divide 0 by 0, so it takes the
            // full length. A height of 0.5 over 4 m gives a slope of about 7.2 degrees and a run
            // of about 3.97.
            run = std::fabs(slope) <= 1e-7f ? l0 : height / std::tan(slope);
        }
    }
    std::vector<BeltPose> poses;
    // Both ends are included, so the arc has one more pose than segments, from the bottom at angle
    // 0 to the top at 180.
    for (int i = 0; i <= front; ++i) {
        const float phi = Radians(static_cast<float>(i) * 180.0f / front);
        poses.push_back({fr * (1 - std::cos(phi)), fr * std::sin(phi), Degrees(phi)});
    }
    if (straights)
        for (int i = 0; i < n; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / n;
            // The extra s / 2 keeps the spacing across the joint: on a level run the first piece
            // lies at a = -s, one spacing behind the arc's last piece at 0.
            poses.push_back({2 * fr - height * t, -(run * t + s / 2), Degrees(slope) + 180});
        }
    for (int i = 0; i <= rear; ++i) {
        const float psi = Radians(static_cast<float>(i) * 180.0f / rear);
        poses.push_back({fr + rr * std::cos(psi), -rr * std::sin(psi) - (s + run), Degrees(psi) + 180});
    }
    if (straights)
        for (int i = 0; i < n; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / n;
            // The last piece of a level run ends at a = -s, one spacing short of the front arc's
            // first pose, which closes the loop.
            poses.push_back({fr - rr - height * t, run * t - (s / 2 + run), -Degrees(slope)});
        }
    return poses;
}

std::vector<BeltPose> TrapezoidProfile(const TrapezoidShape& shape) {
    const float lp = std::max(shape.length, 0.1f);
    // Corners as (h, a), in loop order: top rear, top front, bottom front, bottom rear.
    const glm::vec2 corners[4] = {{shape.upperHeight, -lp},
                                  {shape.upperHeight, 0},
                                  {shape.lowerHeight, -std::max(shape.frontInset, 0.0f)},
                                  {shape.lowerHeight, std::max(shape.rearInset, 0.0f) - lp}};
    const int pieces[4] = {shape.upperPieces, shape.frontSlopePieces, shape.lowerPieces, shape.rearSlopePieces};
    const float r = std::max(shape.cornerRadius, 0.0f);
    const int cornerPieces = r == 0 ? 0 : AtLeastOne(shape.cornerPieces);
    float cut[4];
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 previous = corners[(k + 3) % 4], next = corners[(k + 1) % 4];
        // Each cut takes at most 45% of either adjoining side, so the two cuts on a side never
        // overlap. The default slopes are about 1.32 m long and allow 0.59, so the radius of 0.25
        // stands.
        cut[k] = std::min({r, 0.45f * glm::distance(corners[k], previous), 0.45f * glm::distance(corners[k], next)});
    }
    auto toward = [](glm::vec2 from, glm::vec2 to, float distance) {
        const glm::vec2 d = to - from;
        const float length = glm::length(d);
        return length > 0 ? from + d * (distance / length) : from;
    };
    std::vector<BeltPose> poses;
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        const glm::vec2 start = toward(corners[side], corners[next], cut[side]);
        const glm::vec2 end = toward(corners[next], corners[side], cut[next]);
        const float angle = AngleOf(start, end);
        // A count below 2 still gives one piece, so no side is left empty.
        const int n = AtLeastOne(pieces[side]);
        for (int k = 0; k < n; ++k) {
            const glm::vec2 p = start + (end - start) * ((static_cast<float>(k) + 0.5f) / n);
            poses.push_back({p.x, p.y, angle});
        }
        if (cornerPieces == 0) continue;
        const glm::vec2 out = toward(corners[next], corners[(next + 1) % 4], cut[next]);
        // The corner point is the control point, so the curve leaves one side and joins the next
        // along their own directions.
        auto bezier = [&](float t) { return (1 - t) * (1 - t) * end + 2 * (1 - t) * t * corners[next] + t * t * out; };
        for (int k = 0; k < cornerPieces; ++k) {
            const float t = (static_cast<float>(k) + 0.5f) / cornerPieces;
            const glm::vec2 p = bezier(t);
            // The tilt comes from a short chord around the piece; the clamp matters only with more
            // than 50 corner pieces, when t comes within a half step of an end.
            const float chord = AngleOf(bezier(std::clamp(t - kChordHalfStep, 0.0f, 1.0f)),
                                        bezier(std::clamp(t + kChordHalfStep, 0.0f, 1.0f)));
            poses.push_back({p.x, p.y, chord});
        }
    }
    return poses;
}

}  // namespace tank
