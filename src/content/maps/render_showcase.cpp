#include "content/maps/render_showcase.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kTau = 6.2831853f;

// ---- shapes ----

/// Turns a closed shape's triangles to face outwards (clockwise seen from outside), whichever way its
/// parametrisation ran: a negative enclosed volume means they face in.
void FaceOutwards(engine::Mesh& mesh) {
    double volume = 0;
    auto& list = mesh.subMeshes[0];
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        Vec3 a = mesh.positions[list[i]], b = mesh.positions[list[i + 1]], c = mesh.positions[list[i + 2]];
        volume += glm::dot(a, glm::cross(b, c));
    }
    if (volume < 0)
        for (size_t i = 0; i + 2 < list.size(); i += 3) std::swap(list[i + 1], list[i + 2]);
}

/// A grid of rows x columns vertices from `point(u, v)` (u, v in 0..1), closed around u when `wrapU`.
std::shared_ptr<engine::Mesh> Surface(const std::string& name, int columns, int rows, bool wrapU,
                                      const std::function<Vec3(float u, float v)>& point) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float u = float(c) / float(wrapU ? columns : columns - 1), v = float(r) / float(rows - 1);
            mesh->positions.push_back(point(u, v));
            mesh->uvs.push_back({u, v});
        }
    mesh->subMeshes.emplace_back();
    int lastColumn = wrapU ? columns : columns - 1;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c < lastColumn; ++c) {
            uint32_t a = uint32_t(r * columns + c), b = uint32_t(r * columns + (c + 1) % columns);
            uint32_t d = a + uint32_t(columns), e = b + uint32_t(columns);
            mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {a, d, b, b, d, e});
        }
    if (wrapU) FaceOutwards(*mesh);
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<engine::Mesh> Sphere(float radius) {
    return Surface("sphere", 96, 48, true, [radius](float u, float v) {
        float theta = u * kTau, phi = v * 3.14159265f;
        return Vec3(std::cos(theta) * std::sin(phi), -std::cos(phi), std::sin(theta) * std::sin(phi)) * radius;
    });
}

/// A ring around the local x axis (a tyre lies on its side).
std::shared_ptr<engine::Mesh> Torus(float radius, float tube, float squash) {
    return Surface("torus", 64, 25, true, [=](float u, float v) {
        float around = u * kTau, across = v * kTau;
        float r = radius + tube * std::cos(across);
        return Vec3(tube * squash * std::sin(across), r * std::sin(around), r * std::cos(around));
    });
}

/// A disc facing -x or +x: a rim face with a shallow dish.
std::shared_ptr<engine::Mesh> Disc(float radius, float dish) {
    return Surface("disc", 48, 8, true, [=](float u, float v) {
        float around = -u * kTau;
        float r = radius * v;
        return Vec3(-dish * (1 - v * v), r * std::sin(around), r * std::cos(around));
    });
}

std::shared_ptr<engine::Mesh> Plane(float size, int cells) {
    return Surface("ground", cells + 1, cells + 1, false,
                   [size](float u, float v) { return Vec3((u - 0.5f) * size, 0, (v - 0.5f) * size); });
}

/// A rounded box: a superellipse section (exponent `round`) swept along z.
std::shared_ptr<engine::Mesh> RoundedBox(Vec3 size, float round) {
    return Surface("block", 48, 24, true, [=](float u, float v) {
        float a = u * kTau;
        float c = std::cos(a), s = std::sin(a);
        float x = std::copysign(std::pow(std::abs(c), 2 / round), c),
              y = std::copysign(std::pow(std::abs(s), 2 / round), s);
        float end = std::clamp((0.5f - std::abs(v - 0.5f)) * 8, 0.0f, 1.0f);
        float shrink = std::sqrt(1 - (1 - end) * (1 - end));
        return Vec3(x * size.x * 0.5f * shrink, y * size.y * 0.5f * shrink, (v - 0.5f) * size.z);
    });
}

// ---- the car body ----

