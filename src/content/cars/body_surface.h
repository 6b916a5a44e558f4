#pragma once

// The outer skin of a car body as one smooth surface over two parameters: z along the car (tail to nose) and s around
// its cross-section (0 at the left sill, up the left side, over the top, 1 at the right sill). Every panel of the
// car is a region of this surface, and UV = (s, z along the length) lays all of them out without overlap.

#include "content/cars/car_description.h"
#include "content/cars/profile_curve.h"

namespace content {

class BodySurface {
public:
    explicit BodySurface(const CarDescription& car);

    /// A point on the skin; s is clamped to 0..1, z to the body's length.
    engine::Vec3 Point(float z, float s) const;
    /// The outward unit normal.
    engine::Vec3 Normal(float z, float s) const;
    struct Sample {
        engine::Vec3 point, normal;
    };
    /// `Point` and `Normal` at once, the same to the bit, for less than the two cost apart.
    Sample PointAndNormal(float z, float s) const;
    engine::Vec2 Uv(float z, float s) const;

    /// Where the side (sill to belt) ends and the top (belt over to belt) begins.
    float SideEnd() const { return sideEnd_; }
    /// s of a height fraction up the left side (0 sill, 1 belt), and of a place across the top (0 left belt,
    /// 0.5 centre, 1 right belt).
    float SideS(float fraction) const { return fraction * sideEnd_; }
    float TopS(float across) const { return sideEnd_ + across * (1 - 2 * sideEnd_); }

    float Tail() const { return tail_; }
    float Nose() const { return nose_; }
    float TopHeight(float z) const { return top_(z); }
    float BeltHeight(float z) const { return belt_(z); }
    float BottomHeight(float z) const;
    float HalfWidth(float z) const { return halfWidth_(z); }

private:
    /// The outline of the cross-section at one place along the car: what every point around it is made from.
    struct Station {
        float z, belt, halfWidth, lowest, bottom, exponent, top, topHalfWidth;
    };
    Station StationAt(float z) const;
    engine::Vec3 PointAt(const Station& station, float s) const;
    Sample PointAndNormal(const Station& station, float z, float s) const;

    const CarDescription car_;
    float tail_, nose_;
    float sideEnd_ = 0.2f;
    ProfileCurve top_, belt_, sill_, halfWidth_, topHalfWidth_, roundness_;
};

}  // namespace content
