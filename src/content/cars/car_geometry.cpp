#include "content/cars/car_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "content/cars/body_surface.h"
#include "content/cars/car_rigid_parts.h"
#include "content/cars/wheel_rims.h"
#include "content/shapes/mesh_builder.h"
#include "game/damage/scratches/crease.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace content {

namespace {

constexpr float kPanelSpacing = 0.08f;  ///< metres between mesh vertices: panels fold rather than shear
constexpr float kNodeInset =
    SimulateCloth::kNodeRadius;  ///< metres a node sits under the skin: the radius it collides with
constexpr float kGap = 0.004f;   ///< metres of each panel's half of a panel gap
constexpr float kPi = 3.14159265f;

using ZOfS = std::function<float(float s)>;

/// A region of the skin: rows from s0 to s1, each row from z0(s) to z1(s).
struct Region {
    std::string part;
    CarSurface surface;
    float s0, s1;
    ZOfS z0, z1;
};

ZOfS At(float z) {
    return [z](float) { return z; };
}
/// A pillar line: z moves linearly from `atS0` to `atS1` between s0 and s1.
ZOfS Slanted(float s0, float atS0, float s1, float atS1) {
    return [=](float s) { return atS0 + (atS1 - atS0) * std::clamp((s - s0) / (s1 - s0), 0.0f, 1.0f); };
}

std::string Mirror(const std::string& part) {
    std::string mirrored = part;
    if (auto at = mirrored.rfind('L'); at != std::string::npos && at + 1 == mirrored.size()) mirrored[at] = 'R';
    return mirrored;
}

/// Meshes the regions of the skin. Rows run along fixed lines of s shared by every region, so two regions side by
/// side split their common edge at the same points and leave no crack between them; along a row, the points lie on one
/// lattice along the car, with the ends of the rows beyond added, so that two regions one above the other do too.
/// Only where two painted panels of different parts meet does each keep its half of a panel gap.
class PanelBuilder {
public:
    /// `seams`: the values of s, left of the centre line, where regions start and end.
    PanelBuilder(const BodySurface& surface, CarGeometry& geometry, const std::vector<float>& seams)
        : surface_(surface), geometry_(geometry), rows_(RowLines(seams)) {}

    void Add(const Region& region) {
        regions_.push_back(region);
        ends_.clear();
    }

    /// Meshes every region on the left and, mirrored, on the right (regions that cross the centre line are meshed
    /// once).
    void Build() {
        for (const Region& region : regions_) {
            bool crossesCentre = region.s1 > 0.5f;
            Emit(region, false);
            if (!crossesCentre) Emit(region, true);
        }
    }

private:
    /// The lines of s every row lies on: each band between two seams split evenly, so that its widest stretch along
    /// the car keeps rows about a panel spacing apart, and the right side the left's mirror image to the bit.
    std::vector<float> RowLines(std::vector<float> seams) const {
        seams.push_back(0);
        std::sort(seams.begin(), seams.end());
        seams.erase(std::unique(seams.begin(), seams.end()), seams.end());
        std::vector<float> left;
        for (size_t band = 0; band + 1 < seams.size(); ++band) {
            float a = seams[band], b = seams[band + 1];
            int rows = RowsAcross(a, b);
            for (int i = 0; i < rows; ++i)
                left.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(rows));
        }
        float middle = seams.back();
        left.push_back(middle);
        std::vector<float> lines = left;
        // The band over the centre line, from the last seam to its mirror.
        int rows = RowsAcross(middle, 1 - middle);
        for (int i = 1; i < rows; ++i)
            lines.push_back(middle + (1 - 2 * middle) * static_cast<float>(i) / static_cast<float>(rows));
        for (auto at = left.rbegin(); at != left.rend(); ++at) lines.push_back(1 - *at);
        return lines;
    }

