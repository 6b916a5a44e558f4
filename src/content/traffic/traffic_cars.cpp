#include "content/traffic/traffic_cars.h"

#include <array>
#include <map>
#include <memory>
#include <string>

#include "content/cars/car_effects.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"
#include "content/cars/car_style.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/car/wheels_view.h"
#include "game/layers/game_layers.h"
#include "game/level/effects/neon_rainbow.h"
#include "game/traffic/obstacle_checker.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_pool.h"
#include "game/traffic/traffic_system.h"

using engine::Object;
using engine::Vec3;

namespace content {

namespace {

constexpr float kMass = 1300;                  ///< kg: nothing moves a traffic car, but what it pushes feels its weight
constexpr float kLookAhead = 9;                ///< m of road ahead of the nose the car watches: shorter than the gap
                                               ///< between two rows of the default spacing, so a row never stops one
constexpr float kLookAheadGap = 0.3f;          ///< m between the nose and the watched stretch
constexpr float kLookAheadLow = 0.3f;          ///< m above the road
constexpr float kLookAheadHigh = 1.6f;         ///< m above the road
constexpr float kHullBottom = 0.7f;            ///< share of the sill's height where the solid hull starts
constexpr float kHullTop = 0.97f;              ///< share of the roof's height where it ends
constexpr float kMountAboveCentre = 0.1f;      ///< m from a wheel's centre up to its mount
constexpr int kWindscreenSlot = SurfaceCount;  ///< the merged body's extra slot: the windscreen's own glass

/// One model of the traffic: the car, and the colour of the glow under it once a level lights the neon.
struct TrafficModel {
    CarDescription car;
    Vec3 neon;  ///< linear
};

/// Colours are linear: a road's worth of silver, white, black, blue, green, red and beige.
TrafficModel Model(BodyStyle style, int id, const char* name, Vec3 paint, Vec3 trim, float finish, int rim, Vec3 neon) {
    CarDescription car = StyleOutline(style);
    car.id = id;
    car.name = name;
    car.paint = paint;
    car.paint2 = trim;
    car.finish = finish;
    car.rim = rim;
    car.plate = "TR " + std::to_string(id % 100 + 10);
    return {car, neon};
}

const std::vector<TrafficModel>& Models() {
    constexpr Vec3 kBlackTrim{0.03f, 0.03f, 0.035f}, kGreyTrim{0.05f, 0.05f, 0.055f};
    // clang-format off
    static const std::vector<TrafficModel> models = {
        Model(BodyStyle::Hatchback, 1000, "Hatchback", {0.52f, 0.54f, 0.56f},    kBlackTrim, 0.6f,  1, {0.1f, 0.6f, 1.0f}),
        Model(BodyStyle::Saloon,    1001, "Saloon",    {0.02f, 0.05f, 0.16f},    kBlackTrim, 0.7f,  0, {0.2f, 0.4f, 1.0f}),
        Model(BodyStyle::Van,       1002, "Van",       {0.82f, 0.83f, 0.82f},    kGreyTrim,  0.4f,  2, {1.0f, 0.5f, 0.1f}),
        Model(BodyStyle::Estate,    1003, "Estate",    {0.04f, 0.12f, 0.07f},    kBlackTrim, 0.6f,  3, {0.2f, 1.0f, 0.4f}),
        Model(BodyStyle::CityCar,   1004, "City car",  {0.55f, 0.06f, 0.04f},    kGreyTrim,  0.55f, 4, {1.0f, 0.2f, 0.6f}),
        Model(BodyStyle::Hatchback, 1005, "Hatchback", {0.84f, 0.84f, 0.8f},     kBlackTrim, 0.5f,  5, {0.6f, 0.2f, 1.0f}),
        Model(BodyStyle::Saloon,    1006, "Saloon",    {0.015f, 0.015f, 0.017f}, kBlackTrim, 0.8f,  6, {0.9f, 0.9f, 1.0f}),
        Model(BodyStyle::CityCar,   1007, "City car",  {0.6f, 0.5f, 0.33f},      kGreyTrim,  0.45f, 7, {1.0f, 0.8f, 0.2f}),
    };
    // clang-format on
    return models;
}

/// One model as the pool draws it: its geometry, its body merged into one mesh, its wheel and its materials.
struct Look {
    CarGeometry geometry;
    std::shared_ptr<engine::Mesh> body, wheel;
    std::vector<std::shared_ptr<engine::Material>> bodyMaterials, wheelMaterials;
};

/// Appends `part` at `offset` to `into`, sub-mesh by sub-mesh; `slotOf` picks the slot of each of its sub-meshes.
template <class Slot>
void Append(engine::Mesh& into, const engine::Mesh& part, Vec3 offset, Slot slotOf) {
    const auto base = static_cast<uint32_t>(into.positions.size());
    const size_t count = part.positions.size();
    for (const Vec3& p : part.positions) into.positions.push_back(p + offset);
    auto copy = [count](auto& to, const auto& from, auto fill) {
        if (from.size() == count)
            to.insert(to.end(), from.begin(), from.end());
        else
            to.insert(to.end(), count, fill);
    };
    copy(into.normals, part.normals, Vec3(0, 1, 0));
    copy(into.uvs, part.uvs, engine::Vec2(0));
    copy(into.tangents, part.tangents, engine::Vec4(1, 0, 0, 1));
    for (size_t s = 0; s < part.subMeshes.size(); ++s) {
        const auto target = static_cast<size_t>(slotOf(static_cast<int>(s)));
        if (into.subMeshes.size() <= target) into.subMeshes.resize(target + 1);
        std::vector<uint32_t>& slot = into.subMeshes[target];
        for (uint32_t index : part.subMeshes[s]) slot.push_back(base + index);
    }
}

/// Everything of the car that shows, in its own frame, as one mesh: the engine bay stays under the closed hood.
std::shared_ptr<engine::Mesh> MergeBody(const CarGeometry& geometry) {
    auto body = std::make_shared<engine::Mesh>();
    body->name = "traffic body";
    body->subMeshes.resize(SurfaceCount + 1);
    bool anyTangents = false;
    for (const CarPart& part : geometry.parts) {
        if (part.name == "Engine" || part.name == "Radiator") continue;
        anyTangents |= !part.mesh->tangents.empty();
        const bool windscreen = part.name == "glass";
        Append(*body, *part.mesh, part.origin,
               [windscreen](int s) { return windscreen && s == GlassSurface ? kWindscreenSlot : s; });
    }
    if (!anyTangents) body->tangents.clear();
    body->MarkChanged();
    return body;
}

/// A right-hand wheel turning as one: tyre, rim, brake disc and hub cap.
std::shared_ptr<engine::Mesh> MergeWheel(const CarGeometry& geometry) {
    auto wheel = std::make_shared<engine::Mesh>();
    wheel->name = "traffic wheel";
    wheel->subMeshes.resize(SurfaceCount);
    for (const auto& piece : {geometry.tyre, geometry.rim, geometry.disc, geometry.cap})
        Append(*wheel, *piece, Vec3(0), [](int s) { return s; });
    if (geometry.tyre->tangents.empty()) wheel->tangents.clear();
    wheel->MarkChanged();
    return wheel;
}

const Look& LookOf(size_t model) {
    static std::map<size_t, Look>& made = *new std::map<size_t, Look>;
    auto found = made.find(model);
    if (found != made.end()) return found->second;
    const CarDescription& car = TrafficModels()[model];
    Look look;
    look.geometry = GenerateCarGeometry(car);
    look.body = MergeBody(look.geometry);
    look.wheel = MergeWheel(look.geometry);
    CarMaterials materials = MakeCarMaterials(car);
    look.bodyMaterials = materials.list;
    look.bodyMaterials.push_back(materials.windscreen[GlassSurface]);
    look.wheelMaterials = materials.wheel;
    return made.emplace(model, std::move(look)).first->second;
}

engine::MeshRenderer& Draw(Object& object, std::shared_ptr<engine::Mesh> mesh,
                           const std::vector<std::shared_ptr<engine::Material>>& materials) {
    return object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = materials;
    });
}

