#include "game/garage/pictures/car_picture_studio.h"

#include "game/garage/pictures/car_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/hash.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "engine/storage/record.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/world/water/underwater_view.h"

namespace {

constexpr float kFarFromCar = 20;           ///< metres: parts parked this far from the car (spare wheels) are left out
constexpr uint32_t kStandIn = 0x2a2f3a40u;  ///< a faint panel tone while the picture is being taken
const char* const kCacheFolder = "car_pictures";

constexpr int kShadowTexels = 64;
constexpr float kShadowSpread = 1.2f;    ///< the shadow reaches this much beyond the car's footprint
constexpr float kShadowDarkness = 0.6f;  ///< alpha under the middle of the car
constexpr float kShadowLift = 0.01f;     ///< metres above the car's lowest point, so it never fights the tyres

/// A soft oval that is darkest in the middle, for the shadow the car casts on the floor it stands on.
std::shared_ptr<engine::Texture> ShadowTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        auto made = std::make_shared<engine::Texture>(kShadowTexels, kShadowTexels);
        made->name = "picture shadow";
        made->wrap = engine::Texture::Wrap::Clamp;
        for (int y = 0; y < kShadowTexels; ++y)
            for (int x = 0; x < kShadowTexels; ++x) {
                float dx = (x + 0.5f) / kShadowTexels * 2 - 1, dy = (y + 0.5f) / kShadowTexels * 2 - 1;
                float fall = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
                made->SetPixel(x, y, static_cast<uint32_t>(std::lround(fall * fall * 255)));
            }
        made->Apply();
        return made;
    }();
    return texture;
}

/// The shadow under the car: an oval on the floor of its footprint.
void AddShadow(engine::Object& display, engine::Vec3 low, engine::Vec3 high) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "picture shadow";
    engine::Vec3 centre = (low + high) * 0.5f;
    engine::Vec2 half = engine::Vec2(high.x - low.x, high.z - low.z) * 0.5f * kShadowSpread;
    mesh->positions = {{-half.x, 0, -half.y}, {half.x, 0, -half.y}, {half.x, 0, half.y}, {-half.x, 0, half.y}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->normals = std::vector<engine::Vec3>(4, engine::Vec3(0, 1, 0));
    mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
    mesh->MarkChanged();
    auto shade = std::make_shared<engine::Material>("unlit");
    shade->name = "picture shadow";
    shade->blend = engine::Material::Blend::Alpha;
    shade->depthWrite = false;
    shade->cull = engine::Material::Cull::None;
    shade->SetColor("_Color", {0, 0, 0, kShadowDarkness});
    shade->SetTexture("_MainTex", ShadowTexture());
    engine::Object& floor = engine::NewObject("shadow", &display);
    floor.SetLayer(CarPictureStudio::kPictureLayer);
    floor.SetPose({centre.x, low.y + kShadowLift, centre.z}, engine::Quat(1, 0, 0, 0));
    floor.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {shade};
        renderer.castShadows = false;
    });
}

uint64_t HashOf(std::string_view text) {
    engine::Fnv1a hash;
    hash.AddBytes(text);
    return hash.value;
}

/// Folded airbags, glass shards and the like are switched off in the template; only what a parked car shows counts.
bool ShownWhenParked(const engine::Object& object, const engine::Object& root) {
    for (const engine::Object* at = &object; at && at != &root; at = at->Parent()) {
        if (!at->ActiveSelf()) return false;
        if (at->name.rfind("Airbag", 0) == 0) return false;
    }
    return glm::length(object.Position() - root.Position()) < kFarFromCar;
}

}  // namespace

std::string CarPictureStudio::CacheFile(int carId) {
    std::string record;
    if (auto car = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(carId))) record = engine::ToJson(*car);
    uint64_t key = HashOf(record + "#" + std::to_string(kPictureStyle));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return engine::Files::CacheFolder() + "/" + kCacheFolder + "/car" + std::to_string(carId) + "-" + hex + ".png";
}

std::shared_ptr<engine::Texture> CarPictureStudio::Picture(int carId) {
    auto found = pictures_.find(carId);
    if (found != pictures_.end()) return found->second.texture;
    Entry& entry = pictures_[carId];
    entry.texture = std::make_shared<engine::Texture>(kWidth, kHeight);
    entry.texture->name = "car picture " + std::to_string(carId);
    entry.texture->Fill(kStandIn);
    entry.texture->Apply();
    queue_.push_back(carId);
    return entry.texture;
}

bool CarPictureStudio::IsReady(int carId) const {
    auto found = pictures_.find(carId);
    return found != pictures_.end() && found->second.ready;
}

void CarPictureStudio::Hurry(int carId) {
    auto queued = std::find(queue_.begin(), queue_.end(), carId);
    if (queued == queue_.end() || queued == queue_.begin()) return;
    queue_.erase(queued);
    queue_.push_front(carId);
}

