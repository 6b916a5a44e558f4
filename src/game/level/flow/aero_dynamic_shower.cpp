/*
 * Samples the skin with a row of downward rays and turns the hits into the points and colour keys
 * of one line. The main pass runs from the first point to the last, because a miss borrows its
 * height from earlier points and a key's colour depends on the previous key's normal. A second
 * pass then lowers the points that missed. Apart from this, each late frame scrolls the line's
 * texture.
 */
#include "game/level/flow/aero_dynamic_shower.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"

namespace {
constexpr float kRayRise = 50;      ///< m above the line the rays start
constexpr float kRayLength = 500;   ///< m
constexpr int kPointsPerKey = 6;    ///< after the first key, one every sixth point
constexpr float kTuckUnder = 0.1f;  ///< m below the first skin height that points off the skin sink to
}  // namespace

int aeroDynamicShower::KeyOfPoint(int point) {
    if (point == 0) return 0;
    // Point 5 gives 6 / 6 = key 1 and point 11 gives key 2; point 41 would give 7, one past the
    // last key, and so yields -1.
    if ((point + 1) % kPointsPerKey != 0) return -1;
    const int key = (point + 1) / kPointsPerKey;
    return key < kKeys ? key : -1;
}

// Unit normals 60 degrees apart are already 1 apart, so any sharper turn gets the same colour; 30
// degrees gives about 0.52.
float aeroDynamicShower::findDifference(engine::Vec3 from, engine::Vec3 to) {
    return std::min(glm::length(from - to), 1.0f);
}

void aeroDynamicShower::OnCreate() {
    if (!line) line = Owner().Get<engine::LineRenderer>();
}

void aeroDynamicShower::OnLateFrame() {
    // Unscaled time keeps the air streaming while game time is slowed or stopped.
    xOffsetVal += engine::Time::UnscaledDelta() * speedOffsetVal;
    offset.x = xOffsetVal;
    if (engine::LineRenderer* drawn = line.Get()) drawn->textureOffset = offset;
}

void aeroDynamicShower::calculateFlow() {
    firstCollided = false;
    firstCollidedHeight = 0;
    const int count = std::clamp(flowCount, 0, kMaxPoints);
    posFlow.assign(static_cast<size_t>(count), engine::Vec3(0));
    posFlowLocal.assign(static_cast<size_t>(count), engine::Vec3(0));
    collided.assign(static_cast<size_t>(count), false);
    normals.fill(engine::Vec3(0));
    differences.fill(0);
    engine::ColourGradient gradient;

    const engine::Object& self = Owner();
    const engine::Vec3 start = self.Position(), forward = self.Forward();
    // World up is turned into object space, so the lift stays vertical in the world when the car
    // is tilted.
    const engine::Vec3 lift = self.InverseTransformDirection(engine::kUp) * upVal;
    const engine::MeshCollider* skin = col.Get();
    for (int j = 0; j < count; ++j) {
        const size_t at = static_cast<size_t>(j);
        const int key = KeyOfPoint(j);
        const float keyTime = static_cast<float>(key) / kKeys;
        if (key >= 0) gradient.alphas.push_back({alphaLine[static_cast<size_t>(key)], keyTime});
        const engine::Vec3 onLine = start + forward * (period * static_cast<float>(j));
        engine::RaycastHit hit;
        if (skin && skin->Raycast(onLine + engine::kUp * kRayRise, -engine::kUp, hit, kRayLength)) {
            collided[at] = true;
            posFlowLocal[at] = hit.point;
            if (!firstCollided) {
                firstCollided = true;
                firstCollidedHeight = hit.point.y;
            }
            if (key == 0) {
                gradient.colours.push_back({startColorCollided, keyTime});
            } else if (key > 0) {
                const size_t k = static_cast<size_t>(key);
                normals[k] = hit.normal;
                // A previous key without a stored normal holds zero, and a unit normal is 1 away
                // from that, so this key takes the far end of the gradient.
                differences[k] = findDifference(normals[k], normals[k - 1]);
                gradient.colours.push_back({engine::Vec3(transitColor.Evaluate(differences[k])), keyTime});
            }
        } else {
            if (key >= 0) {
                const engine::Vec3 colour =
                    key < 2 ? startColor : engine::Vec3(normalColor.Evaluate(engine::Random::Value()));
                gradient.colours.push_back({colour, keyTime});
            }
            engine::Vec3 point = onLine;
            // Before the first hit each miss copies its predecessor, which keeps the lead-in at
            // the start height; after it, misses take the height of the first contact.
            if (latestY) point.y = firstCollided ? firstCollidedHeight : (j == 0 ? start.y : posFlowLocal[at - 1].y);
            posFlowLocal[at] = point;
        }
        posFlow[at] = self.InverseTransformPoint(posFlowLocal[at]) + lift;
    }
    // This has to wait for the whole line, because points ahead of the first hit need its height
    // too. With a first hit at 0.8 m, every miss goes to 0.7 m, without the lift.
    if (firstCollided)
        for (size_t at = 0; at < posFlow.size(); ++at)
            if (!collided[at]) {
                engine::Vec3 tucked = posFlowLocal[at];
                tucked.y = firstCollidedHeight - kTuckUnder;
                posFlow[at] = self.InverseTransformPoint(tucked);
            }
    if (engine::LineRenderer* drawn = line.Get()) {
        drawn->useWorldSpace = false;
        drawn->gradient = gradient;
        drawn->positions = posFlow;
    }
}
