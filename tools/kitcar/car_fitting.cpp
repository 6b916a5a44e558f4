/*
 * Runs the car preparation tools on freshly built driving cars and checks what they leave behind,
 * printing a verdict per car and returning whether all of it held. RunFitting picks one of three
 * checks by name, and each builds its cars switched off under a common root object. A check first
 * notes what it will compare against (wheel places, glass materials, the tank's children), then
 * runs the tool, then reads the scene back. That order matters, because the tools move, rename and
 * replace the very objects being measured. Each check also includes a car the tool must leave as
 * it is.
 */
#include "car_fitting.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/car_description.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_style.h"
#include "content/cars/car_template.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/visuals/gas_tank.h"
#include "game/kitcar/prepare/car_setup.h"
#include "game/kitcar/prepare/glass_replacer.h"
#include "game/kitcar/prepare/interior_holder.h"
#include "game/kitcar/prepare/interior_replacer.h"
#include "game/level/car_state/body_mesh.h"
#include "packages/drive/car_settings.h"

namespace {

constexpr int kFirstNumber = 100;    ///< the car numbers given to the body styles here, one apart
constexpr float kTolerance = 1e-3f;  ///< m

/// The driving car of a body style, numbered `number`, built under `parent` and left switched off as a template is.
engine::Object& DrivingCar(engine::Object* parent, content::BodyStyle style, int number) {
    content::CarDescription car = content::StyleOutline(style);
    car.id = number;
    engine::Object& root = engine::NewObject("template " + std::to_string(number), parent);
    // Switched off before BuildDrivingCar, so no part is ever built under an active root.
    root.SetActive(false);
    content::BuildDrivingCar(car, drive::CarSettings{}, root);
    return root;
}

// Strictly closer than 1 mm. A NaN coordinate compares false, so a broken position fails the check
// rather than passing it.
bool Near(engine::Vec3 a, engine::Vec3 b) { return glm::length(a - b) < kTolerance; }

/// Every renderer of the car's body that carries a mesh collider of its own, not a hinged part's hull.
int StrayColliders(const bodyMesh& body) {
    int stray = 0;
    // The rigid body marks a hinged part, whose hull is meant to stay. ImportModel puts a collider
    // on each panel that has none, so the count comes back to zero only if the tool has taken
    // those off again. Empty references are skipped.
    for (const engine::Ref<engine::MeshRenderer>& drawn : body.renders)
        if (drawn && drawn->Owner().Get<engine::MeshCollider>() && !drawn->Owner().Get<engine::RigidBody>()) ++stray;
    return stray;
}

/// An imported model laid over a driving car, as an author brings it in: the wheel holder stands off its place and
/// turned, the model's four wheels come first under it a little off the driving car's, every painted panel carries
/// the import's collider, the body's with the model's collision mesh (`collision`), and an empty hull waits on
/// "collider". Returns where the model's wheels stand once the holder is put back in place.
std::vector<engine::Vec3> ImportModel(engine::Object& root, int index, std::shared_ptr<engine::Mesh> collision) {
    engine::Object& holder = *root.Find("Car/Chassis/Shell");
    engine::Object& models = *root.Find("Wheel Models");
    std::vector<engine::Vec3> fitted;
    // Counts down because each wheel is inserted at the front: 3, then 2 before it, and so on,
    // ending as 0, 1, 2, 3 ahead of the holder's own children. The loop below relies on this when
    // it reads children 0 to 3 as wheels 0 to 3.
    for (int i = 3; i >= 0; --i) {
        // The shift differs per wheel and per car, so wheels that are swapped or left where they
        // were cannot pass as fitted. For wheel 3 of car 2 it is (0.04, -0.02, 0.06); the
        // smallest, wheel 0 of car 0, is about 22 mm, far beyond kTolerance.
        const engine::Vec3 at = models.Child(i).LocalPosition() + engine::Vec3(0.01f * (i + 1), -0.02f, 0.03f * index);
        engine::Object& wheel = engine::NewObject("model wheel " + std::to_string(i), &holder);
        wheel.SetLocalPosition(at);
        wheel.SetSiblingIndex(0);
    }
    // Once the holder is back in place, its children stand where its parent puts their local positions.
    for (int i = 0; i < 4; ++i) fitted.push_back(holder.Parent()->TransformPoint(holder.Child(i).LocalPosition()));
    bodyMesh& body = *root.GetInChildren<bodyMesh>(true);
    // Set here so that finding it cleared afterwards shows the tool did it.
    body.garageMode = true;
    for (size_t i = 0; i < body.renders.size(); ++i) {
        engine::Object& panel = body.renders[i]->Owner();
        // A panel that already has a collider, such as a hinged part's hull, keeps it. Only the
        // first renderer's collider is given the collision mesh; the others get a collider with
        // none set.
        if (panel.Get<engine::MeshCollider>()) continue;
        panel.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
            if (i == 0) collider.SetMesh(collision);
        });
    }
    engine::NewObject("collider", root.Find("Car")).Add<engine::MeshCollider>();
    // Moving the holder changes neither its children's local positions nor its parent, so the
    // places in `fitted` still hold.
    holder.SetLocalPosition({0.2f, -0.1f, 0.05f * index});
    holder.SetLocalEulerAngles({0, 3.0f * index, 0});
    return fitted;
}

