#include "content/maps/kit/road.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::kit {

namespace {

constexpr float kSurfaceLift = 0.06f;  ///< metres the ribbon floats above the levelled ground, against z-fighting
constexpr float kPaintLift = 0.02f;    ///< metres markings stand above the surface
constexpr float kLineWidth = 0.15f;    ///< metres
constexpr float kDashLength = 3;       ///< metres
constexpr float kDashPeriod = 9;       ///< metres from one dash to the next
constexpr float kRutSpacing = 1.6f;    ///< metres between the wheel tracks' centres
constexpr float kRutWidth = 0.45f;     ///< metres
constexpr float kRutLift = 0.008f;     ///< metres above the surface
constexpr float kKerbWidth = 0.6f;     ///< metres
constexpr float kKerbHeight = 0.04f;   ///< metres: low enough to roll over without a dent
constexpr float kKerbBlock = 1.5f;     ///< metres of one colour
constexpr float kRowStep = 4;          ///< metres between the ribbon's rows of vertices

/// Appends a strip along the road between `left` and `right` (metres across) from `from` to `to` (metres along).
void Strip(const Road& road, engine::Mesh& mesh, float from, float to, float left, float right, float lift,
           engine::Vec4 tint) {
    auto& triangles = mesh.subMeshes[0];
    auto first = static_cast<uint32_t>(mesh.positions.size());
    int count = std::max(1, static_cast<int>(std::ceil((to - from) / kRowStep)));
    for (int k = 0; k <= count; ++k) {
        float d = from + (to - from) * static_cast<float>(k) / static_cast<float>(count);
        for (float across : {left, right}) {
            engine::Vec3 at = road.SurfaceAt(d, across);
            at.y += lift;
            mesh.positions.push_back(at);
            mesh.normals.push_back({0, 1, 0});
            mesh.uvs.push_back({across, d});
            mesh.colors.push_back(Linear(tint));
        }
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(count); ++k) {
        uint32_t l0 = first + 2 * k, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        // Left is -across: seen from above, l0 r0 l1 runs anticlockwise.
        triangles.insert(triangles.end(), {l0, l1, r0, r0, l1, r1});
    }
}

}  // namespace

Road::Road(Path path, RoadStyle style, HeightGrid& ground) : path_(std::move(path)), style_(style), ground_(&ground) {
    const auto& samples = path_.Samples();
    heights_.resize(samples.size());
    for (size_t k = 0; k < samples.size(); ++k) heights_[k] = ground.Sample(samples[k].at);
    const std::vector<float> raw = heights_;
    // A moving average over `grade` metres, three times: close to a smooth bell, so the road rolls gently.
    int reach = std::max(
        1, static_cast<int>(style_.grade / 2 / std::max(1.0f, samples.size() > 1 ? samples[1].distance : 1.0f)));
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> smoothed(heights_.size());
        for (size_t k = 0; k < heights_.size(); ++k) {
            float sum = 0;
            int n = 0;
            for (int o = -reach; o <= reach; ++o) {
                auto index = static_cast<long>(k) + o;
                if (index < 0 || index >= static_cast<long>(heights_.size())) continue;
                sum += heights_[static_cast<size_t>(index)];
                ++n;
            }
            smoothed[k] = sum / static_cast<float>(n);
        }
        heights_ = std::move(smoothed);
    }
    // The ends keep the ground's own height, eased into the smoothed grade: a track that leaves a road meets it.
    float ease = style_.grade;
    for (size_t k = 0; k < samples.size(); ++k) {
        float fromStart = samples[k].distance, fromEnd = path_.Length() - samples[k].distance;
        float w = SmoothStep(0, ease, std::min(fromStart, fromEnd));
        heights_[k] = raw[k] + (heights_[k] - raw[k]) * w;
    }
    Level(ground);
}

void Road::Level(HeightGrid& ground) {
    const auto& samples = path_.Samples();
    // One more grid cell is levelled than the ribbon covers: the terrain's triangles then meet the verge flat.
    float flat = style_.width * 0.5f + style_.shoulder + ground.Cell();
    float reach = flat + style_.blend;
    // Each grid point takes the height of the nearest point of the centre line.
    std::vector<float> nearest(static_cast<size_t>(ground.Points()) * static_cast<size_t>(ground.Points()),
                               std::numeric_limits<float>::max());
    std::vector<float> target(nearest.size(), 0.0f);
    auto index = [&](int i, int j) {
        return static_cast<size_t>(j) * static_cast<size_t>(ground.Points()) + static_cast<size_t>(i);
    };
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
        engine::Vec2 a = samples[k].at, b = samples[k + 1].at, d = b - a;
        float length2 = std::max(1e-6f, glm::dot(d, d));
        engine::Vec2 low = glm::min(a, b) - engine::Vec2(reach), high = glm::max(a, b) + engine::Vec2(reach);
        ground.ForPointsIn(low, high, [&](int i, int j, engine::Vec2 xz) {
            float t = std::clamp(glm::dot(xz - a, d) / length2, 0.0f, 1.0f);
            float distance = glm::length(xz - (a + d * t));
            size_t at = index(i, j);
            if (distance >= nearest[at]) return;
            nearest[at] = distance;
            target[at] = heights_[k] + (heights_[k + 1] - heights_[k]) * t;
        });
    }
    for (int j = 0; j < ground.Points(); ++j)
        for (int i = 0; i < ground.Points(); ++i) {
            size_t at = index(i, j);
            if (nearest[at] >= reach || ground.Held(i, j)) continue;
            float w = 1 - SmoothStep(flat, reach, nearest[at]);
            ground.At(i, j) += (target[at] - ground.At(i, j)) * w;
            if (nearest[at] <= flat) ground.Hold(i, j);
        }
}