bool CarPictureStudio::ReadCached(int carId, Entry& entry) {
    if (entry.cacheRead) return false;
    entry.cacheRead = true;
    std::optional<std::string> bytes = engine::Files::Read(CacheFile(carId));
    std::shared_ptr<engine::Texture> cached = bytes ? engine::DecodePicture(*bytes) : nullptr;
    if (!cached) return false;
    // Filled in place: the tiles and the sheet already hold this texture.
    entry.texture->Resize(cached->Width(), cached->Height());
    std::copy(cached->Pixels(), cached->Pixels() + size_t(cached->Width()) * size_t(cached->Height()) * 4,
              entry.texture->Pixels());
    entry.texture->Apply();
    entry.ready = true;
    return true;
}

engine::Object* CarPictureStudio::BuildDisplayCar(int carId, engine::Object& parent) {
    const engine::Template* shape = engine::Resources::FindTemplate(CarCatalogue::TemplatePath(carId));
    if (!shape) return nullptr;
    // Built under a switched-off holder, the template's components never start: nothing simulates, registers or
    // collides. Only its meshes are copied out.
    engine::Object& holder = engine::NewObject("template holder", &parent);
    holder.SetActive(false);
    engine::Object& source = engine::Instantiate(*shape, &holder);
    engine::Object& display = engine::NewObject("display car " + std::to_string(carId), &parent);
    display.SetPose(source.Position(), source.Rotation());
    source.ForEachInTree([&](engine::Object& part) {
        engine::MeshRenderer* drawn = part.Get<engine::MeshRenderer>();
        if (!drawn || !drawn->mesh || !ShownWhenParked(part, source)) return;
        engine::Object& copy = engine::NewObject(part.name, &display);
        copy.SetLayer(kPictureLayer);
        copy.SetPose(part.Position(), part.Rotation());
        copy.SetLocalScale(part.LossyScale());
        copy.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
            renderer.mesh = drawn->mesh;
            renderer.materials = drawn->materials;
        });
    });
    engine::Destroy(holder);
    return &display;
}

void CarPictureStudio::Stage(int carId) {
    engine::Object* display = BuildDisplayCar(carId, Owner());
    if (!display) {
        engine::Log::Warning("No car template for car {}: its picture stays a stand-in", carId);
        pictures_[carId].ready = true;
        return;
    }
    display->SetPosition(kStage);
    // Frame the car's bounds from the front left.
    DrawnBox bounds = DrawnBoundsOf(*display);
    AddShadow(*display, bounds.low, bounds.high);
    engine::Object& eye = camera_ ? camera_->Owner() : engine::NewObject("picture camera", &Owner());
    FrameBox(eye, bounds, {kViewFrom, kFieldOfView, kWidth, kHeight, kFill});
    // A fresh target for every photograph: one that was drawn before would read back the previous car.
    target_ = std::make_shared<engine::RenderTarget>(kWidth, kHeight);
    if (!camera_) {
        camera_ = eye.Add<engine::Camera>([&](engine::Camera& camera) {
            camera.fieldOfView = kFieldOfView;
            camera.cullingMask = 1u << kPictureLayer;
            camera.clear = engine::Camera::Clear::Colour;
            camera.clearColour = {0, 0, 0, 0};
            camera.target = target_;
            camera.depth = -10;
            camera.nearPlane = 0.3f;
            camera.farPlane = 60;
        });
    }
    camera_->target = target_;
    eye.SetActive(true);
    displayCar_ = display;
    stagedCar_ = carId;
    staged_ = true;
}

void CarPictureStudio::FinishStaged() {
    Entry& entry = pictures_[stagedCar_];
    // The photograph was drawn in this frame's draw phase; until the renderer draws, the car stays on the stage.
    if (!target_->ReadBack(*entry.texture)) return;
    entry.ready = true;
    std::string png = engine::EncodePng(*entry.texture);
    if (!png.empty()) engine::Files::WriteAtomic(CacheFile(stagedCar_), png);
    if (engine::Object* display = displayCar_.Get()) engine::Destroy(*display);
    camera_->Owner().SetActive(false);
    staged_ = false;
}

void CarPictureStudio::OnLateFrame() {
    if (staged_) {
        FinishStaged();
        return;
    }
    for (int read = 0; read < kCachedPerFrame && !queue_.empty();) {
        int carId = queue_.front();
        Entry& entry = pictures_[carId];
        if (ReadCached(carId, entry)) {
            queue_.pop_front();
            ++read;
            continue;
        }
        // Photographs need the renderer; without one the stand-ins stay. Under water the sky is the water's murk,
        // which a picture kept in the cache would show for good: they wait for the surface.
        if (!engine::Renderer::Started() || UnderwaterView::AnyShown()) return;
        queue_.pop_front();
        Stage(carId);
        return;
    }
}
