/*
 * Lays skid marks as quads in arrays of fixed size, used as a ring. AddSkidMark fills the section
 * at markIndex, links it to the one the caller names, has UpdateSkidmarksMesh write its quad and
 * moves markIndex on. OnLateFrame then copies the arrays into the mesh, once per frame however
 * many sections were added. Callers keep the returned index and pass it back to continue their
 * mark, so several wheels can share one ring.
 */
#include "game/kitcar/effects/skids.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

void Skids::OnStart() {
    if (MaxSkidPartCount <= 0) {
        engine::Log::Warning("[Skids] {}: a ring of {} sections holds no mark; it keeps one", Owner().name,
                             MaxSkidPartCount);
        // A negative count would turn into a huge size in the cast below.
        MaxSkidPartCount = 1;
    }
    const auto sections = static_cast<size_t>(MaxSkidPartCount);
    skidmarks.assign(sections, MarkSection{});
    vertices.assign(sections * 4, engine::Vec3(0));
    normals.assign(sections * 4, engine::Vec3(0, 1, 0));
    tangents.assign(sections * 4, engine::Vec4(1, 0, 0, 1));
    colors.assign(sections * 4, engine::Vec4(0));
    uvs.assign(sections * 4, engine::Vec2(0));
    // Each section owns 4 vertices and 6 indices: 2048 sections make 8192 and 12288. Indices that
    // are all 0 form triangles without area, so unused sections draw nothing.
    triangles.assign(sections * 6, 0);
    marksMesh = std::make_shared<engine::Mesh>();
    marksMesh->name = "skid marks";
    engine::MeshRenderer* renderer = Owner().Get<engine::MeshRenderer>();
    if (!renderer) renderer = &Owner().Add<engine::MeshRenderer>();
    renderer->mesh = marksMesh;
    renderer->castShadows = false;
    if (Material) renderer->materials = {Material};
    mr = renderer;
}

// `lastIndex` must be -1 or an index returned earlier. Passing -1 starts a new mark, so the -1
// returned for a negative intensity also ends the caller's current one.
int Skids::AddSkidMark(engine::Vec3 pos, engine::Vec3 normal, float intensity, int lastIndex, float MarkWidthRate) {
    if (intensity > 1) intensity = 1;
    if (intensity < 0) return -1;
    // Until OnStart has run there is no ring to write into.
    if (skidmarks.empty()) return -1;
    const auto count = static_cast<int>(skidmarks.size());
    if (lastIndex >= count) lastIndex = -1;
    if (lastIndex != -1) {
        const engine::Vec3 apart = pos - skidmarks[static_cast<size_t>(lastIndex)].Pos;
        // Squares are compared to save the root: with Details at 0.25 the limit is 0.0625. The
        // caller gets its old index back and goes on measuring from the same section.
        if (glm::dot(apart, apart) < Details * Details) return lastIndex;
    }
    MarkSection& current = skidmarks[static_cast<size_t>(markIndex)];
    current.Pos = pos + normal * OfsetFromHitPoint;
    current.Normal = normal;
    // Kept in 8 bits: 0.5 becomes 127, which is drawn with an alpha of 127 / 255.
    current.Intensity = static_cast<uint8_t>(intensity * 255);
    current.LastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& previous = skidmarks[static_cast<size_t>(lastIndex)];
        // At right angles to both the travel and the surface normal, so the mark lies flat on
        // slopes too.
        engine::Vec3 across = glm::cross(current.Pos - previous.Pos, normal);
        // A step straight along the normal gives no side direction; the section then gets no width
        // instead of invalid numbers.
        across = glm::length(across) > 1e-5f ? glm::normalize(across) : engine::Vec3(0);
        current.Tangent = {across, 1};
        const engine::Vec3 half = across * SkidWidth * MarkWidthRate * 0.5f;
        current.Posl = current.Pos + half;
        current.Posr = current.Pos - half;
        // A first section has no direction until the second arrives. With sections 0, 1 and 2, the
        // quad of 1 is empty and the quad of 2 is the first one seen.
        if (previous.LastIndex == -1) {
            // The first quad of a mark has no length: its start takes the new section's place.
            previous.Tangent = current.Tangent;
            previous.Posl = current.Pos + half;
            previous.Posr = current.Pos - half;
        }
    }
    // Must come before markIndex moves on, as it writes the quad of the section at markIndex.
    UpdateSkidmarksMesh();
    const int filled = markIndex;
    markIndex = (markIndex + 1) % count;
    return filled;
}

void Skids::UpdateSkidmarksMesh() {
    const MarkSection& current = skidmarks[static_cast<size_t>(markIndex)];
    if (current.LastIndex == -1) return;
    const MarkSection& previous = skidmarks[static_cast<size_t>(current.LastIndex)];
    // Section 3 owns vertices 12 to 15 and indices 18 to 23, so overwriting a section touches no
    // other quad.
    const auto b = static_cast<size_t>(markIndex) * 4;
    vertices[b] = previous.Posl;
    vertices[b + 1] = previous.Posr;
    vertices[b + 2] = current.Posl;
    vertices[b + 3] = current.Posr;
    const MarkSection* ends[4] = {&previous, &previous, &current, &current};
    const engine::Vec2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (size_t k = 0; k < 4; ++k) {
        normals[b + k] = ends[k]->Normal;
        tangents[b + k] = ends[k]->Tangent;
        colors[b + k] = {0, 0, 0, ends[k]->Intensity / 255.0f};
        uvs[b + k] = corners[k];
    }
    const auto v = static_cast<uint32_t>(b);
    const size_t t = static_cast<size_t>(markIndex) * 6;
    const uint32_t quad[6] = {v, v + 2, v + 1, v + 2, v + 3, v + 1};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + static_cast<std::ptrdiff_t>(t));
    meshUpdated = true;
}

void Skids::OnLateFrame() {
    if (!meshUpdated || !marksMesh) return;
    meshUpdated = false;
    marksMesh->positions = vertices;
    marksMesh->normals = normals;
    marksMesh->tangents = tangents;
    marksMesh->colors = colors;
    marksMesh->uvs = uvs;
    marksMesh->subMeshes.assign(1, triangles);
    marksMesh->MarkChanged();
    // The bounds follow the positions at every upload, which hold every mark laid so far: none is culled while
    // the ring holds it.
    haveSetBounds = true;
    if (engine::MeshRenderer* renderer = mr.Get()) renderer->mesh = marksMesh;
}
