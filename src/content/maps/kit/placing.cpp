/*
 * Turns distances along a Road into ramps, side tracks and spawn slots, and tests points against
 * roads. The functions lean on Road's own path queries, so their results follow its centre line
 * and style.
 */
#include "content/maps/kit/placing.h"

#include <cmath>

namespace content::kit {

engine::Vec3 OnGround(const HeightGrid& ground, engine::Vec2 xz) { return {xz.x, ground.Sample(xz), xz.y}; }

bool NearAnyRoad(const std::vector<const Road*>& roads, engine::Vec2 xz, float clearance) {
    for (const Road* road : roads) {
        Path::Nearest nearest = road->Centre().Closest(xz);
        // The offset is signed, so abs covers both sides: with 9 m of width, 1.2 m shoulders and 3
        // m of clearance, points under 8.7 m count as near.
        if (std::abs(nearest.across) < road->Style().width * 0.5f + road->Style().shoulder + clearance) return true;
    }
    return false;
}

RampShape RampOn(const Road& road, float distance, float across, float length, float angle, bool kicker) {
    engine::Vec3 at = road.PointAt(distance, across);
    return {
        .at = at, .heading = road.HeadingAt(distance), .length = length, .width = 5, .angle = angle, .kicker = kicker};
}

Path Branch(const Road& from, const std::vector<engine::Vec2>& points) {
    // `points` must not be empty: its first point picks the side, and one exactly on the centre
    // line counts as right.
    Path::Nearest nearest = from.Centre().Closest(points.front());
    float side = nearest.across < 0 ? -1.0f : 1.0f;
    float edge = from.Style().width * 0.5f + from.Style().shoulder;
    engine::Vec3 start = from.PointAt(nearest.along, side * edge),
                 out = from.PointAt(nearest.along, side * (edge + 30));
    // The second point lies 30 m straight out from the first, so the curve sets off square to the
    // road.
    std::vector<engine::Vec2> line = {{start.x, start.z}, {out.x, out.z}};
    line.insert(line.end(), points.begin(), points.end());
    return Path(line);
}

SpawnSlot SlotOn(const Road& road, const HeightGrid& ground, float distance, float lift) {
    engine::Vec3 at = road.PointAt(distance, 0);
    return {.at = OnGround(ground, {at.x, at.z}) + engine::Vec3(0, lift, 0), .heading = road.HeadingAt(distance)};
}

}  // namespace content::kit