    /// Rows between s = a and s = b, at the station along the car where that band is widest.
    int RowsAcross(float a, float b) const {
        constexpr int kStations = 24, kSteps = 16;
        float widest = 0;
        for (int station = 0; station <= kStations; ++station) {
            float z = surface_.Tail() + (surface_.Nose() - surface_.Tail()) * static_cast<float>(station) / kStations;
            float arc = 0;
            Vec3 from = surface_.Point(z, a);
            for (int k = 0; k < kSteps; ++k) {
                Vec3 to = surface_.Point(z, a + (b - a) * static_cast<float>(k + 1) / kSteps);
                arc += glm::distance(from, to);
                from = to;
            }
            widest = std::max(widest, arc);
        }
        return std::max(1, static_cast<int>(std::ceil(widest / kPanelSpacing)));
    }

    /// Whether the edge at (z, s) closes flush against another region: one region's start at `z` is the other's end,
    /// or the other way round, and both are of one part, or one of them is glass or trim. Only two painted panels of
    /// different parts keep a gap between them; a window's edge or a pillar's trim meets its neighbour tight, so
    /// that no line of sky shows past it from inside.
    bool Joined(const Region& region, bool atStart, float s) const {
        float z = atStart ? region.z0(s) : region.z1(s);
        for (const Region& other : regions_) {
            bool flush = other.part == region.part || region.surface != PaintSurface || other.surface != PaintSurface;
            if (&other == &region || !flush) continue;
            // A region of one side also lies, mirrored, on the other.
            float at = s >= other.s0 && s <= other.s1 ? s : LeftOf(s);
            if (at < other.s0 || at > other.s1) continue;
            if ((atStart ? other.z1(at) : other.z0(at)) == z) return true;
        }
        return false;
    }

    /// The row line on the left side whose mirror is the line at s: one minus s need not give it back to the bit.
    float LeftOf(float s) const {
        for (float left : rows_)
            if (1 - left == s) return left;
        return 1 - s;
    }

    /// Where a row of a region starts and ends along z: at its outline, less half a panel gap where another part
    /// lies beyond.
    std::pair<float, float> Ends(const Region& region, float s) const {
        // Every row's ends are asked again by each region whose edge row lies beside it: worked out once.
        auto key = std::make_pair(static_cast<size_t>(&region - regions_.data()), s);
        if (auto known = ends_.find(key); known != ends_.end()) return known->second;
        std::pair<float, float> ends{region.z0(s) + (Joined(region, true, s) ? 0 : kGap),
                                     region.z1(s) - (Joined(region, false, s) ? 0 : kGap)};
        ends_.emplace(key, ends);
        return ends;
    }

    /// The places along z of a region's row at s: its ends, the points of one lattice along the car that every
    /// region shares, and, on its first and last rows, where the rows of the regions beyond that edge end, whatever
    /// part they belong to: a row that ends inside another's edge would leave a crack at the end.
    std::vector<float> RowOf(const Region& region, float s) const {
        auto [z0, z1] = Ends(region, s);
        // Where a region's outline pinches to a point its row is that point.
        if (!(z0 < z1)) return {(region.z0(s) + region.z1(s)) / 2};
        std::vector<float> row{z0, z1};
        float tail = surface_.Tail();
        for (int k = static_cast<int>(std::floor((z0 - tail) / kPanelSpacing));; ++k) {
            float z = tail + kPanelSpacing * static_cast<float>(k);
            if (z >= z1) break;
            if (z > z0) row.push_back(z);
        }
        if (s == region.s0 || s == region.s1) {
            for (const Region& other : regions_) {
                if (&other == &region) continue;
                float at = s >= other.s0 && s <= other.s1 ? s : LeftOf(s);
                if (at < other.s0 || at > other.s1) continue;
                auto [from, to] = Ends(other, at);
                for (float z : {from, to})
                    if (z > z0 && z < z1) row.push_back(z);
            }
        }
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        return row;
    }

