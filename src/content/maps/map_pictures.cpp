#include "content/maps/map_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "game/hud/minimap/minimap_scene_preset.h"

namespace content {

namespace {

constexpr int kPictureVersion = 1;     ///< bumped when the way pictures are drawn changes
constexpr float kAbove = 600;          ///< metres the top-down eye stands over the highest ground
constexpr float kBorder = 1.1f;        ///< share of the world's size the minimap shows, so its edges are not cut
constexpr float kDefaultMargin = 150;  ///< metres of land shown round a map that gave no size, which its cars reach
constexpr float kBackdrop = 2500;      ///< metres: a mesh this wide is the land beyond the map, not part of it
constexpr float kSmallestMap = 320;    ///< metres of a map's drawn world the minimap picture covers at least
/// Canvas units per metre on the minimap: its 300-unit window shows about 450 m around the car.
constexpr float kMinimapUnitsPerMetre = 0.65f;
constexpr float kHeroBack = 16;   ///< metres behind the first slot the menu's eye stands
constexpr float kHeroUp = 7;      ///< metres above it
constexpr float kHeroAhead = 30;  ///< metres ahead of the slot the menu's eye looks at
constexpr float kHeroFieldOfView = 50;
constexpr float kPictureDrawDistance = 5000;    ///< metres: everything of the map is in the picture
constexpr int kPictureSamples = 2;              ///< smooth edges, as any preset of the player draws them
constexpr int kPictureShadowResolution = 2048;  ///< texels: the hero shot's sun shadows

/// One key for the map as it stands: a change to the map's meshes gives its pictures a new name.
uint32_t MapKey() {
    uint64_t triangles = 0, vertices = 0;
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::All())
        if (renderer->mesh) {
            triangles += static_cast<uint64_t>(renderer->mesh->TriangleCount());
            vertices += static_cast<uint64_t>(renderer->mesh->VertexCount());
        }
    return static_cast<uint32_t>((triangles * 2654435761ULL) ^ (vertices * 40503ULL) ^ kPictureVersion);
}

std::string CachePath(const std::string& scene, std::string_view kind, uint32_t key) {
    std::string name = "map pictures/" + scene + " " + std::string(kind);
    if (key != 0) name += " " + std::to_string(key);
    return engine::Files::Inside(engine::Files::CacheFolder(), name + ".png");
}

std::shared_ptr<engine::Texture> ReadCached(const std::string& path, const std::string& name) {
    if (path.empty() || !engine::Files::Exists(path)) return nullptr;
    std::optional<std::string> bytes = engine::Files::Read(path);
    std::shared_ptr<engine::Texture> picture = bytes ? engine::DecodePicture(*bytes) : nullptr;
    if (picture) picture->name = name;
    return picture;
}

/// What the eye sees, drawn now into a picture of `width` x `height`; `orthographicSize` above 0 draws a plan.
std::shared_ptr<engine::Texture> Draw(engine::Vec3 from, engine::Quat rotation, float orthographicSize, int width,
                                      int height) {
    auto target = std::make_shared<engine::RenderTarget>(width, height);
    engine::Object& eye = engine::NewObject("map picture eye");
    eye.SetPose(from, rotation);
    eye.Add<engine::Camera>([&](engine::Camera& camera) {
        camera.target = target;
        camera.orthographicSize = orthographicSize;
        camera.fieldOfView = kHeroFieldOfView;
        camera.nearPlane = orthographicSize > 0 ? 1.0f : 0.3f;
        camera.farPlane = kPictureDrawDistance;
        camera.drawUi = false;
    });
    engine::RenderQuality quality = engine::Renderer::Quality();
    engine::Environment sky = engine::Environment::Current();
    engine::Renderer::Quality().drawDistance = kPictureDrawDistance;
    // The same picture whatever preset the player drives with, and a bounded cost for the slowest drawing path.
    engine::Renderer::Quality().multisamples = kPictureSamples;
    engine::Renderer::Quality().shadowResolution = std::min(quality.shadowResolution, kPictureShadowResolution);
    engine::Renderer::Quality().renderScale = 1;
    engine::Renderer::Quality().anisotropic = engine::RenderQuality::Anisotropic::PerTexture;
    if (orthographicSize > 0) {
        // A plan reads best flat-lit and clear: no haze over distance and no shadow map sized for a chase view.
        engine::Renderer::Quality().shadows = false;
        engine::Environment::Current().fogDensity = 0;
    }
    engine::Renderer::DrawNow(false);
    engine::Renderer::Quality() = quality;
    engine::Environment::Current().fogDensity = sky.fogDensity;
    auto picture = std::make_shared<engine::Texture>(width, height);
    bool drawn = target->ReadBack(*picture);
    eye.SetActive(false);
    engine::Destroy(eye);
    if (!drawn) return nullptr;
    picture->wrap = engine::Texture::Wrap::Clamp;
    return picture;
}

void Keep(const engine::Texture& picture, const std::string& path) {
    if (!path.empty()) engine::Files::WriteAtomic(path, engine::EncodePng(picture));
}

/// The square of world the drawn map covers: its middle and its side in metres.
void DrawnBounds(engine::Vec3& centre, float& size, float& top) {
    engine::Vec3 low(1e9f), high(-1e9f);
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::All()) {
        if (!renderer->mesh || renderer->mesh->VertexCount() == 0) continue;
        const engine::Mat4& world = renderer->Place().LocalToWorld();
        engine::Vec3 a = renderer->mesh->BoundsMin(), b = renderer->mesh->BoundsMax();
        if (std::max(b.x - a.x, b.z - a.z) >= kBackdrop) continue;
        for (int corner = 0; corner < 8; ++corner) {
            engine::Vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            engine::Vec3 at = engine::Vec3(world * engine::Vec4(local, 1));
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
    }
    if (low.x > high.x) low = high = engine::Vec3(0);
    centre = (low + high) * 0.5f;
    size = std::max({high.x - low.x, high.z - low.z, kSmallestMap});
    top = high.y;
}

std::shared_ptr<engine::Texture> MinimapPicture(const std::string& path, engine::Vec3 centre, float size, float top) {
    if (!engine::Renderer::Started()) return nullptr;
    // Straight down with +z at the top of the picture, so north on the map is up on the minimap.
    engine::Quat down = engine::LookRotation({0, -1, 0}, {0, 0, 1});
    auto picture =
        Draw({centre.x, top + kAbove, centre.z}, down, size * 0.5f, kMinimapPicturePixels, kMinimapPicturePixels);
    if (picture) Keep(*picture, path);
    return picture;
}

}  // namespace

