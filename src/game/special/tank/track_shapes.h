#pragma once

// The loop shapes of the tank's track belts, in the belt root's plane: h the height within the loop, a the place
// along the tank (forward +), angle the piece's tilt in degrees (0 along +a, 90 up along +h).

#include <vector>

namespace tank {

struct BeltPose {
    float h = 0;
    float a = 0;
    float angle = 0;
};

/// A front arc, an upper run, a rear arc and a lower run; the arcs' radii follow from their step angles.
struct ArcLoopShape {
    float spacing = 0.25f;         ///< m between pieces (at least 0.01)
    int straightPieces = 16;       ///< per straight run
    float frontArcStepAngle = 15;  ///< degrees per piece (at least 1)
    float rearArcStepAngle = 15;
};
std::vector<BeltPose> ArcLoop(const ArcLoopShape& shape);

/// A trapezoid: a long top, a shorter bottom, two slopes and rounded corners.
struct TrapezoidShape {
    float length = 6;  ///< m of the top (at least 0.1)
    float lowerHeight = 0, upperHeight = 1.2f;
    float frontInset = 0.55f, rearInset = 0.55f;  ///< m the bottom's ends lie inside the top's
    int lowerPieces = 24, upperPieces = 18, frontSlopePieces = 5, rearSlopePieces = 5;
    float cornerRadius = 0.25f;  ///< m; 0 or less for sharp corners
    int cornerPieces = 4;
};
std::vector<BeltPose> TrapezoidProfile(const TrapezoidShape& shape);

}  // namespace tank
