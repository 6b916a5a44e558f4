#include "playtest/replay_steps.h"

#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "content/cars/car_gadgets.h"
#include "engine/input/input.h"
#include "engine/math/vector.h"
#include "engine/os/screen.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/flow/aero_box.h"
#include "game/level/flow/aero_box_keeper.h"
#include "game/level/flow/aero_dynamic_shower.h"
#include "game/level/gadgets/antenna.h"
#include "game/level/gadgets/spoiler_speed_animator.h"
#include "game/level/gadgets/x_ray_view.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/car_recorder.h"
#include "game/level/replay/record_shelf.h"
#include "game/level/replay/run_recorder.h"
#include "game/level/reset_button.h"
#include "game/level/winch/grapple_effect.h"
#include "game/level/winch/winch_btn.h"
#include "playtest/script.h"

namespace playtest {

namespace {

engine::Object* Car() {
    gameplayManager* driver = gameplayManager::instance.Get();
    return driver ? driver->loadedcar.Get() : nullptr;
}

std::map<std::string, engine::Vec3>& Marks() {
    static std::map<std::string, engine::Vec3> marks;
    return marks;
}

/// {"mark": name}: remembers where the car stands now.
StepResult Mark(Runner&, const Json& value) {
    if (!value.is_string()) return "mark takes a name";
    engine::Object* car = Car();
    if (!car) return "there is no car to mark";
    Marks()[value.get<std::string>()] = car->Position();
    return {};
}

/// How far the car stands from the mark a step names, or why that cannot be told.
StepResult DistanceFromMark(const Json& value, float& distance) {
    const std::string name = value.value("mark", std::string());
    const auto found = Marks().find(name);
    if (found == Marks().end()) return "no mark '" + name + "'";
    engine::Object* car = Car();
    if (!car) return "there is no car";
    distance = glm::length(car->Position() - found->second);
    return {};
}

/// {"near": {"mark": name, "within": m}}: fails unless the car stands within that distance of the mark.
StepResult Near(Runner&, const Json& value) {
    float distance = 0;
    if (StepResult failed = DistanceFromMark(value, distance); !failed.empty()) return failed;
    const float within = value.value("within", 0.5f);
    if (distance <= within) return {};
    return "the car is " + std::to_string(distance) + " m from the mark, more than " + std::to_string(within);
}

/// {"away": {"mark": name, "atLeast": m}}: fails unless the car has gone at least that far from the mark.
StepResult Away(Runner&, const Json& value) {
    float distance = 0;
    if (StepResult failed = DistanceFromMark(value, distance); !failed.empty()) return failed;
    if (distance >= value.value("atLeast", 1.0f)) return {};
    return "the car is only " + std::to_string(distance) + " m from the mark";
}

/// {"tap_at": [x, y]}: presses and releases the pointer at that share of the screen's width and height (from the
/// bottom left), on whatever is there: the world as well as a control.
StepResult TapAt(Runner& runner, const Json& value) {
    if (!value.is_array() || value.size() != 2) return "tap_at takes [x, y] as shares of the screen";
    const engine::Vec2 at{value[0].get<float>() * static_cast<float>(engine::Screen::Width()),
                          value[1].get<float>() * static_cast<float>(engine::Screen::Height())};
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = at});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = at});
    runner.Wait(1.0 / runner.settings().fps);
    return {};
}

/// {"change_car": id}: what the showroom's load button does, then runs frames until the new car is on the map.
StepResult ChangeCar(Runner& runner, const Json& value) {
    if (!value.is_number_integer()) return "change_car takes a car identifier";
    gameplayManager* driver = gameplayManager::instance.Get();
    if (!driver) return "there is no level driver to change the car";
    constexpr double kLongestChange = 5;  ///< s
    driver->loadNewCar(value.get<int>());
    for (double waited = 0; gameplayManager::IsChangingCar() && waited < kLongestChange; waited += 0.1)
        runner.Wait(0.1);
    if (!gameplayManager::HasPlayerCar()) return "no car came back from the change";
    return {};
}