/// A smooth saloon body lofted from side and plan profiles along z (nose at +z), metres. The greenhouse band
/// between the belt line and the roof edge becomes a second sub-mesh drawn with glass.
struct BodyProfile {
    float length = 4.5f, width = 1.82f;
    float wheelbase = 2.7f, wheelRadius = 0.34f;
    float belt = 0.98f, roof = 1.42f, ground = 0.24f;
};

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Height of the body's top at `z` (0 rear .. 1 nose): boot, rear window, roof, windscreen, bonnet.
float TopHeight(const BodyProfile& p, float t) {
    float boot = 1.0f, bonnet = 0.92f;
    float top = boot + (p.roof - boot) * Smooth(0.12f, 0.29f, t) - (p.roof - bonnet) * Smooth(0.57f, 0.72f, t);
    return top - 0.1f * Smooth(0.86f, 1.0f, t) - 0.06f * (1 - Smooth(0.0f, 0.08f, t));
}

float BottomHeight(const BodyProfile& p, float z) {
    float bottom = p.ground;
    for (float axle : {-p.wheelbase / 2 - 0.05f, p.wheelbase / 2 - 0.05f}) {
        float d = std::abs(z - axle) / (p.wheelRadius + 0.08f);
        if (d < 1) bottom = std::max(bottom, p.ground + (p.wheelRadius + 0.3f) * std::sqrt(1 - d * d) - 0.06f);
    }
    return bottom;
}

/// Height across the section at `u` (around), 0 at the sill and 1 at the roof: the section's rounded sides.
float SectionHeight(float u) {
    float s = std::sin(u * kTau);
    return std::copysign(std::pow(std::abs(s), 0.38f), s) * 0.5f + 0.5f;
}

/// A point of the body's skin: `u` runs around the section, `v` from tail (0) to nose (1).
Vec3 BodyPoint(const BodyProfile& p, float u, float v) {
    float z = (v - 0.5f) * p.length;
    // Plan: square shoulders that round off at nose and tail.
    float ends = std::pow(std::abs(v - 0.5f) * 2, 9.0f);
    float halfWidth = p.width * 0.5f * std::sqrt(std::max(0.0f, 1 - ends));
    float top = TopHeight(p, v), bottom = BottomHeight(p, z);
    float c = std::cos(u * kTau);
    float sx = std::copysign(std::pow(std::abs(c), 0.3f), c);
    // The last few centimetres gather the section to a point: nose and tail are closed.
    float gather = std::pow(std::abs(v - 0.5f) * 2, 60.0f);
    float y = bottom + (top - bottom) * glm::mix(SectionHeight(u), 0.45f, gather);
    // Tumblehome: the greenhouse leans in above the belt line.
    float above = std::clamp((y - p.belt) / (p.roof - p.belt), 0.0f, 1.0f);
    return {sx * halfWidth * (1 - 0.24f * above * above), y, z};
}

/// Whether a skin point at (u, v) is window: the side windows between belt and roof edge over the cabin, the
/// windscreen and the rear window on the top; pillars and frames stay paint. Grid lines bound each region, so the
/// edges are clean.
bool IsWindow(float u, float v) {
    float h = SectionHeight(u);
    float side = std::abs(std::cos(u * kTau));
    bool sideWindow = h > 0.7f && h < 0.935f && v > 0.27f && v < 0.63f && std::abs(v - 0.46f) > 0.018f;
    bool topCap = h > 0.955f && side < 0.8f;
    bool windscreen = topCap && v > 0.585f && v < 0.705f;
    bool rearWindow = topCap && v > 0.14f && v < 0.255f;
    return sideWindow || windscreen || rearWindow;
}

std::shared_ptr<engine::Mesh> CarBody(const BodyProfile& p) {
    constexpr int kAround = 96, kAlong = 160;
    auto mesh = Surface("car body", kAround, kAlong, true, [&](float u, float v) { return BodyPoint(p, u, v); });
    std::vector<uint32_t> paint, glass;
    const auto& list = mesh->subMeshes[0];
    for (size_t i = 0; i < list.size(); i += 3) {
        // Both triangles of a grid cell share its centre, so a window's edge never cuts a cell in two.
        Vec2 low = glm::min(mesh->uvs[list[i]], glm::min(mesh->uvs[list[i + 1]], mesh->uvs[list[i + 2]]));
        Vec2 high = glm::max(mesh->uvs[list[i]], glm::max(mesh->uvs[list[i + 1]], mesh->uvs[list[i + 2]]));
        Vec2 cell = (low + high) * 0.5f;
        auto& into = IsWindow(cell.x, cell.y) ? glass : paint;
        into.insert(into.end(), {list[i], list[i + 1], list[i + 2]});
    }
    mesh->subMeshes = {paint, glass};
    mesh->MarkChanged();
    return mesh;
}