    void Emit(const Region& region, bool mirrored) {
        CarPart& part = PartNamed(mirrored ? Mirror(region.part) : region.part);
        Mesh& mesh = *part.mesh;
        if (mesh.subMeshes.size() < SurfaceCount) mesh.subMeshes.resize(SurfaceCount);

        std::vector<float> rowAt;
        for (float s : rows_)
            if (s >= region.s0 && s <= region.s1) rowAt.push_back(s);
        if (rowAt.empty() || rowAt.front() != region.s0) rowAt.insert(rowAt.begin(), region.s0);
        if (rowAt.back() != region.s1) rowAt.push_back(region.s1);

        std::vector<uint32_t>& indices = mesh.subMeshes[static_cast<size_t>(region.surface)];
        std::vector<float> previous;
        uint32_t previousFirst = 0;
        for (float s : rowAt) {
            std::vector<float> row = RowOf(region, s);
            auto first = static_cast<uint32_t>(mesh.positions.size());
            float sa = mirrored ? 1 - s : s;
            for (float z : row) {
                BodySurface::Sample skin = surface_.PointAndNormal(z, sa);
                mesh.positions.push_back(skin.point - part.origin);
                mesh.normals.push_back(skin.normal);
                mesh.uvs.push_back(surface_.Uv(z, sa));
            }
            if (!previous.empty()) Stitch(previous, previousFirst, row, first, mirrored, indices);
            previous = std::move(row);
            previousFirst = first;
        }
    }

    /// Joins two neighbouring rows, whose points along z need not match, with triangles: it walks both at once,
    /// always taking the next point that comes first along its own row.
    static void Stitch(const std::vector<float>& lower, uint32_t lowerFirst, const std::vector<float>& upper,
                       uint32_t upperFirst, bool mirrored, std::vector<uint32_t>& indices) {
        auto along = [](const std::vector<float>& row, size_t i) {
            float length = row.back() - row.front();
            return length > 0 ? (row[i] - row.front()) / length
                              : static_cast<float>(i) / static_cast<float>(row.size() - 1);
        };
        // Outward-facing: cross(b - a, c - a) points out of the car; the mirrored side runs s backwards.
        auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
            if (!mirrored) {
                indices.insert(indices.end(), {a, b, c});
            } else {
                indices.insert(indices.end(), {a, c, b});
            }
        };
        size_t i = 0, j = 0;
        while (i + 1 < lower.size() || j + 1 < upper.size()) {
            auto a = lowerFirst + static_cast<uint32_t>(i), c = upperFirst + static_cast<uint32_t>(j);
            if (j + 1 >= upper.size() || (i + 1 < lower.size() && along(lower, i + 1) <= along(upper, j + 1))) {
                triangle(a, a + 1, c);
                ++i;
            } else {
                triangle(a, c + 1, c);
                ++j;
            }
        }
    }

    CarPart& PartNamed(const std::string& name) {
        for (CarPart& part : geometry_.parts)
            if (part.name == name) return part;
        CarPart& part = geometry_.parts.emplace_back();
        part.name = name;
        part.mesh = std::make_shared<Mesh>();
        part.mesh->name = name;
        return part;
    }

    const BodySurface& surface_;
    CarGeometry& geometry_;
    std::vector<float> rows_;  ///< the lines of s rows lie on, from 0 to 1
    std::vector<Region> regions_;
    mutable std::map<std::pair<size_t, float>, std::pair<float, float>> ends_;  ///< by region and row line
};

PanelLayout MakeLayout(const CarDescription& car, const BodySurface& surface) {
    PanelLayout l;
    l.tail = surface.Tail();
    l.nose = surface.Nose();
    l.rearBumper = l.tail + 0.34f;
    l.frontBumper = l.nose - 0.34f;
    l.frontDoor = car.windscreenBase - 0.02f;
    l.pillarB = car.bPillar;
    l.rearDoor =
        car.doors >= 4 ? car.rearDoorEnd.value_or(car.rearWindowBase + 0.32f) : car.rearDoorEnd.value_or(car.bPillar);
    l.bumperTop = surface.SideS(0.4f);
    l.belt = surface.SideEnd();
    l.shoulder = surface.TopS(0.04f);
    l.glassBottom = surface.TopS(0.06f);
    l.glassTop = surface.TopS(0.25f);
    l.roofEdge = surface.TopS(0.31f);
    return l;
}

