#include "playtest/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/os/screen.h"
#include "engine/os/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"

namespace playtest {

namespace {

constexpr float kShotFieldOfView = 45;    ///< degrees: a product-shot lens, less distortion than the game view
constexpr float kShotLookHeight = 0.45f;  ///< metres above the subject's origin that a `from` shot looks at
constexpr const char* kSubjectTag = "Player";
constexpr int kSpeckContrast = 40;  ///< 8-bit levels a speck stands above every pixel of the ring around it
constexpr int kSpeckRing = 2;       ///< pixels from a speck to the ring it is compared with

Json lastPicture = Json::object();  ///< what the last shot measured of its picture, for `picture.*`

std::unique_ptr<engine::Window> window;
bool drawing = false;
bool drawEveryFrame = false;

engine::Object* FindTagged(engine::Object& object, const std::string& tag) {
    if (object.tag == tag && object.ActiveInHierarchy()) return &object;
    for (engine::Object* child : object.Children())
        if (engine::Object* found = FindTagged(*child, tag)) return found;
    return nullptr;
}

/// The car (or whatever the scene tags as the player) that `from` offsets are measured from.
engine::Object* ShotSubject() {
    for (engine::Object* root : engine::Scenes::Active().Roots())
        if (engine::Object* found = FindTagged(*root, kSubjectTag)) return found;
    return nullptr;
}

/// Draws the view from `offset` in the subject's frame, looking at `target` in that frame (or just above its origin),
/// with a camera of its own; the others stay off meanwhile.
StepResult DrawFrom(engine::Vec3 offset, std::optional<engine::Vec3> target) {
    engine::Object* subject = ShotSubject();
    if (!subject) return "a shot 'from' an offset needs an object tagged Player (the car)";
    std::vector<engine::Camera*> others;
    for (engine::Camera* camera : engine::Camera::Sorted())
        if (!camera->target) others.push_back(camera);
    for (engine::Camera* camera : others) camera->SetEnabled(false);
    engine::Object& holder = engine::NewObject("shot camera");
    holder.SetPosition(subject->TransformPoint(offset));
    holder.LookAt(target ? subject->TransformPoint(*target)
                         : subject->Position() + engine::Vec3(0, kShotLookHeight, 0));
    engine::Camera& camera = holder.Add<engine::Camera>();
    camera.fieldOfView = kShotFieldOfView;
    engine::Renderer::DrawNow(false);
    camera.SetEnabled(false);
    engine::Destroy(holder);
    for (engine::Camera* other : others) other->SetEnabled(true);
    return {};
}

int Brightness(uint32_t rgba) {
    return int((rgba >> 24) & 0xffu) + int((rgba >> 16) & 0xffu) + int((rgba >> 8) & 0xffu);
}

/// 0 (black) to 255 (white): the mean of the three channels over the whole picture.
double MeanBrightness(const engine::Texture& picture) {
    int width = picture.Width(), height = picture.Height();
    if (width <= 0 || height <= 0) return 0;
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sum += Brightness(picture.GetPixel(x, y));
    return sum / (3.0 * width * height);
}

/// True when the pixel at x, y (rows from the bottom, as read back) is a speck: brighter by kSpeckContrast than every
/// pixel of the ring two pixels around it. A speck of up to three pixels stands alone in its ring; a thin bright line,
/// an edge's highlight or a far road marking, crosses the ring and does not count.
bool IsSpeck(const engine::Texture& picture, int x, int y) {
    int speck = Brightness(picture.GetPixel(x, y));
    for (int dy = -kSpeckRing; dy <= kSpeckRing; ++dy)
        for (int dx = -kSpeckRing; dx <= kSpeckRing; ++dx)
            if (std::max(std::abs(dx), std::abs(dy)) == kSpeckRing &&
                Brightness(picture.GetPixel(x + dx, y + dy)) > speck - 3 * kSpeckContrast)
                return false;
    return true;
}

/// The specks within `area` (left, top, width, height as shares of the picture): the white points a highlight
/// smaller than a pixel leaves, which smooth paint has none of. Nothing when the area is not four numbers.
std::optional<int> CountSpecks(const engine::Texture& picture, const Json& area) {
    if (!area.is_array() || area.size() != 4) return std::nullopt;
    for (const Json& share : area)
        if (!share.is_number()) return std::nullopt;
    auto at = [&](size_t i, int size) { return int(std::clamp(area[i].get<float>(), 0.0f, 1.0f) * float(size)); };
    int width = picture.Width(), height = picture.Height();
    int left = std::max(kSpeckRing, at(0, width));
    int right = std::min(width - kSpeckRing, left + at(2, width));
    int top = std::max(kSpeckRing, at(1, height));
    int bottom = std::min(height - kSpeckRing, top + at(3, height));
    int specks = 0;
    for (int row = top; row < bottom; ++row)
        for (int x = left; x < right; ++x) specks += IsSpeck(picture, x, height - 1 - row);
    return specks;
}

}  // namespace

bool StartDrawing(const Settings& settings, bool needed, std::string& error) {
    drawEveryFrame = settings.draw;
    if (!needed && !settings.window) return true;
    if (settings.window) {
        window = engine::Window::Open("Crumple playtest", {settings.width, settings.height}, &error);
        if (!window) return false;
        if (!engine::Renderer::StartOnCurrentContext(&error)) return false;
    } else if (!engine::Renderer::StartHeadless(&error)) {
        return false;
    }
    engine::Screen::SetSize(settings.width, settings.height);
    engine::Renderer::SetDrawEveryFrame(settings.draw);
    drawing = true;
    return true;
}

void StopDrawing() {
    engine::Renderer::Stop();
    window.reset();
    drawing = false;
}

void AfterFrame() {
    if (window && drawEveryFrame) window->Present();
}

StepResult Shot(Runner& runner, const Json& step) {
    if (!drawing) return "the renderer is not drawing";
    const Json& file = step["shot"];
    if (!file.is_string()) return "shot takes a file name";
    std::string path = engine::Files::Inside(runner.settings().outFolder, file.get<std::string>());
    if (path.empty()) return "a shot's file must stay inside the output folder";
    if (step.contains("from")) {
        const Json& from = step["from"];
        if (!from.is_array() || from.size() != 3) return "from takes [x, y, z]";
        std::optional<engine::Vec3> at;
        if (step.contains("at")) {
            const Json& look = step["at"];
            if (!look.is_array() || look.size() != 3) return "at takes [x, y, z]";
            at = engine::Vec3(look[0].get<float>(), look[1].get<float>(), look[2].get<float>());
        }
        StepResult failed = DrawFrom({from[0].get<float>(), from[1].get<float>(), from[2].get<float>()}, at);
        if (!failed.empty()) return failed;
    } else {
        engine::Renderer::DrawNow(true);
    }
    engine::Texture picture(1, 1);
    bool read = window ? window->ReadPresented(picture) : engine::Renderer::ReadScreen(picture);
    if (!read) return "the picture could not be read back";
    lastPicture = Json::object();
    lastPicture["brightness"] = MeanBrightness(picture);
    if (step.contains("specks")) {
        std::optional<int> specks = CountSpecks(picture, step["specks"]);
        if (!specks) return "specks takes the area to look in: [left, top, width, height] as shares of the picture";
        lastPicture["specks"] = *specks;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!engine::SavePng(picture, path)) return "cannot write " + path;
    return {};
}

void AddDrawingCost(Json& report) {
    const engine::FrameStats& last = engine::Renderer::LastFrame();
    report["cost"]["drawCalls"] = last.drawCalls;
    report["cost"]["triangles"] = last.triangles;
    report["cost"]["pixels"] = last.pixels;
    if (!lastPicture.empty()) report["picture"] = lastPicture;
    const engine::RenderQuality& quality = engine::Renderer::Quality();
    report["graphics"] = {{"drawDistance", quality.drawDistance},
                          {"shadows", quality.shadows},
                          {"shadowResolution", quality.shadowResolution},
                          {"shadowDistance", quality.shadowDistance},
                          {"multisamples", quality.multisamples},
                          {"renderScale", quality.renderScale},
                          {"anisotropic", static_cast<int>(quality.anisotropic)}};
}

}  // namespace playtest
