/*
 * Turns a car's measurements into a skin that can be asked for a point, normal or UV at a place
 * (z, s). The constructor lays curves along z for heights, half widths and roundness; StationAt
 * reads them at one z, and PointAt bends that cross-section into a position for s. PointAndNormal
 * differences neighbouring points, so a change to the shape reaches the normals by itself.
 */
#include "content/cars/body_surface.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using engine::Vec3;

namespace content {

static constexpr float kPi = 3.14159265f;
static constexpr float kArchGap = 0.06f;   ///< metres between tyre and wheel arch
static constexpr float kSillTuck = 0.05f;  ///< metres the side draws in at the sill

BodySurface::BodySurface(const CarDescription& c) : car_(c), tail_(c.Tail()), nose_(c.Nose()) {
    float w = c.width / 2;
    float ws = c.windscreenBase, rf = c.roofFront, rr = c.roofRear, rw = c.rearWindowBase;
    // For the default car tail_ is -2.33 and nose_ 2.27, so the roof peaks at z -0.28. The fixed
    // offsets keep the knots in rising z only while the description leaves room for them, here a
    // rear window base ahead of tail_ + 0.22.
    top_ = ProfileCurve({{tail_, c.tailHeight},
                         {tail_ + 0.22f, c.deckHeight - 0.01f},
                         {rw, c.deckHeight},
                         {rr, c.height - 0.025f},
                         {(rr + rf) / 2, c.height},
                         {rf, c.height - 0.02f},
                         {ws, c.hoodHeight},
                         {nose_ - 0.3f, c.noseHeight + 0.05f},
                         {nose_, c.noseHeight}});
    belt_ = ProfileCurve({{tail_, c.tailHeight - 0.12f},
                          {rw, c.deckHeight - 0.07f},
                          {rw + 0.2f, c.beltHeight + 0.02f},
                          {ws - 0.1f, c.beltHeight - 0.01f},
                          {ws + 0.2f, c.hoodHeight - 0.08f},
                          {nose_, c.noseHeight - 0.12f}});
    sill_ = ProfileCurve({{tail_, c.sillHeight - 0.06f},
                          {tail_ + 0.35f, c.sillHeight - 0.02f},
                          {tail_ + 0.6f, c.sillHeight},
                          {nose_ - 0.6f, c.sillHeight},
                          {nose_ - 0.35f, c.sillHeight - 0.04f},
                          {nose_, c.sillHeight - 0.08f}});
    halfWidth_ = ProfileCurve({{tail_, w - 0.11f},
                               {tail_ + 0.12f, w - 0.04f},
                               {tail_ + 0.45f, w},
                               {nose_ - 0.55f, w},
                               {nose_ - 0.15f, w - 0.05f},
                               {nose_, w - 0.14f}});
    float shoulder = 0.12f;
    topHalfWidth_ = ProfileCurve({{tail_, w - shoulder - 0.04f},
                                  {rw, w - shoulder},
                                  {rr, w - c.tumblehome},
                                  {rf, w - c.tumblehome},
                                  {ws, w - shoulder},
                                  {nose_, w - shoulder - 0.06f}});
    // Superellipse exponent of the top: rounder over the cabin, flatter over hood and boot.
    const float k = c.crown;
    roundness_ = ProfileCurve(
        {{tail_, 4.5f * k}, {rw, 4.5f * k}, {rr, 2.6f * k}, {rf, 2.6f * k}, {ws, 4.5f * k}, {nose_, 4.0f * k}});
}

float BodySurface::BottomHeight(float z) const {
    float bottom = sill_(z);
    float archRadius = car_.wheelRadius + kArchGap;
    // Each arch is a circle about the wheel's centre, wheelRadius above the ground: a 0.32 m wheel
    // lifts the edge to 0.70 m right over its axle, and the sill holds from 0.38 m away. On a
    // two-axle car the third entry repeats the rear axle and changes nothing.
    for (float axle : {car_.FrontAxle(), car_.RearAxle(), car_.TandemAxle()}) {
        float dz = z - axle;
        if (std::fabs(dz) < archRadius)
            bottom = std::max(bottom, car_.wheelRadius + std::sqrt(archRadius * archRadius - dz * dz));
    }
    return bottom;
}

BodySurface::Station BodySurface::StationAt(float z) const {
    z = std::clamp(z, tail_, nose_);
    Station at{};
    at.z = z;
    at.belt = belt_(z);
    at.halfWidth = halfWidth_(z);
    at.lowest = BottomHeight(z);
    // Keeps the side at least 5 cm tall where an arch would reach the belt. The uncapped height
    // stays in `lowest`, which PointAndNormal uses to find the middle of the section.
    at.bottom = std::min(at.lowest, at.belt - 0.05f);
    // A smaller exponent gives a boxier section. Halfway from belt to centre (phi 45 degrees) a
    // roundness of 4.5 has already climbed 86% of the way to the crown, one of 2.6 only 77%.
    at.exponent = 2 / roundness_(z);
    at.top = top_(z);
    at.topHalfWidth = topHalfWidth_(z);
    return at;
}

Vec3 BodySurface::PointAt(const Station& at, float s) const {
    s = std::clamp(s, 0.0f, 1.0f);
    float side = s < 0.5f ? -1.0f : 1.0f;
    float u = s < 0.5f ? s : 1 - s;  // distance from the nearest sill in s
    if (u <= sideEnd_) {
        float t = u / sideEnd_;
        // The tuck fades to nothing and the bulge's sine returns to zero at t = 1, so the side
        // ends at halfWidth on the belt, just where the top begins with lift 0. Changing either
        // term's end value would open a seam.
        float x = at.halfWidth - kSillTuck * (1 - t) * (1 - t) + car_.sideBulge * std::sin(kPi * t);
        return {side * x, at.bottom + (at.belt - at.bottom) * t, at.z};
    }
    // Over the top: a superellipse from the belt up to the crown, narrowing with height (tumblehome).
    float across = (u - sideEnd_) / (1 - 2 * sideEnd_);  // 0 at the belt .. 0.5 at the centre
    float phi = kPi * across;                            // 0 .. pi/2
    float c = std::cos(phi), sn = std::sin(phi);
    float lift = std::pow(std::max(sn, 0.0f), at.exponent);
    float height = at.belt + (at.top - at.belt) * lift;
    float width = at.halfWidth + (at.topHalfWidth - at.halfWidth) * lift;
    // At the centre line the rounded cosine can fall a hair below zero, and pow of a negative base
    // with a fractional exponent is NaN, hence the max.
    float x = width * std::pow(std::max(c, 0.0f), at.exponent);
    return {side * x, height, at.z};
}

Vec3 BodySurface::Point(float z, float s) const {
    z = std::clamp(z, tail_, nose_);
    s = std::clamp(s, 0.0f, 1.0f);
    float u = s < 0.5f ? s : 1 - s;
    // Only the side's or the top's outline: a point alone costs no more than it needs.
    Station at{};
    at.z = z;
    at.belt = belt_(z);
    at.halfWidth = halfWidth_(z);
    // This split has to match the one in PointAt: the fields left at zero are those its chosen
    // branch does not read. The formulas must also stay equal to StationAt's, or the two ways to a
    // point would disagree.
    if (u <= sideEnd_) {
        at.bottom = std::min(BottomHeight(z), at.belt - 0.05f);
    } else {
        at.exponent = 2 / roundness_(z);
        at.top = top_(z);
        at.topHalfWidth = topHalfWidth_(z);
    }
    return PointAt(at, s);
}

BodySurface::Sample BodySurface::PointAndNormal(const Station& at, float z, float s) const {
    Vec3 p = PointAt(at, s);
    // Central differences, one-sided at the ends of the ranges; a wider step where the surface pinches.
    for (float step : {0.002f, 0.01f, 0.04f}) {
        float z0 = std::max(tail_, z - step), z1 = std::min(nose_, z + step);
        float s0 = std::max(0.0f, s - step), s1 = std::min(1.0f, s + step);
        // Tail to nose crossed with left to right points outward. The station serves both
        // neighbours in s, as they share its z; the neighbours in z need sections of their own.
        Vec3 n = engine::Normalised(glm::cross(Point(z1, s) - Point(z0, s), PointAt(at, s1) - PointAt(at, s0)));
        if (n == Vec3(0)) continue;
        // Outward: away from the car's centre line.
        float middle = z == at.z ? (at.lowest + at.top) / 2 : (BottomHeight(z) + top_(z)) / 2;
        Vec3 centre(0, middle, p.z);
        return {p, glm::dot(n, p - centre) < 0 ? -n : n};
    }
    Vec3 n = engine::Normalised(Vec3(p.x, 0.3f, 0));
    return {p, n == Vec3(0) ? engine::kUp : n};
}

BodySurface::Sample BodySurface::PointAndNormal(float z, float s) const { return PointAndNormal(StationAt(z), z, s); }

Vec3 BodySurface::Normal(float z, float s) const { return PointAndNormal(z, s).normal; }

// v runs from 0 at the tail to 1 at the nose; nothing is clamped here, so a z off the body gives a
// v outside that range.
Vec2 BodySurface::Uv(float z, float s) const { return {s, (z - tail_) / (nose_ - tail_)}; }

}  // namespace content
