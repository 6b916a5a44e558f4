#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/single.h"
#include "game/bots/behaviours/match_countdown.h"
#include "game/bots/car_type.h"
#include "game/bots/death/bot_types_holder_so.h"
#include "game/shell/boot/session_data.h"

namespace engine {
class Template;
class Text;
class Transform;
}  // namespace engine
class BotDeathExplosionManager;
class BotManager;
class DamageCalculator;
class TimerPlaytime;
class survivalChance;

/// Runs one arena match: it reads what the mode selection chose, spawns the bots at the arena's spawn points, holds
/// them through a start countdown, answers each bot's death (a respawn, or the end of a death match), runs the time
/// match's clock and ends the match once.
class ArenaController : public engine::Single<ArenaController, MatchCountdown> {
public:
    using BotList = std::vector<engine::Ref<BotManager>>;

    MatchMode _matchMode = MatchMode::DeathMatch;
    BotTypesHolderSO _botTypesHolderSO;
    engine::Ref<BotDeathExplosionManager> _botDeathExplosionManager;
    engine::Ref<DamageCalculator> _damageCalculator;
    /// The bot models that may be spawned; the choice of the mode selection is added at the first frame.
    std::vector<const engine::Template*> _botPrefabs;
    std::vector<engine::Ref<engine::Transform>> _spawnPoints;  ///< each normally carries an `arena::SpawnPoint`
    int _initialBotCount = 5;
    float _respawnDelay = 3;  ///< seconds from a death to the respawn; also how long a used point stays taken
    float _startDelay = 3;    ///< seconds of the start countdown
    engine::Ref<engine::Transform> _poolSpawnPoint;  ///< out of play: where a pooled match makes its bots
    engine::Ref<TimerPlaytime> _time;                ///< the time match's clock, its target set by the scene
    engine::Ref<engine::Text> _timeText;             ///< the clock's label, shown from the end of the countdown
    engine::Ref<survivalChance> _playerSurvivalChance;

    /// A match has ended: its mode and whether the player's car still had a chance of survival.
    static inline engine::Event<MatchMode, bool> OnMatchEnd;
    /// The player's car was wrecked in an endless match, which goes on.
    static inline engine::Event<> OnPlayerDeath;
    /// The countdown starts (true) or is over (false); its length in seconds.
    static inline engine::Event<bool, float> OnCountdownStart;
    static inline engine::Event<const std::vector<CarType>&> OnChangeBotToSpawnStatic;
    engine::Event<const std::vector<CarType>&> OnChangeBotToSpawn;

    MatchMode matchMode() const { return _matchMode; }
    bool CountdownFinished() const override { return countdownFinished_; }
    int InitialBotCount() const { return _initialBotCount; }
    bool MatchStarted() const { return _matchStarted; }
    bool MatchEnded() const { return _matchEnded; }
    const std::vector<CarType>& BotCarTypes() const { return _botCarTypes; }
    const BotList& BotManagers() const { return _botManagers; }
    const BotList& BotManagersPool() const { return _botManagersPool; }
    bool RespawnSameBot() const { return _respawnSameBot; }

    void StartMatch();
    void SetMatchMode(MatchMode mode);
    void SetInitialBotCount(int value) { _initialBotCount = value; }
    void EndMatch();
    void FillCarTypes();
    /// Adds the template of `type` to the models that may spawn, or takes it out; the last one always stays.
    void PlayerPanelCarButton_OnClick(CarType type);
    void RestartScene();
    void SendArenaFinish(const std::string& action);
    void CheckPlayerDeath(float chance);

    /// The behaviour of the bot made `currentIndex`-th among `botCount`: half attack, two fifths block, the rest
    /// drive at random.
    static int BehaviourOfIndex(int currentIndex, int botCount);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitializeArena();
    void ApplySettings(const ArenaGameSettings& settings);
    engine::Transform* FindBestSpawnPoint();
    bool SetBestSpawnPoint(BotManager& bot);
    BotManager* GetFromPool();
    BotManager* SpawnNewBot(int botIndexToSpawn, int currentIndex, engine::Transform& bestSpawnPoint);
    bool AllBotsDead() const;
    void ListenToDeath(BotManager& bot);
    void ArenaController_OnDeath(BotManager& bot, engine::Ref<engine::Transform> damageFrom);
    void _time_OnTimerUp();
    void CarFellOut();

    engine::Routine FillPool();
    engine::Routine CountdounStart();
    engine::Routine RespawnBot(engine::Ref<BotManager> bot);
    engine::Routine RestoreSpawnPoint(engine::Ref<engine::Transform> point, float delay);

    std::vector<CarType> _botCarTypes;
    bool _matchStarted = false;
    bool _matchEnded = false;
    engine::RoutineHandle _endlessSpawnCoroutine;
    std::vector<engine::RoutineHandle> _respawns;  ///< waiting respawns, called off when the match ends
    BotList _botManagers;
    BotList _botManagersPool;
    std::vector<engine::Ref<engine::Transform>> _availableSpawnPoints;
    bool _isAnalyticSended = false;
    bool _respawnSameBot = false;
    bool countdownFinished_ = false;
    bool listeningToTimer_ = false;
};

/// The arena marker: a scene carrying one is an arena.
class ArenaContext : public engine::Component {};

/// The run's arena choice: the game context's, or the defaults where there is none (a scene built in a test).
ArenaGameSettings& CurrentArenaGameSettings();

/// The time match's clock label for `secondsLeft`: whole seconds (never below 0) split into "mm:ss".
std::string MatchClockText(float secondsLeft);
