/*
 * Switches glass between whole, cracked and crashed by writing shader properties on materials of
 * the renderers. The front glass is one renderer and index, the rest a list; both are resolved
 * through GlassOf, which gives null for a missing renderer or an index out of range, so such glass
 * is skipped. The current state is not remembered here, so the caller decides when to switch.
 */
#include "game/bots/car/glass_view.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {
constexpr float kWholeSpecular = 0.6f;
constexpr float kWholeReflection = 2;

engine::Material* GlassOf(const engine::Ref<engine::MeshRenderer>& renderer, int index) {
    engine::MeshRenderer* mesh = renderer.Get();
    if (!mesh || index < 0 || static_cast<size_t>(index) >= mesh->materials.size()) return nullptr;
    return &mesh->OwnMaterial(static_cast<size_t>(index));
}

// Transparency, cut-off and reflection stay as they were; one of the restore methods has to run to
// bring specular and gloss back.
void Crash(engine::Material& glass) {
    glass.SetFloat("_Specular", 0);
    glass.SetFloat("_Glossiness", 0);
    glass.SetFloat("_CrackVal", 0);
}
}  // namespace

engine::Material* GlassView::FrontGlass() const { return GlassOf(_frontGlassMeshRenderer, _frontGlassMaterialIndex); }

// The template's body can stay in this file because the method is private and used only by the
// methods below.
template <class Change>
void GlassView::EachOtherGlass(Change change) const {
    for (const GlassMeshIndexMap& entry : _glassMeshIndexMap)
        if (engine::Material* glass = GlassOf(entry.MeshRenderer, entry.MaterialIndex)) change(*glass);
}

void GlassView::RestoreGlass() {
    RestoreFrontGlass();
    RestoreOtherGlass();
}

void GlassView::RestoreFrontGlass() {
    engine::Material* glass = FrontGlass();
    if (!glass) return;
    glass->SetFloat("_Transprnt", _glassTransparentOriginal);
    glass->SetFloat("_DecalTransparency", 1);
    glass->SetFloat("_CutOff", 1);
    glass->SetFloat("_Specular", kWholeSpecular);
    glass->SetFloat("_RefIntensity", kWholeReflection);
    glass->SetFloat("_CrackVal", 0);
    glass->SetFloat("_Glossiness", 1);
}

void GlassView::RestoreOtherGlass() {
    EachOtherGlass([&](engine::Material& glass) {
        glass.SetFloat("_Transprnt", _glassTransparentOriginal);
        glass.SetFloat("_CutOff", 1);
        glass.SetFloat("_Specular", kWholeSpecular);
        glass.SetFloat("_RefIntensity", kWholeReflection);
        glass.SetFloat("_DecalTransparency", 1);
        // Only the other glass has this property reset; RestoreFrontGlass leaves it alone.
        glass.SetVector("_MainTex_ST", {1, 1, 0, 0});
        glass.SetFloat("_CrackVal", 0);
        glass.SetFloat("_Glossiness", 1);
    });
}

void GlassView::CrashFrontGlass() {
    if (engine::Material* glass = FrontGlass()) Crash(*glass);
}

void GlassView::CrashOtherGlass() { EachOtherGlass(Crash); }

void GlassView::DestructFrontGlass() {
    // Only the crack value changes, so glass that was crashed before keeps its zero specular and
    // gloss.
    if (engine::Material* glass = FrontGlass()) glass->SetFloat("_CrackVal", 1);
}

void GlassView::DestructOtherGlass() {
    EachOtherGlass([](engine::Material& glass) { glass.SetFloat("_CrackVal", 1); });
}