void LayOutPanels(const CarDescription& car, const PanelLayout& l, PanelBuilder& panels) {
    const float ws = car.windscreenBase, rf = car.roofFront, rr = car.roofRear, rw = car.rearWindowBase;
    const bool fourDoors = car.doors >= 4;
    // Lower side, below the bumper line.
    panels.Add({"backBumper", PaintSurface, 0, l.bumperTop, At(l.tail), At(l.rearBumper)});
    panels.Add({"body", PaintSurface, 0, l.bumperTop, At(l.rearBumper), At(l.rearDoor)});
    panels.Add({"frontBumper", PaintSurface, 0, l.bumperTop, At(l.frontBumper), At(l.nose)});
    panels.Add({"fender_FL", PaintSurface, 0, l.bumperTop, At(l.frontDoor), At(l.frontBumper)});
    // Upper side, bumper line to the shoulder.
    panels.Add({"body", PaintSurface, l.bumperTop, l.shoulder, At(l.tail), At(l.rearDoor)});
    panels.Add({"fender_FL", PaintSurface, l.bumperTop, l.shoulder, At(l.frontDoor), At(l.nose)});
    // The doors, sill to shoulder, with their windows.
    if (fourDoors) panels.Add({"door_RL", PaintSurface, 0, l.shoulder, At(l.rearDoor), At(l.pillarB)});
    panels.Add({"door_FL", PaintSurface, 0, l.shoulder, At(fourDoors ? l.pillarB : l.rearDoor), At(l.frontDoor)});
    // Hood and boot lid, shoulder to the centre line.
    panels.Add({"hood", PaintSurface, l.shoulder, 1 - l.shoulder, At(ws), At(l.nose)});
    panels.Add({"body", car.openBed ? TrimSurface : PaintSurface, l.shoulder, 1 - l.shoulder, At(l.tail), At(rw)});
    // The greenhouse: pillars and side windows, then roof rails, roof, windscreen and rear window.
    ZOfS pillarA = Slanted(l.shoulder, ws - 0.02f, l.glassTop, rf + 0.06f);
    ZOfS pillarC = Slanted(l.shoulder, rw + 0.1f, l.glassTop, rr - 0.04f);
    // The front side window's trim narrows to a point where its front edge meets the pillar, and goes no further.
    ZOfS glassFront = [slanted = Slanted(l.glassBottom, ws - 0.14f, l.glassTop, rf + 0.12f), pillarA](float s) {
        return std::min(slanted(s), pillarA(s));
    };
    ZOfS glassRear = Slanted(l.glassBottom, rw + 0.22f, l.glassTop, rr + 0.02f);
    float pillarHalf = 0.05f;
    panels.Add({"body", TrimSurface, l.shoulder, l.glassTop, pillarA, At(ws)});
    panels.Add({"body", TrimSurface, l.shoulder, l.glassTop, At(rw), pillarC});
    // The sill under the side windows: the doors carry theirs, so that an open or torn-off door takes it along
    // rather than leaving a strip of paint across the opening.
    panels.Add({"body", PaintSurface, l.shoulder, l.glassBottom, pillarC, At(l.rearDoor)});
    if (fourDoors) panels.Add({"door_RL", PaintSurface, l.shoulder, l.glassBottom, At(l.rearDoor), At(l.pillarB)});
    panels.Add({"door_FL", PaintSurface, l.shoulder, l.glassBottom, At(fourDoors ? l.pillarB : l.rearDoor), pillarA});
    // A car whose last door ends ahead of the rear window has a fixed quarter window behind that door.
    ZOfS doorGlassRear = glassRear;
    if (car.rearDoorEnd) {
        doorGlassRear = At(l.rearDoor + pillarHalf);
        panels.Add({"body", GlassSurface, l.glassBottom, l.glassTop, glassRear, At(l.rearDoor - pillarHalf)});
        panels.Add({"body", TrimSurface, l.glassBottom, l.glassTop, At(l.rearDoor - pillarHalf), doorGlassRear});
    }
    if (fourDoors) {
        panels.Add({"door_RL", GlassSurface, l.glassBottom, l.glassTop, doorGlassRear, At(l.pillarB - pillarHalf)});
        panels.Add({"body", TrimSurface, l.glassBottom, l.glassTop, pillarC, glassRear});
        panels.Add(
            {"body", TrimSurface, l.glassBottom, l.glassTop, At(l.pillarB - pillarHalf), At(l.pillarB + pillarHalf)});
        panels.Add({"door_FL", GlassSurface, l.glassBottom, l.glassTop, At(l.pillarB + pillarHalf), glassFront});
    } else {
        panels.Add({"door_FL", GlassSurface, l.glassBottom, l.glassTop, doorGlassRear, glassFront});
        panels.Add({"body", TrimSurface, l.glassBottom, l.glassTop, pillarC, glassRear});
    }
    panels.Add({"body", TrimSurface, l.glassBottom, l.glassTop, glassFront, pillarA});
    panels.Add({"body", PaintSurface, l.glassTop, l.roofEdge, At(rw), At(ws)});
    panels.Add({"body", PaintSurface, l.roofEdge, 1 - l.roofEdge, At(rr), At(rf)});
    panels.Add({"glass", GlassSurface, l.roofEdge, 1 - l.roofEdge, At(rf), At(ws)});
    panels.Add({"body", GlassSurface, l.roofEdge, 1 - l.roofEdge, At(rw), At(rr)});
}