/// The running gear of the bots, held kinematic: the wheels measure the road and the hull pushes what it meets.
WheelColliderCarController& Chassis(const CarDescription& car, Object& root) {
    const float bottom = car.sillHeight * kHullBottom, top = car.height * kHullTop;
    BotCarShape shape;
    shape.bodySize = {car.width, top - bottom, car.length};
    shape.mass = kMass;
    shape.track = car.track;
    shape.wheelbase = car.wheelbase;
    shape.wheelRadius = car.wheelRadius;
    shape.mountHeight = car.wheelRadius + kMountAboveCentre;
    shape.tyresMeetZones = false;  // a kinematic car's tyres burst on no strip, and would cost every step a pair
    shape.coarseWheels = true;     // they push nothing: only what they measure is held between works
    WheelColliderCarController& drive = AssembleBotCar(root, shape);
    root.Get<engine::BoxCollider>()->SetCentre({0, (bottom + top) / 2, (car.Nose() + car.Tail()) / 2});
    engine::RigidBody& body = *root.Get<engine::RigidBody>();
    body.SetKinematic(true);
    body.SetMovesWithVelocity(true);
    body.SetInterpolate(true);
    for (engine::WheelCollider* wheel : root.GetAllInChildren<engine::WheelCollider>())
        wheel->groundMask = ~(gameLayers::kCarLayers | (engine::LayerMask{1} << gameLayers::kCarSensor));
    return drive;
}

