#include "content/cars/car_materials.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/car_state/plate_picture.h"

namespace content {

namespace {
/// Glass tints, alpha the share of the cabin they hide: side and rear windows are darker than the windscreen, so a
/// car's greenhouse reads as glass from outside while the driver still shows through the front.
constexpr engine::Vec4 kSideGlassTint{0.04f, 0.05f, 0.06f, 0.62f};
constexpr engine::Vec4 kWindscreenTint{0.05f, 0.07f, 0.09f, 0.45f};
constexpr float kMattGloss = 0.55f;    ///< glossiness of the most matt paint of the catalogue
constexpr float kFinishGloss = 0.35f;  ///< what a full finish adds to it

engine::Vec4 Srgb(engine::Vec3 linear) {
    auto toSrgb = [](float c) {
        c = std::max(c, 0.0f);
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    };
    return {toSrgb(linear.x), toSrgb(linear.y), toSrgb(linear.z), 1};
}
}  // namespace

PaintFinish PaintFinishOf(const CarDescription& car) {
    PaintFinish finish;
    finish.gloss = kMattGloss + kFinishGloss * car.finish;
    return finish;
}

CarMaterials MakeCarMaterials(const CarDescription& car) {
    auto paint = std::make_shared<engine::Material>("car_paint");
    paint->name = "paint";
    paint->SetColor("_Color", Srgb(car.paint));
    PaintFinish finish = PaintFinishOf(car);
    paint->SetFloat("_Metal", finish.metal);
    paint->SetFloat("_Glossiness", finish.gloss);
    paint->SetFloat("_DecalTransparency", finish.decalTransparency);
    paint->SetFloat("_DecalReflection", finish.decalReflection);
    paint->SetFloat("_BurnAmount", 0);  // what heat (the lava) raises
    // The shell is one sheet: its inside is what the driver sees of the roof and pillars, and what shows through a
    // torn-off door, drawn by the paint's own back-face branch as dark trim.
    paint->cull = engine::Material::Cull::None;

    auto glass = std::make_shared<engine::Material>("glass");
    glass->name = "glass";
    glass->blend = engine::Material::Blend::Premultiplied;
    glass->depthWrite = false;
    glass->cull = engine::Material::Cull::None;
    glass->SetColor("_Color", kSideGlassTint);

    auto trim = std::make_shared<engine::Material>("standard");
    trim->name = "trim";
    trim->SetColor("_Color", Srgb(car.paint2));
    trim->SetFloat("_Glossiness", 0.35f);
    // The pillars' trim is one sheet too: from the driver's seat its inside closes the pillar beside the windscreen,
    // which would otherwise show the road through a gap where no glass is.
    trim->cull = engine::Material::Cull::None;

    auto lamp = std::make_shared<engine::Material>("unlit");
    lamp->name = "lamp";
    lamp->SetColor("_Color", {1.5f, 1.45f, 1.3f, 1});
    auto tailLamp = std::make_shared<engine::Material>("unlit");
    tailLamp->name = "tail lamp";
    tailLamp->SetColor("_Color", {0.9f, 0.04f, 0.03f, 1});
    auto rim = std::make_shared<engine::Material>("standard");
    rim->name = "rim";
    rim->SetColor("_Color", kRimMetal);
    rim->SetFloat("_Metallic", 1);
    rim->SetFloat("_Glossiness", 0.8f);
    auto rubber = std::make_shared<engine::Material>("standard");
    rubber->name = "rubber";
    rubber->SetColor("_Color", {0.07f, 0.07f, 0.075f, 1});
    rubber->SetFloat("_Glossiness", 0.25f);
    auto frontGlass = std::make_shared<engine::Material>(*glass);
    frontGlass->name = "windscreen";
    frontGlass->SetColor("_Color", kWindscreenTint);
    auto fabric = std::make_shared<engine::Material>("standard");
    fabric->name = "airbag";
    fabric->SetColor("_Color", {0.93f, 0.92f, 0.88f, 1});
    fabric->SetFloat("_Glossiness", 0.15f);
    auto plate = std::make_shared<engine::Material>("standard");
    plate->name = "number plate";
    plate->SetColor("_Color", {1, 1, 1, 1});
    plate->SetFloat("_Glossiness", 0.4f);
    // Every car starts with the same plate until its slot's text is drawn; the picture is made once.
    static const std::shared_ptr<engine::Texture> defaultPlate = carState::PlatePicture(bodyMesh::kDefaultPlate);
    plate->SetTexture("_MainTex", defaultPlate);
    return {{paint, glass, trim, lamp, tailLamp, plate},
            {paint, frontGlass, trim, lamp, tailLamp, plate},
            fabric,
            {rim, glass, rubber, lamp, tailLamp, plate}};
}

engine::MeshRenderer& DrawCarMesh(engine::Object& object, std::shared_ptr<engine::Mesh> mesh,
                                  const std::vector<std::shared_ptr<engine::Material>>& materials) {
    return object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = materials;
    });
}

}  // namespace content
