#include "engine/animation/two_bone_ik.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace engine {

namespace {
constexpr float kStraightMargin = 1e-4f;  ///< relative: a limb never quite locks straight, so the bend stays defined

/// The unit vector at right angles to `axis` nearest to `hint`; zero when `hint` lies along `axis`.
Vec3 Perpendicular(Vec3 axis, Vec3 hint) { return Normalised(hint - axis * glm::dot(hint, axis)); }
}  // namespace

Quat RotationBetween(Vec3 from, Vec3 to) {
    Vec3 a = Normalised(from), b = Normalised(to);
    if (a == Vec3(0) || b == Vec3(0)) return Quat(1, 0, 0, 0);
    return glm::rotation(a, b);
}

TwoBoneSolution SolveTwoBone(Vec3 root, Vec3 middle, Vec3 end, Vec3 target, Vec3 pole) {
    float upperLength = glm::length(middle - root);
    float lowerLength = glm::length(end - middle);
    float reach = upperLength + lowerLength;
    float shortest = std::abs(upperLength - lowerLength);
    Vec3 toTarget = target - root;
    float distance = glm::length(toTarget);
    Vec3 direction = Normalised(toTarget);
    if (direction == Vec3(0)) direction = Normalised(end - root);
    if (direction == Vec3(0)) direction = kForward;

    TwoBoneSolution solution;
    solution.reached = distance <= reach && distance >= shortest;
    float margin = kStraightMargin * std::max(reach, 1e-6f);
    float solved = std::clamp(distance, shortest + margin, std::max(reach - margin, shortest + margin));
    // The bend goes towards the pole, else keeps the side the middle joint is on now, else any side.
    Vec3 bend = Perpendicular(direction, pole - root);
    if (bend == Vec3(0)) bend = Perpendicular(direction, middle - root);
    if (bend == Vec3(0)) bend = Perpendicular(direction, std::abs(direction.y) < 0.9f ? kUp : kRight);

    // Law of cosines: the angle at the root between the target line and the upper bone.
    float cosine =
        upperLength > 0 && solved > 0
            ? (upperLength * upperLength + solved * solved - lowerLength * lowerLength) / (2 * upperLength * solved)
            : 1;
    cosine = std::clamp(cosine, -1.0f, 1.0f);
    float sine = std::sqrt(1 - cosine * cosine);
    solution.middle = root + direction * (upperLength * cosine) + bend * (upperLength * sine);
    Vec3 lowerDirection = Normalised(root + direction * solved - solution.middle);
    solution.end = solution.middle + lowerDirection * lowerLength;
    if (solution.reached) solution.end = target;
    return solution;
}

void TwoBoneIk::Solve() {
    if (!upper || !lower || !end || !target || weight <= 0) return;
    float w = std::min(weight, 1.0f);
    Vec3 root = upper->Position();
    Vec3 middle = lower->Position();
    Vec3 tip = end->Position();
    Vec3 goal = glm::mix(tip, target->Position(), w);
    TwoBoneSolution solution = SolveTwoBone(root, middle, tip, goal, pole ? pole->Position() : root);

    upper->SetRotation(RotationBetween(middle - root, solution.middle - root) * upper->Rotation());
    Vec3 movedTip = end->Position();
    Vec3 movedMiddle = lower->Position();
    lower->SetRotation(RotationBetween(movedTip - movedMiddle, solution.end - movedMiddle) * lower->Rotation());
    if (rotationWeight > 0)
        end->SetRotation(glm::slerp(end->Rotation(), target->Rotation(), std::min(rotationWeight, 1.0f) * w));
}

}  // namespace engine