/// Closes the nose or the tail with a gently bulging face, all of it on the bumper: the body's nodes stop short of
/// the very ends, so a face on the body would stay put while the nose around it crumples.
void CapEnd(const BodySurface& surface, float z, float outward, const PanelLayout& l, CarGeometry& geometry) {
    constexpr int kAround = 96;
    std::vector<Vec3> ring;
    for (int i = 0; i <= kAround; ++i) ring.push_back(surface.Point(z, static_cast<float>(i) / kAround));
    float bumperY = surface.Point(z, l.bumperTop).y;
    CarPart* part = nullptr;
    for (CarPart& p : geometry.parts)
        if (p.name == (outward > 0 ? "frontBumper" : "backBumper")) part = &p;
    if (!part) return;
    Mesh& mesh = *part->mesh;
    // Rings from the outline inwards to a bulging line at the bumper's top, from below and from above.
    constexpr int kRings = 6;
    for (int i = 0; i < kAround; ++i) {
        Vec3 a = ring[static_cast<size_t>(i)], b = ring[static_cast<size_t>(i + 1)];
        bool lower = std::min(a.y, b.y) < bumperY;
        for (int r = 0; r < kRings; ++r) {
            float t0 = static_cast<float>(r) / kRings, t1 = static_cast<float>(r + 1) / kRings;
            auto inward = [&](Vec3 edge, float t) {
                Vec3 p = edge + (Vec3(0, lower ? std::min(edge.y, bumperY) : std::max(edge.y, bumperY), z) - edge) * t;
                p.z += outward * 0.07f * std::sin(t * kPi / 2);
                return p;
            };
            Vec3 q[4] = {inward(a, t0), inward(b, t0), inward(a, t1), inward(b, t1)};
            uint32_t first = static_cast<uint32_t>(mesh.positions.size());
            for (const Vec3& p : q) {
                mesh.positions.push_back(p - part->origin);
                mesh.normals.push_back(engine::Normalised(Vec3(p.x * 0.3f, 0, outward)));
                mesh.uvs.push_back(surface.Uv(z, 0.5f));
            }
            auto& indices = mesh.subMeshes[PaintSurface];
            if (outward > 0)
                indices.insert(indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
            else
                indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        }
    }
}

/// The node of a part's net under the skin at (z, s): kNodeInset inside along the normal.
Vec3 NodeAt(const BodySurface& surface, float z, float s) {
    BodySurface::Sample skin = surface.PointAndNormal(z, s);
    return skin.point - skin.normal * kNodeInset;
}

/// A 4 x 4 grid net over a region of the skin, in the authoring tools' numbering (node i * 4 + j: i across, j along).
AuthoredNet GridNetOver(const BodySurface& surface, float s0, float s1, float z0, float z1, Vec3 origin) {
    AuthoredNet net = NetAuthoring::Grid(4, 1.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = s0 + (s1 - s0) * static_cast<float>(i) / 3;
            float z = z0 + (z1 - z0) * static_cast<float>(j) / 3;
            net.vertices[static_cast<size_t>(i * 4 + j)] = NodeAt(surface, z, s) - origin;
        }
    net.initDist = NetAuthoring::RestLengths(net.beams, net.vertIndicesSorted, net.vertices);
    return net;
}

void PlaceNets(const CarDescription& car, const BodySurface& surface, const PanelLayout& l, CarGeometry& geometry) {
    for (CarPart& part : geometry.parts) {
        const std::string& n = part.name;
        bool right = !n.empty() && n.back() == 'R';
        auto sideS = [&](float s) { return right ? 1 - s : s; };
        if (n == "hood") {
            part.net = GridNetOver(surface, l.shoulder + 0.02f, 1 - l.shoulder - 0.02f, car.windscreenBase + 0.08f,
                                   l.nose - 0.12f, part.origin);
        } else if (n == "glass") {
            part.net = GridNetOver(surface, l.roofEdge, 1 - l.roofEdge, car.roofFront + 0.05f,
                                   car.windscreenBase - 0.05f, part.origin);
        } else if (n.rfind("door_", 0) == 0) {
            bool front = n[5] == 'F';
            float z0 = front ? (car.doors >= 4 ? l.pillarB : l.rearDoor) : l.rearDoor;
            float z1 = front ? l.frontDoor : l.pillarB;
            part.net =
                GridNetOver(surface, sideS(0.02f), sideS(l.glassTop * 0.8f), z0 + 0.08f, z1 - 0.08f, part.origin);
        } else if (n.rfind("fender_", 0) == 0) {
            AuthoredNet net = NetAuthoring::Fender();
            for (int i = 0; i < 8; ++i) {
                float z = l.frontDoor + (l.nose - 0.15f - l.frontDoor) * static_cast<float>(i % 4) / 3;
                float s = i < 4 ? l.belt * 0.95f : l.bumperTop;
                net.vertices[static_cast<size_t>(i)] = NodeAt(surface, z, sideS(s)) - part.origin;
            }
            net.initDist = NetAuthoring::RestLengths(net.beams, net.vertIndicesSorted, net.vertices);
            part.net = net;
        } else if (n == "frontBumper" || n == "backBumper") {
            AuthoredNet net = NetAuthoring::Bumper();
            float z = n == "frontBumper" ? l.nose - 0.12f : l.tail + 0.12f;
            for (int i = 0; i < 14; ++i) {
                float across = static_cast<float>(i % 7) / 6;  // left .. right across the car
                float y = surface.BottomHeight(z) + (i < 7 ? 0.28f : 0.1f);
                float halfWidth = surface.HalfWidth(z) - kNodeInset;
                net.vertices[static_cast<size_t>(i)] = Vec3(-halfWidth + 2 * halfWidth * across, y, z) - part.origin;
            }
            net.initDist = NetAuthoring::RestLengths(net.beams, net.vertIndicesSorted, net.vertices);
            part.net = net;
        } else if (n == "body") {
            // Seven strips draped over the body, side to side; each runs from the tail to the windscreen, and two
            // more nodes carry it to the nose. Outer strips low on the sides, inner strips over the roof.
            const float across[7] = {0.03f, l.belt * 0.9f, l.glassTop, 0.5f, 1 - l.glassTop, 1 - l.belt * 0.9f, 0.97f};
            std::vector<Vec3> top(49), forward(14);
            float zStart = l.tail + 0.25f, zEnd = car.windscreenBase;
            float spacing = (zEnd - zStart) / 6;
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 7; ++j)
                    top[static_cast<size_t>(i * 7 + j)] =
                        NodeAt(surface, zStart + spacing * static_cast<float>(j), across[i]);
            const int stripOfLine[7] = {3, 4, 5, 6, 2, 1, 0};
            for (int line = 0; line < 7; ++line)
                for (int step = 1; step <= 2; ++step) {
                    float z = std::min(zEnd + (l.nose - 0.2f - zEnd) * static_cast<float>(step) / 2, l.nose - 0.2f);
                    float s = across[stripOfLine[line]];
                    // Over the hood the inner strips drop to the hood's height.
                    forward[static_cast<size_t>(line * 2 + step - 1)] = NodeAt(surface, z, s);
                }
            part.net = NetAuthoring::Body(top, spacing, forward);
        }
    }
}