// Runs carsetup on one imported model per body style, then on a car whose model lacks its
// collision mesh. True only if every style is fitted and the last car is refused.
bool RunCarSetup(engine::Object& set) {
    bool good = true;
    int index = 0;
    for (content::BodyStyle style : kStyles) {
        const int number = kFirstNumber + index;
        engine::Object& root = DrivingCar(&set, style, number);
        engine::Object& holder = *root.Find("Car/Chassis/Shell");
        // Counted before the import adds its four wheels, so an equal count afterwards means that
        // those have left the holder and nothing else has.
        const int ownChildren = holder.ChildCount();
        bodyMesh& body = *root.GetInChildren<bodyMesh>(true);
        // A separate copy, so that comparing pointers later tells the model's collision mesh from
        // the mesh the body draws.
        auto collisionMesh = std::make_shared<engine::Mesh>(*body.renders[0]->mesh);
        collisionMesh->name = "model collision";
        // The old index goes to ImportModel and the increment follows. After the loop the index
        // equals the number of styles, which gives the refused car below the next free number.
        const std::vector<engine::Vec3> modelWheels = ImportModel(root, index++, collisionMesh);
        // Each mount stands its suspension's height above its wheel, and is to stand as high above the model's.
        std::vector<engine::Vec3> mountAbove;
        engine::Object& models = *root.Find("Wheel Models");
        engine::Object& mounts = *root.Find("Wheel Colliders");
        for (int i = 0; i < 4; ++i) mountAbove.push_back(mounts.Child(i).Position() - models.Child(i).Position());
        carsetup& tool = holder.Add<carsetup>();
        const bool ran = tool.setup();
        // The checks read the scene one frame after the tool, so work it puts off until then is
        // counted too.
        engine::Loop::Frame(0.02);
        int onWheels = 0;
        // Adds one for each wheel that passes both tests. With a mount 0.4 m above the driving
        // car's wheel, the mount must end 0.4 m above the model's wheel, wherever that wheel
        // stands. The references are tested before use, so an unset one counts as a miss.
        for (int i = 0; i < 4; ++i)
            onWheels += tool.vehiclewheels[i] && Near(tool.vehiclewheels[i]->Position(), modelWheels[i]) &&
                        tool.vehiclewheelcolliders[i] &&
                        Near(tool.vehiclewheelcolliders[i]->Position(), modelWheels[i] + mountAbove[i]);
        engine::MeshCollider* hull = root.Find("Car/collider")->Get<engine::MeshCollider>();
        const bool hullFitted = hull == tool.collider.Get() && hull->SharedMesh() == collisionMesh &&
                                Near(hull->Owner().Position(), body.renders[0]->Owner().Position());
        const bool placed = Near(holder.LocalPosition(), engine::Vec3(0)) &&
                            std::abs(glm::dot(holder.LocalRotation(), engine::Quat(1, 0, 0, 0))) > 1 - kTolerance;
        // The root starts as "template 100" and must end as "car100".
        const bool named = root.name == "car" + std::to_string(number);
        const int stray = StrayColliders(body);
        const bool rest = holder.ChildCount() == ownChildren && stray == 0 && !body.garageMode &&
                          tool.bmesh.Get() == &body && tool.dtest.Get() == root.Get<deformationTest>() &&
                          tool.vehicleController;
        const bool ok = ran && onWheels == 4 && hullFitted && placed && named && rest;
        good &= ok;
        std::printf("%-8s wheels on the model's %d of 4, hull %s, holder %s, %d stray colliders  %s\n",
                    root.name.c_str(), onWheels, hullFitted ? "fitted" : "NOT FITTED", placed ? "in place" : "OFF",
                    stray, ok ? "ready" : "NOT READY");
    }
    // A car whose model came without its collision mesh is left as it is.
    engine::Object& bare = DrivingCar(&set, content::BodyStyle::Saloon, kFirstNumber + index);
    engine::Object& holder = *bare.Find("Car/Chassis/Shell");
    for (int i = 0; i < 4; ++i) engine::NewObject("model wheel", &holder).SetSiblingIndex(0);
    const std::string name = bare.name;
    // The setup call comes first, so the name and the children are read after it has refused. More
    // than four children means the model wheels are still there beside the holder's own.
    const bool refused = !holder.Add<carsetup>().setup() && bare.name == name && holder.ChildCount() > 4;
    std::printf("a model without its collision mesh: %s\n", refused ? "left alone" : "CHANGED");
    return good && refused;
}

