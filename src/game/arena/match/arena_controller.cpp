/*
 * Drives a match through events and routines. OnStart copies the chosen settings and calls
 * StartMatch, which runs two routines side by side: one makes the bots, the other counts down and
 * starts the clock. `_botManagersPool` holds the bots made, `_botManagers` those sent into play,
 * and `_availableSpawnPoints` the points open for choice. A bot's death leads to EndMatch or to a
 * delayed respawn, and EndMatch calls off waiting respawns before it reports the result. The
 * `_matchStarted` and `_matchEnded` flags guard against a second start or end.
 */
#include "game/arena/match/arena_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "framework/scenes/scene_loader.h"
#include "framework/utils/collection_utils.h"
#include "game/arena/hud/player_panel_car_button.h"
#include "game/arena/records/damage_calculator.h"
#include "game/arena/spawn/spawn_point.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/death/bot_death_explosion_manager.h"
#include "game/bots/death/bot_manager.h"
#include "game/damage/meter/survival_chance.h"
#include "game/health/health_controller.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/ui/loading_screen.h"
#include "game/level/reset_button.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "game/services/game_analytics.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"

ArenaGameSettings& CurrentArenaGameSettings() {
    // One shared fallback, so what a caller writes through the reference is still there on the
    // next call.
    static ArenaGameSettings withoutContext;
    if (GameContext* context = GameContext::Instance.Get()) return context->SessionData.ArenaGameSettings;
    return withoutContext;
}

