/*
 * Holds stateless steps for a net of ground nodes: who neighbours whom, how two nodes pull on each
 * other, how a node leaves a sphere or box, and how it eases to a target. Results go back through
 * the reference arguments. The caller keeps the state that lasts between calls, namely
 * `lastNormal` per point and box and `velocity` per eased point.
 */
#include "game/deform/ground_net.h"

#include <algorithm>
#include <cmath>

#include "game/deform/box_contact.h"
#include "game/level/car_state/car_state_steps.h"

namespace groundNet {

std::vector<std::vector<int>> Neighbours(int side, int count) {
    std::vector<std::vector<int>> lists(static_cast<size_t>(std::max(count, 0)));
    if (side <= 0) return lists;
    for (int i = 0; i < count; ++i) {
        // With side 3, index 2 gives 0 and index 3 gives 1; without these tests index 2 would be
        // linked to 3 across the row end.
        int m = (i + 1) % side;  // 0: last column, 1: first column
        std::vector<int>& list = lists[static_cast<size_t>(i)];
        auto add = [&](int target, bool allowed) {
            if (allowed && target >= 0 && target < count) list.push_back(target);
        };
        add(i + side, true);
        add(i - side, true);
        add(i + 1, m != 0);
        add(i - 1, m != 1 && i != 0);
        add(i + side + 1, m != 0);
        add(i + side - 1, m != 1);
        add(i - side - 1, m != 1);
        add(i - side + 1, m != 0);
    }
    return lists;
}

void Relax(engine::Vec3& a, engine::Vec3& b, float rest, float tolerance, float stiffness) {
    float apart = glm::distance(a, b);
    if (!(std::abs(rest - apart) > tolerance) || apart == 0) return;
    // Both points move by k, so stiffness 0.5 closes the whole error: rest 1 and apart 1.2 give k
    // = -0.1, and each moves 0.1 inwards.
    float k = (rest - apart) * stiffness;
    engine::Vec3 direction = (a - b) / apart;
    a += direction * k;
    b -= direction * k;
}

void PushOutOfSphere(engine::Vec3& p, engine::Vec3 centre, float radius) {
    float d = glm::distance(p, centre);
    if (d < radius && d > 0) p += (p - centre) / d * (radius - d);
}

void PushOutOfBox(engine::Vec3& p, const BoxContact& contact, engine::Vec3& lastNormal, float clearance) {
    if (!contact.inside) {
        lastNormal = DirectionOrZero(p - contact.closest);
        if (contact.distance >= clearance) return;
    }
    // Outside, a distance of 0.02 with clearance 0.05 moves the point 0.03 along the normal.
    p -= lastNormal * (contact.distance - clearance);
}

engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                        float deltaTime) {
    return {carState::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            carState::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            carState::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace groundNet