/// The drawn wheels: each turns about its axle under a hub that holds the calliper still.
WheelsView& Wheels(const Look& look, Object& root) {
    Object& models = engine::NewObject("Wheel Models", &root);
    WheelsView& view = root.Add<WheelsView>();
    const std::array<WheelsView::WheelType, 4> types{WheelsView::WheelType::LeftFront,
                                                     WheelsView::WheelType::RightFront, WheelsView::WheelType::LeftRear,
                                                     WheelsView::WheelType::RightRear};
    for (size_t i = 0; i < look.geometry.wheels.size() && i < types.size(); ++i) {
        const CarWheel& wheel = look.geometry.wheels[i];
        const Vec3 outward(0, wheel.left ? 180.0f : 0.0f, 0);  // wheels are made for the right side
        Object& hub = engine::NewObject("Wheel " + wheel.name, &models);
        hub.SetLocalPosition(wheel.centre);
        Object& calliper = engine::NewObject("calliper", &hub);
        calliper.SetLocalEulerAngles(outward);
        Draw(calliper, look.geometry.calliper, look.wheelMaterials);
        Object& spin = engine::NewObject("spin", &hub);
        Object& tyre = engine::NewObject("Tire", &spin);
        tyre.SetLocalEulerAngles(outward);
        Draw(tyre, look.wheel, look.wheelMaterials);
        view._wheelColliderAndViewMap.push_back({spin, types[i]});
    }
    return view;
}

/// The stretch of road ahead that the car watches for the player's car and other traffic.
ObstacleChecker& LookAhead(const CarDescription& car, Object& root) {
    Object& ahead = engine::NewObject("Obstacle Checker", &root);
    ahead.SetLayer(gameLayers::kCarSensor);
    ahead.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize({car.width, kLookAheadHigh - kLookAheadLow, kLookAhead});
        box.SetCentre({0, (kLookAheadLow + kLookAheadHigh) / 2, car.Nose() + kLookAheadGap + kLookAhead / 2});
        box.SetTrigger(true);
        box.SetHearsBodiesOnly(true);  // it watches for cars: the road it rides over is no business of it
    });
    return ahead.Add<ObstacleChecker>();
}

void BuildTraffic(size_t model, Object& root) {
    const CarDescription& car = TrafficModels()[model];
    const Look& look = LookOf(model);
    root.name = "traffic " + car.name;
    WheelColliderCarController& drive = Chassis(car, root);
    Draw(engine::NewObject("Body", &root), look.body, look.bodyMaterials);
    WheelsView& wheels = Wheels(look, root);
    ObstacleChecker& checker = LookAhead(car, root);
    AddNeonGlow(root, car).SetColour({Models()[model].neon, 1});
    root.Add<TrafficCar>([&](TrafficCar& traffic) {
        traffic._wheelsView = wheels;
        traffic._carController = drive;
        traffic._wheelsRadius = car.wheelRadius;
        traffic._rigidbody = root.Get<engine::RigidBody>();
        traffic._obstacleChecker = checker;
    });
}

const std::vector<engine::Template>& Templates() {
    static const std::vector<engine::Template>& made = *[] {
        auto* templates = new std::vector<engine::Template>;
        for (size_t i = 0; i < Models().size(); ++i)
            templates->push_back({"traffic/car" + std::to_string(i), [i](Object& root) { BuildTraffic(i, root); }});
        return templates;
    }();
    return made;
}

}  // namespace

const std::vector<CarDescription>& TrafficModels() {
    static const std::vector<CarDescription>& cars = *[] {
        auto* made = new std::vector<CarDescription>;
        for (const TrafficModel& model : Models()) made->push_back(model.car);
        return made;
    }();
    return cars;
}

const engine::Template& TrafficCarTemplate(int index) {
    const auto count = static_cast<int>(Templates().size());
    return Templates()[static_cast<size_t>(((index % count) + count) % count)];
}

Object& BuildTrafficCar(int index, Object* parent) { return engine::Instantiate(TrafficCarTemplate(index), parent); }

void RegisterTrafficCars() {
    for (const engine::Template& traffic : Templates())
        engine::Resources::RegisterTemplate(traffic.path, traffic.build);
}

TrafficSystem& BuildLaneTraffic(engine::Vec3 at, std::vector<float> lanes) {
    TrafficPool& pool = engine::NewObject("traffic pool").Add<TrafficPool>([](TrafficPool& cars) {
        for (int i = 0; i < static_cast<int>(TrafficModels().size()); ++i)
            cars._prefabs.push_back(&TrafficCarTemplate(i));
    });
    engine::Object& traffic = engine::NewObject("traffic");
    traffic.SetPosition(at);
    return traffic.Add<TrafficSystem>([&](TrafficSystem& system) {
        system._pool = &pool;
        system._lanes = std::move(lanes);
    });
}

}  // namespace content
