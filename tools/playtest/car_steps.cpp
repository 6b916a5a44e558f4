#include "playtest/car_steps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/cars/car_geometry.h"
#include "content/shapes/mesh_builder.h"
#include "engine/input/input.h"
#include "engine/math/hash.h"
#include "engine/math/units.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_triangles.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/damage/airbags/airbags.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/meter/survival_chance.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/engine_joint.h"
#include "game/damage/parts/riding_parts.h"
#include "game/damage/parts/tire_cap.h"
#include "game/damage/scratches/crease.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/level/config.h"
#include "game/level/controls/touch_driving.h"
#include "game/level/driver/co_driver_anim.h"
#include "game/level/driver/co_driver_point.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/simulate_single.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/cabin_room.h"
#include "game/softbody/skin/edge_stretch.h"
#include "game/softbody/skin/fast_node.h"
#include "game/softbody/skin/trim_boxes.h"
#include "game/softbody/springs/spring_softness.h"
#include "game/world/labels/speed_marker.h"
#include "game/world/labels/start_lights_rally.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "playtest/bot_fields.h"
#include "playtest/script.h"

namespace playtest {

using engine::Vec3;

namespace {

engine::Object* Car() {
    gameplayManager* driver = gameplayManager::instance.Get();
    return driver ? driver->loadedcar.Get() : nullptr;
}

Vec3 ReadVec3(const Json& value, Vec3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

/// How far the car's drawn shape reaches forward of its origin, in its own frame.
float NoseReach(engine::Object& car) {
    float reach = 0;
    car.ForEachInTree([&](engine::Object& object) {
        engine::MeshRenderer* renderer = object.Get<engine::MeshRenderer>();
        if (!renderer || !renderer->mesh || object.name == "col(Soft)[render]") return;
        Vec3 high = renderer->mesh->BoundsMax(), low = renderer->mesh->BoundsMin();
        for (float x : {low.x, high.x})
            for (float y : {low.y, high.y})
                reach = std::max(reach, car.InverseTransformPoint(object.TransformPoint({x, y, high.z})).z);
    });
    return reach;
}

/// The block placed last, whose near face `beyondBlock` measures from.
engine::Ref<engine::Object> lastBlock;

SimulateCloth* BodyPart(engine::Object& car) {
    SimulateCloth* found = nullptr;
    car.ForEachInTree([&](engine::Object& object) {
        if (SimulateCloth* part = object.Get<SimulateCloth>(); part && part->kind == PartKind::body && !found)
            found = part;
    });
    return found;
}

/// Largest distance of a part's nodes from rest, in the part's own frame; `counts` picks nodes by their rest position.
float WorstDisplacement(const SimulateCloth& part, const std::function<bool(Vec3 rest)>& counts = {}) {
    float worst = 0;
    for (size_t i = 0; i < part.controlPoints.size() && i < part.initVertices.size(); ++i) {
        engine::Transform* node = part.controlPoints[i].Get();
        Vec3 rest = part.initVertices[i];
        if (!node || (counts && !counts(rest))) continue;
        worst = std::max(worst, glm::distance(node->PositionIn(part.Owner()), rest));
    }
    return worst;
}

float Crush(engine::Object& car) {
    SimulateCloth* body = BodyPart(car);
    return body ? WorstDisplacement(*body) : 0;
}

/// Largest displacement of each soft part's nodes from rest, in the part's own frame, by part name.
Json Dents(engine::Object& car) {
    Json dents = Json::object();
    car.ForEachInTree([&](engine::Object& object) {
        if (SimulateCloth* part = object.Get<SimulateCloth>()) dents[object.name] = WorstDisplacement(*part);
    });
    return dents;
}

/// Largest distance of each soft part's drawn vertices from where they started, by part name: what the player sees
/// of the dent beside how far the part's nodes went.
Json Shifts(engine::Object& car) {
    Json shifts = Json::object();
    car.ForEachInTree([&](engine::Object& object) {
        if (!object.Get<SimulateCloth>()) return;
        fastNode* follower = object.Get<fastNode>();
        shifts[object.name] = follower ? follower->LargestShift() : 0.0f;
    });
    return shifts;
}

/// Where on the car a point of a part sat at rest, in the car's frame: the template stores each node's position on
/// the car beside its place in the part, so the part's offset holds even for a door swung open or a panel torn off.
Vec3 RestOnCar(const SimulateCloth& part, Vec3 inPart) {
    if (part.positions.empty() || part.vertices.empty()) return inPart;
    return inPart + (part.positions[0] - part.vertices[0]);
}

/// The panels the car no longer holds: those `detached` names, and fenders torn from their springs.
Json TornOff(Json detached) {
    if (CollisionManager* manager = CollisionManager::instance.Get())
        for (springSoftness* loose : manager->Repairs().Of<springSoftness>(RepairStep::springNets))
            if (loose->pulled) detached.push_back(loose->Owner().name);
    return detached;
}

/// The regions of the car a player looks at after a crash, each with the largest move of the nodes (`crush`) and of
/// the drawn vertices (`shift`) that rest in it, each in its own part's frame. The front is everything ahead of the
/// windscreen's base, where the shell's own skin ends (hood, wings, bumper and the shell's nodes under them); the
/// roof is the shell above the side windows' sills (pillars, rails and roof); the sides are the rest of the shell
/// behind the windscreen; a wheel arch is every part within a wheel's radius and a hand of its mount. A point may
/// lie in two regions (a front wing over its wheel counts in the front and in its arch). A panel the car no longer
/// holds (`off`) is in none: it hangs or lies where it fell, and says nothing of the car's shape.
Json Regions(engine::Object& car, const Json& off) {
    std::vector<SimulateCloth*> parts;
    car.ForEachInTree([&](engine::Object& object) {
        if (SimulateCloth* part = object.Get<SimulateCloth>();
            part && part->kind != PartKind::glass && part->kind != PartKind::other &&
            std::find(off.begin(), off.end(), object.name) == off.end())
            parts.push_back(part);
    });
    constexpr float kArchMargin = 0.25f;  ///< metres beyond the wheel's radius that still frame its arch
    struct Wheel {
        Vec3 at;
        float reach;
    };
    std::vector<Wheel> wheels;
    car.ForEachInTree([&](engine::Object& object) {
        simulateSingle* single = object.Get<simulateSingle>();
        if (!single || single->kind != PartKind::wheel || !object.Parent()) return;
        wheels.push_back({car.InverseTransformPoint(object.Parent()->TransformPoint(single->initPosition)),
                          single->rangeNode + kArchMargin});
    });
    // The shell's own skin ends at the windscreen's base, and the side windows start at the doors' window sills.
    float front = 1e9f, sill = 1e9f;
    for (SimulateCloth* part : parts) {
        fastNode* follower = part->Owner().Get<fastNode>();
        if (!follower || !follower->mesh) continue;
        const std::vector<Vec3>& rest = follower->RestVertices();
        if (part->kind == PartKind::body) {
            front = -1e9f;
            for (const Vec3& v : rest) front = std::max(front, RestOnCar(*part, v).z);
        }
        const auto& surfaces = follower->mesh->subMeshes;
        if (IsDoor(part->kind) && content::GlassSurface < surfaces.size())
            for (uint32_t v : surfaces[content::GlassSurface])
                if (v < rest.size()) sill = std::min(sill, RestOnCar(*part, rest[v]).y);
    }
    auto inArch = [&](Vec3 at) {
        for (const Wheel& wheel : wheels)
            if (glm::distance(at, wheel.at) < wheel.reach) return true;
        return false;
    };
    using Test = std::function<bool(const SimulateCloth&, Vec3)>;
    const std::pair<const char*, Test> regions[] = {
        {"front", [&](const SimulateCloth&, Vec3 at) { return at.z > front; }},
        {"roof", [&](const SimulateCloth& p, Vec3 at) { return p.kind == PartKind::body && at.y > sill; }},
        {"sides",
         [&](const SimulateCloth& p, Vec3 at) { return p.kind == PartKind::body && at.y <= sill && at.z <= front; }},
        {"doors", [&](const SimulateCloth& p, Vec3) { return IsDoor(p.kind); }},
        {"wheelArches", [&](const SimulateCloth&, Vec3 at) { return inArch(at); }},
    };
    Json fields = Json::object();
    for (const auto& [name, counts] : regions) {
        float crush = 0, shift = 0;
        for (SimulateCloth* part : parts) {
            crush = std::max(
                crush, WorstDisplacement(*part, [&](Vec3 rest) { return counts(*part, RestOnCar(*part, rest)); }));
            fastNode* follower = part->Owner().Get<fastNode>();
            if (!follower || !follower->mesh) continue;
            const std::vector<Vec3>& rest = follower->RestVertices();
            const std::vector<Vec3>& now = follower->mesh->positions;
            for (size_t v = 0; v < rest.size() && v < now.size(); ++v)
                if (counts(*part, RestOnCar(*part, rest[v]))) shift = std::max(shift, glm::distance(now[v], rest[v]));
        }
        fields[name] = Json{{"crush", crush}, {"shift", shift}};
    }
    return fields;
}

/// How far the drawn panels are drawn out: the 95th percentile and the largest ratio of a triangle edge's length to
/// its rest length, over all the car's painted panels and for each one by part name (glass left out: the windscreen,
/// and the windows drawn in the body and the doors, which shatter rather than bend), and the
/// largest over the panels still on the car (`off` names the panels torn off: those `detached` names, and fenders
/// torn from their springs), and the largest over the torn panels that still hang from a held end (`hangingMax`, 1
/// with none): they are no longer held in shape, but there on the car to be seen.
Json Stretch(engine::Object& car, const Json& off) {
    auto figures = [](const EdgeStretch& stretch) {
        return Json{{"p95", stretch.Percentile(0.95f)}, {"max", stretch.Largest()}};
    };
    EdgeStretch whole;
    float attachedMax = 1, hangingMax = 1;
    Json parts = Json::object();
    car.ForEachInTree([&](engine::Object& object) {
        SimulateCloth* part = object.Get<SimulateCloth>();
        fastNode* follower = object.Get<fastNode>();
        if (!part || !follower || !follower->mesh || part->kind == PartKind::glass || part->kind == PartKind::other)
            return;
        EdgeStretch stretch;
        const auto& surfaces = follower->mesh->subMeshes;
        for (size_t surface = 0; surface < surfaces.size(); ++surface)
            if (surface != content::GlassSurface)
                stretch.Add(follower->RestVertices(), follower->mesh->positions, surfaces[surface]);
        parts[object.name] = figures(stretch);
        whole.Add(stretch);
        springSoftness* loose = object.Get<springSoftness>();
        if (std::find(off.begin(), off.end(), object.name) == off.end())
            attachedMax = std::max(attachedMax, stretch.Largest());
        else if (loose && loose->HangsOnTheCar())
            hangingMax = std::max(hangingMax, stretch.Largest());
    });
    Json fields = figures(whole);
    fields["attachedMax"] = attachedMax;
    fields["hangingMax"] = hangingMax;
    fields["off"] = off;
    fields["parts"] = parts;
    return fields;
}

/// Calls `visit` with each painted panel still on the car (not those `off` names) and the follower that draws it.
void ForEachPanelOnTheCar(engine::Object& car, const Json& off,
                          const std::function<void(engine::Object&, fastNode&)>& visit) {
    car.ForEachInTree([&](engine::Object& object) {
        SimulateCloth* part = object.Get<SimulateCloth>();
        fastNode* follower = object.Get<fastNode>();
        if (!part || !follower || !follower->mesh || part->kind == PartKind::glass || part->kind == PartKind::other ||
            std::find(off.begin(), off.end(), object.name) != off.end())
            return;
        visit(object, *follower);
    });
}

/// The triangles of a panel's mesh that are painted: all but its windows'.
std::vector<uint32_t> PaintedTriangles(const engine::Mesh& mesh) {
    std::vector<uint32_t> triangles;
    for (size_t surface = 0; surface < mesh.subMeshes.size(); ++surface)
        if (surface != content::GlassSurface)
            triangles.insert(triangles.end(), mesh.subMeshes[surface].begin(), mesh.subMeshes[surface].end());
    return triangles;
}

/// How far the drawn panels still on the car (not those `off` names) reach into the cabin's seats, dashboard and
/// console: how many of their painted vertices lie inside one of the trim's boxes as it stands now, and the deepest,
/// metres, over the car and by part name, beside how many boxes the trim has.
Json Intrusion(engine::Object& car, const Json& off) {
    engine::Object* trim = nullptr;
    car.ForEachInTree([&](engine::Object& object) {
        if (!trim && object.name == "cabin trim") trim = &object;
    });
    fastNode* trimFollower = trim ? trim->Get<fastNode>() : nullptr;
    Json fields = Json{{"boxes", 0}, {"vertices", 0}, {"deepest", 0.0f}, {"parts", Json::object()}};
    if (!trimFollower || !trimFollower->mesh) return fields;
    TrimBoxes boxes;
    boxes.Build(trimFollower->RestVertices(), engine::AllTriangles(*trimFollower->mesh));
    fields["boxes"] = boxes.Boxes().size();
    const std::vector<TrimBoxes::Shape> shapes = boxes.Shapes(trimFollower->mesh->positions);
    TrimIntrusion whole;
    ForEachPanelOnTheCar(car, off, [&](engine::Object& object, fastNode& follower) {
        const std::vector<Vec3>& now = follower.mesh->positions;
        std::vector<bool> painted(now.size(), false);
        for (uint32_t v : PaintedTriangles(*follower.mesh))
            if (v < painted.size()) painted[v] = true;
        TrimIntrusion intrusion;
        for (size_t v = 0; v < now.size(); ++v)
            if (painted[v]) intrusion.Add(shapes, trim->InverseTransformPoint(object.TransformPoint(now[v])));
        fields["parts"][object.name] = Json{{"vertices", intrusion.vertices}, {"deepest", intrusion.deepest}};
        whole.Add(intrusion);
    });
    fields["vertices"] = whole.vertices;
    fields["deepest"] = whole.deepest;
    return fields;
}

/// How far the drawn panels have come into the cabin's room (`CabinRoom`: from the floor to the waist, inside the
/// doors, bending with the shell), where none lies at rest and none can come without passing through the shell: how
/// many painted vertices lie in it and the deepest, metres, over the car and by part name. Counted over the panels
/// still on the car and those that hang from it torn (not the ones `off` names that have fallen away).
Json InCabin(engine::Object& car, const Json& off) {
    CabinRoom* room = nullptr;
    car.ForEachInTree([&](engine::Object& object) {
        if (!room) room = object.Get<CabinRoom>();
    });
    Json fields = Json{{"boxes", 0}, {"vertices", 0}, {"deepest", 0.0f}, {"parts", Json::object()}};
    if (!room) return fields;
    fields["boxes"] = room->Shapes().size();
    TrimIntrusion whole;
    car.ForEachInTree([&](engine::Object& object) {
        SimulateCloth* part = object.Get<SimulateCloth>();
        fastNode* follower = object.Get<fastNode>();
        if (!part || !follower || !follower->mesh || part->kind == PartKind::glass || part->kind == PartKind::other)
            return;
        springSoftness* loose = object.Get<springSoftness>();
        if (std::find(off.begin(), off.end(), object.name) != off.end() && !(loose && loose->HangsOnTheCar())) return;
        const std::vector<Vec3>& now = follower->mesh->positions;
        std::vector<bool> painted(now.size(), false);
        for (uint32_t v : PaintedTriangles(*follower->mesh))
            if (v < painted.size()) painted[v] = true;
        std::vector<Vec3> world;
        for (size_t v = 0; v < now.size(); ++v)
            if (painted[v]) world.push_back(object.TransformPoint(now[v]));
        std::vector<float> depths;
        room->Depths(world, depths);
        TrimIntrusion into;
        for (float depth : depths)
            if (depth > 0) {
                ++into.vertices;
                into.deepest = std::max(into.deepest, depth);
            }
        fields["parts"][object.name] = Json{{"vertices", into.vertices}, {"deepest", into.deepest}};
        whole.Add(into);
    });
    fields["vertices"] = whole.vertices;
    fields["deepest"] = whole.deepest;
    return fields;
}

/// The share of the painted vertices of the panels still on the car (not those `off` names) that lie on a fold, where
/// the paint shader crazes and chips the paint: bent more sharply than at rest by `kCreaseBend` or more.
float Creased(engine::Object& car, const Json& off) {
    size_t painted = 0, creased = 0;
    ForEachPanelOnTheCar(car, off, [&](engine::Object&, fastNode& follower) {
        const engine::Mesh& now = *follower.mesh;
        const std::vector<uint32_t> triangles = PaintedTriangles(now);
        std::vector<float> bend = VertexBend(now.positions, engine::SmoothNormals(now), triangles);
        std::vector<bool> counted(now.positions.size(), false);
        for (uint32_t v : triangles) {
            if (v >= bend.size() || counted[v]) continue;
            counted[v] = true;
            ++painted;
            float atRest = v < now.uvs2.size() ? now.uvs2[v].x : 0;
            if (Fold(bend[v], atRest) >= kCreaseBend) ++creased;
        }
    });
    return painted ? static_cast<float>(creased) / static_cast<float>(painted) : 0;
}

/// How many texels of the scratch mask are white: how much of the paint is scraped.
int ScratchedTexels() {
    PainterMask* scratches = PainterMask::instance.Get();
    engine::Texture* mask = scratches ? scratches->mask.get() : nullptr;
    if (!mask) return 0;
    int white = 0;
    for (int y = 0; y < mask->Height(); ++y)
        for (int x = 0; x < mask->Width(); ++x) white += (mask->GetPixel(x, y) >> 24) == 0xffu;
    return white;
}

/// Largest displacement of a body node in the passenger cell: resting between the rear axle and a third of the
/// wheelbase behind the front axle, where the engine bay ends.
float Cabin(engine::Object& car) {
    SimulateCloth* body = BodyPart(car);
    if (!body) return 0;
    float front = -1e9f, rear = 1e9f;
    car.ForEachInTree([&](engine::Object& object) {
        simulateSingle* single = object.Get<simulateSingle>();
        if (!single || single->kind != PartKind::wheel || !object.Parent()) return;
        float z = car.InverseTransformPoint(object.Parent()->TransformPoint(single->initPosition)).z;
        front = std::max(front, z);
        rear = std::min(rear, z);
    });
    if (front < rear) return 0;
    float cellFront = front - (front - rear) / 3;
    return WorstDisplacement(*body, [&](Vec3 rest) {
        float z = car.InverseTransformPoint(body->Owner().TransformPoint(rest)).z;  // the part rides rigidly
        return z >= rear && z <= cellFront;
    });
}

/// How far the car has gone through the near face of a block: the largest depth of a body node or of the car's
/// origin past that face, negative while the whole car is still in front of it.
float BeyondBlock(engine::Object& car, engine::Object& block) {
    engine::BoxCollider* box = block.Get<engine::BoxCollider>();
    float nearFace = box ? -box->Size().z / 2 : 0;
    float beyond = block.InverseTransformPoint(car.Position()).z - nearFace;
    if (SimulateCloth* body = BodyPart(car))
        for (const engine::Ref<engine::Transform>& node : body->controlPoints)
            if (engine::Transform* point = node.Get())
                beyond = std::max(beyond, block.InverseTransformPoint(point->Position()).z - nearFace);
    return beyond;
}

uint64_t Hash(engine::Object& car) {
    engine::Fnv1a hash;
    auto mixVec = [&](Vec3 v) {
        hash.AddBits(v.x);
        hash.AddBits(v.y);
        hash.AddBits(v.z);
    };
    mixVec(car.Position());
    engine::Quat q = car.Rotation();
    hash.AddBits(q.x), hash.AddBits(q.y), hash.AddBits(q.z), hash.AddBits(q.w);
    if (CollisionManager* manager = CollisionManager::instance.Get())
        for (auto& node : manager->ControlPoints())
            if (node) mixVec(node->Position());
    return hash.value;
}

void CarReport(Json& report) {
    engine::Object* car = Car();
    if (!car) return;
    Json fields;
    fields["id"] = config::curcar;
    Vec3 p = car->Position();
    fields["position"] = {p.x, p.y, p.z};
    fields["upright"] = car->Up().y;
    Vec3 nose = car->Forward();
    fields["heading"] = glm::degrees(std::atan2(nose.x, nose.z));  // degrees right of +z
    if (drive::CarController* controller = car->Get<drive::CarController>()) {
        fields["kmh"] = controller->SpeedKmh();
        fields["gear"] = controller->Gear();
        fields["rpm"] = controller->Rpm();
        fields["engine"] = controller->EngineRunning();
    }
    int wheels = 0;
    car->ForEachInTree([&](engine::Object& object) {
        if (simulateSingle* single = object.Get<simulateSingle>();
            single && single->kind == PartKind::wheel && !single->pooled)
            ++wheels;
    });
    fields["wheels"] = wheels;
    int flat = 0;
    car->ForEachInTree([&](engine::Object& object) {
        if (drive::CarWheel* wheel = object.Get<drive::CarWheel>(); wheel && wheel->Deflated()) ++flat;
    });
    fields["flatTyres"] = flat;
    Json detached = Json::array();
    float doorsOpen = 0;  // degrees the widest-open door stands from shut, by a blow or by the player's hand
    if (CollisionManager* manager = CollisionManager::instance.Get()) {
        if (survivalChance* meter = manager->SurvivalMeter()) fields["survival"] = meter->curChance;
        for (auto& joint : manager->DoorJoints()) {
            if (!joint) continue;
            if (joint->breaked)
                detached.push_back(joint->Owner().name);
            else if (joint->Owner().name.rfind("door_", 0) == 0)
                doorsOpen = std::max({doorsOpen, std::abs(joint->HingeAngle()), std::abs(joint->openVal)});
        }
        for (engineJoint* block : manager->Repairs().Of<engineJoint>(RepairStep::engineMounts))
            if (block->breaked) detached.push_back("engine");
        int caps = 0;
        for (auto& cap : manager->TireCaps())
            if (cap && !cap->pulled) ++caps;
        fields["caps"] = caps;
        if (indicatorDamage* indicator = manager->DamageIndicator()) {
            fields["damage"] = std::vector<int>(indicator->damage.begin(), indicator->damage.end());
            fields["engineDeadShown"] = indicator->EngineDeadShown();  // the HUD tells the player and bounces
        }
    }
    fields["detached"] = detached;
    fields["doorsOpen"] = doorsOpen;
    if (deformationTest* owner = car->Get<deformationTest>()) {
        bool cracked = owner->glassMaterial && owner->glassMaterial->GetFloat("_CrackVal") > 0;
        bool frontCracked = owner->glassFrontMaterial && owner->glassFrontMaterial->GetFloat("_CrackVal") > 0;
        fields["glass"] = owner->glassDestructed || owner->glassFrontDestructed ? "shattered"
                          : cracked || frontCracked                             ? "cracked"
                                                                                : "whole";
        fields["airbags"] = owner->AirBags && owner->AirBags->fired;
    }
    fields["crush"] = Crush(*car);
    if (engine::Object* block = lastBlock.Get()) fields["beyondBlock"] = BeyondBlock(*car, *block);
    fields["cabin"] = Cabin(*car);
    fields["dents"] = Dents(*car);
    fields["shifts"] = Shifts(*car);
    const Json off = TornOff(detached);
    fields["regions"] = Regions(*car, off);
    fields["scratches"] = ScratchedTexels();
    float shift = 0;
    if (SimulateCloth* body = BodyPart(*car))
        if (fastNode* follower = body->Owner().Get<fastNode>()) shift = follower->LargestShift();
    fields["meshShift"] = shift;
    fields["stretch"] = Stretch(*car, off);
    fields["intrusion"] = Intrusion(*car, off);
    fields["inCabin"] = InCabin(*car, off);
    fields["creased"] = Creased(*car, off);
    fields["hash"] = std::to_string(Hash(*car));
    report["car"] = fields;
}

/// What the player's car has done to the world: speed gates broken and still standing, start lights lit.
void WorldReport(Json& report) {
    int broken = 0, standing = 0, lit = 0, cues = 0, notesCalled = 0;
    std::string lastCue;
    for (engine::Object* root : engine::Scenes::Active().Roots())
        root->ForEachInTree([&](engine::Object& object) {
            if (object.Get<coDriverPoint>() && !object.ActiveSelf()) ++notesCalled;
            if (speedMarker* gate = object.Get<speedMarker>()) ++(gate->Broken() ? broken : standing);
            if (startLightsRally* start = object.Get<startLightsRally>()) {
                for (auto& light : start->lights)
                    if (light && light->ActiveSelf()) ++lit;
                cues += static_cast<int>(start->cuesPlayed.size());
                if (!start->cuesPlayed.empty()) lastCue = coDriverPoint::CallName(start->cuesPlayed.back());
            }
        });
    Json& world = report["world"];  // shared with the deformable world's fields
    world["gatesBroken"] = broken;
    world["gatesStanding"] = standing;
    world["startLightsLit"] = lit;
    world["startCues"] = cues;
    world["notesCalled"] = notesCalled;  // pace notes the car has passed since it was last put back
    world["lastCue"] = lastCue;          // what the co-driver said last
    engine::Object* car = Car();
    coDriverAnim* coDriver = car ? car->GetInChildren<coDriverAnim>(true) : nullptr;
    world["coDriverSeated"] = coDriver && coDriver->Owner().ActiveInHierarchy();
}

StepResult NodeView(Runner&, const Json& value) {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (!manager) return "this scene has no soft body";
    if (value.is_boolean() && value.get<bool>())
        manager->clickShowNodesOn();
    else
        manager->clickHideNodes();
    return {};
}

StepResult Respawn(Runner&, const Json&) {
    resetButton* hub = resetButton::instance.Get();
    if (!hub) return "this scene has no respawn";
    hub->reset(resetButton::InterstitialSource::respawn_click, false);
    return {};
}

/// {"steering": "arrows" | "wheel" | "slider"}: what picking that control type in the settings does.
StepResult Steering(Runner&, const Json& value) {
    touchDriving* controls = touchDriving::instance.Get();
    if (!controls) return "this scene has no touch controls";
    static const std::map<std::string, touchDriving::Layout> layouts = {{"arrows", touchDriving::Layout::Arrows},
                                                                        {"wheel", touchDriving::Layout::Wheel},
                                                                        {"slider", touchDriving::Layout::Slider}};
    auto found = value.is_string() ? layouts.find(value.get<std::string>()) : layouts.end();
    if (found == layouts.end()) return "steering takes arrows, wheel or slider";
    controls->SetLayout(found->second);
    return {};
}

constexpr double kLongestLane = 600;    ///< s of one lane step at most
constexpr float kLaneGain = 2.5f;       ///< m/s of sideways speed asked for per metre off the wanted line
constexpr float kLaneSideways = 4;      ///< m/s sideways at most, on the way to the line
constexpr float kLaneHeading = 30;      ///< degrees off the road's way at most, for a car barely rolling
constexpr float kLaneDeadband = 0.3f;   ///< degrees of heading error left alone
constexpr float kLaneLookAhead = 0.5f;  ///< s ahead that the car's sideways drift is judged at
constexpr float kTurnLookAhead = 0.5f;  ///< s ahead that its turning is judged at: about the wheels' travel to a
                                        ///< full lock at highway speed, so a key is let go before the car swings

constexpr float kLaneHalfWidth = 1.5f;  ///< m either side of a lane's line that a bot holds it
constexpr float kBotLookAhead = 80;     ///< m ahead of the car that a bot in a lane blocks it

/// The places of the bots in play in the active scene.
std::vector<Vec3> BotPlaces() {
    std::vector<Vec3> places;
    ForEachBot([&](engine::Object& bot) {
        if (bot.ActiveInHierarchy()) places.push_back(bot.Position());
    });
    return places;
}

/// Of `lines`, the one a player would keep to from the car at `from`: `now` while no bot holds it within the look
/// ahead, else the free one nearest the car, else the one whose nearest bot ahead is farthest.
float FreeLine(const std::vector<float>& lines, float now, Vec3 from) {
    const std::vector<Vec3> bots = BotPlaces();
    auto clearAhead = [&](float line) {
        float clear = kBotLookAhead;
        for (const Vec3& bot : bots)
            if (std::fabs(bot.x - line) < kLaneHalfWidth && bot.z > from.z && bot.z - from.z < clear)
                clear = bot.z - from.z;
        return clear;
    };
    float best = now, bestClear = clearAhead(now);
    if (bestClear >= kBotLookAhead) return now;
    for (float line : lines) {
        const float clear = clearAhead(line);
        const bool nearer = std::fabs(line - from.x) < std::fabs(best - from.x);
        if (clear > bestClear || (clear == bestClear && nearer)) best = line, bestClear = clear;
    }
    return best;
}

/// {"lane": {"x": m, "for": s}}: on a road along +z, steers with the A and D keys as a player would, watching where
/// the car is and where it is drifting rather than counting time, to bring it to the line at world x and keep it
/// there; the pedals are left as they are. The heading it steers for gives a sideways speed that falls as the car
/// nears the line, so a lane is changed in about the same time at 50 km/h as at 170. Given a list of lines for "x",
/// it keeps to the first while no bot holds it ahead, and goes over to a free one when a bot does, as a player
/// passing a pack would.
StepResult Lane(Runner& runner, const Json& value) {
    if (!Car()) return "no car to steer";
    std::vector<float> lines;
    if (const auto x = value.find("x"); x != value.end() && x->is_array()) {
        for (const Json& line : *x)
            if (line.is_number()) lines.push_back(std::clamp(line.get<float>(), -1e4f, 1e4f));
        if (lines.empty()) return "a lane step's list of lines holds no number";
    }
    float line = lines.empty() ? static_cast<float>(NumberField(value, "x", 0, -1e4, 1e4)) : lines.front();
    const double seconds = NumberField(value, "for", 1, 0, kLongestLane);
    const int fps = runner.settings().fps;
    std::string held;
    auto hold = [&held](const std::string& key) {
        if (key == held) return;
        if (!held.empty()) engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = held});
        if (!key.empty()) engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
        held = key;
    };
    auto headingOf = [](const engine::Object& car) {
        const Vec3 nose = car.Forward();
        return glm::degrees(std::atan2(nose.x, nose.z));  // right of +z
    };
    auto speedOf = [](const engine::Object& car) {
        const engine::RigidBody* body = car.Get<engine::RigidBody>();
        const Vec3 velocity = body ? body->Velocity() : Vec3(0);
        return std::max(1.0f, glm::length(Vec3(velocity.x, 0, velocity.z)));  // m/s, kept off zero
    };
    float lastX = Car()->Position().x, lastHeading = headingOf(*Car());
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * fps)); ++frame) {
        engine::Object* car = Car();
        if (!car) break;
        if (!lines.empty()) line = FreeLine(lines, line, car->Position());
        const float x = car->Position().x, heading = headingOf(*car);
        const float drift = (x - lastX) * fps, turn = (heading - lastHeading) * fps;
        lastX = x;
        lastHeading = heading;
        const float ahead = x + drift * kLaneLookAhead;
        const float sideways = std::clamp(kLaneGain * (line - ahead), -kLaneSideways, kLaneSideways);
        const float wanted = std::clamp(glm::degrees(std::asin(std::clamp(sideways / speedOf(*car), -1.0f, 1.0f))),
                                        -kLaneHeading, kLaneHeading);
        const float off = wanted - (heading + turn * kTurnLookAhead);
        hold(off > kLaneDeadband ? "D" : off < -kLaneDeadband ? "A" : "");
        runner.Wait(1.0 / fps);
    }
    hold("");
    runner.Wait(1.0 / fps);
    return {};
}

