/*
 * Turns damage events and bot deaths into running totals, raises the saved arena bests when a
 * total passes them, and rewrites the labels after each change. Damage arrives through the health
 * events subscribed to in OnCreate, while kills come in through Bot_OnDeath or the catch-up count
 * in CountAllBotsAsDestroyed. The match mode is asked from the arena controller each time and
 * picks which bests are compared.
 */
#include "game/arena/records/damage_calculator.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/arena/match/arena_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "packages/drive/car_controller.h"

namespace {
std::string Localised(const char* key) { return framework::LocalizationManager::GetString(key); }
// A label that is not set is skipped, so a scene may wire up just some of them.
void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->text = text;
}
}  // namespace

// The reference points straight into the loaded progress, so callers change the record in place.
// The progress is looked up again on each call, and the static fallback is shared by all callers.
ArenaRecord& DamageCalculator::Records() {
    static ArenaRecord withoutSave;
    if (PlayerProgress* progress = GameContext::LoadedProgress()) return progress->ArenaRecord;
    return withoutSave;
}

bool DamageCalculator::FromPlayersCar(const engine::Transform* damageFrom) {
    return damageFrom && static_cast<const engine::Object&>(*damageFrom).Get<drive::CarController>();
}

void DamageCalculator::OnCreate() {
    Listen(ArenaController::OnMatchEnd, &DamageCalculator::MatchEnded);
    for (size_t i = 0; i < _botManagers.size(); ++i) {
        BotManager* bot = _botManagers[i].Get();
        ::HealthController* health = bot ? bot->HealthController() : nullptr;
        if (!health) {
            engine::Log::Warning("[DamageCalculator] Bot {} of the list has no health to watch", i);
            continue;
        }
        Listen(*health, health->OnTakeDamage, &DamageCalculator::HealthController_OnTakeDamage);
    }
}

// The list has to be stored before the object is switched on: OnCreate walks it to subscribe, and
// bots handed over after that would not have their damage counted.
void DamageCalculator::Init(const std::vector<engine::Ref<BotManager>>& botManagers) {
    _botManagers = botManagers;
    Owner().SetActive(true);
}

// Without an arena controller the match is treated as a death match.
MatchMode DamageCalculator::Mode() const {
    const ArenaController* arena = _arenaController.Get();
    return arena ? arena->matchMode() : MatchMode::DeathMatch;
}

void DamageCalculator::HealthController_OnTakeDamage(float amount, engine::Ref<engine::Transform> damageFrom) {
    // Once the match has ended the damage total is frozen. Kills do not look at this flag, so a
    // late death still counts.
    if (_stopDamageCalculation || !FromPlayersCar(damageFrom.Get())) return;
    _damageDone += amount;
    SaveDamageProgress(_damageDone);
    UpdateText();
}

void DamageCalculator::Bot_OnDeath(BotManager&, engine::Ref<engine::Transform> damageFrom) {
    // In a death match a bot's death counts whoever caused it; in the other modes it must come
    // from the player's car.
    if (Mode() != MatchMode::DeathMatch && !FromPlayersCar(damageFrom.Get())) return;
    ++_botDetroyed;
    SaveDestroyProgress(_botDetroyed);
    Records().MaxDestroyedInGeneral += 1;
    UpdateText();
}

void DamageCalculator::CountAllBotsAsDestroyed() {
    int dead = 0;
    for (const engine::Ref<BotManager>& bot : _botManagers) {
        const ::HealthController* health = bot ? bot->HealthController() : nullptr;
        if (health && health->Dead()) ++dead;
    }
    // The total only moves up here, so a second call with no new deaths adds nothing.
    if (dead <= _botDetroyed) return;
    const int before = _botDetroyed;
    _botDetroyed = dead;
    SaveDestroyProgress(dead);
    // Just the difference is added, as the earlier kills are already in the general total. With 3
    // counted and 5 found dead, the match total becomes 5 and the general one grows by 2.
    Records().MaxDestroyedInGeneral += dead - before;
    UpdateText();
}

void DamageCalculator::SaveDestroyProgress(int count) {
    ArenaRecord& records = Records();
    const MatchMode mode = Mode();
    // Endless matches keep no best of their own; the callers raise the general total separately,
    // so that one still grows.
    if (mode == MatchMode::Endless) return;
    int& best = mode == MatchMode::DeathMatch ? records.MaxDestroyedInDeathMatch : records.MaxDestroyedInTimeMatch;
    if (best < _botDetroyed) best = count;
}

void DamageCalculator::SaveDamageProgress(float total) {
    ArenaRecord& records = Records();
    const MatchMode mode = Mode();
    if (mode == MatchMode::Endless) return;
    float& best = mode == MatchMode::DeathMatch ? records.MaxDamageInDeathMatch : records.MaxDamageInTimeMatch;
    if (best < total) best = total;
}

void DamageCalculator::UpdateText() {
    const ArenaRecord& records = Records();
    // Only a time match is told apart here, so an endless match shows the death match bests.
    const bool time = Mode() == MatchMode::TimeMatch;
    const int recordDestroyed = time ? records.MaxDestroyedInTimeMatch : records.MaxDestroyedInDeathMatch;
    const float recordDamage = time ? records.MaxDamageInTimeMatch : records.MaxDamageInDeathMatch;
    std::string killed = Localised("ArenaMenu/Destroyed") + " - " + std::to_string(_botDetroyed);
    // A death match shows the kills against the starting number of bots, as in "3/8"; the other
    // modes show the bare count.
    if (Mode() == MatchMode::DeathMatch) {
        const ArenaController* arena = _arenaController.Get();
        killed += "/" + std::to_string(arena ? arena->InitialBotCount() : 0);
    }
    Show(_killedText, killed);
    Show(_damageText, fmt::format("{} - {:.1f}", Localised("Arena/WinPanel/DamageDone"), _damageDone));
    Show(_killedWinPanelInGeneralText, fmt::format("Destroyed in general - {}", records.MaxDestroyedInGeneral));
    Show(_killedWinPanelText, fmt::format("Destroyed - {}", _botDetroyed));
    Show(_damageWinPanelText, fmt::format("Damage done - {:.1f}", _damageDone));
    Show(_killedRecodWinPnallText, fmt::format("Record destroyed - {}", recordDestroyed));
    Show(_damageRecodWinPnallText, fmt::format("Record damage done - {:.1f}", recordDamage));
}