void PlaceOrigins(const CarDescription& car, const BodySurface& surface, const PanelLayout& l, CarGeometry& geometry) {
    auto set = [&](const std::string& name, Vec3 origin) {
        for (CarPart& part : geometry.parts)
            if (part.name == name) part.origin = origin;
    };
    float midBelt = (surface.BottomHeight(l.frontDoor) + surface.BeltHeight(l.frontDoor)) / 2;
    for (float side : {-1.0f, 1.0f}) {
        const char* suffix = side < 0 ? "L" : "R";
        // Doors hang on their front edge.
        set(std::string("door_F") + suffix, {side * surface.HalfWidth(l.frontDoor), midBelt, l.frontDoor});
        set(std::string("door_R") + suffix, {side * surface.HalfWidth(l.pillarB), midBelt, l.pillarB});
        set(std::string("fender_F") + suffix, {side * (surface.HalfWidth(l.frontDoor) - 0.1f),
                                               surface.BeltHeight(l.nose - 0.5f) - 0.15f, (l.frontDoor + l.nose) / 2});
    }
    // The hood hangs on the windscreen base.
    set("hood", {0, car.hoodHeight, car.windscreenBase});
    set("glass", {0, (car.hoodHeight + car.height) / 2, (car.windscreenBase + car.roofFront) / 2});
    set("frontBumper", {0, surface.BottomHeight(l.nose) + 0.2f, l.nose - 0.15f});
    set("backBumper", {0, surface.BottomHeight(l.tail) + 0.2f, l.tail + 0.15f});
}

