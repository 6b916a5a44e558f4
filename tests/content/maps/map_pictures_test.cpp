/*
 * Starts a small scene, has the content code picture it from above, and reads pixels back to check
 * that a world point, the preset's offset and scale, and the minimap's own shift agree. The
 * fixture lays out the scene, and each test then calls MakeMapPictures, which leaves a preset to
 * be found by name and picture files in the data folder. Presets, scenes and the renderer are
 * global state, so the order of clearing, stopping and making decides what each check proves.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "content/maps/map_pictures.h"
#include "content/screens/hud/minimap_view.h"
#include "content/screens/kit/kit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_test_scene.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/minimap/mini_map_controller.h"
#include "game/hud/minimap/minimap_scene_preset.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

using namespace engine;
using testing_support::Blue;
using testing_support::Green;
using testing_support::Red;

namespace {

constexpr float kMapSize = 200;  ///< metres the test map's picture covers
constexpr float kFrame = 1.0f / 60;
// The two coordinates differ in size, so mirroring or swapping them lands on grey. The red pad
// spans x 28 to 52 and z 48 to 72, and swapping its centre gives (60, 40), outside both.
const Vec3 kRedAt{40, 0, 60}, kBlueAt{-50, 0, -30};

/// A flat grey field with a red and a blue pad, drawn from above into pictures kept in a cache folder of its own.
class MapPictures : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/crumple-pictures-XXXXXX";
        folder_ = mkdtemp(pattern);
        Files::SetDataFolder(folder_);
        // Presets outlive a scene, so one left by an earlier test under the same name would be
        // found here.
        MinimapPresets::Clear();
        Resources::RegisterTemplate("gameplay/car" + std::to_string(config::curcar), [](Object& root) {
            root.name = "test car";
            // Held where the test puts it: a car that neither falls nor drives.
            root.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
            root.Add<drive::CarController>();
        });
        Scenes::Register("pictures test", [](Scene&) {
            // The ground reaches 200 m each way, past the picture's 100 m, so the picture has no
            // empty border. It lies 0.1 m below the pads, which keeps them from fighting for the
            // same depth.
            Pad({0, -0.1f, 0}, kMapSize * 2, {0.5f, 0.5f, 0.5f, 1});
            Pad(kRedAt, 24, {1, 0, 0, 1});
            Pad(kBlueAt, 24, {0, 0, 1, 1});
        });
        ASSERT_TRUE(Scenes::Start("pictures test"));
        Loop::Frame(kFrame);  // the map's renderers are live from the first frame
    }
    void TearDown() override {
        MinimapPresets::Clear();
        RenderTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    /// A flat square facing up, lit by nothing so that its colour reads back plainly.
    static void Pad(Vec3 at, float size, Vec4 colour) {
        auto mesh = std::make_shared<Mesh>();
        float h = size / 2;
        mesh->positions = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
        mesh->normals.assign(4, {0, 1, 0});
        mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Corners 0, 1, 2 run so that their cross product points up, the same way as the normals.
        mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
        mesh->MarkChanged();
        auto look = Unlit(colour);
        look->cull = Material::Cull::None;
        Object& pad = NewObject("pad");
        pad.SetPosition(at);
        pad.Add<MeshRenderer>([&](MeshRenderer& renderer) {
            renderer.mesh = mesh;
            renderer.materials = {look};
        });
    }

    static const MinimapScenePreset& Preset() {
        // Find takes the name with its "MinimapPresets/" prefix, while Register takes the bare map
        // name.
        const MinimapScenePreset* preset = MinimapPresets::Find("MinimapPresets/pictures test");
        EXPECT_NE(preset, nullptr);
        return *preset;
    }
    /// The picture's pixel that the preset maps a world point to.
    static uint32_t PixelAt(const MinimapScenePreset& preset, Vec3 world) {
        const Texture& picture = *preset.Sprite;
        // MapOffset is the world point at the picture's middle, and ScaleValMap the metres across
        // it. With offset 0 and scale 200, x = 40 gives u = 0.7 and z = 60 gives v = 0.8.
        float u = 0.5f + (world.x - preset.MapOffset.x) / preset.ScaleValMap;
        float v = 0.5f + (world.z - preset.MapOffset.z) / preset.ScaleValMap;
        return picture.GetPixel(static_cast<int>(u * static_cast<float>(picture.Width())),
                                static_cast<int>(v * static_cast<float>(picture.Height())));
    }

    std::string folder_;
};

bool Reddish(uint32_t pixel) { return Red(pixel) > 150 && Green(pixel) < 60 && Blue(pixel) < 60; }
bool Bluish(uint32_t pixel) { return Blue(pixel) > 150 && Red(pixel) < 60 && Green(pixel) < 60; }
// Only red and blue are compared: a pad's pure colour fails on their difference, and black fails
// on the lower bound.
bool Greyish(uint32_t pixel) { return std::abs(Red(pixel) - Blue(pixel)) < 20 && Red(pixel) > 60; }

}  // namespace

TEST_F(MapPictures, ThePlanShowsEachPlaceWhereThePresetPutsIt) {
    content::MakeMapPictures("pictures test", {.centre = {0, 0, 0}, .size = kMapSize}, {0, 0, -80}, 0);
    const MinimapScenePreset& preset = Preset();
    ASSERT_TRUE(preset.Sprite);
    EXPECT_EQ(preset.Sprite->Width(), content::kMinimapPicturePixels);
    EXPECT_TRUE(Reddish(PixelAt(preset, kRedAt))) << std::hex << PixelAt(preset, kRedAt);
    EXPECT_TRUE(Bluish(PixelAt(preset, kBlueAt))) << std::hex << PixelAt(preset, kBlueAt);
    // Mirrored or turned, the pads would fall on plain ground.
    EXPECT_TRUE(Greyish(PixelAt(preset, {-kRedAt.x, 0, kRedAt.z})));
    EXPECT_TRUE(Greyish(PixelAt(preset, {kRedAt.x, 0, -kRedAt.z})));
    EXPECT_TRUE(Greyish(PixelAt(preset, {kRedAt.z, 0, kRedAt.x})));

    ASSERT_TRUE(content::MenuPicture("pictures test"));
    EXPECT_EQ(content::MenuPicture("pictures test")->Width(), content::kMenuPictureWidth);
    // The cache serves the next start, with no drawing at all.
    Renderer::Stop();
    // With the renderer stopped and the presets gone, the files in the data folder are all that is
    // left to make the preset from.
    MinimapPresets::Clear();
    content::MakeMapPictures("pictures test", {.centre = {0, 0, 0}, .size = kMapSize}, {0, 0, -80}, 0);
    EXPECT_TRUE(Reddish(PixelAt(Preset(), kRedAt)));
}

TEST_F(MapPictures, TheMinimapShowsTheGroundUnderTheCarAndPointsItsWay) {
    content::MakeMapPictures("pictures test", {.centre = {0, 0, 0}, .size = kMapSize}, {0, 0, -80}, 0);
    // A copy, since the found preset is const; registering it under the same name replaces the one
    // the minimap will read.
    MinimapScenePreset raised = Preset();
    raised.MapOffsetMinimap.z = 2.5f;  // the picture's depth under the arrow, which the flat maps leave at 0
    MinimapPresets::Register("pictures test", raised);
    NewObject("level driver").Add<gameplayManager>();
    Object& hud = content::kit::Screen("HUD");
    Object& view = content::BuildMinimap(hud);
    // One frame runs before the loop relies on the manager's instance, its loaded car and the
    // minimap's controller.
    Loop::Frame(kFrame);
    miniMapController& controller = *view.Get<miniMapController>();
    struct Case {
        Vec3 at;
        float yaw;
        bool (*looks)(uint32_t);
    };
    for (Case c : {Case{kRedAt, 90, Reddish}, Case{kBlueAt, 200, Bluish}, Case{{0, 0, 0}, 0, Greyish}}) {
        Object& car = *gameplayManager::instance->loadedcar;
        // The body is kinematic, so the car is still at this pose when the frame below moves the
        // minimap.
        car.SetPose(c.at + Vec3(0, 0.5f, 0), FromEuler({0, c.yaw, 0}));
        Loop::Frame(kFrame);
        // The picture's point at the minimap's middle, where the arrow stands, in the picture's own pixels.
        Vec2 offset = controller.minimap->Get<RectTransform>()->anchoredPosition;
        const MinimapScenePreset& preset = Preset();
        float canvasSize = preset.MapSize.x;
        const Texture& picture = *preset.Sprite;
        // The picture slides under a fixed arrow, so the point shown lies opposite to the shift.
        // On a canvas 1000 wide, an offset of -200 puts the arrow at 0.5 + 0.2 = 0.7 of the width.
        // Both axes divide by MapSize.x, which takes the canvas to be square.
        int x = static_cast<int>((0.5f - offset.x / canvasSize) * static_cast<float>(picture.Width()));
        int y = static_cast<int>((0.5f - offset.y / canvasSize) * static_cast<float>(picture.Height()));
        EXPECT_TRUE(c.looks(picture.GetPixel(x, y))) << std::hex << picture.GetPixel(x, y) << " at " << c.at.x;
        // remainder folds whole turns away: for yaw 200 the arrow should stand at -20, and an
        // angle read back as 340 differs by 360, which counts as 0.
        EXPECT_NEAR(std::remainder(controller.arrow->LocalEulerAngles().z - (180 - c.yaw), 360.0f), 0, 0.01f);
        Vec3 mark = controller.GetMinimapPosition(c.at);
        EXPECT_NEAR(mark.x, -offset.x, 0.01f) << "a mark at the car sits under the arrow";
        EXPECT_NEAR(mark.y, -offset.y, 0.01f);
        EXPECT_EQ(controller.minimap->LocalPosition().z, 2.5f);
        // The mark's depth is the picture's negated, so the two cancel just as the x and y offsets
        // do.
        EXPECT_EQ(mark.z, -2.5f);
    }
}

TEST_F(MapPictures, AMapWithoutAPictureShowsNoMinimap) {
    // The data folder is new and empty and nothing can draw, so the picture can come neither from
    // the cache nor from the scene.
    Renderer::Stop();
    content::MakeMapPictures("pictures test", {.centre = {0, 0, 0}, .size = kMapSize}, {0, 0, -80}, 0);
    EXPECT_EQ(MinimapPresets::Find("MinimapPresets/pictures test"), nullptr);
    EXPECT_FALSE(content::MenuPicture("pictures test"));
    Object& hud = content::kit::Screen("HUD");
    Object& view = content::BuildMinimap(hud);
    Loop::Frame(kFrame);
    EXPECT_FALSE(view.ActiveSelf());
}
