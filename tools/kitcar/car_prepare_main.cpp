// Runs the car preparation tools over the car descriptions of every body style. By default each car's picture
// set-up, placed anywhere as it was authored, is moved so that its reference stands at the origin; the set is
// stepped through car by car, and every n-th set-up is thinned out. With --fit one of the fitting tools runs over
// the driving car of every body style instead:
//   carsetup  an imported model's wheels, collision mesh and stray colliders, fitted to the driving car;
//   glass     the deformable windscreen put in place of the whole one;
//   interior  the interior gathered around the fuel tank.
// Prints one line per car; exit status 0 when every car came out as the tool should leave it, 1 otherwise.
//
//     car_prepare [--clear N]    (N: thin out every N-th set-up afterwards; 2 by default)
//     car_prepare --fit carsetup|glass|interior

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "car_fitting.h"
#include "content/cars/car_description.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"
#include "content/cars/car_style.h"
#include "engine/core/log.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/kitcar/prepare/all_prepare.h"
#include "game/kitcar/prepare/clear_tool.h"

namespace {

constexpr float kTolerance = 1e-3f;  ///< m a prepared car may stand off the origin

/// One car's picture set-up as authored: the camera rig with its reference point under the car, a backdrop to be
/// thrown away, and the car drawn from its description; somewhere in the scene, turned anyhow.
engine::Object& SetUp(engine::Object& set, content::BodyStyle style, int index) {
    const content::CarDescription car = content::StyleOutline(style);
    engine::Object& maker = engine::NewObject("set-up " + std::to_string(index), &set);
    maker.SetPosition({index * 7.0f - 40, 0.5f * static_cast<float>(index % 3), 12.0f + index});
    maker.SetEulerAngles({0, index * 27.0f, 0});
    engine::Object& rig = engine::NewObject("rig", &maker);
    engine::NewObject("camera", &rig).SetLocalPosition({4, 1.5f, 5});
    engine::Object& reference = engine::NewObject("reference", &rig);
    reference.SetLocalPosition({0.3f, 0, -0.2f});
    engine::NewObject("backdrop", &maker);
    engine::Object& drawn = engine::NewObject("style " + std::to_string(index), &maker);
    drawn.SetPosition(reference.Position());
    drawn.SetRotation(reference.Rotation());
    const content::CarGeometry geometry = content::GenerateCarGeometry(car);
    const content::CarMaterials materials = content::MakeCarMaterials(car);
    for (const content::CarPart& part : geometry.parts) {
        engine::Object& panel = engine::NewObject(part.name, &drawn);
        panel.SetLocalPosition(part.origin);
        content::DrawCarMesh(panel, part.mesh, materials.list);
    }
    return drawn;
}

}  // namespace

int main(int argc, char** argv) {
    int clearN = 2;
    const char* fit = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--clear") == 0) clearN = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--fit") == 0) fit = argv[i + 1];
    }
    if (fit) return RunFitting(fit) ? 0 : 1;
    engine::Loop::Reset();
    engine::Object& set = engine::NewObject("preparation set");
    std::vector<engine::Object*> cars;
    int index = 0;
    for (content::BodyStyle style : kStyles) cars.push_back(&SetUp(set, style, index++));
    allPrepare& prepare = set.Add<allPrepare>();
    prepare.prepareList.resize(cars.size());
    prepare.prepare();
    engine::Loop::Frame(0.02);

    bool good = true;
    for (size_t i = 0; i < cars.size(); ++i) {
        const engine::Vec3 at = cars[i]->Position();
        const bool home = glm::length(at) < kTolerance && set.Child(static_cast<int>(i)).ChildCount() == 2;
        good &= home;
        std::printf("%-10s %-12s at %7.4f %7.4f %7.4f  %s\n", set.Child(static_cast<int>(i)).name.c_str(),
                    cars[i]->name.c_str(), at.x, at.y, at.z, home ? "ready" : "NOT AT THE ORIGIN");
    }
    // Step through the set both ways: one car shows at a time, and the steps wrap.
    int visited = 0;
    for (size_t step = 0; step < cars.size(); ++step) {
        prepare.nextCar();
        int shown = 0;
        for (int c = 0; c < set.ChildCount(); ++c) shown += set.Child(c).ActiveSelf();
        visited += shown == 1;
    }
    prepare.curn = 0;
    prepare.prevCar();
    const bool wraps = prepare.curn == static_cast<int>(cars.size()) - 1;
    std::printf("stepped through %d of %zu cars one at a time; back from the first goes to the last: %s\n", visited,
                cars.size(), wraps ? "yes" : "no");
    good &= visited == static_cast<int>(cars.size()) && wraps;

    clearTool& thin = set.Add<clearTool>([clearN](clearTool& tool) { tool.clearN = clearN; });
    const int taken = thin.clear();
    engine::Loop::Frame(0.02);
    const int expected = clearN > 0 ? static_cast<int>(cars.size()) / clearN : 0;
    std::printf("thinned out one set-up in %d: %d taken, %d left\n", clearN, taken, set.ChildCount());
    good &= taken == expected && set.ChildCount() == static_cast<int>(cars.size()) - expected;
    engine::Loop::Reset();
    return good ? 0 : 1;
}