void MakeWheels(const CarDescription& car, CarGeometry& geometry) {
    float r = car.wheelRadius, w = car.tyreWidth, rimR = r * 0.64f;
    auto make = [](const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->subMeshes.resize(SurfaceCount);
        return mesh;
    };
    // Wheels are made for the right side: outer face to +x.
    auto tyre = MakeTyre(r, w);
    const std::vector<RimDesign>& rims = RimDesigns();
    auto rim = MakeRim(rims[static_cast<size_t>(std::clamp(car.rim, 0, static_cast<int>(rims.size()) - 1))], r, w);
    // The centre cap over the hub, a part of its own so that a hard knock can send it rolling.
    auto cap = make("cap");
    MeshBuilder(*cap, SurfaceCount)
        .Slot(TrimSurface)
        .Cylinder(rimR * 0.22f, 0.04f, 20, {.at = {w / 2 - 0.03f, 0, 0}, .euler = {0, 0, 90}})
        .Done();
    auto disc = make("disc");
    MeshBuilder(*disc, SurfaceCount).Slot(TrimSurface).Cylinder(rimR * 0.82f, 0.025f, 32, {.euler = {0, 0, 90}}).Done();
    auto calliper = make("calliper");
    MeshBuilder(*calliper, SurfaceCount)
        .Slot(PaintSurface)
        .Box({0.06f, 0.08f, 0.14f}, 0.02f, {.at = {0.0f, rimR * 0.66f, rimR * 0.2f}, .euler = {-20, 0, 0}})
        .Done();
    geometry.tyre = tyre;
    geometry.rim = rim;
    geometry.cap = cap;
    geometry.disc = disc;
    geometry.calliper = calliper;

    float x = car.track / 2;
    geometry.wheels = {{"FL", {-x, r, car.FrontAxle()}, true},
                       {"FR", {x, r, car.FrontAxle()}, false},
                       {"RL", {-x, r, car.RearAxle()}, true},
                       {"RR", {x, r, car.RearAxle()}, false}};
    if (car.axles >= 3)
        geometry.tandemWheels = {{"TL", {-x, r, car.TandemAxle()}, true}, {"TR", {x, r, car.TandemAxle()}, false}};
}

}  // namespace