/// A deformable windscreen for a car's whole one: the same glass, its points free to move, in one sub-mesh.
std::shared_ptr<engine::Mesh> DeformableCopy(const engine::Mesh& whole) {
    auto copy = std::make_shared<engine::Mesh>(whole);
    copy->name = whole.name + " deformable";
    copy->MarkChanged();
    return copy;
}

// Runs glassReplacer once over all the cars together, unlike the other two checks, which add a
// tool per car.
bool RunGlass(engine::Object& set) {
    glassReplacer& tool = set.Add<glassReplacer>();
    std::vector<engine::Object*> cars;
    int index = 0;
    for (content::BodyStyle style : kStyles) {
        // The car is added before the size is compared, so with three styles sizes 1 and 2 get a
        // deformable mesh and size 3 does not.
        cars.push_back(&DrivingCar(&set, style, kFirstNumber + index++));
        // The last car's deformable windscreen has not been made: it is passed over.
        if (cars.size() < std::size(kStyles))
            tool.deformedMeshes.push_back(
                DeformableCopy(*cars.back()->Find("Car/Chassis/Shell/Parts/glass")->Get<engine::MeshRenderer>()->mesh));
    }
    // Kept from before the run, since afterwards the name "glass" belongs to the new windscreen
    // and the whole one is called "glass normal".
    std::vector<std::shared_ptr<engine::Material>> wholeGlass;
    for (engine::Object* car : cars) {
        const engine::MeshRenderer& whole = *car->Find("Car/Chassis/Shell/Parts/glass")->Get<engine::MeshRenderer>();
        wholeGlass.push_back(whole.materials[static_cast<size_t>(content::GlassSurface)]);
    }
    const int fitted = tool.setup();
    bool good = fitted == static_cast<int>(cars.size()) - 1;
    for (size_t i = 0; i < cars.size(); ++i) {
        engine::Object& parts = *cars[i]->Find("Car/Chassis/Shell/Parts");
        engine::Object* whole = parts.Find("glass normal");
        engine::Object* glass = parts.Find("glass");
        const engine::MeshRenderer* drawn = glass ? glass->Get<engine::MeshRenderer>() : nullptr;
        // The whole windscreen must be kept but switched off, and the new one must be a different
        // renderer with the whole one's glass material in both of its slots.
        const bool replaced = whole && !whole->ActiveSelf() && drawn && drawn != whole->Get<engine::MeshRenderer>() &&
                              drawn->mesh == tool.deformedMeshes[i] && drawn->materials.size() == 2 &&
                              drawn->materials[0] == wholeGlass[i] && drawn->materials[1] == wholeGlass[i] &&
                              cars[i]->Get<deformationTest>()->frontGlassTransform.Get() == glass;
        const bool last = i + 1 == cars.size();
        // Asks for the glass's own switch, because the car's root is off throughout.
        const bool untouched =
            !whole && glass && glass->ActiveSelf() && !cars[i]->Get<deformationTest>()->frontGlassTransform;
        // The tool must list the passed-over car's body as well, so that its list keeps step with
        // the cars.
        const bool ok =
            tool.bodyMeshes[i].Get() == cars[i]->GetInChildren<bodyMesh>(true) && (last ? untouched : replaced);
        good &= ok;
        std::printf("%-13s %s  %s\n", cars[i]->name.c_str(),
                    last ? "no deformable windscreen: passed over" : "deformable windscreen in place",
                    ok ? "ready" : "NOT READY");
    }
    return good;
}

