/*
 * Passes scene values such as positions, headings and matrices, or another material's properties,
 * into shader properties. Most of it runs every frame, while the debris paint is set once at
 * creation. Some components write to a renderer's own material copy, others straight to the
 * material they were given, which changes everything else that uses it.
 */
#include "game/level/effects/shader_drivers.h"

#include <variant>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"

namespace {
constexpr const char* kPaintColour = "_Color";
}  // namespace

void materialCopy::OnLateFrame() {
    engine::MeshRenderer* from = rend.Get();
    engine::MeshRenderer* own = Owner().Get<engine::MeshRenderer>();
    if (!from || !own || from->materials.empty() || !from->materials[0] || own->materials.empty()) return;
    // Writes go to this renderer's own copy, so other objects drawn with the same material keep
    // their look.
    engine::Material& copy = own->OwnMaterial(0);
    for (const auto& [name, value] : from->materials[0]->Values())
        std::visit(
            [&, &property = name](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                // The value's held type picks the setter. Whatever is not a float, vector or
                // colour is taken for a texture, so a new kind of value needs its own branch here.
                if constexpr (std::is_same_v<Held, float>)
                    copy.SetFloat(property, held);
                else if constexpr (std::is_same_v<Held, engine::Vec4>)
                    copy.SetVector(property, held);
                else if constexpr (std::is_same_v<Held, engine::Material::Colour>)
                    copy.SetColor(property, held.srgb);
                else
                    copy.SetTexture(property, held);
            },
            value);
}

void materialRot::OnFrame() {
    // A yaw of 90 degrees with multi 0.5 writes 45 into x.
    if (mat && !matVar.empty()) mat->SetVector(matVar, {Place().EulerAngles().y * multi, 0, 0, 0});
}

void ShaderScript::OnFrame() {
    if (!mat) return;
    mat->SetFloat("_Speed", _Speed);
    mat->SetFloat("_Frequency", _Frequency);
    mat->SetFloat("_Amplitude", _Amplitude);
}

void displaceSphere::OnStart() {
    if (!rend) rend = Owner().Get<engine::MeshRenderer>();
    engine::MeshRenderer* drawn = rend.Get();
    if (!drawn || drawn->materials.empty() || !drawn->materials[0]) return;
    drawn->OwnMaterial(0);
    // Read after the OwnMaterial call, so that mat is the renderer's own copy and not the shared
    // material.
    mat = drawn->materials[0];
}

void displaceSphere::OnFrame() {
    if (!mat) return;
    mat->SetVector("_planePoint", engine::Vec4(Place().Position(), 0));
    mat->SetVector("_planeNormal", engine::Vec4(Place().EulerAngles(), 0));
}

std::string TattooSetDecalMatrix::ColumnProperty(int column) { return kMatrix + std::to_string(column); }

void TattooSetDecalMatrix::OnStart() { renderer = Owner().Get<engine::MeshRenderer>(); }

void TattooSetDecalMatrix::OnFrame() {
    engine::MeshRenderer* drawn = renderer.Get();
    if (!tattooMaterial || !drawn) return;
    const engine::Mat4 worldToDecal = drawn->Place().WorldToLocal();
    // Indexing the matrix yields a column, which matches the numbering of the property names.
    for (int column = 0; column < 4; ++column) tattooMaterial->SetVector(ColumnProperty(column), worldToDecal[column]);
}

void debrisColor::OnCreate() {
    bodyMesh* body = bodyMesh::instance.Get();
    // Read once, so a later repaint of the body is not followed.
    if (mat && body && body->bodyMat) mat->SetColor(kPaintColour, body->bodyMat->GetColor(kPaintColour));
}
