#include "game/level/reset_button.h"

#include <optional>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/audio/reverb_zone_keeper.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/services/game_ad_manager.h"
#include "game/services/game_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/water/river_flow.h"

namespace {
::InterstitialSource PolicySource(resetButton::InterstitialSource source) {
    using From = resetButton::InterstitialSource;
    switch (source) {
        case From::respawn_click:
            return ::InterstitialSource::respawn_click;
        case From::auto_respawn:
            return ::InterstitialSource::auto_respawn;
        case From::car_selection:
            return ::InterstitialSource::car_selection;
        case From::fail:
            return ::InterstitialSource::fail;
        case From::main_to_map:
            return ::InterstitialSource::main_to_map;
        case From::scenarios:
            return ::InterstitialSource::scenarios;
        case From::arena:
            return ::InterstitialSource::arena;
        case From::pause_map_change:
            return ::InterstitialSource::pause_map_change;
        case From::none:
            break;
    }
    return ::InterstitialSource::none;
}

/// A respawn in a time-limited event ends the attempt (restart, new car or lost, by where it came from) and starts
/// another; a try-again or a scripted put-back only starts one.
void ReportEventAttempt(resetButton::InterstitialSource source, const SessionData& session) {
    const ScenarioArgs* run = session.ScenarioArgs.get();
    if (!session.IsNowScenarioSession || !run || !run->TimeLimitedEvent()) return;
    using From = resetButton::InterstitialSource;
    using Result = GameAnalytics::TleFinishResult;
    std::optional<Result> ended;
    if (source == From::respawn_click || source == From::auto_respawn) ended = Result::restart;
    if (source == From::car_selection) ended = Result::change_car;
    if (source == From::fail) ended = Result::fail;
    if (ended) GameAnalytics::SendTleFinishEvent(*run, *ended);
    GameAnalytics::SendTleStartEvent(*run);
}

engine::Routine ShowInterstitialNextFrame(::InterstitialSource source) {
    co_await engine::NextFrame();
    if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowInterstitial(source);
}

}  // namespace

resetButton::InterstitialSource resetButton::SpawnSource(bool changedCar) {
    using Source = InterstitialSource;
    if (changedCar) return Source::car_selection;
    // The way the player came into the map, told once.
    for (auto [flag, source] : {std::pair{&GameAnalytics::TapSpawnFromPause, Source::pause_map_change},
                                std::pair{&GameAnalytics::IsChangingSceneScenario, Source::scenarios},
                                std::pair{&GameAnalytics::IsChangingArenaLevel, Source::arena}})
        if (*flag) {
            *flag = false;
            return source;
        }
    return Source::main_to_map;
}

void resetButton::reset(InterstitialSource source, bool fromCollisionManager) {
    GameContext* context = GameContext::Instance.Get();
    // A finished level stays as it ended until the next one loads.
    if (context && context->SessionData.IsScenarioLevelCompleted) return;
    if (!isInteractive_) return;
    if (context) ReportEventAttempt(source, context->SessionData);
    Repair(nullptr);
    // The ad policy's triggers decide whether an interstitial follows, by where the respawn came from; it is asked a
    // frame later, from the game's context, so that it still comes when the respawn leads into another scene.
    engine::Component& owner = context ? static_cast<engine::Component&>(*context) : *this;
    owner.StartRoutine(ShowInterstitialNextFrame(PolicySource(source)));
    if (!fromCollisionManager) OnResetCar.Raise();
}

void resetButton::Repair(engine::Transform* respawn) {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (manager) manager->CloseEffectGate();
    if (deformationTest* owner = deformationTest::instance.Get()) {
        owner->repair(respawn);
    } else if (gameplayManager* driver = gameplayManager::instance.Get(); driver && driver->loadedcar) {
        // A car without a damage owner (a stand-in) is still put back.
        deformationTest::PlaceCar(*driver->loadedcar, respawn);
    }
    if (reverbZone* reverb = reverbZone::instance.Get()) reverb->repair();
    if (riverFlow* water = riverFlow::instance.Get()) water->res();
    if (manager) manager->RepairRespawned();
    OnResetCarDelayEvent.Raise();
}

void resetButton::OnFrame() {
    if (!body_) {
        gameplayManager* driver = gameplayManager::instance.Get();
        if (!driver || !driver->car) return;
        body_ = driver->CarBody();
    }
    if (engine::RigidBody* body = body_.Get(); body && body->Owner().Position().y < _minY) {
        OnCarFellOut.Raise();
        reset(InterstitialSource::auto_respawn, false);
        // Put back without a word the player would wonder where the car went.
        bodyMesh::ShowMessage(kFellOutMessage);
    }
}
