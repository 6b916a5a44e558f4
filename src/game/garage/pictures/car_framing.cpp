/*
 * Measures the world-space box of a car's meshes and moves an eye back from such a box until it
 * fits the picture.
 */
#include "game/garage/pictures/car_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

DrawnBox DrawnBoundsOf(engine::Object& car) {
    // Starts inside out, so the first vertex sets both ends; with no vertex it stays that way and
    // Empty() is true.
    DrawnBox box;
    for (engine::MeshRenderer* part : car.GetAllInChildren<engine::MeshRenderer>()) {
        if (!part->mesh) continue;
        const engine::Mat4& toWorld = part->Owner().LocalToWorld();
        for (const engine::Vec3& vertex : part->mesh->positions) {
            engine::Vec3 world(toWorld * engine::Vec4(vertex, 1));
            box.low = glm::min(box.low, world);
            box.high = glm::max(box.high, world);
        }
    }
    return box;
}

void FrameBox(engine::Object& eye, const DrawnBox& box, const Framing& framing) {
    const engine::Vec3 low = box.low, high = box.high;
    engine::Vec3 centre = (low + high) * 0.5f;
    // This place is provisional: it gives LookAt a direction, so the eye's axes are right for the
    // measuring below. viewFrom must not be zero.
    eye.SetPosition(centre + glm::normalize(framing.viewFrom));
    eye.LookAt(centre);
    // Back off along the view until every corner of the box lies inside the picture.
    float tanVertical = std::tan(glm::radians(framing.fieldOfView * 0.5f)) * framing.fill;
    float tanHorizontal = tanVertical * static_cast<float>(framing.width) / static_cast<float>(framing.height);
    float distance = 0;
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vec3 at((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        engine::Vec3 local = at - centre;
        float across = std::abs(glm::dot(local, eye.Right())), up = std::abs(glm::dot(local, eye.Up()));
        float towards = glm::dot(local, eye.Forward());
        // A corner lies at depth distance + towards. With a tangent of 1, one that is 2 across and
        // 1 nearer the eye (towards -1) needs 2 + 1 = 3.
        distance = std::max({distance, across / tanHorizontal - towards, up / tanVertical - towards});
    }
    eye.SetPosition(centre - eye.Forward() * distance);
}