float Road::HeightAt(float distance) const {
    const auto& samples = path_.Samples();
    if (samples.empty()) return 0;
    distance = std::clamp(distance, 0.0f, path_.Length());
    auto after = std::lower_bound(samples.begin(), samples.end(), distance,
                                  [](const Path::Sample& s, float d) { return s.distance < d; });
    auto k = static_cast<size_t>(after - samples.begin());
    if (k == 0) return heights_.front();
    float t = (distance - samples[k - 1].distance) / std::max(1e-6f, samples[k].distance - samples[k - 1].distance);
    return heights_[k - 1] + (heights_[k] - heights_[k - 1]) * t;
}

engine::Vec3 Road::PointAt(float distance, float across) const {
    Path::Sample s = path_.At(distance);
    engine::Vec2 xz = s.at + RightOf(s.forward) * across;
    return {xz.x, HeightAt(distance) + kSurfaceLift, xz.y};
}

engine::Vec3 Road::SurfaceAt(float distance, float across) const {
    // Where the ground lies above this road's grade (at a junction, another road holds it there), the whole width
    // of the ribbon rides over it, up to half a row away, so that no ridge of ground between two rows shows through
    // and the markings stay on the surface.
    constexpr int kProbes = 4;  ///< ground samples each way, along and across, per half row and half width
    float outer = style_.width * 0.5f + style_.shoulder, raise = 0;
    for (int a = -kProbes; a <= kProbes; ++a)
        for (int c = -kProbes; c <= kProbes; ++c) {
            float along = kRowStep / 2 * static_cast<float>(a) / kProbes;
            engine::Vec3 near = PointAt(distance + along, outer * static_cast<float>(c) / kProbes);
            raise = std::max(raise, ground_->Sample({near.x, near.z}) + kSurfaceLift - near.y);
        }
    return PointAt(distance, across) + engine::Vec3(0, raise, 0);
}

float Road::HeadingAt(float distance) const {
    engine::Vec2 f = path_.At(distance).forward;
    return glm::degrees(std::atan2(f.x, f.y));
}

std::shared_ptr<engine::Mesh> Road::Ribbon() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "road";
    mesh->subMeshes.emplace_back();
    float length = path_.Length(), half = style_.width * 0.5f, outer = half + style_.shoulder;
    Strip(*this, *mesh, 0, length, -half, half, 0, style_.surface);
    Strip(*this, *mesh, 0, length, -outer, -half, -0.01f, style_.verge);
    Strip(*this, *mesh, 0, length, half, outer, -0.01f, style_.verge);
    if (style_.edgeLines)
        for (float side : {-1.0f, 1.0f}) {
            float at = side * (half - 0.35f);
            Strip(*this, *mesh, 0, length, at - kLineWidth / 2, at + kLineWidth / 2, kPaintLift, style_.lineTint);
        }
    if (style_.centreDashes)
        for (float d = kDashPeriod / 2; d + kDashLength < length; d += kDashPeriod)
            Strip(*this, *mesh, d, d + kDashLength, -kLineWidth / 2, kLineWidth / 2, kPaintLift, style_.centreTint);
    if (style_.ruts)
        for (float side : {-1.0f, 1.0f}) {
            float at = side * kRutSpacing / 2;
            Strip(*this, *mesh, 0, length, at - kRutWidth / 2, at + kRutWidth / 2, kRutLift, style_.rutTint);
        }
    if (style_.kerbs) {
        int block = 0;
        for (float d = 0; d < length; d += kKerbBlock, ++block) {
            engine::Vec4 tint = block % 2 ? engine::Vec4(0.9f, 0.9f, 0.88f, 1) : engine::Vec4(0.78f, 0.12f, 0.08f, 1);
            float to = std::min(length, d + kKerbBlock);
            Strip(*this, *mesh, d, to, -half - kKerbWidth, -half, kKerbHeight, tint);
            Strip(*this, *mesh, d, to, half, half + kKerbWidth, kKerbHeight, tint);
        }
    }
    mesh->MarkChanged();
    return mesh;
}

void Road::Draw(const std::string& name, std::shared_ptr<engine::Material> material) const {
    auto mesh = Ribbon();
    engine::NewObject(name).Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {std::move(material)};
        renderer.castShadows = false;
    });
}

}  // namespace content::kit
