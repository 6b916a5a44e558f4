// The car preparation tools for materials: a brand's logo in the slot after a mesh's last material, and one glass
// shared by every pane of the player's car.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/assign_brand_logos.h"
#include "game/damage/visuals/material_controller.h"
#include "game/level/car_state/body_mesh.h"
#include "support/engine_test.h"

namespace {

using engine::Material;
using engine::Object;
using MaterialList = std::vector<std::shared_ptr<Material>>;

// Builds small cars out of bare objects and checks two tools that rewrite the material lists of
// mesh renderers. Each test sets up renderers whose slots do or don't qualify, calls the tool once
// by hand, then compares whole lists. The lists hold shared pointers, so equality means the very
// same material object, and two materials of one name still count as different.
std::shared_ptr<Material> Named(const std::string& name) {
    auto made = std::make_shared<Material>("standard");
    made->name = name;
    return made;
}

class CarMaterialToolsTest : public testing_support::EngineTest {
protected:
    /// A car's parts: the body (which carries the look) and a panel beside it, and a renderer outside the parts.
    Object& Car(const std::string& name) {
        Object& car = engine::NewObject(name);
        Object& parts = engine::NewObject("Parts", &car);
        engine::NewObject("body", &parts).Add<bodyMesh>();
        return car;
    }
    // Sub-mesh count and list length are set independently, so a caller can leave slots without a
    // material: 3 sub-meshes with {paint, trim} leave the third slot open.
    static engine::MeshRenderer& Drawn(Object& parent, const std::string& name, size_t subMeshes, MaterialList list) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->subMeshes.resize(subMeshes);
        return engine::NewObject(name, &parent).Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = mesh;
            r.materials = std::move(list);
        });
    }
    std::shared_ptr<Material> paint = Named("paint"), trim = Named("trim");
};

TEST_F(CarMaterialToolsTest, AMeshWithASlotMoreThanItsMaterialsGetsItsCarsBrandThere) {
    Object& first = Car("first");
    Object& second = Car("second");
    Object& unbranded = Car("unbranded");
    Object& parts = *first.Find("Parts");
    engine::MeshRenderer& short1 = Drawn(parts, "hood", 3, {paint, trim});
    engine::MeshRenderer& full = Drawn(parts, "door", 2, {paint, trim});
    // This one is short of materials too, but it hangs beside "Parts" instead of under it, so its
    // list must stay as it is.
    engine::MeshRenderer& outside = Drawn(first, "outside the parts", 3, {paint});
    engine::MeshRenderer& short2 = Drawn(*second.Find("Parts"), "hood", 2, {paint});
    engine::MeshRenderer& left = Drawn(*unbranded.Find("Parts"), "hood", 2, {paint});
    MaterialList brands = {Named("brand 0"), Named("brand 1")};
    Object& holder = engine::NewObject("cars");
    holder
        .Add<assignBrandLogos>([&](assignBrandLogos& tool) {
            tool.cars = {first, second, unbranded};
            // Ids pair with cars by position and index into the brand list: first takes brands[1],
            // second takes brands[0], and 5 lies beyond the two entries.
            tool.brandIds = {1, 0, 5};  // the third names no brand there is
            tool.brandMats = brands;
        })
        .replaceBrandMats();
    EXPECT_EQ(short1.materials, (MaterialList{paint, trim, brands[1]}));
    EXPECT_EQ(full.materials, (MaterialList{paint, trim}));
    EXPECT_EQ(outside.materials, (MaterialList{paint}));
    EXPECT_EQ(short2.materials, (MaterialList{paint, brands[0]}));
    EXPECT_EQ(left.materials, (MaterialList{paint}));
}

TEST_F(CarMaterialToolsTest, EveryPaneOfThePlayersCarTakesTheOneGlassOfItsName) {
    Object& car = Car("car");
    Object& parts = *car.Find("Parts");
    // The copy shares its name with the glass but is another object, so a swap shows up in the
    // pointer comparison.
    std::shared_ptr<Material> glass = Named("glass"), copy = Named("glass"), tinted = Named("tinted glass");
    engine::MeshRenderer& windscreen = Drawn(parts, "glass", 2, {copy, trim});
    // Hung under the body, a level below "Parts", with the matching slot in the middle. "tinted
    // glass" only contains the name, so it must survive.
    engine::MeshRenderer& door = Drawn(*parts.Find("body"), "door glass", 3, {paint, copy, tinted});
    // Same name and same material, but under a root of its own, outside the player's car.
    engine::MeshRenderer& elsewhere = Drawn(engine::NewObject("another car"), "glass", 1, {copy});
    Frames(1, 1.0 / 60);  // the look takes its place as the player's at its start
    engine::NewObject("tool")
        .Add<MaterialController>([&](MaterialController& t) { t.glassMat = glass; })
        .checkBodyGlassSetup();
    EXPECT_EQ(windscreen.materials, (MaterialList{glass, trim}));
    EXPECT_EQ(door.materials, (MaterialList{paint, glass, tinted}));
    EXPECT_EQ(elsewhere.materials, (MaterialList{copy}));
}

}  // namespace
