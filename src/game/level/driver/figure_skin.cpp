/*
 * Merges rigid pieces into one mesh and rewrites its vertices from the bones just before a draw.
 * AddPiece keeps bone-space copies of each piece, and Pose always starts from those, so rounding
 * never builds up from draw to draw. A piece's range indexes the rest arrays and the mesh arrays
 * alike, so all of them must grow together.
 */
#include "game/level/driver/figure_skin.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

void FigureSkin::AddPiece(engine::Transform& bone, const engine::Mesh& piece, int subMeshOffset) {
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    // Read before the vertices are appended: with 100 already there, the piece's index 3 becomes
    // 103.
    const uint32_t first = static_cast<uint32_t>(mesh->positions.size());
    pieces_.push_back({bone, first, piece.positions.size()});
    restPositions_.insert(restPositions_.end(), piece.positions.begin(), piece.positions.end());
    restNormals_.insert(restNormals_.end(), piece.normals.begin(), piece.normals.end());
    // Pads a piece that has too few normals; otherwise the next piece's normals would land on the
    // wrong vertices.
    restNormals_.resize(restPositions_.size(), engine::Vec3(0, 1, 0));
    mesh->positions.insert(mesh->positions.end(), piece.positions.begin(), piece.positions.end());
    mesh->normals.resize(mesh->positions.size(), engine::Vec3(0, 1, 0));
    mesh->uvs.resize(mesh->positions.size(), engine::Vec2(0));
    for (size_t slot = 0; slot < piece.subMeshes.size(); ++slot) {
        // Slot 1 with an offset of 2 goes to sub-mesh 3, shared with other pieces sent there. The
        // sum must not be negative.
        size_t target = slot + static_cast<size_t>(subMeshOffset);
        if (mesh->subMeshes.size() <= target) mesh->subMeshes.resize(target + 1);
        for (uint32_t index : piece.subMeshes[slot]) mesh->subMeshes[target].push_back(first + index);
    }
    mesh->MarkChanged();
}

// Only sets a flag, on every piece of the bone; the vertices change at the next Pose.
void FigureSkin::SetHidden(const engine::Transform& bone, bool hidden) {
    for (Piece& piece : pieces_)
        if (piece.bone.Get() == &bone) piece.hidden = hidden;
}

bool FigureSkin::IsHidden(const engine::Transform& bone) const {
    for (const Piece& piece : pieces_)
        if (piece.bone.Get() == &bone) return piece.hidden;
    return false;
}

void FigureSkin::OnStart() {
    if (engine::MeshRenderer* drawn = Owner().Get<engine::MeshRenderer>())
        drawn->beforeDraw = [skin = engine::Ref<FigureSkin>(this)] {
            // Looks the skin up through its Ref at each draw, as the renderer holds this callback.
            // A disabled skin leaves the mesh as last posed.
            if (FigureSkin* posed = skin.Get(); posed && posed->Enabled()) posed->Pose();
        };
}

void FigureSkin::Pose() {
    // Must come before any bone is read, so that what the handlers move shows in this same draw.
    OnPose.Raise();
    if (!mesh) return;
    const engine::Mat4 toSkin = glm::inverse(Owner().LocalToWorld());
    for (const Piece& piece : pieces_) {
        engine::Transform* bone = piece.bone.Get();
        // A piece whose bone is gone keeps its last vertices.
        if (!bone) continue;
        const engine::Mat4 place = toSkin * bone->LocalToWorld();
        const engine::Mat3 turn(place);
        if (piece.hidden) {
            // Folded onto its bone's origin: its triangles have no area, and nothing of it is drawn.
            const engine::Vec3 origin(place[3]);
            for (size_t i = piece.first; i < piece.first + piece.count; ++i) mesh->positions[i] = origin;
            continue;
        }
        for (size_t i = piece.first; i < piece.first + piece.count; ++i) {
            mesh->positions[i] = engine::Vec3(place * engine::Vec4(restPositions_[i], 1));
            mesh->normals[i] = glm::normalize(turn * restNormals_[i]);
        }
    }
    mesh->MarkChanged(true);
}
