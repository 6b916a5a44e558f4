/*
 * Builds four stunt pieces by the same path: each public function traces a side-on outline as
 * (distance, height) points, lowers it by kSink and hands it to Place, which turns it into a mesh
 * and stands it in the world as a solid piece. The points must follow the outline in order, since
 * neighbouring points bound the surface between them. Only the half-pipe is turned a quarter and
 * shifted, because its outline runs across the way a car drives rather than along it.
 */
#include "content/maps/kit/stunts.h"

#include <cmath>
#include <vector>

#include "content/maps/kit/profile_strip.h"
#include "content/maps/kit/solid_piece.h"
#include "engine/render/mesh.h"

namespace content::kit {

namespace {

constexpr float kSink = 0.02f;  ///< metres a piece's first edge sits below the ground: no step to roll onto
constexpr float kBase = -0.5f;  ///< metres: how deep the side walls reach
constexpr int kArcSteps = 14;   ///< segments of a curved wall
constexpr int kHumpSteps = 8;   ///< segments of one bump
const engine::Vec4 kConcreteLight{0.74f, 0.72f, 0.68f, 1};
const engine::Vec4 kConcreteDark{0.64f, 0.62f, 0.58f, 1};
const engine::Vec4 kHazard{0.95f, 0.72f, 0.1f, 1};
const engine::Vec4 kHazardDark{0.18f, 0.18f, 0.2f, 1};

// `turn` is in degrees and is added to the heading: 0 lets the outline run the way the car drives,
// 90 lays it across. The geometry is complete before MarkChanged is called and the mesh is passed
// on.
void Place(const char* name, const ProfileStrip& strip, const StuntPlace& place, float turn,
           std::shared_ptr<engine::Material> material) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->subMeshes.emplace_back();
    AddProfileStrip(*mesh, strip);
    mesh->MarkChanged();
    SolidPiece(name, mesh, std::move(material), place.at, place.heading + turn);
}

}  // namespace

void HalfPipe(const HalfPipeShape& shape, std::shared_ptr<engine::Material> material) {
    // The cross-section runs along the strip's z; the strip is turned a quarter so that its width is the length.
    ProfileStrip strip{.width = shape.length,
                       .base = kBase,
                       .stripe = 2,
                       .light = kConcreteLight,
                       .dark = kConcreteDark,
                       .side = kConcreteDark};
    // Height and sideways reach of a lip, measured from the floor's edge. With a radius of 6 and a
    // wall angle of 80, top is 6 * (1 - 0.174) = 4.96 and reach is 6 * 0.985 = 5.91.
    float top = shape.radius * (1 - std::cos(glm::radians(shape.wallAngle)));
    float reach = shape.radius * std::sin(glm::radians(shape.wallAngle));
    float half = shape.floor * 0.5f;
    auto& p = strip.profile;
    p.push_back({-half - reach - shape.deck, top});
    // Counts down so that the left wall is walked from lip to floor and z keeps rising, which
    // holds for wall angles up to 90. At k = 0 the point lands on the floor's edge, -half.
    for (int k = kArcSteps; k >= 0; --k) {
        float angle = glm::radians(shape.wallAngle) * static_cast<float>(k) / kArcSteps;
        p.push_back({-half - shape.radius * std::sin(angle), shape.radius * (1 - std::cos(angle))});
    }
    // The flat floor needs no points of its own: it is the step from the last point above, at
    // -half, to the first one here, at +half.
    for (int k = 0; k <= kArcSteps; ++k) {
        float angle = glm::radians(shape.wallAngle) * static_cast<float>(k) / kArcSteps;
        p.push_back({half + shape.radius * std::sin(angle), shape.radius * (1 - std::cos(angle))});
    }
    p.push_back({half + reach + shape.deck, top});
    for (auto& point : p) point.y -= kSink;
    // Its near end faces the car: the strip's x runs along the heading once turned.
    StuntPlace place = shape.place;
    float heading = glm::radians(place.heading);
    // `at` marks the near edge but the strip is centred on its length, so it moves on by half: at
    // heading 0 a 40 metre pipe shifts 20 metres along +z.
    place.at += engine::Vec3(std::sin(heading), 0, std::cos(heading)) * (shape.length * 0.5f);
    Place("half-pipe", strip, place, 90, std::move(material));
}

void WallRide(const WallRideShape& shape, std::shared_ptr<engine::Material> material) {
    ProfileStrip strip{.width = shape.width,
                       .base = kBase,
                       .stripe = 1.5f,
                       .light = kConcreteLight,
                       .dark = kConcreteDark,
                       .side = kHazard};
    auto& p = strip.profile;
    // A quarter circle that starts level with the ground and ends upright at (radius, radius), so
    // it meets the face without a kink.
    for (int k = 0; k <= kArcSteps; ++k) {
        float angle = glm::radians(90.0f) * static_cast<float>(k) / kArcSteps;
        p.push_back({shape.radius * std::sin(angle), shape.radius * (1 - std::cos(angle))});
    }
    float top = shape.radius + shape.wallHeight;
    // Shares its z with the curve's end, which keeps the face vertical. The defaults give a top of
    // 5 + 9 = 14 metres before sinking.
    p.push_back({shape.radius, top});
    p.push_back({shape.radius + shape.deck, top});
    for (auto& point : p) point.y -= kSink;
    Place("wall ride", strip, shape.place, 0, std::move(material));
}

void Stairs(const StairsShape& shape, std::shared_ptr<engine::Material> material) {
    ProfileStrip strip{.width = shape.width,
                       .base = kBase,
                       .stripe = shape.tread,
                       .light = kConcreteLight,
                       .dark = kConcreteDark,
                       .side = kConcreteDark};
    auto& p = strip.profile;
    // The sinking is in the starting height, so later points inherit it and no pass over them
    // follows.
    float z = 0, y = -kSink;
    p.push_back({z, y});
    // Riser first, then tread. Braces evaluate left to right, so each point holds the updated
    // value. Eight default steps end at z = 7.2, y = 1.42.
    for (int k = 0; k < shape.steps; ++k) {
        p.push_back({z, y += shape.rise});
        p.push_back({z += shape.tread, y});
    }
    // Lengthens the last tread, so the default flat top is 0.9 + 6 = 6.9 metres.
    p.push_back({z += shape.landing, y});
    // As many drops as rises bring y back to -kSink.
    for (int k = 0; k < shape.steps; ++k) {
        p.push_back({z, y -= shape.rise});
        p.push_back({z += shape.tread, y});
    }
    Place("stairs", strip, shape.place, 0, std::move(material));
}

void Bumps(const BumpsShape& shape, std::shared_ptr<engine::Material> material) {
    ProfileStrip strip{.width = shape.width,
                       .base = kBase,
                       .stripe = shape.length * 0.5f,
                       .light = kHazard,
                       .dark = kHazardDark,
                       .side = kHazardDark};
    auto& p = strip.profile;
    float z = 0;
    for (int b = 0; b < shape.bumps; ++b) {
        // Both ends are included, giving kHumpSteps + 1 points. The default hump starts and ends
        // at -0.02 and peaks at k = 4 with 0.12 - 0.02 = 0.10.
        for (int k = 0; k <= kHumpSteps; ++k) {
            float t = static_cast<float>(k) / kHumpSteps;
            p.push_back({z + t * shape.length, shape.height * std::sin(t * 3.1415927f) - kSink});
        }
        // The gap gets no points: the line from this hump's end to the next one's start is the
        // flat. By default humps start every 3.9 metres.
        z += shape.length + shape.gap;
    }
    Place("bumps", strip, shape.place, 0, std::move(material));
}

}  // namespace content::kit