// ---- materials ----

std::shared_ptr<engine::Material> Standard(Vec4 colour, float glossiness, float metallic) {
    auto material = std::make_shared<engine::Material>("standard");
    material->SetColor("_Color", colour);
    material->SetFloat("_Glossiness", glossiness);
    material->SetFloat("_Metallic", metallic);
    return material;
}

std::shared_ptr<engine::Material> Glass(float cracks) {
    auto material = std::make_shared<engine::Material>("glass");
    material->blend = engine::Material::Blend::Premultiplied;
    material->depthWrite = false;
    material->cull = engine::Material::Cull::None;
    material->SetColor("_Color", {0.05f, 0.07f, 0.09f, 0.55f});
    material->SetFloat("_CrackVal", cracks);
    material->SetVector("_CrackCentre", {0.3f, 0.55f, 0, 0});
    return material;
}

engine::MeshRenderer& Place(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                            std::vector<std::shared_ptr<engine::Material>> materials, Vec3 at, Vec3 euler = Vec3(0),
                            engine::Object* parent = nullptr) {
    engine::Object& object = engine::NewObject(name, parent);
    object.SetLocalPosition(at);
    object.SetLocalEulerAngles(euler);
    return object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = std::move(materials);
    });
}

void BuildCar(Vec3 at, float heading, Vec4 paint) {
    BodyProfile profile;
    engine::Object& car = engine::NewObject("showcase car");
    car.tag = "Player";
    car.SetPosition(at);
    car.SetEulerAngles({0, heading, 0});
    auto body = std::make_shared<engine::Material>("car_paint");
    body->SetColor("_Color", paint);
    body->SetColor("_PearlescentColor", {0.55f, 0.12f, 0.35f, 0.35f});
    body->SetFloat("_Metal", 0.6f);
    body->SetFloat("_Glossiness", 0.7f);
    body->SetFloat("_ShininessIntensity", 0.15f);
    body->cull = engine::Material::Cull::None;
    Place("body", CarBody(profile), {body, Glass(0)}, Vec3(0), Vec3(0), &car);

    auto tyre = Standard({0.035f, 0.035f, 0.04f, 1}, 0.25f, 0);
    auto rim = Standard({0.78f, 0.8f, 0.82f, 1}, 0.85f, 1);
    auto tyreMesh = Torus(profile.wheelRadius - 0.1f, 0.1f, 1.5f);
    auto rimMesh = Disc(profile.wheelRadius - 0.11f, 0.04f);
    auto hubMesh = Disc(0.06f, 0.02f);
    auto spokeMesh = RoundedBox({0.03f, 0.05f, profile.wheelRadius - 0.12f}, 3);
    auto darkMetal = Standard({0.12f, 0.12f, 0.13f, 1}, 0.5f, 1);
    float track = profile.width * 0.5f - 0.13f;
    for (float axle : {-profile.wheelbase / 2 - 0.05f, profile.wheelbase / 2 - 0.05f})
        for (float side : {-1.0f, 1.0f}) {
            Vec3 hub(side * track, profile.wheelRadius, axle);
            Place("tyre", tyreMesh, {tyre}, hub, Vec3(0), &car);
            // A dark dished rim face with five bright spokes and a hub cap over it.
            Vec3 face = hub + Vec3(side * 0.1f, 0, 0);
            Vec3 facing(0, side > 0 ? 180.0f : 0.0f, 0);
            Place("rim", rimMesh, {darkMetal}, face - Vec3(side * 0.02f, 0, 0), facing, &car);
            Place("hub", hubMesh, {rim}, face + Vec3(side * 0.012f, 0, 0), facing, &car);
            for (int spoke = 0; spoke < 5; ++spoke) {
                float angle = float(spoke) * 72.0f;
                float radians = glm::radians(angle);
                Vec3 out(0, std::sin(radians), std::cos(radians));
                Place("spoke", spokeMesh, {rim}, face + out * ((profile.wheelRadius - 0.12f) * 0.5f), {-angle, 0, 0},
                      &car);
            }
        }
    // Lamps: bright strips at the nose and tail.
    auto head = std::make_shared<engine::Material>("unlit");
    head->SetColor("_Color", {1.6f, 1.55f, 1.4f, 1});
    auto tail = std::make_shared<engine::Material>("unlit");
    tail->SetColor("_Color", {0.9f, 0.05f, 0.04f, 1});
    auto lamp = RoundedBox({0.3f, 0.08f, 0.08f}, 4);
    for (float side : {-1.0f, 1.0f}) {
        // Sit the lamps in the skin, a little below the shoulder, near each end.
        float u = side > 0 ? 0.04f : 0.46f;
        Place("headlamp", lamp, {head}, BodyPoint(profile, u, 0.985f) - Vec3(side * 0.12f, 0, 0.02f), Vec3(0), &car);
        Place("tail lamp", lamp, {tail}, BodyPoint(profile, u, 0.012f) - Vec3(side * 0.12f, 0, -0.02f), Vec3(0), &car);
    }
}