void MakeMapPictures(const std::string& scene, const MapPictureView& view, engine::Vec3 slotAt, float slotHeading) {
    uint32_t key = MapKey();
    engine::Vec3 centre = view.centre;
    float size = view.size, top = 0;
    engine::Vec3 drawnCentre;
    float drawnSize = 0;
    DrawnBounds(drawnCentre, drawnSize, top);
    if (size <= 0) {
        centre = drawnCentre;
        size = drawnSize * kBorder + 2 * kDefaultMargin;
    }
    std::string minimapPath = CachePath(scene, "minimap", key);
    std::shared_ptr<engine::Texture> picture = ReadCached(minimapPath, scene + " minimap");
    // A map that changed since its pictures were drawn gets both drawn again.
    bool changed = !picture;
    if (changed) picture = MinimapPicture(minimapPath, centre, size, top);
    if (picture) {
        picture->name = scene + " minimap";
        MinimapScenePreset preset;
        preset.Sprite = picture;
        // The whole picture is one map unit: a world of `size` metres, drawn `size` x the minimap's scale canvas
        // units wide; the negative scale moves the picture against the car so that the car stays under the arrow.
        float canvasSize = size * (view.minimapUnitsPerMetre > 0 ? view.minimapUnitsPerMetre : kMinimapUnitsPerMetre);
        preset.ScaleValMap = size;
        preset.ScaleValMinimap = -canvasSize;
        preset.MapOffset = {centre.x, 0, centre.z};
        preset.OverrideMapSize = true;
        preset.MapSize = engine::Vec2(canvasSize);
        MinimapPresets::Register(scene, preset);
    }

    std::string menuPath = CachePath(scene, "menu", 0);
    if ((!changed && engine::Files::Exists(menuPath)) || !engine::Renderer::Started()) return;
    engine::Vec3 from = view.heroFrom, at = view.heroAt;
    if (from == at) {
        float radians = slotHeading * 3.14159265f / 180;
        engine::Vec3 ahead{std::sin(radians), 0, std::cos(radians)};
        from = slotAt - ahead * kHeroBack + engine::Vec3(0, kHeroUp, 0);
        at = slotAt + ahead * kHeroAhead;
    }
    if (auto hero =
            Draw(from, engine::LookRotation(engine::Normalised(at - from)), 0, kMenuPictureWidth, kMenuPictureHeight))
        Keep(*hero, menuPath);
}

std::shared_ptr<engine::Texture> MenuPicture(const std::string& scene) {
    return ReadCached(CachePath(scene, "menu", 0), scene + " menu");
}

}  // namespace content