void ReplayReport(Json& report) {
    const runRecorder* front = runRecorder::instance.Get();
    if (!front) return;
    Json replay = {{"records", recordShelf::Count()},
                   {"recording", front->nowRecord},
                   {"playing", front->nowPlayingRecord},
                   {"cinematic", front->CinematicShown()}};
    if (const CarRecorder* recorder = front->recorder.Get()) {
        replay["mode"] = static_cast<int>(recorder->mode);
        replay["samples"] = recorder->recorded ? recorder->recorded->inputs.size() : 0;
    }
    if (const resetButton* hub = resetButton::instance.Get()) replay["hubInteractive"] = hub->IsInteractive();
    report["replay"] = replay;
}

void WinchReport(Json& report) {
    const winchBtn* winch = winchBtn::instance.Get();
    if (!winch) return;
    const GrappleEffect* rope = GrappleEffect::instance.Get();
    report["winch"] = {{"aiming", winch->nowReadyShotGrapple},
                       {"pulling", winch->nowGrabing},
                       {"rope", rope && rope->Shown()},
                       {"distance", winch->dist},
                       {"pulls", winch->rigid.Get() == (Car() ? Car()->Get<engine::RigidBody>() : nullptr)}};
}

}  // namespace

/// The flow view: whether it shows, its lines, and how many of their points lie on the car's skin.
void FlowReport(Json& report) {
    aeroBoxKeeper* keeper = aeroBoxKeeper::instance.Get();
    if (!keeper) return;
    const aeroBox* holder = keeper->Current();
    int lines = 0, onSkin = 0;
    if (holder)
        for (const engine::Ref<aeroDynamicShower>& shower : holder->showers)
            if (const aeroDynamicShower* line = shower.Get()) {
                ++lines;
                for (bool hit : line->collided) onSkin += hit ? 1 : 0;
            }
    report["flow"] = {{"shown", holder && holder->Owner().ActiveSelf()}, {"lines", lines}, {"onSkin", onSkin}};
}

/// {"gadgets": {"antenna": [x, y, z], "spoiler": [x, y, z], "width": m}}: gives the player's car a whip antenna and an
/// active spoiler at those points of its frame.
StepResult Gadgets(Runner&, const Json& value) {
    engine::Object* car = Car();
    if (!car) return "there is no car to fit";
    auto point = [&](const char* key) {
        const Json& at = value.at(key);
        return engine::Vec3(at.at(0).get<float>(), at.at(1).get<float>(), at.at(2).get<float>());
    };
    if (value.contains("antenna")) content::AddWhipAntenna(*car, point("antenna"));
    if (value.contains("spoiler")) content::AddActiveSpoiler(*car, point("spoiler"), value.value("width", 1.3f));
    return {};
}

void GadgetsReport(Json& report) {
    engine::Object* car = Car();
    if (!car) return;
    Json gadgets = Json::object();
    if (const SpoilerSpeedAnimator* wing = car->GetInChildren<SpoilerSpeedAnimator>())
        gadgets["spoilerPhase"] = wing->TargetIndex();
    if (const Antenna* whip = car->GetInChildren<Antenna>()) gadgets["antennaBend"] = glm::length(whip->wobblePoint);
    if (!gadgets.empty()) report["gadgets"] = gadgets;
}

void XRayReport(Json& report) {
    const xRayView* view = xRayView::instance.Get();
    if (!view) return;
    int shown = 0;
    for (const engine::Ref<engine::MeshRenderer>& copy : view->Copies())
        if (copy && copy->Enabled()) ++shown;
    report["xray"] = {{"shown", view->Shown()}, {"reach", view->Reach()}, {"copies", shown}};
}

void AddReplaySteps() {
    Runner::AddStep("mark", Takes::Text, Mark);
    Runner::AddStep("near", Takes::Object, Near);
    Runner::AddStep("away", Takes::Object, Away);
    Runner::AddStep("tap_at", Takes::List, TapAt);
    Runner::AddStep("change_car", Takes::Whole, ChangeCar);
    Runner::AddField(ReplayReport);
    Runner::AddField(WinchReport);
    Runner::AddField(FlowReport);
    Runner::AddField(XRayReport);
    Runner::AddStep("gadgets", Takes::Object, Gadgets);
    Runner::AddField(GadgetsReport);
}

}  // namespace playtest
