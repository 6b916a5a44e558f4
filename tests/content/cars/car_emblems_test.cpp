/*
 * Checks the pictures and wheel sets the game makes for its cars by registering them and loading
 * them back through engine::Resources by path. Logos and flags are compared by their raw pixels,
 * tyres and rims by their vertex positions, and a std::set does the counting: duplicates collapse,
 * so a full-sized set proves that all entries differ. Each test that loads a resource calls its
 * Register function first, since the paths are looked up after that. The last test calls the tyre
 * functions directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "content/cars/car_emblems.h"
#include "content/cars/wheel_rims.h"
#include "engine/core/enum_names.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "game/shell/catalogue/car_display_tables.h"
#include "game/shell/catalogue/wheels_type_data.h"

using namespace content;

namespace {

std::vector<uint8_t> PixelsOf(const engine::Texture& texture) {
    // Four bytes per pixel, copied out so that the result can be ordered in a set after the
    // texture itself is gone.
    return {texture.Pixels(), texture.Pixels() + static_cast<size_t>(texture.Width() * texture.Height() * 4)};
}

/// Where CRUMPLE_EMBLEMS_OUT names a folder, each picture is also written there to be looked at.
void Keep(const engine::Texture& texture, const std::string& name) {
    if (const char* folder = std::getenv("CRUMPLE_EMBLEMS_OUT"))
        engine::SavePng(texture, std::string(folder) + "/" + name + ".png");
}

}  // namespace

TEST(CarEmblems, EveryBrandHasALogoAndEveryCountryAFlagAllDifferent) {
    RegisterCarEmblems();
    auto brands = GameDataProvider::GetCarBrandSpriteData();
    auto countries = GameDataProvider::GetCarCountrySpriteData();
    ASSERT_TRUE(brands && countries);
    std::set<std::vector<uint8_t>> logos, flags;
    // Walks the enum by number, so it relies on the values running from 0 without gaps and on
    // STEEL being the last; a brand added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(CarBrandNames::STEEL); ++i) {
        auto brand = static_cast<CarBrandNames>(i);
        const std::string& path = brands->GetBrandSprite(brand);
        auto logo = engine::Resources::Load<engine::Texture>(path);
        ASSERT_TRUE(logo) << path;
        EXPECT_EQ(logo->Width(), logo->Height());
        // The low byte of a pixel is its alpha: 0xff is opaque, 0 fully clear.
        EXPECT_EQ(logo->GetPixel(logo->Width() / 2, logo->Height() / 2) & 0xff, 0xffu)
            << path << " is solid in the middle";
        EXPECT_EQ(logo->GetPixel(0, 0) & 0xff, 0u) << path << " is clear in its corners";
        logos.insert(PixelsOf(*logo));
        Keep(*logo, std::string(BrandText(brand)));
    }
    EXPECT_EQ(logos.size(), static_cast<size_t>(CarBrandNames::STEEL) + 1) << "no two brands share a logo";
    for (int i = 0; i <= static_cast<int>(CarCountry::World); ++i) {
        auto country = static_cast<CarCountry>(i);
        auto flag = engine::Resources::Load<engine::Texture>(countries->GetCountrySprite(country));
        ASSERT_TRUE(flag) << i;
        EXPECT_GT(flag->Width(), flag->Height());
        EXPECT_EQ(flag->GetPixel(1, 1) & 0xff, 0xffu) << "a flag fills its whole picture";
        flags.insert(PixelsOf(*flag));
        Keep(*flag, std::string(engine::EnumName(country)));
    }
    EXPECT_EQ(flags.size(), static_cast<size_t>(CarCountry::World) + 1) << "no two countries share a flag";
}

TEST(WheelSets, SixTyreSetsEachOfferTheTwentyThreeRimsNoTwoAlike) {
    RegisterWheelSets();
    std::set<std::vector<float>> tyres;
    // Keeps only the positions, in vertex order and compared exactly. Two meshes that differ in
    // UVs or material alone count as the same shape.
    auto shapeOf = [](const engine::Mesh& mesh) {
        std::vector<float> shape;
        for (const engine::Vec3& p : mesh.positions) shape.insert(shape.end(), {p.x, p.y, p.z});
        return shape;
    };
    for (int set = 0; set < 6; ++set) {
        auto wheels = engine::Resources::Load<WheelsTypeData>(WheelsTypeData::Path(set));
        ASSERT_TRUE(wheels) << set;
        // Stops the test before _rubbers[0] is read from an empty list.
        ASSERT_EQ(wheels->_rubbers.size(), 1u) << set;
        tyres.insert(shapeOf(*wheels->_rubbers[0]));
        auto rubber = engine::Resources::Load<engine::Material>(wheels->RubberMaterial);
        ASSERT_TRUE(rubber) << "set " << set << " names its tyres' material";
        EXPECT_TRUE(rubber->GetTexture("_MainTex")) << set;
        ASSERT_EQ(wheels->_rims.size(), 23u) << set;
        EXPECT_EQ(wheels->_aoTexture.size(), wheels->_rims.size()) << "an occlusion picture per rim";
        std::set<std::vector<float>> shapes;
        for (const auto& rim : wheels->_rims) {
            shapes.insert(shapeOf(*rim));
            // The limit is 0.32 * 0.64 = 0.2048 m from the axle, with a millimetre allowed for
            // rounding.
            EXPECT_LE(rim->BoundsMax().y, 0.32f * 0.64f + 0.001f) << "a rim fits inside its tyre";
        }
        EXPECT_EQ(shapes.size(), 23u) << set;
    }
    // Six sets go in and five shapes remain, because sets 0 and 4 have equal positions and differ
    // in their material.
    EXPECT_EQ(tyres.size(), 5u) << "the whitewall is the road tyre's shape in another picture";
    // Sets are numbered 0 to 5, so 6 is the first index past the end and must load as null.
    EXPECT_FALSE(engine::Resources::Load<WheelsTypeData>(WheelsTypeData::Path(6))) << "six sets, no more";
}

TEST(WheelSets, TheWhitewallsRubberHasAWhiteRingOnBothSidewallsAndTheRoadTyresNone) {
    RegisterWheelSets();
    auto whitewall = engine::Resources::Load<engine::Material>(WheelsTypeData::RubberPath(4));
    auto road = engine::Resources::Load<engine::Material>(WheelsTypeData::RubberPath(0));
    ASSERT_TRUE(whitewall && road);
    std::shared_ptr<engine::Texture> ring = whitewall->GetTexture("_MainTex"), plain = road->GetTexture("_MainTex");
    ASSERT_TRUE(ring && plain);
    // Looks at the top byte alone, the opposite end of the pixel from alpha, so opacity cannot
    // make a dark pixel count as bright.
    auto bright = [](uint32_t pixel) { return (pixel >> 24) > 200; };
    // Rows run across the tyre's profile, and half of a seventh is h / 14. With h = 256 the rows
    // read are 18 and 237 for the sidewalls and 128 for the tread. Column 0 stands for the whole
    // way round.
    int h = ring->Height();
    // The sidewalls are the first and the last seventh of the road tyre's profile; the ring lies half way across.
    EXPECT_TRUE(bright(ring->GetPixel(0, h / 14))) << "inner sidewall";
    EXPECT_TRUE(bright(ring->GetPixel(0, h - 1 - h / 14))) << "outer sidewall";
    EXPECT_FALSE(bright(ring->GetPixel(0, h / 2))) << "the tread stays rubber";
    for (int y = 0; y < plain->Height(); ++y) EXPECT_FALSE(bright(plain->GetPixel(0, y))) << y;
}

TEST(WheelSets, TheRoadTyreIsTheOneEveryCarIsBuiltWith) {
    // The overload without a design must give the same vertices as design 0, or cars built through
    // it would no longer match wheel set 0.
    auto built = MakeTyre(0.3f, 0.2f), road = MakeTyre(TyreDesigns()[0], 0.3f, 0.2f);
    EXPECT_EQ(built->positions, road->positions);
    EXPECT_EQ(TyreSetOf(0), 0);
    EXPECT_EQ(TyreSetOf(8), 2) << "off-road rims go on all-terrain tyres";
    // 22 is the last of the 23 rims; 99 below is no rim at all and falls back to the road tyre,
    // set 0.
    EXPECT_EQ(TyreSetOf(22), 5);
    EXPECT_EQ(TyreSetOf(99), 0);
}