std::string MatchClockText(float secondsLeft) {
    // Rounded before the split, so that 119.6 s reads 02:00 and never 01:60.
    const long whole = std::max(0L, std::lround(secondsLeft));
    // 75.2 seconds gives 01:15. The minutes are padded, not capped, so 6000 seconds reads 100:00.
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// Both shares round down and the remainder goes to Random: of 5 bots, indices 0 and 1 attack, 2
// and 3 block, and 4 is random. A single bot is random, since both shares come to 0.
int ArenaController::BehaviourOfIndex(int currentIndex, int botCount) {
    const int attackers = static_cast<int>(std::floor(static_cast<float>(botCount) * 0.5f));
    const int blockers = static_cast<int>(std::floor(static_cast<float>(botCount) * 0.4f));
    if (currentIndex < attackers) return static_cast<int>(AICarController::BotBehaviourType::Attack);
    if (currentIndex < attackers + blockers) return static_cast<int>(AICarController::BotBehaviourType::Block);
    return static_cast<int>(AICarController::BotBehaviourType::Random);
}

void ArenaController::OnCreate() {
    Listen(PlayerPanelCarButton::OnClick, &ArenaController::PlayerPanelCarButton_OnClick);
    Listen(survivalChance::OnChangeSurvavialChance, &ArenaController::CheckPlayerDeath);
    Listen(resetButton::OnCarFellOut, &ArenaController::CarFellOut);
}

void ArenaController::OnStart() {
    LoadingScreen::ShowLoadScreen(false);
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    // A meter already set on the controller wins over the one found through the HUD.
    if (!_playerSurvivalChance && hud && hud->SurvivalChanceView)
        _playerSurvivalChance = hud->SurvivalChanceView->Get<survivalChance>();
    // Must come before StartMatch: FillPool gives up when the list of available points is empty.
    InitializeArena();
    if (hud) hud->Hide();
    const ArenaGameSettings& settings = CurrentArenaGameSettings();
    ApplySettings(settings);
    for (int entry : settings.SelectedBots) PlayerPanelCarButton_OnClick(static_cast<CarType>(entry));
    // The loop above announces nothing when no choice was made or no type was matched, so the list
    // is raised here in any case.
    FillCarTypes();
    StartMatch();
}

void ArenaController::InitializeArena() {
    for (const engine::Ref<engine::Transform>& point : _spawnPoints)
        if (point) _availableSpawnPoints.push_back(point);
}

// With a scene count of 5, 3 chosen models make a dead bot come back itself, while 5 or more make
// the respawn draw from the pool.
void ArenaController::ApplySettings(const ArenaGameSettings& settings) {
    // Against the scene's own count, before the player's count replaces it.
    _respawnSameBot = static_cast<int>(settings.SelectedBots.size()) < _initialBotCount;
    _initialBotCount = settings.BotsCount;
    if (!_matchStarted) _matchMode = settings.MatchMode;
}

// The mode is fixed while a match runs, because death handling, the clock and the final report all
// read it as they go.
void ArenaController::SetMatchMode(MatchMode mode) {
    if (!_matchStarted) _matchMode = mode;
}

void ArenaController::PlayerPanelCarButton_OnClick(CarType type) {
    const BotTypesHolder* holder = nullptr;
    for (const BotTypesHolder& row : _botTypesHolderSO.botTypesHolders())
        if (row.carType == type) {
            holder = &row;
            break;
        }
    // A type with no row in the holder changes nothing and raises no event.
    if (!holder) return;
    auto at = std::find(_botPrefabs.begin(), _botPrefabs.end(), holder->prefab);
    if (at != _botPrefabs.end()) {
        // Refusing to remove the last model keeps the list from being emptied here, which would
        // leave FillPool nothing to spawn.
        if (_botPrefabs.size() < 2) return;
        _botPrefabs.erase(at);
    } else {
        _botPrefabs.push_back(holder->prefab);
    }
    FillCarTypes();
}

// Rebuilds the types from the templates, in the same order, rather than editing the old list. Each
// template adds the type of its first matching row, and one without a row adds none.
void ArenaController::FillCarTypes() {
    _botCarTypes.clear();
    for (const engine::Template* prefab : _botPrefabs)
        for (const BotTypesHolder& row : _botTypesHolderSO.botTypesHolders())
            if (row.prefab == prefab) {
                _botCarTypes.push_back(row.carType);
                break;
            }
    OnChangeBotToSpawn.Raise(_botCarTypes);
    OnChangeBotToSpawnStatic.Raise(_botCarTypes);
}

void ArenaController::StartMatch() {
    // A start during a running match does nothing. EndMatch clears the flag, so a new start is
    // accepted after it.
    if (_matchStarted) return;
    _matchStarted = true;
    _matchEnded = false;
    _isAnalyticSended = false;
    engine::Log::Info("_matchMode: {}", engine::EnumName(_matchMode));
    // Both routines wait for an end of frame; the countdown then hands out `_botManagersPool`,
    // which FillPool must have filled by that time.
    StartRoutine(FillPool());
    StartRoutine(CountdounStart());
    LevelsAnalytics::SendLevelEvent("arena", GameAnalytics::GetArenaLocation(static_cast<int>(_matchMode)), "null");
}

engine::Routine ArenaController::FillPool() {
    if (_availableSpawnPoints.empty() || _botPrefabs.empty()) co_return;
    co_await engine::EndOfFrame();
    // The player's choice picks the path: 8 chosen models for 5 bots fill a pool and bring out 5,
    // while 3 chosen models for 5 bots spawn directly, with models drawn at random and repeats
    // possible.
    const int n = _initialBotCount;
    const int k = static_cast<int>(CurrentArenaGameSettings().SelectedBots.size());
    if (k > n) {
        // More models chosen than bots fight: one of each waits in the pool and n of them come out.
        engine::Transform* poolPoint = _poolSpawnPoint.Get();
        if (!poolPoint) {
            engine::Log::Warning("[ArenaController] No pool point: the pooled bots are made at the scene's origin");
            poolPoint = &Owner();
        }
        // The same index picks the model and the behaviour, so pooled bots past the attack and
        // block shares all drive at random.
        for (int i = 0; i < static_cast<int>(_botPrefabs.size()); ++i)
            if (BotManager* bot = SpawnNewBot(i, i, *poolPoint)) {
                bot->Init();
                bot->Owner().SetActive(false);
            }
        co_await engine::EndOfFrame();
        // Switched off again after the wait, because GetFromPool treats an active bot as one
        // already in play and passes over it.
        for (const engine::Ref<BotManager>& bot : _botManagersPool)
            if (bot) bot->Owner().SetActive(false);
        // GetFromPool has already placed the bot and listed it in `_botManagers`, so it is
        // switched on only once it stands at its point.
        for (int i = 0; i < n; ++i)
            if (BotManager* bot = GetFromPool()) bot->Owner().SetActive(true);
    } else {
        for (int i = 0; i < n; ++i) {
            engine::Transform* point = FindBestSpawnPoint();
            if (!point) {
                engine::Log::Warning("[ArenaController] Only {} of {} bots found a spawn point", i, n);
                co_return;
            }
            const int model = engine::Random::Range(0, static_cast<int>(_botPrefabs.size()));
            BotManager* bot = SpawnNewBot(model, i, *point);
            if (!bot) continue;
            bot->Init();
            // Listed by hand here; on the pooled path SetBestSpawnPoint does it.
            _botManagers.push_back(bot);
            // SpawnNewBot took the point out of the available list; this puts it back after the
            // delay.
            StartRoutine(RestoreSpawnPoint(point, _respawnDelay));
        }
    }
    for (const engine::Ref<BotManager>& bot : _botManagers)
        if (bot) ListenToDeath(*bot);
}

// Makes a bot, gives it its pose and behaviour, and adds it to the pool. It returns null when the
// template or its BotManager is missing; a missing brain only earns a warning. Calling Init and
// listing the bot as in play are left to the caller.
BotManager* ArenaController::SpawnNewBot(int botIndexToSpawn, int currentIndex, engine::Transform& bestSpawnPoint) {
    const engine::Template* prefab = _botPrefabs.at(static_cast<size_t>(botIndexToSpawn));
    if (!prefab) {
        engine::Log::Warning("[ArenaController] Bot model {} has no template", botIndexToSpawn);
        return nullptr;
    }
    engine::Object& made = engine::Instantiate(*prefab, nullptr);
    made.SetPose(bestSpawnPoint.Position(), bestSpawnPoint.Rotation());
    const auto type = static_cast<AICarController::BotBehaviourType>(BehaviourOfIndex(currentIndex, _initialBotCount));
    if (AICarController* brain = made.Get<AICarController>())
        brain->Initialize(this, type);
    else
        engine::Log::Warning("[ArenaController] The bot {} has no brain: it will not move", made.name);
    BotManager* bot = made.Get<BotManager>();
    if (!bot) {
        engine::Log::Warning("[ArenaController] The bot template {} has no BotManager", prefab->path);
        engine::Destroy(made);
        return nullptr;
    }
    // Directly spawned bots join the pool too, so the explosion manager and the damage tally
    // receive them as well.
    _botManagersPool.push_back(bot);
    // Done last, so a failed spawn leaves the point in the list. A pool point that is not in the
    // list removes nothing.
    std::erase_if(_availableSpawnPoints,
                  [&](const engine::Ref<engine::Transform>& p) { return p.Get() == &bestSpawnPoint; });
    return bot;
}

// Takes the first listed point whose SpawnPoint is not busy. Failing that, it picks at random
// among the points left, busy ones and ones without a SpawnPoint included, so null means that no
// point is left at all.
engine::Transform* ArenaController::FindBestSpawnPoint() {
    for (const engine::Ref<engine::Transform>& entry : _availableSpawnPoints) {
        engine::Transform* point = entry.Get();
        if (!point) continue;
        arena::SpawnPoint* spawn = static_cast<engine::Object&>(*point).Get<arena::SpawnPoint>();
        if (spawn && !spawn->IsBusy()) {
            spawn->GetPoint();
            return point;
        }
    }
    std::vector<engine::Transform*> left;
    for (const engine::Ref<engine::Transform>& entry : _availableSpawnPoints)
        if (entry) left.push_back(entry.Get());
    if (left.empty()) return nullptr;
    return left[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
}

// Puts an existing bot at a point and lists it as in play, but does not switch it on. On false the
// bot has not been moved or listed.
bool ArenaController::SetBestSpawnPoint(BotManager& bot) {
    engine::Transform* point = FindBestSpawnPoint();
    if (!point) {
        engine::Log::Warning("[ArenaController] No spawn point is left for {}: it stays out of the match",
                             bot.Owner().name);
        return false;
    }
    _botManagers.push_back(&bot);
    bot.SetPosition(point->Position());
    bot.Owner().SetRotation(point->Rotation());
    StartRoutine(RestoreSpawnPoint(point, _respawnDelay));
    return true;
}

BotManager* ArenaController::GetFromPool() {
    framework::Utils::ShuffleThis(_botManagersPool);
    for (const engine::Ref<BotManager>& entry : _botManagersPool) {
        BotManager* bot = entry.Get();
        if (!bot || bot->Owner().ActiveSelf()) continue;
        // Without a point the search ends, as the next bot would need one just the same.
        return SetBestSpawnPoint(*bot) ? bot : nullptr;
    }
    return nullptr;
}

// The Ref is taken by value because the routine outlives its caller's variables, and it is checked
// after the wait in case the point has gone meanwhile.
engine::Routine ArenaController::RestoreSpawnPoint(engine::Ref<engine::Transform> point, float delay) {
    co_await engine::Seconds(delay);
    if (!point) co_return;
    auto same = [&](const engine::Ref<engine::Transform>& p) { return p.Get() == point.Get(); };
    // Keeps a point from being listed twice, which would double its odds in the random pick.
    if (std::none_of(_availableSpawnPoints.begin(), _availableSpawnPoints.end(), same))
        _availableSpawnPoints.push_back(point);
}

engine::Routine ArenaController::CountdounStart() {
    co_await engine::EndOfFrame();
    if (BotDeathExplosionManager* explosions = _botDeathExplosionManager.Get()) explosions->Init(_botManagersPool);
    if (DamageCalculator* tally = _damageCalculator.Get()) tally->Init(_botManagersPool);
    OnCountdownStart.Raise(true, _startDelay);
    co_await engine::Seconds(_startDelay);
    // Set before the event, so a listener that asks CountdownFinished() during it already gets
    // true.
    countdownFinished_ = true;
    OnCountdownStart.Raise(false, _startDelay);
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get()) hud->Show();
    if (_matchMode != MatchMode::TimeMatch) co_return;
    TimerPlaytime* clock = _time.Get();
    if (!clock) {
        engine::Log::Warning("[ArenaController] The time match has no clock: it ends only when the player leaves");
        co_return;
    }
    clock->StartTimer();
    // The flag keeps a later match on the same controller from adding the handler a second time.
    if (!listeningToTimer_) clock->OnTimerUp.Add(this, &ArenaController::_time_OnTimerUp);
    listeningToTimer_ = true;
    if (engine::Text* label = _timeText.Get()) label->Owner().SetActive(true);
}

void ArenaController::ListenToDeath(BotManager& bot) {
    bot.OnDeath.Add(this, &ArenaController::ArenaController_OnDeath);
}

void ArenaController::ArenaController_OnDeath(BotManager& bot, engine::Ref<engine::Transform> damageFrom) {
    // The death is tallied first, since it may lead straight into EndMatch and its final count.
    if (DamageCalculator* tally = _damageCalculator.Get()) tally->Bot_OnDeath(bot, damageFrom);
    if (_matchMode == MatchMode::DeathMatch) {
        if (AllBotsDead()) EndMatch();
    } else if (!_matchEnded) {
        _respawns.push_back(StartRoutine(RespawnBot(&bot)));
    }
}

// A bot that is gone or has no health controller counts as dead, so an empty list gives true.
bool ArenaController::AllBotsDead() const {
    for (const engine::Ref<BotManager>& bot : _botManagers) {
        const HealthController* health = bot ? bot->HealthController() : nullptr;
        if (health && health->IsAlive()) return false;
    }
    return true;
}

engine::Routine ArenaController::RespawnBot(engine::Ref<BotManager> dead) {
    co_await engine::Seconds(_respawnDelay);
    if (_matchEnded) co_return;
    // Dropped before ListenToDeath adds it again below; otherwise the same bot's next death would
    // be handled twice.
    if (BotManager* bot = dead.Get()) bot->OnDeath.Remove(this, &ArenaController::ArenaController_OnDeath);
    BotManager* back = nullptr;
    if (_respawnSameBot) {
        if (BotManager* bot = dead.Get(); bot && SetBestSpawnPoint(*bot)) back = bot;
    } else {
        back = GetFromPool();
    }
    if (!back) {
        engine::Log::Warning("[ArenaController] No bot of the pool could come back: the arena has one bot fewer");
        co_return;
    }
    // Repaired while still switched off, so the bot does not enter play with its old damage.
    back->Repair(false);
    engine::Log::Info("Respawn");
    back->Owner().SetActive(true);
    ListenToDeath(*back);
}

void ArenaController::CheckPlayerDeath(float chance) {
    if (chance <= 0 && _matchMode == MatchMode::Endless) OnPlayerDeath.Raise();
}

void ArenaController::CarFellOut() {
    // A fall ends only a running death match; in the other modes it changes nothing here.
    if (_matchMode == MatchMode::DeathMatch && _matchStarted) EndMatch();
}

void ArenaController::OnFrame() {
    if (_matchMode != MatchMode::TimeMatch) return;
    TimerPlaytime* clock = _time.Get();
    engine::Text* label = _timeText.Get();
    if (clock && label) label->text = MatchClockText(clock->CurrentTimeRevert());
}

void ArenaController::_time_OnTimerUp() {
    if (engine::Text* label = _timeText.Get()) label->Owner().SetActive(false);
    EndMatch();
}

void ArenaController::EndMatch() {
    if (_matchEnded) return;
    // The tally is completed before OnMatchEnd goes out.
    if (_matchMode == MatchMode::DeathMatch)
        if (DamageCalculator* tally = _damageCalculator.Get()) tally->CountAllBotsAsDestroyed();
    const survivalChance* meter = _playerSurvivalChance.Get();
    // With no meter the chance counts as 0, and the match is reported as not survived.
    const float chance = meter ? meter->curChance : 0;
    _matchStarted = false;
    // Set before the event is raised, so a listener that calls EndMatch again returns at the top.
    _matchEnded = true;
    if (_endlessSpawnCoroutine) StopRoutine(_endlessSpawnCoroutine);
    _endlessSpawnCoroutine = {};
    // A bot that died in the last seconds stays down: nothing respawns once the match is over.
    for (engine::RoutineHandle respawn : _respawns) StopRoutine(respawn);
    _respawns.clear();
    OnMatchEnd.Raise(_matchMode, chance > 0);
    switch (_matchMode) {
        case MatchMode::DeathMatch:
            SendArenaFinish("death");
            break;
        case MatchMode::TimeMatch:
            SendArenaFinish("time");
            break;
        default:
            SendArenaFinish("");
    }
    // Switched off after the event, so its listeners run before the bots are taken out of play.
    for (const engine::Ref<BotManager>& bot : _botManagers)
        if (bot) bot->Owner().SetActive(false);
}

void ArenaController::SendArenaFinish(const std::string& action) {
    // One finish event per match: once EndMatch has sent its own, the "left" from OnDestroy is
    // dropped. StartMatch clears the flag for the next match.
    if (_isAnalyticSended) return;
    GameAnalytics::SendArenaFinishEvent(GameAnalytics::GetArenaLocation(static_cast<int>(_matchMode)), action);
    _isAnalyticSended = true;
}

void ArenaController::RestartScene() { framework::SceneLoader::SwitchToScene(framework::Scenes::Arena); }

void ArenaController::OnDisable() {
    if (_endlessSpawnCoroutine) StopRoutine(_endlessSpawnCoroutine);
    _endlessSpawnCoroutine = {};
    // Takes the death handler off the bots, so they no longer call into a controller that is
    // switched off.
    for (const engine::Ref<BotManager>& bot : _botManagers)
        if (bot) bot->OnDeath.Remove(this, &ArenaController::ArenaController_OnDeath);
}

void ArenaController::OnDestroy() {
    SendArenaFinish("left");
    // The clock may outlive this controller, so its handlers are removed here.
    if (TimerPlaytime* clock = _time.Get()) clock->OnTimerUp.RemoveAll(this);
}