constexpr double kFastestLaunch = 1000;  ///< km/h

StepResult Launch(Runner&, const Json& value) {
    engine::Object* car = Car();
    if (!car) return "there is no car to launch";
    auto kmh = static_cast<float>(NumberField(value, "kmh", 0, -kFastestLaunch, kFastestLaunch));
    auto heading = static_cast<float>(NumberField(value, "heading", 0, -360, 360));
    Vec3 direction = engine::AngleAxis(heading, car->Up()) * car->Forward();
    engine::RigidBody* body = car->Get<engine::RigidBody>();
    if (!body) return "the car has no body";
    body->SetVelocity(direction * (kmh / engine::kKmhPerMetrePerSecond));
    body->SetAngularVelocity(Vec3(0));
    CarryRidingParts(*body);
    // The car was already moving: the soft body must not read the launch itself as an impact.
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->AcceptVelocity(body->Velocity());
    if (drive::CarController* controller = car->Get<drive::CarController>()) controller->MatchWheelsToBody();
    return {};
}

/// What a "visible": true obstacle looks like, for pictures of what meets it.
template <typename Shape>
void DrawInConcrete(engine::Object& obstacle, Shape&& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    content::MeshBuilder builder(*mesh);
    shape(builder);
    builder.Done();
    auto concrete = std::make_shared<engine::Material>("standard");
    concrete->SetColor("_Color", {0.62f, 0.6f, 0.56f, 1});
    obstacle.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {concrete};
    });
}