void BuildLot() {
    auto grass = std::make_shared<engine::Material>("terrain");
    grass->SetColor("_Color", {0.36f, 0.46f, 0.25f, 1});
    grass->SetColor("_SlopeColor", {0.5f, 0.42f, 0.3f, 1});
    Place("ground", Plane(4000, 80), {grass}, {0, -0.01f, 0}).castShadows = false;

    auto asphalt = std::make_shared<engine::Material>("terrain");
    asphalt->SetColor("_Color", {0.27f, 0.255f, 0.24f, 1});
    asphalt->SetFloat("_Variation", 0.25f);
    asphalt->SetFloat("_Glossiness", 0.25f);
    Place("lot", Plane(36, 36), {asphalt}, {0, 0, 0}).castShadows = false;

    auto paintLine = Standard({0.92f, 0.9f, 0.82f, 1}, 0.3f, 0);
    auto stripe =
        Surface("bay line", 2, 2, false, [](float u, float v) { return Vec3((u - 0.5f) * 0.12f, 0, (v - 0.5f) * 5); });
    for (int i = -3; i <= 3; ++i) Place("bay line", stripe, {paintLine}, {float(i) * 3.2f, 0.004f, 1.5f});

    auto chrome = Standard({0.95f, 0.93f, 0.9f, 1}, 0.96f, 1);
    Place("chrome ball", Sphere(0.7f), {chrome}, {-4.6f, 0.7f, 3.2f});
    auto plastic = Standard({0.95f, 0.55f, 0.08f, 1}, 0.75f, 0);
    Place("orange ring", Torus(0.55f, 0.2f, 1), {plastic}, {4.6f, 0.75f, -2.5f}, {0, 35, 0});

    auto concrete = Standard({0.62f, 0.6f, 0.56f, 1}, 0.15f, 0);
    auto barrier = RoundedBox({0.5f, 0.8f, 3}, 6);
    auto stripeRed = Standard({0.75f, 0.08f, 0.06f, 1}, 0.4f, 0);
    for (int i = 0; i < 6; ++i) {
        Place("barrier", barrier, {i % 2 ? stripeRed : concrete}, {-11.0f + float(i) * 3.1f, 0.4f, 9.5f});
    }
    auto cone = Surface("cone", 32, 12, true, [](float u, float v) {
        float a = u * kTau, r = 0.22f * (1 - v) + 0.03f;
        return Vec3(std::cos(a) * r, v * 0.7f, std::sin(a) * r);
    });
    for (int i = 0; i < 5; ++i) Place("cone", cone, {plastic}, {7.5f, 0, -4.0f + float(i) * 2.2f});

    // A flat sheet, so that its texture coordinates span the pane and the cracks spread from one point of it.
    auto sheet =
        Surface("pane", 2, 2, false, [](float u, float v) { return Vec3((u - 0.5f) * 1.6f, (v - 0.5f) * 1.1f, 0); });
    // Clearer than a car's tinted windows, so the cracks read against what stands behind.
    auto pane = Glass(0.7f);
    pane->SetColor("_Color", {0.05f, 0.07f, 0.09f, 0.2f});
    Place("glass pane", sheet, {pane}, {-6.5f, 1.2f, -1.5f}, {0, 60, 0});
    Place("pane post", RoundedBox({0.08f, 0.7f, 0.08f}, 4), {concrete}, {-6.5f, 0.35f, -1.5f});
}

