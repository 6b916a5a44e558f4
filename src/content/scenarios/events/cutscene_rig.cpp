/*
 * Builds the object tree of one level's intro flight and returns the component that plays it. The
 * track holds the path, the cart rides it, and the eye with the camera hangs under the cart, so
 * moving the cart moves the view. The tracker gets the same cart and path, and the returned
 * component gets the tracker, the view and the target.
 */
#include "content/scenarios/events/cutscene_rig.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/cutscene/dolly_point_tracker.h"
#include "packages/dolly/dolly_cart.h"
#include "packages/dolly/smooth_path.h"
#include "packages/dolly/virtual_camera.h"

namespace content::events {

CutsceneScenarioCamera& BuildCutsceneRig(engine::Object& parent, const CutsceneRigSettings& settings) {
    using engine::Object;
    // A copy, because `settings` is const and a short list is padded below: no waypoints become
    // two at `lookAt`, one waypoint is doubled.
    std::vector<engine::Vec3> waypoints = settings.waypoints;
    // A path needs two points to have a direction; a flight of one stays where it is.
    if (waypoints.size() < 2) {
        engine::Log::Error("[CutsceneRig] the flight of level {} has {} waypoints: it stands still", settings.level,
                           waypoints.size());
        while (waypoints.size() < 2) waypoints.push_back(waypoints.empty() ? settings.lookAt : waypoints.back());
    }
    Object& rig = engine::NewObject("intro " + std::to_string(settings.level), &parent);
    Object& track = engine::NewObject("track", &rig);
    dolly::SmoothPath& path =
        track.Add<dolly::SmoothPath>([&](dolly::SmoothPath& made) { made.waypoints = waypoints; });
    Object& trolley = engine::NewObject("cart", &rig);
    dolly::DollyCart& cart = trolley.Add<dolly::DollyCart>([&](dolly::DollyCart& made) {
        made.path = path;
        // The shorter the flight, the faster the cart: the default 5 seconds give a speed of 0.2.
        // `seconds` has to be above 0.
        made.speed = 1 / settings.seconds;
    });
    Object& target = engine::NewObject("look at", &rig);
    target.SetPosition(settings.lookAt);
    DollyPointTracker& tracker = rig.Add<DollyPointTracker>([&](DollyPointTracker& made) {
        made.dollyCart = cart;
        made.path = path;
    });
    Object& eye = engine::NewObject("eye", &trolley);
    eye.Add<engine::Camera>();
    dolly::VirtualCamera& view = eye.Add<dolly::VirtualCamera>();
    // The eye starts switched off, so building the rig doesn't bring its camera on; the component
    // gets it as `_root`.
    eye.SetActive(false);
    return rig.Add<CutsceneScenarioCamera>([&](CutsceneScenarioCamera& made) {
        made._dollyPointTracker = tracker;
        made._virtualCamera = view;
        made._targetTransform = target;
        made._root = eye;
        made._smoothTransition = false;
        made._levelNumber = settings.level;
        made._scenarioDatas = settings.scenarios;
    });
}

}  // namespace content::events