const CarPart* CarGeometry::Find(const std::string& name) const {
    for (const CarPart& part : parts)
        if (part.name == name) return &part;
    return nullptr;
}

int CarGeometry::TriangleCount() const {
    int triangles = 0;
    for (const CarPart& part : parts) triangles += part.mesh->TriangleCount();
    for (const auto& mesh : {tyre, rim, disc, calliper})
        if (mesh) triangles += mesh->TriangleCount() * static_cast<int>(wheels.size());
    return triangles;
}

CarGeometry GenerateCarGeometry(const CarDescription& car) {
    BodySurface surface(car);
    PanelLayout layout = MakeLayout(car, surface);
    CarGeometry geometry;
    // Origins first, so that panel vertices are written local to their parts.
    for (const char* name : {"body", "hood", "glass", "frontBumper", "backBumper", "fender_FL", "fender_FR", "door_FL",
                             "door_FR", "door_RL", "door_RR"}) {
        if (car.doors < 4 && std::string(name).rfind("door_R", 0) == 0) continue;
        CarPart& part = geometry.parts.emplace_back();
        part.name = name;
        part.mesh = std::make_shared<Mesh>();
        part.mesh->name = name;
        part.mesh->subMeshes.resize(SurfaceCount);
    }
    PlaceOrigins(car, surface, layout, geometry);
    PanelBuilder panels(surface, geometry,
                        {layout.bumperTop, layout.shoulder, layout.glassBottom, layout.glassTop, layout.roofEdge});
    LayOutPanels(car, layout, panels);
    panels.Build();
    CapEnd(surface, layout.nose, 1, layout, geometry);
    CapEnd(surface, layout.tail, -1, layout, geometry);
    for (CarPart& part : geometry.parts) part.mesh->MarkChanged();
    PlaceNets(car, surface, layout, geometry);
    MakeDetails(car, surface, layout, geometry);
    // The paint tells a fold from the panel's own curves by how sharply it bent at rest; the windscreen wears glass.
    for (CarPart& part : geometry.parts)
        if (part.net.NodeCount() > 0 && part.name != "glass") StoreRestBend(*part.mesh);
    MakeInterior(car, surface, layout, geometry);
    MakeRunningGear(car, surface, layout, geometry);
    MakeWheels(car, geometry);
    // The hull: a few stations along the skin, closed underneath at the sills.
    constexpr int kStations = 9, kAround = 10;
    for (int i = 0; i < kStations; ++i) {
        float z = layout.tail + (layout.nose - layout.tail) * static_cast<float>(i) / (kStations - 1);
        for (int k = 0; k <= kAround; ++k)
            geometry.hullPoints.push_back(surface.Point(z, static_cast<float>(k) / kAround));
    }
    return geometry;
}

}  // namespace content