/// Low hills around the horizon and a few stylised trees behind the lot, so the world does not end at a line.
void BuildSurroundings() {
    auto hillGround = std::make_shared<engine::Material>("terrain");
    hillGround->SetColor("_Color", {0.34f, 0.44f, 0.26f, 1});
    hillGround->SetColor("_SlopeColor", {0.45f, 0.42f, 0.33f, 1});
    auto hill = Sphere(1);
    constexpr float kGoldenAngle = 137.508f;
    for (int i = 0; i < 28; ++i) {
        float angle = glm::radians(kGoldenAngle * float(i));
        float distance = 380 + float((i * 53) % 7) * 60;
        float width = 110 + float((i * 31) % 5) * 35, height = 14 + float((i * 17) % 6) * 6;
        engine::MeshRenderer& renderer = Place(
            "hill", hill, {hillGround}, {std::cos(angle) * distance, -height * 0.35f, std::sin(angle) * distance});
        renderer.Owner().SetLocalScale({width, height, width * 0.8f});
        renderer.castShadows = false;
    }
    auto water = std::make_shared<engine::Material>("water");
    water->blend = engine::Material::Blend::Alpha;
    auto pond = Surface("pond", 48, 6, true, [](float u, float v) {
        float a = -u * kTau, r = 9 * v * (1 + 0.12f * std::sin(a * 3));
        return Vec3(std::cos(a) * r * 1.6f, 0, std::sin(a) * r);
    });
    Place("pond", pond, {water}, {-34, 0.03f, -4}).castShadows = false;

    auto leaves = std::make_shared<engine::Material>("foliage");
    leaves->SetColor("_Color", {0.22f, 0.42f, 0.16f, 1});
    leaves->SetFloat("_Wind", 0.0f);
    auto bark = Standard({0.32f, 0.22f, 0.14f, 1}, 0.1f, 0);
    auto crown = Surface("crown", 12, 6, true, [](float u, float v) {
        float a = u * kTau, r = 1.6f * (1 - v) + 0.02f;
        return Vec3(std::cos(a) * r, v * 4.2f, std::sin(a) * r);
    });
    auto trunk = RoundedBox({0.3f, 1.6f, 0.3f}, 2.5f);
    for (int i = 0; i < 14; ++i) {
        float x = -30 + float(i) * 3.4f + float((i * 7) % 3) * 0.8f, z = -17 - float((i * 5) % 4) * 2.5f;
        float scale = 0.8f + float((i * 11) % 5) * 0.12f;
        engine::Object& tree = engine::NewObject("tree");
        tree.SetPosition({x, 0, z});
        tree.SetLocalScale(Vec3(scale));
        Place("trunk", trunk, {bark}, {0, 0.8f, 0}, Vec3(0), &tree);
        Place("crown", crown, {leaves}, {0, 1.4f, 0}, Vec3(0, float(i) * 40, 0), &tree);
    }
}

void BuildSunAndCamera() {
    // The lot's own sky, whatever map was driven before the menu came back.
    engine::Environment::Set({});
    engine::Object& sun = engine::NewObject("sun");
    sun.SetEulerAngles({42, 135, 0});
    sun.Add<engine::Light>();
    engine::Object& eye = engine::NewObject("main camera");
    eye.SetPosition({6.8f, 1.9f, 8.4f});
    eye.LookAt({-0.6f, 0.7f, 0});
    eye.Add<engine::Camera>([](engine::Camera& camera) { camera.fieldOfView = 42; });
}

}  // namespace

void RegisterRenderShowcase() {
    engine::Scenes::Register("render showcase", [](engine::Scene&) {
        BuildLot();
        BuildSurroundings();
        BuildCar({0, 0, 0}, -18, {0.62f, 0.04f, 0.05f, 1});
        BuildSunAndCamera();
    });
}

}  // namespace content
