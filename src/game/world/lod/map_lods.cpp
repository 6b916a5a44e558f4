/*
 * Measures each map section from the camera every frame and places its detailed and simple
 * versions in opposite states, one at zero and one parked. The lists run parallel to `poses`; a
 * missing version is skipped.
 */
#include "game/world/lod/map_lods.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"

void MapLODs::Show(engine::Transform* section, bool shown) const {
    if (!section) return;
    engine::Vec3 at = shown ? engine::Vec3(0) : engine::Vec3(0, kParked, 0);
    // Moving marks the whole section moved: only when it does not stand there already.
    if (local) {
        if (section->LocalPosition() != at) section->SetLocalPosition(at);
    } else if (section->Position() != at) {
        section->SetPosition(at);
    }
}

void MapLODs::OnFrame() {
    if (!cam)
        if (engine::Camera* main = engine::Camera::Main()) cam = &main->Place();
    if (!cam) return;
    engine::Vec3 from = cam->Position();
    distToLOD.resize(poses.size(), 0);
    high.resize(poses.size(), false);
    for (size_t i = 0; i < poses.size(); ++i) {
        // A section without a pose keeps its last distance and stays where it is.
        if (!poses[i]) continue;
        distToLOD[i] = glm::distance(from, poses[i]->Position());
        // Strictly nearer: with `minDist` 0 every measured section shows its simple version.
        high[i] = distToLOD[i] < minDist;
        Show(i < HighLODs.size() ? HighLODs[i].Get() : nullptr, high[i]);
        Show(i < LowLODs.size() ? LowLODs[i].Get() : nullptr, !high[i]);
    }
}