StepResult Block(Runner&, const Json& value) {
    engine::Object* car = Car();
    if (!car) return "a block is lined up with the car, and there is none";
    Vec3 size = ReadVec3(value.value("size", Json()), Vec3(20, 4, 4));
    float ahead = value.value("ahead", 2.0f), right = value.value("right", 0.0f);
    Vec3 forward = engine::Normalised(Vec3(car->Forward().x, 0, car->Forward().z));
    Vec3 side = engine::Normalised(Vec3(car->Right().x, 0, car->Right().z));
    Vec3 ground = car->Position();
    Vec3 centre = ground + forward * (NoseReach(*car) + ahead + size.z / 2) + side * right + Vec3(0, size.y / 2, 0);
    engine::Object& block = engine::NewObject("block");
    block.SetPose(centre, engine::LookRotation(forward));
    block.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(size); });
    lastBlock = block;
    if (value.value("visible", false)) DrawInConcrete(block, [&](content::MeshBuilder& shape) { shape.Box(size); });
    return {};
}

constexpr float kPoleHeight = 4;  ///< metres, standing on the ground

StepResult Pole(Runner&, const Json& value) {
    engine::Object* car = Car();
    if (!car) return "a pole is placed from the car, and there is none";
    float ahead = value.value("ahead", 5.0f), right = value.value("right", 0.0f), radius = value.value("radius", 0.15f);
    Vec3 forward = engine::Normalised(Vec3(car->Forward().x, 0, car->Forward().z));
    Vec3 side = engine::Normalised(Vec3(car->Right().x, 0, car->Right().z));
    engine::Object& pole = engine::NewObject("pole");
    pole.SetPosition(car->Position() + forward * ahead + side * right + Vec3(0, kPoleHeight / 2, 0));
    pole.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
        capsule.SetRadius(radius);
        capsule.SetHeight(kPoleHeight);
    });
    if (value.value("visible", false))
        DrawInConcrete(pole, [&](content::MeshBuilder& shape) { shape.Capsule(radius, kPoleHeight - 2 * radius); });
    return {};
}

StepResult Place(Runner&, const Json& value) {
    engine::Object* car = Car();
    if (!car) return "there is no car to place";
    float up = value.value("up", 0.0f);
    Vec3 euler = ReadVec3(value.value("euler", Json()), car->EulerAngles());
    car->SetPose(car->Position() + Vec3(0, up, 0), engine::FromEuler(euler));
    if (engine::RigidBody* body = car->Get<engine::RigidBody>()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    return {};
}

}  // namespace

void AddCarSteps() {
    Runner::AddStep("launch", Takes::Object, Launch);
    Runner::AddStep("block", Takes::Object, Block);
    Runner::AddStep("pole", Takes::Object, Pole);
    Runner::AddStep("place", Takes::Object, Place);
    Runner::AddStep("respawn", Takes::Anything, Respawn);
    Runner::AddStep("nodes", Takes::Flag, NodeView);
    Runner::AddStep("steering", Takes::Text, Steering);
    Runner::AddStep("lane", Takes::Object, Lane);
    Runner::AddField(CarReport);
    Runner::AddField(WorldReport);
}

}  // namespace playtest
