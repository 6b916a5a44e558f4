/*
 * Tallies calls by source name and looks up the rule for a source. Both the tally and the rules
 * are located afresh on each call, so the counter follows the game's context as it appears or goes
 * away.
 */
#include "game/services/interstitial_trigger_counter.h"

#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

InterstitialTriggerCounter::InterstitialTriggerCounter(InterstitialTriggersData standalone)
    : standalone_(std::move(standalone)) {}

InterstitialTriggerCounter::Counts& InterstitialTriggerCounter::RunCounts() {
    GameContext* context = GameContext::Instance.Get();
    // Calls counted in ownCounts_ before a context exists are not carried over to its session
    // data.
    return context ? context->SessionData.InterstitialTriggerCallCounts : ownCounts_;
}

const InterstitialTriggerCounter::Counts& InterstitialTriggerCounter::RunCounts() const {
    return const_cast<InterstitialTriggerCounter*>(this)->RunCounts();
}

int InterstitialTriggerCounter::RecordCallAndGetCount(InterstitialSource source) {
    // A missing entry is created at 0, so the first call returns 1.
    return ++RunCounts()[std::string(InterstitialSourceName(source))];
}

int InterstitialTriggerCounter::CallCount(InterstitialSource source) const {
    const Counts& counts = RunCounts();
    // A lookup with find adds no entry for a source that has not called yet.
    auto found = counts.find(InterstitialSourceName(source));
    return found == counts.end() ? 0 : found->second;
}

InterstitialTriggerCounter::TriggerConfig InterstitialTriggerCounter::GetTriggerConfig(
    InterstitialSource source) const {
    const GameContext* context = GameContext::Instance.Get();
    // Every link down to the save game is tested before PlayerProgress() is used.
    const bool saved = context && context->PlayerProgressService && context->PlayerProgressService->Progress;
    const InterstitialTriggersData& triggers = saved ? context->PlayerProgress().InterstitialTriggersData : standalone_;
    const std::string_view name = InterstitialSourceName(source);
    for (const InterstitialTriggerEntryData& entry : triggers.Triggers)
        if (entry.Source == name) return {entry.CooldownEnabled, entry.Frequency};
    return {};
}

// Empties only the tally in use now; with a context, ownCounts_ keeps its contents.
void InterstitialTriggerCounter::Clear() { RunCounts().clear(); }