bool RunInterior(engine::Object& set) {
    bool good = true;
    int index = 0;
    for (content::BodyStyle style : kStyles) {
        engine::Object& root = DrivingCar(&set, style, kFirstNumber + index++);
        engine::Object& parts = *root.Find("Car/Chassis/Shell/Parts");
        engine::Object& tank = *parts.Find("gasTank");
        // A copy taken before the run; afterwards the tank has no children left to ask.
        const std::vector<engine::Object*> carried = tank.Children();
        const engine::MeshRenderer* drawn = tank.Get<engine::MeshRenderer>();
        interiorReplacer& tool = root.Add<interiorReplacer>();
        const bool ran = tool.Replace();
        engine::Loop::Frame(0.02);
        engine::Object* holder = tool.interiorObjectsHolder.Get();
        // The holder goes between the parts and the tank, and what the tank carried becomes the
        // tank's siblings under it.
        bool moved = holder && holder->Parent() == &parts && holder->name == "interiorHolder" &&
                     tank.Parent() == holder && tank.ChildCount() == 0 && tool.gasTank.Get() == &tank;
        for (engine::Object* child : carried) moved &= child->Parent() == holder;
        const gasTank* fuel = holder ? holder->Get<gasTank>() : nullptr;
        const interiorHolder* interior = holder ? holder->Get<interiorHolder>() : nullptr;
        std::vector<engine::MeshRenderer*> under;
        if (holder) holder->GetAllInChildren<engine::MeshRenderer>(under, true);
        // Equal sizes together with every renderer found make the two lists match exactly. For
        // renderers A and B, a list of A, A fails because B is missing, and A, B, B fails on its
        // size.
        bool gathered = interior && interior->gasTank.Get() == drawn && interior->meshRenderers.size() == under.size();
        for (engine::MeshRenderer* each : under) {
            bool listed = false;
            if (interior)
                for (const engine::Ref<engine::MeshRenderer>& kept : interior->meshRenderers)
                    listed |= kept.Get() == each;
            gathered &= listed;
        }
        // The gasTank component must have moved from the tank to the holder while still pointing
        // at the tank's own renderer.
        const bool ok = ran && moved && fuel && fuel->mesh.Get() == drawn && !tank.Get<gasTank>() && gathered;
        good &= ok;
        std::printf("%-13s tank and %zu carried moved %s, %zu interior renderers  %s\n", root.name.c_str(),
                    carried.size(), moved ? "under the holder" : "WRONGLY", under.size(), ok ? "ready" : "NOT READY");
    }
    // A car with no fuel tank gets no holder.
    engine::Object& empty = engine::NewObject("no tank", &set);
    engine::NewObject("seat", &empty);
    // The seat is the only child, so a count of one shows that no holder was added.
    const bool refused = !empty.Add<interiorReplacer>().Replace() && empty.ChildCount() == 1;
    std::printf("a car without a fuel tank: %s\n", refused ? "left alone" : "CHANGED");
    return good && refused;
}

}  // namespace

// Resets the engine before and after, so a run neither inherits objects nor leaves its own. The
// name must match exactly and must not be null; an unknown one prints the choices and returns
// false.
bool RunFitting(const char* tool) {
    engine::Loop::Reset();
    engine::Object& set = engine::NewObject("preparation set");
    bool good = false;
    if (std::strcmp(tool, "carsetup") == 0)
        good = RunCarSetup(set);
    else if (std::strcmp(tool, "glass") == 0)
        good = RunGlass(set);
    else if (std::strcmp(tool, "interior") == 0)
        good = RunInterior(set);
    else
        std::printf("no fitting tool \"%s\": carsetup, glass or interior\n", tool);
    engine::Loop::Reset();
    return good;
}
